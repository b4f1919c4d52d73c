#include "toolkit/TreeCtrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A tree that records what reaches its handlers, runs the default behaviour, and may refuse an
// expansion or a label edit.
class RecordingTree : public CTreeCtrl
{
public:
    std::vector<std::string> calls;
    bool refuseExpanding = false;
    bool acceptLabel = true;

protected:
    void OnLButtonDown(UINT flags, const QPoint& p) override
    {
        CTreeCtrl::OnLButtonDown(flags, p);
        calls.push_back("down " + where(p));
    }
    void OnLButtonUp(UINT flags, const QPoint& p) override
    {
        CTreeCtrl::OnLButtonUp(flags, p);
        calls.push_back("up " + where(p));
    }
    void OnLButtonDblClk(UINT flags, const QPoint& p) override
    {
        CTreeCtrl::OnLButtonDblClk(flags, p);
        calls.push_back("dbl " + where(p));
    }
    bool OnItemExpanding(HTREEITEM, UINT) override { return refuseExpanding; }
    bool OnEndLabelEdit(HTREEITEM, const QString&) override { return acceptLabel; }

private:
    std::string where(const QPoint& p) const
    {
        if (p.x() > viewport()->rect().right())
            return "right";
        HTREEITEM item = HitTest(p);
        return item ? GetItemText(item).toStdString() : "none";
    }
};

// A strip of n coloured 16-pixel images.
QPixmap strip(int n)
{
    QPixmap p(16 * n, 16);
    QPainter painter(&p);
    for (int i = 0; i < n; ++i)
        painter.fillRect(16 * i, 0, 16, 16, QColor::fromHsv(i * 30, 200, 200));
    return p;
}

QStringList texts(const CTreeCtrl& tree, HTREEITEM parent)
{
    QStringList list;
    for (HTREEITEM i = tree.GetChildItem(parent); i; i = tree.GetNextSiblingItem(i))
        list << tree.GetItemText(i);
    return list;
}

// A point well inside a part of the item (its label, icon, check box): the middle of the part's
// widest stretch along the row; null when the item has no such part.
QPoint partPoint(CTreeCtrl& tree, HTREEITEM item, UINT part)
{
    tree.doItemsLayout();
    const QRect r = tree.visualItemRect(item);
    int bestStart = -1, bestLength = 0, start = -1;
    for (int x = r.left(); x <= r.right() + 1; ++x) {
        UINT flags = 0;
        const bool in = x <= r.right() && tree.HitTest(QPoint(x, r.center().y()), &flags) == item && flags == part;
        if (in && start < 0)
            start = x;
        if (!in && start >= 0) {
            if (x - start > bestLength) {
                bestStart = start;
                bestLength = x - start;
            }
            start = -1;
        }
    }
    return bestStart < 0 ? QPoint() : QPoint(bestStart + bestLength / 2, r.center().y());
}

// A double click as the window system delivers it: a click, then a press with the double click
// and the release.
void doubleClick(CTreeCtrl& tree, QPoint point)
{
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, point);
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, point, 10);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, point, 10);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, point, 10);
}

} // namespace

TEST(TreeCtrl, InsertsByPlaceKeepsValuesAndForgetsDeletedItems)
{
    CTreeCtrl tree;
    tree.Create(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, QRect(), nullptr, 101);
    EXPECT_EQ(tree.objectName(), QStringLiteral("101"));
    tree.SetImageList(strip(4), 16);
    EXPECT_EQ(tree.imageCount(), 4);

    HTREEITEM b = tree.InsertItem(QStringLiteral("Beta"), 1, 1);
    HTREEITEM a = tree.InsertItem(QStringLiteral("Alpha"), 2, 2, TVI_ROOT, TVI_FIRST);
    HTREEITEM c = tree.InsertItem(QStringLiteral("Gamma"), 3, 3, TVI_ROOT, a); // after Alpha
    EXPECT_EQ(texts(tree, TVI_ROOT), (QStringList{"Alpha", "Gamma", "Beta"}));
    HTREEITEM child = tree.InsertItem(QStringLiteral("Charlie"), 2, 2, b);
    EXPECT_TRUE(tree.SetItemData(child, 200000 + 'C'));
    EXPECT_EQ(tree.GetItemData(child), DWORD_PTR(200000 + 'C'));
    EXPECT_EQ(tree.GetParentItem(child), b);
    EXPECT_TRUE(tree.ItemHasChildren(b));
    int image = -1, selected = -1;
    EXPECT_TRUE(tree.GetItemImage(child, image, selected));
    EXPECT_EQ(image, 2);
    EXPECT_FALSE(child->icon(0).isNull()) << "the image of the list is shown";

    TVITEM tv;
    tv.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    tv.hItem = b;
    ASSERT_TRUE(tree.GetItem(tv));
    EXPECT_EQ(tv.text, QStringLiteral("Beta"));
    EXPECT_EQ(tv.cChildren, 1);
    EXPECT_EQ(tree.GetCount(), 4);

    // A sibling of another parent is refused.
    EXPECT_EQ(tree.InsertItem(QStringLiteral("x"), b, a), nullptr);
    // Deleting an item takes its children; their handles are no items any more.
    EXPECT_TRUE(tree.DeleteItem(b));
    EXPECT_FALSE(tree.isItem(child));
    EXPECT_FALSE(tree.DeleteItem(child));
    EXPECT_EQ(tree.InsertItem(QStringLiteral("x"), child), nullptr);
    EXPECT_EQ(texts(tree, TVI_ROOT), (QStringList{"Alpha", "Gamma"}));
    EXPECT_TRUE(tree.isItem(c));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_FALSE(tree.isItem(a));
    EXPECT_EQ(tree.GetCount(), 0);
}

TEST(TreeCtrl, MouseReachesTheOwnerAndDoubleClicksOpenHeadingsUnlessRefused)
{
    RecordingTree tree;
    tree.Create(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, QRect(), nullptr, 101);
    tree.SetImageList(strip(2), 16);
    HTREEITEM heading = tree.InsertItem(QStringLiteral("Heading"), 1, 1);
    HTREEITEM leaf = tree.InsertItem(QStringLiteral("Leaf"), 0, 0, heading);
    tree.Expand(heading, TVE_EXPAND);
    tree.resize(200, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    UINT flags = 0;
    const QPoint onLeaf = partPoint(tree, leaf, TVHT_ONITEMLABEL);
    ASSERT_FALSE(onLeaf.isNull());
    EXPECT_FALSE(partPoint(tree, leaf, TVHT_ONITEMICON).isNull());
    EXPECT_EQ(tree.HitTest(QPoint(tree.viewport()->width() - 2, onLeaf.y()), &flags), leaf);
    EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
    EXPECT_EQ(tree.HitTest(QPoint(10, 190), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_NOWHERE);

    // A press on the leaf selects it; the release to the right of the tree still arrives.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, onLeaf);
    EXPECT_EQ(tree.GetSelectedItem(), leaf);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, QPoint(260, onLeaf.y()));
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"down Leaf", "up right"}));

    // A double click on the heading closes it and a second one opens it again; refused, it stays.
    tree.calls.clear();
    const QPoint onHeading = partPoint(tree, heading, TVHT_ONITEMLABEL);
    doubleClick(tree, onHeading);
    EXPECT_FALSE(tree.GetItemState(heading, TVIS_EXPANDED));
    doubleClick(tree, onHeading);
    EXPECT_TRUE(tree.GetItemState(heading, TVIS_EXPANDED));
    EXPECT_NE(std::find(tree.calls.begin(), tree.calls.end(), "dbl Heading"), tree.calls.end());
    tree.refuseExpanding = true;
    doubleClick(tree, onHeading);
    EXPECT_TRUE(tree.GetItemState(heading, TVIS_EXPANDED));
}

TEST(TreeCtrl, CheckBoxesToggleByClickAndLabelEditsAskTheOwner)
{
    RecordingTree tree;
    tree.Create(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES | TVS_EDITLABELS, QRect(), nullptr, 105);
    HTREEITEM all = tree.InsertItem(QStringLiteral("Show All"));
    HTREEITEM mine = tree.InsertItem(QStringLiteral("My Cut 1"), all);
    tree.Expand(all, TVE_EXPAND);
    tree.resize(240, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    EXPECT_FALSE(tree.GetCheck(all));
    EXPECT_TRUE(tree.SetCheck(all));
    EXPECT_TRUE(tree.GetCheck(all));
    EXPECT_EQ(tree.GetItemState(all, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));

    // A click on the check box toggles it; a click on the label does not.
    const QPoint box = partPoint(tree, mine, TVHT_ONITEMSTATEICON);
    ASSERT_FALSE(box.isNull());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(tree.GetCheck(mine));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, partPoint(tree, mine, TVHT_ONITEMLABEL));
    EXPECT_TRUE(tree.GetCheck(mine));

    // A label edit the owner refuses leaves the label; an accepted one takes the text.
    for (bool accepted : {false, true}) {
        tree.acceptLabel = accepted;
        ASSERT_TRUE(tree.EditLabel(mine));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : tree.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("Level 2"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(tree.GetItemText(mine), accepted ? QStringLiteral("Level 2") : QStringLiteral("My Cut 1"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// State image 0 takes an item's check box away in a check-box tree (a heading among check items):
// no box is hit, a click on its place toggles nothing, and state image 2 gives it back checked.
TEST(TreeCtrl, StateImageZeroLeavesAnItemWithoutACheckBox)
{
    CTreeCtrl tree;
    tree.Create(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES, QRect(0, 0, 240, 200), nullptr, 105);
    HTREEITEM heading = tree.InsertItem(QStringLiteral("Auto-Cut Planes"));
    HTREEITEM leaf = tree.InsertItem(QStringLiteral("Y Plane at 0 ft"), heading);
    tree.resize(240, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.Expand(heading, TVE_EXPAND);
    ASSERT_TRUE(tree.SetItemState(heading, INDEXTOSTATEIMAGEMASK(0), TVIS_STATEIMAGEMASK));
    EXPECT_EQ(tree.GetItemState(heading, TVIS_STATEIMAGEMASK), 0u);
    EXPECT_EQ(tree.GetItemState(leaf, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    EXPECT_FALSE(tree.GetCheck(heading));

    const QRect r = tree.visualItemRect(heading);
    for (int x = r.left(); x < r.left() + 40; ++x) {
        UINT flags = 0;
        tree.HitTest(QPoint(x, r.center().y()), &flags);
        EXPECT_NE(flags, TVHT_ONITEMSTATEICON) << "x " << x;
    }
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    EXPECT_EQ(tree.GetItemState(heading, TVIS_STATEIMAGEMASK), 0u);

    ASSERT_TRUE(tree.SetItemState(heading, INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK));
    EXPECT_TRUE(tree.GetCheck(heading));
    EXPECT_EQ(tree.GetItemState(heading, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
}

// Items come and go through the tree widget's own calls too (a subtree added whole, one taken out,
// one deleted, everything cleared): the control knows every handle that is an item, however
// they came, and a control destroyed with items in it goes quietly.
TEST(TreeCtrl, KnowsItemsAddedAndRemovedByAnyRoute)
{
    auto tree = std::make_unique<CTreeCtrl>();
    auto* parent = new QTreeWidgetItem(QStringList{QStringLiteral("P")});
    auto* kid = new QTreeWidgetItem(parent, QStringList{QStringLiteral("K")});
    auto* grandchild = new QTreeWidgetItem(kid, QStringList{QStringLiteral("G")});
    tree->addTopLevelItem(parent);
    EXPECT_TRUE(tree->isItem(parent));
    EXPECT_TRUE(tree->isItem(grandchild)) << "a subtree comes in whole";
    EXPECT_EQ(tree->GetCount(), 3);

    QTreeWidgetItem* taken = tree->takeTopLevelItem(0);
    ASSERT_EQ(taken, parent);
    EXPECT_FALSE(tree->isItem(parent));
    EXPECT_FALSE(tree->isItem(kid));
    EXPECT_EQ(tree->GetCount(), 0);
    tree->addTopLevelItem(taken);
    EXPECT_TRUE(tree->isItem(kid));

    delete kid; // and its child with it
    EXPECT_FALSE(tree->isItem(grandchild));
    EXPECT_TRUE(tree->isItem(parent));
    for (int i = 0; i < 1000; ++i)
        tree->InsertItem(QString::number(i), 0, 0, parent);
    EXPECT_EQ(tree->GetCount(), 1001);
    tree->clear();
    EXPECT_FALSE(tree->isItem(parent));
    EXPECT_EQ(tree->GetCount(), 0);

    HTREEITEM last = tree->InsertItem(QStringLiteral("last"), 0, 0);
    EXPECT_TRUE(tree->isItem(last));
    tree.reset();
}
