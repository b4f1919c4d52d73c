// The frame's tool commands with scripted tools standing in for the tools library's: when their
// items are enabled, what the result bits do (the analysis of bit 4 on the Portal Frame example),
// the question before a tool's open report is replaced, and the tool report written through the
// frame's report stream into a private file that is gone once read. The file transfer item is
// also run with the library's own wizard, as a user runs it: a steel-detailing export read back
// into a new project.
#include "shell/ShellTestSupport.h"

#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ServiceCase.h"
#include "common/OfficeFiles.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "graphics/ViewCamera.h"
#include "results/ReportView.h"
#include "shell/BVDocument.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"
#include "tools/BillOfMaterials.h"
#include "tools/BillWelcome.h"
#include "tools/FileExchangeSheet.h"
#include "tools/Kitwell.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>

#include <ostream>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

constexpr UINT ID_BILL = 39502, ID_EXCHANGE = 39503, ID_SOIL = 39504, ID_SPECTRUM = 39505, ID_TRANSFER = 39506;
const char* const kUnavailable =
    "this tool is unavailable.  Refer to this tool's documentation to see what it needs to run.";

class ToolCommandsTest : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // Temporary files go to a folder of the test's own, where they can be counted.
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    }
    void TearDown() override
    {
        for (int tool = 0; tool < CKitwell::ToolCount; ++tool)
            SetScriptedTool(tool, {});
        theProject.mode(pmNormal);
        theController.setDesignSoftware(false, false, false);
        qputenv("TMPDIR", m_oldTemp);
        CommandTest::TearDown();
    }
    QStringList tempFiles() const { return QDir(m_temp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
    // The design block of the report the active report view shows; null when it shows none.
    CReportDesign* shownDesign() const
    {
        CReportView* view = f->activeReportView();
        if (!view || view->report().objects() == 0)
            return nullptr;
        return dynamic_cast<CReportDesign*>(view->report().object(0));
    }
    static QStringList blocks(const CReportDesign& design)
    {
        QStringList out;
        for (int b = 1; b <= design.blocks(); ++b)
            out << design.block(b);
        return out;
    }

    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
};

TEST_F(ToolCommandsTest, ItemsAreEnabledForToolsThatMayRun)
{
    // No tool stands in: an item follows what the tools library offers, and says so when it
    // offers nothing.
    const std::pair<UINT, int> items[] = {
        {ID_BILL, 0}, {ID_EXCHANGE, 1}, {ID_SOIL, 2}, {ID_SPECTRUM, 3}, {ID_TRANSFER, 4}};
    for (const auto& [id, tool] : items) {
        const State s = state(id);
        EXPECT_EQ(s.enabled, theTools.ToolMenuIsEnabled(tool)) << id;
        if (!s.enabled)
            EXPECT_EQ(s.reason, QStringLiteral("Not available because ") + QString::fromLatin1(kUnavailable)) << id;
    }

    for (int tool = 0; tool < CKitwell::ToolCount; ++tool)
        SetScriptedTool(tool, [](CServiceCase*) { return 0; });
    // The bill of materials needs a member or a plate, the soil springs a plate.
    checkRows("empty model",
              {{ID_BILL, false, kUnavailable},
               {ID_SOIL, false, kUnavailable},
               {ID_SPECTRUM, true, nullptr},
               {ID_TRANSFER, true, nullptr}});
    member(node(0, 0), node(120, 0));
    checkRows("a member", {{ID_BILL, true, nullptr}, {ID_EXCHANGE, true, nullptr}});

    // A project in read-only mode runs no tool.
    theProject.mode(pmReadOnly);
    checkRows("read only", {{ID_BILL, false, kUnavailable}, {ID_SPECTRUM, false, kUnavailable}});
    theProject.mode(pmNormal);
}

class ToolsWithoutProjectTest : public bvtest::ShellTest
{};

TEST_F(ToolsWithoutProjectTest, OnlyTheResponseSpectrumGeneratorIsOffered)
{
    ASSERT_TRUE(start());
    CMainFrame* f = frame();
    for (int tool = 0; tool < CKitwell::ToolCount; ++tool)
        SetScriptedTool(tool, [](CServiceCase*) { return 0; });
    for (UINT id : {ID_BILL, ID_EXCHANGE, ID_SOIL, ID_SPECTRUM, ID_TRANSFER}) {
        f->disabledReasons().clear();
        CCmdUI ui(id);
        ui.DoUpdate(f);
        EXPECT_EQ(ui.enabled(), id == ID_SPECTRUM) << id;
        EXPECT_EQ(f->disabledReasons().text(id),
                  id == ID_SPECTRUM ? QString() : QStringLiteral("Not available because no project is open."));
    }
    for (int tool = 0; tool < CKitwell::ToolCount; ++tool)
        SetScriptedTool(tool, {});
}

TEST_F(ToolCommandsTest, TheReportIsWrittenThroughTheFrameStreamAndItsFileRemoved)
{
    member(node(0, 0), node(120, 0));
    std::ostream* seenStream = nullptr;
    int runs = 0;
    SetScriptedTool(
        BillOfMaterialsTool,
        [&](CServiceCase*) {
            ++runs;
            return int(CKitwell::ShowReport);
        },
        [&](std::ostream& out) {
            // The stream the library is given is the one the frame hands out now.
            seenStream = &out;
            out << "Bill of Materials\nMember  W8x10  <total>\n";
        });
    run(ID_BILL);
    EXPECT_EQ(runs, 1);
    ASSERT_NE(seenStream, nullptr);
    // Outside the writing the frame lends no stream.
    std::ostream* now = reinterpret_cast<std::ostream*>(1);
    EXPECT_EQ(sendMessage(AfxGetMainWnd(), WM_GET_REPORT_STREAM, 0, LPARAM(&now)), 1);
    EXPECT_EQ(now, nullptr);

    CReportView* view = f->activeReportView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->report().name(), QStringLiteral("Bill of Materials Report"));
    EXPECT_EQ(view->toolNumber(), int(BillOfMaterialsTool));
    CReportDesign* design = shownDesign();
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->designKind(), CReportDesign::kToolReport);
    EXPECT_EQ(blocks(*design), (QStringList{"Bill of Materials", "Member  W8x10  <total>"}));
    EXPECT_TRUE(view->shownText().contains(QStringLiteral("Member  W8x10  <total>")));
    // The file the tool wrote is gone.
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(QLatin1Char(' ')).toStdString();

    // Running the tool again asks first: No leaves the report and runs nothing.
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Continuing will close the open report for this tool. Do you want to continue?"),
                     IDNO);
        run(ID_BILL);
    }
    EXPECT_EQ(runs, 1);
    ASSERT_NE(shownDesign(), nullptr);
    // Yes: the report goes and the tool runs, showing its report anew.
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Continuing will close the open report for this tool. Do you want to continue?"),
                     IDYES);
        run(ID_BILL);
    }
    EXPECT_EQ(runs, 2);
    ASSERT_NE(shownDesign(), nullptr);
    EXPECT_EQ(blocks(*shownDesign()).size(), 2);
}

// A tool writes its table rows as cells padded to line up and separated by tabs: the report shows
// the padded line, and its comma-separated and tab-delimited files hold the cells themselves.
TEST_F(ToolCommandsTest, AToolsTableRowsAreCellsInTheDelimitedFiles)
{
    member(node(0, 0), node(120, 0));
    SetScriptedTool(
        BillOfMaterialsTool, [](CServiceCase*) { return int(CKitwell::ShowReport); },
        [](std::ostream& out) {
            out << "Steel A992 Material:\n"
                   "Member      \t  Quantity\t    Cost\n"
                   "W8x10, \"L\" \t   240.000\t    1200\n";
        });
    run(ID_BILL);
    CReportView* view = f->activeReportView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->shownText().contains(QStringLiteral("W8x10, \"L\"     240.000     1200")));

    const QString csv = QDir(m_temp.path()).filePath(QStringLiteral("bill.csv"));
    const QString tab = QDir(m_temp.path()).filePath(QStringLiteral("bill.tab"));
    ASSERT_TRUE(view->SaveAsText(csv));
    ASSERT_TRUE(view->SaveAsTabDelimited(tab));
    const QString script =
        QStringLiteral("import csv,sys\n"
                       "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8'),delimiter=sys.argv[2]))\n"
                       "print('\\n'.join('|'.join(r) for r in rows))\n");
    for (const auto& [path, separator] : {std::pair{csv, QStringLiteral(",")}, std::pair{tab, QStringLiteral("\t")}}) {
        const QStringList rows =
            bvtest::RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path, separator})
                .split(QLatin1Char('\n'));
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(rows.contains(QStringLiteral("Steel A992 Material:")));
        EXPECT_TRUE(rows.contains(QStringLiteral("Member|Quantity|Cost")));
        EXPECT_TRUE(rows.contains(QStringLiteral("W8x10, \"L\"|240.000|1200")))
            << rows.join(QLatin1Char('\n')).toStdString();
    }
}

// The bill of materials of drawn members (their sections never named), run as the user runs it:
// each member row names its section by its shape, and the values of a row stand under their
// headings. With BREVANT_SCREENSHOT_DIR set it saves bill-of-materials.png.
TEST_F(ToolCommandsTest, TheBillOfMaterialsNamesEveryRowAndLinesUpItsColumns)
{
    f->resize(1400, 950);
    f->windows().activeGraphicFrame()->showMaximized();
    CNode* a = node(0, 0);
    CNode* b = node(0, 144);
    CNode* c = node(240, 144);
    member(a, b);
    member(b, c);
    const QString prices = QDir(m_temp.path()).filePath(QStringLiteral("Material-Prices.txt"));
    {
        QFile empty(prices);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    const QString oldPrices = PriceFilePath();
    SetPriceFilePath(prices);
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Bill Of Materials", [](QDialog& d) {
            auto& sheet = static_cast<CPropertySheet&>(d);
            CDlgItems::click(sheet.GetActivePage(), CBillWelcome::IDC_SHOW_REPORT);
            CDlgItems::click(&d, ID_WIZNEXT);
            CDlgItems::click(&d, ID_WIZFINISH);
        });
        run(ID_BILL);
    }
    SetPriceFilePath(oldPrices);
    CReportDesign* design = shownDesign();
    ASSERT_NE(design, nullptr);
    const QStringList lines = blocks(*design);
    const qsizetype heading = lines.indexOf(QRegularExpression(QStringLiteral("Member\\s.*")));
    ASSERT_GE(heading, 0) << lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(lines.size(), heading + 2);
    const QString row = lines[heading + 2];
    EXPECT_EQ(row.left(25).trimmed(), QStringLiteral("Square12")) << row.toStdString();

    // Shown in the report, the heading row and the member row end at the same place.
    CReportView* view = f->activeReportView();
    ASSERT_NE(view, nullptr);
    QTextEdit* body = view->control()->bodyEdit();
    QCoreApplication::processEvents();
    const auto endOf = [body](const QString& text) {
        const QTextCursor found = body->document()->find(text);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor end(body->document());
        end.setPosition(found.selectionEnd());
        return body->cursorRect(end).x();
    };
    EXPECT_NEAR(endOf(lines[heading]), endOf(row), 1);
    EXPECT_NEAR(endOf(lines[heading + 1]), endOf(row), 1);
    bvtest::saveScreenArea(f, "bill-of-materials.png");
}

TEST_F(ToolCommandsTest, AReportFileThatCannotBeMadeIsSaidSo)
{
    member(node(0, 0), node(120, 0));
    bool wrote = false;
    SetScriptedTool(
        BillOfMaterialsTool, [](CServiceCase*) { return int(CKitwell::ShowReport); },
        [&](std::ostream&) { wrote = true; });
    // The temporary folder is a file: nothing can be made in it.
    const QString notAFolder = QDir(m_temp.path()).filePath(QStringLiteral("plain-file"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    qputenv("TMPDIR", notAFolder.toLocal8Bit());
    ScriptedMessageBoxes boxes;
    boxes.answer(IDOK);
    run(ID_BILL);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().startsWith(QStringLiteral("Cannot create temporary file: '")));
    EXPECT_FALSE(wrote);
    ASSERT_NE(shownDesign(), nullptr);
    EXPECT_EQ(shownDesign()->blocks(), 0);
}

TEST_F(ToolCommandsTest, ResultBitsFitTheViewAndMakeDesignGroups)
{
    CServiceCase* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theController.add(dead));
    view()->filter().setLoadCase(dead);
    member(node(0, 0), node(120, 0));
    member(node(240, 0), node(240, 120));

    // The active window's service case goes to the tool; bit 2 fits the model into the view.
    CServiceCase* given = nullptr;
    SetScriptedTool(ClipboardExchangeTool, [&](CServiceCase* c) {
        given = c;
        return int(CKitwell::FitView);
    });
    view()->zoomExtents(false);
    const double fitted = view()->camera().zoom;
    const CPoint3D centre = view()->camera().panCentre;
    view()->camera().scaleZoom(4.0);
    view()->camera().panCentre = CPoint3D(500, 500, 0);
    run(ID_EXCHANGE);
    EXPECT_EQ(given, dead);
    EXPECT_DOUBLE_EQ(view()->camera().zoom, fitted);
    EXPECT_DOUBLE_EQ(view()->camera().panCentre.x, centre.x);
    EXPECT_DOUBLE_EQ(view()->camera().panCentre.y, centre.y);

    // Bit 16 without beam design: nothing more.
    theController.setDesignSoftware(false, false, false);
    SetScriptedTool(ResponseSpectrumGenerator, [](CServiceCase*) { return int(CKitwell::CreateDesignGroups); });
    run(ID_SPECTRUM);
    // With beam design the design group wizard opens over every member, which are let go after.
    theController.setDesignSoftware(true, false, false);
    ScriptedDialogs dialogs;
    int selectedDuring = 0;
    dialogs.expect(QStringLiteral("Create New Design Group"), [&](QDialog& d) {
        selectedDuring = theModel.elements(eeMember, EScope::Selected).size();
        CDlgItems::click(&d, IDCANCEL);
    });
    run(ID_SPECTRUM);
    EXPECT_EQ(selectedDuring, 2);
    EXPECT_EQ(theModel.elements(eeMember, EScope::Selected).size(), 0);
}

TEST_F(ToolCommandsTest, ResultBitFourAnalysesAndShowsTheResults)
{
    {
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        CBVDocument::current()->SetModifiedFlag(false);
        const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
        ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    }
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    theController.invalidateAllResults(-1, true);
    window->selectTab(wtModel);
    SetScriptedTool(ClipboardExchangeTool, [](CServiceCase*) { return int(CKitwell::RunAnalysis); });
    {
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        run(ID_EXCHANGE);
    }
    EXPECT_TRUE(theController.hasValidResults(-1));
    EXPECT_EQ(window->activeTab(), wtResults);
    EXPECT_NE(window->graphicView()->filter().resultCase(), nullptr);
}

CPropertyPage* shownPage(QDialog& d)
{
    auto& sheet = static_cast<CPropertySheet&>(d);
    return sheet.GetPage(sheet.GetActiveIndex());
}

UINT shownPageId(QDialog& d)
{
    return shownPage(d)->templateId();
}

TEST_F(ToolCommandsTest, TheFileTransferItemWritesAndReadsBackASteelDetailingFile)
{
    // A portal frame, one of its members selected.
    CNode* a = node(0, 0);
    CNode* b = node(0, 144);
    CNode* c = node(240, 144);
    CNode* d = node(240, 0);
    member(a, b);
    member(b, c)->select();
    member(c, d);
    const QString path = QDir(m_temp.path()).filePath(QStringLiteral("portal.sdnf"));
    SDNFExportOptions() = CSDNFExportOptions();
    ASSERT_TRUE(state(ID_TRANSFER).enabled);

    // Export: the file's texts, then every member.
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("File Transfer"), [&](QDialog& dlg) {
            EXPECT_EQ(CDlgItems::checkState(shownPage(dlg), CExIntroPage1::IDC_EXPORT), UINT(BST_CHECKED));
            CDlgItems::type(shownPage(dlg), CExIntroPage1::IDC_FILE, path);
            CDlgItems::click(&dlg, ID_WIZNEXT);
            ASSERT_EQ(shownPageId(dlg), UINT(CAdditionalInfoPage::IDD));
            CDlgItems::type(shownPage(dlg), CAdditionalInfoPage::IDC_CLIENT, QStringLiteral("City <Works>"));
            CDlgItems::type(shownPage(dlg), CAdditionalInfoPage::IDC_REVISION, QStringLiteral("7"));
            CDlgItems::click(&dlg, ID_WIZNEXT);
            ASSERT_EQ(shownPageId(dlg), UINT(CExOutPage1::IDD));
            CDlgItems::click(shownPage(dlg), CExOutPage1::IDC_ALL);
            CDlgItems::click(&dlg, ID_WIZNEXT);
            ASSERT_EQ(shownPageId(dlg), UINT(CExProgressPage1::IDD));
            CDlgItems::click(&dlg, ID_WIZFINISH);
        });
        run(ID_TRANSFER);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines[2], QByteArray("\"City <Works>\"\r"));
    EXPECT_EQ(lines[6], QByteArray("7 \"\"\r"));
    EXPECT_EQ(lines[9], QByteArray("\"inches\" 3\r"));
    // Nothing was imported: the view was left as it was.
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);

    // A new project reads the file back; the view is fitted around what came in.
    {
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        CBVDocument::current()->SetModifiedFlag(false);
        app->OnFileNew();
    }
    ASSERT_NE(view(), nullptr);
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 0);
    view()->camera().scaleZoom(4.0);
    view()->camera().panCentre = CPoint3D(500, 500, 0);
    {
        // The frame's members carry no section of the shape database, which the import notes once.
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("One or more members had section sizes that were not supported.  Please check "
                                    "member properties carefully."),
                     IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("File Transfer"), [&](QDialog& dlg) {
            // An empty model offers only Import.
            EXPECT_EQ(CDlgItems::checkState(shownPage(dlg), CExIntroPage1::IDC_IMPORT), UINT(BST_CHECKED));
            CDlgItems::type(shownPage(dlg), CExIntroPage1::IDC_FILE, path);
            CDlgItems::click(&dlg, ID_WIZNEXT);
            ASSERT_EQ(shownPageId(dlg), UINT(CExImportPage1::IDD));
            CDlgItems::click(&dlg, ID_WIZNEXT);
            ASSERT_EQ(shownPageId(dlg), UINT(CExProgressPage1::IDD));
            CDlgItems::click(&dlg, ID_WIZFINISH);
        });
        run(ID_TRANSFER);
    }
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 4);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    EXPECT_TRUE(theProject.annotation().contains(QStringLiteral("Client:   City <Works>")));
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Import From Steel Detailer File"));
    const double zoom = view()->camera().zoom;
    const CPoint3D centre = view()->camera().panCentre;
    EXPECT_NE(centre.x, 500.0);
    view()->zoomExtents(false);
    EXPECT_DOUBLE_EQ(view()->camera().zoom, zoom);
    EXPECT_DOUBLE_EQ(view()->camera().panCentre.x, centre.x);
    EXPECT_DOUBLE_EQ(view()->camera().panCentre.y, centre.y);
}

// The item of a submenu of the menu bar, found by its texts as the user reads them; its menu is
// brought up to date as when it opens.
QAction* menuItem(QMenuBar* bar, const QStringList& path)
{
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& text : path) {
        found = nullptr;
        for (QAction* a : actions)
            if (a->text() == text)
                found = a;
        if (!found)
            return nullptr;
        if (QMenu* menu = found->menu()) {
            emit menu->aboutToShow();
            actions = menu->actions();
        }
    }
    return found;
}

TEST_F(ToolCommandsTest, FileImportStartsTheFileTransferOnImportWithoutAFileName)
{
    node(0, 0);
    node(0, 144);
    QAction* import = menuItem(f->menuBar(), {"&File", "&Import", "&STD/SDNF File..."});
    QAction* exportItem = menuItem(f->menuBar(), {"&File", "&Export", "&STD/SDNF File..."});
    ASSERT_NE(import, nullptr);
    ASSERT_NE(exportItem, nullptr);
    ASSERT_TRUE(import->isEnabled());
    ASSERT_TRUE(exportItem->isEnabled());

    // File > Import: Import chosen and no name, although the model could be exported.
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("File Transfer"), [&](QDialog& dlg) {
            QWidget* page = shownPage(dlg);
            EXPECT_EQ(shownPageId(dlg), UINT(CExIntroPage1::IDD));
            EXPECT_EQ(CDlgItems::checkState(page, CExIntroPage1::IDC_IMPORT), UINT(BST_CHECKED));
            EXPECT_EQ(CDlgItems::checkState(page, CExIntroPage1::IDC_EXPORT), UINT(BST_UNCHECKED));
            EXPECT_EQ(CDlgItems::text(page, CExIntroPage1::IDC_FILE), QString());
            // Choosing Export then offers the export's name.
            CDlgItems::click(page, CExIntroPage1::IDC_EXPORT);
            EXPECT_EQ(CDlgItems::text(page, CExIntroPage1::IDC_FILE), CExIntroPage1::DefaultFileName());
            CDlgItems::click(&dlg, IDCANCEL);
        });
        import->trigger();
    }
    // File > Export, and the import request is gone: Export with the project's name.
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("File Transfer"), [&](QDialog& dlg) {
            QWidget* page = shownPage(dlg);
            EXPECT_EQ(CDlgItems::checkState(page, CExIntroPage1::IDC_EXPORT), UINT(BST_CHECKED));
            EXPECT_EQ(CDlgItems::text(page, CExIntroPage1::IDC_FILE), CExIntroPage1::DefaultFileName());
            CDlgItems::click(&dlg, IDCANCEL);
        });
        exportItem->trigger();
    }
}

} // namespace
