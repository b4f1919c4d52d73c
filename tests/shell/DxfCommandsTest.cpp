// The DXF commands as a user meets them: File, Export, DXF File writes the model and says what it
// wrote; File Open of the drawing makes it a project of its own; File, Import, DXF File adds a
// drawing to the open model, warns of a drawing far from the origin, reports its counts and leaves
// nothing to undo; bad drawings and a failed export say why and change nothing; the default
// properties set from the options dialog's buttons go into the objects imported.
#include "shell/ShellTestSupport.h"

#include "BVUser/AppState.h"
#include "BVUser/DxfImportData.h"
#include "QMTCore/SafeFile.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/gui/ShapeTreeDlg.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/model/DXFImportDlg.h"
#include "dialogs/model/MaterialPage.h"
#include "dialogs/model/MemberShapePage.h"
#include "dialogs/model/NamesPage.h"
#include "dialogs/model/NodePages.h"
#include "dialogs/model/PlanarPages.h"
#include "toolkit/PropertySheet.h"

#include <QFileDialog>
#include <QFileInfo>

#include <array>
#include <cerrno>

using bvtest::CommandTest;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// The full text is scripted ahead of the import counts, so the warning has to come before the
// drawing goes into the model.
const QString kFar = QStringLiteral("Your DXF coordinates appear to be garbage! You may be able to Move the model "
                                    "(closer to the Origin) to make it visible.");

// Makes the folder as well as the path, because neither writeFile nor an export aimed at this path
// is asked to create one. Each name gives the same path on each call, so a later step can use a
// file that an earlier one wrote.
QString scratchFile(const QString& name)
{
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("dxf/") + name);
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

// Returns nothing because ASSERT_TRUE needs a void function. A failed open ends this helper but
// not the test that called it. The QFile closes on return, so the bytes are in the file before a
// command reads it, and Truncate drops what an earlier run left there.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, so a missing file fails a comparison with
// non-empty text instead of stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds the smallest drawing the tests need: an ENTITIES section with one LINE per row, each row
// holding the start x, y, z and then the end x, y, z. The row {0, 0, 0, 0, 144, 0} gives groups
// 10, 20, 30 as 0, 0, 0 and 11, 21, 31 as 0, 144, 0. Seventeen digits carry a double through text
// without loss.
QByteArray drawingOfLines(std::initializer_list<std::array<double, 6>> lines)
{
    QByteArray s = "0\nSECTION\n2\nENTITIES\n";
    for (const auto& l : lines) {
        s += "0\nLINE\n8\nFrame\n";
        const int codes[6] = {10, 20, 30, 11, 21, 31};
        for (int k = 0; k < 6; ++k)
            s += QByteArray::number(codes[k]) + "\n" + QByteArray::number(l[size_t(k)], 'g', 17) + "\n";
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

// A file dialog step that chooses the file and presses its button.
ScriptedDialogs::Step choose(const QString& path)
{
    // The path is captured by value because the step runs after choose has returned. QFileDialog's
    // accept is protected, so it is called by name through the meta-object, and the direct
    // connection makes it run before the step ends.
    return [path](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        chooser.selectFile(path);
        QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
    };
}

// Gives a picture of the model that can be compared after it was written and read again. The
// places are sorted as text, so the order in which nodes were made does not count, and arg writes
// six significant digits, so tiny rounding differences do not count either. A node at 240, 0, 144
// becomes "240 0 144".
QStringList placesOfNodes()
{
    QStringList out;
    for (const CNode* n : theModel.nodes(EScope::All)) {
        out << QStringLiteral("%1 %2 %3").arg(n->x()).arg(n->y()).arg(n->z());
    }
    out.sort();
    return out;
}

class DxfCommandsTest : public CommandTest
{
protected:
    // Runs one whole import with the options left as they stand. The command asks for the file
    // first and for the options second, and the steps are queued in that order before it starts.
    // The texts are the message boxes in the order they must appear, each answered with OK.
    void importDrawing(const QString& path, const QStringList& texts)
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Import from DXF"), choose(path));
        dialogs.expect(QStringLiteral("DXF Import Options"), [](QDialog& d) {
            bvtest::saveShot(&d, "dxf-import-options.png");
            CDlgItems::click(&d, IDOK);
        });
        ScriptedMessageBoxes boxes;
        for (const QString& t : texts)
            boxes.expect(t, IDOK);
        run(ID_IMPORT_DXF);
    }
};

TEST_F(DxfCommandsTest, AnExportedModelOpensAsAProjectOfItsOwn)
{
    // A portal in the xz plane, 240 wide and 144 high: two columns, a beam and a plate over the
    // same four corners. The members have six ends and the plate four corners, yet only four nodes
    // may come back, so the reading must join points that coincide.
    CNode* a = node(0, 0, 0);
    CNode* b = node(240, 0, 0);
    CNode* c = node(240, 0, 144);
    CNode* d = node(0, 0, 144);
    member(a, d);
    member(d, c);
    member(c, b);
    ASSERT_TRUE(theController.add(new CPlanar(a, b, c, d)));
    // Taken before the export, since opening the drawing later replaces the model this is compared
    // with.
    const QStringList model = placesOfNodes();

    // The commands are there once the model has members or plates.
    checkRows("with members", {{ID_IMPORT_DXF, true, nullptr}, {ID_EXPORT_DXF, true, nullptr}});

    const QString path = scratchFile("portal.dxf");
    {
        // Export asks for its options before the file, the reverse of import, so the two steps are
        // queued in that order.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("DXF Export Options"), [](QDialog& d) {
            bvtest::saveShot(&d, "dxf-export-options.png");
            CDlgItems::click(&d, IDOK);
        });
        dialogs.expect(QStringLiteral("Export to DXF"), choose(path));
        ScriptedMessageBoxes boxes;
        boxes.expect("4 nodes, 3 members, 1 plates, and 0 text items have been exported to the DXF file.", IDOK);
        run(ID_EXPORT_DXF);
    }
    ASSERT_TRUE(QFile::exists(path));

    // File Open of the drawing: a new project holding just the drawing, nothing to undo.
    theController.setProjectChanged();
    // Kept to show that opening the drawing gives another document and does not load into the
    // current one.
    CBVDocument* old = app->currentDocument();
    {
        ScriptedDialogs dialogs;
        // File Open already has the path, so just the options dialog is scripted and no file
        // dialog.
        dialogs.expect(QStringLiteral("DXF Import Options"), ScriptedDialogs::press(IDOK));
        ScriptedMessageBoxes boxes;
        // The project was marked as changed, so the question about saving comes before the counts.
        // Answering No drops the portal, and the nodes compared below can then come only from the
        // drawing.
        boxes.expect("Current project is not saved. Save before closing?", IDNO);
        boxes.expect("Imported 4 nodes, 3 members, and 1 plates. ", IDOK);
        CBVDocument* doc = app->OpenDocumentFile(path);
        ASSERT_NE(doc, nullptr);
        EXPECT_NE(doc, old);
        // The new project takes the drawing's base name with the project extension, portal.dxf
        // giving portal.bvp, so its own path is not that of the drawing.
        EXPECT_TRUE(doc->GetPathName().endsWith("portal.bvp")) << doc->GetPathName().toStdString();
    }
    EXPECT_EQ(placesOfNodes(), model);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), 1);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

// An untitled project's export proposes its own name, never the file of the project opened
// before it (which the settings still name as the last project).
TEST_F(DxfCommandsTest, AnUntitledProjectsExportProposesNoEarlierFile)
{
    member(node(0, 0, 0), node(240, 0, 0));
    // Kept so that the last line of the test can put the setting back for the tests after it.
    const QString last = ini.file().currentProjectPath;
    // With this setting a proposal taken from the last project would read portal.dxf, which the
    // check on untitled.dxf below would catch.
    ini.file().currentProjectPath = QDir::toNativeSeparators(scratchFile("portal.bvp"));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("DXF Export Options"), ScriptedDialogs::press(IDOK));
        dialogs.expect(QStringLiteral("Export to DXF"), [](QDialog& d) {
            // Nothing has been chosen yet when the step runs, so the selected file is the name the
            // command itself proposed. The dialog is then rejected, and no drawing is written.
            const QStringList chosen = static_cast<QFileDialog&>(d).selectedFiles();
            ASSERT_EQ(chosen.size(), 1);
            EXPECT_EQ(QFileInfo(chosen.front()).fileName(), QStringLiteral("untitled.dxf"));
            QMetaObject::invokeMethod(&d, "reject", Qt::DirectConnection);
        });
        run(ID_EXPORT_DXF);
    }
    ini.file().currentProjectPath = last;
}

TEST_F(DxfCommandsTest, AnImportAddsToTheModelAndWarnsOfFarDrawingsOnlyIntoAnEmptyOne)
{
    const QString far = scratchFile("far.dxf");
    // The whole line lies between x = 100000 and x = 100120, far to one side of the origin.
    writeFile(far, drawingOfLines({{100000, 0, 0, 100120, 0, 0}}));
    const QString across = scratchFile("across.dxf");
    // The line runs from -100000 to 100000 in x and from -5 to 5 in y and z, so its extents hold
    // the origin on all three axes although it is much wider than the far drawing.
    writeFile(across, drawingOfLines({{-100000, -5, -5, 100000, 5, 5}}));

    importDrawing(far, {kFar, "Imported 2 nodes, 1 members, and 0 plates. "});
    EXPECT_TRUE(theController.undoMenu().isEmpty()) << "the import cannot be undone";
    // Into a model with nodes: no warning, the new member joins the node that is there.
    const QString more = scratchFile("more.dxf");
    // The line starts at 100120, 0, 0, where the first import left the end of its member. That end
    // is used again, so the counts say one new node and not two, and the model then has two
    // members.
    writeFile(more, drawingOfLines({{100120, 0, 0, 100120, 144, 0}}));
    importDrawing(more, {"Imported 1 nodes, 1 members, and 0 plates. "});
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);

    // A drawing that reaches over the origin never warns, however wide.
    app->currentDocument()->SetModifiedFlag(false);
    // The modified flag was cleared just before, so that File New asks nothing about saving; no
    // message box is scripted here.
    app->OnFileNew();
    // The model must be empty for the next import to prove anything: into a model with nodes the
    // warning is left out in any case.
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 0);
    importDrawing(across, {"Imported 2 nodes, 1 members, and 0 plates. "});
}

TEST_F(DxfCommandsTest, BadDrawingsSayWhyAndChangeNothing)
{
    CNode* a = node(0, 0, 0);
    member(a, node(120, 0, 0));
    // The model is built through undoable steps first, so there is undo text to lose. An import
    // that goes through empties the undo menu, as the test above shows, so unchanged text here
    // means the refused drawing left it alone.
    const QString undo = theController.undoMenu();
    const QStringList model = placesOfNodes();
    const QByteArray good = drawingOfLines({{0, 0, 0, 0, 144, 0}});
    // One row per kind of bad drawing. For cut.dxf the good drawing ends in the 15 bytes of ENDSEC
    // and EOF with their codes; taking off 12 leaves "0", a line end and "E", so neither the
    // section nor the file is closed.
    const struct
    {
        const char* file;
        // Held as a QByteArray because the binary case has a zero byte inside. Its length is given
        // as 24: 18 characters of text, CR and LF, and four more bytes. Without the length the
        // data would stop at the zero.
        QByteArray bytes;
        const char* says;
        // True when the drawing can be read but has nothing to import. The options dialog then
        // comes before the refusal, while the other cases fail before it.
        bool scanned;
    } cases[] = {
        {"empty.dxf", "", "The file is empty.", false},
        {"binary.dxf", QByteArray("AutoCAD Binary DXF\r\n\x1a\0\x01\x02", 24), "binary DXF", false},
        {"cut.dxf", good.left(good.size() - 12), "truncated", false},
        {"words.dxf", "This is no drawing\nat all\n", "not a DXF group code", false},
        {"text only.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nHello\n0\nENDSEC\n0\nEOF\n",
         "holds no points, lines", true},
    };
    for (const auto& c : cases) {
        const QString path = scratchFile(QString::fromLatin1(c.file));
        writeFile(path, c.bytes);
        // The scripts are made anew for each case, so the message count below starts from nothing
        // each time.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Import from DXF"), choose(path));
        // A drawing that reads well is scanned and its options asked first.
        if (c.scanned)
            dialogs.expect(QStringLiteral("DXF Import Options"), ScriptedDialogs::press(IDOK));
        ScriptedMessageBoxes boxes;
        // This answers without naming a text, because the message holds a path and a detail that
        // differ by case. The text is checked afterwards from the recorded ones.
        boxes.answer(IDOK);
        run(ID_IMPORT_DXF);
        // Must stop the test on a wrong count, since the lines below read the first text.
        ASSERT_EQ(boxes.texts().size(), 1) << c.file;
        EXPECT_TRUE(boxes.texts()[0].contains(QLatin1String(c.says))) << boxes.texts()[0].toStdString();
        EXPECT_TRUE(boxes.texts()[0].contains(QString::fromLatin1(c.file))) << "the message names the file";
        EXPECT_EQ(placesOfNodes(), model) << c.file;
        EXPECT_EQ(theController.undoMenu(), undo) << c.file;
    }

    // File Open of a bad drawing keeps the open project.
    theController.setProjectChanged();
    CBVDocument* doc = app->currentDocument();
    // The first case of the loop wrote this empty file, and it is still there.
    const QString path = scratchFile("empty.dxf");
    ScriptedMessageBoxes boxes;
    // Saying No to saving does not give up the project yet: the checks at the end want the same
    // document and nodes after the drawing has failed to open. The question is therefore text 0
    // and the failure text 1.
    boxes.expect("Current project is not saved. Save before closing?", IDNO);
    boxes.answer(IDOK);
    EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[1].startsWith("Could not open")) << boxes.texts()[1].toStdString();
    EXPECT_TRUE(boxes.texts()[1].contains("The file is empty.")) << boxes.texts()[1].toStdString();
    EXPECT_EQ(app->currentDocument(), doc);
    EXPECT_EQ(placesOfNodes(), model);
}

TEST_F(DxfCommandsTest, AFailedExportLeavesTheOldFileAndSaysSo)
{
    member(node(0, 0, 0), node(120, 0, 0));
    const QString path = scratchFile("old.dxf");
    writeFile(path, "the drawing of yesterday");
    // The hook is asked at each step of a file save and returns an errno value, zero meaning no
    // fault. Here the write steps report a full disk and the others go on as usual, so the failure
    // comes after the user has agreed to replace the file.
    CSafeFile::setFaultForTests(
        [](CSafeFile::Step step, std::int64_t, std::int64_t) { return step == CSafeFile::Step::Write ? ENOSPC : 0; });
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("DXF Export Options"), ScriptedDialogs::press(IDOK));
        dialogs.expect(QStringLiteral("Export to DXF"), choose(path));
        ScriptedMessageBoxes boxes;
        // The file exists, so the replace question comes first and must be answered Yes, or the
        // export would never reach the write that is to fail.
        boxes.expect(QDir::toNativeSeparators(path) + " already exists.\nDo you want to replace it?", IDYES);
        boxes.answer(IDOK);
        run(ID_EXPORT_DXF);
        ASSERT_EQ(boxes.texts().size(), 2);
        EXPECT_TRUE(boxes.texts()[1].contains("not enough space")) << boxes.texts()[1].toStdString();
        EXPECT_TRUE(boxes.texts()[1].contains("The file that was there is unchanged."));
    }
    // The hook is static and outlives the block, so it is taken away here; left in place, it would
    // make later saves fail too.
    CSafeFile::setFaultForTests({});
    EXPECT_EQ(fileBytes(path), "the drawing of yesterday");
    // The trailing star also finds a leftover whose name starts with old.dxf, such as a temporary
    // file beside it, so the list must hold the old drawing alone.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList({"old.dxf*"}, QDir::Files), QStringList{"old.dxf"});
}

TEST_F(DxfCommandsTest, WhenTheCommandsAreThereAndTheMessageOnlyItems)
{
    // Each row gives a command, whether it is enabled, and the reason shown when it is not. Import
    // works on an empty model, while export needs something to write.
    checkRows("empty model",
              {{ID_IMPORT_DXF, true, nullptr},
               {ID_EXPORT_DXF, false, "there are no valid objects to export, or file is Read Only."}});
    node(0, 0, 0);
    // Nodes by themselves are not enough for an export; a member or a plate is needed.
    checkRows("nodes only", {{ID_EXPORT_DXF, false, "there are no valid objects to export, or file is Read Only."}});
    theProject.mode(pmReadOnly);
    checkRows("read only", {{ID_IMPORT_DXF, false, "the project is in a 'read only' mode."}});
    // Put back before any command is run, since read only mode disables the import used below.
    theProject.mode(pmNormal);

    ScriptedMessageBoxes boxes;
    boxes.expect("Export to Sketchup is no longer supported in Brevant, please contact QMT technical support for "
                 "information.",
                 IDOK);
    boxes.expect("The free BVRevitLink utility works WITHIN Revit Structure to import and export Brevant project files "
                 "(.bvp).  \nIf you have already installed it, run Revit Structure to access these features.",
                 IDOK);
    run(ID_EXPORT_SKETCHUP);
    run(ID_REVIT_STRUCTURE);
    // Cancelling the file dialogs or the options changes nothing.
    const QString path = scratchFile("line.dxf");
    writeFile(path, drawingOfLines({{0, 0, 0, 120, 0, 0}}));
    // Nodes are counted from 1, so this is the node at the origin made above. The member gives the
    // model two nodes and lets the export command run.
    member(theModel.node(1, EScope::All), node(120, 0, 0));
    ScriptedDialogs dialogs;
    // Three commands use these four steps: the first import is left at its file dialog, the second
    // goes on to the options and is left there, and the export is left at its options, which come
    // first.
    dialogs.expect(QStringLiteral("Import from DXF"), [](QDialog& d) { d.reject(); });
    dialogs.expect(QStringLiteral("Import from DXF"), choose(path));
    dialogs.expect(QStringLiteral("DXF Import Options"), ScriptedDialogs::press(IDCANCEL));
    dialogs.expect(QStringLiteral("DXF Export Options"), ScriptedDialogs::press(IDCANCEL));
    run(ID_IMPORT_DXF);
    run(ID_IMPORT_DXF);
    run(ID_EXPORT_DXF);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
}

// One entity of each kind, apart from each other: a point, a line, an open polyline of two
// pieces, a circle, a whole ellipse, a half-circle arc and a square solid.
const QByteArray kEveryKind =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nPOINT\n8\nA\n10\n5000\n20\n0\n30\n0\n"
    "0\nLINE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n120\n21\n0\n31\n0\n"
    "0\nLWPOLYLINE\n8\nA\n90\n3\n70\n0\n10\n0\n20\n300\n10\n120\n20\n300\n10\n120\n20\n420\n"
    "0\nCIRCLE\n8\nA\n10\n1000\n20\n0\n30\n0\n40\n100\n"
    "0\nELLIPSE\n8\nA\n10\n2000\n20\n0\n30\n0\n11\n60\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n"
    "0\nARC\n8\nA\n10\n3000\n20\n0\n30\n0\n40\n100\n50\n0\n51\n180\n"
    "0\nSOLID\n8\nA\n10\n4000\n20\n0\n30\n0\n11\n4120\n21\n0\n31\n0\n12\n4000\n22\n120\n32\n0\n13\n4120\n23\n"
    "120\n33\n0\n"
    "0\nENDSEC\n0\nEOF\n";

// A step that picks a shape or material by typing its name into the picker's find box.
ScriptedDialogs::Step pick(const QString& name)
{
    // The name is captured by value because the step runs later, when the picker opens. Typing
    // must already select the entry, since OK follows with no click in the tree.
    return [name](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, CDatabaseTreeDlg::IDC_FIND, name));
        CDlgItems::click(&d, IDOK);
    };
}

// The objects of the model whose names are the prefix and a number.
template <class Each>
int namedLike(const QString& prefix, int count, const std::function<const CData*(int)>& at, const Each& check)
{
    // Counts the matches and runs the check on each one. For the prefix "Beam" the name "Beam12"
    // counts, since "12" is a number, while "Beam" alone and "Beamer" do not, because toInt fails
    // on what is left. The index starts at 1, as in the model.
    int n = 0;
    for (int i = 1; i <= count; ++i) {
        const CData* o = at(i);
        const QString rest = o->name().mid(prefix.size());
        bool number = false;
        rest.toInt(&number);
        if (o->name().startsWith(prefix) && number) {
            ++n;
            check(*o);
        }
    }
    return n;
}

} // namespace

// Each "Set Default Properties" button opens its sheet on a copy of its template; OK there puts the
// copy into the template and the objects the import makes of that kind take it: names, supports,
// sections, materials, thickness. A refused entry keeps the sheet open with its message and Cancel
// leaves the template as it was; the templates stand for the next import.
TEST_F(DxfCommandsTest, TheDefaultPropertiesOfEachKindGoIntoTheObjectsImported)
{
    using Dlg = CDXFImportDlg;
    using Shape = TMemberShapePage;
    using Material = TMaterialPage;
    using Plate = TPlanarPropertiesPage;
    using Support = TNodeSupportPage;
    // A copy of the import settings, put back at the end, because this test changes templates that
    // outlive the dialog and the project.
    const dxfImportData kept = appState().dxfImport;
    Dlg::resetTemplates();
    Material::resetRemembered();
    Shape::resetRemembered();
    const QString path = scratchFile("every kind.dxf");
    writeFile(path, kEveryKind);

    using Edit = std::function<void(QDialog&)>;
    using Check = std::function<void(const CData&)>;
    // Pages are counted from 0. Page 0 holds the name or prefix; page 1 is the support for nodes,
    // the shape for members and the material for plates, and a member's material is on page 2.
    auto page = [](QDialog& d, int index) { ASSERT_TRUE(static_cast<CPropertySheet&>(d).SetActivePage(index)); };
    auto prefix = [](const char* name) {
        return
            [name](QDialog& d) { EXPECT_TRUE(CDlgItems::type(&d, TNamesPage::IDC_PREFIX, QString::fromLatin1(name))); };
    };
    // Makes an edit that sets a standard shape by its dimensions. The inner lambda captures by
    // value because it is stored in a row and runs long after this call has ended, when type and
    // dims are gone.
    auto standard = [page](int type, std::vector<const char*> dims) {
        return [=](QDialog& d) {
            page(d, 1);
            EXPECT_FALSE(CDlgItems::isShown(&d, Shape::IDC_NAME)) << "the prefix is the first page's";
            CDlgItems::click(&d, Shape::IDC_STANDARD);
            EXPECT_TRUE(CDlgItems::choose(&d, Shape::IDC_STANDARD_LIST, type));
            for (size_t i = 0; i < dims.size(); ++i)
                EXPECT_TRUE(CDlgItems::type(&d, Shape::boxId(int(i)), QString::fromLatin1(dims[i]) + " in"));
        };
    };
    // Makes the check that belongs to standard. It looks at one dimension only, picked so that it
    // differs from the others typed; "12 in" has to be read back as 12.
    auto sectionIs = [](int type, int slot, double value) {
        return [=](const CData& o) {
            const CProperty& p = static_cast<const CMember&>(o).property(1);
            EXPECT_EQ(p.type(), eptStandard) << o.name().toStdString();
            EXPECT_EQ(p.standardType(), type) << o.name().toStdString();
            EXPECT_NEAR(p.dimension(slot), value, 1e-9) << o.name().toStdString();
        };
    };
    struct Row
    {
        const char* button;
        int kind;
        const char* sheet;
        // Run in order on the same open sheet, so a later edit may rely on the page an earlier one
        // brought up.
        std::vector<Edit> edits;
        std::vector<std::pair<QString, ScriptedDialogs::Step>> pickers; // the dialogs the edits open
        const char* prefix;                                             // of the objects made
        int made;
        Check check;
    };
    const Row rows[] = {
        {"Nodes",
         Dlg::kPoints,
         "Node Properties",
         {prefix("Base"),
          [&](QDialog& d) {
              page(d, 1);
              EXPECT_TRUE(CDlgItems::click(&d, Support::IDC_SUPPORT_TYPE)); // the first type: a pin
          }},
         {},
         "Base",
         47,
         [](const CData& o) { EXPECT_EQ(static_cast<const CNode&>(o).supportState(), 7) << o.name().toStdString(); }},
        {"Line Members",
         Dlg::kLines,
         "Member Properties",
         {prefix("Beam"), standard(estIBeam, {"10", "0.5", "0.3", "12"})},
         {},
         "Beam",
         1,
         sectionIs(estIBeam, esdIDepth, 12)},
        {"PolyLine Members",
         Dlg::kPolylines,
         "Member Properties",
         {prefix("Poly"),
          [&](QDialog& d) {
              // The button opens a picker on top of the sheet and the click comes back only when
              // that is closed. The picker's step therefore stands in the row and is queued before
              // the sheet opens.
              page(d, 2);
              EXPECT_TRUE(CDlgItems::click(&d, Material::IDC_CHOOSE));
          }},
         {{QStringLiteral("Choose a Material"), pick(QStringLiteral("Concrete 4000 psi"))}},
         "Poly",
         2,
         [](const CData& o) {
             EXPECT_EQ(static_cast<const CMember&>(o).material().name(), QStringLiteral("Concrete 4000 psi"));
         }},
        {"Circle Members",
         Dlg::kCircles,
         "Member Properties",
         {prefix("Ring"), standard(estTube, {"6", "8", "0.25", "0.3"})},
         {},
         "Ring",
         12,
         sectionIs(estTube, esdTubeDepth, 8)},
        {"Ellipse Members",
         Dlg::kEllipses,
         "Member Properties",
         {prefix("Oval"),
          [&](QDialog& d) {
              page(d, 1);
              CDlgItems::click(&d, Shape::IDC_DATABASE);
              EXPECT_TRUE(CDlgItems::click(&d, Shape::IDC_CHOOSE));
          }},
         {{QStringLiteral("Choose a Shape"), pick(QStringLiteral("W14X90"))}},
         "Oval",
         12,
         [](const CData& o) {
             EXPECT_EQ(static_cast<const CMember&>(o).property(1).dbShapeName(), QStringLiteral("W14X90"));
         }},
        {"Arc Members",
         Dlg::kArcs,
         "Member Properties",
         {prefix("Arch"), standard(estIBeam, {"8", "0.4", "0.25", "10"})},
         {},
         "Arch",
         12,
         sectionIs(estIBeam, esdIFlangeWidth, 8)},
        {"Solid Plates",
         Dlg::kSolids,
         "Plate Properties",
         {[](QDialog& d) {
              // The plate sheet has no separate names page: its name box takes the prefix here,
              // and its label must say so. The ampersand that marks the shortcut letter is removed
              // before the comparison.
              EXPECT_EQ(CDlgItems::text(&d, Plate::IDC_NAME_LABEL).remove('&'), QStringLiteral("Prefix:"));
              EXPECT_TRUE(CDlgItems::type(&d, Plate::IDC_NAME, QStringLiteral("Slab")));
              EXPECT_TRUE(CDlgItems::type(&d, Plate::IDC_THICKNESS, QStringLiteral("6.5 in")));
              EXPECT_TRUE(CDlgItems::click(&d, Plate::IDC_MEMBRANE));
          },
          [&](QDialog& d) {
              page(d, 1);
              EXPECT_TRUE(CDlgItems::click(&d, Material::IDC_CHOOSE));
          }},
         {{QStringLiteral("Choose a Material"), pick(QStringLiteral("Concrete 5000 psi"))}},
         "Slab",
         1,
         [](const CData& o) {
             const auto& p = static_cast<const CPlanar&>(o);
             EXPECT_NEAR(p.thickness(), 6.5, 1e-9);
             EXPECT_TRUE(p.isMembraneOnly());
             EXPECT_EQ(p.material().name(), QStringLiteral("Concrete 5000 psi"));
         }},
    };

    // Entries the sheets refuse, and a sheet left by Cancel: the template stays as it was.
    struct Refusal
    {
        int kind;
        const char* sheet;
        Edit edit;
        const char* says; // null: Cancel without OK
    };
    // These are tried before the rows below, so each one is compared with a template that no
    // accepted sheet has changed yet.
    const Refusal refusals[] = {
        {Dlg::kLines, "Member Properties", standard(estIBeam, {"10", "6", "0.5", "12"}),
         "I flange thickness is greater than half the depth."},
        {Dlg::kSolids, "Plate Properties",
         [](QDialog& d) { EXPECT_TRUE(CDlgItems::type(&d, Plate::IDC_THICKNESS, QStringLiteral("0"))); },
         "Please enter a value greater than zero."},
        {Dlg::kSolids, "Plate Properties",
         [](QDialog& d) { EXPECT_TRUE(CDlgItems::type(&d, Plate::IDC_THICKNESS, QStringLiteral("9 in"))); }, nullptr},
        {Dlg::kPoints, "Node Properties",
         [&](QDialog& d) {
             EXPECT_TRUE(CDlgItems::type(&d, TNamesPage::IDC_PREFIX, QStringLiteral("Gone")));
             page(d, 1);
             EXPECT_TRUE(CDlgItems::click(&d, Support::IDC_SUPPORT_TYPE));
         },
         nullptr},
    };
    // A template as the import would use it, to compare.
    auto templateOf = [](int kind) -> const CData& {
        dxfImportData& t = appState().dxfImport;
        // The order here must match the dialog's kind numbers, or a check would look at the wrong
        // template. The pointers lead to the live templates, so a state to compare with later has
        // to be cloned.
        const CData* each[Dlg::kKinds] = {&t.nodeTemplate,         &t.lineMemberTemplate,    &t.polylineMemberTemplate,
                                          &t.circleMemberTemplate, &t.ellipseMemberTemplate, &t.arcMemberTemplate,
                                          &t.plateTemplate};
        return *each[kind];
    };

    {
        // Both scripts are used by reference inside the options step, which queues more dialogs
        // and boxes while the command is still running. They must therefore outlive run, and the
        // block ends them before the model is examined.
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        dialogs.expect(QStringLiteral("Import from DXF"), choose(path));
        dialogs.expect(QStringLiteral("DXF Import Options"), [&](QDialog& d) {
            for (int k = 0; k < Dlg::kKinds; ++k)
                EXPECT_TRUE(CDlgItems::isEnabled(&d, Dlg::IDC_TEMPLATE + k)) << k;
            // A kind left out: its button goes with it.
            CDlgItems::click(&d, Dlg::IDC_KIND + Dlg::kArcs);
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_TEMPLATE + Dlg::kArcs));
            // The second click turns arcs on again; without it the 12 arc members would be missing
            // from the counts below.
            CDlgItems::click(&d, Dlg::IDC_KIND + Dlg::kArcs);
            EXPECT_TRUE(CDlgItems::isEnabled(&d, Dlg::IDC_TEMPLATE + Dlg::kArcs));
            EXPECT_TRUE(CDlgItems::find(&d, Dlg::IDC_TEMPLATE)->toolTip().isEmpty());

            for (const Refusal& r : refusals) {
                SCOPED_TRACE(r.sheet);
                // A clone is needed because templateOf returns the live object, which would
                // otherwise be compared with itself.
                const std::unique_ptr<CData> before(templateOf(r.kind).clone());
                // The message list grows over all the refusals, so the count before each one is
                // kept. A refused entry must add exactly one message and a plain Cancel none.
                const qsizetype told = boxes.texts().size();
                if (r.says)
                    boxes.answer(IDOK);
                // Queued before the button is clicked, because the click runs the sheet to its end
                // and returns only afterwards.
                dialogs.expect(QString::fromLatin1(r.sheet), [&](QDialog& sheet) {
                    r.edit(sheet);
                    if (r.says) {
                        CDlgItems::click(&sheet, IDOK);
                        EXPECT_FALSE(static_cast<CDialog&>(sheet).isEnded()) << "still open";
                    }
                    // Closes the sheet in both cases: after a refused OK that left it open, and
                    // where Cancel is itself the thing tested.
                    CDlgItems::click(&sheet, IDCANCEL);
                });
                EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_TEMPLATE + r.kind));
                ASSERT_EQ(boxes.texts().size(), told + (r.says ? 1 : 0));
                if (r.says)
                    EXPECT_TRUE(boxes.texts().back().contains(QString::fromLatin1(r.says)))
                        << boxes.texts().back().toStdString();
                EXPECT_TRUE(templateOf(r.kind).isEqual(*before)) << "the template is as it was";
            }

            for (const Row& r : rows) {
                SCOPED_TRACE(r.button);
                dialogs.expect(QString::fromLatin1(r.sheet), [&](QDialog& sheet) {
                    for (const Edit& e : r.edits)
                        e(sheet);
                    if (r.kind == Dlg::kLines)
                        bvtest::saveShot(&sheet, "dxf-import-member-template.png");
                    CDlgItems::click(&sheet, IDOK);
                });
                // Queued after the sheet's own step, since the picker opens from inside the sheet.
                for (const auto& [title, step] : r.pickers)
                    dialogs.expect(title, step);
                EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_TEMPLATE + r.kind));
            }
            bvtest::saveShot(&d, "dxf-import-options-every-kind.png");
            // The counts are shown once the options are accepted, so the box must be expected
            // before OK is clicked.
            boxes.expect("Imported 47 nodes, 39 members, and 1 plates. ", IDOK);
            CDlgItems::click(&d, IDOK);
        });
        run(ID_IMPORT_DXF);
    }
    // The nodes add up as 1 for the point, 2 for the line, 3 for the polyline, 12 for the circle,
    // 12 for the ellipse, 13 for the arc and 4 for the solid, 47 in all. The arc is open, so it
    // has one node more than its 12 pieces. The members are 1 + 2 + 12 + 12 + 12 = 39.
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 47);
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 39);
    ASSERT_EQ(theModel.elements(eePlanar, EScope::All).size(), 1);
    // Returns how many objects carry the row's prefix and checks each of them on the way. Nodes
    // have their own accessor; solids are looked for among the plates and the remaining kinds
    // among the members, where the prefix tells them apart.
    auto objectsLike = [](const Row& r) {
        if (r.kind == Dlg::kPoints)
            return namedLike(
                QString::fromLatin1(r.prefix), theModel.nodes(EScope::All).size(),
                [](int i) -> const CData* { return theModel.node(i, EScope::All); }, r.check);
        const int kind = r.kind == Dlg::kSolids ? eePlanar : eeMember;
        return namedLike(
            QString::fromLatin1(r.prefix), theModel.elements(kind, EScope::All).size(),
            [kind](int i) -> const CData* { return theModel.element(kind, i, EScope::All); }, r.check);
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        EXPECT_EQ(objectsLike(r), r.made);
    }

    // The next import, into a project of its own, takes the same templates.
    app->currentDocument()->SetModifiedFlag(false);
    app->OnFileNew();
    // This import accepts the options without opening a sheet, so the names and properties checked
    // next can come only from the templates kept since the first import.
    importDrawing(path, {"Imported 47 nodes, 39 members, and 1 plates. "});
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("again: ") + r.button);
        EXPECT_EQ(objectsLike(r), r.made);
    }
    // Gives later tests the settings they would have had without this one.
    appState().dxfImport = kept;
    Dlg::resetTemplates();
}
