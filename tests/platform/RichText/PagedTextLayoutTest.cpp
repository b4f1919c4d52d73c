// A long text in the rich text control is laid out for the screen page by page: the first screen
// shows before all its pages are counted, Ctrl+End draws the last rows having laid out a few
// pages, never the whole text; the caret, find, selection and copy work over it; its pages are
// the printed pages; a change that leaves pages that cannot be counted from measures gives the
// text back to Qt's layout.
#include "RichText/PagedTextLayout.h"
#include "RichText/RichTextControl.h"
#include "RichText/TextCommands.h"
#include "RichText/TextPages.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A title, then a table of rows x 8 columns written cell by cell as the report view writes them.
void writeLongTable(CRichTextControl& t, int rows)
{
    CRichTextControl::BulkWrite bulk(t);
    t.insertText(QStringLiteral("Member End Forces\r\n"));
    const int right = t.createParagraphFormat(-1, 2);
    int cell = 0;
    for (int c = 0; c < 8; ++c) {
        cell = t.createCell(c == 0, cell, false, 1200, 5, c == 0 ? 10 : 0, c == 7 ? 10 : 0, 10, 20, 1);
        t.insertCellText(QStringLiteral("Heading %1").arg(c + 1), right, cell);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 8; ++c) {
            cell = t.createCell(c == 0, cell, false, 1200, 0, c == 0 ? 10 : 0, c == 7 ? 10 : 0, 0,
                                r == rows - 1 ? 10 : 0, 1);
            t.insertCellText(c == 0 ? QStringLiteral("M%1").arg(r + 1) : QString::number(r * 0.001 + c, 'f', 3), right,
                             cell);
        }
    t.layOutTables();
    t.insertText(QStringLiteral("\r\nEnd of the report\r\n"));
}

int darkPixels(QTextEdit* edit, const QRect& rect)
{
    const QImage image = edit->viewport()->grab().toImage();
    int dark = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 100)
                ++dark;
    return dark;
}

} // namespace

TEST(PagedTextLayout, ALongTextIsLaidOutOnlyWhereItIsSeen)
{
    CRichTextControl text;
    writeLongTable(text, 1500);
    QTextEdit* edit = text.bodyEdit();
    QTextDocument* body = text.body();
    CPagedTextLayout* layout = text.pagedLayout();
    ASSERT_NE(layout, nullptr);
    text.resize(900, 700);
    text.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&text));
    edit->viewport()->grab();
    // The first screen is drawn from the pages it shows (the caret was given back at the end: the
    // last page, which ends where its text does, and the foot of the one before it; and the first,
    // where the caret stood meanwhile): the rest are counted in steps.
    EXPECT_LE(layout->laidOutPages(), 3);
    EXPECT_EQ(body->findBlock(body->characterCount() / 2).layout()->lineCount(), 0);

    // Ctrl+End at once: the last paragraph is drawn, a few pages laid out.
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTextCursor end(body);
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::PreviousBlock);
    EXPECT_EQ(end.block().text(), QStringLiteral("End of the report"));
    const QRect endRect = edit->cursorRect(end).adjusted(0, 0, 100, 0);
    EXPECT_TRUE(edit->viewport()->rect().contains(endRect.topLeft()));
    EXPECT_GT(darkPixels(edit, endRect), 20);
    QTextTable* table = nullptr;
    for (QTextFrame* f : body->rootFrame()->childFrames())
        table = qobject_cast<QTextTable*>(f) ? qobject_cast<QTextTable*>(f) : table;
    ASSERT_NE(table, nullptr);
    QTextCursor lastRow(body);
    lastRow.setPosition(table->cellAt(table->rows() - 1, 0).firstPosition());
    EXPECT_EQ(lastRow.block().text(), QStringLiteral("M1500"));
    EXPECT_GT(darkPixels(edit, edit->cursorRect(lastRow).adjusted(0, 0, 60, 0)), 10) << "the last row is drawn";
    EXPECT_LE(layout->laidOutPages(), 5);
    EXPECT_EQ(body->findBlock(body->characterCount() / 2).layout()->lineCount(), 0);
    const int pages = layout->pageCount();
    EXPECT_GT(pages, 30);
    EXPECT_EQ(text.repaginate(), pages) << "the screen's pages are the printed pages";
    CTextPages whole(*body, text.header(), text.footer(), text.pageSetup(), CTextPages::wholeLayout);
    EXPECT_EQ(whole.pageCount(), pages);

    // Page Up a screen at a time.
    const int atEnd = edit->verticalScrollBar()->value();
    QTest::keyClick(edit, Qt::Key_PageUp);
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_LT(edit->verticalScrollBar()->value(), atEnd);
    EXPECT_GE(edit->verticalScrollBar()->value(), atEnd - 2 * edit->viewport()->height() - 1);

    // Find a row in the middle, select it, copy it; the caret moves down a row from there.
    int position = 0, length = 0;
    ASSERT_TRUE(text.findText(QStringLiteral("M750"), 0, true, &position, &length));
    QTextCursor found(body);
    found.setPosition(position);
    found.setPosition(position + length, QTextCursor::KeepAnchor);
    edit->setTextCursor(found);
    const QRect foundRect = edit->cursorRect(found);
    EXPECT_TRUE(edit->viewport()->rect().contains(foundRect.center()));
    text.runCommand(tcCopy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("M750"));
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, foundRect.center() + QPoint(1, 0));
    EXPECT_EQ(edit->textCursor().block().text(), QStringLiteral("M750"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Down, Qt::ShiftModifier);
    text.runCommand(tcCopy);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("M750")) && copied.contains(QStringLiteral("M751")))
        << copied.toStdString();
    EXPECT_LE(layout->laidOutPages(), 8);
}

TEST(PagedTextLayout, TypingCountsThePagesAgainAndANestedTableGivesTheTextToQt)
{
    CRichTextControl text;
    writeLongTable(text, 1000);
    QTextEdit* edit = text.bodyEdit();
    ASSERT_NE(text.pagedLayout(), nullptr);
    text.resize(900, 700);
    text.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&text));
    const int pages = text.pagedLayout()->pageCount();
    // Lines typed at the start push the text down a page.
    QTextCursor start(text.body());
    edit->setTextCursor(start);
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("typed"));
    EXPECT_EQ(text.body()->begin().text(), QString());
    ASSERT_NE(text.pagedLayout(), nullptr);
    EXPECT_EQ(text.pagedLayout()->pageCount(), pages + 1);
    EXPECT_GT(darkPixels(edit, edit->cursorRect().adjusted(-40, 0, 0, 0)), 5) << "the typed text is drawn";
    // A table within a cell cannot be counted from measures: Qt lays the text out.
    QTextCursor cell(text.body());
    cell.setPosition(text.body()->findBlock(text.body()->characterCount() / 2).position());
    ASSERT_NE(cell.currentTable(), nullptr);
    cell.insertTable(1, 2);
    QTRY_COMPARE(text.pagedLayout(), nullptr);
    EXPECT_EQ(qobject_cast<CPagedTextLayout*>(text.body()->documentLayout()), nullptr);
    EXPECT_GT(text.repaginate(), pages);
}

// A long table's rows written as lines: Ctrl+End, or the scroll bar dragged to its end, reaches
// the last rows at once, leaping over the rows between (their pages worked out from the height of
// the rows counted), and draws them; the rows leapt over are checked while the program waits, and
// the pages are then those counted row by row, also when a row among them is of another kind.
TEST(PagedTextLayout, TheEndOfLongRowsIsReachedByALeapOverThem)
{
    struct Case
    {
        bool byScrollBar;
        int taller; // a row in a larger font (-1: none)
    };
    for (const Case c : {Case{false, -1}, Case{true, -1}, Case{false, 9000}}) {
        SCOPED_TRACE(c.byScrollBar);
        SCOPED_TRACE(c.taller);
        CRichTextControl text;
        {
            CRichTextControl::BulkWrite bulk(text);
            text.insertText(QStringLiteral("Member End Forces\r\n"));
            text.setParagraphFormat(text.createRowFormat({1200, 1200, 1200}, {false, true, true}));
            for (int r = 0; r < 20000; ++r) {
                text.setPointSize(r == c.taller ? 16 : 10);
                text.insertText(QStringLiteral("\tM%1\t%2\t%3\r\n").arg(r + 1).arg(r * 0.5, 0, 'f', 2).arg(r % 7));
            }
            text.setParagraphFormat(0);
            text.setPointSize(10);
            text.insertText(QStringLiteral("End of the report\r\n"));
            text.caretToStart();
        }
        QTextEdit* edit = text.bodyEdit();
        QTextDocument* body = text.body();
        CPagedTextLayout* layout = text.pagedLayout();
        ASSERT_NE(layout, nullptr);
        // Shown and drawn, and at once (no step of the counting meanwhile) sent to the end.
        text.resize(900, 700);
        text.show();
        edit->viewport()->grab();
        EXPECT_EQ(layout->leapt(), 0);
        if (c.byScrollBar) {
            // Drawn where the estimate of the text's height puts the end, which the edit then
            // takes from the pages as they now stand.
            QScrollBar* bar = edit->verticalScrollBar();
            bar->setValue(bar->maximum());
            edit->viewport()->grab();
            EXPECT_GT(layout->leapt(), 15000) << "the rows between were leapt over";
            QApplication::processEvents();
            bar->setValue(bar->maximum());
        } else {
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            EXPECT_GT(layout->leapt(), 15000) << "the rows between were leapt over";
            EXPECT_TRUE(layout->isChecking());
        }
        QTextCursor last(body);
        last.setPosition(body->findBlock(body->characterCount() - 1).previous().previous().position());
        ASSERT_EQ(last.block().text(), QStringLiteral("\tM20000\t9999.50\t0"));
        const QRect lastRect = edit->cursorRect(last).adjusted(0, 0, 200, 0);
        EXPECT_TRUE(edit->viewport()->rect().contains(lastRect.topLeft())) << "the last row is seen";
        EXPECT_GT(darkPixels(edit, lastRect), 20) << "and drawn";
        EXPECT_LE(layout->laidOutPages(), 6);
        // The rows leapt over are checked in steps while the program waits.
        QTRY_VERIFY_WITH_TIMEOUT(!layout->isChecking(), 20000);
        const CTextPages exact(*body, text.header(), text.footer(), text.pageSetup());
        ASSERT_TRUE(exact.isMeasured());
        EXPECT_EQ(layout->pageCount(), exact.pageCount());
        for (const int row : {1, 5000, 8999, 9000, 9001, 15000, 20000}) {
            const int at = body->findBlockByNumber(row).position();
            EXPECT_EQ(layout->pageOf(at), exact.pageOf(at)) << row;
        }
        // The end again: the last row drawn where the pages now put it.
        QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        EXPECT_GT(darkPixels(edit, edit->cursorRect(last).adjusted(0, 0, 200, 0)), 20);
    }
}
