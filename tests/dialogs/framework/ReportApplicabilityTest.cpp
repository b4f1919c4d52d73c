// Which report parts apply: tables by model contents, for the project and for one service case
// (member loads of one type), without the design add-on, and the summaries, design blocks and
// page sets.
#include "dialogs/framework/ReportApplicability.h"
#include "BVUser/Controller.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"

#include <gtest/gtest.h>

namespace {

class ReportApplicability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        theController.setDesignSoftware(true, true, false);
        CData::resetCopyFlags();
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
        theController.setDesignSoftware(true, true, false);
    }
    // A member, a case "Uniform" holding one uniform load on it, a case "Empty" without loads.
    void buildFrame()
    {
        auto* a = new CNode(0, 0, 0);
        auto* b = new CNode(0, 120, 0);
        ASSERT_TRUE(theController.add(a));
        ASSERT_TRUE(theController.add(b));
        member = new CMember(a, b);
        ASSERT_TRUE(theController.add(member));
        uniform = new CServiceCase(QStringLiteral("Uniform"));
        ASSERT_TRUE(theController.add(uniform));
        empty = new CServiceCase(QStringLiteral("Empty"));
        ASSERT_TRUE(theController.add(empty));
        auto* load = new CMemberLoad;
        load->type(mlUniform);
        load->member(member);
        load->loadCase(uniform);
        ASSERT_TRUE(theController.add(uniform, load));
    }

    CMember* member = nullptr;
    CServiceCase* uniform = nullptr;
    CServiceCase* empty = nullptr;
};

TEST_F(ReportApplicability, TablesFollowTheModelAndTheCase)
{
    // Before anything is in the model.
    struct Row
    {
        int table;
        bool needed;
    };
    for (const Row& r :
         {Row{0, true}, Row{7, false}, Row{9, false}, Row{1, false}, Row{28, true}, Row{80, false}, Row{-1, false}})
        EXPECT_EQ(IsReportTableNeeded(r.table), r.needed) << "empty model, table " << r.table;

    buildFrame();
    CServiceCase gone(QStringLiteral("Gone")); // never in the project: the project-wide answer
    enum Case { none, withUniform, withNothing, deleted };
    struct CaseRow
    {
        int table;
        Case serviceCase;
        bool needed;
    };
    const CaseRow rows[] = {
        {0, none, true},          {7, none, true}, // members
        {6, none, true},                           // members or cables
        {17, none, false},                         // springs
        {19, none, false},                         // plates
        {51, none, false},                         // cables
        {2, none, false},                          // results: none yet
        {13, none, false},                         // members and results
        {56, none, true},                          // members, first-order analysis
        {1, none, false},                          // no nodal loads anywhere
        {9, none, true},                           // uniform member loads: some case has a member load
        {8, none, true},                           // point loads: any member load offers it for the project
        {9, withUniform, true},                    // ...and for the case that holds that type
        {8, withUniform, false},                   // ...but not for a case without that type
        {10, withUniform, false}, {9, withNothing, false},
        {7, withNothing, true}, // a table that is not about loads: whatever the case
        {8, deleted, true},     // a case the project does not hold: the project-wide answer
        {34, none, false},      // design groups: none
        {79, none, false},      // connection groups: none
        {80, withUniform, false},
    };
    for (const CaseRow& r : rows) {
        const CServiceCase* sc = r.serviceCase == withUniform ? uniform
            : r.serviceCase == withNothing                    ? empty
            : r.serviceCase == deleted                        ? &gone
                                                              : nullptr;
        EXPECT_EQ(IsReportTableNeeded(r.table, sc), r.needed) << "table " << r.table << " case " << int(r.serviceCase);
    }
}

TEST_F(ReportApplicability, SummariesDesignBlocksAndPageSets)
{
    buildFrame();
    for (int s : {1, 2, 3, 6, 7, 8, 9, 14, 16, 18})
        EXPECT_TRUE(IsReportSummaryNeeded(s)) << s;
    for (int s : {-1, 0, 4, 5, 10, 11, 12, 13, 15, 17, 19})
        EXPECT_FALSE(IsReportSummaryNeeded(s)) << s;

    EXPECT_TRUE(IsReportDesignNeeded(5));  // members
    EXPECT_FALSE(IsReportDesignNeeded(0)); // no design groups
    EXPECT_FALSE(IsReportDesignNeeded(2)); // no plates, no meshes
    for (int d : {1, 3, 4, 6, -1})
        EXPECT_FALSE(IsReportDesignNeeded(d)) << d;
    EXPECT_TRUE(IsPageSetNeeded(0));
    EXPECT_FALSE(IsPageSetNeeded(1));

    // Without the design add-on no design block and no design table is offered.
    theController.setDesignSoftware(false, false, false);
    EXPECT_FALSE(IsReportDesignNeeded(5));
    for (int t : {34, 55, 62, 63, 64, 65, 78, 79})
        EXPECT_FALSE(IsReportTableNeeded(t)) << t;
    EXPECT_TRUE(IsReportTableNeeded(7));
}

} // namespace
