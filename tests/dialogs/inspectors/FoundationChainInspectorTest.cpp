// The foundation and hole/corridor inspectors over a real model: a foundation's edits send only
// the field edited; several foundations are shown read-only and never changed; what rests on a
// footing is listed; the chain inspector's "Belongs to" texts, its "Varies" rows, and that nothing
// in it can be edited.
#include "common/RecordingController.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/Foundation.h"
#include "QMTData/Member.h"
#include "dialogs/inspectors/ChainInspector.h"
#include "dialogs/inspectors/FoundationInspector.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using FI = CFoundationInspector;
using CI = CChainInspector;
using Calls = std::vector<std::string>;

// Both inspectors work on the selection of the global model, so a test selects its objects first
// and makes the inspector afterwards. Foundation edits are followed in two ways: a
// RecordingController in scope catches the call, flags and data that Apply sends, and without one
// theController changes the footing and can undo it. The chain tests only read rows and check that
// every attempt to edit is refused. Selection and inspector class state are shared between tests,
// which is why the fixtures reset them.
class FoundationInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        base1 = supported(0, 0, 0);
        base2 = supported(240, 0, 0);
        // The column stands on base1 only, so the first footing has a column to list and the
        // second has none.
        column = member(base1, node(0, 144, 0));
        // The two thicknesses differ, so a test can tell whose value a row shows.
        first = footing(base1, 12.0);
        second = footing(base2, 18.0);
    }
    void TearDown() override
    {
        theModel.unSelectEverything();
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    CNode* supported(double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        n->supportState(edAll);
        EXPECT_TRUE(theController.add(n));
        return n;
    }
    // The node is attached before the footing goes to the controller. If the controller refuses
    // it, the reason is printed with the failure. The pointer returned is for reading and
    // changing; the fixture does not delete it.
    CFoundation* footing(CNode* at, double thickness)
    {
        auto* f = new CFoundation;
        f->supportDirection(edY);
        f->thickness(thickness);
        EXPECT_TRUE(f->addNode(at));
        QString why;
        EXPECT_TRUE(theController.add(f, &why)) << why.toStdString();
        return f;
    }
    static std::unique_ptr<CInspector> inspector(int type)
    {
        return std::unique_ptr<CInspector>(CreateInspector(type, nullptr, nullptr));
    }

    CNode *base1 = nullptr, *base2 = nullptr;
    CMember* column = nullptr;
    CFoundation *first = nullptr, *second = nullptr;
};

// The loop checks what Apply sends for each row; the part after it makes a real change and undoes
// it.
TEST_F(FoundationInspectorTest, OneFoundationSendsOnlyTheRowEdited)
{
    struct Case
    {
        int row;
        const char* text;
        // The flags expected with the call, which name the one field that was edited.
        std::vector<int> flags;
        std::function<void(const CFoundation&)> check;
    };
    // The expected thickness goes through Units::parse, so it follows the unit in force instead of
    // assuming that 30 is stored as 30.
    const std::vector<Case> cases = {
        {FI::rowName, "F-1", {CData::flagName}, [](const CFoundation& f) { EXPECT_EQ(f.name(), "F-1"); }},
        {FI::rowThickness,
         "30",
         {CFoundation::flagThickness},
         [](const CFoundation& f) { EXPECT_DOUBLE_EQ(f.thickness(), Units::parse(unSmallLength, "30")); }},
    };
    first->select();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // Lives for one pass only: its calls start empty for each case, and after the loop
        // theController handles the edits again.
        bvtest::RecordingController controller;
        auto i = inspector(itFoundation);
        ASSERT_TRUE(dynamic_cast<FI*>(i.get()));
        QString error;
        ASSERT_TRUE(i->SetText(k.row, k.text, error)) << error.toStdString();
        ASSERT_TRUE(i->Apply());
        ASSERT_EQ(controller.calls(), Calls{"modifySelected"});
        EXPECT_EQ(controller.flagsAt(0), k.flags);
        ASSERT_TRUE(controller.sent<CFoundation>(0));
        k.check(*controller.sent<CFoundation>(0));
    }
    // Through the program's controller: the footing changes, and Undo takes it back.
    auto i = inspector(itFoundation);
    QString error;
    // A thickness of 0 is refused with a message, and the same inspector still accepts 24
    // afterwards.
    EXPECT_FALSE(i->SetText(FI::rowThickness, "0", error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(i->SetText(FI::rowThickness, "24", error));
    ASSERT_TRUE(i->Apply());
    EXPECT_DOUBLE_EQ(first->thickness(), 24.0);
    ASSERT_TRUE(theController.undoLastChange());
    // Returning to 12 and not to 30 also shows that the recorded edits of the loop never reached
    // the footing.
    EXPECT_DOUBLE_EQ(first->thickness(), 12.0);
}

TEST_F(FoundationInspectorTest, SeveralFoundationsAreShownAndNeverChanged)
{
    first->select();
    second->select();
    bvtest::RecordingController controller;
    auto i = inspector(itFoundation);
    EXPECT_EQ(i->Count(), 2);
    EXPECT_EQ(i->RowValue(FI::rowName), "Varies");
    // The thicknesses are 12 and 18, yet this row does not say "Varies" as the others do.
    EXPECT_EQ(i->RowValue(FI::rowThickness), Units::show(unSmallLength, 12.0, true)) << "the first one's";
    EXPECT_EQ(i->RowValue(FI::rowColumns), "Varies");
    // The model has no areas, so neither footing has plates to list, and the row still reads
    // "Varies".
    EXPECT_EQ(i->RowValue(FI::rowPlates), "Varies");
    EXPECT_EQ(i->CellType(FI::rowName), ctReadOnly);
    EXPECT_EQ(i->CellType(FI::rowThickness), ctReadOnly);
    QString error;
    EXPECT_FALSE(i->SetText(FI::rowThickness, "30", error));
    EXPECT_FALSE(i->SetText(FI::rowName, "F", error));
    EXPECT_FALSE(i->Apply());
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(FoundationInspectorTest, TheInformationListsWhatRestsOnTheFooting)
{
    first->select();
    auto i = inspector(itFoundation);
    EXPECT_EQ(i->RowValue(FI::rowColumns), column->name());
    EXPECT_EQ(i->RowValue(FI::rowPlates), "");
    EXPECT_EQ(i->RowLabel(FI::rowColumns), "   Columns");
    // Collapsed, it stays so for the next inspector.
    EXPECT_FALSE(i->SetCheck(FI::rowInformation, 1));
    EXPECT_FALSE(i->IsRowShown(FI::rowColumns));
    // A new inspector finds the section collapsed because that is kept in the class state, not in
    // the object.
    i = inspector(itFoundation);
    EXPECT_FALSE(i->IsRowShown(FI::rowPlates));
    EXPECT_TRUE(i->IsRowShown(FI::rowThickness));
}

class ChainInspectorTest : public bvtest::ControllerFixture
{
protected:
    // Builds a square from its lower left corner, going round counter-clockwise; the type says
    // whether the chain serves as an area, a hole or a corridor.
    static CChain square(double x, double y, double side, int type)
    {
        CChain c(type);
        c.addPoint(CCoordinate(x, y, 0));
        c.addPoint(CCoordinate(x + side, y, 0));
        c.addPoint(CCoordinate(x + side, y + side, 0));
        c.addPoint(CCoordinate(x, y + side, 0));
        return c;
    }
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        // Holes and corridors are numbered from 1 in the order they are added. Floor's hole 1 and
        // its corridor both have side 20 and so an area of 400, its hole 2 has 1600, and Roof's
        // hole has 900. The cases for the area row depend on these sizes.
        auto* a = new CArea(square(0, 0, 240, ectArea));
        a->addHole(square(20, 20, 20, ectHole));
        a->addHole(square(100, 100, 40, ectHole));
        a->addCorridor(square(200, 0, 20, ectCorridor));
        a->name(QStringLiteral("Floor"));
        floor = a;
        ASSERT_TRUE(theController.add(a));
        auto* b = new CArea(square(300, 0, 120, ectArea));
        b->name(QStringLiteral("Roof"));
        b->addHole(square(320, 20, 30, ectHole));
        roof = b;
        ASSERT_TRUE(theController.add(b));
    }
    void TearDown() override
    {
        theModel.unSelectEverything();
        ControllerFixture::TearDown();
    }
    // Clears the selection first, so exactly the chains given are selected. The cast is needed
    // because select changes a chain that is passed as const.
    static void select(std::initializer_list<const CChain*> chains)
    {
        theModel.unSelectEverything();
        for (const CChain* c : chains)
            const_cast<CChain*>(c)->select();
    }
    CArea *floor = nullptr, *roof = nullptr;
};

TEST_F(ChainInspectorTest, BelongsToNamesTheAreaAndWhichChain)
{
    struct Case
    {
        std::function<std::vector<const CChain*>()> chains;
        const char* type;
        const char* belongs;
        bool areaVaries;
    };
    // With a hole and a corridor of one area the type varies, but "Belongs to" names the first
    // chain, and the area row shows a value since both measure 400. With holes of two areas the
    // type agrees, while the owner and the area vary: 1600 against 900.
    const std::vector<Case> cases = {
        {[&] { return std::vector<const CChain*>{floor->hole(2)}; }, "Hole", "Floor (hole 2)", false},
        {[&] { return std::vector<const CChain*>{floor->corridor(1)}; }, "Corridor", "Floor (corridor 1)", false},
        {[&] { return std::vector<const CChain*>{roof->hole(1)}; }, "Hole", "Roof (hole 1)", false},
        {[&] {
             return std::vector<const CChain*>{floor->hole(1), floor->corridor(1)};
         },
         "Varies", "Floor (hole 1)", false},
        {[&] {
             return std::vector<const CChain*>{floor->hole(2), roof->hole(1)};
         },
         "Hole", "Varies", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.belongs);
        theModel.unSelectEverything();
        for (const CChain* c : k.chains())
            const_cast<CChain*>(c)->select();
        std::unique_ptr<CInspector> i(CreateInspector(itHoleCorridor, nullptr, nullptr));
        ASSERT_TRUE(dynamic_cast<CI*>(i.get()));
        EXPECT_EQ(i->Count(), int(k.chains().size()));
        EXPECT_EQ(i->RowValue(CI::rowType), k.type);
        EXPECT_EQ(i->RowValue(CI::rowBelongsTo), k.belongs);
        // The first chain gives the expected value, which holds for several chains only when their
        // areas are equal.
        const double area = k.chains().front()->area();
        EXPECT_EQ(i->RowValue(CI::rowArea), k.areaVaries ? "Varies" : Units::show(unArea, area, true));
        EXPECT_EQ(i->RowLabel(CI::rowBelongsTo), " Belongs to:");
        EXPECT_EQ(i->RowValue(CI::rowHeading), "");
    }
}

// Tries each way of editing on every row, then checks that no call was sent and that the model is
// as before.
TEST_F(ChainInspectorTest, NothingCanBeEdited)
{
    select({floor->hole(1)});
    const QByteArray before = bvtest::modelSnapshot();
    bvtest::RecordingController controller;
    // Built directly and not by CreateInspector, so Load has to be called here.
    CI i;
    i.Load();
    QString error;
    // Runs past the last row on purpose: a row number out of range must be answered like the
    // others and not fail.
    for (int row = 0; row <= CI::rowCount + 1; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(i.CellType(row), ctReadOnly);
        EXPECT_FALSE(i.SetText(row, "1", error));
        EXPECT_FALSE(i.SelectDropItem(row, 1));
        EXPECT_FALSE(i.SetCheck(row, 1));
        EXPECT_EQ(i.HelpId(row), 20770u);
    }
    EXPECT_EQ(i.RowLabel(CI::rowCount + 1), "!Error!");
    EXPECT_FALSE(i.Apply());
    // 2 is the value of IDCANCEL, so a press counts as a cancelled dialog.
    EXPECT_EQ(i.EllipsisPressed(CI::rowType), 2);
    EXPECT_TRUE(controller.calls().empty());
    EXPECT_EQ(bvtest::modelSnapshot(), before);
}

} // namespace
