// The model tools in the running program, tried as a new user would, through the Model and Edit
// menus: in a three-bay frame a beam is split at 0.25 and 0.5 of its length, the model turned 90
// degrees about Z, its nodes renamed "J" from 1 and "J003" found; then each step is undone in turn.
// With BREVANT_SCREENSHOT_DIR set, the dialogs and the split frame are saved there
// (split-members.png and one picture per dialog).
#include "shell/ShellTestSupport.h"

#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/model/MemberSplitDialog.h"
#include "dialogs/model/RenameDialog.h"
#include "dialogs/model/RotateDialog.h"
#include "dialogs/model/SearchDialog.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/EditCommandIds.h"
#include "shell/ModelCommandIds.h"
#include "toolkit/CmdUI.h"
#include "toolkit/DlgItems.h"
#include "toolkit/core/PrivateMessages.h"

#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QTest>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

class ModelToolsTrial : public bvtest::CommandTest
{
protected:
    static void saveShot(QWidget& widget, const char* name)
    {
        const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        widget.adjustSize();
        widget.grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
    void saveWindow(const char* name)
    {
        const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        bvtest::settle(f);
        f->screen()->grabWindow(f->winId()).save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
    static std::vector<double> beamEnds()
    {
        std::vector<double> ends;
        for (const CElement* m : theModel.elements(eeMember, EScope::All)) {
            if (m->node(1)->y() > 100 && m->node(2)->y() > 100 && m->node(1)->x() < 361 && m->node(2)->x() < 361)
                ends.push_back(m->node(2)->x());
        }
        std::sort(ends.begin(), ends.end());
        return ends;
    }
};

} // namespace

TEST_F(ModelToolsTrial, SplitRotateRenameFindAndUndoEachInTurn)
{
    f->resize(1300, 900);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    // Four columns 12 ft high, three beams of 30 ft.
    std::vector<CNode*> bottom, top;
    for (int i = 0; i < 4; ++i) {
        bottom.push_back(node(360.0 * i, 0));
        top.push_back(node(360.0 * i, 144));
        member(bottom.back(), top.back());
    }
    std::vector<CMember*> beams;
    for (int i = 0; i < 3; ++i)
        beams.push_back(member(top[std::size_t(i)], top[std::size_t(i) + 1]));
    theController.clearUndoList();
    for (UINT id : {ID_SPLIT_MEMBER, ID_MOVE, ID_ROTATE, ID_RENAME_OBJECTS, ID_SPLIT_PLATE, ID_SPLIT_CABLE})
        state(id); // the enabling rules run without a failure
    EXPECT_TRUE(state(ID_MOVE).enabled);
    EXPECT_TRUE(state(ID_ROTATE).enabled);
    EXPECT_TRUE(state(ID_RENAME_OBJECTS).enabled);
    EXPECT_EQ(state(ID_SPLIT_PLATE).reason, "Not available because there are no valid items selected.");
    EXPECT_EQ(state(ID_SPLIT_CABLE).reason,
              "Not available because no cable is selected, please select a cable element.");

    // Split the first beam at 0.25 and 0.5.
    beams[0]->select();
    EXPECT_TRUE(state(ID_SPLIT_MEMBER).enabled);
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Split Members", [&](QDialog& d) {
            CDlgItems::click(&d, TMemberSplitDialog::IDC_FRACTIONS);
            CDlgItems::type(&d, TMemberSplitDialog::IDC_FRACTION_EDIT, "0.25, 0.5");
            saveShot(d, "split-members-dialog.png");
            CDlgItems::click(&d, IDOK);
        });
        run(ID_SPLIT_MEMBER);
    }
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 9);
    const std::vector<double> ends = beamEnds();
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_NEAR(ends[0], 90, 1e-9);
    EXPECT_NEAR(ends[1], 180, 1e-9);
    EXPECT_NEAR(ends[2], 360, 1e-9);
    // The frame with the new nodes on the first beam, nothing selected.
    theModel.unSelectEverything();
    f->SendMessage(WM_SELECTION_CHANGED, 0, reinterpret_cast<LPARAM>(static_cast<CView*>(view())));
    f->windows().activeGraphicFrame()->showMaximized();
    view()->zoomExtents(false);
    saveWindow("split-members.png");

    // Turn the whole model 90 degrees about Z through the origin.
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Rotate Model", [&](QDialog& d) {
            CDlgItems::type(&d, TRotateDialog::IDC_ANGLE, "90 deg");
            CDlgItems::click(&d, TRotateDialog::IDC_POINT_RADIO);
            for (int id : {TRotateDialog::IDC_X, TRotateDialog::IDC_Y, TRotateDialog::IDC_Z})
                CDlgItems::type(&d, id, "0 ft");
            CDlgItems::choose(&d, TRotateDialog::IDC_AXIS_LIST, 2);
            saveShot(d, "rotate-model-dialog.png");
            CDlgItems::click(&d, IDOK);
        });
        run(ID_ROTATE);
    }
    EXPECT_NEAR(top[3]->x(), -144, 1e-9);
    EXPECT_NEAR(top[3]->y(), 1080, 1e-9);

    // Rename every node "J" from 1 (in X, Y, Z order).
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Rename", [&](QDialog& d) {
            const auto* what = qobject_cast<QComboBox*>(CDlgItems::find(&d, TRenameDialog::IDC_WHAT));
            CDlgItems::choose(&d, TRenameDialog::IDC_WHAT, what->findText("All Nodes"));
            CDlgItems::setText(&d, TRenameDialog::IDC_PREFIX, "J");
            CDlgItems::type(&d, TRenameDialog::IDC_START, "1");
            saveShot(d, "rename-dialog.png");
            CDlgItems::click(&d, IDOK);
        });
        run(ID_RENAME_OBJECTS);
    }
    EXPECT_NE(theModel.nodeByName("J010"), nullptr);
    EXPECT_EQ(theModel.nodeByName("J011"), nullptr);

    // Find J003.
    CNode* j3 = theModel.nodeByName("J003");
    ASSERT_NE(j3, nullptr);
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Find Model Objects", [&](QDialog& d) {
            CDlgItems::click(&d, CSearchDialog::IDC_NAME_RADIO);
            CDlgItems::type(&d, CSearchDialog::IDC_NAME, "J003");
            saveShot(d, "find-model-objects-dialog.png");
            CDlgItems::click(&d, IDOK);
        });
        run(ID_EDIT_FIND);
    }
    EXPECT_TRUE(j3->isSelected());
    EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 1);

    // Undo each in turn: the names, the turn, the split.
    EXPECT_EQ(theController.undoMenu(), "Rename Nodes");
    run(ID_EDIT_UNDO);
    EXPECT_EQ(theModel.nodeByName("J003"), nullptr);
    EXPECT_EQ(theController.undoMenu(), "Rotate Model");
    run(ID_EDIT_UNDO);
    EXPECT_NEAR(top[3]->x(), 1080, 1e-9);
    EXPECT_NEAR(top[3]->y(), 144, 1e-9);
    EXPECT_EQ(theController.undoMenu(), "Split Members");
    run(ID_EDIT_UNDO);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 7);
}
