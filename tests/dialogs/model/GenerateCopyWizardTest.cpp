// The Generate Copies wizard and the mirror plane dialog driven as the user drives them: the
// copy board filled as Copy fills it, the pages clicked through, the copies checked in the model.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/ModelToolEntries.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/model/CopyTestSupport.h"
#include "dialogs/model/GenerateCopyPages.h"
#include "dialogs/model/LoadCopies.h"
#include "dialogs/model/MirrorCopyDialog.h"
#include "toolkit/PropertySheet.h"

#include <QComboBox>
#include <cmath>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// The refusal tests compare this with the caption of the first box recorded, while the scripted
// expectation covers the text of the message.
constexpr const char* kCheck = "Generate Copies Check";

// The cast is unchecked, so d has to be the wizard's own sheet. The mirror plane dialog is read
// through CDlgItems instead.
CPropertySheet& sheetOf(QDialog& d)
{
    return static_cast<CPropertySheet&>(d);
}

// Names the page in front by its template id, so a test can compare it with the IDD of a page
// class.
UINT activeTemplate(QDialog& d)
{
    return sheetOf(d).GetActivePage()->templateId();
}

// Asks the units control for the number it holds instead of parsing its text, so display rounding
// does not enter the comparison. The id must belong to a CUnitsEditCtrl on the page, since neither
// the lookup nor the cast is checked.
double valueOf(QDialog& d, int id)
{
    return static_cast<CUnitsEditCtrl*>(CDlgItems::find(&d, id))->GetValue();
}

// Text typed into length boxes comes from the Units formatter, so the tests do not fix a display
// unit of their own.
QString length(double inches)
{
    return Units::show(unLength, inches, true);
}

// Each test starts from the model of CopyModelTest with the wizard's memory cleared. The board is
// filled from the selection, so a test selects, copies to the board, scripts the dialogs and then
// makes the modal call.
class GenerateCopyWizardTest : public bvtest::CopyModelTest
{
protected:
    void SetUp() override
    {
        // The base builds the model first. The reset then matters because tests rely on the
        // opening choices: the portal test clicks Next without choosing a pattern and expects the
        // rectangular page.
        CopyModelTest::SetUp();
        ResetGenerateCopyMemory();
    }
    // Shorthand for members in the plane z = 0.
    static CMember* member(double x1, double y1, double x2, double y2)
    {
        return CopyModelTest::member(CCoordinate(x1, y1, 0), CCoordinate(x2, y2, 0));
    }
    // A portal frame 240 in wide and 144 in high.
    void portal()
    {
        // The pieces meet at their ends, so three members stand on four nodes: (0, 0), (0, 144),
        // (240, 0) and (240, 144). Node counts in the tests build on this.
        left = member(0, 0, 0, 144);
        right = member(240, 0, 240, 144);
        beam = member(0, 144, 240, 144);
    }
    // Clears the old selection before selecting, because whatever is still selected would go onto
    // the board as well.
    static void selectOnly(std::initializer_list<CData*> objects)
    {
        theModel.unSelectEverything();
        for (CData* o : objects)
            o->select();
    }

    // Null until portal() has run. The fixture refers to these members and does not delete them.
    CMember* left = nullptr;
    CMember* right = nullptr;
    CMember* beam = nullptr;
};

} // namespace

// All rows share one model, so each row has to leave it as it found it: the wizard is cancelled,
// and a service case that was removed is replaced at the end of the row.
TEST_F(GenerateCopyWizardTest, TheFirstPageFollowsWhatTheBoardHolds)
{
    portal();
    // One load on a node and two on the beam give the rows both mixtures: m1 with m2 is a single
    // kind, m1 with nodal is two kinds.
    CNodalLoad* nodal = nodalLoad(dead, theModel.nodeAt(0, 144, 0), 5);
    CMemberLoad* m1 = memberLoad(dead, beam, -1);
    CMemberLoad* m2 = memberLoad(dead, beam, -2);
    // This object lives on the stack and is not added to the model, so it cannot reach the board
    // by being selected.
    CRigidDiaphragm diaphragmOnBoard(2, 144);
    CData* const diaphragm = &diaphragmOnBoard; // put on the board by itself
    struct Row
    {
        const char* what;
        std::vector<CData*> objects;
        std::vector<CLoad*> loads;
        bool oneCase;
        UINT first;  // 0: no wizard
        bool back;   // Back offered on the first page
        bool finish; // Finish in place of Next
    };
    // Finish is expected at once where the object list comes first, because choosing the targets
    // is then the single step left. Back is expected off in every row.
    const std::vector<Row> rows = {
        {"members without loads", {left}, {}, false, TGeneratePatternPage::IDD, false, false},
        {"members and their loads", {beam}, {m1}, false, TGenerateModelVsLoadPage::IDD, false, false},
        {"other objects only", {diaphragm}, {}, false, TGeneratePatternPage::IDD, false, false},
        {"one load, two cases", {}, {nodal}, false, TGenerateLoadCopyTypePage::IDD, false, false},
        {"one load, one case", {}, {nodal}, true, TGenerateObjectListPage::IDD, false, true},
        {"loads of one kind", {}, {m1, m2}, false, TGenerateObjectListPage::IDD, false, true},
        {"loads of two kinds", {}, {m1, nodal}, false, TGenerateLoadTypePage::IDD, false, false},
        {"several loads, one case", {}, {m1, nodal}, true, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        theModel.unSelectEverything();
        // The loads are unselected one by one as well, so that m1 from the second row cannot slip
        // onto the board of the third.
        for (CLoad* l : {static_cast<CLoad*>(nodal), static_cast<CLoad*>(m1), static_cast<CLoad*>(m2)})
            l->unSelect();
        for (CData* o : row.objects)
            if (o != diaphragm)
                o->select();
        for (CLoad* l : row.loads)
            l->select();
        // With live removed, dead is the single case left. The pointer must not be used again
        // before the end of the row, where it gets a new case.
        if (row.oneCase)
            ASSERT_TRUE(theController.remove(live));
        // In the diaphragm row nothing is selected at this point, so the board receives its object
        // directly afterwards.
        theController.copyToClipboard(dead);
        if (!row.objects.empty() && row.objects[0] == diaphragm)
            theController.copyBoard().addObjects({diaphragm});
        // The scripts are made anew for each row and filled before the call, which is modal and
        // returns once its dialog has been answered.
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        if (row.first == 0) {
            // No wizard step is queued for this row: the message box is all that should appear,
            // and the call returns IDOK.
            boxes.expect("When there is only one service case defined, you may not copy multiple loads in one step.  "
                         "Please select only one load to replicate.",
                         IDOK);
            EXPECT_EQ(GenerateByCopyDialog(nullptr, dead), IDOK);
            EXPECT_EQ(boxes.requests().front().caption, kCheck);
        } else {
            dialogs.expect("Generate By Copy", [&](QDialog& d) {
                EXPECT_EQ(activeTemplate(d), row.first);
                EXPECT_EQ(CDlgItems::isEnabled(&d, ID_WIZBACK), row.back);
                EXPECT_EQ(CDlgItems::isShown(&d, ID_WIZFINISH), row.finish);
                // Mirroring is expected for the row with a member on the board and not for the one
                // with just the diaphragm.
                if (row.first == TGeneratePatternPage::IDD)
                    EXPECT_EQ(CDlgItems::isEnabled(&d, TGeneratePatternPage::IDC_MIRROR),
                              !row.objects.empty() && row.objects[0] != diaphragm);
                CDlgItems::click(&d, IDCANCEL);
            });
            EXPECT_EQ(GenerateByCopyDialog(nullptr, dead), IDCANCEL);
        }
        // The next row expects two cases again, so a new Live case takes the place of the removed
        // one before the loop goes on.
        if (row.oneCase) {
            live = new CServiceCase(QStringLiteral("Live"));
            ASSERT_TRUE(theController.add(live));
        }
    }
}

// Copies placed at exactly the bay width share columns with their neighbours, which tests that
// coinciding members and nodes are not doubled.
TEST_F(GenerateCopyWizardTest, APortalCopiedThreeTimesAtTheBayWidthWithAllItsLoads)
{
    portal();
    // One load in each case, so the final counts show whether the choice of all loads reaches
    // beyond the case given to copyToClipboard.
    memberLoad(dead, beam, -1);
    memberLoad(live, beam, -0.5);
    selectOnly({left, right, beam});
    theController.copyToClipboard(dead);
    // Clearing the list after the set-up leaves the generation as the one change that the undo
    // below can take back.
    theController.clearUndoList();
    ScriptedDialogs dialogs;
    dialogs.expect("Generate By Copy", [](QDialog& d) {
        ASSERT_EQ(activeTemplate(d), TGeneratePatternPage::IDD);
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(activeTemplate(d), TGenerateRectangularPage::IDD);
        // The spacings show the extent of the selection; the loads on the copied members lead on
        // to "Which Loads?".
        EXPECT_DOUBLE_EQ(valueOf(d, TGenerateRectangularPage::spacingId(0)), 240);
        EXPECT_DOUBLE_EQ(valueOf(d, TGenerateRectangularPage::spacingId(1)), 144);
        EXPECT_DOUBLE_EQ(valueOf(d, TGenerateRectangularPage::spacingId(2)), 0);
        EXPECT_FALSE(CDlgItems::isShown(&d, ID_WIZFINISH));
        // Three copies along X, shifted by 240, 480 and 720.
        CDlgItems::type(&d, TGenerateRectangularPage::countId(0), "3");
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(activeTemplate(d), TGenerateLoadsPage::IDD);
        EXPECT_TRUE(CDlgItems::checkState(&d, TGenerateLoadsPage::IDC_ALL));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, TGenerateLoadsPage::IDC_SELECTED)) << "no load is on the board";
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(GenerateByCopyDialog(nullptr, nullptr), ID_WIZFINISH);
    // Each copy's left column falls on a column that is already there, so it adds a beam and a
    // right column: 3 + 3 * 2 = 9 members. Five column lines with two nodes each make 10 nodes.
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3 + 3 * 2);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2 * 5);
    // The original beam load and its three copies, in each of the two cases.
    EXPECT_EQ(dead->elementLoads(eeMember), 4);
    EXPECT_EQ(live->elementLoads(eeMember), 4);
    EXPECT_EQ(theController.undoMenu(), "Generate Copies");
    // A single undo has to remove members and loads together, back to three members and one load
    // per case.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    EXPECT_EQ(dead->loads() + live->loads(), 2);
}

TEST_F(GenerateCopyWizardTest, TheCountPagesRefuseNoCopyAndNoSpacing)
{
    portal();
    selectOnly({beam});
    theController.copyToClipboard();
    struct Row
    {
        const char* count;
        const char* spacing;
        const char* message; // null: accepted
    };
    // The first row fails on its count although its spacing is good. The second passes the count
    // and fails on the spacing. The third shows that a fraction is cut off, not rounded: 2.9 gives
    // two copies.
    const Row rows[] = {
        {"0", "10", "Please specify at least one copy to be made."},
        {"2.9", "0", "Please specify at least one nonzero spacing dimension."},
        {"2.9", "100", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        if (row.message)
            boxes.expect(row.message, IDOK);
        dialogs.expect("Generate By Copy", [&](QDialog& d) {
            CDlgItems::click(&d, TGeneratePatternPage::IDC_LINEAR);
            CDlgItems::click(&d, ID_WIZNEXT);
            ASSERT_EQ(activeTemplate(d), TGenerateLinearPage::IDD);
            CDlgItems::type(&d, TGenerateLinearPage::IDC_COUNT, row.count);
            // X and Y get the spacing and Z stays zero. With 100 the beam at height 144 is copied
            // to heights 244 and 344, clear of the portal, so both copies add to the count.
            for (int a = 0; a < 3; ++a)
                CDlgItems::type(&d, TGenerateLinearPage::componentId(a),
                                a == 2 ? length(0) : length(std::atof(row.spacing)));
            CDlgItems::click(&d, ID_WIZFINISH);
            // After a refusal the wizard is still open, and the modal call would not return
            // without the Cancel.
            if (row.message) {
                EXPECT_EQ(activeTemplate(d), TGenerateLinearPage::IDD) << "the page stays";
                CDlgItems::click(&d, IDCANCEL);
            }
        });
        // Counted again for each row, so the comparison is with the model just before this row's
        // wizard.
        const int before = theModel.elements(eeMember, EScope::All).size();
        GenerateByCopyDialog(nullptr, nullptr);
        if (row.message) {
            EXPECT_EQ(boxes.requests().front().caption, kCheck);
            EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), before);
        } else {
            EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), before + 2) << "2.9 copies are two";
        }
    }
}

TEST_F(GenerateCopyWizardTest, CircularCopiesBySpacingAndAnUnknownCentreNodeKeepsThePage)
{
    CMember* arm = member(100, 0, 200, 0);
    selectOnly({arm});
    theController.copyToClipboard();
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // The boxes are listed in the order the steps below cause them: first the unknown node, then
    // the count.
    boxes.expect("Node name is not recognized, select a node from the list.", IDOK);
    boxes.expect("Please specify at least one copy to be made.", IDOK);
    dialogs.expect("Generate By Copy", [](QDialog& d) {
        CDlgItems::click(&d, TGeneratePatternPage::IDC_CIRCULAR);
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(activeTemplate(d), TGenerateRotationPage::IDD);
        EXPECT_TRUE(CDlgItems::checkState(&d, TGenerateRotationPage::IDC_AXIS_Z));
        CDlgItems::click(&d, TGenerateRotationPage::IDC_BY_NODE);
        CDlgItems::type(&d, TGenerateRotationPage::IDC_NODE, "N99");
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(activeTemplate(d), TGenerateRotationPage::IDD) << "an unknown node keeps the page";
        // Switching to a point leaves the unknown name behind. The point is not typed; the end
        // positions checked below put it at the origin.
        CDlgItems::click(&d, TGenerateRotationPage::IDC_BY_POINT);
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(activeTemplate(d), TGenerateCircularPage::IDD);
        EXPECT_EQ(CDlgItems::text(&d, TGenerateCircularPage::IDC_COUNT), "1");
        CDlgItems::type(&d, TGenerateCircularPage::IDC_COUNT, "0.5");
        CDlgItems::click(&d, ID_WIZFINISH);
        ASSERT_EQ(activeTemplate(d), TGenerateCircularPage::IDD) << "a count below 1 is refused";
        CDlgItems::type(&d, TGenerateCircularPage::IDC_COUNT, "4");
        // By spacing, the angle is the step between copies: four steps of 30 degrees reach 120.
        // Taken as a total, 30 degrees would not get there.
        CDlgItems::click(&d, TGenerateCircularPage::IDC_SPACING);
        CDlgItems::type(&d, TGenerateCircularPage::IDC_ANGLE, Units::show(unAngle, M_PI / 6, true));
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(GenerateByCopyDialog(nullptr, nullptr), ID_WIZFINISH);
    // The arm itself and four copies.
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 5);
    // Copies at 30, 60, 90 and 120 degrees: the last ends at 200 (cos 120, sin 120).
    EXPECT_NE(theModel.nodeAt(200 * std::cos(2 * M_PI / 3), 200 * std::sin(2 * M_PI / 3), 0, 1e-6), nullptr);
    // The third copy, at 90 degrees, ends on the Y axis. The tolerance absorbs the rounding of the
    // sines and cosines.
    EXPECT_NE(theModel.nodeAt(0, 200, 0, 1e-6), nullptr);
}

TEST_F(GenerateCopyWizardTest, TheMirrorChoiceCopiesAcrossThePlaneAndClosesTheWizard)
{
    CMember* m = member(0, 100, 48, 120);
    selectOnly({m});
    theController.copyToClipboard();
    ScriptedDialogs dialogs;
    // This step ends at Next with the pattern page's mirror choice made. The plane dialog is
    // answered by the step queued after it.
    dialogs.expect("Generate By Copy", [](QDialog& d) {
        CDlgItems::click(&d, TGeneratePatternPage::IDC_MIRROR);
        CDlgItems::click(&d, ID_WIZNEXT);
    });
    dialogs.expect("Mirror Copy Plane Definition", [](QDialog& d) {
        CDlgItems::choose(&d, TMirrorCopyDialog::IDC_NORMAL, 1); // Global-Y
        // The first index is the point and the second the coordinate, so this sets Y of the first
        // point and gives the plane y = 60.
        CDlgItems::type(&d, TMirrorCopyDialog::editId(0, 1), length(60));
        EXPECT_EQ(CDlgItems::text(&d, TMirrorCopyDialog::IDC_CALCULATED), "X: 0.000\nY: 1.000\nZ: 0.000");
        EXPECT_FALSE(CDlgItems::isEnabled(&d, TMirrorCopyDialog::nodeId(1))) << "a global normal needs one point";
        CDlgItems::click(&d, IDOK);
    });
    // The wizard reports Finish although that button is not clicked: accepting the plane completes
    // the copy.
    EXPECT_EQ(GenerateByCopyDialog(nullptr, nullptr), ID_WIZFINISH);
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);
    // Across y = 60 a height y becomes 120 - y, so the end at 100 lands at 20 and the end at 120
    // lands at 0, with X unchanged.
    EXPECT_NE(theModel.nodeAt(0, 20, 0), nullptr);
    EXPECT_NE(theModel.nodeAt(48, 0, 0), nullptr);
}

TEST_F(GenerateCopyWizardTest, TheMirrorPlaneRefusesCoLinearPointsAndCancelKeepsThePlane)
{
    CPlane3D plane(CPoint3D(1, 2, 3), CVector3D::Z_AXIS);
    // The dialog is given plane itself, so a separate copy is needed to show that Cancel left it
    // alone.
    const CPlane3D before = plane;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("The current plane is undefined: Points are co-linear.  Correct the problem before leaving or press "
                 "Cancel.",
                 IDOK);
    dialogs.expect("Mirror Copy Plane Definition", [](QDialog& d) {
        CDlgItems::choose(&d, TMirrorCopyDialog::IDC_NORMAL, 3); // Skewed
        // The boxes not typed into are zero, so the points are (0, 0, 0), (10, 0, 0) and (20, 0,
        // 0), all on the X axis, and they define no plane.
        CDlgItems::type(&d, TMirrorCopyDialog::editId(1, 0), length(10));
        CDlgItems::type(&d, TMirrorCopyDialog::editId(2, 0), length(20));
        CDlgItems::click(&d, IDOK);
        EXPECT_TRUE(d.isVisible() || !static_cast<CDialog&>(d).isEnded()) << "the dialog stays";
        // The refused OK leaves the dialog open, so the step has to cancel it.
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(MirrorCopyDialog(nullptr, plane), IDCANCEL);
    EXPECT_TRUE(plane == before);

    // A skewed plane through three points.
    dialogs.expect("Mirror Copy Plane Definition", [](QDialog& d) {
        CDlgItems::choose(&d, TMirrorCopyDialog::IDC_NORMAL, 3);
        CDlgItems::type(&d, TMirrorCopyDialog::editId(1, 0), length(10));
        CDlgItems::type(&d, TMirrorCopyDialog::editId(2, 0), length(10));
        CDlgItems::type(&d, TMirrorCopyDialog::editId(2, 2), length(10));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(MirrorCopyDialog(nullptr, plane), IDOK);
    // The points (0, 0, 0), (10, 0, 0) and (10, 0, 10) all have y = 0, which is the plane through
    // the origin with its normal along Y.
    EXPECT_TRUE(plane == CPlane3D(CPoint3D(0, 0, 0), CVector3D::Y_AXIS));
}

TEST_F(GenerateCopyWizardTest, OneNodalLoadInOneCaseGoesStraightToTheNodes)
{
    // With a single case there is no question of copying to another case, so the wizard can open
    // on the list of target nodes.
    ASSERT_TRUE(theController.remove(live));
    portal();
    CNode* knee = theModel.nodeAt(0, 144, 0);
    CNodalLoad* load = nodalLoad(dead, knee, 5);
    theModel.unSelectEverything();
    load->select();
    theController.copyToClipboard(dead);
    // The selection serves twice: first it put the load on the board, and now it names the node to
    // be chosen in the list. The load is unselected in between so that it does not remain part of
    // the selection.
    load->unSelect();
    theModel.nodeAt(240, 144, 0)->select();
    ScriptedDialogs dialogs;
    dialogs.expect("Generate By Copy", [](QDialog& d) {
        ASSERT_EQ(activeTemplate(d), TGenerateObjectListPage::IDD);
        EXPECT_EQ(CDlgItems::text(&d, TGenerateObjectListPage::IDC_PROMPT), "Select nodes to copy the loads to:");
        auto* page = static_cast<TGenerateObjectListPage*>(sheetOf(d).GetActivePage());
        EXPECT_EQ(page->list()->GetItemCount(), 3) << "every node but the load's own";
        EXPECT_EQ(page->list()->GetSelectedCount(), 1u) << "the selected node is chosen";
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(GenerateByCopyDialog(nullptr, dead), ID_WIZFINISH);
    EXPECT_NE(dead->loadAt(theModel.nodeAt(240, 144, 0), nlLoad, edY), nullptr);
    // The original and one copy, so the two nodes listed but not chosen received nothing.
    EXPECT_EQ(dead->nodalLoads(), 2);
}
