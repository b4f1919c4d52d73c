// The shape, material and properties pages of a member, in a sheet on a scratch member, driven as
// the user drives them: shapes and materials chosen in the pickers, dimensions typed and checked,
// the values and copy flags they leave in the member.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/SimpleDrawingWnd.h"
#include "QMTData/DBMaterial.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Structure.h"
#include "QMTData/gui/ShapeTreeDlg.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TextRoom.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/model/MaterialPage.h"
#include "dialogs/model/MemberPropertiesPage.h"
#include "dialogs/model/MemberShapePage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Shape = TMemberShapePage;
using Material = TMaterialPage;
using Props = TMemberPropertiesPage;

// Reads the figure back from the text the user sees, in the unit of the given kind. Display
// rounding is therefore part of the result, and the callers compare with a tolerance.
double shown(QDialog& d, int id, ETUnit kind)
{
    return Units::parse(kind, CDlgItems::text(&d, id));
}

// A step that picks a shape or material by typing its name into the picker's find box.
ScriptedDialogs::Step pick(const QString& name)
{
    // The name is captured by value because the step runs later, when the picker opens, and the
    // caller's string may be a temporary that is gone by then.
    return [name](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, CDatabaseTreeDlg::IDC_FIND, name));
        CDlgItems::click(&d, IDOK);
    };
}

// The pages edit a member that is not added to the project, so a test can read their results
// straight from it. The nodes do belong to the project and lie 240 in apart along X.
class MemberPages : public testing::Test
{
protected:
    void SetUp() override
    {
        // The project comes first, since the nodes are added to it. The remembered page choices
        // and the copy flags are static and outlive a test, so they are cleared here before any
        // page is built.
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        TMaterialPage::resetRemembered();
        TMemberShapePage::resetRemembered();
        CData::resetCopyFlags();
        n1 = new CNode(0, 0, 0);
        n2 = new CNode(240, 0, 0);
        EXPECT_TRUE(theController.add(n1));
        EXPECT_TRUE(theController.add(n2));
        // The scratch member is held by value and refers to the two nodes.
        member = CMember(n1, n2);
    }
    void TearDown() override
    {
        // The flags do not belong to the project, so closing it is not relied on to clear them.
        CData::resetCopyFlags();
        theController.closeProject();
    }

    // Runs the sheet of the three pages on the scratch member; step drives it, and the dialogs it
    // opens (pickers) are driven by the steps after it, in order (an empty title: any dialog).
    int runSheet(ETDialog mode, const ScriptedDialogs::Step& step,
                 const std::vector<std::pair<QString, ScriptedDialogs::Step>>& after = {})
    {
        // The whole script has to be in place before DoModal, which blocks until the sheet closes.
        // The first step takes the sheet whatever its title, and the later ones take the dialogs
        // opened from inside it.
        ScriptedDialogs dialogs;
        dialogs.then(step);
        for (const auto& [title, s] : after)
            if (title.isEmpty())
                dialogs.then(s);
            else
                dialogs.expect(title, s);
        TPropertySheet sheet(QStringLiteral("Member"), nullptr, 0, 0);
        TMemberShapePage shape(member, mode);
        auto* material = new TMaterialPage(member, mode, TMaterialPage::Member);
        TMemberPropertiesPage properties(member, mode);
        // The order of adding fixes the numbers the tests use: 0 is the shape page, 1 the
        // properties page and 2 the material page.
        sheet.AddPage(&shape);
        sheet.AddPage(&properties);
        sheet.AddPage(material);
        // Set before DoModal, which reads them when it builds the sheet. The flags leave out the
        // Apply button, so changes are taken with OK or dropped with Cancel.
        sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;
        const int result = int(sheet.DoModal());
        // This page comes from new and is deleted by hand, after DoModal has returned and the
        // sheet no longer runs it.
        delete material;
        return result;
    }

    CNode* n1 = nullptr;
    CNode* n2 = nullptr;
    // Keeps its state from one runSheet call to the next within a test, so a test that needs a
    // fresh member assigns one.
    CMember member;
};

} // namespace

// Follows a picked shape through the sheet: name and drawing on the shape page, figures on the
// properties page, and after OK the property and copy flags in the member.
TEST_F(MemberPages, AShapeFromThePickerIsDrawnAndItsOwnFiguresShowAndGoIntoTheMember)
{
    // The dims are in the order of the four boxes. For the I-shape that is flange width, flange
    // thickness, web thickness and depth; for the angle it is height, vertical leg thickness,
    // width and horizontal leg thickness.
    struct Case
    {
        const char* name;
        double A, Iz, Iy, J, SzTop, depth;
        int standard;
        double dims[4];
    };
    const Case cases[] = {
        {"W14X90", 26.5, 999, 362, 4.06, 143, 14, estIBeam, {14.5, 0.71, 0.44, 14}},
        // The long leg stands up: Iz is about the horizontal axis, Sz to the long leg's tip.
        {"L8X4X1", 11.1, 69.7, 11.6, 3.68, 14.0, 8, estAngle, {8, 1, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would find flag 1700 still set by the first, and its check
        // would prove nothing.
        CData::resetCopyFlags();
        const int result = runSheet(
            edNew,
            [&](QDialog& d) {
                auto& sheet = static_cast<CPropertySheet&>(d);
                CDlgItems::click(&d, Shape::IDC_DATABASE);
                // The click opens the picker as a modal dialog, and the pick step queued below
                // answers it. When the click returns, the picker has closed and the name is
                // already on the page.
                EXPECT_TRUE(CDlgItems::click(&d, Shape::IDC_CHOOSE));
                EXPECT_EQ(CDlgItems::text(&d, Shape::IDC_DB_NAME), QString::fromLatin1(c.name));
                // The drawing shows the shape: steel-coloured pixels in its window.
                auto* page = static_cast<Shape*>(sheet.GetPage(0));
                // The window is rendered into an image and pixels of exactly the fill colour are
                // counted. Asking for more than 200 rules out an empty drawing without tying the
                // test to a scale.
                const QImage drawing = page->drawingWindow()->render();
                int steel = 0;
                for (int y = 0; y < drawing.height(); ++y)
                    for (int x = 0; x < drawing.width(); ++x)
                        steel += drawing.pixelColor(x, y) == QColor(176, 196, 222);
                EXPECT_GT(steel, 200);
                // The standard shape it resembles waits in the list with its dimensions.
                EXPECT_EQ(qobject_cast<QComboBox*>(CDlgItems::find(&d, Shape::IDC_STANDARD_LIST))->currentIndex(),
                          c.standard);
                // Compared tightly, because these are table dimensions and not computed figures.
                for (int i = 0; i < 4; ++i)
                    EXPECT_NEAR(shown(d, Shape::boxId(i), unSmallLength), c.dims[i], 1e-9);
                ASSERT_TRUE(sheet.SetActivePage(1));
                // The figures are compared to one part in a thousand. The section modulus is
                // allowed one part in a hundred.
                EXPECT_NEAR(shown(d, Props::IDC_AREA, unSectionArea), c.A, 1e-3 * c.A);
                EXPECT_NEAR(shown(d, Props::IDC_IZ, unMomentOfInertia), c.Iz, 1e-3 * c.Iz);
                EXPECT_NEAR(shown(d, Props::IDC_IY, unMomentOfInertia), c.Iy, 1e-3 * c.Iy);
                EXPECT_NEAR(shown(d, Props::IDC_TORSION, unMomentOfInertia), c.J, 1e-3 * c.J);
                EXPECT_NEAR(shown(d, Props::IDC_SZ_PLUS, unSectionModulus), c.SzTop, 0.01 * c.SzTop);
                // The length comes from the member's two nodes, not from the shape.
                EXPECT_NEAR(shown(d, Props::IDC_LENGTH, unLength), 240, 1e-6);
                // The area of a database shape is shown but cannot be typed over.
                EXPECT_FALSE(CDlgItems::isEnabled(&d, Props::IDC_AREA));
                CDlgItems::click(&d, IDOK);
            },
            {{QStringLiteral("Choose a Shape"), pick(QString::fromLatin1(c.name))}});
        EXPECT_EQ(result, IDOK);
        const CProperty& p = member.property(1);
        // From here on the member is checked, not the page: OK must have written the picked shape
        // into it.
        EXPECT_EQ(p.dbShapeName(), QString::fromLatin1(c.name));
        EXPECT_NEAR(p.depth(), c.depth, 1e-9);
        EXPECT_TRUE(CData::isCopyFlagSet(1700));
        // The material page was never shown, so it applied nothing.
        EXPECT_FALSE(CData::isCopyFlagSet(300));
        // Factor 2 is the one that the cracked stiffness box for Iz sets, as the concrete test
        // below shows. With the material page not visited it stays at one.
        EXPECT_DOUBLE_EQ(p.stiffnessFactor(2), 1.0);
    }
}

// Each case types four dimensions for one standard shape. An accepted case must reach the member,
// while a refused one must give one message, keep the sheet open and leave the member's property
// as it was.
TEST_F(MemberPages, StandardShapeDimensionsAreCheckedWhenThePageIsLeft)
{
    // A null box is one the shape does not use and the page has to hide. A message of "*" stands
    // for some message whose wording is not compared. The slots say which dimension each box fills
    // and matter in the accepted cases alone.
    struct Case
    {
        int type;
        const char* boxes[4];
        const char* message; // empty: accepted
        int slot[4];
    };
    // Several refusals sit exactly on the limit: a flange of 6 in a depth of 12 is already half of
    // it, and so is a channel flange of 5 in a depth of 10. The last tube has walls of 3.5 in a
    // width of 6, and 2 * 3.5 = 7 leaves no hollow.
    const Case cases[] = {
        {estIBeam, {"10", "6", "0.5", "12"}, "I flange thickness is greater than half the depth.", {}},
        {estIBeam, {"10", "0.5", "11", "12"}, "I web width is greater than flange width.", {}},
        {estIBeam, {"10", "0.5", "0.3", "12"}, "", {esdIFlangeWidth, esdIFlangeThick, esdIWebThick, esdIDepth}},
        {estPipe, {"4", "4", nullptr, nullptr}, "Pipe inside diameter >= outside diameter.", {}},
        {estAngle, {"6", "4.5", "4", "0.5"}, "Angle vertical leg is thicker than the angle width.", {}},
        {estAngle, {"6", "0.5", "4", "6"}, "Angle horizontal leg is thicker than the angle height.", {}},
        {estTee, {"4", "0.5", "5", "8"}, "Tee web thickness is greater than the flange width.", {}},
        {estTee, {"4", "9", "0.3", "8"}, "Tee flange thickness is greater than the tee depth.", {}},
        {estChannel, {"3", "0.5", "3", "10"}, "Channel web thickness is greater than the flange width.", {}},
        {estChannel, {"3", "5", "0.3", "10"}, "Channel flange thickness is greater than half the depth.", {}},
        {estSpandrel, {"12", "9", "8", "1"}, "Spandrel vertical leg is thicker than the spandrel width.", {}},
        {estSpandrel,
         {"12", "1", "8", "1"},
         "",
         {esdSpandrelHeight, esdSpandrelVertThick, esdSpandrelWidth, esdSpandrelHorzThick}},
        {estTube, {"6", "8", "0.25", "0.3"}, "", {esdTubeWidth, esdTubeDepth, esdTubeFlangeThick, esdTubeWebThick}},
        // Walls thicker than half the tube: no shape, although no check of its own catches it.
        {estTube, {"6", "8", "0.25", "3.5"}, "The dimensions of the Tube section do not make a valid shape.", {}},
        {estIBeam, {"10", "abc", "0.3", "12"}, "*", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(standardNames[c.type]) + " " + c.message);
        // An accepted case writes into the member, so each case starts with a new one.
        member = CMember(n1, n2);
        const CProperty before = member.property(1);
        ScriptedMessageBoxes boxes;
        // An answer is queued just for the cases that should complain.
        if (*c.message)
            boxes.answer(IDOK);
        const int result = runSheet(edEdit, [&](QDialog& d) {
            CDlgItems::click(&d, Shape::IDC_STANDARD);
            EXPECT_TRUE(CDlgItems::choose(&d, Shape::IDC_STANDARD_LIST, c.type));
            for (int i = 0; i < 4; ++i) {
                // The pipe shows two boxes and hides the other two, while the other shapes listed
                // use all four.
                EXPECT_EQ(CDlgItems::isShown(&d, Shape::boxId(i)), c.boxes[i] != nullptr);
                // The unit is typed with the number, so the result does not depend on the length
                // unit in force.
                if (c.boxes[i])
                    CDlgItems::type(&d, Shape::boxId(i), QString::fromLatin1(c.boxes[i]) + " in");
            }
            // OK leaves the page, which is when the dimensions are checked. If they are refused
            // the sheet has not ended, and the Cancel is needed to let DoModal return.
            CDlgItems::click(&d, IDOK);
            if (*c.message) {
                EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
                CDlgItems::click(&d, IDCANCEL);
            }
        });
        if (*c.message) {
            EXPECT_EQ(result, IDCANCEL);
            // Exactly one box: the Cancel after the refusal must not run the checks and complain a
            // second time.
            ASSERT_EQ(boxes.texts().size(), 1);
            if (std::string(c.message) != "*")
                EXPECT_EQ(boxes.texts()[0].toStdString(), c.message);
            // The typed values must not reach the member before they have passed the checks.
            EXPECT_TRUE(member.property(1) == before);
            continue;
        }
        EXPECT_EQ(result, IDOK);
        const CProperty& p = member.property(1);
        EXPECT_EQ(p.type(), eptStandard);
        EXPECT_EQ(p.standardType(), c.type);
        // The slot table ties each box to its dimension, so boxes stored in swapped slots would
        // fail here. For the tube, the 0.25 and 0.3 walls differ to make such a swap visible.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(p.dimension(c.slot[i]), QString::fromLatin1(c.boxes[i]).toDouble(), 1e-9);
        EXPECT_GT(p.area(), 0);
        EXPECT_TRUE(CData::isCopyFlagSet(1700));
    }
}

// Starts from the steel of a new member, picks concrete, types reduced stiffness and checks that
// the percentages arrive as factors.
TEST_F(MemberPages, AMaterialFromTheDatabaseAndItsCrackedStiffness)
{
    const int result =
        runSheet(edEdit,
                 [&](QDialog& d) {
                     auto& sheet = static_cast<CPropertySheet&>(d);
                     ASSERT_TRUE(sheet.SetActivePage(2));
                     // Steel: 100 % and nothing to type.
                     EXPECT_NEAR(shown(d, Material::IDC_IZ, unNumber), 100, 1e-9);
                     EXPECT_FALSE(CDlgItems::isEnabled(&d, Material::IDC_IZ));
                     EXPECT_FALSE(CDlgItems::isEnabled(&d, Material::IDC_MODULUS));
                     // The picker runs inside this click and is answered by the step given after
                     // the sheet's own, so the lines below already see the chosen material.
                     EXPECT_TRUE(CDlgItems::click(&d, Material::IDC_CHOOSE));
                     EXPECT_EQ(CDlgItems::text(&d, Material::IDC_NAME), QStringLiteral("Concrete 4000 psi"));
                     EXPECT_NEAR(shown(d, Material::IDC_MODULUS, unStress), 3605, 1e-6);
                     // Choosing concrete ticks the box and with it opens the stiffness and
                     // strength boxes. The stiffness box for Iz was locked for steel a few lines
                     // above.
                     EXPECT_EQ(CDlgItems::checkState(&d, Material::IDC_CONCRETE), UINT(BST_CHECKED));
                     EXPECT_TRUE(CDlgItems::isEnabled(&d, Material::IDC_IZ));
                     EXPECT_TRUE(CDlgItems::isEnabled(&d, Material::IDC_STRENGTH));
                     CDlgItems::type(&d, Material::IDC_IZ, "35");
                     CDlgItems::type(&d, Material::IDC_IY, "70");
                     CDlgItems::click(&d, IDOK);
                 },
                 {{QStringLiteral("Choose a Material"), pick(QStringLiteral("Concrete 4000 psi"))}});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(member.material().name(), QStringLiteral("Concrete 4000 psi"));
    EXPECT_TRUE(member.material().isConcrete());
    // The path holds the folders above the material and not its own name.
    EXPECT_EQ(member.material().GetDBMaterialPath(false), QStringLiteral("Concrete\\Normal Weight"));
    // Percentages become fractions: 35 for Iz gives 0.35 in factor 2, and 70 for Iy gives 0.70 in
    // factor 1. Factor 0, for which nothing was typed, stays at one.
    EXPECT_NEAR(member.property(1).stiffnessFactor(2), 0.35, 1e-9);
    EXPECT_NEAR(member.property(2).stiffnessFactor(1), 0.70, 1e-9);
    EXPECT_NEAR(member.property(1).stiffnessFactor(0), 1.0, 1e-9);
    // Flag 300 stayed clear in the picker test, where the material page was not visited, and is
    // expected here because the material changed.
    EXPECT_TRUE(CData::isCopyFlagSet(300));
    EXPECT_TRUE(CData::isCopyFlagSet(721));

    // A new concrete member offers the percentages last used.
    TMaterialPage page(member, edNew, TMaterialPage::Member);
    // This page stands alone without a sheet to run it, so its initialization is called by hand to
    // fill the boxes before they are read.
    page.OnInitDialog();
    EXPECT_NEAR(Units::parse(unNumber, CDlgItems::text(&page, Material::IDC_IZ)), 35, 1e-9);
}

// A material that comes with a shape passes from the shape page to the material page. It blocks
// the database choice there until another kind of shape is chosen.
TEST_F(MemberPages, AShapesOwnMaterialGoesThroughTheSheetsMaterialPageAndLocksIt)
{
    // The pointer refers to an entry of the global database and is not deleted here. The test
    // stops if the entry is not found, since it is dereferenced below.
    const MatDB::CDBMaterial* concrete = MatDB::g_MaterialDatabase.FindMaterial(QStringLiteral("Concrete 5000 psi"));
    ASSERT_NE(concrete, nullptr);
    ScriptedMessageBoxes boxes;
    // This answer is for the Choose click made while the material is locked. No picker step is
    // queued, because a message should appear in place of the picker.
    boxes.answer(IDOK);
    const int result = runSheet(edEdit, [&](QDialog& d) {
        auto& sheet = static_cast<CPropertySheet&>(d);
        // The page is reached through the shape page, the way that page itself passes a material
        // on.
        TMaterialPage* material = static_cast<TMemberShapePage*>(sheet.GetPage(0))->materialPage();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material, sheet.GetPage(2)) << "the shape page finds the sheet's material page";
        // Called before the material page has been activated, so the page has to keep the material
        // and show it once it opens.
        material->setMaterialFromShape(*concrete);
        ASSERT_TRUE(sheet.SetActivePage(2));
        EXPECT_EQ(CDlgItems::text(&d, Material::IDC_NAME), QStringLiteral("Concrete 5000 psi"));
        // The database choice is locked while the shape's material stands.
        EXPECT_TRUE(CDlgItems::click(&d, Material::IDC_CHOOSE));
        // Choosing a standard shape on the shape page lets go of it.
        ASSERT_TRUE(sheet.SetActivePage(0));
        CDlgItems::click(&d, Shape::IDC_STANDARD);
        // Letting go removes the lock and not the material: the member still ends up with Concrete
        // 5000 psi, as checked after the sheet closes.
        EXPECT_FALSE(material->isMaterialLocked());
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // One box accounts for the one refused click.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("The material cannot be modified."));
    EXPECT_EQ(member.material().name(), QStringLiteral("Concrete 5000 psi"));
    EXPECT_TRUE(CData::isCopyFlagSet(300));
}

// Two selected members with different shapes are opened as a group and accepted without a change.
// The fields they do not share must be blank, and no copy flag checked here may be set.
TEST_F(MemberPages, AGroupEditShowsWhatTheMembersShareAndMarksOnlyWhatChanged)
{
    auto* a = new CMember(n1, n2);
    auto* b = new CMember(n1, n2);
    // Member a keeps the property it was created with and b gets this tube, 6 wide and 8 deep with
    // walls of 0.25, so area and Iz differ between the two.
    CProperty tube;
    tube.standardType(estTube, true);
    for (auto [v, slot] : {std::pair{6.0, int(esdTubeWidth)},
                           {8.0, int(esdTubeDepth)},
                           {0.25, int(esdTubeFlangeThick)},
                           {0.25, int(esdTubeWebThick)}})
        tube.dimension(v, slot, true);
    b->property(tube, 1);
    ASSERT_TRUE(theController.add(a));
    ASSERT_TRUE(theController.add(b));
    // Both are selected before the sheet is built, since edEditSelected works on the selection.
    a->select();
    b->select();
    // The sheet still edits the scratch member, which starts as a copy of one of the group.
    member = *a;
    const int result = runSheet(edEditSelected, [&](QDialog& d) {
        auto& sheet = static_cast<CPropertySheet&>(d);
        // A group has no single name, so the box shows a fixed word and is locked.
        EXPECT_EQ(CDlgItems::text(&d, Shape::IDC_NAME), QStringLiteral("Group"));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Shape::IDC_NAME));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Member Group"));
        ASSERT_TRUE(sheet.SetActivePage(1));
        // The areas of a and b differ, and a blank box says so. Showing the value of a would
        // present it as common to both.
        EXPECT_TRUE(CDlgItems::text(&d, Props::IDC_AREA).isEmpty());
        EXPECT_TRUE(CDlgItems::text(&d, Props::IDC_IZ).isEmpty());
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The properties page was visited and its blank boxes were accepted. A flag set now would mark
    // something as changed that the user did not touch.
    EXPECT_FALSE(CData::isCopyFlagSet(1700));
    EXPECT_FALSE(CData::isCopyFlagSet(1));
    EXPECT_FALSE(CData::isCopyFlagSet(300));
}

TEST_F(MemberPages, APlaneStructureGreysWhatItDoesNotUseAndPlatesHaveNoCrackedStiffness)
{
    // Replaces the space frame from the set-up, before the pages are built for the new structure
    // type.
    theController.modify(esPlaneFrame);
    runSheet(edEdit, [&](QDialog& d) {
        auto& sheet = static_cast<CPropertySheet&>(d);
        ASSERT_TRUE(sheet.SetActivePage(1));
        // The labels are checked and not the boxes, because a box can be locked for another
        // reason, as the area is for a database shape. Shear along Z and bending about Y act out
        // of the plane, while Iz and the area remain in use.
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Props::labelOf(Props::IDC_SHEAR_Z)));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Props::labelOf(Props::IDC_IY)));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, Props::labelOf(Props::IDC_IZ)));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, Props::labelOf(Props::IDC_AREA)));
        CDlgItems::click(&d, IDCANCEL);
    });

    CPlanar plate;
    // The same page class serves plates through its third argument. As in the concrete test it
    // runs without a sheet, so OnInitDialog is called by hand.
    TMaterialPage page(plate, edEdit, TMaterialPage::Plate);
    page.OnInitDialog();
    // The stiffness group is hidden altogether for a plate, while the strength box is just
    // disabled.
    EXPECT_FALSE(CDlgItems::isShown(&page, Material::IDC_CRACKED_GROUP));
    EXPECT_FALSE(CDlgItems::isShown(&page, Material::IDC_IZ));
    EXPECT_FALSE(CDlgItems::isEnabled(&page, Material::IDC_STRENGTH));
}

TEST_F(MemberPages, TheDimensionBoxesHoldAValueBesideTheirWholeLabels)
{
    // The sheet as it opens (and at its smallest): each dimension label shows its whole text and
    // each box has room for a value with its unit, whether a standard shape's small picture or a
    // database shape's drawing stands beside them.
    struct Case
    {
        // A case gives either a standard shape or the name of a database shape, with -1 and null
        // marking the one not used. A case without a shot is measured but not photographed.
        const char* what;
        int standard; // -1: the database shape picked
        const char* shape;
        const char* shot;
    };
    const Case cases[] = {
        {"standard angle", estAngle, nullptr, "member-shape-angle.png"},
        {"database angle", -1, "L8X4X1", "member-shape-database-angle.png"},
        {"standard I-shape", estIBeam, nullptr, nullptr},
        {"standard tube", estTube, nullptr, nullptr},
    };
    // The sample text whose width every visible box has to hold.
    const QString value = QStringLiteral("0.375 in");
    // Empty when the variable is not set. The measurements still run then, and just the pictures
    // are left out.
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<QString, ScriptedDialogs::Step>> after;
        // The picker step is queued for the database case alone, since the standard cases open no
        // further dialog.
        if (c.shape)
            after.push_back({QString(), pick(QString::fromLatin1(c.shape))});
        runSheet(
            edNew,
            [&](QDialog& d) {
                // The layout gives the controls their real places and sizes when the sheet is
                // shown, and the checks below measure those.
                d.show();
                if (c.shape) {
                    CDlgItems::click(&d, Shape::IDC_DATABASE);
                    CDlgItems::click(&d, Shape::IDC_CHOOSE);
                } else {
                    CDlgItems::click(&d, Shape::IDC_STANDARD);
                    EXPECT_TRUE(CDlgItems::choose(&d, Shape::IDC_STANDARD_LIST, c.standard));
                }
                // Lets pending layout and paint events finish, so the sizes measured belong to the
                // shape just chosen.
                QApplication::processEvents();
                // The first pass takes the sheet at its opening size, and the picture with it. The
                // second repeats the same checks on the narrowed sheet.
                for (const bool smallest : {false, true}) {
                    if (smallest) {
                        // As narrow as the user can drag the sheet.
                        d.layout()->activate();
                        // Asking for a width of 1 makes Qt stop at the sheet's minimum width. The
                        // layout is activated first so that this minimum takes account of the
                        // boxes now visible.
                        d.resize(1, d.height());
                        QApplication::processEvents();
                    } else if (c.shot && !dir.isEmpty()) {
                        EXPECT_TRUE(d.grab().save(QDir(dir).filePath(QString::fromLatin1(c.shot))));
                    }
                    // Counts the boxes that were measured. Hidden ones are skipped, so without the
                    // count a page showing no boxes would pass.
                    int shown = 0;
                    for (int i = 0; i < 4; ++i) {
                        if (!CDlgItems::isShown(&d, Shape::boxId(i)))
                            continue;
                        ++shown;
                        bvtest::expectValueBesideWholeLabel(&d, Shape::labelId(i), Shape::boxId(i), value);
                    }
                    EXPECT_EQ(shown, 4) << "an angle, I-shape and tube have four boxes";
                }
                CDlgItems::click(&d, IDCANCEL);
            },
            after);
    }
}

// Not a test: with BREVANT_SCREENSHOT_DIR set, the harness shows the pages as a new user meets
// them (W14X90 and L8X4X1 from the picker, a material from the database) and saves the picture.
TEST_F(MemberPages, Screenshot)
{
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "BREVANT_SCREENSHOT_DIR not set";
    // Filled by the sheet's step and by the first picker step, both of which hold it by reference,
    // so it is declared outside runSheet.
    QList<QImage> shots;
    runSheet(edNew,
             [&](QDialog& d) {
                 auto& sheet = static_cast<CPropertySheet&>(d);
                 d.resize(560, 520);
                 d.show();
                 CDlgItems::type(&d, Shape::IDC_NAME, "B1");
                 CDlgItems::click(&d, Shape::IDC_DATABASE);
                 // The first picker step takes its picture during this click, so the picker comes
                 // before the shape page in the list.
                 CDlgItems::click(&d, Shape::IDC_CHOOSE);
                 QApplication::processEvents();
                 shots << d.grab().toImage();
                 sheet.SetActivePage(1);
                 QApplication::processEvents();
                 shots << d.grab().toImage();
                 sheet.SetActivePage(0);
                 // The second use of the picker, answered with L8X4X1. The third, on the material
                 // page, is answered with A992, so the order of these clicks must match the list
                 // of steps below.
                 CDlgItems::click(&d, Shape::IDC_CHOOSE);
                 QApplication::processEvents();
                 shots << d.grab().toImage();
                 sheet.SetActivePage(2);
                 CDlgItems::click(&d, Material::IDC_CHOOSE);
                 QApplication::processEvents();
                 shots << d.grab().toImage();
                 sheet.SetActivePage(0);
                 CDlgItems::click(&d, Shape::IDC_STANDARD);
                 CDlgItems::choose(&d, Shape::IDC_STANDARD_LIST, estIBeam);
                 QApplication::processEvents();
                 shots << d.grab().toImage();
                 // Nothing of the session is kept, because the pictures are the whole result.
                 CDlgItems::click(&d, IDCANCEL);
             },
             {{QString(),
               [&](QDialog& p) {
                   p.resize(560, 420);
                   p.show();
                   // Written out instead of using pick(), because the picture has to be taken
                   // after the name is typed and before OK closes the picker.
                   CDlgItems::type(&p, CDatabaseTreeDlg::IDC_FIND, "W14X90");
                   QApplication::processEvents();
                   shots << p.grab().toImage();
                   CDlgItems::click(&p, IDOK);
               }},
              {QString(), pick("L8X4X1")},
              {QString(), pick("A992")}});
    // The pictures differ in size, the picker being set to another height than the sheet, so each
    // cell of the grid takes the largest width and height.
    int width = 0, height = 0;
    for (const QImage& s : shots) {
        width = std::max(width, s.width());
        height = std::max(height, s.height());
    }
    // Six pictures are taken, which fill three columns and two rows. A further shot would fall
    // outside the image unless this size grew as well.
    QImage sheetImage(width * 3, height * 2, QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, so it is filled before the pictures leave gaps
    // around themselves.
    sheetImage.fill(Qt::white);
    QPainter dc(&sheetImage);
    // Pictures run left to right, then down: number 4 goes to column 4 % 3 = 1 and row 4 / 3 = 1.
    for (int i = 0; i < shots.size(); ++i)
        dc.drawImage((i % 3) * width, (i / 3) * height, shots[i]);
    // Painting is ended explicitly so that it is complete before the image is saved.
    dc.end();
    EXPECT_TRUE(sheetImage.save(QDir(dir).filePath("member-shape-page.png")));
}
