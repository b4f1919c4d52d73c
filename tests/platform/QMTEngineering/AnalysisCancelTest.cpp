// A cancel of an analysis of a frame large enough to take seconds, given at each step of the run:
// the run returns soon after it (the bound is generous: AnalysisFeedbackBench gives the figures),
// and the project is as it was: its model, its results, its saved state and its undo list.
#include "ProjectBuilder.h"

#include "../bench/FrameProjectGenerator.h"

#include "BVUser/Controller.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"

#include <chrono>

using namespace enginetest;

namespace {

// What a cancel must leave as it was.
struct ProjectState
{
    int nodes = 0, members = 0, loadCases = 0, validResults = 0;
    double firstDisplacement = 0.0; // of the top corner, in the first case with results
    bool saved = false;
    QString undo;

    static ProjectState now()
    {
        ProjectState s;
        s.nodes = theModel.nodes(EScope::All).size();
        s.members = theModel.elements(eeMember, EScope::All).size();
        s.loadCases = theProject.loadCases(lcService, false, false);
        for (int i = 1; CResultCase* rc = theProject.resultCase(i); ++i)
            if (rc->isValid()) {
                if (s.validResults++ == 0)
                    if (const CResult* r = rc->result(theModel.node(s.nodes, EScope::All)))
                        s.firstDisplacement = r->displacement(edY, 0);
            }
        s.saved = theController.isProjectSaved();
        s.undo = theController.undoMenu();
        return s;
    }
    bool operator==(const ProjectState&) const = default;
};

class AnalysisCancel : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        theController.openNewProject();
        bvbench::FrameProject p;
        p.bays = 14;
        p.storeys = 24;
        QString why;
        ASSERT_TRUE(bvbench::buildFrameProject(p, &why)) << why.toStdString();
    }
    void TearDown() override
    {
        theController.openNewProject();
        ProjectFixture::TearDown();
    }
};

TEST_F(AnalysisCancel, ACancelAtAnyStepEndsTheRunSoonAndLeavesTheProjectAsItWas)
{
    // The steps in the order the run takes them; a cancel is given at the first progress message
    // of the step or of any step after it (a short step may pass between two messages).
    const QStringList steps{QStringLiteral("Preparing the analysis model"), QStringLiteral("Setting up the equations"),
                            QStringLiteral("Factoring the stiffness"), QStringLiteral("Solving the load cases"),
                            QStringLiteral("Storing the results")};
    // A whole run first: the results of the "Live" case stay while the loads of "Dead" change.
    ASSERT_EQ(engine.batchAnalyze(true, true), TASK_SUCCESS);
    CServiceCase* dead = static_cast<CServiceCase*>(theProject.loadCase(lcService, 1));
    ASSERT_TRUE(dead);
    theController.invalidateResults(dead);
    theController.setProjectChanged();

    using Clock = std::chrono::steady_clock;
    // Where in the step to cancel: at its first message, or (the factorisation) once it has
    // gone some way.
    struct Point
    {
        int step;
        double after; // fraction of the whole run reached, 0: at once
    };
    const Point points[] = {{0, 0.0}, {1, 0.0}, {2, 0.0}, {2, 0.3}, {3, 0.0}, {4, 0.0}};
    for (const Point& point : points) {
        SCOPED_TRACE(steps[point.step].toStdString() + " after " + std::to_string(point.after));
        const ProjectState before = ProjectState::now();
        Clock::time_point cancelled{};
        bool asked = false;
        frame.calls.clear();
        frame.progressReply = [&](WPARAM w) {
            if (!asked) {
                const QString& text = frame.calls.back().text;
                const qsizetype at = steps.indexOf(text);
                asked = at >= point.step && double(w) / 10000.0 >= point.after;
                if (asked)
                    cancelled = Clock::now();
            }
            return LRESULT(asked ? 0 : 1);
        };
        const ETTaskError e = engine.batchAnalyze(true, true);
        const auto returned = Clock::now();
        ASSERT_TRUE(asked) << "the run never reached the step";
        EXPECT_EQ(e, TASK_TIME_ABORT);
        EXPECT_LT(std::chrono::duration<double>(returned - cancelled).count(), 1.0);
        EXPECT_TRUE(ProjectState::now() == before);
        EXPECT_TRUE(frame.of(WM_ENGINE_RESULTS_READY).empty());
        EXPECT_TRUE(frame.of(WM_ENGINE_MODE_SHAPES).empty());
    }
    // Cancelled runs leave nothing behind that stops the next one.
    frame.progressReply = [](WPARAM) { return LRESULT(1); };
    EXPECT_EQ(engine.batchAnalyze(true, true), TASK_SUCCESS);
    EXPECT_TRUE(dead->areResultsValid(kFirstOrderResultTime));
}

} // namespace
