// The example projects beside the program open, analyse without a problem and pass the result
// checks; their reactions carry the loads.
#include "ProjectBuilder.h"

#include "BVUser/Controller.h"
#include "QMTData/CheckManager.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

namespace {

using namespace enginetest;

// What one example file must contain once opened. The order of sources matters: entry i is
// compared with service case i + 1.
struct Example
{
    const char* file;
    ETStructure type;
    // The case count covers all load cases, not just the service cases listed in sources, so it
    // can be larger: Portal Frame.bvp expects 4 cases but lists 3 sources.
    int nodes, members, cases;
    // The total vertical load of the first case (kips, downwards negative).
    double firstCaseLoadY;
    // Each service case's load source (as building-code combinations read it).
    std::vector<const char*> sources;
};

class ExampleProjects : public ProjectFixture
{
protected:
    // Closes the last opened example before the base fixture tears down; this also runs when an
    // ASSERT ends the test early.
    void TearDown() override
    {
        theController.closeProject();
        ProjectFixture::TearDown();
    }
};

TEST_F(ExampleProjects, EachOpensAnalysesAndBalances)
{
    const Example examples[] = {
        {"Portal Frame.bvp", esPlaneFrame, 4, 3, 4, -0.05 * 240.0, {"Dead Load", "Live Load", "Wind +X"}},
        {"Plane Truss.bvp", esPlaneTruss, 14, 25, 3, -60.0, {"Roof Live Load", "Wind +X"}},
    };
    // Resolved from the program's own folder, so the working directory does not matter.
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/Examples"));
    for (const Example& e : examples) {
        SCOPED_TRACE(e.file);
        theController.initializeFileSaveVariables();
        // A failed ASSERT leaves the whole test, so the examples after this one are not tried.
        ASSERT_TRUE(theController.openProject(folder.filePath(QString::fromLatin1(e.file)), nullptr, nullptr,
                                              qftCurrent, false))
            << theController.lastFileError().toStdString();
        EXPECT_EQ(theStructure.type, e.type);
        EXPECT_EQ(theModel.nodes(EScope::All).size(), e.nodes);
        EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), e.members);
        EXPECT_EQ(theProject.allLoadCases(), e.cases);
        // Has to come before analyze() below, which produces results.
        EXPECT_FALSE(theController.hasValidResults(-1)) << "examples come without results";
        // Load cases are numbered from 1, hence i + 1.
        for (size_t i = 0; i < e.sources.size(); ++i) {
            const auto* c = dynamic_cast<const CServiceCase*>(theProject.loadCase(lcService, int(i) + 1));
            ASSERT_NE(c, nullptr);
            EXPECT_STREQ(LoadSourceName[c->loadSource()], e.sources[i]) << c->name().toStdString();
        }

        theCheckManager.reset();
        // Both checks return true when they find a problem, so false is the passing answer.
        EXPECT_FALSE(theCheckManager.CheckModel(0)) << theCheckManager.checkMessages(4).join('\n').toStdString();
        ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        EXPECT_FALSE(theCheckManager.ValidateResults()) << theCheckManager.checkMessages(4).join('\n').toStdString();
        const CResultCase* first = theProject.anyLoadCase(1)->resultCase(kFirstOrderResultTime);
        ASSERT_NE(first, nullptr);
        // Reactions oppose the load, hence the sign change: -0.05 * 240 = -12 down needs +12 up.
        EXPECT_TRUE(close(first->reactionResultant(edY), -e.firstCaseLoadY, 1.0));
    }
}

} // namespace
