/*
 * Saves one small report sheet as an .xlsx workbook and checks the result in three ways: through
 * LibreOffice's CSV export, by reading it back into other grids, and through saves and reads that
 * must fail. fillReport builds the sheet in each test, so its cells, styles and column width are
 * the expected values throughout. The files live in a temporary folder made per test, so a test
 * finds just what it wrote itself. Failing calls are judged by the reason they give and by what
 * they leave untouched: the older file on a save, the grid on a read.
 */
#include "QMTCore/XlsxFile.h"
#include "QMTCore/SafeFile.h"
#include "QMTCore/Spreadsheet.h"

#include "common/OfficeFiles.h"

#include "SheetSnapshot.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// A small report: texts, numbers, formulas and a formatted total.
void fillReport(CSpreadsheet& s)
{
    s.setValue(1, 1, QStringLiteral("Member"));
    s.setValue(1, 2, QStringLiteral("Axial"));
    s.setValue(1, 3, QStringLiteral("Twice"));
    s.setValue(2, 1, QStringLiteral("M1"));
    s.setValue(2, 2, QStringLiteral("1.5"));
    s.setValue(3, 1, QStringLiteral("M2"));
    s.setValue(3, 2, QStringLiteral("2.25"));
    s.setValue(4, 1, QStringLiteral("M3"));
    s.setValue(4, 2, QStringLiteral("-3"));
    // With 1.5, 2.25 and -3 in B2 to B4, C2 gives 3, C3 gives 2.25 - 3 = -0.75 and C4 gives 0.75 /
    // 3 = 0.25.
    s.setValue(2, 3, QStringLiteral("=B2*2"));
    s.setValue(3, 3, QStringLiteral("=$B$3+B4"));
    s.setValue(4, 3, QStringLiteral("=AVERAGE(B2..B4)"));
    s.setValue(5, 1, QStringLiteral("Total"));
    s.setValue(5, 2, QStringLiteral("=SUM(B2..B4)"));
    // The largest of 3, -0.75 and 0.25 less the smallest of 1.5, 2.25 and -3 is 3 - (-3) = 6. It
    // depends on cells that are formulas themselves, so a chain of formulas is covered.
    s.setValue(5, 3, QStringLiteral("=MAX(C2..C4)-MIN(B2..B4)"));
    s.setValue(6, 1, QStringLiteral("12 kN"));
    s.setText(7, 1, QStringLiteral("=B2+B3")); // texts that look like a formula and a number
    s.setText(7, 2, QStringLiteral("1500"));
    CGridStyle total;
    total.bold = true;
    total.colour = 0xff0000;
    s.applyStyle({5, 1, 5, 3}, total);
    CGridStyle heading;
    heading.face = QStringLiteral("Times New Roman");
    heading.size = 14;
    heading.italic = true;
    heading.align = ETGridAlign::Center;
    s.applyStyle({1, 1, 1, 3}, heading);
    CGridStyle right;
    right.align = ETGridAlign::Right;
    s.setCellStyle(6, 1, right);
    s.setColumnWidth(1, 120);
}

// A file that cannot be opened gives an empty array, the same as a file without bytes.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not the test
// that called it. The bytes are flushed when f is destroyed on return.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

TEST(XlsxFile, ASavedWorkbookShowsEveryCellInLibreOffice)
{
    if (!bvtest::HaveTool("soffice"))
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    CSpreadsheet s(20, 6);
    fillReport(s);
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    QString error;
    ASSERT_TRUE(CXlsxFile::write(s, path, error)) << error.toStdString();
    const QByteArray csv = bvtest::OfficeConvert(path, QStringLiteral("csv"), QStringLiteral("csv"));
    ASSERT_FALSE(csv.isEmpty());
    // Skipping empty parts drops the piece after the last line end. A blank row would be dropped
    // as well, so the count below holds because fillReport puts something into each of rows 1 to
    // 7.
    const QStringList lines = QString::fromUtf8(csv).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const CGridRange used = s.usedRange();
    ASSERT_EQ(lines.size(), used.bottom);
    for (int r = 1; r <= used.bottom; ++r) {
        // A plain split at commas is enough because no cell of the report shows a comma or a
        // quote; trimmed() takes off a carriage return.
        const QStringList fields = lines[r - 1].trimmed().split(QLatin1Char(','));
        for (int c = 1; c <= used.right; ++c) {
            const QString office = c <= fields.size() ? fields[c - 1] : QString();
            const QString ours = s.displayText(r, c);
            bool numeric = false;
            const double v = ours.toDouble(&numeric);
            // Numbers are compared by value, so a different spelling of the same number in the CSV
            // does not fail the test.
            if (numeric)
                EXPECT_NEAR(office.toDouble(), v, 1e-9) << "row " << r << " column " << c;
            else
                EXPECT_EQ(office, ours) << "row " << r << " column " << c;
        }
    }
    // The formulas' values are there: the total and the last formula.
    EXPECT_EQ(s.displayText(5, 2), QStringLiteral("0.75"));
    EXPECT_EQ(s.displayText(5, 3), QStringLiteral("6"));
}

TEST(XlsxFile, ASavedWorkbookReadsBackWithItsCellsFontsAndWidths)
{
    QTemporaryDir dir;
    CSpreadsheet s(20, 6);
    fillReport(s);
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    QString error;
    ASSERT_TRUE(CXlsxFile::write(s, path, error)) << error.toStdString();

    CSpreadsheet back(10, 4);
    // This edit gives the grid something to undo and a cell to replace; after the read both must
    // be gone.
    back.setValue(1, 1, QStringLiteral("old"));
    ASSERT_TRUE(CXlsxFile::read(path, back, error)) << error.toStdString();
    EXPECT_EQ(back.rowCount(), 10); // it fits: the grid keeps its size
    EXPECT_EQ(back.colCount(), 4);
    EXPECT_FALSE(back.canUndo());
    // The loops run past the report's 7 rows and 3 columns, so cells that should have stayed empty
    // are compared too.
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(back.value(r, c), s.value(r, c)) << r << "," << c;
            EXPECT_EQ(back.isFormula(r, c), s.isFormula(r, c)) << r << "," << c;
            EXPECT_EQ(back.displayText(r, c), s.displayText(r, c)) << r << "," << c;
            const CGridStyle a = s.effectiveStyle(r, c);
            const CGridStyle b = back.effectiveStyle(r, c);
            // An empty cell without a style of its own is left out of the style comparison; its
            // value and text were already compared above.
            if (s.value(r, c).isEmpty() && s.poolStyleOf(r, c) == 0)
                continue;
            EXPECT_EQ(b.face, a.face) << r << "," << c;
            EXPECT_EQ(b.size, a.size) << r << "," << c;
            EXPECT_EQ(b.bold, a.bold) << r << "," << c;
            EXPECT_EQ(b.italic, a.italic) << r << "," << c;
            EXPECT_EQ(b.colour, a.colour) << r << "," << c;
            EXPECT_EQ(b.align, a.align) << r << "," << c;
        }
    EXPECT_EQ(back.columnWidth(1), 120);
    EXPECT_EQ(back.columnWidth(2), CSpreadsheet::defaultColumnWidth);

    // A workbook larger than the grid makes it grow.
    CSpreadsheet small(3, 2);
    // The report reaches row 7 and column 3, so a grid of 3 by 2 has to grow in both directions,
    // and its formulas must still give the total.
    ASSERT_TRUE(CXlsxFile::read(path, small, error)) << error.toStdString();
    EXPECT_EQ(small.rowCount(), 7);
    EXPECT_EQ(small.colCount(), 3);
    EXPECT_EQ(small.displayText(5, 2), QStringLiteral("0.75"));
}

TEST(XlsxFile, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    CSpreadsheet s(10, 4);
    fillReport(s);
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    QString error;
    ASSERT_TRUE(CXlsxFile::write(s, path, error));
    const QByteArray old = bytesOf(path);
    s.setValue(8, 1, QStringLiteral("more"));

    // Each write step reports a full disk while the other steps go through, so the save fails
    // after it has begun.
    CSafeFile::setFaultForTests(
        [](CSafeFile::Step step, std::int64_t, std::int64_t) { return step == CSafeFile::Step::Write ? ENOSPC : 0; });
    const bool written = CXlsxFile::write(s, path, error);
    // The fault is set on the class, not on one save, so it is cleared before the first check and
    // cannot reach later saves.
    CSafeFile::setFaultForTests({});
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QStringLiteral("report.xlsx"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("space"), Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_EQ(bytesOf(path), old);

    // Cleared so that the text found below can come just from the second failure.
    error.clear();
    EXPECT_FALSE(CXlsxFile::write(s, dir.filePath(QStringLiteral("no/such/folder/report.xlsx")), error));
    EXPECT_FALSE(error.isEmpty());
    // Neither failed save may leave a partial file or a new folder's file beside the report.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.xlsx")});
}

TEST(XlsxFile, BadWorkbooksAreRefusedAndTheGridStaysAsItWas)
{
    QTemporaryDir dir;
    CSpreadsheet good(10, 4);
    fillReport(good);
    const QString goodPath = dir.filePath(QStringLiteral("good.xlsx"));
    QString error;
    ASSERT_TRUE(CXlsxFile::write(good, goodPath, error));
    const QByteArray goodBytes = bytesOf(goodPath);

    CSpreadsheet none(5, 5);
    // Writing a sheet without cells succeeds; it is the read that refuses such a workbook.
    const QString emptyBook = dir.filePath(QStringLiteral("nocells.xlsx"));
    ASSERT_TRUE(CXlsxFile::write(none, emptyBook, error));

    writeBytes(dir.filePath(QStringLiteral("text.xlsx")), "Member,Axial\r\nM1,1.5\r\n");
    writeBytes(dir.filePath(QStringLiteral("empty.xlsx")), QByteArray());
    // A ZIP package keeps its directory at the end, so the first half alone has lost it.
    writeBytes(dir.filePath(QStringLiteral("cut.xlsx")), goodBytes.left(goodBytes.size() / 2));
    QByteArray flipped = goodBytes;
    // Changes one byte in every 97 but leaves the first 40 and the last 200 bytes as they were, so
    // the damage lies inside the package. XOR with a nonzero value changes each byte it touches.
    for (int i = 40; i < flipped.size() - 200; i += 97)
        flipped[i] = char(flipped[i] ^ 0x5a);
    writeBytes(dir.filePath(QStringLiteral("flipped.xlsx")), flipped);
    {
        QFile huge(dir.filePath(QStringLiteral("huge.xlsx")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused.
        ASSERT_TRUE(huge.resize(CXlsxFile::maxFileBytes + 1)); // sparse: no space taken
    }

    struct Case
    {
        const char* file;
        const char* reason;
    };
    // The reasons are fragments looked for in the message, so the wording around them may change.
    const Case cases[] = {
        {"missing.xlsx", "does not exist"}, {"text.xlsx", "not an .xlsx workbook"}, {"empty.xlsx", "is empty"},
        {"cut.xlsx", "workbook"},           {"flipped.xlsx", "workbook"},           {"huge.xlsx", "too large"},
        {"nocells.xlsx", "holds no cells"},
    };
    for (const Case& c : cases) {
        CSpreadsheet grid(10, 4);
        grid.setValue(2, 2, QStringLiteral("keep"));
        const QStringList before = bvtest::SheetSnapshot(grid);
        QString why;
        EXPECT_FALSE(CXlsxFile::read(dir.filePath(QString::fromLatin1(c.file)), grid, why)) << c.file;
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.reason))) << c.file << ": " << why.toStdString();
        EXPECT_EQ(bvtest::SheetSnapshot(grid), before) << c.file;
        // A successful read clears the undo history, so an edit that can still be undone shows
        // that the refused read stopped before replacing anything.
        EXPECT_TRUE(grid.canUndo()) << c.file;
    }
}
