// Generating objects, the seeds, the copy board and mirror copies, the results state and the
// design calls without a design module.
#include "ControllerTestSupport.h"

#include "QMTCore/Plane3D.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/Ini.h"
#include "QMTData/Planar.h"
#include "QMTData/Spring.h"
#include "common/ScriptedMessageBoxes.h"

#include <QScopedValueRollback>

#include <functional>
#include <memory>

namespace {

using bvtest::ControllerFixture;
using bvtest::modelSnapshot;

TEST_F(ControllerFixture, GenerateNodeRefusesDuplicatesAndReportsOncePerSeries)
{
    CNode templ;
    templ.fixSupport(7);
    CNode* n = theController.generateNode(1, 2, 3, &templ);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->isFixed(7));
    EXPECT_EQ(n->name(), "N1");
    EXPECT_NE(n->id(), templ.id());
    {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect("Node N1 already exists at this location; no new node was generated there.", IDOK);
        EXPECT_EQ(theController.generateNode(1, 2, 3), nullptr);
        EXPECT_EQ(theController.generateNode(1, 2, 3), nullptr);
    }
    EXPECT_EQ(theController.generateRefusals(), 2);
    theController.resetGenerateMessageCounts();
    EXPECT_EQ(theController.generateRefusals(), 0);
    // A generated node is no seed of new nodes: the next node made without a template is free.
    EXPECT_FALSE(theController.lastNode().isFixed(7));
    CNode* plain = theController.generateNode(4, 5, 6);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isFixed(1));
}

// Only an object the user entered in its own property sheet (seedFrom) becomes the seed of new
// objects of its kind: one added (as generators, copies, pastes and imports add theirs) or changed
// (as the inspector changes it, alone or with the selection) never does. With "Always use default
// values" nothing does, and the seeds are the default objects. A table of kinds x ways.
TEST_F(ControllerFixture, OnlyObjectsEnteredInTheirSheetsSeedNewObjects)
{
    struct Kind
    {
        const char* name;
        int flag;                                   // the copy flag of the marked field
        std::function<CData*(CNode*, CNode*)> make; // a new object of the kind on the two nodes
        std::function<void(CData&)> mark;
        std::function<bool()> seedIsMarked;
    };
    const Kind kinds[] = {
        {"node", CNode::flagSupports, [](CNode*, CNode*) { return new CNode(0, 240, 0); },
         [](CData& o) { static_cast<CNode&>(o).supportState(edAll); },
         [] { return theController.lastNode().supportState() != 0; }},
        {"spring", CSpring::flagStiffnessValue, [](CNode* a, CNode*) { return new CSpring(a); },
         [](CData& o) { static_cast<CSpring&>(o).stiffness(77.0); },
         [] { return theController.lastSpring().stiffness() == 77.0; }},
        {"plate", CPlanar::flagThickness,
         [](CNode* a, CNode* b) { return new CPlanar(a, b, theModel.node(3, EScope::All)); },
         [](CData& o) { static_cast<CPlanar&>(o).thickness(7.5); },
         [] { return theController.lastPlanar().thickness() == 7.5; }},
        {"member", CMember::flagReleaseGroup, [](CNode* a, CNode* b) { return new CMember(a, b); },
         [](CData& o) { static_cast<CMember&>(o).setRelease(1, edRZ, true); },
         [] { return theController.lastMember().isReleased(1, edRZ); }},
        {"cable", CCable::flagCatenary, [](CNode* a, CNode* b) { return new CCable(a, b); },
         [](CData& o) { static_cast<CCable&>(o).catenaryLength(150.0); },
         [] { return theController.lastCable().givenCatenaryLength() == 150.0; }},
    };
    enum EWay { added, modified, modifiedSelected, entered };
    struct Way
    {
        const char* name;
        EWay how;
        bool useLastEdited;
        bool seeds;
    };
    const Way ways[] = {
        {"added (a generator, a copy, a paste, an import)", added, true, false},
        {"changed alone (the inspector)", modified, true, false},
        {"changed with the selection (the inspector)", modifiedSelected, true, false},
        {"entered in its sheet", entered, true, true},
        {"entered in its sheet, always the defaults", entered, false, false},
    };
    for (const Kind& k : kinds)
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(k.name) + ", " + w.name);
            theController.openNewProject();
            theController.resetSeeds();
            ini.data().useLastEdited = w.useLastEdited;
            CNode* a = node(0, 0, 0);
            CNode* b = node(120, 0, 0);
            node(120, 120, 0);
            ASSERT_FALSE(k.seedIsMarked());
            std::unique_ptr<CData> object(k.make(a, b));
            if (w.how == added || w.how == entered) {
                k.mark(*object);
                if (w.how == entered)
                    theController.seedFrom(*object);
                else
                    ASSERT_TRUE(theController.add(object.release()));
            } else {
                CData* inModel = object.release();
                ASSERT_TRUE(theController.add(inModel));
                std::unique_ptr<CData> changed(inModel->clone());
                k.mark(*changed);
                CData::resetCopyFlags();
                CData::setCopyFlag(k.flag, true);
                if (w.how == modified) {
                    ASSERT_TRUE(theController.modify(inModel, changed.get()));
                } else {
                    inModel->select();
                    ASSERT_TRUE(theController.modifySelected(changed.get()));
                }
                CData::resetCopyFlags();
            }
            EXPECT_EQ(k.seedIsMarked(), w.seeds);
        }
    ini.data().useLastEdited = true;
    theController.resetSeeds();
}

// The seeds reset to the default objects: the settings' default spring, member and plate (with
// their names, the prefixes of new objects), a free node and the plain cable.
TEST_F(ControllerFixture, ResetSeedsAreTheDefaultObjects)
{
    const CDataSection saved = ini.data();
    CSpring spring;
    spring.stiffness(12.0);
    spring.name(QStringLiteral("SP"));
    ini.data().setDefaultSpring(spring);
    CPlanar plate;
    plate.thickness(8.0);
    plate.name(QStringLiteral("SL"));
    ini.data().setDefaultPlanar(plate);
    CMember member;
    member.setRelease(2, edRY, true);
    member.name(QStringLiteral("B"));
    ini.data().setDefaultMember(member);
    theController.lastNode().supportState(edAll);
    theController.lastCable().catenaryLength(500.0);
    theController.resetSeeds();
    EXPECT_EQ(theController.lastNode().supportState(), 0);
    EXPECT_EQ(theController.lastCable().givenCatenaryLength(), CCable().givenCatenaryLength());
    EXPECT_EQ(theController.lastSpring().stiffness(), 12.0);
    EXPECT_EQ(theController.lastSpring().name(), QStringLiteral("SP"));
    EXPECT_EQ(theController.lastPlanar().thickness(), 8.0);
    EXPECT_EQ(theController.lastPlanar().name(), QStringLiteral("SL"));
    EXPECT_TRUE(theController.lastMember().isReleased(2, edRY));
    EXPECT_EQ(theController.lastMember().name(), QStringLiteral("B"));
    ini.data() = saved;
    theController.resetSeeds();
}

TEST_F(ControllerFixture, GeneratedMembersFindOrMakeTheirNodesAndNeverOverlap)
{
    CMember* m = theController.generateMember(CCoordinate(0, 0, 0), CCoordinate(240, 0, 0));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
    EXPECT_EQ(theController.undoMenu(), "Generate Member");
    EXPECT_TRUE(theController.doesAMemberOverlap(CCoordinate(120, 0, 0), CCoordinate(360, 0, 0)));
    EXPECT_FALSE(theController.doesAMemberOverlap(CCoordinate(240, 0, 0), CCoordinate(360, 0, 0)));
    EXPECT_FALSE(theController.doesAMemberOverlap(CCoordinate(0, 0, 0), CCoordinate(0, 120, 0)));
    const QByteArray before = modelSnapshot();
    EXPECT_EQ(theController.generateMember(CCoordinate(120, 0, 0), CCoordinate(360, 0, 0)), nullptr);
    EXPECT_EQ(modelSnapshot(), before) << "a refused member leaves no node behind";

    // A drawn member splits at the nodes on its way.
    theController.generateNode(0, 120, 0);
    theController.generateNode(0, 60, 0);
    CMember* first = theController.generateDrawnMember(CCoordinate(0, 0, 0), CCoordinate(0, 180, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 4);
    EXPECT_EQ(theController.undoMenu(), "Draw Member");
    theController.undoLastChange();
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);

    EXPECT_NE(theController.generateCable(CCoordinate(0, 0, 0), CCoordinate(0, 0, 120)), nullptr);
    CCoordinate d(120, 120, 0);
    EXPECT_NE(theController.generatePlanar(CCoordinate(0, 0, 0), CCoordinate(120, 0, 0), CCoordinate(120, 120, 0)),
              nullptr);
    EXPECT_NE(theController.generateArea({CCoordinate(0, 0, 0), CCoordinate(240, 0, 0), CCoordinate(240, 240, 0)}),
              nullptr);
    EXPECT_EQ(theController.generateArea({CCoordinate(0, 0, 0), CCoordinate(1, 0, 0)}), nullptr);
}

// A cable drawn without a pattern of its own takes the seed's section and material but is as long
// as the distance between its ends, as a new cable starts in its dialog: the seed's length belongs
// to the seed's span. A cable made from a pattern keeps the pattern's length.
TEST_F(ControllerFixture, ADrawnCableIsAsLongAsTheDistanceBetweenItsEnds)
{
    CCable seeded(theController.generateNode(0, 0, -500), theController.generateNode(120, 0, -500));
    seeded.catenaryLength(130.0);
    CProperty section = seeded.property();
    section.dimension(0.75, esdRoundDiameter, false);
    seeded.property(section);
    ASSERT_TRUE(theController.add(new CCable(seeded), nullptr));
    theController.seedFrom(seeded);
    struct Draw
    {
        const char* what;
        double x2, y2;
        const CCable* pattern;
        double length;
    };
    const Draw draws[] = {
        {"longer than the seed's", 0, 200, nullptr, 200.0},
        {"shorter than the seed's", 50, 0, nullptr, 50.0},
        {"from a pattern", 0, -80, &seeded, 130.0},
    };
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.what);
        CCable* drawn = theController.generateCable(0, 0, 0, d.x2, d.y2, 0, d.pattern, {});
        ASSERT_NE(drawn, nullptr);
        EXPECT_DOUBLE_EQ(drawn->givenCatenaryLength(), d.length);
        EXPECT_DOUBLE_EQ(drawn->catenaryLength(), d.length);
        EXPECT_DOUBLE_EQ(drawn->property().dimension(esdRoundDiameter), 0.75);
    }
    CCable* other = theController.generateCable(CCoordinate(300, 0, 0), CCoordinate(300, 0, 90));
    ASSERT_NE(other, nullptr);
    EXPECT_DOUBLE_EQ(other->givenCatenaryLength(), 90.0);
}

TEST_F(ControllerFixture, CopyBoardHoldsSelfContainedCopiesAndMirrorCopyAddsThem)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    CMember* m = member(a, b);
    m->select();
    theController.copyToClipboard();
    CCopyBoard& board = theController.copyBoard();
    EXPECT_TRUE(board.hasModelObjects());
    EXPECT_FALSE(board.hasLoads());
    EXPECT_EQ(board.objects(cbMember), 1);
    EXPECT_EQ(board.objects(cbNode), 2) << "the member's nodes come along";
    EXPECT_TRUE(theController.clipboardHasOneMember());
    auto* copy = static_cast<CMember*>(board.object(cbMember, 1));
    EXPECT_NE(copy->node(1), a);
    EXPECT_EQ(copy->node(1), board.nodeCopy(a->id()));

    theController.remove(a); // the board does not depend on the model
    EXPECT_EQ(copy->node(1)->x(), 0.0);
    theController.undoLastChange();

    const int added = theController.generateMirrorCopy(CPlane3D(CPoint3D(0, 100, 0), CVector3D(0, 1, 0)));
    EXPECT_EQ(added, 3);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);
    EXPECT_EQ(theModel.element(eeMember, 2, EScope::All)->node(2)->y(), 200.0);
    EXPECT_EQ(theController.undoMenu(), "Mirror Copy");

    // A member in the mirror plane comes back onto itself: it is not doubled.
    CMember* inPlane = member(node(0, 300, 0), node(120, 300, 0));
    theModel.unSelectEverything();
    inPlane->select();
    theController.copyToClipboard();
    EXPECT_EQ(theController.generateMirrorCopy(CPlane3D(CPoint3D(0, 300, 0), CVector3D(0, 0, 1))), 0);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
}

TEST_F(ControllerFixture, ResultsAreDiscardedByChangesAndOnRequest)
{
    node(0, 0, 0);
    EXPECT_FALSE(theController.hasValidResults(-1));
    theController.successfulAnalysis(0);
    EXPECT_TRUE(theController.hasValidResults(-1));
    EXPECT_TRUE(theController.hasValidResults(0));
    EXPECT_FALSE(theController.hasValidResults(1));
    {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect("All analysis results will be discarded.  Continue?", IDNO);
        EXPECT_FALSE(theController.isOkToModify(CController::emkDiscardResults));
    }
    {
        // Told not to warn before results are tossed, the controller agrees without a question.
        const QScopedValueRollback<bool> quiet(ini.desktop().warnResults, false);
        bvtest::ScriptedMessageBoxes boxes;
        EXPECT_TRUE(theController.isOkToModify(CController::emkDiscardResults));
        EXPECT_TRUE(boxes.requests().empty());
    }
    node(10, 0, 0);
    EXPECT_FALSE(theController.hasValidResults(-1)) << "a change of the model discards them";
    EXPECT_TRUE(theController.isOkToModify(CController::emkDiscardResults)) << "nothing to lose: no question";

    theController.successfulAnalysis(0);
    frame.clear();
    theController.invalidateAllResults(-1, true);
    EXPECT_EQ(frame.codes(), (std::vector<int>{ccResultsInvalidated}));
}

TEST_F(ControllerFixture, DesignCallsSayThatNoDesignModuleIsInstalled)
{
    EXPECT_FALSE(theController.designSoftwareIsPresent());
    EXPECT_EQ(theController.designVersion(), 0);
    EXPECT_FALSE(theController.designCasesHaveValidResults());
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect("No design module is installed.", IDOK);
    EXPECT_FALSE(theController.doAllUnityChecks()) << "nothing a module would check: no box";
    EXPECT_EQ(theController.doQuickDesign(3), 0);
    EXPECT_FALSE(theController.designGroup(nullptr, true)) << "quiet: no box";
    theController.initializeFileSaveVariables();
    EXPECT_FALSE(theController.withDesign());
}

TEST_F(ControllerFixture, GenerateOptionsReuseSplitSelectAndRefuseDuplicates)
{
    CNode* a = theController.generateNode(0, 0, 0, nullptr, {});
    CNode* b = theController.generateNode(200, 0, 0, nullptr, {.select = true});
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(theController.generateNode(0, 0, 0, nullptr, {.useExisting = true}), a) << "the node there";
    EXPECT_EQ(theController.generateNode(0, 0, 0, nullptr, {}), nullptr);
    EXPECT_EQ(theController.generateRefusals(), 1);

    // Pinned ends; a duplicate member overlaps and is refused.
    CMember* m = theController.generateMember(0, 0, 0, 200, 0, 0, nullptr, {.ends = CController::emePinned});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->releaseCode(1), edRY | edRZ);
    EXPECT_EQ(m->releaseCode(2), edRY | edRZ);
    EXPECT_EQ(theController.generateMember(200, 0, 0, 0, 0, 0, nullptr, {}), nullptr);
    const QByteArray before = modelSnapshot();

    // A node on the member splits it when asked; undo takes back both.
    ASSERT_NE(theController.generateNode(50, 0, 0, nullptr, {.splitMembers = true}), nullptr);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);
    EXPECT_EQ(theController.undoMenu(), "Generate Node");
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);

    // Plates: a fourth point at the first makes a triangle; the same nodes again are a duplicate.
    const double x[4] = {0, 200, 200, 0}, y[4] = {0, 0, 100, 0}, z[4] = {0, 0, 0, 0};
    CPlanar* tri = theController.generatePlanar(x, y, z, nullptr, {.select = true});
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->nodes(), 3);
    EXPECT_TRUE(tri->isSelected());
    EXPECT_EQ(theController.generatePlanar(x, y, z, nullptr, {}), nullptr);
    EXPECT_NE(theController.generatePlanar(x, y, z, nullptr, {.allowDuplicate = true}), nullptr);

    // Cables between the same nodes, areas at the same place.
    ASSERT_NE(theController.generateCable(0, 0, 0, 0, 100, 0, nullptr, {}), nullptr);
    EXPECT_EQ(theController.generateCable(0, 100, 0, 0, 0, 0, nullptr, {}), nullptr);
    CChain outline;
    for (auto [px, py] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}})
        outline.addPoint(CCoordinate(px, py, 0));
    CArea pattern(outline);
    CArea* moved = theController.generateArea(0, 0, 50, &pattern, {});
    ASSERT_NE(moved, nullptr);
    EXPECT_DOUBLE_EQ(moved->boundary().point(2)->z(), 50);
    EXPECT_EQ(theController.generateArea(0, 0, 50, &pattern, {}), nullptr);

    // A drawn member with the first split method also splits the member its end lands on.
    const QByteArray beforeDraw = modelSnapshot();
    CMember* drawn =
        theController.generateDrawnMember(CCoordinate(100, 0, 0), CCoordinate(100, 0, 80), true, CController::esmAll);
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->isSelected());
    EXPECT_EQ(theModel.elementsAt(theModel.nodeAt(100, 0, 0), EScope::All), 3);
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), beforeDraw);
    ASSERT_NE(
        theController.generateDrawnMember(CCoordinate(100, 0, 0), CCoordinate(100, 0, 80), false, CController::esmNone),
        nullptr);
    EXPECT_EQ(theModel.elementsAt(theModel.nodeAt(100, 0, 0), EScope::All), 1) << "nothing split";
}

} // namespace
