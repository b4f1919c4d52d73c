// Results kept in project files: a project saved with its results opens with the same results,
// valid and without a new analysis; a record that does not belong to the model is left out.
#include "ProjectBuilder.h"

#include "BVFile/ProjectFileHeader.h"
#include "BVUser/Controller.h"
#include "BVUser/ProjectFile.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Cable.h"
#include "QMTData/Ini.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultRecord.h"
#include "QMTData/RigidDiaphragm.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace {

using namespace enginetest;

// Every value a window or report reads of the results of a project, in a fixed order: per load
// case, the nodes' displacements and reactions and the resultants (exact), then the members'
// forces and displacements at every station (kept to single precision).
struct Results
{
    std::vector<double> exact, along;
    bool empty() const { return exact.empty() && along.empty(); }
};

Results everyResult()
{
    Results all;
    std::vector<double>& out = all.exact;
    for (int i = 1; const CLoadCase* lc = theProject.anyLoadCase(i); ++i) {
        const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
        if (!rc || !rc->isValid())
            continue;
        for (int n = 1; const CNode* node = theModel.node(n, EScope::All); ++n)
            for (int dir : {1, 2, 4, 8, 16, 32}) {
                out.push_back(rc->result(node)->displacement(dir, 0));
                out.push_back(rc->result(node)->force(dir, 0));
            }
        for (const CElement* e : theModel.elements(eeMember, EScope::All)) {
            const CResult* r = rc->result(e);
            for (int d = 1; d <= 2; ++d)
                for (int dir : {1, 2, 4, 8, 16, 32})
                    out.push_back(r->endForce(d, dir));
            for (int at = 1; at <= r->locations(); ++at) {
                for (int dir : {1, 2, 4, 8, 16, 32}) {
                    all.along.push_back(r->force(dir, at));
                    all.along.push_back(r->displacement(dir, at));
                }
                for (int kind = emsAxial; kind < emsCount; ++kind)
                    all.along.push_back(r->stress(kind, at));
            }
        }
        for (const CElement* e : theModel.elements(eeCable, EScope::All)) {
            const CResult* r = rc->result(e);
            for (int which = 0; which < 4; ++which)
                out.push_back(r->cableTension(which));
            for (int at = 1; at <= r->locations(); ++at)
                out.push_back(r->force(edX, at));
            out.push_back(r->cableSag());
        }
        for (const CElement* e : theModel.elements(eePlanar, EScope::All)) {
            const CResult* r = rc->result(e);
            for (int at = 0; at < r->locations(); ++at)
                for (int f = pfNx; f <= pfQy; ++f)
                    out.push_back(r->force(ETPlanarForce(f), at, false, false));
        }
        for (const CRigidDiaphragm* floor : theModel.rigidDiaphragms(EScope::All))
            for (int dir : {1, 2, 4, 8, 16, 32})
                out.push_back(rc->result(floor)->displacement(dir, 0));
        for (int dir : {1, 2, 4, 8, 16, 32})
            out.push_back(rc->reactionResultant(dir));
    }
    return all;
}

// Values along the members agree to single precision of the largest of their kind.
void expectAlongEqual(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    double largest = 0.0;
    for (double v : expected)
        largest = std::max(largest, std::abs(v));
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6 * std::max(std::abs(expected[i]), 1e-3 * largest)) << i;
}

class ResultsFile : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        theController.openNewProject();
        theController.initializeFileSaveVariables();
        // A portal frame: two columns fixed at their feet (one of them tapered) and a beam, a cable that stays the
        // beam's end to an anchor, a rigid diaphragm at the beam's level, a triangular plate that
        // braces a column, wind on a column top, a uniform load on the beam and a pressure on the
        // plate, and their sum.
        CNode* a = node(0, 0, 0, edAll);
        CNode* b = node(0, 144, 0);
        CNode* c = node(240, 144, 0);
        CNode* d = node(240, 0, 0, edAll);
        CMember* tapered = member(a, b);
        CProperty section;
        section.standardType(estIBeam, true);
        section.dimension(8.0, esdIFlangeWidth, false);
        section.dimension(0.5, esdIFlangeThick, false);
        section.dimension(0.3, esdIWebThick, false);
        section.dimension(16.0, esdIDepth, true);
        tapered->property(section, 1);
        tapered->setTaper(etSingle, 0.0, 0.0);
        tapered->setTaperDepth(10.0);
        CMember* beam = member(b, c);
        member(d, c);
        CNode* anchor = node(480, 0, 0, edAll);
        auto* stay = new CCable(c, anchor);
        CMaterial steel;
        steel.modulusOfElasticity(kE);
        steel.weightDensity(0.000284);
        stay->material(steel);
        stay->catenaryLength(1.002 * std::hypot(240.0, 144.0));
        ASSERT_TRUE(theModel.add(stay));
        auto* roof = new CRigidDiaphragm;
        roof->defineAsSimple(ecY, 144.0);
        ASSERT_TRUE(theModel.add(roof));
        auto* gusset = new CPlanar(a, node(-60, 0, 0, edAll), b);
        gusset->thickness(0.5);
        ASSERT_TRUE(theModel.add(gusset));
        CServiceCase* wind = serviceCase("Wind");
        nodalLoad(wind, b, edX, 5.0);
        CServiceCase* dead = serviceCase("Dead");
        memberLoad(dead, beam, mlUniform, edY, true, -0.1);
        auto* pressure = new CPlanarLoad;
        pressure->planar(gusset);
        pressure->magnitude(0.002, 0);
        ASSERT_TRUE(dead->add(pressure));
        combination("Wind + Dead", {{wind, 1.0}, {dead, 1.2}});
        ASSERT_EQ(analyze(), TASK_SUCCESS);
        theController.successfulAnalysis(0);
        ASSERT_FALSE(engine.isAnalysisNeeded());
    }
    void TearDown() override
    {
        theController.initializeFileSaveVariables();
        theController.closeProject();
        ProjectFixture::TearDown();
    }
    QTemporaryDir dir;
};

TEST_F(ResultsFile, ReopenedResultsAreEqualValidAndNeedNoNewAnalysis)
{
    const Results before = everyResult();
    ASSERT_GT(before.exact.size(), 200u);
    // The stay hangs and pulls in every case.
    const CResultCase* wind = theProject.anyLoadCase(1)->resultCase(kFirstOrderResultTime);
    const CResult* stay = wind->result(theModel.element(eeCable, 1, EScope::All));
    ASSERT_NE(stay, nullptr);
    EXPECT_GT(stay->cableTension(2), 0.0);
    EXPECT_GT(stay->cableSag(), 0.0);
    EXPECT_EQ(stay->force(edX, 1), stay->cableTension(0));
    EXPECT_EQ(stay->force(edX, stay->locations()), stay->cableTension(1));
    // The case's cable extremes: the largest tension along the stay, and its stress as the tension
    // over the section's area.
    const double most = wind->maximumCableForce(false);
    EXPECT_NEAR(most, stay->cableTension(2), 1e-6 * most);
    EXPECT_GT(wind->minimumCableForce(false), 0.0);
    EXPECT_LE(wind->minimumCableForce(false), std::min(stay->cableTension(0), stay->cableTension(1)));
    const double area = static_cast<const CCable*>(theModel.element(eeCable, 1, EScope::All))->property().area(0);
    ASSERT_GT(area, 0.0);
    EXPECT_NEAR(wind->maximumCableStress(false) * area, most, 1e-9 * most);
    EXPECT_EQ(wind->maximumCableForce(true), 0.0) << "no cable selected";
    ASSERT_GT(before.along.size(), 300u);
    const QString path = dir.filePath(QStringLiteral("portal.bvp"));
    ASSERT_TRUE(theController.saveProject(path)) << theController.lastFileError().toStdString();

    theController.closeProject();
    EXPECT_TRUE(everyResult().empty());
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false));
    EXPECT_TRUE(theController.hasValidResults(-1));
    EXPECT_FALSE(engine.isAnalysisNeeded());
    const Results after = everyResult();
    EXPECT_EQ(after.exact, before.exact);
    expectAlongEqual(after.along, before.along);
}

TEST_F(ResultsFile, ResultsAreWrittenAndReadOnlyWhenAsked)
{
    const QString path = dir.filePath(QStringLiteral("portal.bvp"));
    ASSERT_TRUE(theController.saveProject(path));
    theController.setWithResults(false);
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false));
    EXPECT_FALSE(theController.hasValidResults(-1));
    EXPECT_TRUE(engine.isAnalysisNeeded());

    // Analysed again and saved without results: a file that opens without them.
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    theController.successfulAnalysis(0);
    const QString bare = dir.filePath(QStringLiteral("bare.bvp"));
    ASSERT_TRUE(theController.saveProject(bare));
    EXPECT_LT(QFileInfo(bare).size(), QFileInfo(path).size());
    theController.setWithResults(true);
    ASSERT_TRUE(theController.openProject(bare, nullptr, nullptr, qftCurrent, false));
    EXPECT_FALSE(theController.hasValidResults(-1));
}

// The Files preferences: "Save analysis results" off leaves them out of every save; on, they go
// in while the file stays within the size limit with them. Rows: settings, save, reopen.
TEST_F(ResultsFile, ThePreferencesSayWhetherAndUpToWhatSizeResultsAreSaved)
{
    const CFileSection saved = ini.file();
    const QString bare = dir.filePath(QStringLiteral("bare.bvp"));
    ini.file().saveResults = false;
    ASSERT_TRUE(theController.saveProject(bare));
    const qint64 bareSize = QFileInfo(bare).size();
    ini.file().saveResults = true;
    ini.file().fileSizeLimit = 2000000000;
    const QString full = dir.filePath(QStringLiteral("full.bvp"));
    ASSERT_TRUE(theController.saveProject(full));
    const qint64 fullSize = QFileInfo(full).size();
    ASSERT_GT(fullSize, bareSize + 2048) << "the results take a few KB at least";
    const int fullKB = int((fullSize + 1023) / 1024);

    struct Row
    {
        const char* name;
        bool save;
        int limitKB;
        bool kept;
    };
    const Row rows[] = {
        {"results off", false, 2000000000, false},
        {"results on, no room", true, 0, false},
        {"results on, a limit below the file with them", true, int(bareSize / 1024) + 1, false},
        {"results on, a limit the file with them fits", true, fullKB + 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(analyze(), TASK_SUCCESS);
        theController.successfulAnalysis(0);
        ini.file().saveResults = row.save;
        ini.file().fileSizeLimit = row.limitKB;
        const QString path = dir.filePath(QStringLiteral("row.bvp"));
        ASSERT_TRUE(theController.saveProject(path));
        EXPECT_EQ(theController.lastSaveLeftOutResults(), row.save && !row.kept);
        ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false));
        EXPECT_EQ(theController.hasValidResults(-1), row.kept);
        EXPECT_EQ(QFileInfo(path).size() > bareSize + 2048, row.kept);
    }
    ini.file() = saved;
}

// Results written within a limit are the same bytes when they fit; when they do not, the writer
// stops soon after the limit (before the result cases here) with the stream failed, so that a save
// that leaves them out neither holds nor works out the rest.
TEST_F(ResultsFile, ResultsWrittenWithinALimitStopSoonAfterIt)
{
    obfstream whole;
    CResultRecord::write(whole, theModel, theProject, theStructure.type);
    ASSERT_TRUE(whole.good());
    obfstream fits;
    CResultRecord::write(fits, theModel, theProject, theStructure.type, whole.size());
    EXPECT_TRUE(fits.good());
    EXPECT_EQ(fits.data(), whole.data());
    obfstream over;
    CResultRecord::write(over, theModel, theProject, theStructure.type, 16);
    EXPECT_TRUE(over.fail());
    EXPECT_LT(over.size(), whole.size() / 2);
}

// Where the results record of a project file's payload starts (-1: it has none), from the table of
// records at the payload's end.
qsizetype resultsRecordStart(const QByteArray& payload)
{
    ibfstream in(payload);
    std::uint64_t tableAt = 0;
    in.seekg(payload.size() - 8);
    in >> tableAt;
    in.seekg(std::int64_t(tableAt));
    std::uint32_t count = 0;
    in >> count;
    for (std::uint32_t i = 0; i < count && in; ++i) {
        std::uint32_t tag = 0;
        std::uint64_t start = 0, length = 0;
        in >> tag >> start >> length;
        if (in && tag == CProjectFile::tag("RSLT"))
            return qsizetype(start);
    }
    return -1;
}

// A file's results record that does not belong to the model as opened, or that cannot be read, is
// left out and the user told so: the project opens whole, without results, and is not refused.
TEST_F(ResultsFile, ResultsLeftOutOnOpeningAreToldAndTheProjectOpensWhole)
{
    const QString path = dir.filePath(QStringLiteral("portal.bvp"));
    ASSERT_TRUE(theController.saveProject(path));
    const int nodes = theModel.nodes(EScope::All).size();
    // The same project with its results record marked as written by a newer version.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    CProjectFileHeader header;
    ASSERT_TRUE(header.fromBytes(saved.left(CProjectFileHeader::kSize)));
    QByteArray payload = saved.mid(CProjectFileHeader::kSize);
    const qsizetype record = resultsRecordStart(payload);
    ASSERT_GT(record, 0);
    payload[record] = char(0x7F); // the record's version, lowest byte first
    header.payloadCrc = CProjectFileHeader::crc(payload.constData(), payload.size());
    const QString newer = dir.filePath(QStringLiteral("newer.bvp"));
    QFile out(newer);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(header.toBytes() + payload);
    out.close();

    struct Row
    {
        const char* name;
        QString path;
        double scale;
        const char* told; // null: the results are kept and nothing is told
        double x3;        // where the third node is
    };
    const Row rows[] = {
        {"as saved", path, 1.0, nullptr, 240.0},
        // At another scale the model is no longer the one the results were found for.
        {"at another scale", path, 2.0, "do not belong to its model", 480.0},
        {"results of a newer version", newer, 1.0, "could not be read", 240.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(theController.openProject(row.path, nullptr, nullptr, qftCurrent, false, row.scale));
        EXPECT_TRUE(theController.lastFileError().isEmpty());
        EXPECT_EQ(theModel.nodes(EScope::All).size(), nodes);
        EXPECT_EQ(theModel.node(3, EScope::All)->x(), row.x3);
        EXPECT_EQ(theProject.loadCases(lcService, false), 2);
        const QString& notice = theController.lastOpenNotice();
        if (!row.told) {
            EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
            EXPECT_TRUE(theController.hasValidResults(-1));
            EXPECT_FALSE(everyResult().empty());
            continue;
        }
        EXPECT_TRUE(notice.contains(QLatin1String(row.told))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QFileInfo(row.path).fileName())) << notice.toStdString();
        EXPECT_FALSE(theController.hasValidResults(-1));
        EXPECT_TRUE(everyResult().empty());
        EXPECT_TRUE(engine.isAnalysisNeeded());
    }
    // A failed open tells nothing of results.
    EXPECT_FALSE(
        theController.openProject(dir.filePath(QStringLiteral("none.bvp")), nullptr, nullptr, qftCurrent, false));
    EXPECT_TRUE(theController.lastOpenNotice().isEmpty());
}

TEST_F(ResultsFile, ARecordOfAnotherModelIsLeftOutAndChangesNothing)
{
    // A record written for this model, given to a model with one node moved: nothing changes.
    const QString path = dir.filePath(QStringLiteral("portal.bvp"));
    ASSERT_TRUE(theController.saveProject(path));
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false));
    obfstream out;
    CResultRecord::write(out, theModel, theProject, theStructure.type);
    CResultRecord record;
    ibfstream in(out.data());
    ASSERT_TRUE(record.read(in));
    EXPECT_TRUE(in.atEnd());
    theProject.invalidateAllResults();
    theModel.node(2, EScope::All)->y(150.0);
    EXPECT_FALSE(record.apply(theModel, theProject, theStructure.type));
    EXPECT_FALSE(theProject.haveAnyResults());
    theModel.node(2, EScope::All)->y(144.0);
    EXPECT_TRUE(record.apply(theModel, theProject, theStructure.type));
    EXPECT_TRUE(theProject.haveAnyResults());

    // Cut short anywhere, the record is refused as a whole.
    const QByteArray bytes = out.data();
    for (qsizetype cut : {qsizetype(1), qsizetype(11), bytes.size() / 3, bytes.size() - 1}) {
        CResultRecord damaged;
        ibfstream part(bytes.left(cut));
        EXPECT_FALSE(damaged.read(part)) << cut;
        EXPECT_TRUE(damaged.isEmpty());
    }
}

} // namespace

// A time history keeps its steps, with the nodes' velocities and accelerations, and its envelopes.
TEST_F(ResultsFile, TimeHistoryStepsWithTheirMotionSurviveReopening)
{
    CNode* top = theModel.node(2, EScope::All);
    top->mass(0.05, 0);
    theModel.node(3, EScope::All)->mass(0.05, 0);
    CServiceCase* shake = serviceCase("Shake");
    nodalLoad(shake, top, edX, 1.0);
    shake->setTimeHistoryType(thHarmonic);
    shake->forcingFunction().setOmega(20.0);
    shake->timeIncrement(0.01);
    shake->timeSteps(12);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    theController.successfulAnalysis(0);
    auto motion = [&] {
        std::vector<double> out;
        const CLoadCase* lc = theProject.loadCase(QStringLiteral("Shake"));
        for (int k = 1; k <= lc->results().count(true); ++k)
            if (const CResultCase* rc = lc->results().at(k); rc && rc->isValid())
                for (int dir : {1, 2, 4})
                    out.insert(out.end(),
                               {rc->result(top->id())->displacement(dir, 0), rc->result(top->id())->velocity(dir, 0),
                                rc->result(top->id())->acceleration(dir, 0)});
        return out;
    };
    const std::vector<double> before = motion();
    ASSERT_EQ(before.size(), 14u * 9u); // 12 steps and the two envelopes
    EXPECT_NE(before[1 + 9 * 5], 0.0);  // a velocity along X
    const QString path = dir.filePath(QStringLiteral("shaken.bvp"));
    ASSERT_TRUE(theController.saveProject(path));
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false));
    top = theModel.node(2, EScope::All);
    EXPECT_EQ(motion(), before);
}

TEST_F(ResultsFile, AResponseCasesBaseReactionsAndStoryForcesSurviveReopening)
{
    theModel.node(2, EScope::All)->mass(0.05, 0);
    theModel.node(3, EScope::All)->mass(0.05, 0);
    theProject.setAutoModeShapes(true, 2);
    auto* quake = new CResponseCase(QStringLiteral("Quake"));
    quake->factor(0, 1.0);
    quake->factor(1, 0.0);
    quake->factor(2, 1.0);
    quake->designSpectrum().setName(QStringLiteral("Flat"));
    quake->designSpectrum().addPoint(0.0, 0.4);
    quake->designSpectrum().addPoint(10.0, 0.4);
    ASSERT_TRUE(theProject.add(quake));
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    theController.successfulAnalysis(0);
    auto resultants = [] {
        std::vector<double> out;
        const CResultCase* rc = theProject.loadCase(QStringLiteral("Quake"))->resultCase(kResponseResultTime);
        if (rc && rc->isValid())
            for (int dir : {1, 2, 4, 8, 16, 32})
                out.push_back(rc->reactionResultant(dir));
        // and its story forces along every axis taken as vertical
        if (rc && rc->isValid())
            for (const std::vector<double>& a : rc->values().storyForce)
                out.insert(out.end(), a.begin(), a.end());
        return out;
    };
    const std::vector<double> before = resultants();
    ASSERT_GT(before.size(), 6u);
    EXPECT_GT(before[2], 0.0) << "the lowest modes sway out of the frame's plane";
    const QString path = dir.filePath(QStringLiteral("quake.bvp"));
    ASSERT_TRUE(theController.saveProject(path));
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false));
    EXPECT_EQ(resultants(), before);
}
