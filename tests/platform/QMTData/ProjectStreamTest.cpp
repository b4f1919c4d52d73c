/*
 * Checks that a project written to a byte stream comes back as it was, and that a stream that is
 * cut, damaged or without a reader for its saved objects is refused with the open project
 * unchanged. The fixture fills the global project with cases, loads and settings and turns it into
 * bytes; the tests read those bytes, whole or altered, and write the project again, so that equal
 * bytes stand for an equal project. Part of the saved state lives outside the project object, in
 * the moving load manager, the area manager and static members of CResponseCase, so a test must
 * reset it before a read can prove anything.
 */
#include "LoadFixture.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/SuperCase.h"
#include "QMTData/Truck.h"

#include <memory>

namespace {

// A saved object of a kind whose library is not written yet: a name and one number.
class CTestReport : public CData
{
public:
    int rows = 0;
    CData* clone() const override { return new CTestReport(*this); }
    // The cast gives null for an object of another class, which then counts as unequal. The base
    // fields are compared as well as the number.
    bool isEqual(const CData& other) const override
    {
        auto* o = dynamic_cast<const CTestReport*>(&other);
        return o && CData::isEqual(other) && o->rows == rows;
    }
    // The base fields go first and the number after them; read must take them in the same order.
    // The fixed 32-bit type keeps the size in the stream independent of the platform's int.
    void write(obfstream& out) const override
    {
        CData::write(out);
        out << std::int32_t(rows);
    }
    bool read(ibfstream& in) override
    {
        std::int32_t r = 0;
        if (!CData::read(in))
            return false;
        in >> r;
        rows = r;
        // A stream that ended before the number is reported here, so the caller must not use the
        // object when this returns false.
        return in.good();
    }
};

// The global project outlives each test, so the fixture puts its own report factory in place for
// the test and gives the earlier one back afterwards.
struct ProjectStreamTest : LoadFixture
{
    CSavedItems::Factory programFactory;
    void SetUp() override
    {
        LoadFixture::SetUp();
        programFactory = theProject.savedReports().factory();
        theProject.savedReports().setFactory([] { return new CTestReport; });
    }
    void TearDown() override
    {
        theProject.savedReports().setFactory(programFactory);
        LoadFixture::TearDown();
    }

    // A project that uses every class of cases and loads, and every project setting.
    void buildFullProject()
    {
        theProject.title(QStringLiteral("Warehouse"));
        theProject.billing(QStringLiteral("B-17"));
        theProject.company(QStringLiteral("Firm"));
        theProject.engineer(QStringLiteral("Engineer"));
        // The line break inside the text has to survive the stream too.
        theProject.annotation(QStringLiteral("Notes\nover two lines"));
        theProject.creator(QStringLiteral("Creator"));
        theProject.createDate(QStringLiteral("2026-12-14"));
        theProject.setAutoModeShapes(true, 12);
        theProject.calculateEnvelopes(true);
        theProject.setBeamTopAtNodes(true);
        theProject.setNonlinearTolerances(0.002, 0.003);
        theProject.performance(4, 7, 10, 19, 23);
        CDesignCriteria& c = theProject.designCriteria();
        c.setVerticalDirection(2);
        c.setStaticAnalysisType(saPDelta);
        c.setWindRoofHeight(360.0);
        c.setSDS(1.1);
        c.setOmega0(1, 3.0);
        c.setExportResultsType(1);
        c.setNodeTolerance(0.05);
        // These are static members of the class, not fields of the project, yet they are saved
        // with it. Tests that build the full project find them changed for the whole process.
        CResponseCase::smResponseMethod = rmSRSS;
        CResponseCase::smDampingFactor = 0.03;
        // The mass case is held by name, so it can be set here before the case "D" exists.
        CResponseCase::massCaseName(QStringLiteral("D"));
        theMovingLoadManager.setSteppingPoints(25);
        theAreaManager.totalElementCount(240);
        auto* userTruck = new CTruck;
        userTruck->name(QStringLiteral("Crane"));
        userTruck->addAxleLoad(-20.0, 0.0);
        userTruck->addAxleLoad(-20.0, 120.0);
        userTruck->uniformLoad(-0.01);
        theMovingLoadManager.addTruck(userTruck);
        // The group has to be there before the combination below asks for loadCaseGroup(1).
        theProject.addLoadCaseGroupName(QStringLiteral("ASCE 7-10 LRFD"));

        CServiceCase* dead = addServiceCase("D");
        dead->selfWeight(swFactored);
        dead->gravityFactor(0.0, 0.0, -1.1);
        auto* nodal = new CNodalLoad;
        nodal->node(n2);
        nodal->type(nlSettlement);
        nodal->direction(edZ);
        nodal->magnitude(-0.25, 0);
        // Selection is part of what is saved: the round trip test expects this load to be selected
        // after reading.
        nodal->select();
        dead->add(nodal);
        auto* member = new CMemberLoad;
        member->member(m1);
        member->type(mlLinear);
        member->setFullLength(false);
        member->offset(12.0, 0);
        member->offset(200.0, 1);
        member->magnitude(-0.1, 0);
        member->magnitude(-0.3, 1);
        member->setGlobal(true);
        member->onProjectedLength(true);
        dead->add(member);
        auto* plateLoad = new CPlanarLoad;
        plateLoad->planar(plate);
        plateLoad->setHydrostatic(1, 3.6e-5, 300.0);
        dead->add(plateLoad);
        auto* area = new CAreaLoad;
        area->area(floor);
        area->loadType(CAreaLoad::altLinear);
        CVector3D pts[3] = {CVector3D(0, 0, 0, -0.001), CVector3D(0, 0, 240, -0.002), CVector3D(1, 2, 3, -0.002)};
        area->setMagnitudes(pts);
        area->corridorMagnitude(-0.003);
        area->loadPlates(true);
        dead->add(area);
        auto* side = new CAreaSideLoad;
        side->side(theModel.areaSide(1, EScope::All));
        side->direction(edX);
        side->magnitude(3.5, 0);
        dead->add(side);
        auto* rd = new CRigidDiaphragmLoad;
        rd->diaphragm(diaphragm);
        rd->location(n1);
        rd->rdl_magnitude(12.0, edX);
        rd->rdl_magnitude(-7.0, edRY);
        dead->add(rd);

        CServiceCase* live = addServiceCase("L", lsLive);
        live->setLiveLoadPattern(2);
        live->excludeFromBuildingCode(true);
        auto* ice = new CMemberLoad;
        ice->member(m2);
        ice->type(mlIce);
        ice->setIceThickness(0.75);
        ice->setUseASCE7IceWind(true);
        ice->setCf(1.4);
        live->add(ice);

        CServiceCase* wind = addServiceCase("W", 10);
        wind->windLoadDesign().projectedWidth = 1200.0;
        wind->windLoadDesign().topographicEffects = true;
        wind->windLoadDesign().H = 600.0;
        auto* windArea = new CAreaLoad;
        windArea->area(roof);
        windArea->loadType(CAreaLoad::altWind);
        windArea->windSurface(4);
        windArea->areaNormalIsOutward(false);
        wind->add(windArea);

        CServiceCase* th = addServiceCase("TH");
        th->setTimeHistoryType(thFileAcceleration);
        th->timeSteps(400);
        th->timeIncrement(0.005);
        th->damping(0.02);
        th->forcingFunction().setHarmonic(false);
        th->forcingFunction().setKind(ffAcceleration);
        th->forcingFunction().setFileName(QStringLiteral("quake.txt"));
        th->forcingFunction().addDataPoint(0.0, 0.0, 0.1, 0.0);
        th->forcingFunction().addDataPoint(0.1, 1.0, 0.2, -0.1);

        CServiceCase* moving = addServiceCase("Moving Case 1");
        // This truck is a local value handed to each moving load and never added to the manager,
        // which is why the tests count one truck, the crane.
        CTruck hs20(trHS20);
        // The loads are added in the order m1, m2, and loads are counted from 1, so movingLoad(2)
        // must be the one on m2 after reading.
        for (CMember* m : {m1, m2}) {
            auto* ml = new CMovingLoad(QStringLiteral("Moving Case 1:%1").arg(m->name()), *m);
            ml->setTruck(hs20);
            ml->setReversible(true);
            moving->add(ml);
        }

        auto* eq = new CFactoredSourceCase("1.2D+1.6L");
        // This combination takes its factors by load source, while the "Service" one below takes a
        // factor for a single case; the stream has to carry both kinds.
        eq->setFactor(lsDead, 1.2);
        eq->setFactor(lsLive, 1.6);
        eq->caseFactor(1.1);
        eq->addLoadCase(dead);
        eq->addLoadCase(live);
        eq->setCombinationType(cmbStrength);
        eq->setIsAutogenerated(true);
        eq->setGroup(theProject.loadCaseGroup(1));
        eq->setIgnoreFlag(true);
        theProject.add(eq);
        auto* fc = new CFactoredCase("Service");
        fc->addLoadCase(dead);
        fc->factor(dead, 1.0);
        fc->setSeismicType(scOverstrength);
        theProject.add(fc);
        // The first mode is left without results and the second gets them, so both states pass
        // through the stream.
        theProject.add(new CModeShapeCase(1));
        auto* mode2 = new CModeShapeCase(2);
        mode2->setModalResults(2.5, {0.1, 1.2, 0.0}, {0.01, 0.4, 0.0});
        theProject.add(mode2);
        auto* rsp = new CResponseCase("RS");
        rsp->factor(0, 1.0);
        rsp->factor(2, 0.3);
        rsp->setSpectrumIndex(2);
        rsp->designSpectrum().setName(QStringLiteral("Spectrum 2"));
        rsp->designSpectrum().addPoint(0.0, 0.4);
        rsp->designSpectrum().addPoint(1.0, 0.2);
        theProject.add(rsp);
        auto* super = new CSuperCase("Envelope");
        theProject.add(super);
        // The super case joins the project, and updates its case array, once the moving and
        // response cases it refers to are there; only then are its components added.
        super->updateCaseArray();
        super->addComponent(moving, -3.0, 1.0);
        super->addComponent(rsp, -5.0, 1.0);

        auto* report = new CTestReport;
        report->name(QStringLiteral("Member forces"));
        report->rows = 42;
        theProject.saveReport(report);
        // A project view on the dead load, seen from its own camera.
        CWindowFilter view(wtResults);
        view.setName(QStringLiteral("Plan"));
        view.setLoadCase(theProject.loadCase(QStringLiteral("D")));
        view.setQuick(CWindowFilter::skMembers);
        view.setMemberGraphStyle(4);
        view.setCamera({true, {0.5, -1.0, 0.25}, 2.5, {12.0, 0.0, -3.0}});
        // A failed ASSERT leaves only this function, which must return void for it to compile. The
        // calling test would go on with a project that lacks the analysis runs below.
        ASSERT_TRUE(theProject.savedViewManager().addView(svProject, view));
        theProject.addAnalysisRun({1765000000000, QStringLiteral("First Order analysis of 9 load case(s): completed")});
        theProject.addAnalysisRun(
            {1765000600000, QStringLiteral("P-Delta analysis of 9 load case(s): failed (ERROR)")});
    }

    // Gives the global project as bytes, the measure by which the tests tell whether it changed.
    // It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    static QByteArray written()
    {
        obfstream out;
        theProject.write(out);
        EXPECT_TRUE(out.good());
        return out.data();
    }
};

TEST_F(ProjectStreamTest, AProjectWrittenAndReadBackIsEqualFieldByField)
{
    buildFullProject();
    const QByteArray bytes = written();
    const std::uint32_t oldId = theProject.id();

    // Read into a second project: every field equal to the first.
    CProject copy;
    // The factory belongs to each project's own report list, so the fixture's setting on the
    // global project does not reach this copy. Without it the saved report could not be read.
    copy.savedReports().setFactory([] { return new CTestReport; });
    ibfstream in(bytes);
    ASSERT_TRUE(copy.read(in));
    // Bytes left over would mean that the reader and the writer disagree on the format, even if
    // the read reported success.
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(copy.isEqual(theProject));

    // Back into the open project after a new one: the same bytes again, links resolved.
    theProject.newProject();
    EXPECT_EQ(theProject.allLoadCases(), 0);
    EXPECT_EQ(theMovingLoadManager.truckCount(), 0);
    ibfstream again(bytes);
    ASSERT_TRUE(theProject.read(again));
    // A project that was read gets a new id, yet writes the same bytes as before, so its id is not
    // among the things compared.
    EXPECT_NE(theProject.id(), oldId);
    EXPECT_EQ(written(), bytes);
    EXPECT_TRUE(copy.isEqual(theProject));

    // The cases are looked up afresh because newProject dropped the ones built earlier. The nodes
    // and members belong to the model and stay, so the links are compared by address with the very
    // same n2, m1 and n1.
    auto* dead = theProject.isValidServiceCase(theProject.loadCase(QStringLiteral("D")));
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->nodalLoad(1)->node(), n2);
    EXPECT_TRUE(dead->nodalLoad(1)->isSelected());
    EXPECT_EQ(dead->nodalLoad(1)->loadCase(), dead);
    EXPECT_EQ(static_cast<CMemberLoad*>(dead->elementLoad(eeMember, 1))->member(), m1);
    EXPECT_EQ(dead->rigidDiaphragmLoad(1)->location(), n1);
    auto* eq = static_cast<CFactoredSourceCase*>(theProject.loadCase(lcFactoredSource, 1));
    EXPECT_EQ(eq->contributingCase(1), dead);
    EXPECT_EQ(eq->group(), theProject.loadCaseGroup(1));
    EXPECT_EQ(CResponseCase::smResponseMethod, rmSRSS);
    EXPECT_EQ(CResponseCase::massCaseName(), QStringLiteral("D"));
    EXPECT_EQ(theMovingLoadManager.truck(1)->name(), QStringLiteral("Crane"));
    EXPECT_EQ(theProject.movingLoadCase(1)->movingLoad(2)->member(), m2);
    EXPECT_EQ(theProject.timeStepCase(1)->forcingFunction().numDataPoints(), 2);
    EXPECT_EQ(static_cast<CTestReport*>(theProject.savedReport(1))->rows, 42);
    const CWindowFilter* plan = theProject.savedViewManager().view(svProject, 1);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->name(), QStringLiteral("Plan"));
    EXPECT_EQ(plan->loadCase(), dead);
    EXPECT_EQ(plan->camera().zoom, 2.5);
    // The size is asserted first because the next lines index the record directly, here counted
    // from 0, unlike the loads and cases counted from 1.
    ASSERT_EQ(theProject.analysisHistory().size(), 2u);
    EXPECT_EQ(theProject.analysisHistory()[1].when, 1765000600000);
    EXPECT_EQ(theProject.analysisHistory()[1].what,
              QStringLiteral("P-Delta analysis of 9 load case(s): failed (ERROR)"));
}

// The record of analysis runs ends the project's stream: a stream of the format before it reads
// with an empty record, and a count the stream cannot hold is refused.
TEST_F(ProjectStreamTest, TheAnalysisHistoryIsReadOnlyWhereTheFormatHasIt)
{
    const QString what = QStringLiteral("First Order analysis of 0 load case(s): completed");
    theProject.addAnalysisRun({5, what});
    const QByteArray withRun = written();
    theProject.flushAnalysisHistory();
    QByteArray older = written();
    // An empty record is just a count of zero in four bytes. The check makes sure that the bytes
    // chopped next are that count and nothing else.
    ASSERT_EQ(older.right(4), QByteArray(4, '\0'));
    older.chop(4);
    older[0] = 2; // the version, little end first
    older[1] = 0;
    ibfstream in(older);
    ASSERT_TRUE(theProject.read(in));
    EXPECT_TRUE(theProject.analysisHistory().empty());

    // A negative count, one run more than the stream holds, and the largest 32-bit value, which
    // must not lead to a huge allocation or a long loop.
    for (const std::int32_t count : {-1, 2, 0x7FFFFFFF}) {
        QByteArray hostile = withRun;
        // The count, before the one run's time, text length and text.
        const qsizetype at = hostile.size() - what.toUtf8().size() - 4 - 8 - 4;
        // The text has 49 bytes in UTF-8, so the count starts 49 + 4 + 8 + 4 = 65 bytes before the
        // end. Only the count is overwritten; the run behind it stays intact.
        std::memcpy(hostile.data() + at, &count, 4);
        ibfstream bad(hostile);
        EXPECT_FALSE(theProject.read(bad)) << count;
        // The record was empty before this read, so a run taken over from a refused stream would
        // show here.
        EXPECT_TRUE(theProject.analysisHistory().empty()) << count;
    }
}

TEST_F(ProjectStreamTest, TheAreasMeshElementCountIsTheProjectsOwn)
{
    // The count the areas are meshed into decides their plates, so their results: a project opened
    // again meshes as it was saved, and a new project starts from the default.
    for (const int count : {1, 240, CAreaManager::kDefaultElementCount, 25000}) {
        theAreaManager.totalElementCount(count);
        const QByteArray bytes = written();
        // Without this reset the count set above would still be in the manager, and the check
        // after the read would pass even if the stream did not carry it.
        theProject.newProject();
        EXPECT_EQ(theAreaManager.totalElementCount(), CAreaManager::kDefaultElementCount);
        ibfstream in(bytes);
        ASSERT_TRUE(theProject.read(in)) << count;
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(theAreaManager.totalElementCount(), count);
    }
}

TEST_F(ProjectStreamTest, AStagedReadChangesNothingUntilItIsAdopted)
{
    buildFullProject();
    const QByteArray bytes = written();
    theProject.newProject();
    // Differs from the 0.03 held in the bytes, so a staged read that touched the static member
    // would be noticed.
    CResponseCase::smDampingFactor = 0.07;

    CProject staged;
    staged.savedReports().setFactory([] { return new CTestReport; });
    ibfstream in(bytes);
    ASSERT_TRUE(staged.readStaged(in));
    EXPECT_EQ(theProject.allLoadCases(), 0);
    EXPECT_EQ(theMovingLoadManager.truckCount(), 0);
    EXPECT_DOUBLE_EQ(CResponseCase::smDampingFactor, 0.07);
    EXPECT_EQ(theAreaManager.totalElementCount(), CAreaManager::kDefaultElementCount);

    // Only this step brings the staged content into the global project, together with the managers
    // and static members checked above.
    theProject.adopt(staged);
    EXPECT_EQ(written(), bytes);
    EXPECT_EQ(theMovingLoadManager.truckCount(), 1);
    EXPECT_EQ(theAreaManager.totalElementCount(), 240);
    EXPECT_DOUBLE_EQ(CResponseCase::smDampingFactor, 0.03);
}

TEST_F(ProjectStreamTest, ATruncatedStreamIsRefusedAndLeavesTheProjectAsItWas)
{
    buildFullProject();
    const QByteArray bytes = written();
    const std::uint32_t id = theProject.id();
    // Runs over every proper prefix, from the empty stream to one byte short. The full length is
    // left out because it would be read.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        ibfstream in(bytes.left(length));
        ASSERT_FALSE(theProject.read(in)) << "length " << length;
        EXPECT_TRUE(in.fail());
    }
    // A successful read gives the project a new id, so the old one shows that none of the refused
    // reads replaced it.
    EXPECT_EQ(theProject.id(), id);
    EXPECT_EQ(written(), bytes);
}

TEST_F(ProjectStreamTest, CorruptBytesAreRefusedOrReadSafely)
{
    buildFullProject();
    const QByteArray bytes = written();
    // Every byte in turn set to values that break counts, codes and flags.
    for (qsizetype at = 0; at < bytes.size(); ++at)
        for (char value : {char(0xFF), char(0x7F), char(0x02)}) {
            // The copy shares its data with the original until it is changed, and then gets its
            // own, so bytes stays whole for the next round.
            QByteArray damaged = bytes;
            if (damaged[at] == value)
                continue;
            damaged[at] = value;
            // Taken anew for each read: a damaged stream that was accepted has replaced the
            // project, so the original bytes are no longer what a later refusal must preserve.
            const QByteArray before = written();
            ibfstream in(damaged);
            if (!theProject.read(in)) {
                ASSERT_EQ(written(), before) << "byte " << at;
            } else {
                // A change the format cannot tell from data (a magnitude, a name): the project
                // read is whole and writes itself again.
                obfstream out;
                theProject.write(out);
                ASSERT_TRUE(out.good());
            }
        }
}

TEST_F(ProjectStreamTest, SavedObjectsNeedTheirReader)
{
    auto* report = new CTestReport;
    theProject.saveReport(report);
    const QByteArray bytes = written();
    // Removed only after writing, since reading is the step that needs the factory to create the
    // objects. TearDown puts the program's own factory back.
    theProject.savedReports().setFactory(nullptr);
    ibfstream in(bytes);
    EXPECT_FALSE(theProject.read(in));
    // The one report is that of the open project, kept because the read was refused.
    EXPECT_EQ(theProject.savedReportCount(), 1);
}

TEST_F(ProjectStreamTest, ACombinationNamingAnUnknownCaseIsRefused)
{
    CServiceCase* dead = addServiceCase("D");
    auto* fc = new CFactoredCase("C");
    fc->addLoadCase(dead);
    theProject.add(fc);
    QByteArray bytes = written();
    // The combination's one contribution names the service case by identifier: change it.
    const std::uint32_t deadId = dead->id();
    QByteArray id(4, 0);
    // Lays the identifier out low byte first, as the stream holds it: 0x01020304 becomes 04 03 02
    // 01.
    for (int i = 0; i < 4; ++i)
        id[i] = char((deadId >> (8 * i)) & 0xFF);
    // The same four bytes can occur earlier, so the last match is taken as the combination's
    // reference. A missing match gives -1, which the next check stops before it is used as an
    // index.
    const qsizetype at = bytes.lastIndexOf(id);
    ASSERT_GT(at, 0);
    // Exclusive or with a non-zero value is sure to change the byte: 0x07 becomes 0x52.
    bytes[at] = char(bytes[at] ^ 0x55);
    ibfstream in(bytes);
    EXPECT_FALSE(theProject.read(in));
    EXPECT_EQ(theProject.loadCases(lcFactored), 1);
}

} // namespace
