// The project bar: its tabs follow the window type, its creation tree lists the standard
// structures and model objects by structure type and the custom report styles, and a
// double-click or a drag out of the tree to the right does what the item stands for.
#include "shell/ShellTestSupport.h"

#include "common/OfficeFiles.h"
#include "common/ScriptedDialogs.h"

#include "QMTData/LoadCase.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/ReportTable.h"
#include "QMTData/StyleManager.h"
#include "QMTData/WindowFilter.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/inspectors/FilterGrids.h"
#include "dialogs/model/StandardStructureGenerator.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ReportView.h"
#include "shell/CreateTree.h"
#include "shell/GenerateStandardTree.h"
#include "shell/ProjectBar.h"
#include "shell/ReportTree.h"
#include "shell/commands/AnalysisCommands.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/HelpContext.h"

#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

using bvtest::child;
using bvtest::doubleClick;
using bvtest::labelPoint;
using bvtest::NewProjectTest;
using bvtest::ScriptedMessageBoxes;

namespace {

// The texts of the children of an item (TVI_ROOT: the root items).
QStringList texts(const CTreeCtrl& tree, HTREEITEM parent)
{
    // Walks one level only, in display order; grandchildren are not listed, and an item without
    // children gives an empty list.
    QStringList list;
    for (HTREEITEM i = tree.GetChildItem(parent); i; i = tree.GetNextSiblingItem(i))
        list << tree.GetItemText(i);
    return list;
}

// Presses the item, drags it to the point and releases it there.
void drag(CTreeCtrl& tree, HTREEITEM item, QPoint to)
{
    // The item is scrolled into view first, since the label's point is taken from where the item
    // then stands.
    tree.EnsureVisible(item);
    const QPoint from = labelPoint(tree, item);
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, from);
    // The pointer moves in two steps, first 2 pixels beside the press and then straight to the
    // target. The target may lie outside the viewport, which is how the tests drop to the right of
    // the tree.
    QTest::mouseMove(tree.viewport(), QPoint(from.x() + 2, from.y()));
    QTest::mouseMove(tree.viewport(), to);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, to);
}

// Gives each test a project with the Create tab in front and undoes the global state the tests
// touch: the structure type, the standard shapes and the custom styles. The bar and tree pointers
// are taken once in SetUp, so a test that opens another document has to ask for the tree again.
class ProjectBarTest : public NewProjectTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the main frame used below comes from it.
        NewProjectTest::SetUp();
        bar = f->projectBar();
        tree = bar->createTree();
        ASSERT_NE(tree, nullptr);
        f->resize(1200, 900);
        showCreateTab();
    }
    void TearDown() override
    {
        theStructure.setType(esSpaceFrame);
        theStandardGenerator.clear();
        theStyleManager().setStyleFile({});
        // Custom styles count from 1, and the list shrinks with each removal, so taking number 1
        // until none is left empties it.
        while (theStyleManager().customStyles() > 0)
            theStyleManager().removeCustomStyle(theStyleManager().customStyle(1), 2);
        NewProjectTest::TearDown();
    }

    // A shape file of the given title lines (version 2), read by the program's generator; the
    // tree then lists it for the structure type the test takes next.
    void loadShapes(const QByteArray& titles, ETStructure next)
    {
        ASSERT_TRUE(shapes.isValid());
        const QString path = shapes.filePath(QStringLiteral("GenerateStandard6.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("~Version 2\n" + titles);
        // Closing writes out the buffered text before the generator opens the same file.
        file.close();
        ASSERT_TRUE(theStandardGenerator.ReadData(path));
        // The tree lists the structures again only for another structure type.
        theStructure.setType(next == esPlaneTruss ? esSpaceFrame : esPlaneTruss);
        // This fill makes the tree remember the type that is not wanted. For a test that goes on
        // with esSpaceFrame the type here is esPlaneTruss, so the test's own refresh sees a change
        // and lists the new shapes.
        bar->refreshCreateTree();
    }

    // The Create tab in front, as the user sees it.
    void showCreateTab()
    {
        // The tab is enabled first because clearing the bar disables every tab.
        bar->tabs()->setTabEnabled(CProjectBar::tabCreate, true);
        bar->tabs()->setCurrentIndex(CProjectBar::tabCreate);
        bvtest::settle(bar);
    }
    // Looks the heading up afresh on each call; a handle kept from before a refill may belong to
    // an item that has been replaced.
    HTREEITEM root(const QString& text) const { return child(*tree, TVI_ROOT, text); }
    // The texts under a heading; none when the heading is not there.
    QStringList under(const QString& heading) const
    {
        HTREEITEM item = root(heading);
        // A missing heading and a heading without children give the same empty list, so tests
        // compare the root texts as well where the difference matters.
        return item ? texts(*tree, item) : QStringList();
    }

    // Both pointers are borrowed from the main frame; the fixture never deletes them.
    CProjectBar* bar = nullptr;
    CCreateTree* tree = nullptr;
    // The folder is removed with the fixture object, thus after TearDown has cleared the generator
    // that read from it.
    QTemporaryDir shapes;
};

// Only the window type is set; the rest of the filter keeps its default values.
CWindowFilter filterOf(int type)
{
    CWindowFilter filter;
    filter.setWindowType(type);
    return filter;
}

} // namespace

// Checks the tabs in three stages: every window type after a clear, the same type twice in a row,
// and the return of a type after a clear.
TEST_F(ProjectBarTest, TabsFollowTheWindowType)
{
    struct Row
    {
        int type;
        const char* label;
        // Indexed by tab number, in the order of the bar's tab constants.
        bool enabled[5];
        int activated; // -1: the tab shown before stays
    };
    const Row rows[] = {
        {wtModel, "Modify", {true, true, true, true, true}, -1},
        {wtResults, "Results", {true, true, true, false, true}, -1},
        {wtDesign, "Modify", {true, true, true, false, true}, -1},
        {wtReport, "Modify", {true, true, false, false, false}, CProjectBar::tabModify},
        {wtMemberGraph, "Results", {true, false, true, false, false}, CProjectBar::tabFilter},
        {wtNodeGraph, "Results", {true, false, true, false, false}, CProjectBar::tabFilter},
        {wtInfluenceGraph, "Results", {true, false, true, false, false}, CProjectBar::tabFilter},
        {wtMultiInfluenceGraph, "Results", {true, false, true, false, false}, CProjectBar::tabFilter},
    };
    QTabWidget* tabs = bar->tabs();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // Clearing makes the bar forget the last type, so each row counts as a change of window.
        // The Create tab is then put in front, and a row with -1 must leave it there.
        bar->clear();
        tabs->setCurrentIndex(CProjectBar::tabCreate);
        bar->OnWindowChange(filterOf(row.type));
        EXPECT_EQ(bar->lastWindowType(), row.type);
        EXPECT_EQ(tabs->tabText(CProjectBar::tabModify), QString::fromLatin1(row.label));
        for (int tab = 0; tab < 5; ++tab)
            EXPECT_EQ(tabs->isTabEnabled(tab), row.enabled[tab]) << "tab " << tab;
        EXPECT_EQ(tabs->currentIndex(), row.activated < 0 ? int(CProjectBar::tabCreate) : row.activated);
    }

    // A second model window leaves the tabs as they are; a report window always sets them again.
    bar->clear();
    bar->OnWindowChange(filterOf(wtModel));
    // The Grid tab is disabled and Cut put in front by hand. A model window normally enables every
    // tab, so if the second call set the tabs again, the checks below would see Grid enabled.
    tabs->setTabEnabled(CProjectBar::tabGrid, false);
    tabs->setCurrentIndex(CProjectBar::tabCut);
    bar->OnWindowChange(filterOf(wtModel));
    EXPECT_FALSE(tabs->isTabEnabled(CProjectBar::tabGrid));
    EXPECT_EQ(tabs->currentIndex(), int(CProjectBar::tabCut));
    bar->OnWindowChange(filterOf(wtReport));
    // The same trick for a report window, with the opposite result: the Filter tab enabled by hand
    // must be disabled again and Modify must return to the front.
    tabs->setTabEnabled(CProjectBar::tabFilter, true);
    tabs->setCurrentIndex(CProjectBar::tabCreate);
    bar->OnWindowChange(filterOf(wtReport));
    EXPECT_FALSE(tabs->isTabEnabled(CProjectBar::tabFilter));
    EXPECT_EQ(tabs->currentIndex(), int(CProjectBar::tabModify));

    // Closing disables every tab; the same window type then sets them again.
    bar->clear();
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_FALSE(tabs->isTabEnabled(tab)) << "tab " << tab;
    // With -1 as last type no real window type can match it, which is why the next window change
    // always sets the tabs.
    EXPECT_EQ(bar->lastWindowType(), -1);
    bar->OnWindowChange(filterOf(wtReport));
    EXPECT_TRUE(tabs->isTabEnabled(CProjectBar::tabModify));
    // The type before this clear was also wtReport, so the tabs come back only because the clear
    // has wiped the remembered type.
    bar->clear();
    bar->OnWindowChange(filterOf(wtReport));
    EXPECT_TRUE(tabs->isTabEnabled(CProjectBar::tabCreate));
}

// Another tab is in front when the node is selected, so finding Modify in front afterwards shows
// that the selection brought it there.
TEST_F(ProjectBarTest, AModifyGridThatTakesTheSelectionComesToTheFront)
{
    CNode* n = new CNode(0, 0, 0);
    ASSERT_TRUE(theController.add(n));
    // The bar first learns of the model window, which enables the tabs that the test switches
    // between.
    bar->OnWindowChange(f->windows().activeGraphicView()->filter());
    bar->tabs()->setCurrentIndex(CProjectBar::tabGrid);
    n->select();
    CWindowFilter& filter = f->windows().activeGraphicView()->filter();
    bar->OnSelectionChange(nullptr, &filter);
    EXPECT_EQ(bar->tabs()->currentIndex(), int(CProjectBar::tabModify));
}

TEST_F(ProjectBarTest, TheTabsTakeEightyThreePercentOfAShortBar)
{
    QWidget* inside = bar->widget();
    QWidget* pane = BVHelpPane.window();
    for (int height : {37, 100, 451}) {
        SCOPED_TRACE(height);
        inside->resize(180, height);
        // The factor is a float widened to double, slightly below 0.83, and the product is cut,
        // not rounded. Height 100 gives 82.99999, so the tabs take 82 pixels and the pane 18;
        // height 451 gives 374 and 77; height 37 gives 30 and 7. A plain double 0.83 or rounding
        // could shift the border by a pixel.
        const int tabs = int(double(height) * double(0.83f));
        EXPECT_EQ(bar->tabs()->geometry(), QRect(0, 0, 180, tabs));
        // The pane starts exactly where the tabs end and takes the rest, so the two neither
        // overlap nor leave a gap.
        EXPECT_EQ(pane->geometry(), QRect(0, tabs, 180, height - tabs));
    }
    EXPECT_EQ(int(37 * double(0.83f)), 30) << "truncated toward zero";
}

// The answer depends on the height of the point and on the active tab. Below the strip, Create and
// Cut answer with their own id and store it, while the tabs with a grid answer 0 and leave the
// stored id alone. On the strip the stored id is the answer, or the bar's own id when none is
// stored.
TEST_F(ProjectBarTest, HelpHitTestAnswersForTheActiveTabBelowTheStrip)
{
    QWidget* inside = bar->widget();
    inside->resize(240, 600);
    bvtest::settle(inside);
    // The strip's height depends on font and style, so the test points are measured from it
    // instead of being fixed.
    const int strip = bar->tabs()->tabBar()->height();
    ASSERT_GT(strip, 0);
    // The point 40 pixels below the strip has to lie within the tabs, or the "page" cases would
    // hit the help pane instead.
    ASSERT_LT(strip + 40, bar->tabs()->height());
    const int page = strip + 40;                 // over the active tab's page
    const int pane = bar->tabs()->height() + 10; // over the help pane below the tabs
    const DWORD kBefore = 4711;                  // the last help id of another window
    // The cases fix the border too: a point at y equal to the strip's height still belongs to the
    // strip, and one pixel further down belongs to the page.
    struct Case
    {
        const char* what;
        int tab;
        int y;
        DWORD stored;
        LRESULT answer;
        DWORD storedAfter;
    } cases[] = {
        {"Create page", CProjectBar::tabCreate, page, kBefore, 21084, 21084},
        {"Create page, none stored", CProjectBar::tabCreate, page, 0, 21084, 21084},
        {"help pane under the Create tab", CProjectBar::tabCreate, pane, kBefore, 21084, 21084},
        {"Modify page: the grid answers itself", CProjectBar::tabModify, page, kBefore, 0, kBefore},
        {"Filter page", CProjectBar::tabFilter, page, kBefore, 0, kBefore},
        {"Grid page, none stored", CProjectBar::tabGrid, page, 0, 0, 0},
        {"Cut page", CProjectBar::tabCut, page, kBefore, 21088, 21088},
        {"Cut page just below the strip", CProjectBar::tabCut, strip + 1, kBefore, 21088, 21088},
        {"tab strip keeps the last id", CProjectBar::tabCut, strip / 2, kBefore, LRESULT(kBefore), kBefore},
        {"bottom row of the strip", CProjectBar::tabCreate, strip, kBefore, LRESULT(kBefore), kBefore},
        {"tab strip, none stored: the bar's id", CProjectBar::tabModify, 2, 0, 20777, 20777},
    };
    // The last help id is global, so it is saved here and put back after the loop; the checks in
    // between do not leave the function early.
    const DWORD saved = gLastHelpId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->tabs()->setTabEnabled(c.tab, true);
        bar->tabs()->setCurrentIndex(c.tab);
        gLastHelpId = c.stored;
        // The point is packed with x in the low word and y in the high word; x stays at 30, as
        // only the height matters to these cases.
        EXPECT_EQ(bar->OnHelpHitTest(0, MAKELPARAM(30u, UINT(c.y))), c.answer);
        EXPECT_EQ(gLastHelpId, c.storedAfter);
    }
    gLastHelpId = saved;
}

// An item value is (provider + 1) * 100000 + id. So 200356 is provider 1 with id 356, and 299999
// is the last value of provider 1. Values below 100000 or from 300000 on belong to no provider.
TEST_F(ProjectBarTest, ItemValuesCarryTheProviderAndTheItem)
{
    struct Row
    {
        // The value is unsigned: -100000 wraps to a huge number, which has to be refused like the
        // other values out of range.
        DWORD_PTR value;
        bool decodes;
        int provider;
        int id;
    };
    const Row rows[] = {
        {100000, true, 0, 0},     {110000, true, 0, 10000},
        {101006, true, 0, 1006},  {200000 + 356, true, 1, 356},
        {210000, true, 1, 10000}, {299999, true, 1, 99999},
        {99999, false, 0, 0},     {300000, false, 0, 0},
        {0, false, 0, 0},         {DWORD_PTR(-100000), false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        // The -7 is a marker that no row expects, so the checks also show that a refused value
        // leaves both outputs untouched.
        int provider = -7;
        int id = -7;
        EXPECT_EQ(CCreateTree::decodeValue(row.value, provider, id), row.decodes);
        EXPECT_EQ(provider, row.decodes ? row.provider : -7);
        EXPECT_EQ(id, row.decodes ? row.id : -7);
        // Encoding is compared only for values that decode, since a refused one has no provider
        // and id to encode.
        if (row.decodes)
            EXPECT_EQ(CCreateTree::encodeValue(row.provider, row.id), row.value);
    }
    EXPECT_EQ(CReportTree::styleItemId(3), 868);
    EXPECT_EQ(CReportTree::styleOfItemId(868), 3);
    // Ids that stand for no style give 0, which is free for this because styles count from 1.
    EXPECT_EQ(CReportTree::styleOfItemId(10000), 0);
    EXPECT_EQ(CReportTree::styleOfItemId(100), 0);
    TVITEM item;
    item.text = QStringLiteral("x");
    // The tree has providers 0 and 1 only; an item for provider 2 would get a value from 300000
    // on, which cannot be decoded, so the insertion is refused.
    EXPECT_EQ(tree->insertItem(2, item, TVI_ROOT, TVI_LAST), nullptr);
}

// Each title carries codes for the structure types it suits and a word for its category. "Water
// Tank" has SF and ST, so it appears under Plates & Tanks for the two space types and is missing
// for the plane ones. "No Codes" is listed nowhere.
TEST_F(ProjectBarTest, StandardStructuresAreListedByCategoryForTheStructureType)
{
    loadShapes("[Pratt Truss] {PT ST TRUSS}\n"
               "[Space Frame Bay] {SF FRAME}\n"
               "[Portal Frame] {PF SF FRAME}\n"
               "[Water Tank] {SF ST TANKS}\n"
               "[Hip Roof] {PF SF ROOF}\n"
               "[No Codes]\n",
               esPlaneTruss);
    struct Row
    {
        ETStructure type;
        // A category without entries gets no heading at all: plane trusses show neither Frames nor
        // Roof Systems.
        QStringList roots;
        QStringList trusses, frames, plates, roofs;
    };
    // The cylindrical mesh is offered for the space types only. The built-in meshes come before
    // the shapes read from the file.
    const QStringList meshes{"Quadrilateral Mesh", "Circular Disk Mesh", "Cylindrical Mesh"};
    const QStringList planeMeshes{"Quadrilateral Mesh", "Circular Disk Mesh"};
    const Row rows[] = {
        {esPlaneTruss,
         {"Model Objects", "Trusses", "Plates & Tanks", "Report Styles"},
         {"Pratt Truss"},
         {},
         planeMeshes,
         {}},
        {esPlaneFrame,
         {"Model Objects", "Frames", "Plates & Tanks", "Roof Systems", "Report Styles"},
         {},
         {"Portal Frame"},
         planeMeshes,
         {"Hip Roof"}},
        {esSpaceTruss,
         {"Model Objects", "Trusses", "Plates & Tanks", "Report Styles"},
         {"Pratt Truss"},
         {},
         meshes + QStringList{"Water Tank"},
         {}},
        {esSpaceFrame,
         {"Model Objects", "Frames", "Plates & Tanks", "Roof Systems", "Report Styles"},
         {},
         {"Space Frame Bay", "Portal Frame"},
         meshes + QStringList{"Water Tank"},
         {"Hip Roof"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.type));
        theStructure.setType(row.type);
        bar->refreshCreateTree();
        // The order counts in these comparisons. Shapes keep the order of the file, so "Space
        // Frame Bay" stands before "Portal Frame".
        EXPECT_EQ(texts(*tree, TVI_ROOT), row.roots);
        EXPECT_EQ(under("Trusses"), row.trusses);
        EXPECT_EQ(under("Frames"), row.frames);
        EXPECT_EQ(under("Plates & Tanks"), row.plates);
        EXPECT_EQ(under("Roof Systems"), row.roofs);
        EXPECT_EQ(texts(*tree, root("Model Objects")),
                  (QStringList{"Single Node", "Multiple Nodes", "Members", "Plate", "Cable", "Spring Support",
                               "Rigid Diaphragm"}));
        EXPECT_TRUE(tree->GetItemState(root("Model Objects"), TVIS_EXPANDED));
    }

    // The same structure type again changes nothing (the items stay the very same); another
    // replaces them without duplicates.
    HTREEITEM frames = root("Frames");
    bar->refreshCreateTree();
    EXPECT_EQ(root("Frames"), frames);
    theStructure.setType(esPlaneFrame);
    bar->refreshCreateTree();
    // A project change after the refresh finds the same structure type and must not add the
    // headings a second time.
    bar->OnProjectChange(f->windows().activeGraphicView()->filter());
    EXPECT_EQ(texts(*tree, TVI_ROOT),
              (QStringList{"Model Objects", "Frames", "Plates & Tanks", "Roof Systems", "Report Styles"}));
    EXPECT_EQ(under("Frames"), QStringList{"Portal Frame"});

    // Item values: a structure is its shape index + 2; the images follow the category.
    HTREEITEM portal = child(*tree, root("Frames"), QStringLiteral("Portal Frame"));
    int provider = -1, id = -1;
    ASSERT_TRUE(CCreateTree::decodeValue(tree->GetItemData(portal), provider, id));
    EXPECT_EQ(provider, 0);
    // Shapes count from 1, and "Portal Frame" is the third title of the file, so its id is 3 + 2 =
    // 5. Its position under the Frames heading plays no part.
    EXPECT_EQ(id, 5);
    int image = -1, selected = -1;
    tree->GetItemImage(portal, image, selected);
    EXPECT_EQ(image, 2);
}

// Tries a heading, a model object and a standard structure in turn. The project has too few nodes
// for a plate, so the message box asking for them serves as proof that the create command was
// reached.
TEST_F(ProjectBarTest, DoubleClicksAndDropsDoWhatTheItemsStandFor)
{
    loadShapes("[Portal Frame] {SF FRAME}\n", esSpaceFrame);
    theStructure.setType(esSpaceFrame);
    bar->refreshCreateTree();
    showCreateTab();
    // This point lies 40 pixels beyond the right edge of the tree, where a release counts as a
    // drop into the window.
    const QPoint right(tree->GetClientRect().right() + 40, 20);

    // A heading only opens and closes.
    HTREEITEM frames = root("Frames");
    // Collapsed first, so that the double-click has to open it.
    tree->Expand(frames, TVE_COLLAPSE);
    {
        ScriptedMessageBoxes boxes; // none may appear
        doubleClick(*tree, frames);
        EXPECT_TRUE(tree->GetItemState(frames, TVIS_EXPANDED));
    }

    // A model object asks the main frame to create it: a plate needs three nodes.
    HTREEITEM plate = child(*tree, root("Model Objects"), QStringLiteral("Plate"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Please create at least three nodes created before you try to create a plate."),
                     IDOK);
        doubleClick(*tree, plate);
        EXPECT_EQ(boxes.texts().size(), 1);
    }
    // The pressed item is remembered by its id without the provider part, and it stays known after
    // the double-click.
    EXPECT_EQ(tree->pressedItemId(), 1003);

    // Released over the tree it creates nothing; released to the right of the tree it does.
    {
        ScriptedMessageBoxes boxes;
        // This release is 5 pixels above the lower edge, still inside the tree, so the drag must
        // end without a message.
        drag(*tree, plate, QPoint(20, tree->GetClientRect().bottom() - 5));
        EXPECT_TRUE(boxes.texts().isEmpty());
        boxes.expect(QStringLiteral("Please create at least three nodes created before you try to create a plate."),
                     IDOK);
        drag(*tree, plate, right);
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_FALSE(tree->isOutside()) << "the release ends the drag";
    }

    // A standard structure goes to the wizard.
    HTREEITEM portal = child(*tree, frames, QStringLiteral("Portal Frame"));
    {
        ScriptedMessageBoxes boxes;
        // Any text is accepted here and examined afterwards, because only the structure's name in
        // it matters.
        boxes.answer(IDOK);
        doubleClick(*tree, portal);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Portal Frame")));
    }
    auto* generator = dynamic_cast<CGenerateStandardTree*>(tree->provider(0));
    ASSERT_NE(generator, nullptr);
    // "Portal Frame" is the only title in this file, so its shape index is 1 and the id handed to
    // the generator is 1 + 2 = 3.
    EXPECT_EQ(generator->lastChosen(), 3);
    EXPECT_EQ(generator->cursorName(), QStringLiteral("GENERATE_CURSOR"));

    // After a press on a standard structure, hovering shows the pictures of structures and
    // meshes, never of model objects.
    HTREEITEM disk = child(*tree, root("Plates & Tanks"), QStringLiteral("Circular Disk Mesh"));
    // The last press was on the standard structure, which is the state that lets plain mouse moves
    // show pictures.
    tree->EnsureVisible(disk);
    QTest::mouseMove(tree->viewport(), labelPoint(*tree, disk));
    EXPECT_TRUE(BVHelpPane.isPictureShown());
    EXPECT_EQ(BVHelpPane.pictureSelection().fixedPicture, 1);
    QTest::mouseMove(tree->viewport(), labelPoint(*tree, plate));
    EXPECT_FALSE(BVHelpPane.isPictureShown());
    // Cancelling forgets the pressed item, so both the provider and the id return to their "none"
    // values.
    tree->cancelDrag();
    EXPECT_EQ(tree->pressedProvider(), CCreateTree::kNoProvider);
    EXPECT_EQ(tree->pressedItemId(), -1);
}

// The names mix upper and lower case on purpose: "member end forces" has to stand between "Beam
// Check" and "Zeta Forces", whereas an order by character code would put it last.
TEST_F(ProjectBarTest, ReportStylesAreSortedRefilledAndOpened)
{
    QTemporaryDir styles;
    theStyleManager().setStyleFile(QDir(styles.path()).filePath(QStringLiteral("styles.bvstyles")));
    // Only this test's styles (a test before may have left some).
    while (theStyleManager().customStyles() > 0)
        theStyleManager().removeCustomStyle(theStyleManager().customStyle(1), 2);
    for (const char* name : {"Zeta Forces", "member end forces", "Beam Check"}) {
        CReport style(QString::fromLatin1(name));
        style.addObject(std::make_unique<CReportTable>(1));
        // The manager takes ownership of a copy, and an empty string as the result means that the
        // style was accepted.
        ASSERT_TRUE(theStyleManager().addCustomStyle(std::make_unique<CReport>(style)).isEmpty());
    }
    ASSERT_TRUE(theController.add(new CNode(0, 0, 0)));
    bar->refreshCreateTree();
    HTREEITEM heading = root("Report Styles");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(texts(*tree, heading), (QStringList{"Beam Check", "member end forces", "Zeta Forces"}));

    // A style saved later appears at once.
    CReport added(QStringLiteral("Another"));
    added.addObject(std::make_unique<CReportTable>(1));
    ASSERT_TRUE(theStyleManager().addCustomStyle(std::make_unique<CReport>(added)).isEmpty());
    // The structure type is unchanged here, yet the styles are filled again; only the structure
    // lists are skipped for the same type.
    bar->refreshCreateTree();
    // The heading is looked up again because the refill may have replaced the item.
    heading = root("Report Styles");
    EXPECT_EQ(texts(*tree, heading), (QStringList{"Another", "Beam Check", "member end forces", "Zeta Forces"}));
    // Refilling must not leave the old heading beside the new one.
    EXPECT_EQ(texts(*tree, TVI_ROOT).count(QStringLiteral("Report Styles")), 1);

    showCreateTab();
    CReportView* view = f->activeReportView();
    ASSERT_NE(view, nullptr);
    // The name is kept as text because the active report may be another one after the drops.
    const QString before = view->report().name();

    // Released over the tree nothing opens; released to the right of it the style opens.
    HTREEITEM beam = child(*tree, heading, QStringLiteral("Beam Check"));
    drag(*tree, beam, QPoint(20, tree->GetClientRect().bottom() - 5));
    EXPECT_EQ(f->activeReportView()->report().name(), before);
    drag(*tree, beam, QPoint(tree->GetClientRect().right() + 40, 20));
    ASSERT_NE(f->activeReportView(), nullptr);
    EXPECT_EQ(f->activeReportView()->report().name(), QStringLiteral("Beam Check"));

    // A double-click opens the style; the heading only opens and closes.
    doubleClick(*tree, child(*tree, heading, QStringLiteral("Zeta Forces")));
    EXPECT_EQ(f->activeReportView()->report().name(), QStringLiteral("Zeta Forces"));
    doubleClick(*tree, heading);
    EXPECT_EQ(f->activeReportView()->report().name(), QStringLiteral("Zeta Forces"));

    // A style deleted after the fill opens nothing.
    HTREEITEM another = child(*tree, heading, QStringLiteral("Another"));
    // The tree is not refreshed after the removal, so the item is still there and its id points to
    // a style that no longer exists.
    theStyleManager().removeCustomStyle(theStyleManager().findCustomStyle(QStringLiteral("Another")), 2);
    doubleClick(*tree, another);
    EXPECT_EQ(f->activeReportView()->report().name(), QStringLiteral("Zeta Forces"));
}

// As a new user would: an example opened and analysed, the tabs following the model window, its
// report tab and a member graph; in the Create tab a standard structure hovered and a custom
// report style opened by a double-click.
TEST_F(ProjectBarTest, TrialTheTabsFollowTheWindowsAndTheCreateTabWorks)
{
    loadShapes("[Pratt Truss] {PT PF ST SF TRUSS}\n"
               "[Portal Frame] {PF SF FRAME}\n"
               "[Multi-Bay Frame] {PF SF FRAME}\n"
               "[Water Tank] {SF ST TANKS}\n"
               "[Continuous Beam] {PF SF FLOOR}\n"
               "[Shear Wall] {PF SF WALL}\n"
               "[Spread Footing] {SF FOOTING}\n"
               "[Gable Roof] {PF SF ROOF}\n",
               esPlaneFrame);
    CReport style(QStringLiteral("Node Coordinates"));
    style.addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
    ASSERT_TRUE(theStyleManager().addCustomStyle(std::make_unique<CReport>(style)).isEmpty());
    CReport forces(QStringLiteral("Member End Forces"));
    forces.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    ASSERT_TRUE(theStyleManager().addCustomStyle(std::make_unique<CReport>(forces)).isEmpty());

    f->resize(1400, 950);
    ASSERT_NE(app->OpenDocumentFile(gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp")), nullptr);
    {
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        // Analysis may ask questions; the scripted boxes give the default answers so that the test
        // does not wait for a user.
        f->commands<CAnalysisCommands>()->OnAnalyzeNow();
    }
    // Opening the document came after SetUp, so the tree is taken from the bar again before it is
    // used.
    tree = bar->createTree();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    QTabWidget* tabs = bar->tabs();

    // The model window: every tab; its report tab: the report's tab 1 in front.
    window->selectTab(wtModel);
    // The activation is called directly, so the bar hears of the window without depending on which
    // window the desktop has made active.
    f->windows().activeGraphicView()->OnActivateView();
    EXPECT_EQ(bar->lastWindowType(), wtModel);
    EXPECT_TRUE(tabs->isTabEnabled(CProjectBar::tabGrid));
    tabs->setCurrentIndex(CProjectBar::tabCreate);
    window->selectTab(wtReport);
    window->reportView()->OnActivateView();
    EXPECT_EQ(bar->lastWindowType(), wtReport);
    EXPECT_EQ(tabs->currentIndex(), int(CProjectBar::tabModify));
    EXPECT_FALSE(tabs->isTabEnabled(CProjectBar::tabFilter));
    // A member graph: "Results", disabled, and the Filter tab in front.
    CLoadCase* lc = theProject.loadCase(lcService, 1);
    ASSERT_NE(lc, nullptr);
    f->windows().openMemberGraph(lc, 1);
    // The graph's checks run only if a graph window has really opened.
    if (f->windows().activeMemberGraph()) {
        EXPECT_EQ(bar->lastWindowType(), wtMemberGraph);
        EXPECT_EQ(tabs->tabText(CProjectBar::tabModify), QStringLiteral("Results"));
        EXPECT_FALSE(tabs->isTabEnabled(CProjectBar::tabModify));
        EXPECT_EQ(tabs->currentIndex(), int(CProjectBar::tabFilter));
    }
    window->selectTab(wtModel);

    // The Create tab: a standard structure hovered after a press shows its picture.
    showCreateTab();
    HTREEITEM frames = root("Frames");
    ASSERT_NE(frames, nullptr);
    HTREEITEM portal = child(*tree, frames, QStringLiteral("Portal Frame"));
    tree->EnsureVisible(portal);
    const QPoint onPortal = labelPoint(*tree, portal);
    // A press on a standard structure has to come first; without it, hovering alone would show no
    // picture.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onPortal);
    QTest::mouseMove(tree->viewport(), onPortal);
    EXPECT_TRUE(BVHelpPane.isPictureShown());
    EXPECT_TRUE(BVHelpPane.pictureSelection().standardShape);
    // Shape indexes count from 1, and "Portal Frame" is the second title of the file loaded above.
    EXPECT_EQ(BVHelpPane.pictureSelection().shapeIndex, 2);

    // A double-click on a custom report style opens it in the report tab.
    HTREEITEM heading = root("Report Styles");
    ASSERT_NE(heading, nullptr);
    // "Node Coordinates" was added first, so this order comes from sorting.
    EXPECT_EQ(texts(*tree, heading), (QStringList{"Member End Forces", "Node Coordinates"}));
    doubleClick(*tree, child(*tree, heading, QStringLiteral("Node Coordinates")));
    ASSERT_NE(f->activeReportView(), nullptr);
    EXPECT_EQ(f->activeReportView()->report().name(), QStringLiteral("Node Coordinates"));
    // Opening the style also switches the window to its report tab, and the bar has followed.
    EXPECT_EQ(bar->lastWindowType(), wtReport);

    // The picture: the Create tab with a structure's picture in the help pane.
    tabs->setCurrentIndex(CProjectBar::tabCreate);
    tree->SelectItem(portal);
    QTest::mouseMove(tree->viewport(), onPortal);
    bvtest::settle(f);
    bvtest::saveShot(f, "project-bar.png");
}

// Covers the menu entry, the refusal without a grid, a cancelled dialog and a real print to a PDF
// file, whose text is read back.
TEST_F(ProjectBarTest, TheBarsMenuPrintsTheGridOfTheActiveTab)
{
    QMenu menu;
    bar->OnExtendContextMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("&Print Grid"));
    EXPECT_EQ(menu.actions()[0]->data().toInt(), 3103);

    // The Create tab holds no grid.
    EXPECT_FALSE(bar->OnPrintGrid());

    // The Filter tab's grid goes to the printer chosen in the print dialog; a cancelled dialog
    // prints nothing.
    bar->OnWindowChange(f->windows().activeGraphicView()->filter());
    bar->tabs()->setCurrentIndex(CProjectBar::tabFilter);
    CGridCtrl* grid = bar->viewGrid();
    QString first;
    // Stops at the first row with text in column 0; that text is looked for in the printed page
    // later.
    for (int row = 0; row < grid->GetRowCount() && first.isEmpty(); ++row)
        first = grid->GetItemText(row, 0).trimmed();
    ASSERT_FALSE(first.isEmpty());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("grid.pdf"));
    {
        bvtest::ScriptedDialogs dialogs;
        // Cancelling has to come back as false, the same answer as for a tab without a grid.
        dialogs.then([](QDialog& d) { d.done(QDialog::Rejected); });
        EXPECT_FALSE(bar->OnPrintGrid());
    }
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            auto* print = dynamic_cast<QPrintDialog*>(&d);
            ASSERT_NE(print, nullptr);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            // Naming a PDF file keeps the test independent of installed printers.
            print->printer()->setOutputFileName(pdf);
            d.done(QDialog::Accepted);
        });
        EXPECT_TRUE(bar->OnPrintGrid());
    }
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // An empty list is taken to mean that the text tool is missing. The test is then skipped, but
    // only after the file itself was found to exist.
    const QStringList pages = bvtest::PdfPages(pdf);
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(pages[0].contains(first)) << pages[0].toStdString();
}
