// The cut-view tree of the project bar's "Cut" tab, clicked as a user clicks it: single, Ctrl and
// Shift choices written into the active window's layer set, the automatic cut views made again
// after a unit change, default names, creating, deleting and dragging cut views.
#include "../bench/FrameProjectGenerator.h"
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/LayerManager.h"
#include "QMTData/Model.h"
#include "QMTData/WindowFilter.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "graphics/ViewCamera.h"
#include "shell/AxisAlignedLayerDialog.h"
#include "shell/LayerTree.h"
#include "shell/ProjectBar.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>

#include <set>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// The tree's helpers: items by text, clicks on check boxes and drags as the user makes them.
class LayerTreeHelpers : public bvtest::CommandTest
{
protected:
    // The unit style is global, so the one saved when the fixture was constructed is put back for
    // the tests that follow, whatever this test switched to.
    void TearDown() override
    {
        Units::setStyle(m_style, false);
        CommandTest::TearDown();
    }
    // Shows the Cut tab and attaches the active window's filter to the tree.
    void showTree()
    {
        // The tree belongs to the project bar; the fixture only borrows the pointer.
        tree = f->projectBar()->layerTree();
        ASSERT_NE(tree, nullptr);
        f->projectBar()->show();
        f->projectBar()->tabs()->setCurrentIndex(CProjectBar::tabCut);
        QApplication::processEvents();
        // The tab is made current and laid out before this call, because the click helpers work
        // from the rows as they appear on screen.
        tree->OnProjectChange(&view()->filter());
        ASSERT_NE(tree->showAllItem(), nullptr);
    }

    // The item of the cut view named so under a group (null: none).
    HTREEITEM child(HTREEITEM group, const QString& text) const
    {
        // Looks at direct children only and compares the whole text, so a group has to be given
        // and a name in another group is not found.
        for (HTREEITEM i = tree->GetChildItem(group); i; i = tree->GetNextSiblingItem(i))
            if (tree->GetItemText(i) == text)
                return i;
        return nullptr;
    }
    // Counts from zero within the Y group, axis 1 of X, Y, Z. In the small frame index 1 is the
    // plane at y 144. An index past the end runs off the siblings and gives null.
    HTREEITEM yPlane(int i) const
    {
        HTREEITEM item = tree->GetChildItem(tree->planeGroup(1));
        for (; item && i > 0; --i)
            item = tree->GetNextSiblingItem(item);
        return item;
    }
    // The middle of the part of the item where the hit test answers flag, or (-1, -1).
    QPoint pointOn(HTREEITEM item, UINT flag) const
    {
        // Scrolled into view first, since a row outside the viewport has no place that could be
        // clicked.
        tree->scrollToItem(item);
        const QRect row = tree->visualItemRect(item);
        // Tries the row pixel by pixel and keeps the first and last hit, so no icon widths are
        // assumed here. If the flag is answered from x 40 to 52, the point returned is at x 46.
        int first = -1, last = -1;
        for (int x = row.left(); x < row.right(); ++x) {
            UINT where = 0;
            if (tree->HitTest(QPoint(x, row.center().y()), &where) == item && where == flag) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return first < 0 ? QPoint(-1, -1) : QPoint((first + last) / 2, row.center().y());
    }
    // Clicks the check box of an item as the user does.
    void clickCheck(HTREEITEM item, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A group has no check box, so the scan finds nothing and the sentinel stops the helper
        // before it clicks outside the viewport.
        const QPoint p = pointOn(item, TVHT_ONITEMSTATEICON);
        ASSERT_NE(p, QPoint(-1, -1)) << "no check box on " << tree->GetItemText(item).toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, p);
    }
    std::set<QString> checkedItems() const
    {
        // "Show All" is left out, so an empty set stands for the state in which no cut view is
        // chosen. Names are kept as a set: order does not matter, and two items with the same text
        // count once.
        std::set<QString> out;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (tree->GetCheck(*it) && *it != tree->showAllItem())
                out.insert(tree->GetItemText(*it));
        return out;
    }
    std::set<QString> filterLayers() const
    {
        std::set<QString> out;
        const CLayerSet& set = view()->filter().layerSet();
        // Layers of a set are numbered from 1 up to and including the count.
        for (int i = 1; i <= set.layers(); ++i)
            out.insert(set.layerName(i));
        return out;
    }
    void mouse(QEvent::Type type, const QPoint& p, Qt::MouseButtons buttons)
    {
        // A move is reported with no button as its cause, while press and release name the left
        // one. The buttons argument is the state after the event, so a release passes none.
        QMouseEvent e(type, p, tree->viewport()->mapToGlobal(p),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &e);
    }
    // Drags an item onto another (null: an empty place of the tree) as the user does.
    void drag(HTREEITEM from, HTREEITEM onto)
    {
        // The whole gesture is press, a short move that starts the drag, a move to the target, and
        // release. The highlight is checked before the release because it is cleared by then.
        const QPoint start = pointOn(from, TVHT_ONITEMLABEL);
        ASSERT_NE(start, QPoint(-1, -1));
        mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // The 12 pixels have to be enough for the tree to take the press as a drag. The assertion
        // below stops here if they are not.
        mouse(QEvent::MouseMove, start + QPoint(0, 12), Qt::LeftButton);
        ASSERT_TRUE(tree->isDragging());
        // A point just inside the bottom right corner stands for the empty place. With a null
        // target, the highlight check below confirms that no item lies there.
        QPoint end(tree->viewport()->width() - 2, tree->viewport()->height() - 2);
        if (onto) {
            // Finding this point may scroll the tree, which is harmless now because the start
            // point has already been used.
            end = pointOn(onto, TVHT_ONITEMLABEL);
            ASSERT_NE(end, QPoint(-1, -1));
        }
        mouse(QEvent::MouseMove, end, Qt::LeftButton);
        EXPECT_EQ(tree->GetDropHilightItem(), onto);
        mouse(QEvent::MouseButtonRelease, end, Qt::NoButton);
        EXPECT_FALSE(tree->isDragging());
        EXPECT_EQ(tree->GetDropHilightItem(), nullptr);
    }
    // Runs Create a Cut View with the dialog giving this name (the default when empty).
    void create(const QString& name, QString* proposed = nullptr)
    {
        // The script has to exist before the command is run, as the dialog opens and is answered
        // inside OnCreateCutView.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Custom View Volume"), [&](QDialog& d) {
            // Read before anything is typed, so this is the name the dialog offers and not the one
            // given by the test.
            if (proposed)
                *proposed = CDlgItems::text(&d, CAxisAlignedLayerDialog::IDC_NAME);
            if (!name.isEmpty()) {
                CDlgItems::type(&d, CAxisAlignedLayerDialog::IDC_NAME, name);
                // The signal is sent by hand so that whatever the dialog does when a field is left
                // has happened before OK is clicked.
                emit static_cast<QLineEdit*>(CDlgItems::find(&d, CAxisAlignedLayerDialog::IDC_NAME))->editingFinished();
            }
            CDlgItems::click(&d, IDOK);
        });
        tree->OnCreateCutView();
    }

    // Null until showTree() runs or a test sets it, so the helpers above must not be used earlier.
    CLayerTree* tree = nullptr;
    // Taken while the fixture is constructed, before SetUp, so it holds the style in force before
    // the test changed anything.
    int m_style = Units::currentStyle();
};

// A small frame: two storeys (y 0, 144, 288) of one bay along X (0, 240), in the plane z 0.
class LayerTreeTest : public LayerTreeHelpers
{
protected:
    void SetUp() override
    {
        // Y runs in the outer loop and X in the inner one, so the index is 2 * floor + column:
        // nodes[2] is (0, 144), nodes[3] is (240, 144) and nodes[5] is (240, 288). The tests rely
        // on this order.
        LayerTreeHelpers::SetUp();
        for (double y : {0.0, 144.0, 288.0})
            for (double x : {0.0, 240.0})
                nodes.push_back(node(x, y, 0));
        // Each level adds two columns and the beam on top of them: level 0 joins 0-2, 1-3 and 2-3,
        // level 1 joins 2-4, 3-5 and 4-5. The ground has no beam.
        for (int level = 0; level < 2; ++level) {
            member(nodes[size_t(2 * level)], nodes[size_t(2 * level + 2)]);
            member(nodes[size_t(2 * level + 1)], nodes[size_t(2 * level + 3)]);
            member(nodes[size_t(2 * level + 2)], nodes[size_t(2 * level + 3)]);
        }
        // Comes last, since the automatic cut views are made from the levels of the nodes already
        // in the model.
        showTree();
    }

    std::vector<CNode*> nodes;
};

using CutViewTrialTest = LayerTreeHelpers;

} // namespace

TEST_F(LayerTreeTest, TheTreeShowsTheFixedItemsAndTheAutomaticCutViewsInTheirGroups)
{
    EXPECT_EQ(tree->GetItemText(tree->showAllItem()), "Show All (Ignore Cut Views)");
    EXPECT_TRUE(tree->GetCheck(tree->showAllItem()));
    EXPECT_EQ(tree->GetItemText(tree->autoPlanesItem()), "Auto-Cut Planes");
    EXPECT_EQ(tree->GetItemText(tree->autoVolumesItem()), "Auto-Cut Volumes");
    EXPECT_EQ(tree->GetItemText(tree->myCutViewsItem()), "My Cut Views");
    // Levels: X 0 and 240, Y 0, 144 and 288, Z 0.
    const int planes[3] = {2, 3, 1}, volumes[3] = {1, 2, 0};
    // Every level of an axis gives one plane and every pair of neighbouring levels one volume: the
    // three Y levels give planes at 0, 144 and 288 and two volumes, while the single Z level gives
    // one plane and no volume.
    for (int axis = 0; axis < 3; ++axis) {
        int p = 0, v = 0;
        for (HTREEITEM i = tree->GetChildItem(tree->planeGroup(axis)); i; i = tree->GetNextSiblingItem(i), ++p)
            EXPECT_TRUE(tree->GetItemText(i).contains(str_auto_plane[axis]));
        for (HTREEITEM i = tree->GetChildItem(tree->volumeGroup(axis)); i; i = tree->GetNextSiblingItem(i), ++v)
            EXPECT_TRUE(tree->GetItemText(i).contains(str_auto_volume[axis]));
        EXPECT_EQ(p, planes[axis]) << "axis " << axis;
        EXPECT_EQ(v, volumes[axis]) << "axis " << axis;
    }
    // The vertical direction's plane group is open; groups have no check box.
    EXPECT_TRUE(tree->planeGroup(1)->isExpanded());
    // The state image bits hold the check box picture: zero means the item has none, and both a
    // checked and an unchecked box are non-zero.
    EXPECT_EQ(tree->GetItemState(tree->autoPlanesItem(), TVIS_STATEIMAGEMASK), 0u);
    EXPECT_NE(tree->GetItemState(yPlane(0), TVIS_STATEIMAGEMASK), 0u);
}

TEST_F(LayerTreeTest, ClicksChooseCutViewsAndWriteThemIntoTheWindow)
{
    // The names are read once, before any click, so the expected sets below do not depend on the
    // state of the tree later on.
    const QString a = tree->GetItemText(yPlane(0)), b = tree->GetItemText(yPlane(1)), c = tree->GetItemText(yPlane(2));
    const QString storey = tree->GetItemText(tree->GetChildItem(tree->volumeGroup(1)));
    struct Step
    {
        const char* what;
        // A function, not an item, so that the tree is asked for the item just before the click
        // and not when the table is built.
        std::function<HTREEITEM()> item;
        Qt::KeyboardModifiers modifiers;
        std::set<QString> checked; // empty: Show All
    };
    // The steps build on one another and cannot be reordered. A plain click replaces the whole
    // choice, Ctrl switches one item, and Shift switches a whole group and leaves other groups
    // alone: {storey} becomes {storey, a, b, c} and then {storey} again. A plain click on the only
    // checked item clears it.
    const Step steps[] = {
        {"plain click", [&] { return yPlane(1); }, Qt::NoModifier, {b}},
        {"Ctrl adds", [&] { return yPlane(0); }, Qt::ControlModifier, {a, b}},
        {"plain click in another group",
         [&] { return tree->GetChildItem(tree->volumeGroup(1)); },
         Qt::NoModifier,
         {storey}},
        {"Shift on a sibling group", [&] { return yPlane(2); }, Qt::ShiftModifier, {storey, a, b, c}},
        {"Shift again clears the siblings", [&] { return yPlane(0); }, Qt::ShiftModifier, {storey}},
        {"Ctrl takes one away", [&] { return tree->GetChildItem(tree->volumeGroup(1)); }, Qt::ControlModifier, {}},
        {"plain click after Show All", [&] { return yPlane(2); }, Qt::NoModifier, {c}},
        {"unchecking the last one", [&] { return yPlane(2); }, Qt::NoModifier, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        clickCheck(s.item(), s.modifiers);
        EXPECT_EQ(checkedItems(), s.checked);
        EXPECT_EQ(tree->GetCheck(tree->showAllItem()), s.checked.empty());
        // An empty choice is stored as "ignore the layers", not as a filter with nothing in it,
        // which would hide the model.
        EXPECT_EQ(view()->filter().layerSet().ignoreLayers(), s.checked.empty());
        EXPECT_EQ(filterLayers(), s.checked);
        EXPECT_EQ(f->projectBar()->tabs()->currentIndex(), int(CProjectBar::tabCut));
    }

    // The window shows only what lies in its cut views: the middle floor's beam, not the columns.
    clickCheck(yPlane(1));
    // A reference to the window's own filter, so the later clicks show through it without fetching
    // it again.
    const CWindowFilter& filter = view()->filter();
    for (const CNode* n : theModel.nodes(EScope::All)) {
        // Exact comparison is fine here, because the coordinates were set from the same literal
        // and never calculated.
        EXPECT_EQ(filter.isVisible(n), n->y() == 144.0);
    }
    int shown = 0;
    // A member counts when the filter shows it as a whole: the beam 2-3 lies in the plane at y
    // 144, while the columns touch it with one end only.
    for (CElement* e : theModel.elements(eeMember, EScope::All))
        shown += filter.isVisible(e);
    EXPECT_EQ(shown, 1);

    // Clicking "Show All" shows everything again and keeps the check marks out of the filter.
    clickCheck(tree->showAllItem());
    EXPECT_TRUE(view()->filter().layerSet().ignoreLayers());
    EXPECT_TRUE(filter.isVisible(nodes[0]));

    // Another window's filter is shown when it becomes the tree's.
    CWindowFilter other;
    // The filter is filled directly, without the tree, so the check marks seen next can only come
    // from reading it.
    other.layerSet().addLayer(theLayerManager.findLayer(c, lkAuto));
    other.layerSet().setIgnoreLayers(false);
    tree->OnWindowChange(&other);
    EXPECT_EQ(checkedItems(), std::set<QString>{c});
    EXPECT_FALSE(tree->GetCheck(tree->showAllItem()));
    // The other filter is a local of this test, so the tree is handed back the window's own before
    // that one goes out of scope.
    tree->OnWindowChange(&view()->filter());
}

TEST_F(LayerTreeTest, AutomaticCutViewsAreMadeAgainAfterAUnitChangeOrAModelChange)
{
    const QString before = tree->GetItemText(yPlane(1));
    // Another length unit: the next expansion makes them again, named in that unit.
    const QString unit = Units::showUnit(unLength);
    // Tries one style after another and stops at the first whose length unit differs, so the test
    // does not depend on which style it started with.
    for (int style = 0; style <= 10 && Units::showUnit(unLength) == unit; ++style)
        Units::setStyle(style, false);
    const QString other = Units::showUnit(unLength);
    ASSERT_NE(other, unit);
    EXPECT_EQ(tree->GetItemText(yPlane(1)), before) << "nothing happens before the next expansion";
    // Collapsed first because expanding an open item does nothing. It is the X group that is
    // expanded, yet the Y names are read: one expansion renews the other groups too.
    tree->collapseItem(tree->planeGroup(0));
    tree->expandItem(tree->planeGroup(0));
    EXPECT_NE(tree->GetItemText(yPlane(1)), before);
    EXPECT_TRUE(tree->GetItemText(yPlane(1)).endsWith(other));

    // A new level in the model: made again at the next expansion, not before.
    const int planes = theLayerManager.layers(lkAuto);
    // X 0 and Z 0 are levels already, so only Y gains one: a fourth plane at 432 and a third
    // volume from 288 to 432.
    node(0, 432, 0);
    tree->collapseItem(tree->planeGroup(0));
    tree->expandItem(tree->planeGroup(0));
    EXPECT_EQ(theLayerManager.layers(lkAuto), planes + 2) << "a Y plane and a Y volume";
    // Nothing changed: an expansion leaves the cut views as they are.
    const CLayer* first = theLayerManager.layer(1, lkAuto);
    tree->collapseItem(tree->planeGroup(0));
    tree->expandItem(tree->planeGroup(0));
    // The same address means the very same object, so the cut views were kept and not replaced by
    // equal ones.
    EXPECT_EQ(theLayerManager.layer(1, lkAuto), first);
}

TEST_F(LayerTreeTest, CreatedCutViewsTakeDefaultNamesAndRefuseATakenName)
{
    QString proposed;
    create({}, &proposed);
    EXPECT_EQ(proposed, "My Cut 1");
    ASSERT_NE(theLayerManager.findLayer("My Cut 1", lkCustom), nullptr);
    HTREEITEM item = child(tree->myCutViewsItem(), "My Cut 1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(tree->GetCheck(item)) << "the window shows the new cut view";
    EXPECT_FALSE(view()->filter().layerSet().ignoreLayers());
    // Cut views are part of the project, so making one leaves it with unsaved changes.
    EXPECT_FALSE(theController.isProjectSaved());

    create({}, &proposed);
    EXPECT_EQ(proposed, "My Cut 2");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Cut View with this name already exists."), IDOK);
        create(QStringLiteral("My Cut 1"), &proposed);
        // The offered name follows the two cut views made so far. The name typed afterwards is the
        // one refused, and the count below stays at two.
        EXPECT_EQ(proposed, "My Cut 3");
    }
    EXPECT_EQ(theLayerManager.layers(lkCustom), 2);
    // A cancelled dialog makes nothing.
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Custom View Volume"), ScriptedDialogs::press(IDCANCEL));
        tree->OnCreateCutView();
    }
    EXPECT_EQ(theLayerManager.layers(lkCustom), 2);

    // The context menus.
    using Commands = std::vector<std::pair<int, QString>>;
    EXPECT_EQ(tree->contextCommands(tree->showAllItem()), Commands{});
    EXPECT_EQ(tree->contextCommands(tree->myCutViewsItem()),
              (Commands{{CLayerTree::ID_CREATE_CUT_VIEW, "Create a Cut View"}}));
    item = child(tree->myCutViewsItem(), "My Cut 1");
    EXPECT_EQ(tree->contextCommands(item),
              (Commands{{CLayerTree::ID_EDIT_CUT_VIEW, "Edit Selected Cut View"},
                        {CLayerTree::ID_CREATE_CUT_VIEW, "Create a Cut View"},
                        {CLayerTree::ID_DELETE_CUT_VIEW, "Delete Selected Cut View"}}));
    EXPECT_EQ(tree->contextCommands(yPlane(0)),
              (Commands{{CLayerTree::ID_REGENERATE_CUT_VIEWS, "&Regenerate Auto-Cut Views"}}));
    // A group offers the same commands as the automatic cut views inside it.
    EXPECT_EQ(tree->contextCommands(tree->planeGroup(2)), tree->contextCommands(yPlane(0)));

    // After the project closes the numbers start again at 1.
    {
        // Closing the project may raise questions of its own; their default answers are taken, as
        // they are not what is tested here.
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        theController.setProjectChanged();
        CBVDocument::current()->SetModifiedFlag(false);
        app->OnFileNew();
    }
    EXPECT_EQ(theLayerManager.layers(lkCustom), 0);
    EXPECT_EQ(CLayerTree::nextCutNumber(), 1);
    // The new project has a new window, so the tree is given that window's filter before a cut
    // view is made in it.
    tree->OnProjectChange(&view()->filter());
    create({}, &proposed);
    EXPECT_EQ(proposed, "My Cut 1");
}

TEST_F(LayerTreeTest, ADeletedCutViewLeavesEveryWindow)
{
    create(QStringLiteral("Upper"));
    CLayer* upper = theLayerManager.findLayer("Upper", lkCustom);
    ASSERT_NE(upper, nullptr);
    // A second window shows it too.
    CGraphicView* first = view();
    f->OnCmdMsg(33073, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(CountGraphicViews(), 2);
    CGraphicView* second = view();
    ASSERT_NE(second, first);
    // Put into the second window's set directly, while the tree stays attached to the first. The
    // deletion therefore has to reach a window the tree is not showing.
    second->filter().layerSet().addLayer(upper);
    second->filter().layerSet().setIgnoreLayers(false);
    tree->OnWindowChange(&first->filter());
    ASSERT_TRUE(first->filter().layerSet().isIncluded(upper));

    HTREEITEM item = child(tree->myCutViewsItem(), "Upper");
    ASSERT_NE(item, nullptr);
    // The command and the Delete key both act on the selected item, so the selection has to be
    // made first.
    tree->SelectItem(item);
    {
        // Answered No: nothing changes.
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Are you sure you want to delete this cut view? This operation cannot be undone."),
                     IDNO);
        tree->runCommand(CLayerTree::ID_DELETE_CUT_VIEW);
    }
    EXPECT_EQ(theLayerManager.findLayer("Upper", lkCustom), upper);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Are you sure you want to delete this cut view? This operation cannot be undone."),
                     IDYES);
        // The Delete key, released in the tree.
        QTest::keyClick(tree, Qt::Key_Delete);
    }
    // Asked for by name: after the deletion the old pointer is no longer used.
    EXPECT_EQ(theLayerManager.findLayer("Upper", lkCustom), nullptr);
    for (CGraphicView* v : {first, second})
        EXPECT_EQ(v->filter().layerSet().layers(), 0);
    // With its last cut view gone the window goes back to showing everything instead of nothing.
    EXPECT_TRUE(first->filter().layerSet().ignoreLayers());
    EXPECT_TRUE(tree->GetCheck(tree->showAllItem()));
    EXPECT_EQ(child(tree->myCutViewsItem(), "Upper"), nullptr);
}

TEST_F(LayerTreeTest, AnAutomaticCutViewDraggedOntoMyCutViewsIsCopiedThere)
{
    HTREEITEM from = yPlane(1);
    // The copy takes the name of its source, so the kind, lkAuto or lkCustom, is what tells the
    // two apart in the lookups below.
    const QString name = tree->GetItemText(from);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Auto-Generated Cut Views can only be added to the My Cut Views category. If you "
                                    "are trying to make a copy of an auto-layer try dragging it over the My Cut Views "
                                    "category."),
                     IDOK);
        // The box comes up during the release at the end of drag(), so it has to be scripted
        // before the call.
        drag(from, tree->planeGroup(1));
    }
    EXPECT_EQ(theLayerManager.layers(lkCustom), 0);
    // Groups and "Show All" are not dragged.
    const QPoint group = pointOn(tree->planeGroup(1), TVHT_ONITEMLABEL);
    // The events are sent one by one because drag() itself asserts that a drag starts, and here
    // none may.
    mouse(QEvent::MouseButtonPress, group, Qt::LeftButton);
    mouse(QEvent::MouseMove, group + QPoint(0, 20), Qt::LeftButton);
    EXPECT_FALSE(tree->isDragging());
    mouse(QEvent::MouseButtonRelease, group + QPoint(0, 20), Qt::NoButton);

    drag(yPlane(1), tree->myCutViewsItem());
    const CLayer* copy = theLayerManager.findLayer(name, lkCustom);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->cutPlane(), theLayerManager.findLayer(name, lkAuto)->cutPlane());
    EXPECT_NE(child(tree->myCutViewsItem(), name), nullptr);
}

// As a new user would: the generated multi-storey frame, two automatic level planes chosen in the
// Cut tab (one clicked, one Ctrl-clicked), then a cut view of one bay's width made in "My Cut
// Views" (cut-view.png, cut-view-custom.png).
TEST_F(CutViewTrialTest, TheGeneratedFrameSeenThroughCutViews)
{
    // The shots should not depend on the units an earlier test left behind; the saved style is put
    // back in TearDown.
    Units::resetToDefaults();
    f->resize(1400, 1000);
    {
        bvbench::FrameProject p;
        p.bays = 3;
        p.storeys = 6;
        QString why;
        ASSERT_TRUE(bvbench::buildFrameProject(p, &why)) << why.toStdString();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    CGraphicView* view = window->graphicView();
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabCut);
    QApplication::processEvents();
    // Set here because this fixture does not call showTree() on its own; the click helpers need
    // it.
    tree = bar->layerTree();
    tree->OnProjectChange(&view->filter());
    // The second and fifth floors (Y planes 2 and 5 of 0 ... 6).
    HTREEITEM second = tree->GetChildItem(tree->planeGroup(1));
    // Starting at plane 0, two steps lead to plane 2, and three more in the next loop lead to
    // plane 5.
    for (int i = 0; i < 2; ++i)
        second = tree->GetNextSiblingItem(second);
    HTREEITEM fifth = second;
    for (int i = 0; i < 3; ++i)
        fifth = tree->GetNextSiblingItem(fifth);
    ASSERT_NE(fifth, nullptr);
    clickCheck(second);
    clickCheck(fifth, Qt::ControlModifier);
    // A reference to the window's set, used again after the custom cut view is made, so it then
    // shows the new choice.
    const CLayerSet& set = view->filter().layerSet();
    EXPECT_EQ(set.layers(), 2);
    EXPECT_FALSE(set.ignoreLayers());
    int shown = 0;
    for (CElement* e : theModel.elements(eeMember, EScope::All))
        shown += view->filter().isVisible(e);
    // Two floors, two directions, three bays in each of four lines: 48 beams. The columns are not
    // counted, as each leaves the plane of its floor.
    EXPECT_EQ(shown, 2 * 2 * 3 * 4) << "the beams of two floors";
    view->camera().dragRotate(-25, 15);
    view->zoomExtents(false);
    view->update();
    // The image returned is not used; the call makes the view draw itself before the window is
    // saved as a picture.
    view->grabFramebuffer();
    bvtest::saveShot(f, "cut-view.png");

    // My own cut view: the first bay along X through every floor.
    tree->SelectItem(tree->myCutViewsItem());
    ASSERT_EQ(tree->contextCommands(tree->myCutViewsItem()).front().first, CLayerTree::ID_CREATE_CUT_VIEW);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Custom View Volume"), [&](QDialog& d) {
            auto enter = [&](int id, double v) {
                // The value is in model units and the field in display units. Seventeen digits
                // carry a double through text unchanged, so rounding cannot move a face of the box
                // past a node.
                CDlgItems::type(&d, id, QString::number(Units::displayValue(unLength, v), 'g', 17));
                emit static_cast<QLineEdit*>(CDlgItems::find(&d, id))->editingFinished();
            };
            // Centre 180 and size 361 give x from -0.5 to 360.5, so the nodes at 0 and 360 lie
            // inside and not on the faces. The other sizes have the same margin of one in all, and
            // the Y and Z centres stay as the dialog offers them.
            enter(CAxisAlignedLayerDialog::IDC_X_CENTER, 180);
            enter(CAxisAlignedLayerDialog::IDC_X_SIZE, 361);
            enter(CAxisAlignedLayerDialog::IDC_Y_SIZE, 6 * 144 + 1);
            enter(CAxisAlignedLayerDialog::IDC_Z_SIZE, 3 * 360 + 1);
            CDlgItems::type(&d, CAxisAlignedLayerDialog::IDC_NAME, QStringLiteral("First bay"));
            emit static_cast<QLineEdit*>(CDlgItems::find(&d, CAxisAlignedLayerDialog::IDC_NAME))->editingFinished();
            CDlgItems::click(&d, IDOK);
        });
        tree->runCommand(CLayerTree::ID_CREATE_CUT_VIEW);
    }
    HTREEITEM mine = child(tree->myCutViewsItem(), "First bay");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(tree->GetCheck(mine)) << "shown at once, with the two planes";
    // Three cut views are checked at this point. Ctrl takes "First bay" out and leaves the two
    // planes, then the plain click puts it in their place as the only choice.
    clickCheck(mine, Qt::ControlModifier);
    clickCheck(mine);
    EXPECT_EQ(checkedItems(), std::set<QString>{"First bay"});
    ASSERT_EQ(set.layers(), 1);
    for (const CNode* n : theModel.nodes(EScope::All)) {
        // The limit lies between the column lines: nodes at x 0 and 360 are expected to show,
        // those at 720 and 1080 are not.
        EXPECT_EQ(view->filter().isVisible(n), n->x() <= 360.0 + 1) << n->name().toStdString();
    }
    view->update();
    view->grabFramebuffer();
    bvtest::saveShot(f, "cut-view-custom.png");
}

TEST_F(LayerTreeTest, EditingACutViewMovesItAndRenamesItInEveryWindow)
{
    create(QStringLiteral("Lower"));
    create(QStringLiteral("Upper"));
    CLayer* lower = theLayerManager.findLayer("Lower", lkCustom);
    ASSERT_NE(lower, nullptr);
    CWindowFilter& filter = view()->filter();
    // The window shows the lower one only.
    clickCheck(child(tree->myCutViewsItem(), "Upper"), Qt::ControlModifier);
    // Both new cut views were shown after being made, and the Ctrl click took "Upper" away. These
    // checks make sure the visibility tests below depend on "Lower" alone.
    ASSERT_TRUE(filter.layerSet().isIncluded(lower));
    ASSERT_EQ(filter.layerSet().layers(), 1);
    // The lower storey only: y -1 to 145.
    auto edit = [&](const QString& name, double yCentre, double ySize) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Custom View Volume"), [&](QDialog& d) {
            EXPECT_EQ(CDlgItems::checkState(&d, CAxisAlignedLayerDialog::IDC_FIT_TO_SELECTED), 0u);
            for (const auto& [id, v] : {std::pair{int(CAxisAlignedLayerDialog::IDC_Y_CENTER), yCentre},
                                        std::pair{int(CAxisAlignedLayerDialog::IDC_Y_SIZE), ySize}}) {
                CDlgItems::type(&d, id, QString::number(Units::displayValue(unLength, v), 'g', 17));
                emit static_cast<QLineEdit*>(CDlgItems::find(&d, id))->editingFinished();
            }
            CDlgItems::type(&d, CAxisAlignedLayerDialog::IDC_NAME, name);
            emit static_cast<QLineEdit*>(CDlgItems::find(&d, CAxisAlignedLayerDialog::IDC_NAME))->editingFinished();
            CDlgItems::click(&d, IDOK);
        });
        tree->runCommand(CLayerTree::ID_EDIT_CUT_VIEW);
    };
    // The edit command works on the selected item. The second edit below does not select again, so
    // the selection has to survive the refused one.
    tree->SelectItem(child(tree->myCutViewsItem(), "Lower"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Cut View with this name already exists."), IDOK);
        // Centre 72 and size 146 span 72 - 73 = -1 to 72 + 73 = 145. The refusal over the name has
        // to throw away this new range as well, so the node at y 288 stays visible.
        edit(QStringLiteral("Upper"), 72, 146);
    }
    EXPECT_EQ(lower->name(), "Lower");
    EXPECT_TRUE(filter.isVisible(nodes[5])) << "a refused edit changes nothing";

    edit(QStringLiteral("First storey"), 72, 146);
    EXPECT_EQ(lower->name(), "First storey");
    // The edit changes the existing object instead of making a new one, which is why the windows
    // that include it need no update of their sets.
    EXPECT_EQ(theLayerManager.findLayer("First storey", lkCustom), lower);
    EXPECT_TRUE(filter.layerSet().isIncluded(lower)) << "the window keeps showing it";
    // The node at y 144 is one unit inside the upper face at 145, the one at 288 far outside it.
    EXPECT_TRUE(filter.isVisible(nodes[2]));
    EXPECT_FALSE(filter.isVisible(nodes[5])) << "the top floor lies outside now";
    HTREEITEM item = child(tree->myCutViewsItem(), "First storey");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(tree->GetCheck(item));

    // Only the user's cut views are edited.
    tree->SelectItem(yPlane(0));
    // No dialog is scripted here: the command is expected to do nothing while an automatic cut
    // view is selected.
    tree->runCommand(CLayerTree::ID_EDIT_CUT_VIEW);

    // Regenerate makes the automatic ones again and keeps the choice.
    clickCheck(yPlane(1));
    // The choice is remembered by name, since the items and layers may be new ones after the
    // regeneration.
    const QString chosen = tree->GetItemText(yPlane(1));
    tree->SelectItem(yPlane(1));
    tree->runCommand(CLayerTree::ID_REGENERATE_CUT_VIEWS);
    EXPECT_EQ(checkedItems(), std::set<QString>{chosen});
    // The set must hold the layer the manager has now under that name, not merely an entry with
    // the same text.
    EXPECT_TRUE(filter.layerSet().isIncluded(theLayerManager.findLayer(chosen, lkAuto)));
}
