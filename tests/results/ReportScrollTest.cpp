// A long report in the report view is laid out for the screen page by page: Ctrl+End right after
// it shows draws its last rows having laid out a few of its pages, never the whole text; Page Up
// steps back over pages laid out as they come; find, selection and copy work over it as over a
// short report. With BREVANT_SCREENSHOT_DIR set it saves report-long-end.png (the report window
// at the end of the report).
#include "results/ReportView.h"

#include "../bench/FrameProjectGenerator.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Ini.h"
#include "QMTData/ReportTable.h"
#include "RichText/PagedTextLayout.h"
#include "RichText/RichTextControl.h"
#include "RichText/TextCommands.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/BVStatusBar.h"
#include "shell/MainFrame.h"
#include "shell/ShellTestSupport.h"
#include "shell/commands/AnalysisCommands.h"
#include "toolkit/DlgItems.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using namespace RichText;

namespace {

// Dark pixels (text) of the edit's viewport within a rectangle, and pixels in the colour of a
// selection.
struct Drawn
{
    int text = 0, selected = 0;
};

Drawn drawnIn(QTextEdit* edit, const QRect& rect)
{
    const QImage image = edit->viewport()->grab().toImage();
    const QColor highlight = edit->palette().color(QPalette::Highlight);
    Drawn d;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < 100)
                ++d.text;
            if (std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green())
                    + std::abs(c.blue() - highlight.blue())
                < 30)
                ++d.selected;
        }
    return d;
}

// The text of a cell of a table.
QString cellText(const QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QString text;
    for (QTextBlock b = table->document()->findBlock(cell.firstPosition());
         b.isValid() && b.position() <= cell.lastPosition(); b = b.next())
        text += b.text();
    return text.remove(markerChar()).trimmed();
}

class ReportScrollTest : public bvtest::NewProjectTest
{
protected:
    void SetUp() override
    {
        NewProjectTest::SetUp();
        ini.report().restoreDefaults();
        bvbench::FrameProject frame;
        frame.bays = 4;
        frame.storeys = 6;
        QString why;
        ASSERT_TRUE(bvbench::buildFrameProject(frame, &why)) << why.toStdString();
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        f->commands<CAnalysisCommands>()->OnAnalyzeNow();
        f->windows().activeGraphicFrame()->selectTab(wtReport);
    }
    void TearDown() override
    {
        ini.report().restoreDefaults();
        NewProjectTest::TearDown();
    }
    CReportView* view() const { return f->windows().activeGraphicFrame()->reportView(); }
};

} // namespace

TEST_F(ReportScrollTest, ALongReportIsLaidOutOnlyWhereItIsSeen)
{
    CReport report(QStringLiteral("Member Forces"));
    report.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    view()->SetReport(report);
    ASSERT_FALSE(view()->isOutOfDate());
    CRichTextControl* control = view()->control();
    QTextEdit* body = control->bodyEdit();
    QTextDocument* text = control->body();
    const CPagedTextLayout* layout = control->pagedLayout();
    ASSERT_NE(layout, nullptr) << "a long report is laid out page by page";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(body->viewport()));
    const int pages = layout->pageCount();
    ASSERT_GT(pages, 30);
    EXPECT_EQ(control->repaginate(), pages) << "the screen's pages are the printed pages";

    // Ctrl+End at once (once the edit has taken what it was told, as it has before a key comes):
    // the last rows are drawn; the text between was never laid out.
    QCoreApplication::processEvents();
    QTest::keyClick(body, Qt::Key_End, Qt::ControlModifier);
    const std::vector<QTextTable*> tables = [&] {
        std::vector<QTextTable*> out;
        for (QTextFrame* frame : text->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(frame))
                out.push_back(t);
        return out;
    }();
    ASSERT_FALSE(tables.empty());
    QTextTable* last = tables.back();
    QTextCursor lastRow(text);
    lastRow.setPosition(last->cellAt(last->rows() - 1, 0).firstPosition());
    const QRect lastRect = body->cursorRect(lastRow).adjusted(0, 0, 200, 0);
    EXPECT_TRUE(body->viewport()->rect().contains(lastRect.topLeft()));
    EXPECT_GT(drawnIn(body, lastRect).text, 20) << "the last row's text is drawn";
    EXPECT_LE(layout->laidOutPages(), 6) << "of " << pages << " pages";
    // The scroll bar stands at its end, and the last row at the foot of the window (below it only
    // the text's last blank paragraph), as the edit shows them once it has taken the text's height.
    QScrollBar* bar = body->verticalScrollBar();
    QTest::qWait(50);
    EXPECT_EQ(bar->value(), bar->maximum()) << "of the maximum " << bar->maximum();
    const QRect lastNow = body->cursorRect(lastRow);
    EXPECT_LE(lastNow.bottom(), body->viewport()->height());
    EXPECT_GT(lastNow.bottom(), body->viewport()->height() - 3 * lastNow.height())
        << "the last row at " << lastNow.bottom() << " of " << body->viewport()->height();
    EXPECT_GT(drawnIn(body, lastNow.adjusted(0, 0, 200, 0)).text, 20) << "the last row's text is drawn";
    const QTextBlock middle = text->findBlock(text->characterCount() / 2);
    ASSERT_TRUE(middle.isValid());
    EXPECT_EQ(middle.layout()->lineCount(), 0) << "the middle of the text is not laid out";
    bvtest::saveShot(f->windows().activeGraphicFrame(), "report-long-end.png");

    // Page Up steps back a screen at a time, laying out the pages it comes to.
    const int atEnd = body->verticalScrollBar()->value();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(body, Qt::Key_PageUp);
    EXPECT_LT(body->verticalScrollBar()->value(), atEnd);
    EXPECT_GT(body->verticalScrollBar()->value(), atEnd - 4 * body->viewport()->height() - 1);
    EXPECT_LE(layout->laidOutPages(), 10);

    // Find goes to a row in the middle of the report and selects it; Copy copies it.
    const int row = tables.front()->rows() / 2;
    const QString needle = cellText(tables.front(), row, 2);
    ASSERT_FALSE(needle.isEmpty());
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Find"), [&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::setText(&d, 1152, needle));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_TRUE(control->runCommand(tcFind));
    }
    const QTextCursor found = body->textCursor();
    EXPECT_EQ(found.selectedText(), needle);
    QTextCursor start(text);
    start.setPosition(found.selectionStart());
    const QRect foundRect = body->cursorRect(start);
    EXPECT_TRUE(body->viewport()->rect().contains(foundRect.center())) << "the found text is scrolled into view";
    EXPECT_GT(drawnIn(body, foundRect.adjusted(0, 0, 40, 0)).selected, 10) << "the found text is drawn selected";
    ASSERT_TRUE(control->isCommandEnabled(tcCopy));
    control->runCommand(tcCopy);
    EXPECT_EQ(QApplication::clipboard()->text(), needle);

    // A click on a cell puts the caret there; Shift+Down and Copy take the rows between.
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, foundRect.center());
    const int clicked = body->textCursor().position();
    EXPECT_GE(clicked, found.selectionStart() - 1);
    EXPECT_LE(clicked, found.selectionEnd() + 1);
    QTextCursor rowStart(text);
    rowStart.setPosition(tables.front()->cellAt(row, 0).firstPosition());
    body->setTextCursor(rowStart);
    QTest::keyClick(body, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(body, Qt::Key_Down, Qt::ShiftModifier);
    control->runCommand(tcCopy);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(cellText(tables.front(), row, 0))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(cellText(tables.front(), row + 1, 0))) << copied.toStdString();
    EXPECT_LE(layout->laidOutPages(), 14);
}

// A table too long to be held cell by cell has its rows written as lines of their cells: the text
// then holds a paragraph a row and the text of its cells, not a table cell a value, and reads as
// the table did.
TEST_F(ReportScrollTest, ALongTableIsWrittenAsALineARowAtTheCostOfItsText)
{
    CReport report(QStringLiteral("Member Forces"));
    report.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    view()->SetReport(report);
    const QString asTable = view()->shownText();
    const auto* table = static_cast<const CReportTable*>(view()->report().object(0));
    const int rows = table->rows(), columns = table->columns(), headings = table->headingLines();
    ASSERT_GT(rows * columns, 10000);

    const int limit = CReportView::longTableCells();
    CReportView::setLongTableCells(10000);
    view()->SetReport(report);
    CReportView::setLongTableCells(limit);
    const QTextDocument* text = view()->control()->body();
    int cells = 0;
    for (QTextFrame* frame : text->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(frame))
            cells += t->rows() * t->columns();
    EXPECT_LE(cells, (1 + headings) * (columns + 1)) << "a table of the title and the headings alone";
    int lines = 0;
    for (QTextBlock b = text->begin(); b.isValid(); b = b.next())
        lines += isTabbedRow(b.blockFormat()) && !b.text().isEmpty() ? 1 : 0;
    EXPECT_EQ(lines, rows);
    EXPECT_LT(text->blockCount(), rows + 100);
    EXPECT_LT(text->characterCount(), asTable.size() + 200) << "the cells' text once, a tab for a line's end";
    EXPECT_EQ(view()->shownText(), asTable) << "the same text as the table's";
}

namespace {

// A long table's report made with small limits: tables of more than 10,000 cells are written as
// lines, and the first screen is shown after 100 rows.
class LongTableLimits
{
public:
    LongTableLimits() : m_cells(CReportView::longTableCells()), m_rows(CReportView::firstScreenRows())
    {
        CReportView::setLongTableCells(10000);
        CReportView::setFirstScreenRows(100);
    }
    ~LongTableLimits()
    {
        CReportView::setLongTableCells(m_cells);
        CReportView::setFirstScreenRows(m_rows);
    }
    LongTableLimits(const LongTableLimits&) = delete;
    LongTableLimits& operator=(const LongTableLimits&) = delete;

private:
    int m_cells, m_rows;
};

CReport memberForces()
{
    CReport report(QStringLiteral("Member Forces"));
    report.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    return report;
}

int rowLines(const QTextDocument* text)
{
    int lines = 0;
    for (QTextBlock b = text->begin(); b.isValid(); b = b.next())
        lines += isTabbedRow(b.blockFormat()) && !b.text().isEmpty() ? 1 : 0;
    return lines;
}

} // namespace

// The first screen of a long table's report is shown as soon as it is written, read-only, with the
// progress dialog over it, while the other rows are written; then the edit takes the whole text
// where the reader left the first screen. With BREVANT_SCREENSHOT_DIR set it saves
// report-first-screen-while-written.png.
TEST_F(ReportScrollTest, ALongTablesFirstScreenIsShownWhileTheRestIsWritten)
{
    const QString asTable = [&] {
        view()->SetReport(memberForces());
        return view()->shownText();
    }();
    const auto* table = static_cast<const CReportTable*>(view()->report().object(0));
    const int rows = table->rows();
    const LongTableLimits limits;
    CRichTextControl* control = view()->control();
    QTextEdit* body = control->bodyEdit();
    // A long table's widths, found without formatting every value, are those of every value.
    const int w = control->pageSetup().textWidth(control->pageSetup().orientation);
    EXPECT_EQ(view()->TableColumnWidths(*table, w, true), view()->TableColumnWidths(*table, w, false));

    int shown = 0;
    int scrolled = 0;
    const QMetaObject::Connection c = QObject::connect(control, &CRichTextControl::writtenShown, view(), [&] {
        ++shown;
        const QTextDocument* seen = body->document();
        EXPECT_NE(seen, control->body()) << "a copy of what is written so far";
        EXPECT_TRUE(body->isReadOnly());
        EXPECT_TRUE(IsProgressDialogActive(0));
        EXPECT_TRUE(ProgressDialogText(0).startsWith(QStringLiteral("Loading Report Items")))
            << ProgressDialogText(0).toStdString();
        EXPECT_EQ(rowLines(seen), 100);
        EXPECT_TRUE(seen->toPlainText().contains(QStringLiteral("The rest of the report is being written...")));
        EXPECT_GT(drawnIn(body, body->viewport()->rect()).text, 500) << "the first screen is drawn";
        bvtest::saveScreenArea(f, "report-first-screen-while-written.png");
        // The reader scrolls meanwhile.
        QScrollBar* bar = body->verticalScrollBar();
        bar->setValue(std::min(bar->maximum(), 3 * body->viewport()->height() / 2));
        scrolled = bar->value();
    });
    view()->SetReport(memberForces());
    QObject::disconnect(c);
    EXPECT_EQ(shown, 1);
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(body->document(), control->body()) << "the whole text";
    EXPECT_FALSE(body->isReadOnly());
    EXPECT_EQ(rowLines(control->body()), rows);
    EXPECT_EQ(view()->shownText(), asTable);
    QTest::qWait(20);
    EXPECT_EQ(body->verticalScrollBar()->value(), scrolled) << "where the reader left the first screen";
}

// Cancel in the progress dialog while a long table is written stops it: the rows written stay,
// followed by a note that says where the report stopped. A new report asked meanwhile stops the
// writing too, and is shown once it has stopped.
TEST_F(ReportScrollTest, WritingALongTableStopsOnCancelOrForANewReport)
{
    const LongTableLimits limits;
    CRichTextControl* control = view()->control();
    QMetaObject::Connection c =
        QObject::connect(control, &CRichTextControl::writtenShown, view(), [] { CancelProgressDialog(0); });
    view()->SetReport(memberForces());
    QObject::disconnect(c);
    const auto* table = static_cast<const CReportTable*>(view()->report().object(0));
    ASSERT_NE(table, nullptr) << "the report keeps its table";
    const int written = rowLines(control->body());
    EXPECT_GE(written, 100);
    EXPECT_LT(written, table->rows());
    const QString shown = view()->shownText();
    EXPECT_TRUE(shown.contains(CReportView::stoppedNote(written, table->rows(), table->name())))
        << shown.right(300).toStdString();
    EXPECT_FALSE(view()->isOutOfDate());
    EXPECT_FALSE(control->bodyEdit()->isReadOnly());

    CReport nodes(QStringLiteral("Nodes"));
    nodes.addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
    c = QObject::connect(control, &CRichTextControl::writtenShown, view(), [&] { view()->SetReport(nodes); });
    view()->SetReport(memberForces());
    QObject::disconnect(c);
    ASSERT_EQ(view()->report().objects(), 1);
    EXPECT_EQ(static_cast<const CReportTable*>(view()->report().object(0))->code(), tbNodeCoordinates);
    EXPECT_FALSE(view()->shownText().contains(QStringLiteral("Report was stopped")));
    EXPECT_TRUE(view()->shownText().contains(QStringLiteral("Node Coordinates")));

    // A rebuild asked while the rows are made stops the build and builds the report again whole.
    QTimer::singleShot(0, view(), [&] { view()->BuildReport(true); });
    view()->SetReport(memberForces());
    ASSERT_EQ(view()->report().objects(), 1);
    EXPECT_EQ(static_cast<const CReportTable*>(view()->report().object(0))->code(), tbMemberEndForces);
    EXPECT_EQ(rowLines(control->body()), static_cast<const CReportTable*>(view()->report().object(0))->rows());
    EXPECT_FALSE(view()->shownText().contains(QStringLiteral("aborted")));
}

// The progress of a long report shows in the status bar as well as in the progress dialog: while
// the rows are made, then while they are written (with the rows written so far); the bar goes
// when the report is done.
TEST_F(ReportScrollTest, ALongReportsProgressShowsInTheStatusBar)
{
    const LongTableLimits limits;
    QProgressBar* bar = f->statusBar()->progressBar();
    ASSERT_TRUE(bar->isHidden());
    bool shownAtFirstScreen = false;
    QString atFirstScreen;
    int valueAtFirstScreen = -1, laterValues = 0;
    const QMetaObject::Connection first =
        QObject::connect(view()->control(), &CRichTextControl::writtenShown, view(), [&] {
            shownAtFirstScreen = !bar->isHidden();
            atFirstScreen = bar->format();
            valueAtFirstScreen = bar->value();
        });
    const QMetaObject::Connection values = QObject::connect(bar, &QProgressBar::valueChanged, view(), [&](int value) {
        laterValues += valueAtFirstScreen >= 0 && value > valueAtFirstScreen ? 1 : 0;
    });
    view()->SetReport(memberForces());
    QObject::disconnect(first);
    QObject::disconnect(values);
    EXPECT_TRUE(shownAtFirstScreen) << "the rows made";
    EXPECT_EQ(atFirstScreen, QStringLiteral("Creating Report %p%"));
    EXPECT_GT(laterValues, 0) << "the rows written";
    EXPECT_TRUE(bar->format().startsWith(QStringLiteral("Loading Report Items ("))) << bar->format().toStdString();
    EXPECT_TRUE(bar->isHidden()) << "gone when the report is done";
}
