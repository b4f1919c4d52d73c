// The grid manager dialog as a user drives it: the types offered by the structure, adding,
// removing (never the first grid, never the last one left), renaming in place, the remove
// button's state, and the main frame told after every refill of the list.
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/GridManager.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/inspectors/GridManagerDlg.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// Registered as the main window to count how often the dialog reports a change. A message counts
// only if it is WM_FILTER_CHANGED with wParam 2; the rest are answered with 1 and forgotten.
class MainFrameDouble : public CMsgTarget
{
public:
    int filterChanges = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_FILTER_CHANGED && wParam == 2)
            ++filterChanges;
        return 1;
    }
};

class GridManagerDlgTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        AfxSetMainWnd(&mainFrame);
    }
    void TearDown() override
    {
        // Clears the global pointer before the member it points to is destroyed.
        AfxSetMainWnd(nullptr);
        ControllerFixture::TearDown();
    }
    // Gives null if the control is missing or of another class. The callers use the result
    // unchecked, so a changed control id shows up as a crash and not as a failed expectation.
    static CListCtrl* list(QDialog& d)
    {
        return qobject_cast<CListCtrl*>(CDlgItems::find(&d, CGridManagerDlg::IDC_GRID_LIST));
    }
    static QComboBox* types(QDialog& d)
    {
        return qobject_cast<QComboBox*>(CDlgItems::find(&d, CGridManagerDlg::IDC_GRID_TYPE));
    }
    // Chooses the combo box entry of a type, as the user does.
    static void addType(QDialog& d, ETGraphicGridType type)
    {
        // findData gives -1 for a type the structure does not offer. The assertion then leaves
        // only this helper, and the calling test goes on without the new grid.
        const int index = types(d)->findData(int(type));
        ASSERT_GE(index, 0) << "type " << type << " offered";
        CDlgItems::choose(&d, CGridManagerDlg::IDC_GRID_TYPE, index);
    }
    static void selectOnly(QDialog& d, int position)
    {
        // Index -1 addresses all items, so this clears the whole selection. It must come before
        // the next line, which would otherwise add to the old selection or have its own item
        // cleared.
        list(d)->SetItemState(-1, 0, LVIS_SELECTED);
        list(d)->SetItemState(position, LVIS_SELECTED, LVIS_SELECTED);
    }
    static int selected(QDialog& d) { return list(d)->GetNextItem(-1, LVNI_SELECTED); }
    MainFrameDouble mainFrame;
};

TEST_F(GridManagerDlgTest, ThePlanarStructureIsOfferedPlaneTypesOnly)
{
    struct Case
    {
        ETStructure structure;
        std::vector<int> offered;
    };
    // Type values stored with the combo box entries, in the order they are listed. The structure
    // is set before the dialog opens, since the list is read from the open dialog.
    const Case cases[] = {{esPlaneFrame, {0, 1, 2, 5, 6, 8}},
                          {esSpaceFrame, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}};
    for (const Case& c : cases) {
        theController.modify(c.structure);
        // Filled inside the dialog but compared after it closes, so a dialog that never opened
        // fails the comparison with an empty list.
        std::vector<int> offered;
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Grid Manager", [&](QDialog& d) {
            for (int i = 0; i < types(d)->count(); ++i)
                offered.push_back(types(d)->itemData(i).toInt());
            EXPECT_EQ(types(d)->currentIndex(), 0);
            CDlgItems::click(&d, CGridManagerDlg::IDC_CLOSE);
        });
        // The dialog has no accepting result here: leaving through Close gives IDCANCEL, and the
        // changes made in it stay.
        EXPECT_EQ(GridManagerDialog(nullptr, 0), IDCANCEL);
        EXPECT_EQ(offered, c.offered) << c.structure;
    }
}

// One dialog session whose steps build on each other: the project grows from one grid to three,
// grid 2 is renamed and then removed, and the first grid must come through untouched.
TEST_F(GridManagerDlgTest, AddingRemovingAndRenamingChangeTheGridsAtOnce)
{
    theController.modify(esSpaceFrame);
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect("To add a new grid, select the specific grid type from this list.  This will cause a new grid to be "
                 "created.  You can then select the new grid and edit its properties to the right.",
                 IDOK);
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Grid Manager", [&](QDialog& d) {
        EXPECT_EQ(selected(d), -1) << "selection 0 selects nothing";
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CGridManagerDlg::IDC_REMOVE_GRID));
        // Taken after the dialog has opened, so messages sent while it first filled its list do
        // not count.
        const int told = mainFrame.filterChanges;

        addType(d, ggtPolarZ);
        // A failed assertion returns from the lambda before the Close click at its end. It is used
        // here because the next lines need grid 2 to exist.
        ASSERT_EQ(theGridManager.gridCount(), 2);
        EXPECT_EQ(theGridManager.grid(2)->name(), QStringLiteral("Polar about Z"));
        EXPECT_EQ(list(d)->GetItemCount(), 2);
        // List positions count from 0 and grid numbers from 1: item 1 is grid 2. The name is in
        // column 1.
        EXPECT_EQ(list(d)->GetItemText(1, 1), QStringLiteral("Polar about Z"));
        EXPECT_EQ(selected(d), 1) << "the new grid is selected";
        EXPECT_TRUE(CDlgItems::isEnabled(&d, CGridManagerDlg::IDC_REMOVE_GRID));
        EXPECT_EQ(mainFrame.filterChanges, told + 1);
        addType(d, ggtPolarZ); // the same type again: the list went back to its prompt
        addType(d, ggtNone);   // the prompt itself adds nothing
        // One grid at the start plus two polar ones; the prompt entry added none.
        EXPECT_EQ(theGridManager.gridCount(), 3);

        // The button follows the selection: never the first grid.
        selectOnly(d, 0);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CGridManagerDlg::IDC_REMOVE_GRID));
        selectOnly(d, 1);
        EXPECT_TRUE(CDlgItems::isEnabled(&d, CGridManagerDlg::IDC_REMOVE_GRID));

        // Renaming in place; an empty name changes nothing.
        bool accept = false;
        // Sends the signal that ends an in-place edit, without opening an editor. The dialog
        // answers through the bool, which says whether the new text may stay.
        emit list(d)->endLabelEdit(1, QStringLiteral("Tank"), &accept);
        EXPECT_TRUE(accept);
        EXPECT_EQ(theGridManager.grid(2)->name(), QStringLiteral("Tank"));
        // Two blanks count as empty. The bool still holds true from the rename before, so false
        // here must have been written by the dialog.
        emit list(d)->endLabelEdit(1, QStringLiteral("  "), &accept);
        EXPECT_FALSE(accept);
        EXPECT_EQ(theGridManager.grid(2)->name(), QStringLiteral("Tank"));

        // Item 1 is still selected from above, so "Tank" is removed and the second polar grid
        // moves up to become grid 2.
        CDlgItems::click(&d, CGridManagerDlg::IDC_REMOVE_GRID);
        ASSERT_EQ(theGridManager.gridCount(), 2);
        EXPECT_EQ(theGridManager.grid(2)->name(), QStringLiteral("Polar about Z"));
        EXPECT_EQ(selected(d), 0) << "the grid before the removed one";
        CDlgItems::click(&d, CGridManagerDlg::IDC_CLOSE);
    });
    EXPECT_EQ(GridManagerDialog(nullptr, 0), IDCANCEL);
    EXPECT_EQ(theGridManager.grid(1)->name(), QStringLiteral("Grid 1"));
}

TEST_F(GridManagerDlgTest, TheLastGridLeftIsNeverRemoved)
{
    theGridManager.addGrid(ggtRectXY, "Second");
    // The manager itself does remove grid 1; the protection of the first grid lies in the dialog.
    // "Second" moves up to number 1 and "Third" becomes number 2.
    theGridManager.removeGrid(1); // "Second" is now the only grid
    theGridManager.addGrid(ggtRectXY, "Third");
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Grid Manager", [&](QDialog& d) {
        EXPECT_EQ(selected(d), 1) << "the initial selection is a list position from 1";
        // Removes "Third". The selection falls back to position 0, the first grid, which disables
        // the button.
        CDlgItems::click(&d, CGridManagerDlg::IDC_REMOVE_GRID);
        EXPECT_EQ(theGridManager.gridCount(), 1);
        // The one grid left is the first: it cannot be chosen for removal.
        EXPECT_EQ(selected(d), 0);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CGridManagerDlg::IDC_REMOVE_GRID));
        // A click on the disabled button reports false, and the count below confirms that nothing
        // was removed.
        EXPECT_FALSE(CDlgItems::click(&d, CGridManagerDlg::IDC_REMOVE_GRID));
        EXPECT_EQ(theGridManager.gridCount(), 1);
        CDlgItems::click(&d, CGridManagerDlg::IDC_CLOSE);
    });
    // The 2 selects the second grid, which the list shows at position 1.
    GridManagerDialog(nullptr, 2);
    EXPECT_EQ(theGridManager.grid(1)->name(), QStringLiteral("Second"));
}

} // namespace
