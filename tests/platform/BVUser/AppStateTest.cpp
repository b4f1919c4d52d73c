#include "BVUser/AppState.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"
#include <gtest/gtest.h>

namespace {

TEST(AppState, HoldsTheControllerAndTheModelState)
{
    EXPECT_EQ(&theController, &appState().controller);
    EXPECT_EQ(&appState().data(), &modelState());
}

// A project with an undo step, a current load case and changed file-save choices: reset leaves a
// fresh program's controller, model and project.
TEST(AppState, ResetReturnsTheControllerAndTheModelToAFreshProgram)
{
    CAppState& s = appState();
    s.reset();
    s.controller.openNewProject();
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(s.controller.add(dead));
    ASSERT_TRUE(s.controller.add(new CNode(0, 0, 0)));
    s.currentLoadCase = dead;
    s.controller.setWithLayout(false);
    s.controller.setWithResults(false);
    ASSERT_FALSE(s.controller.undoMenu().isEmpty());

    s.reset();
    EXPECT_FALSE(s.controller.isProjectOpen());
    EXPECT_TRUE(s.controller.undoMenu().isEmpty());
    EXPECT_EQ(s.currentLoadCase, nullptr);
    EXPECT_TRUE(theModel.isEmpty());
    EXPECT_EQ(theProject.isValidServiceCase(dead), nullptr) << "the case went with the project";
    EXPECT_TRUE(s.controller.withLayout());
    EXPECT_TRUE(s.controller.withResults());
}

} // namespace
