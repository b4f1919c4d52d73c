// The nodal-load and area-side-load inspectors over a real project: the type list by structure;
// the selected totals; edits as a table of (selection, row, input) to the copy flags and undo step
// sent to the controller and the values read back after the program's controller applied them;
// a direction the structure does not offer; and entries that are refused and change nothing.
#include "common/RecordingController.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/NodalLoadChoices.h"
#include "dialogs/inspectors/AreaSideLoadInspector.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"
#include "dialogs/inspectors/NodalLoadInspector.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using NI = CNodalLoadInspector;
using R = CNodalLoadInspector::Rows;
using Calls = std::vector<std::string>;

class NodalLoadInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        for (int i = 0; i < 4; ++i)
            nodes.push_back(node(120.0 * i, 0, 0));
        lc = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theController.add(lc));
    }
    void TearDown() override
    {
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    // A selected load on node i.
    CNodalLoad* load(int i, int type, int direction, double value)
    {
        auto* l = new CNodalLoad();
        l->node(nodes[std::size_t(i)]);
        l->type(type);
        l->direction(direction);
        l->magnitude(value, 0);
        EXPECT_TRUE(theController.add(lc, l));
        l->select();
        return l;
    }
    std::unique_ptr<NI> inspector()
    {
        auto i = std::make_unique<NI>(lc);
        i->Load();
        return i;
    }
    static std::set<int> shown(CInspector& i)
    {
        std::set<int> rows;
        for (int row = 1; row <= i.RowCount(false); ++row)
            if (i.IsRowShown(row))
                rows.insert(row);
        return rows;
    }
    static QStringList list(CInspector& i, int row)
    {
        QStringList names;
        for (int k = 1; k <= i.DropCount(row); ++k)
            names << i.DropItem(row, k);
        return names;
    }

    std::vector<CNode*> nodes;
    CServiceCase* lc = nullptr;
};

} // namespace

TEST_F(NodalLoadInspectorTest, TheTypeListFollowsTheStructure)
{
    struct Case
    {
        ETStructure structure;
        QStringList names;
    };
    const Case cases[] = {
        {esSpaceFrame,
         {"Force X", "Force Y", "Force Z", "Moment X", "Moment Y", "Moment Z", "Settlement X", "Settlement Y",
          "Settlement Z", "Rotation X", "Rotation Y", "Rotation Z"}},
        {esPlaneFrame, {"Force X", "Force Y", "Moment Z", "Settlement X", "Settlement Y", "Rotation Z"}},
        {esPlaneTruss, {"Force X", "Force Y", "Settlement X", "Settlement Y"}},
    };
    CNodalLoad* l = load(0, nlLoad, edY, 10.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        ASSERT_TRUE(theController.modify(c.structure));
        auto i = inspector();
        EXPECT_EQ(list(*i, R::rowType), c.names);
        EXPECT_EQ(i->RowValue(R::rowType), "Force Y");
        EXPECT_EQ(i->DropCurrent(R::rowType), 2);
        // Every offered entry written and read back.
        for (int k = 0; k < c.names.size(); ++k) {
            CNodalLoad copy = *l;
            SetNodalLoadChoice(copy, k);
            EXPECT_EQ(ConcentratedLoadName(copy.type(), copy.direction()), c.names[k]);
            EXPECT_EQ(NodalLoadChoiceIndex(copy), k);
        }
    }
}

TEST_F(NodalLoadInspectorTest, SelectedTotalsAddUpByTypeAndDirection)
{
    load(0, nlLoad, edY, 10.0);
    load(1, nlLoad, edY, 10.0);
    load(2, nlLoad, edY, -4.0);
    load(3, nlLoad, edRZ, 7.0);
    auto i = inspector();
    EXPECT_EQ(i->Count(), 4);
    EXPECT_EQ(i->RowValue(R::rowCount), "4");
    EXPECT_EQ(shown(*i),
              (std::set<int>{R::rowLoad, R::rowType, R::rowMagnitude, R::rowTotals, R::rowCount, R::rowTotal + 1,
                             R::rowTotal + 5}));
    EXPECT_EQ(i->RowLabel(R::rowTotal + 1), "   Force Y");
    EXPECT_EQ(i->RowValue(R::rowTotal + 1), Units::show(unForce, 16.0, true));
    EXPECT_EQ(i->RowValue(R::rowTotal + 5), Units::show(unMoment, 7.0, true));
    EXPECT_EQ(i->RowValue(R::rowType), "Varies");
    EXPECT_EQ(i->DropCount(R::rowType), 13);

    // One load: its node, and no totals.
    theModel.unSelectEverything();
    for (int k = 1; k <= lc->loads(lkNodal); ++k)
        lc->load(lkNodal, k)->unSelect();
    lc->load(lkNodal, 4)->select();
    auto one = inspector();
    EXPECT_EQ(shown(*one),
              (std::set<int>{R::rowLoad, R::rowType, R::rowMagnitude, R::rowValue, R::rowPlacement, R::rowObject}));
    EXPECT_EQ(one->RowLabel(R::rowValue), "   Moment:");
    EXPECT_EQ(one->RowValue(R::rowObject), nodes[3]->name());
}

// One edit: flags and undo step sent, and the rows read back once the program's controller has
// applied it; undone, the project is as it was.
TEST_F(NodalLoadInspectorTest, EditsSendTheirFlagsAndReadBackAfterApply)
{
    struct Case
    {
        const char* what;
        int loads;
        int row;
        std::function<bool(CInspector&)> edit;
        std::vector<int> flags;
        QString label;
        QString readBack;
        std::function<void(const CConcentratedLoad&)> check;
    };
    const Case cases[] = {
        {"value of two loads",
         2,
         R::rowValue,
         [](CInspector& i) {
             QString e;
             return i.SetText(R::rowValue, "12.5", e);
         },
         {CLoad::flagMagnitude},
         "   Force:",
         Units::show(unForce, Units::parse(unForce, "12.5"), true),
         [](const CConcentratedLoad& l) { EXPECT_NEAR(l.magnitude(0), Units::parse(unForce, "12.5"), 1e-12); }},
        {"settlement Y for two loads",
         2,
         R::rowType,
         [](CInspector& i) { return i.SelectDropItem(R::rowType, 8); },
         {CLoad::flagType, CLoad::flagDirection},
         "   Settlement:",
         "Settlement Y",
         [](const CConcentratedLoad& l) {
             EXPECT_EQ(l.type(), nlSettlement);
             EXPECT_EQ(l.direction(), edY);
         }},
        {"moment X for one load",
         1,
         R::rowType,
         [](CInspector& i) { return i.SelectDropItem(R::rowType, 4); },
         {CLoad::flagType, CLoad::flagDirection},
         "   Moment:",
         "Moment X",
         [](const CConcentratedLoad& l) { EXPECT_EQ(l.direction(), edRX); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<CNodalLoad*> made;
        for (int n = 0; n < k.loads; ++n)
            made.push_back(load(n, nlLoad, edY, 10.0 + n));
        const QByteArray model = bvtest::modelSnapshot();
        {
            bvtest::RecordingController controller;
            auto i = inspector();
            ASSERT_TRUE(k.edit(*i));
            ASSERT_TRUE(i->Apply());
            const std::size_t call = k.loads > 1 ? 1 : 0;
            ASSERT_EQ(controller.calls(),
                      k.loads > 1
                          ? (Calls{"startGroupChange:Edit Nodal Loads", "modifySelectedLoads", "endGroupChange"})
                          : Calls{"modifySelectedLoads"});
            EXPECT_EQ(controller.flagsAt(call), k.flags);
            EXPECT_EQ(controller.caseAt(call), lc);
            k.check(*controller.sent<CNodalLoad>(call));
        }
        auto i = inspector();
        ASSERT_TRUE(k.edit(*i));
        ASSERT_TRUE(i->Apply());
        EXPECT_EQ(theController.undoMenu(), k.loads > 1 ? "Edit Nodal Loads" : "Modify Selected Loads");
        for (CNodalLoad* l : made)
            k.check(*l);
        i->Load();
        EXPECT_EQ(i->RowValue(k.row), k.readBack);
        EXPECT_EQ(i->RowLabel(R::rowValue), k.label);
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(bvtest::modelSnapshot(), model);
        for (CNodalLoad* l : made)
            ASSERT_TRUE(theController.remove(lc, l));
    }
}

// A load whose direction the structure no longer allows shows as it is, with no current entry.
TEST_F(NodalLoadInspectorTest, ADirectionTheStructureDoesNotOfferShowsAsItIs)
{
    load(0, nlSettlement, edZ, 0.5);
    ASSERT_TRUE(theController.modify(esPlaneFrame));
    auto i = inspector();
    EXPECT_EQ(i->RowValue(R::rowType), "Settlement Z");
    EXPECT_EQ(i->DropCurrent(R::rowType), 0);
    EXPECT_EQ(i->RowLabel(R::rowValue), "   Settlement:");
    EXPECT_EQ(i->RowValue(R::rowValue), Units::show(unSmallLength, 0.5, true));
}

TEST_F(NodalLoadInspectorTest, RefusedEntriesChangeNothing)
{
    QWidget window;
    BVHelpPane.Create(&window);
    load(0, nlLoad, edY, 10.0);
    load(1, nlLoad, edX, 10.0);
    const QByteArray model = bvtest::modelSnapshot();
    bvtest::RecordingController controller;
    auto i = inspector();
    QString error;
    // The value row is hidden while the types differ; a typed text there changes nothing.
    EXPECT_FALSE(i->SetText(R::rowValue, "5", error));
    EXPECT_FALSE(i->SelectDropItem(R::rowType, 13)); // "Varies"
    EXPECT_TRUE(BVHelpPane.text().contains("Each load keeps its own type and direction."));
    EXPECT_FALSE(i->SelectDropItem(R::rowType, 14));
    EXPECT_FALSE(i->SetText(R::rowCount, "3", error));
    EXPECT_FALSE(i->Apply());
    EXPECT_TRUE(controller.calls().empty());
    EXPECT_EQ(bvtest::modelSnapshot(), model);
    // Unreadable magnitude.
    lc->load(lkNodal, 2)->unSelect();
    auto one = inspector();
    EXPECT_FALSE(one->SetText(R::rowValue, "ten", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(one->Apply());
    // The case leaves the project under the inspector.
    ASSERT_TRUE(one->SetText(R::rowValue, "3", error));
    ASSERT_TRUE(theController.remove(lc));
    EXPECT_FALSE(one->Apply());
    EXPECT_TRUE(controller.calls().empty());
    EXPECT_EQ(CreateInspector(itNodalLoad, nullptr, lc), nullptr);
}

TEST_F(NodalLoadInspectorTest, AreaSideLoadsAreEditedAsOneStep)
{
    CChain boundary;
    boundary.addPoint(CCoordinate(0, 0, 0));
    boundary.addPoint(CCoordinate(120, 0, 0));
    boundary.addPoint(CCoordinate(120, 120, 0));
    ASSERT_TRUE(theController.add(new CArea(boundary)));
    if (theAreaManager.areaSideCount(false) == 0)
        theModel.createMissingAreaSides();
    ASSERT_GE(theAreaManager.areaSideCount(false), 2);
    std::vector<CAreaSideLoad*> made;
    for (int s = 1; s <= 2; ++s) {
        auto* l = new CAreaSideLoad();
        l->side(theAreaManager.areaSide(s, false));
        l->direction(edZ);
        l->magnitude(-2.0 * s, 0);
        ASSERT_TRUE(theController.add(lc, l));
        l->select();
        made.push_back(l);
    }
    std::unique_ptr<CInspector> built(CreateInspector(itAreaSideLoad, nullptr, lc));
    auto* i = dynamic_cast<CAreaSideLoadInspector*>(built.get());
    ASSERT_TRUE(i);
    EXPECT_EQ(i->RowLabel(R::rowLoad), "Area Side Load");
    EXPECT_EQ(i->RowValue(R::rowValue), "Varies");
    EXPECT_EQ(i->RowValue(R::rowTotal + 2), Units::show(unForce, -6.0, true));
    QString error;
    ASSERT_TRUE(i->SetText(R::rowValue, "-1", error));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(theController.undoMenu(), "Edit Area Side Loads");
    for (CAreaSideLoad* l : made)
        EXPECT_NEAR(l->magnitude(0), Units::parse(unForce, "-1"), 1e-12);
    made[1]->unSelect();
    i->Load();
    EXPECT_EQ(i->RowLabel(R::rowObject), "   On Side:");
    EXPECT_EQ(i->RowValue(R::rowObject), theAreaManager.areaSide(1, false)->name());
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_NEAR(made[1]->magnitude(0), -4.0, 1e-12);
}
