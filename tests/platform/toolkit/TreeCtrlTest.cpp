#include "toolkit/TreeCtrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A tree that records what reaches its mouse overrides.
class RecordingTree : public CTreeCtrl
{
public:
    std::vector<std::string> calls;

protected:
    void OnLButtonDown(UINT, QPoint p) override { calls.push_back("down " + where(p)); }
    void OnLButtonUp(UINT, QPoint p) override { calls.push_back("up " + where(p)); }
    void OnLButtonDblClk(UINT, QPoint p) override { calls.push_back("dbl " + where(p)); }

private:
    std::string where(QPoint p) const
    {
        if (p.x() > GetClientRect().right())
            return "right";
        HTREEITEM item = HitTest(p);
        return item ? GetItemText(item).toStdString() : "none";
    }
};

QList<QIcon> images(int n)
{
    QList<QIcon> list;
    for (int i = 0; i < n; ++i) {
        QPixmap p(16, 16);
        p.fill(QColor::fromHsv(i * 30, 200, 200));
        list.append(QIcon(p));
    }
    return list;
}

QStringList texts(const CTreeCtrl& tree, HTREEITEM parent)
{
    QStringList list;
    for (HTREEITEM i = tree.GetChildItem(parent); i; i = tree.GetNextSiblingItem(i))
        list << tree.GetItemText(i);
    return list;
}

// The centre of the item's label.
QPoint labelPoint(const CTreeCtrl& tree, HTREEITEM item)
{
    const QRect r = tree.visualItemRect(item);
    for (int x = r.left(); x < r.right(); ++x) {
        UINT flags = 0;
        if (tree.HitTest(QPoint(x, r.center().y()), &flags) == item && flags == TVHT_ONITEMLABEL)
            return QPoint(x + 4, r.center().y());
    }
    return r.center();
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
    tree.Create(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, nullptr, 101);
    EXPECT_EQ(tree.objectName(), QStringLiteral("101"));
    tree.SetImageList(images(4));

    HTREEITEM b = tree.InsertItem(QStringLiteral("Beta"), 1, 1);
    HTREEITEM a = tree.InsertItem(QStringLiteral("Alpha"), 2, 2, TVI_ROOT, TVI_FIRST);
    HTREEITEM c = tree.InsertItem(QStringLiteral("Gamma"), 3, 3, TVI_ROOT, a); // after Alpha
    EXPECT_EQ(texts(tree, TVI_ROOT), (QStringList{"Alpha", "Gamma", "Beta"}));

    // A record with text, image and value, under a parent, sorted in.
    for (const char* name : {"delta", "Charlie", "alpha"}) {
        TVINSERTSTRUCT insert;
        insert.hParent = b;
        insert.hInsertAfter = TVI_SORT;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM;
        insert.item.pszText = const_cast<char*>(name);
        insert.item.iImage = 2;
        insert.item.lParam = 200000 + name[0];
        ASSERT_NE(tree.InsertItem(&insert), nullptr);
    }
    EXPECT_EQ(texts(tree, b), (QStringList{"alpha", "Charlie", "delta"}));
    HTREEITEM charlie = tree.GetNextSiblingItem(tree.GetChildItem(b));
    EXPECT_EQ(tree.GetItemData(charlie), DWORD_PTR(200000 + 'C'));
    EXPECT_EQ(tree.GetParentItem(charlie), b);
    int image = -1, selected = -1;
    EXPECT_TRUE(tree.GetItemImage(charlie, image, selected));
    EXPECT_EQ(image, 2);
    EXPECT_FALSE(tree.GetItemData(charlie) == 0);
    EXPECT_FALSE(charlie->icon(0).isNull()) << "the image of the list is shown";

    TVITEM tv;
    char buffer[6];
    tv.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    tv.hItem = b;
    tv.pszText = buffer;
    tv.cchTextMax = sizeof buffer;
    ASSERT_TRUE(tree.GetItem(&tv));
    EXPECT_STREQ(buffer, "Beta");
    EXPECT_EQ(tv.cChildren, 1);
    EXPECT_EQ(tree.GetCount(), 6u);

    // A sibling of another parent or a parent of nothing is refused.
    EXPECT_EQ(tree.InsertItem(QStringLiteral("x"), b, a), nullptr);
    // Deleting an item takes its children; their handles are no items any more.
    EXPECT_TRUE(tree.DeleteItem(b));
    EXPECT_FALSE(tree.isItem(charlie));
    EXPECT_FALSE(tree.DeleteItem(charlie));
    EXPECT_EQ(tree.GetItemText(charlie), QString());
    EXPECT_EQ(tree.InsertItem(QStringLiteral("x"), charlie), nullptr);
    EXPECT_EQ(texts(tree, TVI_ROOT), (QStringList{"Alpha", "Gamma"}));

    // Sorting the root without regard to case keeps the selection with its item.
    tree.InsertItem(QStringLiteral("beta"));
    tree.SelectItem(c);
    EXPECT_TRUE(tree.SortChildren(TVI_ROOT));
    EXPECT_EQ(texts(tree, TVI_ROOT), (QStringList{"Alpha", "beta", "Gamma"}));
    EXPECT_EQ(tree.GetSelectedItem(), c);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_FALSE(tree.isItem(a));
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST(TreeCtrl, MouseReachesTheOwnerAfterTheTreeAndDoubleClickOpensHeadings)
{
    RecordingTree tree;
    tree.Create(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, nullptr, 101);
    tree.SetImageList(images(2));
    HTREEITEM heading = tree.InsertItem(QStringLiteral("Heading"), 1, 1);
    HTREEITEM leaf = tree.InsertItem(QStringLiteral("Leaf"), 0, 0, heading);
    tree.Expand(heading, TVE_EXPAND);
    tree.resize(200, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    UINT flags = 0;
    const QPoint onLeaf = labelPoint(tree, leaf);
    EXPECT_EQ(tree.HitTest(onLeaf, &flags), leaf);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    const QRect leafRect = tree.visualItemRect(leaf);
    EXPECT_EQ(tree.HitTest(QPoint(leafRect.left() + 2, leafRect.center().y()), &flags), leaf);
    EXPECT_EQ(flags, TVHT_ONITEMICON);
    EXPECT_EQ(tree.HitTest(QPoint(tree.GetClientRect().right() - 2, leafRect.center().y()), &flags), leaf);
    EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
    EXPECT_EQ(tree.HitTest(QPoint(10, 190), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_NOWHERE);
    EXPECT_EQ(tree.HitTest(QPoint(250, 10), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_TORIGHT);

    // A press on the leaf selects it; the release to the right of the tree still arrives.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, onLeaf);
    EXPECT_EQ(tree.GetSelectedItem(), leaf);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, QPoint(260, onLeaf.y()));
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"down Leaf", "up right"}));

    // A double click on the heading closes it (and a second one opens it again).
    tree.calls.clear();
    const QPoint onHeading = labelPoint(tree, heading);
    doubleClick(tree, onHeading);
    EXPECT_FALSE(tree.GetItemState(heading, TVIS_EXPANDED));
    doubleClick(tree, onHeading);
    EXPECT_TRUE(tree.GetItemState(heading, TVIS_EXPANDED));
    EXPECT_NE(std::find(tree.calls.begin(), tree.calls.end(), "dbl Heading"), tree.calls.end());
}

TEST(TreeCtrl, CheckBoxesExpandingAndLabelEdits)
{
    CTreeCtrl tree;
    tree.Create(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES | TVS_EDITLABELS, nullptr, 105);
    HTREEITEM all = tree.InsertItem(QStringLiteral("Show All"));
    HTREEITEM mine = tree.InsertItem(QStringLiteral("My Cut 1"), all);
    tree.resize(240, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    std::vector<std::pair<HTREEITEM, bool>> toggles;
    QObject::connect(&tree, &CTreeCtrl::checkChanged, [&](HTREEITEM i, bool c) { toggles.emplace_back(i, c); });
    EXPECT_FALSE(tree.GetCheck(all));
    EXPECT_TRUE(tree.SetCheck(all));
    EXPECT_TRUE(tree.GetCheck(all));
    EXPECT_EQ(tree.GetItemState(all, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    EXPECT_TRUE(toggles.empty()) << "only the user's toggles are told";

    // Refusing an expansion keeps the item closed.
    bool refuse = true;
    QObject::connect(&tree, &CTreeCtrl::itemExpanding, [&](HTREEITEM, UINT action, bool* cancel) {
        if (action == TVE_EXPAND)
            *cancel = refuse;
    });
    tree.Expand(all, TVE_EXPAND);
    EXPECT_FALSE(tree.GetItemState(all, TVIS_EXPANDED));
    refuse = false;
    tree.Expand(all, TVE_EXPAND);
    EXPECT_TRUE(tree.GetItemState(all, TVIS_EXPANDED));

    // A click on the check box toggles it and tells the owner.
    const QRect r = tree.visualItemRect(mine);
    QPoint box;
    for (int x = r.left(); x < r.right(); ++x) {
        UINT flags = 0;
        if (tree.HitTest(QPoint(x, r.center().y()), &flags) == mine && flags == TVHT_ONITEMSTATEICON) {
            box = QPoint(x + 3, r.center().y());
            break;
        }
    }
    ASSERT_FALSE(box.isNull());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box);
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(toggles[0].first, mine);
    EXPECT_TRUE(toggles[0].second);

    // A label edit the owner refuses leaves the label; an accepted one takes the text.
    bool acceptEdit = false;
    QObject::connect(&tree, &CTreeCtrl::endLabelEdit,
                     [&](HTREEITEM, const QString&, bool* accept) { *accept = acceptEdit; });
    for (bool accepted : {false, true}) {
        acceptEdit = accepted;
        tree.EditLabel(mine);
        auto* editor = tree.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("Level 2"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(tree.GetItemText(mine), accepted ? QStringLiteral("Level 2") : QStringLiteral("My Cut 1"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
