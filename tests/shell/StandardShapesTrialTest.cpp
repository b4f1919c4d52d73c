// The standard shapes in the running program, tried as a new user would (until the wizard and the
// creation tree's drop start them): the settings name a copy of the shape file in which the Howe
// truss has a broken expression, so generating it says where and makes nothing; then the shipped
// file's Howe truss is generated at its sample values into the new project and shown in the
// graphic window. With BREVANT_SCREENSHOT_DIR set, the window is saved there (generated-howe.png).
#include "shell/ShellTestSupport.h"

#include "QMTData/DataFolder.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/model/StandardStructureGenerator.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/CreateTree.h"
#include "shell/ProjectBar.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

using bvtest::ScriptedMessageBoxes;

namespace {

class StandardShapesTrial : public bvtest::CommandTest
{
protected:
    void TearDown() override
    {
        ini.file().standardShapeFile = CFileSection::defaultStandardShapeFile();
        theStandardGenerator.ReadData();
        bvtest::CommandTest::TearDown();
    }
    static int shapeNamed(const QString& wanted)
    {
        for (int shape = 1; shape <= theStandardGenerator.umGetNumberOfMeshes(); ++shape) {
            QString title;
            theStandardGenerator.umGetMeshTitle(shape, title);
            if (title == wanted)
                return shape;
        }
        return 0;
    }
    // The Howe truss's records at its sample values: span 40 ft, height 8 ft, 8 panels.
    static void howeValues(int shape, CStandardStructureGenerator::MeshParameterInfo& p,
                           CStandardStructureGenerator::MeshGradationInfo& g)
    {
        ASSERT_EQ(theStandardGenerator.umGetParameterData(shape, p), meshSuccess);
        ASSERT_EQ(theStandardGenerator.umGetGradationData(shape, g, p.count), meshSuccess);
        ASSERT_EQ(p.count, 2);
        ASSERT_EQ(g.count, 1);
        p.values = {480, 96};
        g.values = {8};
    }
};

} // namespace

TEST_F(StandardShapesTrial, ABrokenShapeSaysWhereAndTheShippedHoweTrussIsMade)
{
    f->resize(1300, 900);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    const QString shipped = BVDataFilePath(QStringLiteral("GenerateStandard6.txt"));
    ASSERT_FALSE(shipped.isEmpty());

    // A copy with the Howe truss's top chord broken ("2*(" where "(2*" stood).
    QFile in(shipped);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray content = in.readAll();
    const QByteArray good = "BEM N (#-1)*L/N H*(1-SQRT((2*(#-1)/N-1)^2))";
    const qsizetype at = content.indexOf(good);
    ASSERT_GE(at, 0);
    content.replace(at, good.size(), "BEM N (#-1)*L/N H*(1-SQRT(2*((#-1)/N-1)^2))+");
    const int line = int(content.left(at).count('\n')) + 1;
    const QString copy = QDir(bvtest::scratchDir()).filePath(QStringLiteral("MyShapes.txt"));
    {
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    }
    ini.file().standardShapeFile = QDir::toNativeSeparators(copy);
    theStandardGenerator.ReadData();
    int howe = shapeNamed(QStringLiteral("Howe Truss"));
    ASSERT_NE(howe, 0);
    CStandardStructureGenerator::MeshParameterInfo p;
    CStandardStructureGenerator::MeshGradationInfo g;
    howeValues(howe, p, g);
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_EQ(theStandardGenerator.umGenerate(howe, p, g, CCoordinate(), f, CCoordinate(), 0, nullptr),
                  meshFailure);
        const QString text = boxes.texts().value(0);
        EXPECT_TRUE(text.contains(QStringLiteral("MyShapes.txt, line %1, column ").arg(line))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("ends too early"))) << text.toStdString();
    }
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0) << "nothing was made";
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 0);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
    // The other shapes of the copy are still there.
    EXPECT_GT(shapeNamed(QStringLiteral("Pratt Truss")), 0);

    // The shipped file: Howe at its sample values.
    ini.file().standardShapeFile = CFileSection::defaultStandardShapeFile();
    theStandardGenerator.ReadData();
    howe = shapeNamed(QStringLiteral("Howe Truss"));
    ASSERT_NE(howe, 0);
    howeValues(howe, p, g);
    EXPECT_EQ(theStandardGenerator.umGenerate(howe, p, g, CCoordinate(), f, CCoordinate(), 0, nullptr), meshSuccess);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 29);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 16);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generate Standard"));
    // The apex at mid-span, 8 ft up.
    bool apex = false;
    for (const CNode* n : theModel.nodes(EScope::All)) {
        apex = apex || (std::abs(n->x() - 240) < 1e-6 && std::abs(n->y() - 96) < 1e-6);
    }
    EXPECT_TRUE(apex);

    f->windows().activeGraphicFrame()->showMaximized();
    view()->zoomExtents(false);
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "generated-howe.png");

    // The Create tab lists the shipped shapes by category: the Howe truss among the trusses.
    CProjectBar* bar = f->projectBar();
    bar->refreshCreateTree();
    bar->tabs()->setTabEnabled(CProjectBar::tabCreate, true);
    bar->tabs()->setCurrentIndex(CProjectBar::tabCreate);
    CCreateTree* tree = bar->createTree();
    QStringList trusses;
    for (HTREEITEM heading = tree->GetRootItem(); heading; heading = tree->GetNextSiblingItem(heading)) {
        if (tree->GetItemText(heading) == QStringLiteral("Trusses")) {
            tree->Expand(heading, TVE_EXPAND);
            for (HTREEITEM item = tree->GetChildItem(heading); item; item = tree->GetNextSiblingItem(item))
                trusses << tree->GetItemText(item);
        }
    }
    EXPECT_TRUE(trusses.contains(QStringLiteral("Howe Truss"))) << trusses.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(trusses.contains(QStringLiteral("Space Truss"))) << "a space frame model offers the space truss";
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "create-tab-standard-shapes.png");
}
