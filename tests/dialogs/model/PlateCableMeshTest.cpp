// The plate sheet, the cable dialog and the plate mesh dialog driven as the user drives them: the
// entry functions with their seeds and hand-over to a recording controller, the checks of the
// pages, and what reaches the objects on OK.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Structure.h"
#include "QMTData/gui/DatabaseTreeDlg.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/UnitEntries.h"
#include "dialogs/entry/ModelEntries.h"
#include "dialogs/entry/ModelToolEntries.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/model/CableDlg.h"
#include "dialogs/model/MaterialPage.h"
#include "dialogs/model/MemberPropertiesPage.h"
#include "dialogs/model/MeshAreaDialog.h"
#include "dialogs/model/NamesPage.h"
#include "dialogs/model/PlanarPages.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using bvtest::typed;
using bvtest::unitValue;

namespace {

using Calls = std::vector<std::string>;
using Props = TPlanarPropertiesPage;
using Conn = TPlanarConnectionPage;
using Mesh = CMeshAreaDialog;

// Lists the page titles in tab order. The cast is unchecked, so the dialog passed in must be a
// property sheet.
QStringList pageNames(QDialog& d)
{
    auto& sheet = static_cast<CPropertySheet&>(d);
    QStringList names;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        names << sheet.GetPage(i)->windowTitle();
    return names;
}

// Brings a page to the front by its index, counted from 0; the dialog must be a property sheet
// here too.
void showPage(QDialog& d, int index)
{
    static_cast<CPropertySheet&>(d).SetActivePage(index);
}

// The refusal text for corners that enclose no area, expected by the test of the plate pages and
// by the one with lost seed nodes.
const QString kPlateCheck =
    QStringLiteral("Your element has zero or negative area! Please check the nodes and their order");

// Fixture for the plate, cable and mesh tests: SetUp opens an empty space frame and clears the
// static state, and the helpers fill the model through theController. The tests call the helpers
// before they create a RecordingController, so the recorded calls come from the dialogs alone.
// SetUp and TearDown can be run repeatedly within one test, which the test of the entry flows does
// for each of its cases.
class PlateCableMesh : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        // New objects start from the default objects, whatever an earlier test entered in a sheet.
        theController.resetSeeds();
        // The remembered page entries and the copy flags are static and would otherwise carry over
        // from one test to the next.
        TPlanarPropertiesPage::resetRemembered();
        TMaterialPage::resetRemembered();
        CData::resetCopyFlags();
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // n nodes in rows of three in the XY plane (120 in apart); the ones listed are selected.
    std::vector<CNode*> grid(int n, std::initializer_list<int> selected = {})
    {
        std::vector<CNode*> nodes;
        for (int i = 0; i < n; ++i) {
            // Column i % 3, row i / 3 by integer division: node 4 lies at (120, 120), node 5 at
            // (240, 120), node 7 at (120, 240).
            auto* node = new CNode(120.0 * (i % 3), 120.0 * (i / 3), 0);
            EXPECT_TRUE(theController.add(node));
            nodes.push_back(node);
        }
        for (int i : selected)
            nodes[std::size_t(i)]->select();
        return nodes;
    }
    // Adds a plate whose corners run in the order given. The tests pass grid nodes 0, 1, 5, 4, a
    // parallelogram from (0, 0) over (120, 0) and (240, 120) to (120, 120); swapping the last two
    // would make its edges cross.
    static CPlanar* addPlate(CNode* a, CNode* b, CNode* c, CNode* d, bool selected, double thickness = 6)
    {
        auto* p = new CPlanar(a, b, c, d);
        p->thickness(thickness);
        EXPECT_TRUE(theController.add(p));
        if (selected)
            p->select();
        return p;
    }
    // The length is that of the cable itself, not the distance of its ends: nodes 0 and 2 are 240
    // in apart, so 300 leaves 60 in of slack.
    static CCable* addCable(CNode* a, CNode* b, bool selected, double length)
    {
        auto* c = new CCable(a, b);
        c->catenaryLength(length);
        EXPECT_TRUE(theController.add(c));
        if (selected)
            c->select();
        return c;
    }
};

} // namespace

// Runs the plate and the cable entry function through each mode and compares three things: the
// result, the calls that reached the controller, and for a new element the nodes it was sent with.
TEST_F(PlateCableMesh, EntryFlowsByFunctionModeSelectionAndControllerAnswer)
{
    enum EFunction { plate, cable };
    struct Case
    {
        const char* what;
        EFunction function;
        ETDialog mode;
        int nodes;                 // in the model (a grid)
        std::vector<int> selected; // selected nodes
        // Only the element with index 1 is selected. One element therefore means present but not
        // selected, and two mean that the second is the selected one.
        int elements;              // elements of the kind (0 and 1 selected)
        const char* refuse;        // the controller refuses this call once
        // Also tells how often the dialog must appear: two entries mean it comes back after a
        // refusal, an empty list that it is not shown at all.
        std::vector<int> buttons;  // one per run of the sheet or dialog
        // 1 when the change went through, 2 when the dialog was cancelled or a new cable refused,
        // 0 when there was nothing to edit and no dialog appeared.
        int result;
        Calls calls;
        std::vector<int> corners; // the nodes (grid index, -1 none) of the first add
    };
    // The recorder notes the text given to startGroupChange after a colon, so the caption of the
    // undo step is checked as well.
    const std::string edits = "startGroupChange:Edit Plates";
    const std::string cables = "startGroupChange:Edit Cables";
    // A new plate uses the selected nodes from three on and at most four; with fewer it falls back
    // to the first four of the model, so selecting 5 and 6 still gives 0, 1, 2, 3. A new cable
    // takes two selected nodes or else the first two. edEdit needs a selected element, while
    // edEditSelected opens as soon as the model has one. A group change once started is ended too,
    // even on Cancel, and a retry after a refusal stays inside the same pair of calls.
    const Case cases[] = {
        {"plate on five selected nodes: the first four",
         plate,
         edNew,
         10,
         {2, 3, 6, 7, 9},
         0,
         nullptr,
         {IDOK},
         1,
         {"add"},
         {2, 3, 6, 7}},
        {"plate, two selected of ten: the model's first four",
         plate,
         edNew,
         10,
         {5, 6},
         0,
         nullptr,
         {IDOK},
         1,
         {"add"},
         {0, 1, 2, 3}},
        {"plate on three selected: a triangle",
         plate,
         edNew,
         10,
         {0, 1, 5},
         0,
         nullptr,
         {IDOK},
         1,
         {"add"},
         {0, 1, 5, -1}},
        {"plate refused: the sheet again",
         plate,
         edNew,
         4,
         {0, 1, 3},
         0,
         "add",
         {IDOK, IDOK},
         1,
         {"add", "add"},
         {0, 1, 3, -1}},
        {"plate cancelled", plate, edNew, 4, {}, 0, nullptr, {IDCANCEL}, 2, {}, {}},
        {"edit a plate, none selected", plate, edEdit, 8, {}, 1, nullptr, {}, 0, {}, {}},
        {"edit the selected plate, refused once",
         plate,
         edEdit,
         8,
         {},
         2,
         "modify",
         {IDOK, IDOK},
         1,
         {"modify", "modify"},
         {}},
        {"edit plates, none in the model", plate, edEditSelected, 8, {}, 0, nullptr, {}, 0, {}, {}},
        {"edit plates",
         plate,
         edEditSelected,
         8,
         {},
         2,
         nullptr,
         {IDOK},
         1,
         {edits, "modifySelected", "endGroupChange"},
         {}},
        {"cable between two selected", cable, edNew, 4, {1, 3}, 0, nullptr, {IDOK}, 1, {"add"}, {1, 3}},
        {"cable refused: not shown again", cable, edNew, 4, {}, 0, "add", {IDOK}, 2, {"add"}, {0, 1}},
        {"edit a cable, none selected", cable, edEdit, 4, {}, 1, nullptr, {}, 0, {}, {}},
        {"edit the selected cable, refused once",
         cable,
         edEdit,
         4,
         {},
         2,
         "modify",
         {IDOK, IDOK},
         1,
         {"modify", "modify"},
         {}},
        {"edit cables, refused once",
         cable,
         edEditSelected,
         4,
         {},
         2,
         "modifySelected",
         {IDOK, IDOK},
         1,
         {cables, "modifySelected", "modifySelected", "endGroupChange"},
         {}},
        {"edit cables, cancelled",
         cable,
         edEditSelected,
         4,
         {},
         1,
         nullptr,
         {IDCANCEL},
         2,
         {cables, "endGroupChange"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand to give each case an empty project of its own, in addition to the run the
        // test framework makes before the test; TearDown at the end of the loop body closes it.
        SetUp();
        const std::vector<CNode*> nodes = grid(c.nodes);
        for (int i : c.selected)
            nodes[std::size_t(i)]->select();
        // The plate corners use nodes 4 and 5, so plate cases with elements need a grid of at
        // least six nodes; the cables need three.
        for (int e = 0; e < c.elements; ++e) {
            if (c.function == plate)
                addPlate(nodes[0], nodes[1], nodes[5], nodes[4], e == 1);
            else
                addCable(nodes[0], nodes[2], e == 1, 300);
        }
        {
            // Created after the model is filled, so the calls hold only what the dialog did, and
            // destroyed with this block, before TearDown closes the project through theController.
            RecordingController controller;
            if (c.refuse)
                controller.refuse(c.refuse);
            ScriptedMessageBoxes boxes;
            boxes.answerDefaults();
            ScriptedDialogs dialogs;
            for (int button : c.buttons)
                dialogs.then(ScriptedDialogs::press(button));
            const int result = c.function == plate ? PlanarDialog(nullptr, c.mode) : CableDialog(nullptr, c.mode);
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(controller.calls(), c.calls);
            if (!c.corners.empty()) {
                // Plates and cables are both CElement, so one cast serves both functions. Node
                // numbers start at 1, hence i + 1 below, and a triangle must report null for its
                // fourth node.
                const auto* sent = dynamic_cast<const CElement*>(controller.sentAt(0));
                ASSERT_NE(sent, nullptr);
                for (std::size_t i = 0; i < c.corners.size(); ++i)
                    EXPECT_EQ(sent->node(int(i) + 1), c.corners[i] < 0 ? nullptr : nodes[std::size_t(c.corners[i])])
                        << "corner " << i + 1;
            }
        }
        TearDown();
    }
}

TEST_F(PlateCableMesh, PlatePagesCheckTheCornersAndTheThickness)
{
    // Four selected nodes, so the sheet starts with four corners and the triangle box unchecked.
    const std::vector<CNode*> nodes = grid(8, {0, 1, 5, 4});
    RecordingController controller;
    ScriptedMessageBoxes boxes;
    boxes.expect(kPlateCheck, IDOK);
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(pageNames(d), (QStringList{"Properties", "Material", "Connection"}));
        CDlgItems::type(&d, Props::IDC_NAME, "P1");
        CDlgItems::type(&d, Props::IDC_THICKNESS, typed(unSmallLength, 8.0));
        // The caption is read after the page change, by which time the sheet has taken up the
        // typed name.
        showPage(d, 2);
        EXPECT_EQ(d.windowTitle(), "New Plate: P1");
        // Four corners: the fourth list is open; a triangle closes it.
        EXPECT_EQ(CDlgItems::checkState(&d, Conn::IDC_TRIANGLE), UINT(BST_UNCHECKED));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, Conn::IDC_NODE1 + 3));
        CDlgItems::click(&d, Conn::IDC_TRIANGLE);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Conn::IDC_NODE1 + 3));
        // A corner repeated: no area, refused and the sheet stays open.
        CDlgItems::choose(&d, Conn::IDC_NODE1 + 2, 0);
        // List positions match the grid index, so position 0 makes the corners 0, 1, 0. They span
        // no area, and OK brings up kPlateCheck.
        CDlgItems::click(&d, IDOK);
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
        // Corners 0, 1, 5 do span an area, so this OK is accepted.
        CDlgItems::choose(&d, Conn::IDC_NODE1 + 2, 5);
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(PlanarDialog(nullptr, edNew), 1);
    // Exactly one add: the refused OK was stopped by the page and never reached the controller.
    ASSERT_EQ(controller.calls(), Calls{"add"});
    const auto* sent = controller.sent<CPlanar>(0);
    EXPECT_EQ(sent->name(), "P1");
    // Three nodes although four were selected, because the triangle box was checked.
    EXPECT_EQ(sent->nodes(), 3);
    EXPECT_EQ(sent->node(3), nodes[5]);
    EXPECT_NEAR(sent->thickness(), 8.0, 1e-9);
    EXPECT_NEAR(TPlanarPropertiesPage::rememberedThickness(), 8.0, 1e-9); // the next plate starts there
}

// Runs the properties page alone in a sheet made here, on a scratch plate. The two selected plates
// of 6 and 10 in matter only to the group mode, which looks for a common thickness.
TEST_F(PlateCableMesh, PlatePropertiesByModeCaptionAndMarkedGroups)
{
    const std::vector<CNode*> nodes = grid(8);
    // Different thicknesses on purpose; equal ones would fill the box in group mode.
    addPlate(nodes[0], nodes[1], nodes[5], nodes[4], true, 6);
    addPlate(nodes[1], nodes[2], nodes[6], nodes[5], true, 10);
    struct Case
    {
        const char* what;
        const char* name; // the plate's name (the "@@" template hides it)
        ETDialog mode;
        bool prefix;
        const char* typed;   // into the thickness box; null: left alone
        const char* caption; // of the sheet after the page was shown
        bool nameShown;
        // Whether OK sets the copy flag of the thickness. In group mode an empty box stays
        // unmarked and a typed value is marked; with a single plate the flag is set even when
        // nothing was typed.
        bool thicknessMarked;
    };
    // The page replaces the sheet's own title in the first four cases. The last one, with the
    // prefix, shows "Default Plate", which is also the title the sheet is created with.
    const Case cases[] = {
        {"group, left alone", "P1", edEditSelected, false, nullptr, "Edit Plate Group", true, false},
        {"group, a thickness typed", "P1", edEditSelected, false, "12", "Edit Plate Group", true, true},
        {"one plate", "P1", edEdit, false, nullptr, "Edit Plate: P1", true, true},
        {"meshed plates' template", "@@", edEdit, false, nullptr, "Define Meshed Plate Properties", false, true},
        {"default plate", "PL", edEdit, true, nullptr, "Default Plate", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags are static: the mark from a typed thickness would still be set when a later
        // case is checked.
        CData::resetCopyFlags();
        CPlanar scratch;
        scratch.name(QString::fromLatin1(c.name));
        scratch.thickness(6);
        TPropertySheet sheet(QStringLiteral("Default Plate"), nullptr, 0, 0);
        // The page works on scratch itself, so an accepted entry can be read from it after
        // DoModal.
        TPlanarPropertiesPage page(scratch, c.mode, c.prefix);
        sheet.AddPage(&page);
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromLatin1(c.caption));
            EXPECT_EQ(CDlgItems::isShown(&d, Props::IDC_NAME), c.nameShown);
            if (c.prefix)
                EXPECT_EQ(CDlgItems::text(&d, Props::IDC_NAME_LABEL), "&Prefix:");
            // OK is accepted with this box left empty, which is how a group edit leaves the
            // thickness alone.
            if (c.mode == edEditSelected)
                EXPECT_TRUE(CDlgItems::text(&d, Props::IDC_THICKNESS).isEmpty()) << "6 and 10: no common thickness";
            if (c.typed)
                CDlgItems::type(&d, Props::IDC_THICKNESS,
                                typed(unSmallLength, QString::fromLatin1(c.typed).toDouble()));
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        // Read after the sheet has closed; the membrane flag, in contrast, is set in each of the
        // cases.
        EXPECT_EQ(CData::isCopyFlagSet(CPlanar::flagThickness), c.thicknessMarked);
        EXPECT_TRUE(CData::isCopyFlagSet(CPlanar::flagMembrane));
        if (c.typed)
            EXPECT_NEAR(scratch.thickness(), 12.0, 1e-9);
    }
}

// Edits two selected cables with different lengths and checks which properties are marked for
// copying to both: section and material are, the length is not.
TEST_F(PlateCableMesh, CableSectionLengthAndMaterialOfAGroup)
{
    const std::vector<CNode*> nodes = grid(4);
    // Added first, so its 300 is the length the dialog shows, not the 260 of the second cable.
    CCable* a = addCable(nodes[0], nodes[2], true, 300);
    CCable* b = addCable(nodes[1], nodes[3], true, 260);
    (void)a;
    (void)b;
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect("Cable Edit", [&](QDialog& d) {
        // A round bar of 1 in; the first selected cable's own length; the straight distance.
        EXPECT_EQ(CDlgItems::checkState(&d, CCableDlg::IDC_ROUND), UINT(BST_CHECKED));
        EXPECT_NEAR(unitValue(&d, CCableDlg::IDC_DIAMETER), 1.0, 1e-9);
        EXPECT_NEAR(unitValue(&d, CCableDlg::IDC_LENGTH), 300.0, 1e-6);
        // For the group the straight distance reads 0, although the ends of the first cable lie
        // 240 in apart.
        EXPECT_EQ(CDlgItems::text(&d, CCableDlg::IDC_STRAIGHT),
                  QStringLiteral("(straight = %1)").arg(Units::show(unLength, 0.0, true)));
        // This 0.5 is typed only to be dropped: after the switch to the database and back the box
        // must read 1.0 again.
        CDlgItems::type(&d, CCableDlg::IDC_DIAMETER, typed(unSmallLength, 0.5));
        // Database and back shows the stored diameter again, not the one typed.
        CDlgItems::click(&d, CCableDlg::IDC_DATABASE);
        // Without a picked shape there is only the prompt, and the diameter box is locked until
        // the round bar is chosen again.
        EXPECT_EQ(CDlgItems::text(&d, CCableDlg::IDC_SHAPE), "<< Click button to select >>");
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CCableDlg::IDC_DIAMETER));
        CDlgItems::click(&d, CCableDlg::IDC_ROUND);
        EXPECT_NEAR(unitValue(&d, CCableDlg::IDC_DIAMETER), 1.0, 1e-9);
        // Opens the material picker on top of this dialog. The click returns when the picker is
        // closed, so the OK after it belongs to the cable dialog.
        CDlgItems::click(&d, CCableDlg::IDC_MATERIAL_BUTTON);
        CDlgItems::click(&d, IDOK);
    });
    // Scripts are used up in the order they were registered, so the picker, which opens second,
    // must come second here.
    dialogs.then([](QDialog& d) { // the material picker
        EXPECT_TRUE(CDlgItems::type(&d, CDatabaseTreeDlg::IDC_FIND, "A992"));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CableDialog(nullptr, edEditSelected), 1);
    ASSERT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Cables", "modifySelected", "endGroupChange"}));
    // Index 1, because startGroupChange is call 0 and the flags belong to modifySelected.
    const std::vector<int> flags = controller.flagsAt(1);
    const auto has = [&](int f) { return std::find(flags.begin(), flags.end(), f) != flags.end(); };
    EXPECT_TRUE(has(CCable::flagSection));
    // The length box showed 300 but was not touched, so the flag stays off and the second cable is
    // not set to 300.
    EXPECT_FALSE(has(CCable::flagCatenary)) << "each cable keeps its own length";
    EXPECT_TRUE(has(CElement::flagMaterial));
}

// The equivalent diameter is that of a solid circle with the same area, the square root of 4A /
// pi: an area of pi gives 2. The first check has a wider tolerance because 0.7854 is pi / 4
// rounded to four places.
TEST_F(PlateCableMesh, CableEquivalentDiameterOfADatabaseArea)
{
    EXPECT_NEAR(CCableDlg::equivalentDiameter(0.7854), 1.0, 1e-4);
    EXPECT_NEAR(CCableDlg::equivalentDiameter(3.14159265358979), 2.0, 1e-9);
}

// Checks what the mesh dialog offers at the start, what an accepted OK writes to the area, the
// plate and the size, and that a refused entry followed by Cancel leaves area and plate as they
// were.
TEST_F(PlateCableMesh, MeshSizeAndThicknessStartFromTheAreaAndBadEntriesChangeNothing)
{
    // A boundary of sides 10 and 2: the size starts at (10 + 2) / 5.
    CChain boundary;
    // The corners run around the rectangle in order; the longest side shown in the dialog is
    // therefore 10.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 2.0}, {0.0, 2.0}})
        boundary.addPoint(CCoordinate(x, y, 0));
    struct Case
    {
        const char* box; // the box typed into: "size" or "thickness"; null: nothing typed
        const char* text;
        bool accepted;
    };
    // Zero, text that is no number and a negative thickness must each keep the dialog open; the
    // first case accepts the values as offered.
    const Case cases[] = {
        {nullptr, nullptr, true},
        {"size", "0", false},
        {"size", "abc", false},
        {"thickness", "-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "as offered");
        // Area and plate are made anew per case, with both options on and a thickness of 0, so a
        // change by the dialog can be told from the starting state.
        CArea area(boundary);
        area.useQuadrilateralElements(true);
        area.splitBeamElements(true);
        CPlanar plate;
        plate.thickness(0.0);
        // A value the dialog does not offer, so it shows whether size was written.
        double size = -1;
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        ScriptedDialogs dialogs;
        dialogs.expect("Generate Plate Mesh", [&](QDialog& d) {
            EXPECT_NEAR(unitValue(&d, Mesh::IDC_SIZE), 2.4, 1e-9);
            EXPECT_NEAR(unitValue(&d, Mesh::IDC_THICKNESS), 1.0, 1e-9); // a zero thickness offered as 1
            EXPECT_EQ(CDlgItems::text(&d, Mesh::IDC_LONGEST), Units::show(unLength, 10.0, true));
            // Both options are switched in each case, the refused ones too. Otherwise the checks
            // after Cancel could not show that the options were held back.
            CDlgItems::click(&d, Mesh::IDC_TRIANGLES);
            CDlgItems::click(&d, Mesh::IDC_SPLIT);
            if (c.box)
                EXPECT_TRUE(CDlgItems::type(&d, std::string(c.box) == "size" ? Mesh::IDC_SIZE : Mesh::IDC_THICKNESS,
                                            QString::fromLatin1(c.text)));
            CDlgItems::click(&d, IDOK);
            if (!c.accepted) {
                EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
                CDlgItems::click(&d, IDCANCEL);
            }
        });
        EXPECT_EQ(MeshAreaDialog(nullptr, &area, &plate, &size), c.accepted ? IDOK : IDCANCEL);
        if (c.accepted) {
            EXPECT_NEAR(size, 2.4, 1e-9);
            EXPECT_NEAR(plate.thickness(), 1.0, 1e-9);
            EXPECT_FALSE(area.useQuadrilateralElements());
            EXPECT_FALSE(area.splitBeamElements());
        } else {
            // Size is the exception on Cancel: it no longer holds -1 but the default size, so a
            // caller has to look at the result and not at size. The zero thickness also stays 0,
            // although the box offered 1.
            EXPECT_DOUBLE_EQ(size, CMeshAreaDialog::kDefaultSize);
            EXPECT_DOUBLE_EQ(plate.thickness(), 0.0);
            EXPECT_TRUE(area.useQuadrilateralElements());
            EXPECT_TRUE(area.splitBeamElements());
        }
    }
    // No size asked for: the area and template are still written.
    CArea area(boundary);
    CPlanar plate;
    ScriptedDialogs dialogs;
    dialogs.expect("Generate Plate Mesh", ScriptedDialogs::press(IDOK));
    // The size pointer may be null; OK still closes the dialog normally.
    EXPECT_EQ(MeshAreaDialog(nullptr, &area, &plate, nullptr), IDOK);
}

// Not a test: with BREVANT_SCREENSHOT_DIR set, saves "Cable Edit" on a new cable between two
// selected nodes (cable-edit.png) and "Generate Plate Mesh" on a 30 ft by 20 ft area
// (plate-mesh.png).
TEST_F(PlateCableMesh, Screenshot)
{
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "BREVANT_SCREENSHOT_DIR not set";
    // The selected nodes 0 and 2 are 240 in apart, so the 250 in typed below is longer than the
    // straight distance.
    grid(3, {0, 2});
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect("Cable Edit", [&](QDialog& d) {
        d.show();
        CDlgItems::type(&d, CCableDlg::IDC_NAME, "C1");
        CDlgItems::type(&d, CCableDlg::IDC_LENGTH, typed(unLength, 250.0));
        // Lets Qt handle the pending layout and paint events, so the picture shows the typed
        // values.
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("cable-edit.png")));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(CableDialog(nullptr, edNew), 1);

    CChain boundary;
    // 360 by 240 in, which is 30 by 20 ft.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {360.0, 0.0}, {360.0, 240.0}, {0.0, 240.0}})
        boundary.addPoint(CCoordinate(x, y, 0));
    CArea area(boundary);
    CPlanar plate;
    plate.thickness(6);
    dialogs.expect("Generate Plate Mesh", [&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("plate-mesh.png")));
        CDlgItems::click(&d, IDOK);
    });
    double size = 0;
    EXPECT_EQ(MeshAreaDialog(nullptr, &area, &plate, &size), IDOK);
    // The size offered at the start, (360 + 240) / 5 = 120.
    EXPECT_NEAR(size, 120.0, 1e-9);
}

// The page works on the node passed to it: it shows the node's name as the prefix, and OK writes
// the typed text back to that node.
TEST_F(PlateCableMesh, NamesPageShowsAndSetsTheTemplatesName)
{
    CNode templ(0, 0, 0);
    templ.name(QStringLiteral("N"));
    TPropertySheet sheet(QStringLiteral("Node Properties"), nullptr, 0, 0);
    TNamesPage page(templ);
    sheet.AddPage(&page);
    ScriptedDialogs dialogs;
    dialogs.then([](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, TNamesPage::IDC_PREFIX), "N");
        CDlgItems::type(&d, TNamesPage::IDC_PREFIX, QStringLiteral("Base"));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(templ.name(), "Base");
}

// New elements start from the last one made. Here those seeds refer to nodes that no longer exist,
// and each dialog must open without them, using only the nodes of the current model.
TEST_F(PlateCableMesh, SeedsWhoseNodesAreGoneStartWithoutThem)
{
    // The last plate, cable and member made hang on nodes of another project.
    {
        // Local nodes, destroyed at the end of this block while the seeds live on in the
        // controller. The next SetUp calls resetSeeds, so no later test starts from them.
        CNode a(0, 0, 0), b(120, 0, 0), c(120, 120, 0);
        theController.lastPlanar() = CPlanar(&a, &b, &c);
        theController.lastCable() = CCable(&a, &b);
        theController.lastMember() = CMember(&a, &b);
    }
    // A single node is too few for a plate, a cable or a member, so the dialogs cannot fill the
    // lost ends from the model.
    grid(1);
    ScriptedMessageBoxes boxes;
    boxes.expect(kPlateCheck, IDOK);
    ScriptedDialogs dialogs;
    dialogs.then([](QDialog& d) {
        showPage(d, 2);
        // Brings up kPlateCheck and leaves the sheet open; the Cancel after it gives the result 2.
        CDlgItems::click(&d, IDOK); // one node makes no plate
        CDlgItems::click(&d, IDCANCEL);
    });
    // Registered second because CableDialog is called after PlanarDialog.
    dialogs.expect("Cable Edit", ScriptedDialogs::press(IDCANCEL));
    EXPECT_EQ(PlanarDialog(nullptr, edNew), 2);
    EXPECT_EQ(CableDialog(nullptr, edNew), 2);
    // With one node in the model the new member has no ends yet: no length.
    dialogs.then([](QDialog& d) {
        // The page is looked up by its type, so the test does not depend on its position in the
        // member sheet.
        const auto pages = d.findChildren<TMemberPropertiesPage*>();
        ASSERT_EQ(pages.size(), 1);
        static_cast<CPropertySheet&>(d).SetActivePage(pages.front());
        // The length comes from the two ends; without them it must read zero rather than be worked
        // out from the lost nodes.
        EXPECT_EQ(CDlgItems::text(&d, TMemberPropertiesPage::IDC_LENGTH), QStringLiteral("0 ft"));
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(MemberDialog(nullptr, edNew, false), 2);
}
