// The report tables of the example projects and of two projects that hold every other kind of
// object, analysed, written to text and compared byte for byte with the files under
// files/report-golden/. Every table is written with its default columns and with every field it
// offers (member results also at evenly spaced places, results also of the envelopes), and
// followed by the names of the objects its rows stand for. A change meant to leave the reports as
// they are must pass unchanged.
//
// After a change meant to alter a report, write the files again and read the difference:
//     BREVANT_UPDATE_GOLDEN=1 build/bin/test_QMTEngineering --gtest_filter='ReportGolden.*'
// (it writes into the source tree named by BREVANT_SOURCE_DIR, else the one the suite was built
// from).
#include "ProjectBuilder.h"
#include "common/TestEnvironment.h"

#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Cable.h"
#include "QMTData/CheckManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignNames.h"
#include "QMTData/DesignObjects.h"
#include "QMTData/Foundation.h"
#include "QMTData/GroupManager.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Parameters.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/RigidDiaphragm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

using namespace enginetest;

constexpr int kTableCodes = 80;

// A table as the report's text has it (its name, headings and rows), and per row the name of the
// object it stands for ("-": none).
QString tableText(const CReportTable& t)
{
    QString out = t.text();
    out += QStringLiteral("objects:");
    for (int r = 1; r <= t.rows(); ++r) {
        const CData* object = t.rowObject(r);
        out += QLatin1Char(' ') + (object ? object->name() : QStringLiteral("-"));
    }
    return out + QStringLiteral("\n\n");
}

// The tables of every code of the open project, with the default columns and with all.
QString reportText()
{
    QString out;
    for (int code = 0; code < kTableCodes; ++code) {
        const std::vector<int> fields = CReportTable::catalogueFields(code);
        if (fields.empty())
            continue;
        CReport report;
        auto* defaults = static_cast<CReportTable*>(report.addObject(std::make_unique<CReportTable>(code)));
        auto* every = static_cast<CReportTable*>(report.addObject(std::make_unique<CReportTable>(code)));
        for (int f : fields)
            every->addColumn(f);
        // Plate stresses at every plane.
        for (CReportTable* t : {defaults, every})
            for (int plane = 0; plane < 3; ++plane)
                t->setPlanarStress(plane, true);
        report.create();
        out += QStringLiteral("== table %1\n").arg(code);
        out += tableText(*defaults) + tableText(*every);
        // Member results also at evenly spaced places, results also of the envelopes (their cells
        // name the cases that govern).
        if (defaults->hasMemberResults()) {
            CReport placed;
            auto* t = static_cast<CReportTable*>(placed.addObject(std::make_unique<CReportTable>(code)));
            t->memberOffsets(5);
            placed.create();
            out += tableText(*t);
        }
        if (defaults->hasResults()) {
            CReport envelopes;
            envelopes.setResultCaseOption(rcoEnvelopes);
            auto* t = static_cast<CReportTable*>(envelopes.addObject(std::make_unique<CReportTable>(code)));
            for (int f : fields)
                t->addColumn(f);
            envelopes.create();
            out += tableText(*t);
        }
    }
    return out;
}

class ReportGolden : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Units::resetToDefaults();
        theController.openNewProject();
        CData::resetCopyFlags();
    }
    void TearDown() override
    {
        theController.closeProject();
        ProjectFixture::TearDown();
    }

    // Analyses the open project and compares its tables with the golden file of that name (or
    // writes the file when asked to).
    void compareWithGolden(const char* name)
    {
        ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        const QByteArray text = reportText().toUtf8();
        const QString path =
            bvtest::sourceDir() + QStringLiteral("/tests/platform/QMTEngineering/files/report-golden/%1.txt").arg(name);
        if (qEnvironmentVariableIsSet("BREVANT_UPDATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            file.write(text);
            return;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray golden = file.readAll();
        if (text == golden)
            return;
        // The first line that differs, to start from.
        const QList<QByteArray> have = text.split('\n'), want = golden.split('\n');
        qsizetype line = 0;
        while (line < have.size() && line < want.size() && have[line] == want[line])
            ++line;
        ADD_FAILURE() << name << ": the tables differ from the golden file from line " << line + 1
                      << "\n  golden: " << (line < want.size() ? want[line].toStdString() : "(end)")
                      << "\n  now:    " << (line < have.size() ? have[line].toStdString() : "(end)");
    }

    void openExample(const char* file)
    {
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/Examples"));
        theController.initializeFileSaveVariables();
        ASSERT_TRUE(
            theController.openProject(folder.filePath(QString::fromLatin1(file)), nullptr, nullptr, qftCurrent, false))
            << theController.lastFileError().toStdString();
    }

    static CMaterial steel()
    {
        CMaterial m;
        m.modulusOfElasticity(kE);
        m.poissonRatio(0.3);
        m.weightDensity(0.000284);
        return m;
    }
};

} // namespace

TEST_F(ReportGolden, PortalFrameExample)
{
    openExample("Portal Frame.bvp");
    compareWithGolden("portal-frame");
}

TEST_F(ReportGolden, PlaneTrussExample)
{
    openExample("Plane Truss.bvp");
    compareWithGolden("plane-truss");
}

// A portal frame stayed by a cable to an anchor, a rigid diaphragm at the beam's level, a
// triangular plate bracing a column, springs of both kinds, a footing, a design group, loads of
// every member load type and the envelope of its cases; beside it a square plate on four ground
// springs under pressure and heat.
TEST_F(ReportGolden, StayedFrameWithEveryKindOfObject)
{
    CNode* a = node(0, 0, 0, edAll);
    CNode* b = node(0, 144, 0);
    CNode* c = node(240, 144, 0);
    CNode* d = node(240, 0, 0, edAll);
    CMember* left = member(a, b);
    CMember* beam = member(b, c);
    CMember* right = member(d, c);
    CNode* anchor = node(480, 0, 0, edAll);
    auto* stay = new CCable(c, anchor);
    stay->material(steel());
    stay->catenaryLength(1.002 * std::hypot(240.0, 144.0));
    ASSERT_TRUE(theModel.add(stay));
    auto* roof = new CRigidDiaphragm;
    roof->defineAsSimple(ecY, 144.0);
    ASSERT_TRUE(theModel.add(roof));
    auto* gusset = new CPlanar(a, node(-60, 0, 0, edAll), b);
    gusset->thickness(0.5);
    gusset->material(steel());
    ASSERT_TRUE(theModel.add(gusset));
    spring(b, 0, 0, 1, 20.0);
    spring(c, 0, 0, 1, 1e6, true);
    auto* footing = new CFoundation;
    ASSERT_TRUE(theModel.add(footing));
    ASSERT_TRUE(footing->addNode(a));
    footing->thickness(18.0);
    auto* group = new CDesignGroup("Frame", ecvSteel);
    group->addMember(left);
    group->addMember(right);
    ASSERT_TRUE(theGroupManager.add(group));
    CParameters* parameters = group->non_const_parameters();
    ASSERT_TRUE(parameters);
    parameters->setBraceType(eblTop, 4);
    parameters->overrideK(false, true);
    parameters->setK(false, 2.1);

    // The plate on springs, held in its plane.
    const double side = 100.0;
    const int held = edX | edZ | edRY;
    CNode* n[4] = {node(600, 0, 0, held), node(600 + side, 0, 0, held), node(600 + side, 0, side, held),
                   node(600, 0, side, held)};
    auto* slab = new CPlanar(n[0], n[1], n[2], n[3]);
    slab->thickness(6.0);
    slab->material(steel());
    ASSERT_TRUE(theModel.add(slab));
    for (CNode* corner : n)
        spring(corner, 0, 1, 0, 50.0);

    CServiceCase* wind = serviceCase("Wind");
    nodalLoad(wind, b, edX, 5.0);
    memberLoad(wind, left, mlWind, edX, true, 0.0);
    CServiceCase* dead = serviceCase("Dead");
    memberLoad(dead, beam, mlUniform, edY, true, -0.1);
    memberLoad(dead, beam, mlPoint, edY, true, -2.0, 0.0, 60.0);
    memberLoad(dead, beam, mlPoint, edRZ, false, 12.0, 0.0, 120.0);
    memberLoad(dead, right, mlTempChange, edX, false, 40.0);
    memberLoad(dead, beam, mlTempGradient, edY, false, 2.0);
    auto* pressure = new CPlanarLoad;
    pressure->planar(gusset);
    pressure->magnitude(0.002, 0);
    ASSERT_TRUE(dead->add(pressure));
    auto* onSlab = new CPlanarLoad;
    onSlab->planar(slab);
    onSlab->magnitude(0.002, 0);
    ASSERT_TRUE(dead->add(onSlab));
    auto* heat = new CPlanarLoad;
    heat->planar(slab);
    heat->setThermalIncrease(30.0);
    ASSERT_TRUE(wind->add(heat));
    combination("Wind + Dead", {{wind, 1.0}, {dead, 1.2}});
    combination("Dead - Wind", {{wind, -1.0}, {dead, 1.0}});
    theProject.calculateEnvelopes(true);
    compareWithGolden("stayed-frame");
}

// A slab strip meshed from an area, clamped along one short side by a stiff beam, with loads on
// its free side and over it: the tables of areas, area sides, area loads and what the area passes
// across its sides.
TEST_F(ReportGolden, ClampedStripArea)
{
    const double L = 240.0, b = 60.0;
    CNode* a = node(0, 0, 0, edAll);
    CNode* c = node(0, 0, b, edAll);
    member(a, c, 1e3, 1e7, 1e7, 1e7);
    CChain outline(ectArea);
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {0.0, b}, {L, b}, {L, 0.0}})
        outline.addPoint(CCoordinate(x, 0, z));
    CArea* strip = slabArea(outline, 4.0, 0.3, 0.0);
    ASSERT_TRUE(theModel.add(strip));
    ASSERT_EQ(theModel.createMissingAreaSides(), 4);
    CAreaSide* free = theModel.sideBetween(CCoordinate(L, 0, 0), CCoordinate(L, 0, b));
    ASSERT_TRUE(free);
    CServiceCase* bend = serviceCase("Bend");
    auto* sideLoad = new CAreaSideLoad(QStringLiteral("Bend"));
    sideLoad->side(*free);
    sideLoad->type(nlLoad);
    sideLoad->direction(edRZ);
    sideLoad->magnitude(120.0, 0);
    ASSERT_TRUE(bend->add(sideLoad));
    CServiceCase* floor = serviceCase("Floor");
    auto* areaLoad = new CAreaLoad;
    areaLoad->area(strip);
    areaLoad->magnitude(-0.001, 0);
    ASSERT_TRUE(floor->add(areaLoad));
    theAreaManager.totalElementCount(64);
    compareWithGolden("clamped-strip");
}
