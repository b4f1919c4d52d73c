// The envelope of a project's results: a portal frame under dead load and wind, with three
// combinations that govern different members; every value of the envelope is the largest or
// smallest of the cases' with the case it came from, it goes with the results, it is saved with
// them (in little more than where each value came from) and read back as kept, also from a file
// of the earlier layout, and the report's envelope results read the same.
#include "ProjectBuilder.h"
#include "common/TestEnvironment.h"

#include "BVUser/Controller.h"
#include "QMTData/Envelope.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <set>

namespace {

using namespace enginetest;

constexpr int kDirs[6] = {edX, edY, edZ, edRX, edRY, edRZ};

class Envelope : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        theController.openNewProject();
        theController.initializeFileSaveVariables();
        theStructure.setType(esPlaneFrame);
        // Two columns fixed at their feet and a beam; wind pushes the left column's top.
        a = node(0, 0, 0, edAll);
        b = node(0, 144, 0);
        c = node(240, 144, 0);
        d = node(240, 0, 0, edAll);
        left = member(a, b);
        beam = member(b, c);
        right = member(d, c);
        dead = serviceCase("Dead");
        memberLoad(dead, beam, mlUniform, edY, true, -0.1);
        wind = serviceCase("Wind");
        nodalLoad(wind, b, edX, 1.0);
        combination("1.4D", {{dead, 1.4}});
        combination("1.2D+1.6W", {{dead, 1.2}, {wind, 1.6}});
        combination("0.9D-1.6W", {{dead, 0.9}, {wind, -1.6}});
        theProject.calculateEnvelopes(true);
    }
    void TearDown() override
    {
        theController.initializeFileSaveVariables();
        theController.closeProject();
        ProjectFixture::TearDown();
    }

    static const CEnvelopeResultCase& envelope() { return *theProject.envelope().envelopeCase(); }

    // Checks one value of the envelope against the sources: the maximum (or minimum) is the
    // largest (smallest) of theirs and came from a case that has it; returns that case's name.
    static QString check(const std::vector<const CResultCase*>& sources, bool maximum,
                         const std::function<double(const CResultCase&)>& value,
                         const std::function<QString(const CResultCase&)>& governing)
    {
        const CResultCase& env = *envelope().resultCase(maximum ? 1 : 2);
        double expected = value(*sources.front());
        for (const CResultCase* rc : sources)
            expected = maximum ? std::max(expected, value(*rc)) : std::min(expected, value(*rc));
        const double actual = value(env);
        EXPECT_NEAR(actual, expected, 1e-6 * std::max(1.0, std::abs(expected)));
        const QString from = governing(env);
        const auto it =
            std::find_if(sources.begin(), sources.end(), [&](const CResultCase* rc) { return rc->name() == from; });
        EXPECT_NE(it, sources.end()) << from.toStdString();
        if (it != sources.end())
            EXPECT_NEAR(value(**it), actual, 1e-6 * std::max(1.0, std::abs(actual))) << from.toStdString();
        return from;
    }

    CNode *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    CMember *left = nullptr, *beam = nullptr, *right = nullptr;
    CServiceCase *dead = nullptr, *wind = nullptr;
    QTemporaryDir dir;
};

} // namespace

TEST_F(Envelope, EveryValueIsTheExtremeOfTheCasesWithTheCaseItCameFrom)
{
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    ASSERT_TRUE(envelope().isValid());
    const std::vector<const CResultCase*> sources = EnvelopeSources(theProject);
    ASSERT_EQ(sources.size(), 5u) << "two service cases and three combinations";
    EXPECT_EQ(theProject.envelopeLoadCases(true), 1);
    EXPECT_TRUE(theProject.envelope().hasEnvelopeCase());
    EXPECT_TRUE(theProject.envelope().isAnEnvelopedCase());
    EXPECT_EQ(envelope().maximum()->type(), ercEnvelope);
    EXPECT_EQ(envelope().maximum(), theProject.envelope().resultCase(kEnvelopeMaxResultTime));
    EXPECT_EQ(envelope().minimum(), theProject.envelope().resultCase(kEnvelopeMinResultTime));
    EXPECT_EQ(theProject.isValid(&theProject.envelope()), &theProject.envelope());

    for (bool maximum : {true, false}) {
        SCOPED_TRACE(maximum ? "maximum" : "minimum");
        for (const CNode* n : {a, b, c, d})
            for (int dir : kDirs) {
                check(
                    sources, maximum, [&](const CResultCase& rc) { return rc.result(n)->displacement(dir, 0); },
                    [&](const CResultCase& rc) { return rc.result(n)->governingCase(dir, 0, false); });
                check(
                    sources, maximum, [&](const CResultCase& rc) { return rc.result(n)->force(dir, 0); },
                    [&](const CResultCase& rc) { return rc.result(n)->governingCase(dir, 0, true); });
            }
        for (const CMember* m : {left, beam, right}) {
            const int stations = envelope().maximum()->result(m)->locations();
            ASSERT_GE(stations, 2);
            for (int k = 1; k <= stations; ++k) {
                for (int dir : kDirs) {
                    check(
                        sources, maximum, [&](const CResultCase& rc) { return rc.result(m)->force(dir, k); },
                        [&](const CResultCase& rc) { return rc.result(m)->governingCase(dir, k, true); });
                    check(
                        sources, maximum, [&](const CResultCase& rc) { return rc.result(m)->displacement(dir, k); },
                        [&](const CResultCase& rc) { return rc.result(m)->governingCase(dir, k, false); });
                }
                for (int kind = emsAxial; kind < emsCount; ++kind)
                    check(
                        sources, maximum, [&](const CResultCase& rc) { return rc.result(m)->stress(kind, k); },
                        [&](const CResultCase& rc) { return rc.result(m)->governingStress(kind, k); });
            }
        }
    }
    // The largest moment at the foot of each column comes from another combination: the wind
    // that pushes a column's top away from the other one governs it.
    const auto footMoment = [&](const CMember* m) {
        return envelope().maximum()->result(m)->governingCase(edRZ, 1, true);
    };
    EXPECT_NE(footMoment(left), footMoment(right));
    const std::set<QString> governing{footMoment(left), footMoment(right),
                                      envelope().minimum()->result(beam)->governingCase(edRZ, 3, true)};
    EXPECT_GE(governing.size(), 2u);
    // The extremes over the model read the envelope's own.
    EXPECT_NEAR(envelope().maximum()->maximumMemberResult(edRZ, false),
                std::max({envelope().maximum()->result(left)->maxForce(edRZ, 1),
                          envelope().maximum()->result(beam)->maxForce(edRZ, 1),
                          envelope().maximum()->result(right)->maxForce(edRZ, 1)}),
                1e-9);
}

TEST_F(Envelope, MadeOnlyWhenAskedAndGoneWithTheResults)
{
    theProject.calculateEnvelopes(false);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    EXPECT_FALSE(envelope().isValid());
    EXPECT_EQ(theProject.envelopeLoadCases(true), 0);
    EXPECT_FALSE(theProject.haveEnvelopeResults());

    theProject.calculateEnvelopes(true);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    theController.successfulAnalysis(0);
    ASSERT_TRUE(envelope().isValid());
    EXPECT_TRUE(theProject.haveEnvelopeResults());
    // The results of one case change: the envelope taken over them goes.
    theController.invalidateResults(wind);
    EXPECT_FALSE(envelope().isValid());

    ASSERT_EQ(analyze(), TASK_SUCCESS);
    ASSERT_TRUE(envelope().isValid());
    theController.invalidateAllResults(-1, false);
    EXPECT_FALSE(envelope().isValid());
    EXPECT_EQ(theProject.envelopeLoadCase(1, true), nullptr);
    EXPECT_EQ(theProject.envelopeLoadCase(1, false), &theProject.envelope());
}

TEST_F(Envelope, SavedWithTheResultsAndOpenedAgain)
{
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    theController.successfulAnalysis(0);
    ASSERT_TRUE(envelope().isValid());
    std::vector<double> before;
    std::vector<QString> names;
    // The model's objects as they are (those of the project opened again are others).
    const auto read = [&](std::vector<double>& values, std::vector<QString>& from) {
        for (int k = 1; k <= 2; ++k) {
            const CResultCase& rc = *envelope().resultCase(k);
            for (int i = 1; const CNode* n = theModel.node(i, EScope::All); ++i)
                for (int dir : kDirs) {
                    values.push_back(rc.result(n)->force(dir, 0));
                    from.push_back(rc.result(n)->governingCase(dir, 0, true));
                }
            for (int i = 1; const CElement* m = theModel.element(eeMember, i, EScope::All); ++i)
                for (int at = 1; at <= rc.result(m)->locations(); ++at) {
                    values.push_back(rc.result(m)->force(edRZ, at));
                    from.push_back(rc.result(m)->governingCase(edRZ, at, true));
                    values.push_back(rc.result(m)->stress(emsCombinedMax, at));
                    from.push_back(rc.result(m)->governingStress(emsCombinedMax, at));
                }
        }
    };
    read(before, names);
    ASSERT_GT(before.size(), 50u);
    const QString path = dir.filePath(QStringLiteral("portal.bvp"));
    ASSERT_TRUE(theController.saveProject(path)) << theController.lastFileError().toStdString();
    theController.closeProject();
    EXPECT_FALSE(envelope().isValid());

    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false));
    ASSERT_TRUE(envelope().isValid());
    std::vector<double> after;
    std::vector<QString> namesAfter;
    read(after, namesAfter);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i], before[i], 1e-6 * std::max(1.0, std::abs(before[i]))) << i;
    EXPECT_EQ(namesAfter, names);
}

TEST_F(Envelope, TheReportsEnvelopeResultsNameTheGoverningCase)
{
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    CReport report;
    report.setResultCaseOption(rcoEnvelopes);
    report.addObject(std::make_unique<CReportTable>(tbNodeReactions));
    report.create();
    const auto& t = *static_cast<CReportTable*>(report.object(0));
    // Two supported nodes in the maximum and in the minimum.
    ASSERT_EQ(t.rows(), 4);
    int caseColumn = 0, momentColumn = 0;
    for (int col = 1; col <= t.columns(); ++col) {
        caseColumn = t.column(col).field == fdResultCase ? col : caseColumn;
        momentColumn = t.column(col).field == fdReactionMZ ? col : momentColumn;
    }
    ASSERT_TRUE(caseColumn && momentColumn);
    for (int row = 1; row <= t.rows(); ++row) {
        const bool maximum = t.cell(row, caseColumn) == envelope().maximum()->name();
        const CResultCase& rc = *envelope().resultCase(maximum ? 1 : 2);
        const CResult* r = rc.result(t.rowObject(row));
        ASSERT_NE(r, nullptr);
        EXPECT_DOUBLE_EQ(t.value(row, momentColumn), r->force(edRZ, 0));
        const QString from = r->governingCase(edRZ, 0, true);
        ASSERT_FALSE(from.isEmpty());
        EXPECT_EQ(t.governingCase(row, momentColumn), from);
        EXPECT_TRUE(t.cell(row, momentColumn).endsWith(QStringLiteral(" (%1)").arg(from)))
            << t.cell(row, momentColumn).toStdString();
    }
    // Without asking for envelopes the report leaves them out.
    CReport all;
    all.addObject(std::make_unique<CReportTable>(tbNodeReactions));
    all.create();
    EXPECT_EQ(static_cast<CReportTable*>(all.object(0))->rows(), 2 * 5);
}

TEST_F(Envelope, SavedAsWhereEachValueCameFromAndReadBackAsKept)
{
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    theController.successfulAnalysis(0);
    ASSERT_TRUE(envelope().isValid());
    // What the record keeps of each value (those along the members in single precision), and how
    // many values the members' stresses hold: the cases do not carry them, so they are written.
    using V = CResultCase::Values;
    std::vector<std::vector<double>> kept;
    std::size_t values = 0, stresses = 0;
    for (int k = 1; k <= 2; ++k)
        for (const auto& [array, sources] : CResultCase::envelopeArrays) {
            std::vector<double> v = envelope().resultCase(k)->values().*array;
            if (array == &V::stationForce || array == &V::stationDisplacement || array == &V::stationRotation
                || array == &V::stationStress)
                for (double& x : v)
                    x = double(float(x));
            values += v.size();
            stresses += array == &V::stationStress ? v.size() : 0;
            kept.push_back(std::move(v));
        }
    ASSERT_GT(stresses, 0u);
    const QString path = dir.filePath(QStringLiteral("portal.bvp"));
    const QString bare = dir.filePath(QStringLiteral("bare.bvp"));
    ASSERT_TRUE(theController.saveProject(path)) << theController.lastFileError().toStdString();
    theProject.invalidateEnvelopes();
    ASSERT_TRUE(theController.saveProject(bare)) << theController.lastFileError().toStdString();
    // The envelope takes where each value came from (2 bytes a value), the stresses' values and a
    // little more: not its values again.
    const qint64 added = QFileInfo(path).size() - QFileInfo(bare).size();
    EXPECT_LT(added, qint64(2 * values + 4 * stresses + 1000)) << values << " values";
    theController.closeProject();

    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false));
    ASSERT_TRUE(envelope().isValid());
    std::size_t i = 0;
    for (int k = 1; k <= 2; ++k)
        for (const auto& [array, sources] : CResultCase::envelopeArrays)
            EXPECT_EQ(envelope().resultCase(k)->values().*array, kept[i++]) << k << " " << i;
}

TEST_F(Envelope, ARecordOfTheEarlierLayoutStillOpensWithItsEnvelope)
{
    // The portal frame as this fixture makes it, analysed and saved with its envelope written
    // value by value.
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    theController.successfulAnalysis(0);
    std::vector<double> made;
    for (int k = 1; k <= 2; ++k)
        for (const CElement* m : theModel.elements(eeMember, EScope::All))
            for (int at = 1; at <= envelope().resultCase(k)->result(m)->locations(); ++at)
                made.push_back(envelope().resultCase(k)->result(m)->force(edRZ, at));
    theController.initializeFileSaveVariables();
    theController.closeProject();
    const QString path =
        bvtest::sourceDir() + QStringLiteral("/tests/platform/QMTEngineering/files/portal-envelope-10.bvp");
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false));
    ASSERT_TRUE(envelope().isValid());
    std::vector<double> read;
    for (int k = 1; k <= 2; ++k)
        for (const CElement* m : theModel.elements(eeMember, EScope::All))
            for (int at = 1; at <= envelope().resultCase(k)->result(m)->locations(); ++at)
                read.push_back(envelope().resultCase(k)->result(m)->force(edRZ, at));
    ASSERT_EQ(read.size(), made.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_NEAR(read[i], made[i], 1e-5 * std::max(1.0, std::abs(made[i]))) << i;
}
