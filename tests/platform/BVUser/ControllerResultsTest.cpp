// The results held by the project's cases follow the controller's results state.
#include "ControllerTestSupport.h"

#include "BVUser/QuietUnityChecks.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignNames.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "common/ScriptedMessageBoxes.h"

#include <functional>
#include <memory>

using bvtest::ControllerFixture;

namespace {

// Three load cases over a one-node model, with made-up results standing in for an analysis. The
// combination is built on the dead case only, so the live case serves as the control: discarding
// the dead case's results has to reach the combination and pass the live case by.
struct ControllerResultsFixture : ControllerFixture
{
    // Set anew by SetUp for each test and handed to theProject; the fixture itself deletes none of
    // them.
    CServiceCase* dead = nullptr;
    CServiceCase* live = nullptr;
    CFactoredCase* combination = nullptr;

    void SetUp() override
    {
        ControllerFixture::SetUp();
        theProject.newProject();
        dead = new CServiceCase(QStringLiteral("Dead"));
        live = new CServiceCase(QStringLiteral("Live"));
        combination = new CFactoredCase(QStringLiteral("1.4D"));
        ASSERT_TRUE(theProject.add(dead));
        ASSERT_TRUE(theProject.add(live));
        ASSERT_TRUE(theProject.add(combination));
        ASSERT_TRUE(combination->addLoadCase(dead));
        // Becomes node 1, which analyse() looks up, so it has to exist before analyse() runs.
        node(0, 0, 0);
    }
    void TearDown() override
    {
        // Empties the project before the base fixture is torn down, the reverse of the order in
        // SetUp. The three case pointers are not used after this.
        theProject.newProject();
        ControllerFixture::TearDown();
    }
    // Gives every case static results over the model's one node, as an analysis does.
    void analyse()
    {
        // One layout is shared by all three cases; only the values are set for each case.
        auto layout = std::make_shared<CResultLayout>();
        layout->addNode(theModel.node(1, EScope::All)->id(), 0, 0, 0);
        for (CLoadCase* lc :
             {static_cast<CLoadCase*>(dead), static_cast<CLoadCase*>(live), static_cast<CLoadCase*>(combination)}) {
            CResultCase::Values v;
            // Six values for each node and one node in the layout, so each vector holds exactly 6.
            // Another node in the layout would need 12.
            v.nodeDisplacement.assign(6, 0.0);
            v.nodeReaction.assign(6, 1.0);
            // A failed assertion here returns from analyse() only; the calling test runs on,
            // without the successfulAnalysis() call below.
            ASSERT_TRUE(lc->results()
                            .obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder)
                            ->setResults(lc->name(), layout, v));
        }
        // Comes after the results are stored: the cases hold the values, while the controller
        // keeps its own answer, which hasValidResults() gives.
        theController.successfulAnalysis(0);
    }
};

TEST_F(ControllerResultsFixture, AChangeOfTheModelDiscardsTheCasesResults)
{
    analyse();
    ASSERT_TRUE(theProject.haveAnyResults());
    // The new node is the change of the model; nothing here discards results explicitly.
    node(10, 0, 0);
    EXPECT_FALSE(theProject.haveAnyResults());
    EXPECT_NE(dead->resultCase(1), nullptr) << "the result case itself stays";
}

TEST_F(ControllerResultsFixture, DiscardingOneCaseAlsoDiscardsTheCombinationsBuiltOnIt)
{
    analyse();
    theController.invalidateResults(dead);
    EXPECT_FALSE(dead->areAnyResultsValid());
    EXPECT_FALSE(combination->areAnyResultsValid());
    EXPECT_TRUE(live->areAnyResultsValid());
    EXPECT_FALSE(theController.hasValidResults(dead));

    // A new analysis makes every case valid again, for the controller too.
    analyse();
    EXPECT_TRUE(theController.hasValidResults(dead));

    theController.invalidateAllResults(-1, false);
    EXPECT_FALSE(theProject.haveAnyResults());
    // Fills the results again, so that the check after the next call cannot pass merely because
    // the call with -1 had already emptied them.
    analyse();
    theController.invalidateAllResults(0, false);
    EXPECT_FALSE(theProject.haveAnyResults());
    EXPECT_FALSE(theController.hasValidResults(0));
}

// Each settings change is one undo step that marks the project changed; only a change that
// results depend on discards them (new notes or a new title keep them).
TEST_F(ControllerResultsFixture, ASettingsChangeIsOneStepAndDiscardsResultsOnlyWhenTheyDependOnIt)
{
    // The change to make, a check that it took effect, and whether it must discard the results.
    struct Case
    {
        const char* what;
        std::function<void()> apply;
        std::function<bool()> applied;
        bool discards;
    };
    // Every entry has to differ from the state the fixture starts with, since setting an equal
    // value records no undo step. The flags entry toggles and then expects true, so it relies on
    // the flag starting out false.
    const Case cases[] = {
        {"notes on two lines", [] { theProject.annotation(QStringLiteral("first\nsecond")); },
         [] { return theProject.annotation() == QStringLiteral("first\nsecond"); }, false},
        {"title and billing",
         [] {
             theProject.title(QStringLiteral("Shed"));
             theProject.billing(QStringLiteral("B-7"));
         },
         [] { return theProject.title() == QStringLiteral("Shed") && theProject.billing() == QStringLiteral("B-7"); },
         false},
        {"custom performance", [] { theProject.performance(4, 7, 7, 7, 7); },
         [] { return theProject.performance() == 4 && theProject.memberSections(2) == 7; }, true},
        {"tolerances", [] { theProject.setNonlinearTolerances(0.02, 0.03); },
         [] { return theProject.nonlinearForceTolerance() == 0.02; }, true},
        {"stepping points", [] { theMovingLoadManager.setSteppingPoints(25); },
         [] { return theMovingLoadManager.steppingPoints() == 25; }, true},
        {"design criteria", [] { theProject.designCriteria().setStaticAnalysisType(1); },
         [] { return int(theProject.designCriteria().staticAnalysisType()) == 1; }, true},
        {"flags", [] { theProject.setNeglectNonlinear(!theProject.neglectNonlinear()); },
         [] { return theProject.neglectNonlinear(); }, true},
    };
    for (const Case& c : cases) {
        const QByteArray before = bvtest::modelSnapshot();
        // Repeated for each case, because an earlier one may have discarded the results.
        analyse();
        // With the list empty beforehand, an empty undo menu after a single undo proves that the
        // change made exactly one step.
        theController.clearUndoList();
        theController.modifyProjectSettings(c.apply, QStringLiteral("Project Settings"));
        EXPECT_TRUE(c.applied()) << c.what;
        EXPECT_FALSE(theController.isProjectSaved()) << c.what;
        EXPECT_EQ(theController.undoMenu(), QStringLiteral("Project Settings")) << c.what;
        // Checks both directions: new notes must keep the results, new tolerances must drop them.
        EXPECT_EQ(theProject.haveAnyResults(), !c.discards) << c.what;
        const QByteArray after = bvtest::modelSnapshot();
        ASSERT_TRUE(theController.undoLastChange()) << c.what;
        EXPECT_TRUE(theController.undoMenu().isEmpty()) << c.what << ": one step";
        EXPECT_EQ(bvtest::modelSnapshot(), before) << c.what;
        ASSERT_TRUE(theController.redoLastUndo()) << c.what;
        EXPECT_EQ(bvtest::modelSnapshot(), after) << c.what;
        // Takes the redone change back, so the next case starts from the same settings; the title
        // "Shed", for example, does not carry over.
        ASSERT_TRUE(theController.undoLastChange()) << c.what;
    }
    // Setting what is already there records nothing.
    theController.clearUndoList();
    // The text "x" would show up in the undo menu if a step were recorded.
    theController.modifyProjectSettings([] { theProject.annotation(theProject.annotation()); }, QStringLiteral("x"));
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

// With an analysed design group the unity checks say that no module could make them, unless they
// are made quietly (guards nest; the checks speak again when the last one goes).
TEST_F(ControllerResultsFixture, UnityChecksMadeQuietlyDoNotSayThatNoModuleIsInstalled)
{
    auto* group = new CDesignGroup("Beams", ecvSteel);
    // The group, its member and the combination type are all set before analyse(), because a later
    // change of the model would discard the results that the unity checks need.
    group->addMember(member(theModel.node(1, EScope::All), node(120, 0, 0)));
    ASSERT_TRUE(theController.add(group));
    combination->setCombinationType(cmbStrength);
    analyse();
    ASSERT_TRUE(theController.designCasesHaveValidResults());
    {
        bvtest::ScriptedMessageBoxes boxes;
        // The guard needs a name: an unnamed temporary would be destroyed at the end of this
        // statement and silence nothing.
        const CQuietUnityChecks quiet;
        {
            const CQuietUnityChecks inner;
            EXPECT_FALSE(theController.doAllUnityChecks());
        }
        EXPECT_TRUE(CQuietUnityChecks::active()) << "the outer guard still holds";
        EXPECT_FALSE(theController.doAllUnityChecks());
    }
    EXPECT_FALSE(CQuietUnityChecks::active());
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("No design module is installed."), IDOK);
    // The answer is false with or without a guard; only the message differs.
    EXPECT_FALSE(theController.doAllUnityChecks());
}

} // namespace
