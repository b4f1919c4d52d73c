// The example projects beside the program open, analyse without a problem and pass the result
// checks; their reactions carry the loads.
#include "ProjectBuilder.h"

#include "BVUser/Controller.h"
#include "QMTData/CheckManager.h"
#include "QMTData/ResultCase.h"

#include <QCoreApplication>
#include <QDir>

namespace {

using namespace enginetest;

struct Example
{
    const char* file;
    ETStructure type;
    int nodes, members, cases;
    // The total vertical load of the first case (kips, downwards negative).
    double firstCaseLoadY;
};

class ExampleProjects : public ProjectFixture
{
protected:
    void TearDown() override
    {
        theController.closeProject();
        theCheckManager.reset();
        ProjectFixture::TearDown();
    }
};

TEST_F(ExampleProjects, EachOpensAnalysesAndBalances)
{
    const Example examples[] = {
        {"Portal Frame.bvp", esPlaneFrame, 4, 3, 4, -0.05 * 240.0},
        {"Plane Truss.bvp", esPlaneTruss, 14, 25, 3, -60.0},
    };
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/Examples"));
    for (const Example& e : examples) {
        SCOPED_TRACE(e.file);
        theController.initializeFileSaveVariables();
        ASSERT_TRUE(theController.openProject(folder.filePath(QString::fromLatin1(e.file)), nullptr, nullptr,
                                              qftCurrent, false))
            << theController.lastFileError().toStdString();
        EXPECT_EQ(theStructure.type, e.type);
        EXPECT_EQ(theModel.nodes(false), e.nodes);
        EXPECT_EQ(theModel.elements(eeMember, false), e.members);
        EXPECT_EQ(theProject.allLoadCases(), e.cases);
        EXPECT_FALSE(theController.hasValidResults(-1)) << "examples come without results";

        theCheckManager.reset();
        EXPECT_FALSE(theCheckManager.CheckModel(0)) << theCheckManager.checkMessages(4).join('\n').toStdString();
        ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        EXPECT_FALSE(theCheckManager.ValidateResults()) << theCheckManager.checkMessages(4).join('\n').toStdString();
        const CResultCase* first = theProject.anyLoadCase(1)->resultCase(kFirstOrderResultTime);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(close(first->reactionResultant(edY), -e.firstCaseLoadY, 1.0));
    }
}

} // namespace
