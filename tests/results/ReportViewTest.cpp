// The report view: the fill (order, page breaks, empty notes, keyword colours), report tables
// (widths, borders, heading markers), page sets (side by side or stacked), the markers that lead a
// click back to its object, reactions to model and selection changes, pasted pictures across
// rebuilds, printing, the files it saves as other programs read them, and the report settings that
// shape the reports built after they change. With BREVANT_SCREENSHOT_DIR set it saves
// report-results-by-load-case.png and report-results-by-object.png.
#include "results/ReportView.h"

#include "BVUser/Controller.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Element.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportFile.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/StyleManager.h"
#include "RichText/TextFormats.h"
#include "common/OfficeFiles.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/ReportDialogs.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/ShellTestSupport.h"
#include "shell/commands/AnalysisCommands.h"
#include "toolkit/DlgItems.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

using bvtest::ScriptedMessageBoxes;
using namespace RichText;

namespace {

// Looks at direct child frames only. A table nested in a cell is a child of the outer table's
// frame, so the root frame yields the outer tables, and passing one of those yields the tables
// inside its cells.
std::vector<QTextTable*> tablesOf(const QTextFrame* frame)
{
    std::vector<QTextTable*> out;
    for (QTextFrame* f : frame->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            out.push_back(t);
    return out;
}

// Markers are told from the shown text by their character format alone, so the walk goes block by
// block and fragment by fragment and returns the marker texts in the order they stand in the cell.
// A cell without markers gives an empty list.
QStringList markersIn(const QTextTableCell& cell)
{
    QStringList out;
    for (auto it = cell.begin(); !it.atEnd(); ++it)
        for (auto f = it.currentBlock().begin(); !f.atEnd(); ++f)
            if (isMarker(f.fragment().charFormat()))
                out << markerText(f.fragment().charFormat());
    return out;
}

// The folder is made on demand and nothing here empties it, so files of earlier runs may still be
// there. Give each test its own file names, and never write "missing.txt", which one test needs to
// be absent.
QString scratch(const QString& name)
{
    const QString folder = QDir(bvtest::scratchDir()).filePath(QStringLiteral("report-view"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// A summary of notes.
std::unique_ptr<CReportSummary> notes(const QStringList& lines, int code = smNotes, const QString& title = {})
{
    // The code picks the kind of summary: the tests also pass smProject with no lines, where the
    // text comes from the project, and smCheckMessages, where keywords colour the lines.
    return std::make_unique<CReportSummary>(code, title, lines);
}

// Report settings, units and the open project are global to the program, so the fixture puts the
// settings back both before and after a test. Tests change a setting first and then build, because
// a report takes up the settings when it is built.
class ReportViewTest : public bvtest::NewProjectTest
{
protected:
    void SetUp() override
    {
        // The base class goes first. The report settings and units then go back to their defaults,
        // so the expected texts and numbers do not depend on what ran earlier.
        NewProjectTest::SetUp();
        ini.report().restoreDefaults();
        Units::resetToDefaults();
    }
    void TearDown() override
    {
        // Runs even when an ASSERT has ended the test early, so a changed setting such as
        // warnPages or memberSections does not reach the next test.
        ini.report().restoreDefaults();
        NewProjectTest::TearDown();
    }
    // Pass true when the report needs results, as tables of forces or displacements do. A failed
    // ASSERT marks the test as failed but leaves only this helper.
    void openExample(bool analyse)
    {
        const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        if (analyse) {
            ScriptedMessageBoxes boxes;
            // The analysis may put up message boxes, and nobody is there to close them, so each
            // one gets its default answer.
            boxes.answerDefaults();
            f->commands<CAnalysisCommands>()->OnAnalyzeNow();
            ASSERT_TRUE(theController.hasValidResults(-1));
        }
        f->windows().activeGraphicFrame()->selectTab(wtReport);
    }
    // Looked up at each call, because opening or creating a project can change which graphic
    // window is active. Do not keep the pointer across OpenDocumentFile or OnFileNew.
    CReportView* view() const { return f->windows().activeGraphicFrame()->reportView(); }
    // The body alone; the header and footer are documents of their own, reached through the
    // control.
    QTextDocument* text() const { return view()->control()->body(); }
    // Shows the report in the graphic window's report tab.
    void show(const CReport& report)
    {
        // SetReport builds at once, so the view must be up to date afterwards. A test whose build
        // is meant to be cancelled calls SetReport itself.
        view()->SetReport(report);
        ASSERT_FALSE(view()->isOutOfDate());
    }
    // (line, column) of the first place of a text in the body.
    std::pair<int, int> placeOf(const QString& what) const
    {
        // The search starts at the top of the body and ignores case. Both numbers count from 0: a
        // match at position 45, in the third block, which begins at 40, gives {2, 5}.
        const QTextCursor c = text()->find(what);
        EXPECT_FALSE(c.isNull()) << what.toStdString();
        return {c.block().blockNumber(), c.selectionStart() - c.block().position()};
    }
    // The order fixes the indexes that the tests use: 0 the notes, 1 the node coordinates, 2 the
    // member properties, 3 the member end forces. An object added in front would shift them.
    static CReport nodesMembersForces()
    {
        CReport r(QStringLiteral("Frame Report"));
        r.addObject(notes({QStringLiteral("Checked by hand.")}, smNotes, QStringLiteral("Notes")));
        r.addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
        r.addObject(std::make_unique<CReportTable>(tbMemberProperties));
        r.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
        return r;
    }
};

// A summary whose making the user cancels (as the progress dialog's Cancel button does).
class CancellingSummary : public CReportSummary
{
public:
    CancellingSummary() : CReportSummary(smNotes, QStringLiteral("Cancelling"), {QStringLiteral("x")}) {}
    // The copy must be of this class too; a plain summary in its place would have the ordinary
    // create() and the build would not be cancelled.
    std::unique_ptr<CReportObject> clone() const override { return std::make_unique<CancellingSummary>(*this); }
    bool create(const CReport& report) override
    {
        // Cancels first and then does its work as usual, returning the ordinary result. The build
        // therefore has to notice the cancellation itself and cannot rely on a failed create().
        CancelProgressDialog(0);
        return CReportSummary::create(report);
    }
};

// A summary whose making closes the report's window (the view is destroyed meanwhile).
class ClosingSummary : public CReportSummary
{
public:
    // Static, so that a cloned summary finds the view as well. The test sets it just before the
    // build; create() clears it while deleting the view, so a second call would delete a null
    // pointer, which does nothing.
    static inline CReportView* s_view = nullptr;
    ClosingSummary() : CReportSummary(smNotes, QStringLiteral("Closing"), {QStringLiteral("x")}) {}
    std::unique_ptr<CReportObject> clone() const override { return std::make_unique<ClosingSummary>(*this); }
    bool create(const CReport&) override
    {
        delete std::exchange(s_view, nullptr);
        // Touch no member after the delete: this summary may belong to the report that went with
        // the view.
        return true;
    }
};

} // namespace

// Places are looked up by text rather than written as fixed line numbers, so the test holds when a
// table gains or loses rows.
TEST_F(ReportViewTest, FillWritesObjectsInOrderWithMarkersThatClicksFind)
{
    openExample(true);
    show(nodesMembersForces());
    const QString shown = view()->shownText();
    // Each search begins at the previous find. A missing or misplaced title gives -1, which is
    // below `at` and fails, and std::max then keeps `at` where it was, so the next title is still
    // judged from the right place.
    qsizetype at = 0;
    for (const char* t : {"Checked by hand.", "Node Coordinates", "Member Properties", "Member End Forces"}) {
        const qsizetype found = shown.indexOf(QLatin1String(t), at);
        EXPECT_GE(found, at) << t;
        at = std::max(at, found);
    }
    // The markers are text in the document, so this shows that shownText() leaves them out.
    EXPECT_FALSE(shown.contains(QStringLiteral("marker")));
    // Header and footer.
    EXPECT_TRUE(view()->control()->header()->toPlainText().startsWith(QStringLiteral("Project: ")));
    EXPECT_TRUE(view()->control()->footer()->toPlainText().startsWith(QStringLiteral("Page #")));

    // A place in each object's text leads to that object; after the last marker, to none.
    const CReport& r = view()->report();
    const auto [line3, column3] = placeOf(QStringLiteral("Member Properties"));
    EXPECT_EQ(view()->ObjectAtPosition(line3, column3), r.object(2));
    const auto [line1, column1] = placeOf(QStringLiteral("Checked by hand."));
    EXPECT_EQ(view()->ObjectAtPosition(line1, column1), r.object(0));
    const int last = text()->blockCount() - 1;
    // A block's length() counts its end as well, so length() - 1 is the column behind the last
    // character, which lies after the last marker.
    EXPECT_EQ(view()->ObjectAtPosition(last, text()->lastBlock().length() - 1), nullptr);

    // A click (double: the position notice) makes the object current and opens its properties: a
    // table's sheet, else the report's; cancelled, they leave the report as it was.
    const CReport before(r);
    {
        // The expected dialogs must be set up before the clicks, because OnPositionNotify opens
        // them itself. They are listed in click order: the table's sheet, then the report's.
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Edit Member Properties Table"), bvtest::ScriptedDialogs::press(IDCANCEL));
        dialogs.expect(QStringLiteral("Edit Report"), bvtest::ScriptedDialogs::press(IDCANCEL));
        view()->OnPositionNotify(line3, column3);
        EXPECT_EQ(view()->currentObject(), r.object(2));
        EXPECT_TRUE(view()->CanEditTableProperties());
        view()->OnPositionNotify(line1, column1);
        EXPECT_FALSE(view()->CanEditTableProperties());
    }
    // `r` refers to the view's own report and would change along with it, so the comparison needs
    // the copy taken before the clicks.
    EXPECT_TRUE(view()->report().isEqual(before));

    // In a report of one object, a place after its marker is still that object.
    CReport one(QStringLiteral("One"));
    one.addObject(notes({QStringLiteral("Only line")}));
    show(one);
    EXPECT_EQ(view()->ObjectAtPosition(text()->blockCount() - 1, text()->lastBlock().length() - 1),
              view()->report().object(0));
}

// The same report definition is shown in two projects, so a difference in the text can come only
// from the project that is open.
TEST_F(ReportViewTest, AProjectsHeaderAndSummaryNameItsOwnFileOnly)
{
    CReport r(QStringLiteral("Project Report"));
    // No lines are given: a summary of this kind gets its text, the project's path among it, when
    // the report is built.
    r.addObject(notes({}, smProject));
    openExample(false);
    show(r);
    // Ends in a separator, so the file name can be joined on directly, and uses the platform's own
    // separators, as the report writes them.
    const QString folder = QDir::toNativeSeparators(gProgramFolder + QStringLiteral("Examples/"));
    EXPECT_TRUE(view()->control()->header()->toPlainText().contains(folder));
    EXPECT_TRUE(view()->shownText().contains(folder + QStringLiteral("Portal Frame.bvp")));

    // A new project was never saved: nothing names the file that was open before it.
    app->OnFileNew();
    f->windows().activeGraphicFrame()->selectTab(wtReport);
    show(r);
    EXPECT_TRUE(view()->control()->header()->toPlainText().startsWith(QStringLiteral("Project: Untitled")));
    EXPECT_FALSE(view()->control()->header()->toPlainText().contains(folder));
    EXPECT_FALSE(view()->shownText().contains(QStringLiteral("Portal Frame")));
}

TEST_F(ReportViewTest, TablesCarryWidthsBordersExtremesAndColumnMarkers)
{
    openExample(true);
    CReport r(QStringLiteral("Tables"));
    auto one = std::make_unique<CReportTable>(tbNodeCoordinates);
    // Naming one column limits the table to it, so the single column is both first and last and
    // must carry the left and the right border.
    one->addColumn(1);
    r.addObject(std::move(one));
    r.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    // Must be set before show(): with table lines off, inner rows lose their bottom border, which
    // the checks on the first and last data rows depend on.
    ini.report().tableLines = false;
    show(r);
    const std::vector<QTextTable*> tables = tablesOf(text()->rootFrame());
    ASSERT_EQ(tables.size(), 2u);
    const int w = view()->control()->pageSetup().textWidth(1);

    // One column: both side borders and the start and end markers 1 in each heading line.
    QTextTable* t1 = tables[0];
    EXPECT_EQ(t1->columns(), 1);
    // Row 0 of the text table is the title and the heading lines begin at row 1, so data starts at
    // row headings + 1.
    const QTextTableCellFormat heading = t1->cellAt(1, 0).format().toTableCellFormat();
    EXPECT_EQ(heading.intProperty(propCellBorderLeft), 10);
    EXPECT_EQ(heading.intProperty(propCellBorderRight), 10);
    EXPECT_EQ(heading.intProperty(propCellEmphasis), 5);
    EXPECT_EQ(markersIn(t1->cellAt(1, 0)),
              (QStringList{QStringLiteral("startcolmarker    1"), QStringLiteral("endcolmarker    1")}));
    EXPECT_EQ(markersIn(t1->cellAt(0, 0)),
              (QStringList{QStringLiteral("starttabletitlemarker    1"), QStringLiteral("endtabletitlemarker    1")}));

    // Many columns: widths in proportion, markers start c, end c in order along each heading line,
    // the last heading line's thicker bottom border; without table lines only the last row has one.
    QTextTable* t = tables[1];
    const CReportTable* table = static_cast<const CReportTable*>(view()->report().object(1));
    const int m = table->columns();
    ASSERT_EQ(t->columns(), m);
    // The right edge of each column, as a running total from the left rather than single widths.
    const QVariantList edges = t->format().property(propColumnEdges).toList();
    int x = 0;
    for (int c = 1; c <= m; ++c) {
        // Each share is cut to a whole number before it is added, as in the layout. For a width of
        // 1001 and two shares of 0.25 the edges are 250 and 500, where rounding the sum would give
        // 501. The comparison still allows a difference of 1.
        x += int(table->columnProportion(c) * w);
        if (c < m)
            EXPECT_NEAR(edges[c - 1].toInt(), x, 1) << c;
    }
    const int headings = table->headingLines();
    for (int h = 1; h <= headings; ++h) {
        QStringList line;
        for (int c = 0; c < m; ++c)
            line += markersIn(t->cellAt(h, c));
        QStringList expected;
        // The number is padded to four places, so column 7 gives "startcolmarker    7" and column
        // 12 "startcolmarker   12". Start and end of one column must follow each other before the
        // next begins.
        for (int c = 1; c <= m; ++c)
            expected << QStringLiteral("startcolmarker %1").arg(c, 4) << QStringLiteral("endcolmarker %1").arg(c, 4);
        EXPECT_EQ(line, expected) << "heading line " << h;
        // With two heading lines the first is expected to have 10 and the second 20; with a single
        // line that line is the last and has 20.
        EXPECT_EQ(t->cellAt(h, 0).format().toTableCellFormat().intProperty(propCellBorderBottom),
                  h == headings ? 20 : 10);
    }
    const int firstRow = headings + 1;
    // This check and the next need at least two data rows: the first must have no bottom border
    // while the last one has it.
    EXPECT_EQ(t->cellAt(firstRow, 0).format().toTableCellFormat().intProperty(propCellBorderBottom), 0);
    EXPECT_EQ(t->cellAt(t->rows() - 1, 0).format().toTableCellFormat().intProperty(propCellBorderBottom), 10);
    EXPECT_EQ(t->cellAt(firstRow, 0).format().toTableCellFormat().intProperty(propCellBorderLeft), 10);
    EXPECT_EQ(t->cellAt(firstRow, m - 1).format().toTableCellFormat().intProperty(propCellBorderRight), 10);

    // Extreme fields are bold, in dark blue; the others plain.
    int bold = 0;
    for (int r = 1; r <= table->rows(); ++r)
        for (int c = 1; c <= m; ++c) {
            // Report rows and columns count from 1, cells of the text from 0, with the title and
            // headings above the data. With two heading lines, field (1, 1) is cell (3, 0).
            const QTextTableCell cell = t->cellAt(headings + r, c - 1);
            QTextCursor in = cell.firstCursorPosition();
            // charFormat() describes the character before the cursor, so step over the first
            // character of the field to read the format of its text.
            in.movePosition(QTextCursor::NextCharacter);
            const bool isBold = in.charFormat().fontWeight() >= QFont::DemiBold;
            EXPECT_EQ(isBold, table->isExtremeField(r, c)) << r << "," << c;
            bold += isBold;
            if (isBold)
                EXPECT_EQ(in.charFormat().foreground().color(), QColor(0, 0, 64));
        }
    // Without this the loop would also pass for a table that has no extreme field at all.
    EXPECT_GT(bold, 0);
}

// In a large font the member end forces do not fit their columns' shares of the page: their
// columns take the room of their widest value from the text columns, and no number goes onto a
// second line (a broken "-1614.710" would read as -1614.71).
TEST_F(ReportViewTest, NumbersStayOnOneLineInTheirColumns)
{
    // The test counts laid-out lines instead of comparing widths, so it depends on what a reader
    // sees and not on how the room was shared out.
    openExample(true);
    const CBVFont before = ini.font().font(4);
    // Changed before show(), since the column widths are worked out with the font in force during
    // the build.
    ini.font().font(4).size = 16;
    CReport r(QStringLiteral("Forces"));
    r.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    show(r);
    // The fixture's own TearDown restores the report settings, not the fonts, so the font goes
    // back here, as soon as the text is built.
    ini.font().font(4) = before;
    const std::vector<QTextTable*> tables = tablesOf(text()->rootFrame());
    ASSERT_EQ(tables.size(), 1u);
    QTextTable* t = tables[0];
    const CReportTable* table = static_cast<const CReportTable*>(view()->report().object(0));
    const int headings = table->headingLines();
    int numbers = 0;
    for (int r = 1; r <= table->rows(); ++r)
        for (int c = 1; c <= table->columns(); ++c) {
            // Text columns may wrap; they are the ones that give up room to the numbers.
            if (!table->isNumberColumn(c))
                continue;
            const QTextBlock block = t->cellAt(headings + r, c - 1).firstCursorPosition().block();
            text()->documentLayout()->blockBoundingRect(block); // lays the text out to here
            ASSERT_NE(block.layout(), nullptr);
            EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString() << " in column " << c;
            ++numbers;
        }
    EXPECT_GT(numbers, 0);
    // Still on the page: the columns were only shared out differently.
    const QVariantList edges = t->format().property(propColumnEdges).toList();
    // Allows one unit of rounding for each column: a table of eight columns may end at most 8
    // units beyond the text width.
    EXPECT_LE(edges.last().toInt(), view()->control()->pageSetup().textWidth(1) + table->columns());
}

// Three separate reports cover the cases in turn. A setting turned on for one is turned off again
// before the next, so that it does not shape the later text.
TEST_F(ReportViewTest, PageBreaksEmptyNotesAndKeywordColours)
{
    // Every object empty (a new project has no nodes): the four-line message, or with empty items
    // shown, each name and its note and the request for contents.
    CReport empty(QStringLiteral("Empty"));
    empty.addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
    empty.addObject(std::make_unique<CReportTable>(tbMemberProperties));
    show(empty);
    QString shown = view()->shownText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Your report is empty!\r\nThere are 'items' included, but there is no "
                                              "data, or everything is excluded.\r\nIf the report displays 'selected' "
                                              "items, please select something!\r\nUse the Modify tab at left")));
    ini.report().showEmptyItems = true;
    show(empty);
    shown = view()->shownText();
    // With empty items shown, the object's name stands on one line and a rule of 82 em dashes on
    // the next.
    EXPECT_TRUE(shown.contains(QStringLiteral("Node Coordinates\r\n") + QString(82, QChar(0x2014))));
    // Two empty tables are in the report, so the note must come twice, once under each name.
    EXPECT_EQ(shown.count(
                  QStringLiteral("This item is empty.  Either there is no data to report, or everything is excluded.")),
              2);
    EXPECT_TRUE(
        shown.contains(QStringLiteral("Please include some contents! Use the Modify tab at left, click the [...] "
                                      "button next to add 'Contents'.")));
    ini.report().showEmptyItems = false;

    // Break Page at Each Table: a break after each object but the last, none after a first summary.
    CReport three(QStringLiteral("Three"));
    three.addObject(notes({QStringLiteral("a")}));
    three.addObject(notes({QStringLiteral("b")}));
    three.addObject(notes({QStringLiteral("c")}));
    ini.report().breakPageEachTable = true;
    show(three);
    int breaks = 0;
    for (QTextBlock b = text()->begin(); b.isValid(); b = b.next())
        breaks += (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ? 1 : 0;
    EXPECT_EQ(breaks, 1) << "after the second object only";
    ini.report().breakPageEachTable = false;

    // Check messages: the first keyword found sets the colour; a coloured line is bold.
    CReport check(QStringLiteral("Check"), 0);
    // The first line holds WARNING before PROBLEM and still takes the problem colour: what counts
    // is the order in which the keywords are looked for, not their place in the line.
    check.addObject(notes({QStringLiteral("WARNING and PROBLEM on one line"), QStringLiteral("SOLUTION: join them"),
                           QStringLiteral("plain line")},
                          smCheckMessages, QStringLiteral("Check Messages")));
    show(check);
    struct Case
    {
        const char* line;
        int color;
        bool bold;
    };
    const Case cases[] = {{"WARNING and PROBLEM", kColorReportProblem, true},
                          {"SOLUTION: join", kColorReportSolution, true},
                          {"plain line", -1, false}};
    for (const Case& c : cases) {
        QTextCursor at = text()->find(QLatin1String(c.line));
        ASSERT_FALSE(at.isNull()) << c.line;
        // The found text is selected with the cursor at its end, so this is the format of its last
        // character.
        const QTextCharFormat f = at.charFormat();
        // A COLORREF keeps red in the lowest byte and blue in the third, so 0x000080 becomes
        // QColor(128, 0, 0). A line without a keyword is expected in black, which is 0.
        const COLORREF ref = c.color >= 0 ? ini.color().color(c.color) : 0;
        EXPECT_EQ(f.foreground().color(), QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)))
            << c.line;
        EXPECT_EQ(f.fontWeight() >= QFont::DemiBold, c.bold) << c.line;
    }
}

// The same pair of tables goes into three sections, so a different layout can come only from the
// section's number within the page.
TEST_F(ReportViewTest, PageSetSectionsStandSideBySideOrStacked)
{
    // Two tables whose widest texts are 90 and 10 characters: side by side in section 1, stacked
    // in section 2 (the first is over 0.8 of both).
    CDataTable wide(2, 1), narrow(1, 0);
    // The last value of a cell is the number of columns it spans. This heading covers both
    // columns, so its row is complete with one cell.
    wide.addRow({{QStringLiteral("Heading"), true, false, 2}});
    // 90 characters against 10 make a share of 90 / 100 = 0.9, above the limit of 0.8 from which
    // section 2 stacks the tables.
    wide.addRow({{QString(90, u'w'), false, false, 1}, {QStringLiteral("1.5"), false, true, 1}});
    narrow.addRow({{QString(10, u'n')}});
    CReportPage page(QStringLiteral("Page One"));
    for (int s = 0; s < 3; ++s)
        page.addSection({QStringLiteral("Section %1").arg(s), {wide, narrow}, {}});
    auto set = std::make_unique<CReportPageSet>(0, QStringLiteral("Pages"));
    set->addPage(page);
    CReport r(QStringLiteral("Page set"));
    r.addObject(std::move(set));
    show(r);
    const int w = view()->control()->pageSetup().textWidth(1);
    std::vector<QTextTable*> tables = tablesOf(text()->rootFrame());
    // The page title, then per section: one outer table (side by side) or two (stacked).
    ASSERT_EQ(tables.size(), 1u + 1 + 1 + 2);
    EXPECT_EQ(markersIn(tables[0]->cellAt(0, 0)).first(), QStringLiteral("starttabletitlemarker    1"));
    // Index 0 is the page title, 1 is section 0, 2 is section 1, and 3 and 4 are the two stacked
    // tables of section 2.
    QTextTable* side = tables[2];
    ASSERT_EQ(side->columns(), 2);
    const QVariantList edges = side->format().property(propColumnEdges).toList();
    // The divisor is 90 + 10 + 1 = 101. For a text width of 10100 the columns are 9000 and 1000
    // wide, so the edges stand at 9000 and 10000 and 100 units stay free at the right.
    EXPECT_EQ(edges[0].toInt(), int(w * 90.0 / 101));
    EXPECT_EQ(edges[1].toInt(), int(w * 90.0 / 101) + int(w * 10.0 / 101));
    EXPECT_EQ(tables[3]->columns(), 1) << "stacked: the first table alone, full width";
    EXPECT_EQ(tables[4]->columns(), 1);
    // The nested tables stand inside the outer cells; the spanning header ends its row.
    const std::vector<QTextTable*> inner = tablesOf(side);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0]->columns(), 2);
    EXPECT_EQ(inner[0]->cellAt(0, 0).columnSpan(), 2);
    EXPECT_TRUE(view()->shownText().contains(QStringLiteral("Section 2")));
}

// Runs through a list of change codes with the mark each should leave, then does the same for
// selection changes, which matter only while the report is limited to selected objects.
TEST_F(ReportViewTest, ChangesMarkOrRebuildTheReport)
{
    openExample(false);
    CReport r(QStringLiteral("Nodes"));
    r.addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
    // Limits the report to selected nodes; the selection checks at the end depend on it.
    r.setNodeOption(1);
    show(r);
    struct Case
    {
        ETChangeCode code;
        LPARAM value;
        bool outOfDate;
        const char* why;
    };
    const Case cases[] = {
        {ccReportFilterChanged, 1, false, "a filter change with 1 rebuilds at once"},
        {ccReportFilterChanged, 0, true, "with 0 it only marks"},
        {ccGridsModified, 1, false, "a design change without design software: nothing"},
        {ccGraphFilterChanged, 0, false, "code 28: nothing"},
        {ccModify, 0, true, "a model change marks"},
        {ccResults, 0, true, "code 22 marks"},
    };
    for (const Case& c : cases) {
        // Builds afresh in every turn to clear the mark, otherwise one left by the previous code
        // would be taken for the effect of this one.
        view()->BuildReport(true);
        ASSERT_FALSE(view()->isOutOfDate());
        view()->OnModelMessage(c.code, c.value);
        EXPECT_EQ(view()->isOutOfDate(), c.outOfDate) << c.why;
    }
    // A selection change while the report shows selected nodes: marked, rebuilt with flag 1.
    view()->BuildReport(true);
    view()->OnObjectsChanged(0);
    EXPECT_TRUE(view()->isOutOfDate());
    view()->OnObjectsChanged(1);
    EXPECT_FALSE(view()->isOutOfDate());
    // The definition is changed directly, which neither builds nor marks. The report was up to
    // date from the rebuild just before, so a mark afterwards could come only from the selection
    // change.
    view()->report().setNodeOption(0);
    view()->OnObjectsChanged(0);
    EXPECT_FALSE(view()->isOutOfDate()) << "all nodes shown: the selection does not matter";
}

// A rebuild writes the whole text anew, so a pasted picture has to be taken out and put back. The
// test compares its place, its tag and its pixels after each rebuild.
TEST_F(ReportViewTest, PastedPictureSurvivesRebuilds)
{
    openExample(false);
    CReport r(QStringLiteral("Nodes"));
    r.addObject(notes({QStringLiteral("Before the picture"), QStringLiteral("After the picture")}));
    r.addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
    show(r);
    const auto [line, column] = placeOf(QStringLiteral("After the picture"));
    // The caret goes to the start of the second note, so the picture takes over exactly this line
    // and column and pushes the note behind it.
    ASSERT_TRUE(view()->control()->setCaret(line, column));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    QApplication::clipboard()->setImage(image);
    view()->OnEditPaste();
    ASSERT_EQ(view()->control()->pictureCount(), 1);
    EXPECT_EQ(view()->control()->pictureInfo(0).tag, 9999);
    // The second round matters: it shows that a picture put back by a rebuild is itself carried
    // over by the next one.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        view()->BuildReport(true);
        ASSERT_EQ(view()->control()->pictureCount(), 1) << rebuild;
        int l = -1, c = -1;
        ASSERT_TRUE(view()->control()->pictureLocation(0, &l, &c));
        EXPECT_EQ(std::make_pair(l, c), std::make_pair(line, column)) << rebuild;
        EXPECT_EQ(view()->control()->pictureInfo(0).tag, 9999);
        // Looks at a pixel, so that an empty picture of the right size and tag would not pass.
        EXPECT_EQ(view()->control()->picture(0).pixelColor(5, 5), QColor(Qt::green));
    }
}

// Each file is judged by reading it back, by another program where that is possible, and compared
// with the cells of the shown table. A mistake shared by the writer and its own reader could
// therefore not hide.
TEST_F(ReportViewTest, FilesOfTheReportAndFailedSaves)
{
    openExample(true);
    // A node whose name holds a comma and quotes.
    CNode* node = theModel.node(1, EScope::All);
    ASSERT_NE(node, nullptr);
    // Named before the report is built. The comma and the quotes are what a comma-delimited file
    // must quote; in the tab-delimited file the name must come back just the same.
    node->name(QStringLiteral("N,1 \"top\""));
    CReport r = nodesMembersForces();
    show(r);
    const CReport& shown = view()->report();

    // CSV and tab-delimited files read by Python's csv module equal the cells.
    const QString csv = scratch(QStringLiteral("report.csv"));
    const QString tab = scratch(QStringLiteral("report-tab.txt"));
    ASSERT_TRUE(view()->SaveAsText(csv));
    ASSERT_TRUE(view()->SaveAsTabDelimited(tab));
    // Reads the file with the given delimiter and prints one line for each row, its fields joined
    // by the character 0x1F. Unlike a comma or tab, that character does not occur in the cells, so
    // field borders stay clear.
    const QString script =
        QStringLiteral("import csv,sys\n"
                       "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8'),delimiter=sys.argv[2]))\n"
                       "print('\\n'.join('\\x1f'.join(r) for r in rows))\n");
    const QString csvRows =
        bvtest::RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, csv, QStringLiteral(",")});
    const QString tabRows =
        bvtest::RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, tab, QStringLiteral("\t")});
    const auto* nodes = static_cast<const CReportTable*>(shown.object(1));
    QStringList firstRow;
    for (int c = 1; c <= nodes->columns(); ++c)
        firstRow << nodes->cell(1, c);
    EXPECT_EQ(firstRow.first(), QStringLiteral("N,1 \"top\""));
    EXPECT_TRUE(csvRows.split(QLatin1Char('\n')).contains(firstRow.join(QChar(0x1f)))) << csvRows.toStdString();
    const auto* forces = static_cast<const CReportTable*>(shown.object(3));
    QStringList forceRow;
    for (int c = 1; c <= forces->columns(); ++c)
        forceRow << forces->cell(2, c);
    // Row 2 of the forces is used again below as the line expected in the plain text file.
    EXPECT_TRUE(csvRows.split(QLatin1Char('\n')).contains(forceRow.join(QChar(0x1f))));
    EXPECT_TRUE(tabRows.contains(QStringLiteral("N,1 \"top\"")));
    QFile raw(csv);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Quoting puts the field in quotes and doubles those inside it: N,1 "top" is stored as "N,1
    // ""top""".
    EXPECT_TRUE(bytes.contains("\"N,1 \"\"top\"\"\""));
    // Searches for a line feed with another character than a carriage return before it; none may
    // be found, as lines end in both. The file was opened without text mode, so the bytes arrive
    // unchanged.
    EXPECT_FALSE(QString::fromUtf8(bytes).contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));

    // Plain text: lines, no markers.
    const QString txt = scratch(QStringLiteral("report.txt"));
    // The second argument picks the format, 1 for plain text and 2 for rich text. The result is 1
    // when the file was saved and 0 when it was not.
    ASSERT_EQ(view()->SaveAsRichText(txt, 1), 1);
    QFile plain(txt);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(plain.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Checked by hand.")));
    // A table row becomes one line with tabs between its cells.
    EXPECT_TRUE(lines.contains(forceRow.join(QLatin1Char('\t'))));
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("marker")));

    // Rich text opened by LibreOffice: texts in order, cells, bold extremes.
    const QString rtf = scratch(QStringLiteral("report.rtf"));
    ASSERT_EQ(view()->SaveAsRichText(rtf, 2), 1);
    if (bvtest::HaveTool("soffice")) {
        // The converter may break lines anywhere between words; simplified() turns each run of
        // white space into one space, so the titles can be found whole.
        const QString html =
            QString::fromUtf8(bvtest::OfficeConvert(rtf, QStringLiteral("html"), QStringLiteral("html"))).simplified();
        ASSERT_FALSE(html.isEmpty());
        qsizetype at = 0;
        for (const QString& t : {QStringLiteral("Checked by hand."), QStringLiteral("Node Coordinates"),
                                 QStringLiteral("Member Properties"), QStringLiteral("Member End Forces")}) {
            const qsizetype found = html.indexOf(t, at);
            EXPECT_GE(found, at) << t.toStdString();
            at = std::max(at, found);
        }
        EXPECT_TRUE(html.contains(QStringLiteral("N,1 &quot;top&quot;"))
                    || html.contains(QStringLiteral("N,1 \"top\"")));
        EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<b>\\s*-?[0-9]")))) << "bold extreme values";
        EXPECT_FALSE(html.contains(QStringLiteral("marker")));
    }

    // A folder that takes no files: the message with the reason, and no file, for every kind.
    const QString denied = QStringLiteral("/proc/brevant-report");
    for (const char* ext : {".rtf", ".txt", ".csv", ".tab"}) {
        const QString path = denied + QLatin1String(ext);
        // A new set of boxes for each kind of file, so the count below covers this one save.
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        if (QLatin1String(ext) == QLatin1String(".rtf"))
            EXPECT_EQ(view()->SaveAsRichText(path, 2), 0);
        else if (QLatin1String(ext) == QLatin1String(".txt"))
            EXPECT_EQ(view()->SaveAsRichText(path, 1), 0);
        else if (QLatin1String(ext) == QLatin1String(".csv"))
            EXPECT_FALSE(view()->SaveAsText(path));
        else
            EXPECT_FALSE(view()->SaveAsTabDelimited(path));
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(boxes.texts().size(), 1) << ext;
        // The fixed message uses single line ends and a blank line parts it from the reason, so a
        // split at the blank line must give exactly two pieces.
        const QStringList parts = boxes.texts()[0].split(QStringLiteral("\r\n\r\n"));
        ASSERT_EQ(parts.size(), 2) << boxes.texts()[0].toStdString();
        EXPECT_EQ(
            parts[0],
            QStringLiteral("Unable to save your report file:\r\n%1,\r\nyou might try a shorter file path!").arg(path));
        EXPECT_TRUE(parts[1].contains(QStringLiteral("/proc"))) << parts[1].toStdString();
    }
}

// A name that would act as a formula gets an apostrophe in front, while real negative numbers must
// stay as they are. The test therefore checks the named fields first and then goes through the
// rest of the file.
TEST_F(ReportViewTest, CommaDelimitedNamesThatLookLikeFormulasStayText)
{
    openExample(true);
    // Names a spreadsheet program would run as formulas, and numbers that must stay numbers.
    const QString names[] = {QStringLiteral("=HYPERLINK(\"http://example.invalid\",\"x\")"), QStringLiteral("-2+3"),
                             QStringLiteral("@SUM(A1)"), QStringLiteral("=1,2")};
    for (int i = 0; i < 4; ++i) {
        CNode* node = theModel.node(i + 1, EScope::All);
        ASSERT_NE(node, nullptr);
        node->name(names[i]);
    }
    CElement* member = theModel.element(eeMember, 1, EScope::All);
    ASSERT_NE(member, nullptr);
    member->name(QStringLiteral("+A1"));
    CReport r = nodesMembersForces();
    show(r);
    const QString csv = scratch(QStringLiteral("formulas.csv"));
    ASSERT_TRUE(view()->SaveAsText(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // The apostrophe is added first and the quoting goes around it: =1,2 becomes '=1,2 and then
    // "'=1,2". A name without comma or quotes, such as +A1, gets the apostrophe alone.
    const QString expected[] = {QStringLiteral("\"'=HYPERLINK(\"\"http://example.invalid\"\",\"\"x\"\")\""),
                                QStringLiteral("'+A1"), QStringLiteral("'-2+3"), QStringLiteral("'@SUM(A1)"),
                                QStringLiteral("\"'=1,2\"")};
    for (const QString& e : expected) {
        bool found = false;
        // The comma behind the text makes sure that the whole first field is compared and not just
        // its beginning.
        for (const QString& line : lines)
            found = found || line.startsWith(e + QLatin1Char(','));
        EXPECT_TRUE(found) << e.toStdString();
    }
    // Every other field that begins like a formula is a number (a negative coordinate or force).
    const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    int negatives = 0;
    for (const QString& line : lines)
        for (const QString& field : line.split(QLatin1Char(','))) {
            if (field.startsWith(QLatin1Char('-')) && !field.startsWith(QLatin1String("-2+3"))) {
                EXPECT_TRUE(number.match(field).hasMatch()) << field.toStdString();
                ++negatives;
            }
            EXPECT_FALSE(field.startsWith(QLatin1Char('=')) || field.startsWith(QLatin1Char('+'))
                         || field.startsWith(QLatin1Char('@')))
                << field.toStdString();
        }
    EXPECT_GT(negatives, 0) << "the frame's results hold negative numbers";
}

// The table keeps its full set of rows and the option limits only what is written out. The extreme
// rows are therefore picked from the table here and compared with the rows of each saved file.
TEST_F(ReportViewTest, ATableOfExtremeRowsOnlyIsSavedAsItIsShown)
{
    openExample(true);
    CReport r(QStringLiteral("Extremes"));
    r.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    // Option 1 asks for extreme rows only.
    static_cast<CReportTable*>(r.object(0))->setOption(1);
    show(r);
    const auto* table = static_cast<const CReportTable*>(view()->report().object(0));
    ASSERT_NE(table, nullptr);
    QStringList extremes;
    for (int row = 1; row <= table->rows(); ++row)
        if (table->isExtreme(row))
            extremes << table->cell(row, 1) + QLatin1Char('\t') + table->cell(row, 2) + QLatin1Char('\t')
                    + table->cell(row, 3);
    ASSERT_FALSE(extremes.isEmpty());
    ASSERT_LT(extremes.size(), table->rows()) << "the example has rows that are no extreme";

    // The rows of each file: the lines after the headings up to the blank line, by their first
    // three cells (case, member, end).
    const auto rowsOf = [](const QString& path, QChar separator, int headings) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        // A missing title gives -1 + 1 = 0, which the next line reports. With the title at index 4
        // and two heading lines, the rows begin at 4 + 1 + 2 = 7.
        const int first = int(lines.indexOf(QRegularExpression(QStringLiteral("^Member End Forces.*")))) + 1;
        EXPECT_GT(first, 0) << path.toStdString();
        QStringList rows;
        for (int i = std::max(first, 0) + headings; i < lines.size() && !lines[i].isEmpty(); ++i)
            rows << lines[i].split(separator).mid(0, 3).join(QLatin1Char('\t')).remove(QLatin1Char(' '));
        return rows;
    };
    QStringList expected = extremes;
    expected.replaceInStrings(QStringLiteral(" "), QString());
    const struct
    {
        const char* file;
        int kind; // 0 as the view saves it, 1 with every digit
    } saves[] = {{"shown.txt", 0}, {"full.txt", 1}};
    for (const auto& save : saves) {
        const QString path = scratch(QString::fromLatin1(save.file));
        if (save.kind == 0) {
            ASSERT_TRUE(view()->SaveAsTabDelimited(path));
        } else {
            // The full-digit file is written from a copy, so the report in the view stays as it
            // was built.
            CReport copy(view()->report());
            QString error;
            ASSERT_TRUE(CreateAndWriteTabDelimitedFile(copy, path, &error, true)) << error.toStdString();
        }
        // The file as shown repeats the table's heading lines, while the one with every digit has
        // a single heading line, so a different number of lines is skipped.
        EXPECT_EQ(rowsOf(path, QLatin1Char('\t'), save.kind == 0 ? table->headingLines() : 1), expected) << save.file;
    }
    // The comma-delimited file, with its own headings, holds the same rows.
    const QString csv = scratch(QStringLiteral("extremes.csv"));
    ASSERT_TRUE(view()->SaveAsText(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // The split leaves an empty piece behind the last line end. With 2 headings, 8 rows and a
    // blank line there are 2 + 8 + 1 + 1 = 12 pieces, and 12 - 2 - 2 gives the 8 rows.
    EXPECT_EQ(lines.size() - 2 - table->headingLines(), extremes.size()) << "the rows, a blank line and the end";
}

// Prints into a PDF file and reads the text back page by page, so it checks what reaches the paper
// and not the header and footer documents of the control.
TEST_F(ReportViewTest, PrintedReportHasHeaderAndFooterOnEveryPage)
{
    if (!bvtest::HaveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    openExample(true);
    show(nodesMembersForces());
    const QString pdf = scratch(QStringLiteral("report.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    view()->PrintTo(printer, false);
    const QStringList pages = bvtest::PdfPages(pdf);
    // With a single page the loop could not show that header and footer are repeated.
    ASSERT_GE(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Project: Portal Frame"))) << p << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Brevant ") + theProject.versionString())) << p;
    }
}

// Covers two ways to stop a build: refused before it starts, the old text stays; cancelled while
// objects are being made, the text and the objects are gone.
TEST_F(ReportViewTest, CancelledBuildAndPageEstimate)
{
    openExample(true);
    // An estimate over the limit asks; No leaves the text as it was.
    CReport r = nodesMembersForces();
    show(r);
    const QString before = view()->shownText();
    // The lowest useful limit, so that this report's estimate lies above it and the question must
    // come.
    ini.report().warnPages = 1;
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDNO);
        view()->BuildReport(true);
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_TRUE(boxes.texts().first().startsWith(QStringLiteral("Your requested report is approximately")));
    }
    EXPECT_EQ(view()->shownText(), before);
    // Raised again so that the next build goes through to the cancelling object without a
    // question.
    ini.report().warnPages = 50;
    // Cancelled while it is made: the objects go and the notice stands at the caret.
    CReport cancelled = nodesMembersForces();
    cancelled.addObject(std::make_unique<CancellingSummary>(), 1);
    view()->SetReport(cancelled);
    EXPECT_EQ(view()->report().objects(), 0);
    EXPECT_TRUE(view()->shownText().startsWith(QStringLiteral("Report was aborted!")));
}

// The design is put together by hand, so no design module is needed. Colours and weight are read
// from the text itself, and the order from the positions of the texts.
TEST_F(ReportViewTest, DesignBlocksTakeTheirFontsTitleRowsAndCheckTables)
{
    auto design = std::make_unique<CReportDesign>(0, QStringLiteral("Steel Design"));
    design->addBlock(QStringLiteral("Design Group: Columns FAIL"), 8);
    design->addBlock(QStringLiteral("Member M1 Fail in flexure"), 1);
    // This block ends the design group, so the group's check tables are expected behind it.
    design->addBlock(QStringLiteral("Member M2 passes"), 7, true, true);
    CDataTable check(2, 1);
    check.setTitle(QStringLiteral("Unity checks"));
    check.addRow({{QStringLiteral("Member"), true}, {QStringLiteral("Ratio"), true}});
    // The last flag marks the value as extreme, which gives it the same bold dark blue as an
    // extreme field of a report table.
    check.addRow({{QStringLiteral("M1")}, {QStringLiteral("1.07"), false, true}});
    design->addDesignGroup({}, {check});
    CReport r(QStringLiteral("Design"));
    r.addObject(std::move(design));
    show(r);
    struct Case
    {
        const char* text;
        QColor color;
        bool bold;
        const char* why;
    };
    const Case cases[] = {
        {"Design Group: Columns FAIL", Qt::black, true, "a title row, not in the failure colour"},
        {"Member M1 Fail", QColor(128, 0, 0), true, "a failure in the failure colour, bold from its font"},
        {"Member M2 passes", QColor(128, 0, 0), true, "block font 7"},
        {"1.07", QColor(0, 0, 64), true, "an extreme check value"},
    };
    for (const Case& c : cases) {
        QTextCursor at = text()->find(QLatin1String(c.text));
        ASSERT_FALSE(at.isNull()) << c.text;
        EXPECT_EQ(at.charFormat().foreground().color(), c.color) << c.why;
        EXPECT_EQ(at.charFormat().fontWeight() >= QFont::DemiBold, c.bold) << c.why;
    }
    // A cursor has a current table only inside one, so this shows that the title is a table row
    // and not a plain paragraph.
    EXPECT_NE(text()->find(QStringLiteral("Design Group: Columns FAIL")).currentTable(), nullptr);
    EXPECT_NE(text()->find(QStringLiteral("Unity checks")).currentTable(), nullptr);
    const QString shown = view()->shownText();
    EXPECT_LT(shown.indexOf(QStringLiteral("Member M2 passes")), shown.indexOf(QStringLiteral("Unity checks")))
        << "the group's check tables follow the block that ends it";

    // A tool's report file becomes blocks; one that cannot be read is a failure with its reason.
    const QString file = scratch(QStringLiteral("ToolRept.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Bill of materials\r\nDesign Group: Beams\r\nW12X26 3 pieces\r\n");
    // Closed before it is read, so that the buffered text has reached the file.
    out.close();
    CReportDesign tool(0, QStringLiteral("Tool"), CReportDesign::kToolReport);
    ASSERT_TRUE(tool.readToolReport(file));
    EXPECT_EQ(tool.blocks(), 3);
    EXPECT_TRUE(tool.blockEndsDesignGroup(1));
    QString error;
    EXPECT_FALSE(tool.readToolReport(scratch(QStringLiteral("missing.txt")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Sends real mouse events to the text's viewport, so the path from the click through the text
// control to the view is tested too.
TEST_F(ReportViewTest, RightClickPicksTheObjectAndBuildsTheMenu)
{
    openExample(true);
    show(nodesMembersForces());
    // Lets the test read the menu's items without a popup that would wait for a choice.
    view()->setProperty("noMenuPopup", true);
    QTextEdit* body = view()->control()->bodyEdit();
    auto clickOn = [&](const QString& what, Qt::MouseButton button) {
        const QTextCursor at = text()->find(what);
        ASSERT_FALSE(at.isNull());
        body->setTextCursor(at);
        // The click goes to a point in the viewport, so the text must be scrolled into view before
        // the cursor's rectangle is taken.
        body->ensureCursorVisible();
        QTest::mouseClick(body->viewport(), button, {}, body->cursorRect(at).center());
    };
    clickOn(QStringLiteral("Member Properties"), Qt::RightButton);
    EXPECT_EQ(view()->currentObject(), view()->report().object(2));
    QStringList items;
    for (const auto& [id, label] : view()->contextMenuItems())
        items << (id == 0 ? QStringLiteral("-") : label);
    EXPECT_EQ(items,
              (QStringList{QStringLiteral("Report View Help"), QStringLiteral("-"), QStringLiteral("Save Report As..."),
                           QStringLiteral("Print..."), QStringLiteral("Print Preview"), QStringLiteral("-"),
                           QStringLiteral("Copy"), QStringLiteral("Find..."), QStringLiteral("Find Next"),
                           QStringLiteral("-"), QStringLiteral("Save Report as Style..."),
                           QStringLiteral("Manage Report Styles..."), QStringLiteral("Table Properties...")}));
    // The text control's own edit menu does not open over the report's.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, body->cursorRect().center(),
                                body->viewport()->mapToGlobal(body->cursorRect().center()));
    // Sent by hand, because QTest's click consists of a press and a release only and does not
    // bring a context menu event with it.
    QApplication::sendEvent(body->viewport(), &menuEvent);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // A temporary report: no style items, and a left click leaves the current object alone.
    CReport check = nodesMembersForces();
    check.setReportType(0);
    show(check);
    clickOn(QStringLiteral("Member Properties"), Qt::LeftButton);
    // Showing the new report has left no current object, and the left click must not set one.
    EXPECT_EQ(view()->currentObject(), nullptr);
    clickOn(QStringLiteral("Node Coordinates"), Qt::RightButton);
    // The full menu above has 13 entries with its separators; 9 is the count up to and including
    // Find Next.
    EXPECT_EQ(view()->contextMenuItems().size(), 9);
}

// Needs no example project, since notes have text of their own. The questions are scripted, so a
// build that should ask and one that should not can be told apart.
TEST_F(ReportViewTest, PastedTextAsksBeforeARebuildAndTheEstimateLimitHolds)
{
    CReport r(QStringLiteral("Notes"));
    r.addObject(notes({QStringLiteral("one")}));
    r.addObject(notes({QStringLiteral("two")}));
    show(r);
    // Goes through the clipboard and the Paste command, as that is what makes the view remember
    // that text was added by hand.
    QApplication::clipboard()->setText(QStringLiteral("typed in by hand"));
    view()->OnEditPaste();
    EXPECT_TRUE(view()->shownText().contains(QStringLiteral("typed in by hand")));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("You have pasted text that will be lost when this report is updated.  Do you want "
                                    "to save the current report first?"),
                     IDNO);
        view()->BuildReport(true);
    }
    EXPECT_FALSE(view()->shownText().contains(QStringLiteral("typed in by hand"))) << "a rebuild writes the text anew";
    {
        ScriptedMessageBoxes boxes; // asked once only
        view()->BuildReport(true);
    }
    // An estimate equal to the limit builds without asking; one page over asks.
    ini.report().warnPages = r.estimatedPages();
    {
        ScriptedMessageBoxes boxes;
        view()->BuildReport(true);
    }
    ini.report().warnPages = r.estimatedPages() - 1;
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDYES);
        view()->BuildReport(true);
        EXPECT_EQ(boxes.texts().size(), 1u);
    }
}

// The summary made first destroys the view in the middle of the build, so BuildReport has to
// notice this and return without touching the view or making the second object.
TEST_F(ReportViewTest, ClosingTheWindowDuringABuildCancelsIt)
{
    // A view of the test's own and not the one in the window, because the build deletes it.
    auto* view = new CReportView;
    // Becomes null when the view is destroyed, which makes it the one pointer that may still be
    // asked after the build.
    QPointer<CReportView> alive(view);
    CReport r(QStringLiteral("Closing"));
    r.addObject(std::make_unique<ClosingSummary>());
    r.addObject(notes({QStringLiteral("never made")}));
    // Filled in directly, as SetReport would start the build before s_view is set.
    view->report() = r;
    ClosingSummary::s_view = view;
    view->BuildReport(true);
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(IsProgressDialogActive(-1)) << "the progress dialog is gone too";
}

// Two styles are stored, so the test can tell that the first is taken and not the last or both.
TEST_F(ReportViewTest, AnEmptyReportTakesTheFirstCustomStyle)
{
    QTemporaryDir folder;
    // Set before a style is added, so that the styles are kept in a temporary file that goes away
    // with its folder.
    theStyleManager().setStyleFile(QDir(folder.path()).filePath(QStringLiteral("styles.bvstyles")));
    auto style = std::make_unique<CReport>(QStringLiteral("Site Notes"));
    style->addObject(notes({QStringLiteral("Soil report pending.")}, smNotes, QStringLiteral("Site")));
    style->setNodeOption(1);
    // Adding a style returns an empty text when it worked.
    ASSERT_TRUE(theStyleManager().addCustomStyle(std::move(style)).isEmpty());
    auto second = std::make_unique<CReport>(QStringLiteral("Other"));
    second->addObject(notes({QStringLiteral("never shown")}));
    ASSERT_TRUE(theStyleManager().addCustomStyle(std::move(second)).isEmpty());

    CReport empty(QStringLiteral("Mine"));
    show(empty);
    const CReport& shown = view()->report();
    EXPECT_EQ(shown.objects(), 1);
    EXPECT_EQ(shown.name(), QStringLiteral("Mine")) << "the report keeps its own name";
    EXPECT_EQ(shown.reportType(), 1);
    EXPECT_EQ(shown.nodeOption(), 1) << "the style's options come along";
    EXPECT_TRUE(view()->shownText().contains(QStringLiteral("Soil report pending.")));
    EXPECT_FALSE(view()->shownText().contains(QStringLiteral("never shown")));
    // Styles count from 1. The report must have taken copies of the objects, leaving the style's
    // own in place.
    EXPECT_EQ(theStyleManager().customStyle(1)->objects(), 1) << "the style itself is untouched";

    // Styles are held for the whole program, so they are taken out again, both for the last check
    // here and for later tests. Removal shifts the rest forward, so number 1 is removed until none
    // is left.
    while (theStyleManager().customStyles() > 0)
        theStyleManager().removeCustomStyle(theStyleManager().customStyle(1), 2);
    theStyleManager().setStyleFile({});
    // Without a custom style the report stays empty and says so.
    show(empty);
    EXPECT_EQ(view()->report().objects(), 0);
    EXPECT_TRUE(view()->shownText().contains(QStringLiteral("Your report is empty!")));
}

// A design object without blocks gets a notice in place of its contents, while one that already
// has blocks must keep them.
TEST_F(ReportViewTest, DesignBlocksWithoutADesignModuleSaySo)
{
    theController.setDesignSoftware(true, true, false);
    CReport r(QStringLiteral("Design"));
    r.addObject(std::make_unique<CReportDesign>(0, QStringLiteral("Design Group Checks")));
    r.addObject(notes({QStringLiteral("after the design")}));
    show(r);
    // Checks after the first build and again after a rebuild: the notice must be there once each
    // time and not be added to the one from the build before.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        const QString shown = view()->shownText();
        EXPECT_EQ(shown.count(QStringLiteral("No design module is installed.")), 1) << rebuild;
        EXPECT_LT(shown.indexOf(QStringLiteral("Design Group Checks")),
                  shown.indexOf(QStringLiteral("No design module is installed.")));
        EXPECT_FALSE(shown.contains(QStringLiteral("Your report is empty!")));
        view()->BuildReport(true);
    }
    const QString csv = scratch(QStringLiteral("design.csv"));
    ASSERT_TRUE(view()->SaveAsText(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("No design module is installed.\r\n"));
    // Blocks a design gave are kept as they are.
    auto given = std::make_unique<CReportDesign>(0, QStringLiteral("Given"));
    given->addBlock(QStringLiteral("Group A passes"));
    CReport withBlocks(QStringLiteral("Given"));
    withBlocks.addObject(std::move(given));
    show(withBlocks);
    EXPECT_TRUE(view()->shownText().contains(QStringLiteral("Group A passes")));
    EXPECT_FALSE(view()->shownText().contains(QStringLiteral("No design module is installed.")));
}

// Listed load cases are held by name: a removed case keeps its name in the report, so an undo
// brings it back into the report; the case pages leave the stale name out when they store.
TEST_F(ReportViewTest, ListedLoadCasesFollowRemovalAndUndo)
{
    openExample(false);
    CNode* node = theModel.node(1, EScope::All);
    ASSERT_NE(node, nullptr);
    QStringList names;
    for (const char* name : {"Wind East", "Wind West"}) {
        // The case and its load are handed to the controller and not deleted here. The case is
        // added first because the load is then added to it, with its node, direction and size
        // already set.
        auto* lc = new CServiceCase(QString::fromLatin1(name));
        ASSERT_TRUE(theController.add(lc));
        auto* load = new CNodalLoad;
        load->node(node);
        load->direction(edX);
        load->magnitude(-2.0, 0);
        ASSERT_TRUE(theController.add(lc, load));
        names << lc->name();
    }
    CReport r(QStringLiteral("Wind Loads"));
    r.addObject(std::make_unique<CReportTable>(tbNodalLoads));
    // Limits the report to the cases listed in it; without this the removed case would prove
    // nothing about the list.
    r.setLoadCaseOption(1);
    for (const QString& name : names)
        r.addCase(*theProject.loadCase(name));
    show(r);
    auto shows = [&](const QString& name) { return view()->shownText().contains(name); };
    EXPECT_TRUE(shows(names[0]) && shows(names[1]));

    // The case is looked up by name each time and no pointer is kept, since a removal and its undo
    // may leave an old pointer useless.
    ASSERT_TRUE(theController.remove(theProject.loadCase(names[1])));
    EXPECT_TRUE(view()->isOutOfDate()) << "the removal reaches the report";
    view()->BuildReport(true);
    EXPECT_TRUE(shows(names[0]));
    EXPECT_FALSE(shows(names[1]));
    // cases() returns every listed name and staleCases() those with no case in the project, so the
    // removed name must be in both.
    EXPECT_EQ(view()->report().cases(), names) << "the name stays listed";
    EXPECT_EQ(view()->report().staleCases(), QStringList{names[1]});

    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_TRUE(view()->isOutOfDate());
    view()->BuildReport(true);
    EXPECT_TRUE(shows(names[0]) && shows(names[1])) << "undo brings the case back into the report";
    EXPECT_TRUE(view()->report().staleCases().isEmpty());

    // Removed again, the stale name goes when the definition's cases are stored anew.
    ASSERT_TRUE(theController.remove(theProject.loadCase(names[1])));
    CReport edited = view()->report();
    bvtest::ScriptedDialogs dialogs;
    // Presses OK without changing anything, so the stale name can disappear only because the
    // dialog stores the list anew.
    dialogs.expect(QStringLiteral("Report Pick Load Cases"), [](QDialog& d) { CDlgItems::click(&d, IDOK); });
    ASSERT_EQ(ReportPickLoadCases(nullptr, edited), IDOK);
    EXPECT_EQ(edited.cases(), QStringList{names[0]});
}

// A new report lays its pages out as the program prints: landscape when the preference says so,
// with or without a printer.
TEST_F(ReportViewTest, ANewReportStartsInTheOrientationThePagesArePrintedIn)
{
    // Tries both values, so a view that ignored the preference would fail in one of the turns.
    for (const bool landscape : {true, false}) {
        ini.desktop().printLandscape = landscape;
        // Applied before the view is made, because a new view takes its orientation when it is
        // constructed.
        app->applyPrinterOrientation();
        CReportView fresh;
        EXPECT_EQ(fresh.orientation(), landscape ? 2 : 1);
        EXPECT_EQ(fresh.control()->pageSetup().orientation, landscape ? 2 : 1);
    }
}

// The view is told of the change directly, so no printer is needed. Both its own orientation and
// the page setup of the control must follow, in both directions.
TEST_F(ReportViewTest, APrinterTurnedToLandscapeTurnsTheText)
{
    CReport r(QStringLiteral("Notes"));
    r.addObject(notes({QStringLiteral("one")}));
    show(r);
    ASSERT_EQ(view()->control()->pageSetup().orientation, 1);
    const int portraitWidth = view()->control()->pageSetup().textWidth(1);
    view()->OnPrinterChanged(2);
    EXPECT_EQ(view()->orientation(), 2);
    EXPECT_EQ(view()->control()->pageSetup().orientation, 2);
    EXPECT_GT(view()->control()->pageSetup().textWidth(2), portraitWidth);
    // The next build keeps it.
    view()->BuildReport(true);
    EXPECT_EQ(view()->control()->pageSetup().orientation, 2);
    view()->OnPrinterChanged(1);
    EXPECT_EQ(view()->control()->pageSetup().orientation, 1);
}

namespace {

// The text of a cell of a table in the report's text.
QString cellText(QTextTable* t, int row, int column)
{
    const QTextTableCell cell = t->cellAt(row, column);
    QTextCursor c = cell.firstCursorPosition();
    // Selects from the first to the last position in the cell, so that a text of several pieces
    // comes back whole.
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText().trimmed();
}

// The data rows of the first table in the text, each as its first two cells "case:object".
QStringList shownRows(QTextDocument* text, const CReportTable& table)
{
    const std::vector<QTextTable*> tables = tablesOf(text->rootFrame());
    QStringList out;
    if (tables.empty())
        return out;
    QTextTable* t = tables.front();
    // Skips the title row and the heading lines: with two heading lines the data begins at row 3.
    for (int r = 1 + table.headingLines(); r < t->rows(); ++r)
        out << cellText(t, r, 0) + QLatin1Char(':') + cellText(t, r, 1);
    return out;
}

// Whether rows that share a key (by key()) stand together.
bool grouped(const QStringList& rows, const std::function<QString(const QString&)>& key)
{
    // Holds the key of each run of rows in order. A row that starts a new run with a key seen
    // before means the rows are torn apart: A, A, B passes, but in A, B, A the third row fails. An
    // empty list passes.
    QStringList seen;
    for (const QString& row : rows) {
        const QString k = key(row);
        if (seen.isEmpty() || seen.back() != k) {
            if (seen.contains(k))
                return false;
            seen << k;
        }
    }
    return true;
}

} // namespace

// First compares one table before and after the sort setting changes. It then checks that settings
// for extreme rows and member sections reach a table made from the selection, its shown text and
// its saved file.
TEST_F(ReportViewTest, ReportSettingsShapeTheReportsBuiltAfterTheyChange)
{
    openExample(true);
    f->resize(1400, 950);
    f->windows().activeGraphicFrame()->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    // Rows are "case:object". The first function takes what stands before the first colon and the
    // second everything after it.
    const auto caseOf = [](const QString& row) { return row.section(QLatin1Char(':'), 0, 0); };
    const auto objectOf = [](const QString& row) { return row.section(QLatin1Char(':'), 1); };

    // Node displacements of every case: by load case, then, the settings changed, by node.
    CReport r(QStringLiteral("Displacements"));
    AddNewTable(r, tbNodeDisplacements);
    show(r);
    const auto* table = static_cast<const CReportTable*>(view()->report().object(0));
    const QStringList byCase = shownRows(text(), *table);
    ASSERT_EQ(byCase.size(), table->rows());
    QStringList cases;
    for (const QString& row : byCase)
        if (!cases.contains(caseOf(row)))
            cases << caseOf(row);
    // With a single case, sorting by case and by node would give the same order and the checks
    // below could not tell them apart.
    ASSERT_GE(cases.size(), 2) << "the example has several result cases";
    EXPECT_TRUE(grouped(byCase, caseOf));
    EXPECT_FALSE(grouped(byCase, objectOf));
    bvtest::settle(f);
    bvtest::saveShot(f, "report-results-by-load-case.png");

    ini.report().resultsByLoadCase = false;
    // Changing the value alone does not reach the view. This call announces the new settings,
    // which marks the report, and the build that follows writes the new order.
    theController.haveNewIniValues();
    EXPECT_TRUE(view()->isOutOfDate()) << "the settings concern the report";
    view()->BuildReport(true);
    const QStringList byNode = shownRows(text(), *table);
    EXPECT_TRUE(grouped(byNode, objectOf));
    EXPECT_FALSE(grouped(byNode, caseOf));
    QStringList sorted = byNode, before = byCase;
    // Sorting both lists takes the order out of the comparison, so it shows that no row was lost,
    // added or changed.
    sorted.sort();
    before.sort();
    EXPECT_EQ(sorted, before) << "the same rows";
    bvtest::settle(f);
    bvtest::saveShot(f, "report-results-by-object.png");
    ini.report().resultsByLoadCase = true;

    // Report Selected in the result view, with extreme rows only and three member sections: the
    // member forces at the ends and the middle of each member, and only their extreme rows shown
    // and saved.
    ini.report().extremeTablesOnly = true;
    ini.report().memberSections = 3;
    f->windows().activeGraphicFrame()->selectTab(wtResults);
    CGraphicView* graphic = f->windows().activeGraphicFrame()->graphicView();
    ASSERT_EQ(graphic->windowType(), int(wtResults));
    CReport selected(QStringLiteral("Selected"));
    graphic->reportSelection(selected);
    f->windows().activeGraphicFrame()->selectTab(wtReport);
    CReportTable* forces = nullptr;
    // The part is checked first, so the cast below is made only for an object that is a table.
    for (int i = 0; i < selected.objects(); ++i)
        if (selected.object(i)->part() == rpTable && selected.object(i)->code() == tbMemberInternalForces)
            forces = static_cast<CReportTable*>(selected.object(i));
    ASSERT_NE(forces, nullptr);
    EXPECT_EQ(forces->option(), 1);
    EXPECT_EQ(forces->memberOffsets(), 3);
    CReport only(QStringLiteral("Member Forces"));
    // A clone, because the report made from the selection still owns the original.
    only.addObject(forces->clone());
    show(only);
    const auto* shown = static_cast<const CReportTable*>(view()->report().object(0));
    ASSERT_GT(shown->rows(), 0);
    EXPECT_EQ(shown->rows() % 3, 0) << "three places along each member in each case";
    int extremes = 0;
    for (int row = 1; row <= shown->rows(); ++row)
        extremes += shown->isExtreme(row) ? 1 : 0;
    // If every row were extreme, the shown and saved counts would not prove that rows were left
    // out.
    ASSERT_LT(extremes, shown->rows());
    EXPECT_FALSE(text()->find(QStringLiteral("Member Internal Forces (Extreme Rows Only)")).isNull());
    EXPECT_EQ(shownRows(text(), *shown).size(), extremes);
    const QString path = scratch(QStringLiteral("extremes-only.txt"));
    ASSERT_TRUE(view()->SaveAsTabDelimited(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // Here the name line and the empty piece behind the last line end are the 2 taken off: a name,
    // 2 headings and 5 rows split into 9 pieces, and 9 - 2 - 2 = 5.
    EXPECT_EQ(lines.size() - 2 - shown->headingLines(), extremes) << "the name, the headings, the rows, the end";
}
