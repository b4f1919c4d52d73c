// The DXF commands as a user meets them: File, Export, DXF File writes the model and says what it
// wrote; File Open of the drawing makes it a project of its own; File, Import, DXF File adds a
// drawing to the open model, warns of a drawing far from the origin, reports its counts and leaves
// nothing to undo; bad drawings and a failed export say why and change nothing.
#include "shell/ShellTestSupport.h"

#include "QMTCore/SafeFile.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"

#include <QFileDialog>
#include <QFileInfo>

#include <array>
#include <cerrno>

using bvtest::CommandTest;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

const QString kFar = QStringLiteral("Your DXF coordinates appear to be garbage! You may be able to Move the model "
                                    "(closer to the Origin) to make it visible.");

QString scratchFile(const QString& name)
{
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("dxf/") + name);
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    return [path](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        chooser.selectFile(path);
        QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
    };
}

QStringList placesOfNodes()
{
    QStringList out;
    for (int i = 1; i <= theModel.nodes(false); ++i) {
        const CNode* n = theModel.node(i, false);
        out << QStringLiteral("%1 %2 %3").arg(n->x()).arg(n->y()).arg(n->z());
    }
    out.sort();
    return out;
}

class DxfCommandsTest : public CommandTest
{
protected:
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
    CNode* a = node(0, 0, 0);
    CNode* b = node(240, 0, 0);
    CNode* c = node(240, 0, 144);
    CNode* d = node(0, 0, 144);
    member(a, d);
    member(d, c);
    member(c, b);
    ASSERT_TRUE(theController.add(new CPlanar(a, b, c, d)));
    const QStringList model = placesOfNodes();

    // The commands are there once the model has members or plates.
    checkRows("with members", {{ID_IMPORT_DXF, true, nullptr}, {ID_EXPORT_DXF, true, nullptr}});

    const QString path = scratchFile("portal.dxf");
    {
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
    CBVDocument* old = app->currentDocument();
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("DXF Import Options"), ScriptedDialogs::press(IDOK));
        ScriptedMessageBoxes boxes;
        boxes.expect("Current project is not saved. Save before closing?", IDNO);
        boxes.expect("Imported 4 nodes, 3 members, and 1 plates. ", IDOK);
        CBVDocument* doc = app->OpenDocumentFile(path);
        ASSERT_NE(doc, nullptr);
        EXPECT_NE(doc, old);
        EXPECT_TRUE(doc->GetPathName().endsWith("portal.bvp")) << doc->GetPathName().toStdString();
    }
    EXPECT_EQ(placesOfNodes(), model);
    EXPECT_EQ(theModel.elements(eeMember, false), 3);
    EXPECT_EQ(theModel.elements(eePlanar, false), 1);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

// An untitled project's export proposes its own name, never the file of the project opened
// before it (which the settings still name as the last project).
TEST_F(DxfCommandsTest, AnUntitledProjectsExportProposesNoEarlierFile)
{
    member(node(0, 0, 0), node(240, 0, 0));
    const QString last = ini.file().currentProjectPath;
    ini.file().currentProjectPath = QDir::toNativeSeparators(scratchFile("portal.bvp"));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("DXF Export Options"), ScriptedDialogs::press(IDOK));
        dialogs.expect(QStringLiteral("Export to DXF"), [](QDialog& d) {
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
    writeFile(far, drawingOfLines({{100000, 0, 0, 100120, 0, 0}}));
    const QString across = scratchFile("across.dxf");
    writeFile(across, drawingOfLines({{-100000, -5, -5, 100000, 5, 5}}));

    importDrawing(far, {kFar, "Imported 2 nodes, 1 members, and 0 plates. "});
    EXPECT_TRUE(theController.undoMenu().isEmpty()) << "the import cannot be undone";
    // Into a model with nodes: no warning, the new member joins the node that is there.
    const QString more = scratchFile("more.dxf");
    writeFile(more, drawingOfLines({{100120, 0, 0, 100120, 144, 0}}));
    importDrawing(more, {"Imported 1 nodes, 1 members, and 0 plates. "});
    EXPECT_EQ(theModel.elements(eeMember, false), 2);

    // A drawing that reaches over the origin never warns, however wide.
    app->currentDocument()->SetModifiedFlag(false);
    app->OnFileNew();
    ASSERT_EQ(theModel.nodes(false), 0);
    importDrawing(across, {"Imported 2 nodes, 1 members, and 0 plates. "});
}

TEST_F(DxfCommandsTest, BadDrawingsSayWhyAndChangeNothing)
{
    CNode* a = node(0, 0, 0);
    member(a, node(120, 0, 0));
    const QString undo = theController.undoMenu();
    const QStringList model = placesOfNodes();
    const QByteArray good = drawingOfLines({{0, 0, 0, 0, 144, 0}});
    const struct
    {
        const char* file;
        QByteArray bytes;
        const char* says;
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
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Import from DXF"), choose(path));
        // A drawing that reads well is scanned and its options asked first.
        if (c.scanned)
            dialogs.expect(QStringLiteral("DXF Import Options"), ScriptedDialogs::press(IDOK));
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        run(ID_IMPORT_DXF);
        ASSERT_EQ(boxes.texts().size(), 1) << c.file;
        EXPECT_TRUE(boxes.texts()[0].contains(QLatin1String(c.says))) << boxes.texts()[0].toStdString();
        EXPECT_TRUE(boxes.texts()[0].contains(QString::fromLatin1(c.file))) << "the message names the file";
        EXPECT_EQ(placesOfNodes(), model) << c.file;
        EXPECT_EQ(theController.undoMenu(), undo) << c.file;
    }

    // File Open of a bad drawing keeps the open project.
    theController.setProjectChanged();
    CBVDocument* doc = app->currentDocument();
    const QString path = scratchFile("empty.dxf");
    ScriptedMessageBoxes boxes;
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
    CSafeFile::setFaultForTests(
        [](CSafeFile::Step step, std::int64_t, std::int64_t) { return step == CSafeFile::Step::Write ? ENOSPC : 0; });
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("DXF Export Options"), ScriptedDialogs::press(IDOK));
        dialogs.expect(QStringLiteral("Export to DXF"), choose(path));
        ScriptedMessageBoxes boxes;
        boxes.expect(QDir::toNativeSeparators(path) + " already exists.\nDo you want to replace it?", IDYES);
        boxes.answer(IDOK);
        run(ID_EXPORT_DXF);
        ASSERT_EQ(boxes.texts().size(), 2);
        EXPECT_TRUE(boxes.texts()[1].contains("not enough space")) << boxes.texts()[1].toStdString();
        EXPECT_TRUE(boxes.texts()[1].contains("The file that was there is unchanged."));
    }
    CSafeFile::setFaultForTests({});
    EXPECT_EQ(fileBytes(path), "the drawing of yesterday");
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList({"old.dxf*"}, QDir::Files), QStringList{"old.dxf"});
}

TEST_F(DxfCommandsTest, WhenTheCommandsAreThereAndTheMessageOnlyItems)
{
    checkRows("empty model",
              {{ID_IMPORT_DXF, true, nullptr},
               {ID_EXPORT_DXF, false, "there are no valid objects to export, or file is Read Only."}});
    node(0, 0, 0);
    checkRows("nodes only", {{ID_EXPORT_DXF, false, "there are no valid objects to export, or file is Read Only."}});
    theProject.mode(pmReadOnly);
    checkRows("read only", {{ID_IMPORT_DXF, false, "the project is in a 'read only' mode."}});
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
    member(theModel.node(1, false), node(120, 0, 0));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Import from DXF"), [](QDialog& d) { d.reject(); });
    dialogs.expect(QStringLiteral("Import from DXF"), choose(path));
    dialogs.expect(QStringLiteral("DXF Import Options"), ScriptedDialogs::press(IDCANCEL));
    dialogs.expect(QStringLiteral("DXF Export Options"), ScriptedDialogs::press(IDCANCEL));
    run(ID_IMPORT_DXF);
    run(ID_IMPORT_DXF);
    run(ID_EXPORT_DXF);
    EXPECT_EQ(theModel.nodes(false), 2);
    EXPECT_EQ(theModel.elements(eeMember, false), 1);
}

} // namespace
