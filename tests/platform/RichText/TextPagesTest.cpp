// The pages of a text counted from the heights of its paragraphs and rows are the pages of the
// text laid out whole on pages: as many, each paragraph and row on the same page, each page in
// the same orientation and drawn the same; and what they cannot be sure of is laid out whole.
#include "RichText/TextPages.h"
#include "RichText/RichTextControl.h"
#include "RichText/TextCommands.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace RichText;

namespace {

// Rows of a table as the report view writes them: a shaded heading row, then rows of numbers,
// the last with a bottom border; every tenth row in a larger, coloured font (an extreme value).
void writeTable(CRichTextControl& t, int rows, int columns, int width, const QString& tag, int longEvery = 0)
{
    const int right = t.createParagraphFormat(-1, 2);
    int cell = 0;
    t.setPointSize(10);
    for (int c = 0; c < columns; ++c) {
        cell = t.createCell(c == 0, cell, false, width, 5, c == 0 ? 10 : 0, c == columns - 1 ? 10 : 0, 10, 20, 1);
        t.insertCellText(QStringLiteral("Heading %1\r\nkN").arg(c + 1), right, cell);
    }
    for (int r = 0; r < rows; ++r) {
        const bool extreme = r % 10 == 7;
        t.setPointSize(extreme ? 12 : 10);
        t.setTextColor(extreme ? QColor(0, 0, 64) : QColor(Qt::black));
        for (int c = 0; c < columns; ++c) {
            cell = t.createCell(c == 0, cell, false, width, 0, c == 0 ? 10 : 0, c == columns - 1 ? 10 : 0, 0,
                                r == rows - 1 ? 10 : 0, 1);
            QString text = c == 0 ? QStringLiteral("%1%2").arg(tag).arg(r + 1) : QString::number(r * 0.25 - c, 'f', 3);
            if (longEvery > 0 && c == 1 && r % longEvery == 5 % longEvery)
                text = QStringLiteral("a note long enough to run over more than one line of its narrow column");
            t.insertCellText(text, right, cell);
        }
    }
    t.setPointSize(10);
    t.setTextColor(Qt::black);
}

void lines(CRichTextControl& t, int count, const QString& tag)
{
    for (int i = 0; i < count; ++i)
        t.insertText(QStringLiteral("%1 line %2\r\n").arg(tag).arg(i));
}

QImage drawn(const CTextPages& pages, int page)
{
    QImage image(816, 1056, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    pages.drawPage(painter, page);
    return image;
}

// The same drawing, but for the shading of a line's edge (the same line drawn at another page's
// offset rounds its edge otherwise).
bool sameDrawing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(p[x]) - qRed(q[x])) > 8 || std::abs(qGreen(p[x]) - qGreen(q[x])) > 8
                || std::abs(qBlue(p[x]) - qBlue(q[x])) > 8)
                return false;
    }
    return true;
}

} // namespace

TEST(TextPages, MeasuredPagesAreThePagesOfTheWholeLayout)
{
    const std::pair<const char*, std::function<void(CRichTextControl&)>> texts[] = {
        {"lines with header and footer",
         [](CRichTextControl& t) {
             t.runCommand(tcEditHeaderFooter);
             t.moveCaretToBand(true);
             t.insertText(QStringLiteral("Project: header\r\nsecond line"));
             t.moveCaretToBand(false);
             t.insertText(QStringLiteral("Page "));
             t.runCommand(tcPageNumberField);
             t.runCommand(tcEditHeaderFooter);
             lines(t, 230, QStringLiteral("a"));
         }},
        {"a report: tables, titles, breaks and a landscape section",
         [](CRichTextControl& t) {
             t.setPointSize(14);
             t.setStyle(styleBold, true);
             t.insertText(QStringLiteral("Member End Forces\r\n"));
             t.setStyle(styleBold, false);
             t.setPointSize(10);
             writeTable(t, 260, 6, 1500, QStringLiteral("M"));
             t.insertText(QStringLiteral("\r\nAfter the table\r\n"));
             t.insertPageBreak(2);
             writeTable(t, 130, 9, 1400, QStringLiteral("N"));
             t.insertPageBreak(1);
             lines(t, 12, QStringLiteral("b"));
             writeTable(t, 45, 3, 2500, QStringLiteral("P"));
             lines(t, 3, QStringLiteral("c"));
         }},
        {"rows of cells over several lines, a page break first",
         [](CRichTextControl& t) {
             t.insertText(QStringLiteral("\x0c"
                                         "Starts on a new page\r\n"));
             writeTable(t, 300, 4, 1800, QStringLiteral("W"), 37);
             t.insertPageBreak();
             lines(t, 40, QStringLiteral("d"));
             t.setStyle(styleHidden, true);
             t.insertText(QStringLiteral("endofreportobjectmarker!    1"));
             t.setStyle(styleHidden, false);
             t.insertText(QStringLiteral("\r\n\r\n"));
         }},
        {"values about as wide as their columns, some wrapped",
         [](CRichTextControl& t) {
             const int right = t.createParagraphFormat(-1, 2);
             int cell = 0;
             for (int r = 0; r < 500; ++r)
                 for (int c = 0; c < 6; ++c) {
                     cell =
                         t.createCell(c == 0, cell, false, 1000 + 40 * c, 0, c == 0 ? 10 : 0, c == 5 ? 10 : 0, 0, 0, 1);
                     const double value = (r % 2 ? -1.0 : 1.0) * 1.234567 * std::pow(10.0, (r * 7 + c) % 6);
                     t.insertCellText(QString::number(value, 'f', 3), right, cell);
                 }
         }},
        {"a long table's rows as lines, some cells passing their tab stops",
         [](CRichTextControl& t) {
             lines(t, 2, QStringLiteral("f"));
             t.setParagraphFormat(t.createRowFormat({900, 700, 700, 700}, {false, true, true, true}));
             for (int r = 0; r < 400; ++r) {
                 const QString name = r % 3 ? QStringLiteral("M%1").arg(r)
                                            : QStringLiteral("a case whose name passes its column %1").arg(r);
                 t.setStyle(styleBold, r % 10 == 7);
                 t.insertText(QStringLiteral("\t%1\t%2\t%3\t%4\r\n")
                                  .arg(name)
                                  .arg(r * 1234.5678, 0, 'f', 3)
                                  .arg(-r * 0.5, 0, 'f', 2)
                                  .arg(r % 7 ? QString::number(r) : QStringLiteral("123456789012345678901234567890")));
             }
             t.setStyle(styleBold, false);
             t.setParagraphFormat(0);
             lines(t, 3, QStringLiteral("g"));
         }},
        {"a long table as the report writes it: a title across headings of two lines, rows as lines",
         [](CRichTextControl& t) {
             // Column widths that are no whole number of the layout's units (the layout rounds them).
             const std::vector<int> widths{1240, 1253, 1205, 1150, 965, 965, 948, 965, 1025};
             int total = 0;
             for (int w : widths)
                 total += w;
             int cell = t.createCell(true, 0, false, total, 0, 0, 0, 0, 0, 1);
             t.insertCellText(QStringLiteral("Member End Forces"), -1, cell);
             for (size_t c = 0; c < widths.size(); ++c) {
                 cell = t.createCell(c == 0, cell, false, widths[c], 5, c == 0 ? 10 : 0,
                                     c + 1 == widths.size() ? 10 : 0, 10, 20, 1);
                 t.insertCellText(QStringLiteral("Result Case %1").arg(c + 1), -1, cell);
             }
             t.layOutTables();
             t.setParagraphFormat(t.createRowFormat(widths, std::vector<bool>(widths.size(), true)));
             for (int r = 0; r < 500; ++r) {
                 QString row;
                 for (size_t c = 0; c < widths.size(); ++c)
                     row += QStringLiteral("\t%1").arg(r * 1.25 - double(c), 0, 'f', 3);
                 t.insertText(row + QStringLiteral("\r\n"));
             }
             t.setParagraphFormat(0);
         }},
        {"paragraphs with space above and below",
         [](CRichTextControl& t) {
             lines(t, 150, QStringLiteral("s"));
             writeTable(t, 40, 3, 1500, QStringLiteral("T"));
             lines(t, 120, QStringLiteral("u"));
             t.insertPageBreak();
             lines(t, 60, QStringLiteral("v"));
             t.insertPageBreak(2);
             lines(t, 60, QStringLiteral("w"));
             int i = 0;
             for (QTextBlock b = t.body()->begin(); b.isValid(); b = b.next(), ++i) {
                 QTextCursor c(b);
                 // (An empty paragraph beside a table is hidden in it, its space not counted.)
                 if (c.currentTable() || b.length() == 1)
                     continue;
                 QTextBlockFormat f = b.blockFormat();
                 f.setTopMargin(i % 3 == 0 ? 9 : 0);
                 f.setBottomMargin(i % 5 == 0 ? 4 : i % 7 == 0 ? 13 : 0);
                 c.setBlockFormat(f);
             }
         }},
        {"rows of uneven cells cut by the pages' feet",
         [](CRichTextControl& t) {
             lines(t, 3, QStringLiteral("e"));
             writeTable(t, 400, 5, 1700, QStringLiteral("U"), 3);
         }},
    };
    for (const auto& [name, write] : texts) {
        SCOPED_TRACE(name);
        CRichTextControl t;
        write(t);
        t.layOutTables();
        const CTextPages quick(*t.body(), t.header(), t.footer(), t.pageSetup());
        const CTextPages whole(*t.body(), t.header(), t.footer(), t.pageSetup(), CTextPages::wholeLayout);
        EXPECT_TRUE(quick.isMeasured());
        EXPECT_FALSE(whole.isMeasured());
        ASSERT_EQ(quick.pageCount(), whole.pageCount());
        ASSERT_GT(whole.pageCount(), 2);
        int wrong = 0;
        for (QTextBlock b = t.body()->begin(); b.isValid(); b = b.next())
            if (quick.pageOf(b.position()) != whole.pageOf(b.position()) && ++wrong < 5)
                ADD_FAILURE() << "paragraph " << b.blockNumber() << " '" << b.text().toStdString() << "' on page "
                              << quick.pageOf(b.position()) << ", laid out whole on " << whole.pageOf(b.position());
        EXPECT_EQ(wrong, 0);
        for (int page = 0; page < whole.pageCount(); ++page) {
            EXPECT_EQ(quick.orientation(page), whole.orientation(page)) << "page " << page;
            const QImage a = drawn(quick, page), b = drawn(whole, page);
            EXPECT_TRUE(sameDrawing(drawn(quick, page), drawn(whole, page)))
                << "page " << page << " is drawn otherwise";
        }
    }
}

// A table within a table, a paragraph over two pages: the text is laid out whole.
TEST(TextPages, WhatMeasuresCannotBeSureOfIsLaidOutWhole)
{
    CRichTextControl nested;
    const int outer = nested.createCell(true, 0, false, 5000, 0, 0, 0, 0, 0, 1);
    nested.insertCellText(QStringLiteral("outer"), -1, outer);
    const int inner = nested.createCell(true, 0, false, 2000, 0, 0, 0, 0, 0, 1);
    nested.insertCellText(QStringLiteral("inner"), -1, inner);
    nested.nestCell(inner, Qt::black, 0, outer);
    nested.layOutTables();
    EXPECT_FALSE(CTextPages(*nested.body(), nullptr, nullptr, nested.pageSetup()).isMeasured());

    // A line that is never broken, wider than its column, widens the column for every row: rows of
    // that column measured over two lines might stand on one.
    CRichTextControl widened;
    int cell = 0;
    for (int r = 0; r < 300; ++r)
        for (int c = 0; c < 3; ++c) {
            cell = widened.createCell(c == 0, cell, false, 1200, 0, 0, 0, 0, 0, 1);
            widened.insertCellText(
                c == 1 ? QStringLiteral("a note over more than one line %1").arg(r) : QString::number(r), -1, cell);
        }
    widened.layOutTables();
    QTextCursor wide(widened.body()->findBlock(widened.body()->characterCount() / 2));
    QTextBlockFormat unbroken = wide.blockFormat();
    unbroken.setNonBreakableLines(true);
    wide.setBlockFormat(unbroken);
    wide.insertText(QStringLiteral("a line that is never broken and so passes its column"));
    EXPECT_FALSE(CTextPages(*widened.body(), nullptr, nullptr, widened.pageSetup()).isMeasured());

    CRichTextControl broken;
    QString paragraph;
    for (int i = 0; i < 1200; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    broken.insertText(paragraph);
    const CTextPages pages(*broken.body(), nullptr, nullptr, broken.pageSetup());
    EXPECT_FALSE(pages.isMeasured());
    EXPECT_EQ(pages.pageCount(),
              CTextPages(*broken.body(), nullptr, nullptr, broken.pageSetup(), CTextPages::wholeLayout).pageCount());
}

// A long table's rows written as lines are never broken: wherever their cells stand at the tab
// stops, a row is one line, measured once for its kind and not laid out alone.
TEST(TextPages, RowsAsLinesAreMeasuredByTheirKind)
{
    CRichTextControl t;
    t.setParagraphFormat(t.createRowFormat({900, 700}, {false, true}));
    for (int r = 0; r < 600; ++r) {
        const QString name = r % 2 ? QStringLiteral("a name that passes its column %1").arg(r) : QString::number(r);
        t.insertText(QStringLiteral("\t%1\t%2\r\n").arg(name).arg(r * 3.5, 0, 'f', 2));
    }
    t.setParagraphFormat(0);
    const CTextPages pages(*t.body(), t.header(), t.footer(), t.pageSetup());
    EXPECT_TRUE(pages.isMeasured());
    EXPECT_GT(pages.pageCount(), 5);
    EXPECT_LT(pages.measureLayouts(), 10);
}

// A count that leaps far ahead over rows like the last ones counted gives the pages of the count
// row by row once the rows leapt over are checked: at once when they are all alike; when one
// differs (a taller row), the check finds it and the pages from it on are counted again.
TEST(TextPages, ALeapOverRowsGivesThePagesOfTheCountRowByRow)
{
    for (const int taller : {-1, 1200, 2900}) {
        SCOPED_TRACE(taller);
        CRichTextControl t;
        t.insertText(QStringLiteral("Member End Forces\r\n"));
        t.setParagraphFormat(t.createRowFormat({900, 700, 700}, {false, true, true}));
        for (int r = 0; r < 3000; ++r) {
            t.setPointSize(r == taller ? 16 : 10);
            t.insertText(
                QStringLiteral("\tM%1\t%2\t%3\r\n").arg(r + 1).arg(r * 3.5, 0, 'f', 2).arg(-r * 0.25, 0, 'f', 3));
        }
        t.setParagraphFormat(0);
        t.setPointSize(10);
        t.insertText(QStringLiteral("End of the report\r\n"));
        const QTextDocument& body = *t.body();
        const CTextPages exact(body, t.header(), t.footer(), t.pageSetup());
        ASSERT_TRUE(exact.isMeasured());

        CTextPages pages(body, t.header(), t.footer(), t.pageSetup(), CTextPages::stepwise);
        EXPECT_FALSE(pages.leapTo(body.characterCount() - 1)) << "nothing counted yet to take the kind from";
        ASSERT_EQ(pages.measureMore(40), 0);
        ASSERT_TRUE(pages.leapTo(body.characterCount() - 1));
        EXPECT_GT(pages.leapt(), 2000);
        EXPECT_TRUE(pages.isChecking());
        EXPECT_GT(pages.countedPages(), exact.pageCount() / 2) << "the pages up to the leap's end at once";
        // The rest counted, then the rows leapt over checked (and counted again where one differs).
        int checks = 0;
        for (;;) {
            while (pages.measureMore(-1) == 0) {
            }
            const int state = pages.checkMore(-1);
            ASSERT_GE(++checks, 1);
            if (state > 0)
                break;
            EXPECT_EQ(taller, 1200) << "rows all alike pass the check (the taller row near the end is counted alone)";
            EXPECT_TRUE(pages.isCounting());
        }
        EXPECT_EQ(checks, taller == 1200 ? 2 : 1);
        EXPECT_FALSE(pages.isChecking());
        ASSERT_EQ(pages.pageCount(), exact.pageCount());
        for (QTextBlock b = body.begin(); b.isValid(); b = b.next())
            ASSERT_EQ(pages.pageOf(b.position()), exact.pageOf(b.position())) << b.text().toStdString();
    }

    // Rows with space above and below: the layout keeps the larger of a row's space below and the
    // next one's above, over the rows leapt over as over those counted one by one.
    CRichTextControl spaced;
    for (int r = 0; r < 2000; ++r)
        spaced.insertText(QStringLiteral("row %1\r\n").arg(r));
    for (QTextBlock b = spaced.body()->begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        f.setTopMargin(3);
        f.setBottomMargin(5);
        QTextCursor(b).setBlockFormat(f);
    }
    const CTextPages whole(*spaced.body(), spaced.header(), spaced.footer(), spaced.pageSetup(),
                           CTextPages::wholeLayout);
    CTextPages leapt(*spaced.body(), spaced.header(), spaced.footer(), spaced.pageSetup(), CTextPages::stepwise);
    ASSERT_EQ(leapt.measureMore(40), 0);
    ASSERT_TRUE(leapt.leapTo(spaced.body()->characterCount() - 1));
    while (leapt.measureMore(-1) == 0) {
    }
    EXPECT_EQ(leapt.checkMore(-1), 1);
    ASSERT_EQ(leapt.pageCount(), whole.pageCount());
    for (QTextBlock b = spaced.body()->begin(); b.isValid(); b = b.next())
        ASSERT_EQ(leapt.pageOf(b.position()), whole.pageOf(b.position())) << b.text().toStdString();

    // Blank lines make no page after the last text, which the count finds only at the end: no
    // leap over them.
    CRichTextControl blank;
    blank.insertText(QStringLiteral("Member End Forces\r\n") + QStringLiteral("\r\n").repeated(3000));
    const CTextPages exact(*blank.body(), blank.header(), blank.footer(), blank.pageSetup());
    CTextPages pages(*blank.body(), blank.header(), blank.footer(), blank.pageSetup(), CTextPages::stepwise);
    ASSERT_EQ(pages.measureMore(40), 0);
    EXPECT_FALSE(pages.leapTo(blank.body()->characterCount() - 1));
    while (pages.measureMore(-1) == 0) {
    }
    EXPECT_EQ(pages.pageCount(), exact.pageCount());
}

// The check of the rows leapt over finds a row of another height whatever makes it so (a cell in
// a larger font, a line separator, space above and below it, an empty row in a large font) and counts the
// pages again from it; a row of the same height in another way (a bold cell, a no-break space)
// passes. Either way the pages are those of the whole layout.
TEST(TextPages, TheCheckOfALeapFindsARowOfAnotherHeight)
{
    constexpr int kRows = 1500, kOdd = 600;
    const struct
    {
        const char* name;
        bool taller;
        std::function<void(QTextCursor&)> change; // the cursor at the start of the odd row
    } cases[] = {
        {"a cell in a larger font", true,
         [](QTextCursor& c) {
             c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor, 2);
             QTextCharFormat f;
             f.setFontPointSize(16);
             c.mergeCharFormat(f);
         }},
        {"a line separator", true,
         [](QTextCursor& c) {
             c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
             c.insertText(QString(QChar::LineSeparator));
         }},
        {"space above and below", true,
         [](QTextCursor& c) {
             QTextBlockFormat f;
             f.setTopMargin(20);
             f.setBottomMargin(12);
             c.mergeBlockFormat(f);
         }},
        {"an empty row in a large font", true,
         [](QTextCursor& c) {
             c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
             c.removeSelectedText();
             QTextCharFormat f;
             f.setFontPointSize(30);
             c.setBlockCharFormat(f);
         }},
        {"a bold cell and a no-break space", false,
         [](QTextCursor& c) {
             c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
             c.insertText(QString(QChar::Nbsp));
             c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor, 2);
             QTextCharFormat f;
             f.setFontWeight(QFont::Bold);
             c.mergeCharFormat(f);
         }},
    };
    for (const auto& odd : cases) {
        SCOPED_TRACE(odd.name);
        CRichTextControl t;
        t.insertText(QStringLiteral("Member End Forces\r\n"));
        t.setParagraphFormat(t.createRowFormat({900, 700, 700}, {false, true, true}));
        for (int r = 0; r < kRows; ++r)
            t.insertText(
                QStringLiteral("\tM%1\t%2\t%3\r\n").arg(r + 1).arg(r * 3.5, 0, 'f', 2).arg(-r * 0.25, 0, 'f', 3));
        t.setParagraphFormat(0);
        t.insertText(QStringLiteral("End of the report\r\n"));
        QTextDocument& body = *t.body();
        QTextCursor c(body.findBlockByNumber(1 + kOdd));
        odd.change(c);
        const CTextPages whole(body, t.header(), t.footer(), t.pageSetup(), CTextPages::wholeLayout);

        CTextPages pages(body, t.header(), t.footer(), t.pageSetup(), CTextPages::stepwise);
        ASSERT_EQ(pages.measureMore(40), 0);
        ASSERT_TRUE(pages.leapTo(body.characterCount() - 1));
        ASSERT_GT(pages.leapt(), kOdd);
        int checks = 0;
        for (;;) {
            while (pages.measureMore(-1) == 0) {
            }
            ++checks;
            if (pages.checkMore(-1) > 0)
                break;
        }
        EXPECT_EQ(checks, odd.taller ? 2 : 1);
        ASSERT_EQ(pages.pageCount(), whole.pageCount());
        int wrong = 0;
        for (QTextBlock b = body.begin(); b.isValid(); b = b.next())
            if (pages.pageOf(b.position()) != whole.pageOf(b.position()) && ++wrong < 5)
                ADD_FAILURE() << "row " << b.blockNumber() << " on page " << pages.pageOf(b.position())
                              << ", laid out whole on " << whole.pageOf(b.position());
        EXPECT_EQ(wrong, 0);
    }
}
