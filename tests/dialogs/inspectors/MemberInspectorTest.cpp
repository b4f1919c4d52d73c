// The member inspector over a real model: edits as a table of (row, input) to the member changed,
// the copy flags and the undo label sent to the controller; the rows shown for trusses, plane and
// space frames, rigid links, tapers and end zones; releases per end and direction; the defaults of
// a new taper and end zone; refused entries that change nothing; the source list remembering the
// database shape; a custom blob edit whose apply is refused; and edits undone through the program's
// controller.
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/HelpString.h"
#include "QMTCore/Units.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/SemiRigidConnection.h"
#include "QMTData/Shape.h"
#include "QMTData/ShapeDatabase.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"
#include "dialogs/inspectors/MemberInspector.h"
#include "dialogs/model/CustomBlobDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using MI = CMemberInspector;
using Calls = std::vector<std::string>;

class MemberInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        CCustomBlobDialog::resetRemembered();
        theController.modify(esSpaceFrame);
        a = node(0, 0, 0);
        b = node(120, 0, 0);
        c = node(240, 0, 0);
        first = rectangular(a, b);
        second = rectangular(b, c);
    }
    // A member of a rectangular section (one that can taper).
    CMember* rectangular(CNode* n1, CNode* n2)
    {
        auto* m = new CMember(n1, n2);
        CProperty p;
        p.standardType(estRectangle, true);
        m->property(p, 1);
        QString why;
        EXPECT_TRUE(theController.add(m, &why)) << why.toStdString();
        return m;
    }
    void TearDown() override
    {
        theModel.unSelectEverything();
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    void selectBoth()
    {
        theModel.unSelectEverything();
        first->select();
        second->select();
    }
    std::unique_ptr<MI> inspector()
    {
        auto i = std::make_unique<MI>();
        i->Load();
        return i;
    }
    // Opens every section, so that every row the rules allow shows.
    static void expandAll(MI& i)
    {
        for (int row : {MI::rowShape, MI::rowMaterial, MI::rowConnections, MI::rowReleases, MI::rowOptions,
                        MI::rowTaper, MI::rowEndZones, MI::rowSemiRigid, MI::rowInformation})
            i.SetCheck(row, 0);
    }
    static std::set<int> shown(MI& i)
    {
        std::set<int> rows;
        for (int row = 1; row <= MI::rowCount; ++row)
            if (i.IsRowShown(row))
                rows.insert(row);
        return rows;
    }
    // Gives a member a change through the controller (a fixture, not the test).
    static void change(CMember* m, const std::function<void(CMember&)>& edit)
    {
        CMember copy = *m;
        edit(copy);
        CData::resetCopyFlags();
        ASSERT_TRUE(theController.modify(m, &copy));
    }

    CNode *a = nullptr, *b = nullptr, *c = nullptr;
    CMember *first = nullptr, *second = nullptr;
};

// What one edit sends: the flags of the group, the undo label and the member it carries.
TEST_F(MemberInspectorTest, EditsSendTheirGroupAndLabel)
{
    struct Case
    {
        const char* what;
        int row;
        std::function<bool(MI&)> edit;
        std::vector<int> flags;
        const char* label;
        std::function<void(const CMember&)> check;
    };
    const double L = 120.0;
    const std::vector<Case> cases = {
        {"beta",
         MI::rowBeta,
         [](MI& i) {
             QString e;
             return i.SetText(MI::rowBeta, "30", e);
         },
         {CMember::flagOrientation},
         "Edit Member Orientation",
         [](const CMember& m) { EXPECT_NEAR(m.property(1).beta(), 30.0 * M_PI / 180.0, 1e-9); }},
        {"offset y",
         MI::rowOffsetY,
         [](MI& i) {
             QString e;
             return i.SetText(MI::rowOffsetY, "2", e);
         },
         {CMember::flagOffsetY},
         "Edit Member Offsets",
         [](const CMember& m) { EXPECT_NEAR(m.centerlineOffset(edY), 2.0, 1e-9); }},
        {"tension only",
         MI::rowAction,
         [](MI& i) { return i.SelectDropItem(MI::rowAction, 2); },
         {CElement::flagOneWay},
         "Edit Member Actions",
         [](const CMember& m) { EXPECT_EQ(m.oneWayAction(), 1); }},
        {"column",
         MI::rowFraming,
         [](MI& i) { return i.SelectDropItem(MI::rowFraming, 2); },
         {CMember::flagFraming},
         "Edit Member Framing Type",
         [](const CMember& m) { EXPECT_EQ(m.framingType(), efColumn); }},
        {"simple connect",
         MI::rowConnectionType,
         [](MI& i) { return i.SelectDropItem(MI::rowConnectionType, 2); },
         {CMember::flagReleaseCodes},
         "Edit Member Connections",
         [](const CMember& m) {
             EXPECT_EQ(m.releaseCode(1), edRY | edRZ);
             EXPECT_EQ(m.releaseCode(2), edRY | edRZ);
         }},
        {"double taper",
         MI::rowTaperType,
         [](MI& i) { return i.SelectDropItem(MI::rowTaperType, 3); },
         {CMember::flagTaper, CMember::flagSection},
         "Edit Member Tapers",
         [L](const CMember& m) {
             EXPECT_EQ(m.taperType(), etDouble);
             EXPECT_NEAR(m.taperEndOffset(), L / 2.01, 1e-9);
         }},
        {"rigid end zone 1",
         MI::rowEndZone1,
         [](MI& i) { return i.SelectDropItem(MI::rowEndZone1, 2); },
         {CMember::flagEndZone1},
         "Edit Member End Zones",
         [](const CMember& m) {
             EXPECT_EQ(m.endZoneType(1), eezRigid);
             EXPECT_NEAR(m.endZoneDistance(1), m.property(1).depth(), 1e-9);
             EXPECT_NEAR(m.endZonePercent(1), 0.75, 1e-12);
         }},
        {"bilinear end 1 about z",
         MI::rowGroup1Z,
         [](MI& i) { return i.SelectDropItem(MI::rowGroup1Z, 3); },
         {CMember::flagSemiRigid1Z},
         "Edit Member SR Connections",
         [](const CMember& m) {
             ASSERT_TRUE(m.semiRigidConnection(1, edRZ));
             EXPECT_EQ(m.semiRigidConnection(1, edRZ)->type(), CSemiRigidConnection::bilinear);
         }},
        {"release Mz at end 2",
         MI::rowRelease2 + 5,
         [](MI& i) { return i.SetCheck(MI::rowRelease2 + 5, 1); },
         {CMember::flagReleaseStart + 11, CMember::flagReleaseGroup},
         "Edit Member End Release",
         [](const CMember& m) {
             EXPECT_EQ(m.releaseCode(2), edRZ);
             EXPECT_EQ(m.releaseCode(1), 0);
         }},
        {"release Fx at end 1",
         MI::rowRelease1,
         [](MI& i) { return i.SetCheck(MI::rowRelease1, 1); },
         {CMember::flagReleaseStart, CMember::flagReleaseGroup},
         "Edit Member Start Release",
         [](const CMember& m) { EXPECT_EQ(m.releaseCode(1), edX); }},
    };
    selectBoth();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        bvtest::RecordingController controller;
        auto i = inspector();
        expandAll(*i);
        ASSERT_TRUE(i->IsRowShown(k.row));
        ASSERT_TRUE(k.edit(*i));
        ASSERT_TRUE(i->Apply());
        ASSERT_EQ(controller.calls(),
                  (Calls{"startGroupChange:" + std::string(k.label), "modifySelected", "endGroupChange"}));
        std::vector<int> flags = controller.flagsAt(1);
        std::sort(flags.begin(), flags.end());
        std::vector<int> expected = k.flags;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(flags, expected);
        const CMember* sent = controller.sent<CMember>(1);
        ASSERT_TRUE(sent);
        k.check(*sent);
    }
}

TEST_F(MemberInspectorTest, RowsShownByStructureAndMember)
{
    struct Case
    {
        const char* what;
        std::function<void()> set;
        std::set<int> shownRows;
        std::set<int> hiddenRows;
    };
    const std::vector<Case> cases = {
        {"space frame",
         [] {},
         {1, 16, 17, 18, 20, 25, 26, 31, 34, 37, 38, 40, 45, 52, 57, 75},
         {33, 41, 46, 53, 9, 12}},
        {"plane frame",
         [] { theController.modify(esPlaneFrame); },
         {18, 20, 21, 25, 37, 52},
         {22, 23, 24, 33, 34, 38, 57, 61, 67}},
        {"plane truss",
         [] { theController.modify(esPlaneTruss); },
         {1, 3, 8},
         {18, 19, 20, 31, 37, 38, 44, 45, 51, 52, 75}},
        {"rigid link",
         [&] { change(first, [](CMember& m) { m.setAsRigidLink(true); }); },
         {1, 2, 3, 15, 16, 18, 19, 72, 73},
         {7, 8, 9, 32, 34, 39, 40, 44, 45, 51, 52}},
        {"tapered",
         [&] { change(first, [](CMember& m) { m.setTaper(etSingle, 0, 60); }); },
         {39, 40, 41, 42, 43},
         {44, 45, 46}},
        {"end zone",
         [&] { change(first, [](CMember& m) { m.setEndZone(eezFlexible, 1, 6, 0.5); }); },
         {44, 45, 46, 47, 48},
         {39, 40, 41, 49, 50}},
        {"concrete",
         [&] {
             change(first, [](CMember& m) {
                 CMaterial concrete = m.material();
                 concrete.type(emtConcrete);
                 m.material(concrete);
             });
         },
         {9, 10, 11},
         {12, 13, 14}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ControllerFixture::TearDown();
        CInspectorClassState::ResetAll();
        SetUp();
        k.set();
        theModel.unSelectEverything();
        first->select();
        auto i = inspector();
        expandAll(*i);
        const std::set<int> rows = shown(*i);
        for (int row : k.shownRows)
            EXPECT_TRUE(rows.count(row)) << "row " << row << " should show";
        for (int row : k.hiddenRows)
            EXPECT_FALSE(rows.count(row)) << "row " << row << " should be hidden";
    }
}

TEST_F(MemberInspectorTest, OneAndTwoMembersAndSectionsThatStartCollapsed)
{
    first->select();
    auto one = inspector();
    // Releases, end zones and semi-rigid ends start collapsed.
    EXPECT_EQ(one->CheckState(MI::rowReleases), 1);
    EXPECT_FALSE(one->IsRowShown(MI::rowRelease1));
    EXPECT_EQ(one->CheckState(MI::rowShape), 0);
    EXPECT_EQ(one->CellType(MI::rowName), ctText);
    EXPECT_EQ(one->RowLabel(MI::rowLength), "   Length");
    EXPECT_EQ(one->RowValue(MI::rowNode1), a->name());
    // Shape collapsed stays collapsed for the next inspector.
    EXPECT_FALSE(one->SetCheck(MI::rowShape, 1));
    second->select();
    auto two = inspector();
    EXPECT_EQ(two->Count(), 2);
    EXPECT_FALSE(two->IsRowShown(MI::rowSource));
    EXPECT_FALSE(two->IsRowShown(MI::rowName));
    EXPECT_FALSE(two->IsRowShown(MI::rowNode1));
    EXPECT_EQ(two->RowLabel(MI::rowLength), "   Total Length");
    EXPECT_EQ(two->RowValue(MI::rowLength), Units::show(unLength, 240.0, true));
}

TEST_F(MemberInspectorTest, ReleasesAreSwitchedPerEndAndDirection)
{
    change(second, [](CMember& m) { m.setRelease(2, edRZ, true); });
    selectBoth();
    auto i = inspector();
    expandAll(*i);
    // Only end 2's Mz differs: a question mark there, plain boxes elsewhere.
    for (int d = 0; d < 6; ++d) {
        SCOPED_TRACE(d);
        const int row1 = MI::rowRelease1 + d, row2 = MI::rowRelease2 + d;
        EXPECT_EQ(i->CellType(row1), ctCheck);
        EXPECT_EQ(i->CellType(row2), d == 5 ? ctTriState : ctCheck);
        EXPECT_EQ(i->CheckState(row2), d == 5 ? 2 : 0);
    }
    EXPECT_EQ(i->RowValue(MI::rowRelease2 + 5), "Varies");
    // Back to the question mark: nothing to apply.
    {
        bvtest::RecordingController controller;
        EXPECT_FALSE(i->SetCheck(MI::rowRelease2 + 5, 2));
        EXPECT_FALSE(i->Apply());
        EXPECT_TRUE(controller.calls().empty());
    }
    // Checked: both members released at end 2 about z, end 1 untouched, one undo step.
    ASSERT_TRUE(i->SetCheck(MI::rowRelease2 + 5, 1));
    ASSERT_TRUE(i->Apply());
    EXPECT_TRUE(first->isReleased(2, edRZ));
    EXPECT_TRUE(second->isReleased(2, edRZ));
    EXPECT_EQ(first->releaseCode(1), 0);
    EXPECT_EQ(theController.undoMenu(), "Edit Member End Release");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_FALSE(first->isReleased(2, edRZ));
    EXPECT_TRUE(second->isReleased(2, edRZ));
}

TEST_F(MemberInspectorTest, BadEntriesAreRefusedAndChangeNothing)
{
    CSemiRigidConnection power;
    power.type(CSemiRigidConnection::powerModel);
    power.powerModelN(4);
    CSemiRigidConnection bilinear;
    bilinear.type(CSemiRigidConnection::bilinear);
    change(first, [&](CMember& m) {
        m.setSemiRigid(1, edRZ, power);
        m.setSemiRigid(2, edRZ, bilinear);
        m.setEndZone(eezFlexible, 1, 6, 0.5);
        CMaterial concrete = m.material();
        concrete.type(emtConcrete);
        m.material(concrete);
    });
    first->select();
    struct Case
    {
        int row;
        const char* text;
        bool messaged; // refused with a message
    };
    const Case cases[] = {
        {MI::rowFactorZ, "0", true},       {MI::rowFactorZ, "100.5", true},   {MI::rowEndZone1 + 1, "101", true},
        {MI::rowEndZone1 + 2, "-1", true}, {MI::rowGroup1Z + 1, "1.5", true}, {MI::rowGroup1Z + 1, "1001", true},
        {MI::rowTaperStart, "-2", false},  {MI::rowNode1, "Nowhere", true},   {MI::rowGroup1Z + 2, "abc", true},
        {MI::rowName + 100, "1", false},
    };
    const QByteArray before = bvtest::modelSnapshot();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row);
        SCOPED_TRACE(k.text);
        bvtest::RecordingController controller;
        auto i = inspector();
        expandAll(*i);
        QString error;
        EXPECT_FALSE(i->SetText(k.row, k.text, error));
        EXPECT_EQ(!error.isEmpty(), k.messaged) << error.toStdString();
        EXPECT_FALSE(i->Apply());
        EXPECT_TRUE(controller.calls().empty());
    }
    {
        auto i = inspector();
        expandAll(*i);
        QString error;
        EXPECT_FALSE(i->SetText(MI::rowNode1, "Nowhere", error));
        EXPECT_EQ(error, MI::NoSuchNode);
        // Power n of a power-model end takes the whole number; of a bilinear end nothing.
        EXPECT_TRUE(i->SetText(MI::rowGroup1Z + 1, "2.7", error));
        EXPECT_EQ(i->RowValue(MI::rowGroup1Z + 1), "2") << "shown before the apply too";
        EXPECT_FALSE(i->IsRowShown(MI::rowGroup2Z + 1));
        EXPECT_FALSE(i->SetText(MI::rowGroup2Z + 1, "3", error));
        // "Varies" and entries past the list are no choice.
        EXPECT_FALSE(i->SelectDropItem(MI::rowSource, i->DropCount(MI::rowSource) + 1));
        EXPECT_FALSE(i->SelectDropItem(MI::rowAction, 4));
        EXPECT_FALSE(i->SelectDropItem(MI::rowAction, 0));
    }
    EXPECT_EQ(bvtest::modelSnapshot(), before);
    // The typed n goes in as 2.
    auto i = inspector();
    expandAll(*i);
    QString error;
    ASSERT_TRUE(i->SetText(MI::rowGroup1Z + 1, "2.7", error));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(first->semiRigidConnection(1, edRZ)->powerModelN(), 2);
}

TEST_F(MemberInspectorTest, TheSourceRemembersTheDatabaseShape)
{
    const ShapeDB::CShape* shape = ShapeDB::g_ShapeDatabase.FindShape("W14X90");
    ASSERT_TRUE(shape) << "the shape database is installed with the program";
    change(first, [&](CMember& m) {
        CProperty p = m.property(1);
        p.SetUpFromDBShape(*shape);
        m.property(p, 1);
    });
    first->select();
    auto i = inspector();
    EXPECT_EQ(i->RowValue(MI::rowSource), "Database Shape");
    EXPECT_EQ(i->RowValue(MI::rowDatabaseShape), "W14X90");
    ASSERT_TRUE(i->SelectDropItem(MI::rowSource, 1));
    EXPECT_EQ(MI::LastDatabaseShape(), shape);
    EXPECT_EQ(i->RowValue(MI::rowSource), "Standard Parametric");
    // The parametric section is not the database shape: it does not read as one.
    EXPECT_EQ(i->RowValue(MI::rowParametric), "Square");
    ASSERT_TRUE(i->SelectDropItem(MI::rowSource, 2));
    EXPECT_EQ(i->RowValue(MI::rowSource), "Database Shape");
    EXPECT_EQ(i->RowValue(MI::rowDatabaseShape), "W14X90");
    // Rigid link: the source reads so, and the material and options go away.
    ASSERT_TRUE(i->SelectDropItem(MI::rowSource, 3));
    ASSERT_TRUE(i->Apply());
    EXPECT_TRUE(first->isARigidLink());
    EXPECT_EQ(theController.undoMenu(), "Edit Member Shape");
    i->Load();
    EXPECT_EQ(i->RowValue(MI::rowSource), "Rigid Link");
    EXPECT_FALSE(i->IsRowShown(MI::rowMaterial));
}

// A member made from the settings' default member has no section: its source reads "None", no
// shape row is offered, and it weighs nothing. Given typed values, it reads so and weighs.
TEST_F(MemberInspectorTest, AMemberWithoutASectionReadsNoneAndWeighsNothing)
{
    CMember seed;
    ini.data().defaultMember(seed);
    change(first, [&](CMember& m) {
        m.property(seed.property(1), 1);
        m.property(seed.property(2), 2);
    });
    first->select();
    auto i = inspector();
    EXPECT_EQ(i->RowValue(MI::rowSource), "None");
    for (int row : {int(MI::rowDatabaseShape), int(MI::rowCustomBlob), int(MI::rowParametric)})
        EXPECT_FALSE(i->IsRowShown(row)) << row;
    EXPECT_EQ(first->weight(), 0.0);
    EXPECT_EQ(Units::parse(unForce, i->RowValue(MI::rowWeight)), 0.0) << i->RowValue(MI::rowWeight).toStdString();

    change(first, [](CMember& m) {
        CProperty p = m.property(1);
        p.setValues(10.0, 0.0, 0.0, 20.0, 50.0, 100.0, 10.0, 6.0);
        m.property(p, 1);
        m.property(p, 2);
    });
    i->Load();
    EXPECT_EQ(i->RowValue(MI::rowSource), "User Defined");
    EXPECT_GT(Units::parse(unForce, i->RowValue(MI::rowWeight)), 0.0);
}

TEST_F(MemberInspectorTest, TheFirstModelSectionCanBeChosenByName)
{
    CProperty one, two;
    one.setUpAsCustom(10, 5, 5, 100, 50, 20, 10, 10, 20, 20);
    one.name("BLOB-A");
    two.setUpAsCustom(12, 6, 6, 120, 60, 24, 12, 12, 24, 24);
    two.name("BLOB-B");
    theModel.addProperty(one);
    theModel.addProperty(two);
    first->select();
    auto i = inspector();
    ASSERT_EQ(i->DropCount(MI::rowSource), 6);
    EXPECT_EQ(i->DropItem(MI::rowSource, 5), "BLOB-A");
    ASSERT_TRUE(i->SelectDropItem(MI::rowSource, 5));
    EXPECT_EQ(i->RowValue(MI::rowSource), "BLOB-A");
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(first->property(1).name(), "BLOB-A");
    EXPECT_NEAR(first->property(1).area(0), 10, 1e-12);
}

TEST_F(MemberInspectorTest, ARefusedApplyAfterABlobEditLeavesTheModelsSection)
{
    CProperty blob;
    blob.setUpAsCustom(10, 5, 5, 100, 50, 20, 10, 10, 20, 20);
    blob.name("BLOB-A");
    theModel.addProperty(blob);
    change(first, [&](CMember& m) { m.property(blob, 1); });
    first->select();
    auto edit = [](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, CCustomBlobDialog::IDC_AREA, "14 in^2"));
        CDlgItems::click(&d, IDOK);
    };
    {
        bvtest::RecordingController controller;
        controller.refuse("modifySelected");
        bvtest::ScriptedDialogs dialogs;
        dialogs.then(edit);
        auto i = inspector();
        ASSERT_TRUE(i->IsRowShown(MI::rowCustomBlob));
        ASSERT_EQ(i->EllipsisPressed(MI::rowCustomBlob), 1);
        EXPECT_NEAR(theModel.property(1)->area(0), 10, 1e-12) << "not before the apply";
        EXPECT_FALSE(i->Apply());
        EXPECT_EQ(controller.calls(),
                  (Calls{"startGroupChange:Edit Member Shape", "modifyModelSection", "modifySelected", "takeBackTo",
                         "endGroupChange"}));
        EXPECT_EQ(controller.sectionAt(1).first, 1);
        EXPECT_NEAR(controller.sectionAt(1).second.area(0), 14, 1e-12);
    }
    EXPECT_NEAR(theModel.property(1)->area(0), 10, 1e-12);
    EXPECT_NEAR(first->property(1).area(0), 10, 1e-12);
    // Accepted: the model's section and the member change in one step, and undo takes both back.
    bvtest::ScriptedDialogs dialogs;
    dialogs.then(edit);
    auto i = inspector();
    ASSERT_EQ(i->EllipsisPressed(MI::rowCustomBlob), 1);
    ASSERT_TRUE(i->Apply());
    EXPECT_NEAR(theModel.property(1)->area(0), 14, 1e-12);
    EXPECT_NEAR(first->property(1).area(0), 14, 1e-12);
    EXPECT_EQ(theController.undoMenu(), "Edit Member Shape");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_NEAR(theModel.property(1)->area(0), 10, 1e-12);
    EXPECT_NEAR(first->property(1).area(0), 10, 1e-12);
}

TEST_F(MemberInspectorTest, TheFactoryBuildsItForMembersAndEditsUndoAsOneStep)
{
    selectBoth();
    std::unique_ptr<CInspector> made(CreateInspector(itMember, nullptr, nullptr));
    auto* i = dynamic_cast<MI*>(made.get());
    ASSERT_TRUE(i);
    EXPECT_EQ(i->Count(), 2);
    ASSERT_TRUE(i->SelectDropItem(MI::rowConnectionType, 2));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(first->releaseCode(1), edRY | edRZ);
    EXPECT_EQ(second->releaseCode(2), edRY | edRZ);
    EXPECT_EQ(theController.undoMenu(), "Edit Member Connections");
    i->Load();
    EXPECT_EQ(i->RowValue(MI::rowConnectionType), "Simple Connect");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(first->releaseCode(1), 0);
    EXPECT_EQ(second->releaseCode(2), 0);
}

TEST_F(MemberInspectorTest, DatabasePathsReachTheHelpPaneAsPlainText)
{
    change(first, [](CMember& m) {
        CMaterial material = m.material();
        material.setDBMaterialPath(QStringLiteral("Steel\\<b>Test</b> & Co"));
        m.material(material);
    });
    first->select();
    auto i = inspector();
    ASSERT_EQ(i->HelpId(MI::rowMaterialName), GLOBAL_HELP_STRING_ID);
    const QString help = globalHelpString();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Steel\\<b>Test</b> & Co\n\n"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("Select a pre-defined material from the material database.")));
    // The pane shows it as it stands (the way the grid hands it over).
    QWidget parent;
    CBVHelpPane pane;
    pane.Create(&parent);
    pane.setUIAreaAndText(uiProjectManager, help);
    EXPECT_TRUE(pane.text().contains(QStringLiteral("&lt;b&gt;Test&lt;/b&gt; &amp; Co"))) << pane.text().toStdString();
    EXPECT_FALSE(pane.text().contains(QStringLiteral("<b>Test")));
    // Without a database material: the row's own text.
    change(first, [](CMember& m) {
        CMaterial material = m.material();
        material.setDBMaterialPath(QString());
        m.material(material);
    });
    i->Load();
    EXPECT_EQ(i->HelpId(MI::rowMaterialName), 20479u);
    // The release rows' help.
    EXPECT_EQ(i->HelpId(MI::rowRelease1 + 3), 20163u);
    EXPECT_EQ(i->HelpId(MI::rowName), 20578u);
}

} // namespace
