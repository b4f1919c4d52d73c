// The model and result checks of the check manager: one small model per kind of fault, each
// giving exactly its messages, and a sound model giving none.
#include "QMTData/CheckManager.h"

#include "QMTData/Cable.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelState.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A sound portal leg and beam: N1 (0, 0, 0) up to N2 (0, 120, 0), across to N3 (120, 120, 0).
struct CheckFixture : ::testing::Test
{
    // The model is handed these objects by node() and member(). A call of SetUp replaces all five,
    // so a pointer kept from before it must not be used afterwards.
    CNode* n1 = nullptr;
    CNode* n2 = nullptr;
    CNode* n3 = nullptr;
    CMember* m1 = nullptr;
    CMember* m2 = nullptr;

    void SetUp() override
    {
        // Resetting first keeps anything an earlier test left behind from adding messages of its
        // own to the exact lists compared below.
        modelState().reset();
        theStructure.setType(esPlaneFrame);
        n1 = node(0, 0, 0);
        n2 = node(0, 120, 0);
        n3 = node(120, 120, 0);
        m1 = member(n1, n2);
        m2 = member(n2, n3);
    }
    void TearDown() override { modelState().reset(); }

    // A helper that returns a value cannot use ASSERT_TRUE, which returns void, so a refused node
    // is reported by EXPECT_TRUE and the test goes on.
    static CNode* node(double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        EXPECT_TRUE(theModel.add(n));
        return n;
    }
    // Only the area varies between callers: the default of 10 makes a sound section, and 0.0 makes
    // the member count as having none.
    static CMember* member(CNode* a, CNode* b, double area = 10.0)
    {
        auto* m = new CMember(a, b);
        CProperty section;
        section.setValues(area, 5, 5, 1, 100, 200, 12.0, 6.0);
        m->property(section, 1);
        EXPECT_TRUE(theModel.add(m));
        return m;
    }
};

// One row of the fault table. The expected messages are built inside spoil because they quote
// names read from the objects just created.
struct ModelFault
{
    const char* what;
    // Spoils the model; answers the messages expected.
    std::function<QStringList(CheckFixture&)> spoil;
};

// Each fault is put into a fresh portal and the whole message list is compared, so a fault that
// also sets off a second check fails its row just as a missed one does.
TEST_F(CheckFixture, EachKindOfModelFaultIsFoundAndNamed)
{
    const std::vector<ModelFault> faults = {
        {"a sound model", [](CheckFixture&) { return QStringList{}; }},
        {"a free node",
         [](CheckFixture&) {
             // The node stands 120 away from N3 with nothing attached, so being unconnected is the
             // one thing wrong with it.
             CNode* n = node(240, 0, 0);
             return QStringList{QStringLiteral("WARNING: Node %1 is not connected to any element.").arg(n->name())};
         }},
        {"a zero-length member",
         [](CheckFixture& f) {
             // Both ends are the same node N3, which gives a length of exactly zero without adding
             // a second node at one place.
             CMember* m = member(f.n3, f.n3);
             return QStringList{QStringLiteral("PROBLEM: Member %1 has zero length.").arg(m->name())};
         }},
        {"a member without section",
         [](CheckFixture& f) {
             // N1 and N3 are not yet joined directly, so the member does not double M1 or M2 and
             // the missing section stays the single fault.
             CMember* m = member(f.n1, f.n3, 0.0);
             return QStringList{QStringLiteral("PROBLEM: Member %1 has no section.").arg(m->name())};
         }},
        {"a cable without section",
         [](CheckFixture& f) {
             // The cable is built by hand because member() makes a CMember. Its section differs
             // from the sound one in the area alone, 0.0 in place of 10.
             auto* c = new CCable(f.n1, f.n3);
             CProperty none;
             none.setValues(0.0, 5, 5, 1, 100, 200, 12.0, 6.0);
             c->property(none);
             EXPECT_TRUE(theModel.add(c));
             return QStringList{QStringLiteral("PROBLEM: Cable %1 has no section.").arg(c->name())};
         }},
        {"two nodes at one place",
         [](CheckFixture& f) {
             // The new node is 0.004 from N2. Joining it to N1 keeps it from being reported as
             // unconnected, and M1 is no double of that member because it ends at N2, another
             // node.
             CNode* n = node(0, 120.004, 0); // within the node tolerance of N2
             member(n, f.n1);
             return QStringList{
                 QStringLiteral("PROBLEM: Nodes %1 and %2 are at the same location.").arg(f.n2->name(), n->name())};
         }},
        {"a member doubled the other way round",
         [](CheckFixture& f) {
             CMember* m = member(f.n3, f.n2);
             return QStringList{
                 QStringLiteral("PROBLEM: Members %1 and %2 join the same two nodes.").arg(f.m2->name(), m->name())};
         }},
        {"a load on a node that left the model",
         [](CheckFixture&) {
             // The node is never joined to an element, but it leaves the model before the check
             // runs, so no warning about a free node is expected.
             CNode* gone = node(0, 240, 0);
             auto* sc = new CServiceCase(QStringLiteral("Dead"));
             EXPECT_TRUE(theProject.add(sc));
             auto* load = new CNodalLoad;
             load->node(gone);
             EXPECT_TRUE(sc->add(load));
             // Removal must come before the delete, or the model would keep a pointer to a
             // destroyed node. A result above zero means the node was taken out, and the test then
             // frees it itself.
             EXPECT_GT(theModel.remove(gone), 0);
             delete gone;
             return QStringList{QStringLiteral(
                 "PROBLEM: Load case Dead: a nodal load is on an object that is no longer in the model.")};
         }},
    };
    for (const ModelFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // The framework runs these two once per test, not once per row, so the loop calls them
        // itself to keep one fault from leaking into the next.
        TearDown();
        SetUp();
        const QStringList expected = fault.spoil(*this);
        // CheckModel answers true when it found something, a mere warning included, and false for
        // the sound model.
        EXPECT_EQ(theCheckManager.CheckModel(0), !expected.isEmpty());
        EXPECT_EQ(theCheckManager.checkMessages(4), expected);
    }
}

TEST_F(CheckFixture, MessagesAreKeptByLevelUntilReset)
{
    // One fault of each level, so that asking for problems alone gives a different count, 1, from
    // asking for both, 2.
    node(240, 0, 0);     // a warning
    member(n1, n3, 0.0); // a problem
    ASSERT_TRUE(theCheckManager.CheckModel(0));
    EXPECT_EQ(theCheckManager.checkMessages(4).size(), 2);
    EXPECT_EQ(theCheckManager.checkMessages(CCheckManager::clProblem).size(), 1);
    EXPECT_TRUE(theCheckManager.checkMessages(CCheckManager::clProblem).first().startsWith("PROBLEM: "));
    theCheckManager.reset();
    EXPECT_TRUE(theCheckManager.checkMessages(4).isEmpty());
}

// Results of one service case over the portal: N3 moves sideways by sway, the applied load along
// X is balanced by the reaction at N1 up to the error. The results may be of another kind: a
// mode shape, a response-spectrum sum or a time step, whose reactions balance forces that are
// not applied loads.
void giveResults(CheckFixture& f, double sway, double unbalanced, ETResultCase type = ercStatic,
                 double time = kFirstOrderResultTime, ETResultTime timeType = ertFirstOrder)
{
    auto* sc = new CServiceCase(QStringLiteral("Wind"));
    ASSERT_TRUE(theProject.add(sc));
    auto layout = std::make_shared<CResultLayout>();
    // The order in which nodes enter the layout decides where their values stand in the arrays
    // below: N1 first, N2 second, N3 third.
    for (CNode* n : {f.n1, f.n2, f.n3})
        layout->addNode(n->id(), n->x(), n->y(), n->z());
    CResultCase::Values v;
    // Three nodes with six values each make 18. N3 is the third, so its values start at 2 * 6 =
    // 12, and index 12 is its movement along X.
    v.nodeDisplacement.assign(18, 0.0);
    v.nodeDisplacement[12] = sway;
    v.nodeReaction.assign(18, 0.0);
    v.nodeReaction[0] = -10.0;
    // With a reaction of -10 the sum along X is exactly the unbalanced argument: 0.009 gives
    // 10.009 - 10 = 0.009, which passes, and 0.5 gives 10.5 - 10 = 0.5, which does not.
    v.applied = {10.0 + unbalanced, 0, 0, 0, 0, 0};
    CResultCase* rc = sc->results().obtain(time, type, timeType);
    ASSERT_TRUE(rc->setResults(QStringLiteral("Wind"), layout, v));
}

// The same error of 0.5 is a problem in first-order and second-order static results and no fault
// in the other kinds, so the rows pin down which results the balance check applies to.
TEST_F(CheckFixture, ResultChecksFindStaticsErrorsAndLargeDisplacements)
{
    struct Row
    {
        const char* what;
        double sway, unbalanced;
        // Beginnings of the expected messages, in order. The rest of each message is left open,
        // and an empty list means the check must find nothing.
        QStringList starts;
        ETResultCase type = ercStatic;
        double time = kFirstOrderResultTime;
        ETResultTime timeType = ertFirstOrder;
    };
    // The model is 120 * sqrt(2) in across: a tenth is about 17 in.
    const std::vector<Row> rows = {
        {"sound results", 0.5, 0.0, {}},
        {"a balance just inside the tolerance", 0.5, 0.009, {}},
        {"reactions short of the load", 0.5, 0.5, {"PROBLEM: Wind: the reactions do not balance the applied loads X"}},
        {"a sway of a fifth of the model", 34.0, 0.0, {"WARNING: Wind: node "}},
        {"second-order results short of the load",
         0.5,
         0.5,
         {"PROBLEM: Wind: the reactions do not balance the applied loads X"},
         ercStatic,
         kSecondOrderResultTime,
         ertSecondOrder},
        {"a mode shape has no applied loads", 0.5, 0.5, {}, ercModeShape, 1.0, ertModeShape},
        {"a response-spectrum sum", 0.5, 0.5, {}, ercStatic, kResponseResultTime, ertResponse},
        {"a time step with inertia", 0.5, 0.5, {}, ercStatic, 0.25, ertTimeStep},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        giveResults(*this, row.sway, row.unbalanced, row.type, row.time, row.timeType);
        QString text;
        EXPECT_EQ(theCheckManager.CheckResultsForLargeDisplacementsAndStaticsProblems(&text, 8192),
                  !row.starts.isEmpty());
        const QStringList messages = theCheckManager.checkMessages(4);
        // This has to be an ASSERT, since the loop below indexes starts by the number of messages.
        ASSERT_EQ(messages.size(), row.starts.size());
        for (int i = 0; i < messages.size(); ++i) {
            EXPECT_TRUE(messages[i].startsWith(row.starts[i])) << messages[i].toStdString();
            EXPECT_TRUE(text.contains(messages[i]));
        }
    }
    // The text is cut at the size asked for.
    giveResults(*this, 34.0, 3.0);
    // No reset comes before this second set of results, so they join those of the last row. The
    // sway of 34 and the error of 3 are both faults, which gives far more than 20 characters to
    // cut.
    QString cut;
    ASSERT_TRUE(theCheckManager.CheckResultsForLargeDisplacementsAndStaticsProblems(&cut, 20));
    EXPECT_EQ(cut.size(), 20);
}

} // namespace
