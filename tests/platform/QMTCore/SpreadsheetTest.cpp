/*
 * These tests drive a spreadsheet grid through its public calls and check what comes back: formula
 * results and error values, pasting, transactions, undo, inserted lines, searching, copying and
 * literal text cells. No sheet is shared between tests, so their order does not matter. Cells are
 * addressed by row, then column, both counted from 1, and a formula is entered with the same
 * setValue as plain data, then read back as its source, as a typed result or as display text.
 * Operations that must be refused or taken back are bracketed by two SheetSnapshot calls whose
 * results have to match. The reference-rewriting helpers of CFormulaEngine are also called
 * directly on plain text.
 */
#include "QMTCore/Spreadsheet.h"
#include "QMTCore/FormulaEngine.h"
#include "QMTCore/SpreadsheetTransaction.h"

#include "SheetSnapshot.h"

#include <gtest/gtest.h>

namespace {

// A sheet with a small block of numbers:
//        A    B    C
//   1    1    2    3
//   2    4    5    6
//   3    7  (blank) text
void fillNumbers(CSpreadsheet& s)
{
    // Row comes first, so (1, 2) is B1. B3, which is (3, 2), must stay unwritten, because several
    // formula cases depend on a blank cell there.
    s.setValue(1, 1, QStringLiteral("1"));
    s.setValue(1, 2, QStringLiteral("2"));
    s.setValue(1, 3, QStringLiteral("3"));
    s.setValue(2, 1, QStringLiteral("4"));
    s.setValue(2, 2, QStringLiteral("5"));
    s.setValue(2, 3, QStringLiteral("6"));
    s.setValue(3, 1, QStringLiteral("7"));
    s.setValue(3, 3, QStringLiteral("kN"));
}

} // namespace

TEST(SpreadsheetFormula, WorksOutArithmeticReferencesRangesAndFunctions)
{
    struct Case
    {
        const char* formula;
        double value;
    };
    // The less obvious cases: 1E3 is a number and not a use of cell E3, lower-case a2*c2 reads A2
    // and C2 (4 * 6 = 24), and SUM takes ranges, numbers and expressions together (1 + 4 + 7, then
    // 10, then 2 * 2, gives 26). LOG10 is the natural logarithm of 10, not a cell in a column
    // called LOG.
    const Case cases[] = {
        {"=1+2*3", 7},
        {"=(1+2)*3", 9},
        {"=2^3-10/4", 5.5},
        {"=-A1+-2", -3},
        {"=SQRT(16)+PI-PI", 4},
        {"=A1+B2*2", 11},
        {"=$A$1+B$2+$C1", 9},
        {"=a2*c2", 24},
        {"=SUM(A1..C2)", 21},
        {"=SUM(A1:C2)", 21},
        {"=SUM(A1..A3, 10, B1*2)", 26},
        {"=AVERAGE(A1..C2)", 3.5},
        {"=MIN(A1..C2)", 1},
        {"=MAX(A1..C2)*2", 12},
        {"=SUM(B3)+B3", 0},        // a blank cell is zero
        {"=AVERAGE(A3..B3)", 3.5}, // ... in a range too: (7 + 0) / 2
        {"=MIN(A2..B3)", 0},       // the blank B3 counts as 0
        {"=SUM(A3..C3)", 7},       // the text in C3 is left out
        {"=MAX(C1..C3)", 6},
        {"=SUM(MAX(A1..A3), MIN(B1..B2))", 9},
        {"=1.5e3/1E3", 1.5},
        {"=LOG10", 2.302585092994046}, // the unit parser's words keep their meaning
    };
    for (const Case& c : cases) {
        // The formula goes into E5, outside the filled block A1..C3, so it overwrites none of its
        // operands. A new sheet for each case keeps one formula from affecting the next.
        CSpreadsheet s(20, 10);
        fillNumbers(s);
        ASSERT_TRUE(s.setValue(5, 5, QString::fromLatin1(c.formula)));
        const CFormulaValue v = s.result(5, 5);
        // The kind is asserted before the number is compared, so an error result stops the test
        // here and its text, such as a reference error, appears in the failure message.
        ASSERT_EQ(v.kind, CFormulaValue::Number) << c.formula << " gave " << v.text.toStdString();
        EXPECT_NEAR(v.number, c.value, 1e-12) << c.formula;
    }
}

TEST(SpreadsheetFormula, GivesAnErrorValueForWhatCannotBeWorkedOut)
{
    struct Case
    {
        const char* formula;
        QString error;
    };
    // Which error appears depends on the cause. K is column 11 of a grid with 10, so the range is
    // a reference error; B1 holds 2, so A1/(B1-2) divides by zero; AVERAGE() has nothing to divide
    // by and gives the same error. An unknown function gives a name error, while an unfinished
    // expression gives a value error.
    const Case cases[] = {
        {"=A1+Z99", CFormulaEngine::errRef},      // outside a 20 x 10 grid
        {"=SUM(A1..K1)", CFormulaEngine::errRef}, // a range running off the grid
        {"=A0+1", CFormulaEngine::errRef},        // row 0 is no row
        {"=ABCD1", CFormulaEngine::errRef},       // no such column
        {"=$1", CFormulaEngine::errRef},
        {"=C3*2", CFormulaEngine::errValue},     // text where a number is needed
        {"=A1..B2+1", CFormulaEngine::errValue}, // a range outside a function
        {"=1+", CFormulaEngine::errValue},
        {"=", CFormulaEngine::errValue},
        {"=A1/(B1-2)", CFormulaEngine::errDiv},
        {"=AVERAGE()", CFormulaEngine::errDiv},
        {"=MEDIAN(A1..A3)", CFormulaEngine::errName},
        {"=E5", CFormulaEngine::errCycle},          // the cell itself
        {"=F5+1", CFormulaEngine::errCycle},        // F5 reads E5 back
        {"=SUM(D4..F6)", CFormulaEngine::errCycle}, // a range over itself
        {"=G5*2", CFormulaEngine::errDiv},          // G5's error passes on
    };
    for (const Case& c : cases) {
        CSpreadsheet s(20, 10);
        fillNumbers(s);
        // F5 and G5 are helpers for the last cases: F5 reads the cell under test, which closes a
        // loop when E5 reads F5, and G5 holds a ready-made division error to pass on.
        s.setValue(5, 6, QStringLiteral("=E5"));
        s.setValue(5, 7, QStringLiteral("=1/0"));
        // Even a malformed or circular formula is accepted as cell content, so setValue returns
        // true. The fault shows only when the result is read.
        ASSERT_TRUE(s.setValue(5, 5, QString::fromLatin1(c.formula)));
        const CFormulaValue v = s.result(5, 5);
        EXPECT_EQ(v.kind, CFormulaValue::Error) << c.formula;
        EXPECT_EQ(v.text, c.error) << c.formula;
        // The grid shows the same error text that the result carries.
        EXPECT_EQ(s.displayText(5, 5), c.error) << c.formula;
    }
}

TEST(SpreadsheetFormula, FollowsEditsOfTheCellsItReads)
{
    CSpreadsheet s(10, 5);
    s.setValue(1, 1, QStringLiteral("10"));
    s.setValue(2, 1, QStringLiteral("20"));
    s.setValue(3, 1, QStringLiteral("=SUM(A1..A2)"));
    s.setValue(4, 1, QStringLiteral("=A3*2"));
    // (10 + 20) * 2 = 60. Reading the result before the edit matters: the checks after it would
    // then catch a value kept from this first calculation.
    EXPECT_EQ(s.displayText(4, 1), QStringLiteral("60"));
    s.setValue(2, 1, QStringLiteral("25"));
    // A3 is now 10 + 25 = 35, and A4, which reads A1 and A2 only through A3, has to follow to 70.
    EXPECT_EQ(s.displayText(3, 1), QStringLiteral("35"));
    EXPECT_EQ(s.displayText(4, 1), QStringLiteral("70"));
    // A cycle made and broken again.
    s.setValue(1, 1, QStringLiteral("=A4"));
    // A1 reads A4, A4 reads A3 and A3 sums A1 again, so the cells on the loop report the cycle,
    // not just the one edited last.
    EXPECT_EQ(s.displayText(4, 1), CFormulaEngine::errCycle);
    EXPECT_EQ(s.displayText(1, 1), CFormulaEngine::errCycle);
    s.setValue(1, 1, QStringLiteral("1"));
    // With A1 back to a number the loop is gone: (1 + 25) * 2 = 52. The cycle error must not stick
    // to the cells that had it.
    EXPECT_EQ(s.displayText(4, 1), QStringLiteral("52"));
    // Undo brings back the formula =A4 in A1, and with it the cycle, which shows that results
    // follow undone edits as well as typed ones.
    s.undo();
    EXPECT_EQ(s.displayText(4, 1), CFormulaEngine::errCycle);
}

TEST(SpreadsheetFormula, ALongChainOfFormulasIsWorkedOut)
{
    // Each cell reads the one below: worked out without deep recursion.
    const int n = 100000;
    CSpreadsheet s(n, 1);
    // With undo off, the 100000 edits that build the chain are not recorded as undo steps.
    s.setUndoEnabled(false);
    s.setValue(n, 1, QStringLiteral("1"));
    // The chain is built from the bottom up, so each formula refers to a cell already filled. The
    // last row holds 1 and each row above adds 1, which makes A1 equal to n.
    for (int r = n - 1; r >= 1; --r)
        s.setValue(r, 1, QStringLiteral("=A%1+1").arg(r + 1));
    EXPECT_EQ(s.displayText(1, 1), QString::number(n));
}

TEST(SpreadsheetFormula, AbsoluteFormToggle)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // One "$" anywhere in the text is enough to make the toggle strip them all, as A$1 and A1..$B3
    // show. Only a text with no "$" gets them, on both the column and the row of each reference.
    const Case cases[] = {
        {"A1", "$A$1"},           {"$A$1", "A1"},           {"A$1", "A1"},         {"B3", "$B$3"}, {"AB12", "$AB$12"},
        {"A1..B3", "$A$1..$B$3"}, {"$A$1..$B$3", "A1..B3"}, {"A1..$B3", "A1..B3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFormulaEngine::toggleAbsolute(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(SpreadsheetFormula, ReferenceTextsOfBlocksAndMovedFormulas)
{
    EXPECT_EQ(CFormulaEngine::rangeToText(CGridRange::cell(3, 2)), QStringLiteral("B3"));
    // A range lists first row, first column, last row, last column, so {1, 1, 3, 2} covers rows 1
    // to 3 of columns A and B. A range of one cell is written without the dots.
    EXPECT_EQ(CFormulaEngine::rangeToText({1, 1, 3, 2}), QStringLiteral("A1..B3"));
    EXPECT_EQ(CFormulaEngine::rangeToText({1, 26, 1, 28}), QStringLiteral("Z1..AB1"));
    // Column letters count in base 26 without a zero: X, F and D are 24, 6 and 4, and 24 * 676 + 6
    // * 26 + 4 = 16384.
    EXPECT_EQ(CFormulaEngine::columnName(16384), QStringLiteral("XFD"));
    // The shift is two rows down and one column right. Parts behind a "$" stay put: C$3 changes
    // only its column and $E4 only its row.
    EXPECT_EQ(CFormulaEngine::shiftReferences(u"A1+$B$2+C$3*SUM(D1..$E4)", 2, 1),
              QStringLiteral("B3+$B$2+D$3*SUM(E3..$E6)"));
    // Moving up one row would put A1 in row 0, so that reference alone becomes an error, while B2
    // still moves to B1.
    EXPECT_EQ(CFormulaEngine::shiftReferences(u"A1+B2", -1, 0), QStringLiteral("#REF!+B1"));
    // The outside form writes ranges with a colon, PI with brackets and the natural logarithm as
    // LN. The next check turns the same text back, so the two conversions must mirror each other.
    EXPECT_EQ(CFormulaEngine::toExternal(u"SUM(A1..B3)*PI+LOG(2)"), QStringLiteral("SUM(A1:B3)*PI()+LN(2)"));
    EXPECT_EQ(CFormulaEngine::fromExternal(u"SUM(A1:B3)*PI()+LN(2)"), QStringLiteral("SUM(A1..B3)*PI+LOG(2)"));
}

TEST(Spreadsheet, PastesTabSeparatedTextAndRefusesWhatDoesNotFit)
{
    CSpreadsheet s(5, 4);
    // Tabs separate cells and line breaks separate rows, and the final line break adds no further
    // row. The text covers B2..D3, so the formula lands in D3 and gives 1 + 3 = 4.
    ASSERT_TRUE(s.pasteText(2, 2, QStringLiteral("1\t2\t3\r\n4\t\t=B2+D2\r\n")));
    EXPECT_EQ(s.value(2, 2), QStringLiteral("1"));
    EXPECT_EQ(s.value(2, 4), QStringLiteral("3"));
    EXPECT_EQ(s.value(3, 3), QString());
    EXPECT_EQ(s.displayText(3, 4), QStringLiteral("4"));
    EXPECT_EQ(s.undoName(), QStringLiteral("Paste"));
    // Copied text holds what the cells show, so D3 gives 4 and not its formula. Every row, the
    // last included, ends with a line break.
    EXPECT_EQ(s.copyText({2, 2, 3, 4}), QStringLiteral("1\t2\t3\r\n4\t\t4\r\n"));

    const QStringList before = bvtest::SheetSnapshot(s);
    // Four columns starting at column 2 would need column 5 of a grid with 4. In the next check,
    // three rows from row 4 would need row 6 of a grid with 5.
    EXPECT_FALSE(s.pasteText(4, 2, QStringLiteral("a\tb\tc\td\ne\n"))); // one column too wide
    EXPECT_FALSE(s.pasteText(4, 1, QStringLiteral("a\nb\nc\n")));       // one row too long
    EXPECT_TRUE(s.lastError().contains(QStringLiteral("does not fit"))) << s.lastError().toStdString();
    EXPECT_EQ(bvtest::SheetSnapshot(s), before);
    // The refused pastes left no undo step, so this single undo reaches the good paste and takes
    // back all its cells at once.
    s.undo();
    EXPECT_EQ(s.usedRange().isValid(), false);
}

TEST(Spreadsheet, ATransactionWhoseThirdChangeFailsLeavesTheGridAsBefore)
{
    CSpreadsheet s(10, 4);
    fillNumbers(s);
    s.setColumnWidth(2, 100);
    const QStringList before = bvtest::SheetSnapshot(s);
    const int undoBefore = s.canUndo();
    {
        CSpreadsheetTransaction t(s, QStringLiteral("Edit"));
        EXPECT_TRUE(s.setValue(1, 1, QStringLiteral("100")));
        CGridStyle bold;
        bold.bold = true;
        EXPECT_TRUE(s.applyStyle({1, 1, 2, 2}, bold));
        // Row 11 does not exist. The failure does not block later calls, as the insertion below
        // still succeeds, but it condemns the whole transaction, and commit reports false.
        EXPECT_FALSE(s.setValue(11, 1, QStringLiteral("x"))); // outside the grid
        EXPECT_TRUE(s.insertRows(1, 2));
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(bvtest::SheetSnapshot(s), before);
    EXPECT_EQ(s.columnWidth(2), 100);
    EXPECT_EQ(s.canUndo(), undoBefore);
    // The newest undo step is still the width change made before the transaction, so the abandoned
    // one left no entry of its own.
    EXPECT_EQ(s.undoName(), QStringLiteral("Column Width"));
    // Dropped without commit: taken back too.
    {
        CSpreadsheetTransaction t(s, QStringLiteral("Edit"));
        // This change is valid; only the missing commit makes the transaction undo it when t goes
        // out of scope.
        s.setValue(2, 2, QStringLiteral("x"));
    }
    EXPECT_EQ(bvtest::SheetSnapshot(s), before);
}

TEST(Spreadsheet, UndoAndRedoWholeSteps)
{
    CSpreadsheet s(10, 4);
    int changed = 0;
    QObject::connect(&s, &CSpreadsheet::cellsChanged, [&changed](const CGridRange&) { ++changed; });
    s.setValue(1, 1, QStringLiteral("5"));
    CGridStyle red;
    red.colour = 0xff0000;
    red.bold = true;
    s.applyStyle({1, 1, 3, 3}, red);
    // One new row before row 1 moves the value from A1 to A2 and the styled block from rows 1 to 3
    // to rows 2 to 4. The new row 1 does not pick up the bold style of the row it pushed down.
    s.insertRows(1, 1);
    EXPECT_EQ(s.value(2, 1), QStringLiteral("5"));
    EXPECT_TRUE(s.effectiveStyle(4, 3).bold.value());
    EXPECT_FALSE(s.effectiveStyle(1, 1).bold.value());
    EXPECT_EQ(s.rowCount(), 11);
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(s.rowCount(), 10);
    EXPECT_EQ(s.value(1, 1), QStringLiteral("5"));
    ASSERT_TRUE(s.undo());
    EXPECT_FALSE(s.effectiveStyle(1, 1).bold.value());
    EXPECT_EQ(s.effectiveStyle(1, 1).colour.value(), 0u);
    ASSERT_TRUE(s.redo());
    EXPECT_EQ(s.effectiveStyle(3, 3).colour.value(), 0xff0000u);
    // Only a lower bound is set, because one step may signal more than once. Three edits, two
    // undos and a redo have happened by now.
    EXPECT_GE(changed, 3);
    ASSERT_TRUE(s.undo());
    ASSERT_TRUE(s.undo());
    EXPECT_FALSE(s.canUndo());
    EXPECT_FALSE(s.usedRange().isValid());
}

TEST(Spreadsheet, InsertedRowsAndColumnsMoveTheCells)
{
    CSpreadsheet s(5, 5);
    fillNumbers(s);
    s.setColumnWidth(3, 90);
    // Two columns go in before column 2, so B moves to D and C to E. The width set on column 3
    // travels with its cells to column 5.
    ASSERT_TRUE(s.insertColumns(2, 2));
    EXPECT_EQ(s.colCount(), 7);
    EXPECT_EQ(s.value(1, 1), QStringLiteral("1"));
    EXPECT_EQ(s.value(1, 4), QStringLiteral("2"));
    EXPECT_EQ(s.columnWidth(5), 90);
    // Row 6 of a 5-row grid is one past the end, which is allowed and appends. Row 0 is refused
    // below, as is a count that would take the grid past its row limit.
    ASSERT_TRUE(s.insertRows(6, 20)); // at the end
    EXPECT_EQ(s.rowCount(), 25);
    EXPECT_FALSE(s.insertRows(1, CFormulaEngine::maxRows));
    EXPECT_FALSE(s.insertRows(0, 1));
}

TEST(Spreadsheet, FormulasKeepReadingTheirCellsWhenLinesAreInserted)
{
    struct Case
    {
        const char* formula; // in E10
        bool rows;
        int before, count;
        const char* expected; // the formula after the insertion
    };
    const Case cases[] = {
        {"=SUM(A1..A5)", true, 3, 2, "=SUM(A1..A7)"},   // a range across the new rows grows
        {"=SUM(A1..A5)", true, 6, 2, "=SUM(A1..A5)"},   // rows after it leave it alone
        {"=SUM(A1..A5)", true, 1, 1, "=SUM(A2..A6)"},   // rows before it move it whole
        {"=$A$4*B$4+$C4", true, 4, 3, "=$A$7*B$7+$C7"}, // "$" parts follow the cells too
        {"=A1+C2*2", false, 2, 1, "=A1+D2*2"},          // columns
        {"=MAX(A1:D1)", false, 4, 2, "=MAX(A1:F1)"},    // the other spreadsheets' range form
        {"=A9+A11", true, 10, 1, "=A9+A12"},            // the formula's own row moves as well
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        CSpreadsheet s(20, 10);
        // Each cell gets its own number, for example 32 in B3, so a reference rewritten to the
        // wrong cell would change the result. Rows 1 to 12 are filled because one case reads A11.
        for (int r = 1; r <= 12; ++r)
            for (int col = 1; col <= 4; ++col)
                s.setValue(r, col, QString::number(r * 10 + col));
        ASSERT_TRUE(s.setValue(10, 5, QString::fromLatin1(c.formula)));
        const QString resultBefore = s.displayText(10, 5);
        ASSERT_TRUE(c.rows ? s.insertRows(c.before, c.count) : s.insertColumns(c.before, c.count));
        // The formula sits in E10 and moves only if the insertion is at or before its own line:
        // two rows before row 3 take it to row 12, while two columns before column 4 take it from
        // column 5 to 7.
        const int row = c.rows && c.before <= 10 ? 10 + c.count : 10;
        const int col = !c.rows && c.before <= 5 ? 5 + c.count : 5;
        EXPECT_EQ(s.value(row, col), QString::fromLatin1(c.expected));
        EXPECT_EQ(s.displayText(row, col), resultBefore); // same cells, same total
        // One undo takes back the insertion and the rewritten formula together.
        ASSERT_TRUE(s.undo());
        EXPECT_EQ(s.value(10, 5), QString::fromLatin1(c.formula));
        EXPECT_EQ(s.displayText(10, 5), resultBefore);
    }
    // A reference pushed past the last row of the grid cannot follow.
    EXPECT_EQ(CFormulaEngine::insertReferences(u"A1048576+A1", true, 2, 1), QStringLiteral("#REF!+A1"));
}

TEST(Spreadsheet, FindsAndReplaces)
{
    CSpreadsheet s(5, 5);
    s.setValue(1, 2, QStringLiteral("Beam 1"));
    s.setValue(3, 1, QStringLiteral("beam 2"));
    s.setValue(4, 4, QStringLiteral("Column"));
    // The search starts after the given cell and writes the match back into row and col, so each
    // call continues from the last. Column 0 stands before the first cell and lets A1 take part.
    int row = 1, col = 0;
    ASSERT_TRUE(s.find(QStringLiteral("beam"), false, row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 2);
    ASSERT_TRUE(s.find(QStringLiteral("beam"), false, row, col));
    EXPECT_EQ(row, 3);
    ASSERT_TRUE(s.find(QStringLiteral("beam"), false, row, col)); // wraps round
    EXPECT_EQ(row, 1);
    // The search now minds upper and lower case, so from B1 it must go on to "beam 2" and could
    // not accept "Beam 1".
    ASSERT_TRUE(s.find(QStringLiteral("beam"), true, row, col));
    EXPECT_EQ(row, 3);
    EXPECT_FALSE(s.find(QStringLiteral("girder"), false, row, col));
    EXPECT_EQ(s.replaceAll(QStringLiteral("beam"), QStringLiteral("Girder"), false), 2);
    EXPECT_EQ(s.value(3, 1), QStringLiteral("Girder 2"));
    // Both replacements form one undo step.
    s.undo();
    EXPECT_EQ(s.value(1, 2), QStringLiteral("Beam 1"));
    EXPECT_EQ(s.value(3, 1), QStringLiteral("beam 2"));
}

TEST(Spreadsheet, CopiedCellsCarryTheirFormulasAlong)
{
    CSpreadsheet s(6, 4);
    fillNumbers(s);
    s.setValue(1, 4, QStringLiteral("=A1+$B$1"));
    // Copying D1 to D2 moves the relative A1 down to A2 and leaves $B$1 alone, so the copy gives 4
    // + 2 = 6.
    ASSERT_TRUE(s.copyCells({1, 4, 1, 4}, 2, 4));
    EXPECT_EQ(s.value(2, 4), QStringLiteral("=A2+$B$1"));
    EXPECT_EQ(s.displayText(2, 4), QStringLiteral("6"));
    EXPECT_FALSE(s.copyCells({1, 1, 2, 4}, 6, 1)); // would run past the last row
}

TEST(Spreadsheet, TextCellsStayTextWhateverTheyLookLike)
{
    CSpreadsheet s(5, 3);
    s.setValue(1, 1, QStringLiteral("2"));
    ASSERT_TRUE(s.setText(2, 1, QStringLiteral("=A1*10")));
    ASSERT_TRUE(s.setText(3, 1, QStringLiteral("1500")));
    // Only A1 counts as a number here. A2 looks like a formula and A3 like a number, but both were
    // stored with setText.
    s.setValue(4, 1, QStringLiteral("=SUM(A1..A3)"));
    EXPECT_FALSE(s.isFormula(2, 1));
    EXPECT_TRUE(s.isLiteral(2, 1));
    EXPECT_EQ(s.displayText(2, 1), QStringLiteral("=A1*10"));
    EXPECT_EQ(s.result(3, 1).kind, CFormulaValue::Text);
    EXPECT_EQ(s.displayText(4, 1), QStringLiteral("2")); // both texts are left out of the sum
    // Typing over a text cell makes it an ordinary cell again.
    s.setValue(3, 1, QStringLiteral("1500"));
    EXPECT_FALSE(s.isLiteral(3, 1));
    EXPECT_EQ(s.displayText(4, 1), QStringLiteral("1502"));
    // The characters "1500" are the same before and after, so this checks that undo restores the
    // cell's text marking and not just its content.
    s.undo();
    EXPECT_TRUE(s.isLiteral(3, 1));
}
