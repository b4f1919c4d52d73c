// The "File Transfer" wizard run as a user runs it (modal driver): the extension rule, refusals
// on the first page, a STAAD export and import, an SDNF export with its texts read back by an SDNF
// import into a new project, and exports to a place that cannot be written. With
// BREVANT_SCREENSHOT_DIR set it saves the first page (file-transfer-intro.png), the SDNF export
// texts (file-transfer-sdnf-options.png) and the SDNF import's summary (file-transfer-summary.png).
#include "tools/FileExchangeSheet.h"

#include "BVUser/Controller.h"
#include "ExchangeTestSupport.h"
#include "QMTCore/ProjectFilePath.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Structure.h"
#include "common/ContextHelpProbe.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/BVListCtrl.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"
#include "tools/Kitwell.h"
#include "tools/STAADReader.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using bvtest::activePage;
using bvtest::listRows;
using bvtest::saveShot;

// A missing control, or one that is not a CListCtrl, gives an empty list: the null test sits in
// the loop condition. A wrong id thus fails the comparison with the expected headings instead of
// crashing.
QStringList headings(const QWidget* page, int id)
{
    auto* list = qobject_cast<CListCtrl*>(CDlgItems::find(page, id));
    QStringList out;
    for (int c = 0; list && c < list->GetColumnCount(); ++c)
        out << list->GetColumnText(c);
    return out;
}

// Looks the active page up afresh at each call, so it has to be called again after a click that
// may turn the page. A refusal shows as an id that has not changed.
UINT pageId(QDialog& d)
{
    return activePage(d)->templateId();
}

// Types the file name on the first page and presses Next.
void nextWithFile(QDialog& d, const QString& path)
{
    CDlgItems::type(activePage(d), CExIntroPage1::IDC_FILE, path);
    CDlgItems::click(&d, ID_WIZNEXT);
}

// An export to path from the first page: Next there and, for an SDNF file, on through its options
// and export pages with what they offer, which writes the file.
void exportWithFile(QDialog& d, const QString& path)
{
    // For a STAAD file this first Next already does the export, so the function returns on the
    // line after. It also returns if the wizard stayed on the first page, as it does when the user
    // declines to replace a file.
    nextWithFile(d, path);
    if (TransferFormatOf(path) != tfSDNF || pageId(d) == CExIntroPage1::IDD)
        return;
    // A failed ASSERT leaves this helper but not the calling lambda, which goes on with its own
    // checks. Callers therefore test the page they end on themselves.
    ASSERT_EQ(pageId(d), UINT(CAdditionalInfoPage::IDD));
    CDlgItems::click(&d, ID_WIZNEXT);
    ASSERT_EQ(pageId(d), UINT(CExOutPage1::IDD));
    CDlgItems::click(&d, ID_WIZNEXT);
}

// Opened without QIODevice::Text, so the bytes reach the disk as given and "\r\n" is not altered
// on any platform. The file closes when f goes out of scope, which puts the text on disk before a
// wizard reads it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class FileTransferSheetTest : public testing::Test
{
protected:
    // The model, project, structure and controller are globals shared by the tests, and the SDNF
    // export options outlive a run of the wizard. Both are reset here, or the client and revision
    // typed in one test would be offered in the next.
    void SetUp() override
    {
        newProject();
        SDNFExportOptions() = CSDNFExportOptions();
    }
    void TearDown() override { newProject(); }

    // The undo list is cleared last, so that nothing the setup steps may have recorded stays in
    // it. Tests compare the undo menu with an empty text or with the import's own entry. The SDNF
    // options are not touched here, only in SetUp.
    static void newProject()
    {
        theController.resetNewProject();
        theController.newProjectSetup(true);
        theStructure.setType(esSpaceFrame);
        theController.clearUndoList();
    }

    // A portal frame of W14X90 columns and a beam, the beam selected.
    static void buildFrame()
    {
        // All nodes get z = 0, so the frame lies in one plane; the import test relies on this when
        // it expects a plane frame to stay one. The check is an EXPECT because ASSERT cannot be
        // used in a function that returns a value.
        auto node = [](double x, double y) {
            auto* n = new CNode(x, y, 0);
            EXPECT_TRUE(theModel.add(n));
            return n;
        };
        // The frame is 240 wide and 144 high. Neighbouring members share b and c, so three members
        // need four nodes, the counts expected after the file is imported back.
        CNode* a = node(0, 0);
        CNode* b = node(0, 144);
        CNode* c = node(240, 144);
        CNode* d = node(240, 0);
        CProperty section;
        // The shape database must hold W14X90. The tests look for the same name in the exported
        // STAAD text and in the imported members.
        section.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")));
        // The order fixes the member numbers, which start at 1: left column, beam, right column.
        for (auto [from, to] : {std::pair(a, b), std::pair(b, c), std::pair(c, d)}) {
            auto* m = new CMember(from, to);
            m->property(section, 1);
            EXPECT_TRUE(theModel.add(m));
        }
        // Member 2 is the beam, the second pair of the loop above. Having a selection makes the
        // export page start on the selected objects, and exactly one selected member makes its
        // summary read 1 instead of 3.
        theModel.element(eeMember, 2, EScope::All)->select();
        theController.clearUndoList();
    }

    // GoogleTest builds a new fixture for each test, so each has its own empty folder, which is
    // deleted with its files when the fixture goes. No test finds a file of another and gets an
    // unexpected question about replacing it.
    QTemporaryDir m_dir;
};

TEST(FileTransferFormat, TheExtensionChoosesTheFormat)
{
    // Case does not matter, the dot is required ("std" alone is no format), and .std wins in
    // "b.sdnf.std". The last case shows that the match is not tied to the end of the path:
    // "/tmp/x.std/y" counts as STAAD through its folder.
    const std::pair<const char*, ETTransferFormat> cases[] = {
        {"X.STD", tfSTAAD}, {"frame.std", tfSTAAD}, {"b.sdnf.std", tfSTAAD},
        {"c.sdnf", tfSDNF}, {"D.SDNF", tfSDNF},     {"a.txt", tfNone},
        {"std", tfNone},    {"", tfNone},           {"/tmp/x.std/y", tfSTAAD}};
    for (const auto& [name, format] : cases)
        EXPECT_EQ(TransferFormatOf(QString::fromLatin1(name)), format) << name;
}

// The export proposes the open project's own file with the extension .std: an untitled project
// proposes its title, or ExportBV, never the file of a project opened before it.
TEST_F(FileTransferSheetTest, TheProposedNameIsTheOpenProjectsOwn)
{
    // The ini values are shared with the rest of the test program, so they are saved here and put
    // back at the end.
    const QString lastProject = ini.file().currentProjectPath;
    const QString folder = ini.file().projectFolder;
    // A decoy: were the proposal taken from the last project in the ini file, the result would be
    // /old/portal.std, which no case accepts.
    ini.file().currentProjectPath = QStringLiteral("/old/portal.bvp");
    ini.file().projectFolder = QStringLiteral("/projects");
    // The file of the open project goes before its title, as "Bridge" does before "Footbridge".
    // Without a file, the project folder is joined with the title, and with ExportBV when the
    // title is empty too.
    const struct
    {
        const char* file;
        const char* title;
        const char* proposed;
    } cases[] = {
        {"/work/Bridge.bvp", "", "/work/Bridge.std"},
        {"/work/Bridge.bvp", "Footbridge", "/work/Bridge.std"},
        {"", "Warehouse", "/projects/Warehouse.std"},
        {"", "", "/projects/ExportBV.std"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SCOPED_TRACE(c.title);
        // The table is written with forward slashes; converting on the way in and back on the way
        // out lets the same cases hold where the native separator is a backslash.
        SetCurrentProjectFilePath(QDir::toNativeSeparators(QString::fromLatin1(c.file)));
        theProject.title(QString::fromLatin1(c.title));
        EXPECT_EQ(QDir::fromNativeSeparators(CExIntroPage1::DefaultFileName()), QString::fromLatin1(c.proposed));
    }
    // The loop uses EXPECT and not ASSERT, so a failing case still reaches these lines and later
    // tests do not inherit the path, title or folder.
    SetCurrentProjectFilePath(QString());
    theProject.title(QString());
    ini.file().currentProjectPath = lastProject;
    ini.file().projectFolder = folder;
}

TEST_F(FileTransferSheetTest, TheFirstPageRefusesWhatItCannotUse)
{
    // Both names end in .sdnf to get past the extension check. The first then fails when the file
    // is opened; the second opens but holds nothing usable.
    const QString missing = m_dir.filePath(QStringLiteral("missing.sdnf"));
    const QString notSdnf = m_dir.filePath(QStringLiteral("notes.sdnf"));
    writeFile(notSdnf, "just some notes\r\n");
    bvtest::ScriptedMessageBoxes boxes;
    // The four messages are listed in the order in which the loop below provokes them: empty name,
    // wrong extension, missing file, file without usable content.
    boxes.expect(QStringLiteral("Please specify an export/import file."), IDOK);
    boxes.expect(QStringLiteral("Please select a file with either an .std or .sdnf extension!"), IDOK);
    boxes.expect(QStringLiteral("The file '%1' could not be opened: No such file or directory").arg(missing), IDOK);
    boxes.expect(QStringLiteral("This is not a valid file format or the file does not contain any usable "
                                "information.  Please choose a different file."),
                 IDOK);
    bvtest::ScriptedDialogs dialogs;
    // The lambda runs while RunFileTransfer is showing its modal dialog, so the script has to be
    // in place before that call, and the locals it captures by reference must still be alive then.
    dialogs.expect("File Transfer", [&](QDialog& d) {
        CPropertyPage* intro = activePage(d);
        // An empty model offers only Import.
        EXPECT_FALSE(CDlgItems::isEnabled(intro, CExIntroPage1::IDC_EXPORT));
        EXPECT_EQ(CDlgItems::checkState(intro, CExIntroPage1::IDC_IMPORT), UINT(BST_CHECKED));
        EXPECT_FALSE(CDlgItems::isShown(intro, CExIntroPage1::IDC_PROGRESS));
        EXPECT_TRUE(CDlgItems::text(intro, CExIntroPage1::IDC_FILE).endsWith(QStringLiteral(".std")));
        saveShot(d, "file-transfer-intro.png");
        // One page pointer serves all four names, because each refusal leaves the wizard on this
        // page. Next is pressed with Import chosen, the one choice an empty model offers.
        for (const QString& name : {QString(), QStringLiteral("a.txt"), missing, notSdnf}) {
            CDlgItems::type(intro, CExIntroPage1::IDC_FILE, name);
            CDlgItems::click(&d, ID_WIZNEXT);
            EXPECT_EQ(pageId(d), UINT(CExIntroPage1::IDD)) << name.toStdString();
        }
        CDlgItems::click(&d, IDCANCEL);
    });
    // The wizard was cancelled, so besides the result 0 the model must have no nodes and the undo
    // menu no entry: the refused files left no trace.
    EXPECT_EQ(RunFileTransfer(), 0);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

TEST_F(FileTransferSheetTest, AStaadExportGoesStraightToTheFinishPage)
{
    buildFrame();
    // The extension is in capitals to show that the whole export, and not just TransferFormatOf,
    // accepts it.
    const QString path = m_dir.filePath(QStringLiteral("frame.STD"));
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("File Transfer", [&](QDialog& d) {
        CPropertyPage* intro = activePage(d);
        EXPECT_EQ(CDlgItems::checkState(intro, CExIntroPage1::IDC_EXPORT), UINT(BST_CHECKED));
        CDlgItems::type(intro, CExIntroPage1::IDC_FILE, path);
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), UINT(CExFinishPage1::IDD));
        // The list of notes belongs to a STAAD import, where AStaadImportListsTheReadersNotes
        // reads it; after an export it stays hidden.
        EXPECT_FALSE(CDlgItems::isShown(activePage(d), CExFinishPage1::IDC_NOTES));
        // Either a disabled or a hidden Back button passes; the check fails only if the user could
        // press it. By this page the file has been written.
        EXPECT_FALSE(CDlgItems::isEnabled(&d, ID_WIZBACK) && CDlgItems::isShown(&d, ID_WIZBACK));
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    // Started through the tool table, unlike the other tests, which call RunFileTransfer directly.
    // This also covers the link from FileTransferTool to the wizard.
    EXPECT_EQ(theTools.ActivateTool(FileTransferTool, nullptr), 0);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The file is read without QIODevice::Text, so the carriage return is still there to be
    // checked.
    EXPECT_TRUE(text.contains("MEMBER INCIDENCES\r\n"));
    EXPECT_TRUE(text.contains("TABLE ST W14X90"));
}

TEST_F(FileTransferSheetTest, AnExportThatCannotBeWrittenSaysWhyAndStays)
{
    buildFrame();
    for (const char* name : {"frame.std", "frame.sdnf"}) {
        SCOPED_TRACE(name);
        // None of these folders exists under the temporary one, so opening the file for writing
        // must fail.
        const QString path = m_dir.filePath(QStringLiteral("no/such/folder/") + QLatin1String(name));
        const bool staad = TransferFormatOf(path) == tfSTAAD;
        bvtest::ScriptedMessageBoxes boxes;
        // The box is answered without its text being fixed in advance, because the end of the
        // message is a reason that can differ between systems. The fixed beginning, with the path,
        // is checked after the run.
        boxes.answer(IDOK);
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("File Transfer", [&](QDialog& d) {
            // The two formats fail on different pages: STAAD is written by Next on the first page,
            // SDNF by Next on the export page.
            exportWithFile(d, path);
            // The reason is shown; the wizard stays where the file was to be written.
            EXPECT_EQ(pageId(d), staad ? UINT(CExIntroPage1::IDD) : UINT(CExOutPage1::IDD));
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(RunFileTransfer(), 0);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("The file '%1' could not be written: ").arg(path)))
            << boxes.texts()[0].toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

// An export to a file that is there already asks first; No leaves the file as it was and the
// wizard on its first page.
TEST_F(FileTransferSheetTest, AnExportOverAFileThatIsThereAsksFirst)
{
    buildFrame();
    const QByteArray old = "STAAD SPACE\r\n* the engineer's own input\r\nFINISH\r\n";
    // Four runs: both formats, each with No and then Yes. The old text is written anew for every
    // run, since a Yes before it has replaced the file.
    for (const char* name : {"input.std", "input.sdnf"})
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(
                QStringLiteral("%1, %2").arg(QLatin1String(name), answer == IDYES ? "Yes" : "No").toStdString());
            const QString path = m_dir.filePath(QLatin1String(name));
            writeFile(path, old);
            const bool staad = TransferFormatOf(path) == tfSTAAD;
            bvtest::ScriptedMessageBoxes boxes;
            boxes.expect(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path), answer);
            bvtest::ScriptedDialogs dialogs;
            dialogs.expect("File Transfer", [&](QDialog& d) {
                exportWithFile(d, path);
                // After No the wizard is on its first page. After Yes a STAAD export ends on the
                // finish page and an SDNF export on the summary page, which are different classes.
                const UINT last = answer == IDNO ? UINT(CExIntroPage1::IDD)
                    : staad                      ? UINT(CExFinishPage1::IDD)
                                                 : UINT(CExProgressPage1::IDD);
                EXPECT_EQ(pageId(d), last);
                CDlgItems::click(&d, answer == IDNO ? IDCANCEL : ID_WIZFINISH);
            });
            EXPECT_EQ(RunFileTransfer(), 0);
            // Exactly one box: the SDNF path has two more pages to go through, and neither may
            // repeat the question.
            EXPECT_EQ(boxes.texts().size(), 1);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray now = file.readAll();
            // After No the bytes must be identical. After Yes a piece of text typical of the
            // format is enough to show that new content has taken the place of the old.
            if (answer == IDNO)
                EXPECT_EQ(now, old);
            else
                EXPECT_TRUE(now.contains(staad ? "MEMBER INCIDENCES" : "Packet 10")) << now.toStdString();
        }
}

TEST_F(FileTransferSheetTest, AnSdnfExportIsImportedBackIntoANewProject)
{
    buildFrame();
    theProject.title(QStringLiteral("Portal"));
    const QString path = m_dir.filePath(QStringLiteral("portal.sdnf"));
    {
        bvtest::ScriptedMessageBoxes boxes;
        // These answer the first two revisions typed below: "twelve" is no number, and 1000001 is
        // one above the upper limit. The third, "12", is accepted without a message.
        boxes.expect(QStringLiteral("Please enter an integer."), IDOK);
        boxes.expect(QStringLiteral("Please enter an integer between 0 and 1000000."), IDOK);
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("File Transfer", [&](QDialog& d) {
            nextWithFile(d, path);
            CPropertyPage* info = activePage(d);
            ASSERT_EQ(info->templateId(), UINT(CAdditionalInfoPage::IDD));
            EXPECT_EQ(CDlgItems::text(info, CAdditionalInfoPage::IDC_PROJECT), QStringLiteral("Portal"));
            CDlgItems::type(info, CAdditionalInfoPage::IDC_CLIENT, QStringLiteral("City Works"));
            CDlgItems::type(info, CAdditionalInfoPage::IDC_ISSUE_CODE, QStringLiteral("IFC"));
            saveShot(d, "file-transfer-sdnf-options.png");
            // The page pointer stays usable through the loop because the two refusals do not leave
            // the page; only the third Next reaches the export page.
            for (const char* revision : {"twelve", "1000001", "12"}) {
                CDlgItems::type(info, CAdditionalInfoPage::IDC_REVISION, QString::fromLatin1(revision));
                CDlgItems::click(&d, ID_WIZNEXT);
            }
            CPropertyPage* out = activePage(d);
            ASSERT_EQ(out->templateId(), UINT(CExOutPage1::IDD));
            // A member is selected: the selected ones are offered first; all are chosen.
            EXPECT_EQ(CDlgItems::checkState(out, CExOutPage1::IDC_SELECTED), UINT(BST_CHECKED));
            EXPECT_FALSE(CDlgItems::isShown(out, CExOutPage1::IDC_WRITING_PROGRESS));
            CDlgItems::click(out, CExOutPage1::IDC_ALL);
            CDlgItems::click(&d, ID_WIZNEXT);
            CPropertyPage* summary = activePage(d);
            ASSERT_EQ(summary->templateId(), UINT(CExProgressPage1::IDD));
            EXPECT_EQ(CDlgItems::text(summary, CExProgressPage1::IDC_COMPLETED), QStringLiteral("Export completed"));
            EXPECT_EQ(headings(summary, CExProgressPage1::IDC_SUMMARY),
                      (QStringList{QStringLiteral("Item type"), QStringLiteral("Number exported")}));
            // Each row is its cells joined by tabs: the item type and the count. The 3 are the two
            // columns and the beam, although only the beam is selected.
            EXPECT_EQ(listRows(summary, CExProgressPage1::IDC_SUMMARY), QStringList{QStringLiteral("Members\t3")});
            // Back to the export page, and only the selected member written.
            CDlgItems::click(&d, ID_WIZBACK);
            ASSERT_EQ(pageId(d), UINT(CExOutPage1::IDD));
            CDlgItems::click(activePage(d), CExOutPage1::IDC_SELECTED);
            CDlgItems::click(&d, ID_WIZNEXT);
            EXPECT_EQ(listRows(activePage(d), CExProgressPage1::IDC_SUMMARY),
                      QStringList{QStringLiteral("Members\t1")});
            // The third export writes all members again, so that the file left on disk holds three
            // for the import below. Neither repeat export has a replace question scripted,
            // although the file is there by then.
            CDlgItems::click(&d, ID_WIZBACK);
            CDlgItems::click(activePage(d), CExOutPage1::IDC_ALL);
            CDlgItems::click(&d, ID_WIZNEXT);
            CDlgItems::click(&d, ID_WIZFINISH);
        });
        EXPECT_EQ(RunFileTransfer(), 0);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The indexes below count from 0, so lines[2] is the third line of the file. The size check
    // before them keeps the highest one, 9, in range.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines[2], QStringLiteral("\"City Works\""));
    EXPECT_EQ(lines[3], QStringLiteral("\"Portal\""));
    EXPECT_EQ(lines[6], QStringLiteral("12 \"IFC\""));
    // The unit of the file and the number of members, which confirms that the last export was the
    // one of all three.
    EXPECT_EQ(lines[9], QStringLiteral("\"inches\" 3"));
    // The texts stay for the next run.
    EXPECT_EQ(SDNFExportOptions().client, QStringLiteral("City Works"));
    EXPECT_EQ(SDNFExportOptions().revision, 12);

    // A new project, and the file read back.
    newProject();
    // Set to a plane frame on purpose: the check at the end then shows that importing a flat frame
    // leaves the type alone. The model is empty again, so the same path is now read instead of
    // written.
    theStructure.setType(esPlaneFrame);
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("File Transfer", [&](QDialog& d) {
        nextWithFile(d, path);
        CPropertyPage* page = activePage(d);
        ASSERT_EQ(page->templateId(), UINT(CExImportPage1::IDD));
        EXPECT_EQ(headings(page, CExImportPage1::IDC_LIST),
                  (QStringList{QStringLiteral("Piece Mark"), QStringLiteral("Section"), QStringLiteral("Type")}));
        // The one tab shows above the list, at its full height.
        auto* tabs = qobject_cast<QTabBar*>(CDlgItems::find(page, CExImportPage1::IDC_TABS));
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 1);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Members"));
        EXPECT_TRUE(tabs->isVisibleTo(page));
        EXPECT_GE(tabs->height(), tabs->sizeHint().height());
        EXPECT_GT(tabs->height(), 10);
        EXPECT_LE(tabs->geometry().bottom(), CDlgItems::find(page, CExImportPage1::IDC_LIST)->geometry().top());
        const QStringList listed = listRows(page, CExImportPage1::IDC_LIST);
        ASSERT_EQ(listed.size(), 3);
        EXPECT_TRUE(listed[0].startsWith(QStringLiteral("Piece Mark\tW14X90\t"))) << listed[0].toStdString();
        EXPECT_FALSE(CDlgItems::isShown(page, CExImportPage1::IDC_IMPORTING_PROGRESS));
        // Back forgets the records; Next scans the file afresh.
        CDlgItems::click(&d, ID_WIZBACK);
        ASSERT_EQ(pageId(d), UINT(CExIntroPage1::IDD));
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), UINT(CExImportPage1::IDD));
        // Three rows again and not six: the second scan did not add to the records of the first.
        EXPECT_EQ(listRows(activePage(d), CExImportPage1::IDC_LIST).size(), 3);
        CDlgItems::click(&d, ID_WIZNEXT);
        CPropertyPage* summary = activePage(d);
        ASSERT_EQ(summary->templateId(), UINT(CExProgressPage1::IDD));
        EXPECT_EQ(CDlgItems::text(summary, CExProgressPage1::IDC_COMPLETED), QStringLiteral("Import completed"));
        EXPECT_EQ(
            headings(summary, CExProgressPage1::IDC_SUMMARY),
            (QStringList{QString(), QStringLiteral("Added"), QStringLiteral("Modified"), QStringLiteral("Ignored")}));
        // The columns are Added, Modified and Ignored. With an empty model there is nothing to
        // match, so all three members count as added.
        EXPECT_EQ(listRows(summary, CExProgressPage1::IDC_SUMMARY), QStringList{QStringLiteral("Members\t3\t0\t0")});
        EXPECT_TRUE(CDlgItems::text(summary, CExProgressPage1::IDC_MESSAGES).isEmpty());
        EXPECT_FALSE(CDlgItems::isEnabled(&d, ID_WIZBACK) && CDlgItems::isShown(&d, ID_WIZBACK));
        saveShot(d, "file-transfer-summary.png");
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    // An SDNF import returns FitView, whereas exports, cancelled runs and STAAD imports in these
    // tests return 0.
    EXPECT_EQ(RunFileTransfer(), int(CKitwell::FitView));
    // Three members have six ends, but the ends that meet at the two upper corners must share a
    // node, which leaves four.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 4);
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    EXPECT_EQ(static_cast<CMember*>(theModel.element(eeMember, 1, EScope::All))->property(1).dbShapeName(),
              QStringLiteral("W14X90"));
    EXPECT_EQ(theStructure.type, esPlaneFrame); // everything lies in the plane
    // The client typed for the export has gone through the file and into the notes of the new
    // project.
    EXPECT_TRUE(theProject.annotation().contains(QStringLiteral("Client:   City Works\r\n")));
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Import From Steel Detailer File"));
}

TEST_F(FileTransferSheetTest, AnSdnfImportOffThePlaneSaysTheStructureBecameASpaceFrame)
{
    theStructure.setType(esPlaneFrame);
    const QString path = m_dir.filePath(QStringLiteral("space.sdnf"));
    // A single member written by hand, in feet. Its far end is "10 0 4", so it lies 4 ft off the
    // plane of a plane frame; that is 48.0 in the model, the value checked at the end.
    writeFile(path,
              "Packet 10\r\n\"ft\" 1\r\n1 0 0 0 \"Beam\" \"B1\" 0\r\n\"W14X90\" \"A992\" 0 0 0\r\n"
              "0 0 0 0 0 0 10 0 4 0 0\r\n0 0\r\n0.00 0.00 0.00 0.00 0.00 0.00\r\n0 0 0 0 0 0 0 0 0 0 0 0\r\n");
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("File Transfer", [&](QDialog& d) {
        nextWithFile(d, path);
        CDlgItems::click(&d, ID_WIZNEXT);
        CPropertyPage* summary = activePage(d);
        ASSERT_EQ(summary->templateId(), UINT(CExProgressPage1::IDD));
        EXPECT_EQ(CDlgItems::text(summary, CExProgressPage1::IDC_MESSAGES),
                  QStringLiteral("The file holds points off the plane of the structure: the structure type was "
                                 "changed to a space frame.\n\n"));
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(RunFileTransfer(), int(CKitwell::FitView));
    EXPECT_EQ(theStructure.type, esSpaceFrame);
    EXPECT_DOUBLE_EQ(theModel.node(2, EScope::All)->z(), 48.0);
}

TEST_F(FileTransferSheetTest, AStaadImportListsTheReadersNotes)
{
    struct Case
    {
        const char* what;
        const char* text;
        QStringList notes;
        // The number of message boxes the reader raises before the finish page; each gets one
        // scripted OK.
        int shapeNotes;
    };
    const QString read =
        QStringLiteral("Read: 2 joints, 1 member, 0 plates, 0 load cases with 0 loads, 0 combinations.");
    const Case cases[] = {
        // The analysis and its output are the program's own: asking for them leaves nothing out.
        {"commands for the analysis only",
         "STAAD SPACE\nJOINT COORDINATES\n1 0 0 0\n2 120 0 0\nMEMBER INCIDENCES\n1 1 2\nPERFORM ANALYSIS\n"
         "PRINT ALL\nFINISH\n",
         {QStringLiteral("Your file was read successfully."), read, QStringLiteral("Nothing was left out.")},
         0},
        {"a shape the database lacks",
         "STAAD SPACE\nJOINT COORDINATES\n1 0 0 0\n2 120 0 0\nMEMBER INCIDENCES\n1 1 2\n"
         "MEMBER PROPERTIES AMERICAN\n1 TABLE ST NOSUCHSHAPE99\nFINISH\n",
         {QStringLiteral("Your file was read successfully."), read,
          QStringLiteral("Left out, so the model differs from the file:"),
          QStringLiteral("   Line 8: member shape 'NOSUCHSHAPE99' is not in the shape database: 1 TABLE ST "
                         "NOSUCHSHAPE99")},
         1},
        {"a command not read and a load on a missing joint",
         "STAAD SPACE\nJOINT COORDINATES\n1 0 0 0\n2 120 0 0\nMEMBER INCIDENCES\n1 1 2\n"
         "MEMBER OFFSET\n1 START 0 6 0\nLOAD 1 DEAD\nJOINT LOAD\n2 FY -1\n3 FY -2\nPERFORM ANALYSIS\nFINISH\n",
         {QStringLiteral("Your file was read successfully."),
          QStringLiteral("Read: 2 joints, 1 member, 0 plates, 1 load case with 1 load, 0 combinations."),
          QStringLiteral("Left out, so the model differs from the file:"),
          QStringLiteral("   Line 7: a command this program does not read: MEMBER OFFSET"),
          QStringLiteral("   Line 12: joint 3 does not exist: 3 FY -2")},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for every case: the import before it leaves a member behind, and with a model
        // that is not empty the wizard starts on Export, so Next would write the file instead of
        // reading it.
        newProject();
        const QString path = m_dir.filePath(QStringLiteral("in.std"));
        writeFile(path, c.text);
        bvtest::ScriptedMessageBoxes boxes;
        for (int i = 0; i < c.shapeNotes; ++i)
            boxes.answer(IDOK);
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("File Transfer", [&](QDialog& d) {
            nextWithFile(d, path);
            CPropertyPage* finish = activePage(d);
            ASSERT_EQ(finish->templateId(), UINT(CExFinishPage1::IDD));
            ASSERT_TRUE(CDlgItems::isShown(finish, CExFinishPage1::IDC_NOTES));
            // This control is a QListWidget, so listRows, which looks for a CListCtrl, would
            // return nothing for it.
            auto* list = qobject_cast<QListWidget*>(CDlgItems::find(finish, CExFinishPage1::IDC_NOTES));
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            EXPECT_EQ(shown, c.notes);
            // The limit of 4 picks the last case, the only one with five notes, so the picture is
            // saved once and not overwritten.
            if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
                !dir.isEmpty() && c.notes.size() > 4)
                d.grab().save(dir + QStringLiteral("/file-transfer-staad-summary.png"));
            CDlgItems::click(&d, ID_WIZFINISH);
        });
        EXPECT_EQ(RunFileTransfer(), 0);
        // The member is there in all three cases, even where its shape was unknown: a note about
        // something left out does not drop the rest of the member.
        EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
    }
}

TEST_F(FileTransferSheetTest, AStaadFileWithErrorsShowsTheReadersTextAndStays)
{
    const QString path = m_dir.filePath(QStringLiteral("bad.std"));
    // Member 1 runs from joint 1 to joint 9, and the file defines only joint 1.
    writeFile(path, "STAAD SPACE\nJOINT COORDINATES\n1 0 0 0\nMEMBER INCIDENCES\n1 1 9\nFINISH\n");
    bvtest::ScriptedMessageBoxes boxes;
    boxes.answer(IDOK);
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("File Transfer", [&](QDialog& d) {
        nextWithFile(d, path);
        EXPECT_EQ(pageId(d), UINT(CExIntroPage1::IDD));
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(RunFileTransfer(), 0);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Invalid node numbers in MEMBER INCIDENCES")))
        << boxes.texts()[0].toStdString();
    // Joint 1 is valid and comes before the faulty line, yet it must not be left in the model: a
    // file with errors adds nothing.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
}

} // namespace

// The pages are built without a sheet around them and OnHelpInfo is called directly, so no wizard
// has to run.
TEST(FileTransferHelp, EachPageShowsTheHelpOfItsControls)
{
    CExIntroPage1 intro;
    CExOutPage1 out;
    CExImportPage1 import;
    CExProgressPage1 progress;
    CExFinishPage1 finish;
    struct Case
    {
        CToolPage* page;
        int control;
        const char* shown; // null: nothing shown
    };
    // The last case names a control without help text. The page must still answer TRUE, but no
    // help window may come up.
    const Case cases[] = {
        {&intro, CExIntroPage1::IDC_IMPORT, "Import a STAAD or SDNF file."},
        {&intro, CExIntroPage1::IDC_EXPORT, "Export to the STAAD or SDNF file format."},
        {&intro, CExIntroPage1::IDC_FILE, "Choose a STAAD or SDNF file for import/export."},
        {&out, CExOutPage1::IDC_ALL, "Export all objects in the model."},
        {&out, CExOutPage1::IDC_SELECTED, "Export only the selected objects in the model."},
        {&import, CExImportPage1::IDC_TABS, "Shows the members read from the SDNF file."},
        {&import, CExImportPage1::IDC_LIST, "The members that will be imported."},
        {&progress, CExProgressPage1::IDC_MESSAGES, "Messages of the import or export."},
        {&finish, 802, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Closes the help of the case before, which would otherwise still be up when the last case
        // checks that nothing is shown.
        bvtest::closeContextHelp();
        HELPINFO info;
        info.iContextType = HELPINFO_WINDOW;
        info.iCtrlId = c.control;
        EXPECT_EQ(c.page->OnHelpInfo(&info), TRUE);
        EXPECT_EQ(IsContextHelpUp(), c.shown != nullptr);
        if (c.shown)
            EXPECT_EQ(bvtest::shownHelp(), QString::fromLatin1(c.shown));
    }
    bvtest::closeContextHelp();
}
