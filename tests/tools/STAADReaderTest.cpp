// The STAAD input reader: small files per block with the model they make, units as a table, lists
// and REPEAT forms, the edge cases of supports, materials and loads, errors with their line and
// column (the open project unchanged), and the writer's golden file read back.
#include "tools/STAADReader.h"
#include "tools/STAADWriter.h"

#include "BVUser/Controller.h"
#include "QMTCore/CoreMath.h"
#include "QMTData/DataLibrary.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"
#include "toolkit/core/MessageBoxResponder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Lengths are held in inches and forces in kips, so 1 m = 39.37 in and 1 kN = 0.2248 kip. Expected
// values for metric files are built from these two factors.
constexpr double kMeter = 1.0 / 0.0254;
constexpr double kKilonewton = 1.0 / 4.4482216152605;

// The reader works on the global project, model and controller, so nothing is private to one test
// but the temporary directory and the last answer. Each test therefore starts and ends with an
// empty project, and tests that loop over a table call clearProject themselves between rows when a
// row must not see the objects of the row before.
class STAADReaderTest : public testing::Test
{
protected:
    void SetUp() override { clearProject(); }
    // Batch mode is a global switch. It is turned off here rather than in the tests that turn it
    // on, because a failed ASSERT returns from a test early and would leave the mode on for the
    // next one.
    void TearDown() override
    {
        clearProject();
        setBatchMode(false);
    }
    // Besides emptying the project this leaves it marked as saved, so a read that follows does not
    // stop at the question about losing unsaved changes. Tests that want the question add a node
    // afterwards.
    static void clearProject()
    {
        theController.resetNewProject();
        theController.newProjectSetup(true);
    }
    // Writes the text as a file and reads it; the answer is the reader's error (its whole answer is
    // kept in m_read).
    QString read(const QByteArray& text, const QString& name = QStringLiteral("model.std"))
    {
        // The same file name serves every read of a test unless another is given, hence Truncate
        // below: a shorter text must not keep the tail of a longer one.
        m_path = m_dir.filePath(name);
        QFile file(m_path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        // Closing writes out Qt's buffer. The reader opens the file by its path, so without this
        // it could find the text cut short.
        file.close();
        m_read = ReadSTAADFile(m_path);
        return m_read.error;
    }
    // Success is a null error string. ASSERT needs a function that returns void and leaves just
    // this helper, so after a failed read the calling test still runs on with whatever model is
    // open.
    void readOk(const QByteArray& text)
    {
        const QString error = read(text);
        ASSERT_TRUE(error.isNull()) << error.toStdString();
    }
    // Objects are looked up by name, since the reader uses the file's numbers as names. The answer
    // is null when there is no such joint, which the tests rely on to show that a project was
    // replaced or kept.
    static CNode* node(int n) { return theModel.nodeByName(QString::number(n)); }
    static CMember* member(int n) { return static_cast<CMember*>(theModel.element(eeMember, QString::number(n))); }
    static CPlanar* plate(int n) { return static_cast<CPlanar*>(theModel.element(eePlanar, QString::number(n))); }
    // The index is the position among the service cases, counted from 1, and not the number in the
    // file: a file whose only case is LOAD 3 has it at serviceCase(1).
    static CServiceCase* serviceCase(int i) { return static_cast<CServiceCase*>(theProject.loadCase(lcService, i)); }

    QTemporaryDir m_dir;
    QString m_path;
    // Kept whole so that a test can also look at the commands and lines the reader left out, which
    // are reported without being errors.
    CSTAADReadResult m_read;
};

} // namespace

TEST_F(STAADReaderTest, AHandWrittenTwoStoreyFrameBecomesItsModel)
{
    // REPEAT 2 0 12 0 copies the three joints twice, 12 ft higher each time, numbering on by 3: 4
    // to 6, then 7 to 9. REPEAT ALL 1 5 3 copies all five members once with 5 added to member
    // numbers and 3 to joint numbers, so member 1 (1 to 4) gives member 6 (4 to 7).
    readOk("STAAD PLANE TWO STOREY FRAME\n"
           "UNIT FEET KIP\n"
           "JOINT COORD\n"
           "1 0 0 0; 2 20 0 0; 3 40 0 0\n"
           "REPEAT 2 0 12 0\n"
           "MEMB INCI\n"
           "1 1 4; 2 2 5; 3 3 6\n"
           "4 4 5; 5 5 6\n"
           "REPEAT ALL 1 5 3\n"
           "SUPPORTS\n"
           "1 TO 3 FIXED\n"
           "LOAD 1 DEAD\n"
           "JOINT LOAD\n"
           "4 FX 5\n"
           "FINISH\n");
    EXPECT_EQ(theProject.title(), "TWO STOREY FRAME");
    EXPECT_EQ(theStructure.type, esPlaneFrame);
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 9);
    // Joint 6 is the first copy of joint 3: 40 ft x 12 = 480 in. Joint 9 is the second copy, at 2
    // x 12 ft = 24 ft, or 288 in.
    EXPECT_DOUBLE_EQ(node(6)->x(), 480.0);
    EXPECT_DOUBLE_EQ(node(9)->y(), 288.0);
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 10);
    EXPECT_EQ(member(6)->node(1), node(4));
    EXPECT_EQ(member(6)->node(2), node(7));
    // The last copy: member 5 (joints 5 and 6) plus 5 and 3 gives member 10 from joint 8 to joint
    // 9.
    EXPECT_EQ(member(10)->node(1), node(8));
    EXPECT_EQ(member(10)->node(2), node(9));
    EXPECT_TRUE(node(2)->isFixed(edAll));
    EXPECT_TRUE(node(4)->isFree(edAll));
    ASSERT_EQ(theProject.loadCases(lcService), 1);
    EXPECT_EQ(serviceCase(1)->name(), "1: DEAD");
    EXPECT_EQ(serviceCase(1)->loadSource(), lsDead);
    ASSERT_EQ(serviceCase(1)->nodalLoads(false), 1);
    EXPECT_EQ(serviceCase(1)->nodalLoad(1, false)->node(), node(4));
    EXPECT_DOUBLE_EQ(serviceCase(1)->nodalLoad(1, false)->magnitude(0), 5.0);
    EXPECT_TRUE(m_read.ignoredCommands.isEmpty()) << "FINISH leaves nothing of the model out";
    EXPECT_TRUE(m_read.passedOver.isEmpty()) << m_read.passedOver.join('\n').toStdString();
    // The read is one new project: nothing to undo.
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

// Each row puts a UNIT command before the joints, between the joints and the loads, or in neither
// place. A conversion applied once for the whole file, or at its end, would fail the rows in which
// the two blocks differ.
TEST_F(STAADReaderTest, UnitsInForceAreTheNearestBeforeEachBlock)
{
    // Coordinates and loads are all 1 in the file, so the value read is the conversion factor
    // itself. With no UNIT at all the factors are 1, as inches and kips are what the model holds.
    struct Case
    {
        const char* what;
        const char* before; // commands before the joint block
        const char* after;  // commands between the joint block and the load block
        double length;      // internal units per file length unit for the joints
        double force;       // for the joint load, per file force unit
        double loadLength;  // for the joint load's moment arm
    } cases[] = {
        {"none", "", "", 1, 1, 1},
        {"kilometres", "UNIT KM KNS\n", "", 1000 * kMeter, kKilonewton, 1000 * kMeter},
        {"meganewtons", "UNIT METER MNS\n", "", kMeter, 1000 * kKilonewton, kMeter},
        {"UNIT after a block", "", "UNIT FEET\n", 1, 1, 12},
        {"a later UNIT naming only a force", "UNIT METER KNS\n", "UNIT KIP\n", kMeter, 1, kMeter},
    };
    for (const Case& c : cases) {
        clearProject();
        // The joints are read under the first UNIT and the load under the second. In the last row
        // UNIT KIP changes the force alone: the metre stays in force, and the moment of 1 becomes
        // 39.37 kip-in.
        readOk(QByteArray("STAAD SPACE\n") + c.before + "JOINT COORD\n1 1 0 0\n2 0 1 0\n" + c.after
               + "LOAD 1\nJOINT LOAD\n1 FX 1 MZ 1\n");
        EXPECT_NEAR(node(1)->x(), c.length, 1e-9 * c.length) << c.what;
        // FX and MZ on one line make two loads, the force first and the moment second; the checks
        // below depend on that order.
        ASSERT_EQ(serviceCase(1)->nodalLoads(false), 2) << c.what;
        EXPECT_NEAR(serviceCase(1)->nodalLoad(1, false)->magnitude(0), c.force, 1e-9) << c.what;
        // A moment takes both factors. For kN and km that is 0.2248 x 39370 = about 8851 kip-in,
        // hence a wider tolerance than for the force.
        EXPECT_NEAR(serviceCase(1)->nodalLoad(2, false)->magnitude(0), c.force * c.loadLength, 1e-6) << c.what;
    }
}

TEST_F(STAADReaderTest, ListsAndRepeatFormsNameTheirObjects)
{
    // The joint line generates joints 1 to 10 evenly over 90 in, 10 in apart, so joint 4 is at 30.
    // The member line makes members 1 to 3 along joints 1 to 4, and REPEAT ALL 2 3 3 two more sets
    // of three. The supports stand before the members on purpose: the blocks need not come in a
    // fixed order.
    readOk("STAAD SPACE\nJOINT COORD\n1 0 0 0 10 90 0 0\n"
           "SUPPORTS\n1 TO 4 PINNED\n5 TO 9 BY 2 FIXED\n"
           "MEMB INCI\n1 1 2 3\nREPEAT ALL 2 3 3\n");
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 10);
    EXPECT_DOUBLE_EQ(node(4)->x(), 30.0);
    for (int n : {1, 2, 3, 4}) {
        EXPECT_TRUE(node(n)->isFixed(edTranslations)) << n;
        EXPECT_TRUE(node(n)->isFree(edRotations)) << n;
    }
    // 5 TO 9 BY 2 names 5, 7 and 9. The joints in between, and joint 10 past the end, must stay
    // free, which the next loop checks.
    for (int n : {5, 7, 9})
        EXPECT_TRUE(node(n)->isFixed(edAll)) << n;
    for (int n : {6, 8, 10})
        EXPECT_TRUE(node(n)->isFree(edAll)) << n;
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 9);
    EXPECT_EQ(member(3)->node(2), node(4));
    // Member 3 (joints 3 and 4) copied twice with steps of 3 and 3 ends as member 9 on joints 9
    // and 10.
    EXPECT_EQ(member(9)->node(1), node(9));
    EXPECT_EQ(member(9)->node(2), node(10));

    clearProject();
    // With ALL the repeat takes the joints made so far, here two, and adds 5 to Z in each of two
    // copies. Joint 6 is joint 2 in the second copy, at Z = 2 x 5 = 10. ALL as a support list must
    // then include the generated joints too.
    readOk("STAAD SPACE\nJOINT COORD\n1 0 0 0; 2 1 0 0\nREPEAT ALL 2 0 0 5\nSUPPORTS\nALL FIXED\n");
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 6);
    EXPECT_DOUBLE_EQ(node(6)->z(), 10.0);
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(node(n)->isFixed(edAll)) << n;
}

TEST_F(STAADReaderTest, SupportsWithReleasesAndSprings)
{
    // Joint 3 is supported before joint 1 and joint 2 does not exist, so the supports must be
    // matched by joint number and not by position.
    readOk(
        "STAAD SPACE\nUNIT FEET KIP\nJOINT COORD\n1 0 0 0\n3 1 0 0\nSUPPORTS\n3 FIXED BUT FX MZ KFY 100\n1 PINNED\n");
    const CNode* n3 = node(3);
    // FIXED BUT starts from a full fixity and takes away what is listed: FX and MZ go, while Z, RX
    // and RY stay held.
    EXPECT_TRUE(n3->isFree(edX));
    EXPECT_TRUE(n3->isFree(edRZ));
    EXPECT_TRUE(n3->isFixed(edZ | edRX | edRY));
    // The spring carries the joint in Y: the support there gives way to it.
    EXPECT_TRUE(n3->isFree(edY));
    ASSERT_EQ(theModel.elements(eeSpring, EScope::All).size(), 1);
    const auto* spring = static_cast<const CSpring*>(theModel.element(eeSpring, 1, EScope::All));
    EXPECT_EQ(spring->node(), n3);
    EXPECT_FALSE(spring->isRotational());
    // The direction cosines are indexed from 0 for X, so index 1 is Y, the direction that KFY
    // names.
    EXPECT_DOUBLE_EQ(spring->cosine(1), 1.0);
    // The stiffness is force per length, so the length unit divides: 100 kip/ft is 100 / 12 =
    // 8.333 kip/in. Multiplying by 12, as for a coordinate, would give 1200.
    EXPECT_NEAR(spring->stiffness(), 100.0 / 12.0, 1e-12);
    EXPECT_TRUE(node(1)->isFixed(edTranslations));
    EXPECT_TRUE(node(1)->isFree(edRotations));
}

TEST_F(STAADReaderTest, SectionsMaterialsAndConstants)
{
    // Both members come from one generation: 1 1 2 2 makes member 1 on joints 1 and 2 and member 2
    // on joints 2 and 3. The file gives one section by its values and the other by its depth and
    // width, and names WOOD twice with different moduli.
    readOk("STAAD SPACE\nJOINT COORD\n1 0 0 0 3 200 0 0\nMEMB INCI\n1 1 2 2\n"
           "MEMB PROP\n1 PRIS AX 10 IZ 400 IY 100 IX 1.5\n2 PRIS YD 12 ZD 6\n"
           "MEMBER RELEASE\n1 START MZ\n2 END MY MZ\n"
           "DEFINE MATERIAL START\nISOTROPIC WOOD\nE 1600\nISOTROPIC WOOD\nE 9999\nEND DEFINE MATERIAL\n"
           "CONSTANTS\nMATERIAL STEEL ALL\nMATERIAL WOOD MEMB 2\nBETA 90 MEMB 1\n");
    const CProperty& p1 = member(1)->property(1);
    EXPECT_DOUBLE_EQ(p1.area(0), 10.0);
    // The indices of the moments of inertia follow the local axes: 0 is IX (torsion), 1 is IY and
    // 2 is IZ. IZ and IY differ in the file so that a swap of the two would show.
    EXPECT_DOUBLE_EQ(p1.momentOfInertia(2), 400.0);
    EXPECT_DOUBLE_EQ(p1.momentOfInertia(1), 100.0);
    EXPECT_DOUBLE_EQ(p1.momentOfInertia(0), 1.5);
    EXPECT_EQ(p1.type(), eptStandard); // a parametric section of the file's own values
    EXPECT_NEAR(p1.beta(), M_PI / 2, 1e-12);
    const CProperty& p2 = member(2)->property(1);
    // YD 12 and ZD 6 describe a rectangle: area 12 x 6 = 72, and IZ = 6 x 12^3 / 12 = 864, with
    // the depth cubed.
    EXPECT_DOUBLE_EQ(p2.area(0), 72.0);
    EXPECT_DOUBLE_EQ(p2.momentOfInertia(2), 6.0 * 12 * 12 * 12 / 12);
    EXPECT_EQ(p2.type(), eptStandard);
    // The ends are numbered 1 for START and 2 for END. The end that was not named must keep a
    // release code of 0.
    EXPECT_EQ(member(1)->releaseCode(1), edRZ);
    EXPECT_EQ(member(1)->releaseCode(2), 0);
    EXPECT_EQ(member(2)->releaseCode(2), edRY | edRZ);
    // The first definition of a name wins; STEEL for ALL without a definition assigns nothing.
    EXPECT_DOUBLE_EQ(member(2)->material().modulusOfElasticity(), 1600.0);
    EXPECT_EQ(member(2)->material().name(), "WOOD");
    EXPECT_NE(member(1)->material().name(), "STEEL");

    clearProject();
    // Unlike STEEL for ALL above, a material without a definition is taken from the library when
    // members are listed by number. Two lines name member 1 and the later one counts, so it ends
    // with CONCRETE.
    readOk("STAAD SPACE\nJOINT COORD\n1 0 0 0 2 100 0 0\nMEMB INCI\n1 1 2\nCONSTANTS\nMATERIAL STEEL MEMB 1\n"
           "MATERIAL CONCRETE MEMB 1\n");
    EXPECT_EQ(member(1)->material().name(), "CONCRETE");
    // Ec = 57,000 sqrt(f'c) psi for 4,000 psi.
    EXPECT_NEAR(member(1)->material().modulusOfElasticity(), 57.0 * std::sqrt(4000.0), 1e-9);
}

TEST_F(STAADReaderTest, LoadCasesAndTheirLoads)
{
    // Both combinations name cases the file does not have. Combination 5 loses its term for case 7
    // and keeps two; combination 6 has no other term than case 8 and is not made at all.
    readOk("STAAD SPACE\nUNIT FEET KIP\nJOINT COORD\n1 0 0 0 2 20 0 0\n4 0 0 20 5 20 0 20\n"
           "MEMB INCI\n1 1 2\nELEMENT INCIDENCES SHELL\n10 1 2 5 4\nELEMENT PROPERTY\n10 TH 0.5\n"
           "LOAD 1 LOADTYPE Dead TITLE dead load\nSELFWEIGHT Y -1.1\n"
           "MEMBER LOAD\n1 UNI GY 2\n1 UNI PY 2\n1 UNI Y 2\n"
           "ELEMENT LOAD\n10 PR GY 0.5\n10 TRAP GY X 1 2\n"
           "LOAD 2 LIVE\nJOINT LOAD\n1 FX 10 FY 5\n2 FY 3\n2 FY -3\n"
           "LOAD COMB 5 BOTH\n1 1.2 2 1.6 7 3\n"
           "LOAD COMB 6 NOTHING\n8 1\n");
    // Thickness is a length like any other: 0.5 ft is 6 in.
    EXPECT_DOUBLE_EQ(plate(10)->thickness(), 6.0);
    ASSERT_EQ(theProject.loadCases(lcService), 2);
    CServiceCase* dead = serviceCase(1);
    EXPECT_EQ(dead->name(), "1: dead load");
    EXPECT_EQ(dead->loadSource(), lsDead);
    // The factor on SELFWEIGHT keeps its sign and goes to index 1, the Y direction, rather than
    // becoming a load in the list. The loads counted below do not include it.
    EXPECT_EQ(dead->selfWeight(), int(swFactored));
    EXPECT_DOUBLE_EQ(dead->gravityFactor(1), -1.1);
    ASSERT_EQ(dead->elementLoads(eeMember, false), 3);
    const auto* gy = static_cast<const CMemberLoad*>(dead->elementLoad(eeMember, 1, false));
    const auto* py = static_cast<const CMemberLoad*>(dead->elementLoad(eeMember, 2, false));
    const auto* y = static_cast<const CMemberLoad*>(dead->elementLoad(eeMember, 3, false));
    // Kip per foot becomes kip per inch, so 2 is divided by 12. The three member loads have equal
    // values and differ in direction word alone: GY is global along the member's length, PY global
    // on its projected length, Y local.
    EXPECT_DOUBLE_EQ(gy->magnitude(0), 2.0 / 12.0);
    EXPECT_TRUE(gy->isGlobal());
    EXPECT_FALSE(gy->onProjectedLength());
    EXPECT_TRUE(py->isGlobal());
    EXPECT_TRUE(py->onProjectedLength());
    EXPECT_FALSE(y->isGlobal());
    ASSERT_EQ(dead->elementLoads(eePlanar, false), 2);
    const auto* pressure = static_cast<const CPlanarLoad*>(dead->elementLoad(eePlanar, 1, false));
    // Plate 10's local z faces -Y: an upward pressure (GY) is a negative one on it.
    EXPECT_DOUBLE_EQ(pressure->magnitude(0), -0.5 / 144.0);
    const auto* trap = static_cast<const CPlanarLoad*>(dead->elementLoad(eePlanar, 2, false));
    // TRAP with X runs from 1 to 2 along the plate's local x. The corners are joints 1, 2, 5 and
    // 4, so corners 0 and 3 lie at the start edge and corners 1 and 2 at the far one.
    EXPECT_DOUBLE_EQ(trap->magnitude(0), trap->magnitude(3));
    EXPECT_DOUBLE_EQ(trap->magnitude(1), trap->magnitude(2));
    // Pressure is force per area, so the length factor is squared: 2 kip/ft2 is 2 / 144 ksi. The
    // sign turns because the plate faces down.
    EXPECT_DOUBLE_EQ(trap->magnitude(2), -2.0 / 144.0);

    CServiceCase* live = serviceCase(2);
    EXPECT_EQ(live->loadSource(), lsLive);
    // FX 10 FY 5 on one line: both; the two loads on joint 2 cancel and leave none.
    ASSERT_EQ(live->nodalLoads(false), 2);
    EXPECT_EQ(live->nodalLoad(2, false)->direction(), edY);

    ASSERT_EQ(theProject.loadCases(lcFactored), 1);
    // The lookup is again by position; the 5 of LOAD COMB 5 survives in the name.
    const auto* both = static_cast<const CFactoredCase*>(theProject.loadCase(lcFactored, 1));
    EXPECT_EQ(both->name(), "5: BOTH");
    EXPECT_EQ(both->contributingCases(), 2);
    // Factors are asked for by the case itself. This shows that the terms were tied to the right
    // cases by their file numbers.
    EXPECT_DOUBLE_EQ(both->factor(dead), 1.2);
    EXPECT_DOUBLE_EQ(both->factor(live), 1.6);
}

TEST_F(STAADReaderTest, APressureAlongAGlobalAxisActsThatWayWhicheverWayThePlateFaces)
{
    // Plate 1 is numbered so that its local z faces down (-Y), plate 2 so that it faces up, plate 3
    // stands upright facing +Z. Each gets a downward pressure (GY -1), a pressure along -Z (GZ -1)
    // and a pressure of its own normal (no direction, 1).
    readOk("STAAD SPACE\nUNIT INCHES KIP\nJOINT COORD\n1 0 0 0; 2 10 0 0; 3 10 0 10; 4 0 0 10\n"
           "5 20 0 0; 6 20 0 10; 7 20 10 10; 8 10 10 10\n"
           "ELEMENT INCIDENCES SHELL\n1 1 2 3 4\n2 2 3 6 5\n3 3 6 7 8\nELEMENT PROPERTY\n1 TO 3 TH 1\n"
           "LOAD 1 DOWN\nELEMENT LOAD\n1 TO 3 PR GY -1\n"
           "LOAD 2 SOUTH\nELEMENT LOAD\n1 TO 3 PR GZ -1\n"
           "LOAD 3 NORMAL\nELEMENT LOAD\n1 TO 3 PR 1\n");
    // The force per area a load puts on its plate, in global terms.
    auto force = [](const CServiceCase* lc, int plateNumber, int axis) {
        for (int i = 1, n = lc->elementLoads(eePlanar, false); i <= n; ++i) {
            const auto* load = static_cast<const CPlanarLoad*>(lc->elementLoad(eePlanar, i, false));
            if (load->planar() != plate(plateNumber))
                continue;
            double axes[3][3];
            load->planar()->transformationMatrix(axes);
            return load->magnitude(0) * axes[2][axis];
        }
        // A function with a return value cannot use ASSERT, so the failure is recorded and 0
        // returned. For the checks that expect 0 this matters: a plate without any load then fails
        // instead of passing by chance.
        ADD_FAILURE() << "no load on plate " << plateNumber;
        return 0.0;
    };
    ASSERT_EQ(theProject.loadCases(lcService), 3);
    // These three ASSERTs check the setting and not the reader's loads. If the plates did not face
    // down, up and +Z, the force checks below would prove nothing about the sign.
    double axes[3][3];
    plate(1)->transformationMatrix(axes);
    ASSERT_DOUBLE_EQ(axes[2][1], -1.0);
    plate(2)->transformationMatrix(axes);
    ASSERT_DOUBLE_EQ(axes[2][1], 1.0);
    plate(3)->transformationMatrix(axes);
    ASSERT_NEAR(axes[2][2], 1.0, 1e-12);

    EXPECT_DOUBLE_EQ(force(serviceCase(1), 1, 1), -1.0);
    // Plates 1 and 2 face opposite ways and must still be pushed the same way, so their stored
    // magnitudes have opposite signs.
    EXPECT_DOUBLE_EQ(force(serviceCase(1), 2, 1), -1.0);
    EXPECT_NEAR(force(serviceCase(1), 3, 1), 0.0, 1e-12); // no part of it is normal to the wall
    // Plate 1 lies flat, so a pressure along Z has no part normal to it. The wall, plate 3, takes
    // the whole of it in the next check.
    EXPECT_NEAR(force(serviceCase(2), 1, 2), 0.0, 1e-12);
    EXPECT_NEAR(force(serviceCase(2), 3, 2), -1.0, 1e-12);
    // Without a direction the pressure is the plate's own, as written.
    for (int n = 1; n <= 3; ++n)
        EXPECT_DOUBLE_EQ(static_cast<const CPlanarLoad*>(serviceCase(3)->elementLoad(eePlanar, n, false))->magnitude(0),
                         1.0);
}

// A case with the structure's weight is a dead-load case whatever its title or type says; others
// are dead only by a title or type that starts with DEAD.
TEST_F(STAADReaderTest, ACaseWithSelfWeightIsADeadLoadCase)
{
    // The second row is the telling one: the type says LIVE, yet SELFWEIGHT makes the case dead.
    // The third is dead by its title alone, and the last falls to live for want of both.
    const struct
    {
        const char* lines;
        ETLoadSource source;
        int selfWeight;
    } cases[] = {
        {"LOAD 1 TITLE SELF WEIGHT\nSELFWEIGHT Y -1", lsDead, swFactored},
        {"LOAD 1 LOADTYPE LIVE TITLE STRUCTURE\nSELFWEIGHT Y -1\nJOINT LOAD\n1 FX 1", lsDead, swFactored},
        {"LOAD 1 TITLE DEAD\nJOINT LOAD\n1 FX 1", lsDead, swNone},
        {"LOAD 1 TITLE ROOF\nJOINT LOAD\n1 FX 1", lsLive, swNone},
    };
    for (const auto& c : cases) {
        clearProject();
        readOk(QByteArray("STAAD SPACE\nJOINT COORD\n1 0 0 0\n2 10 0 0\nMEMBER INCI\n1 1 2\n") + c.lines + "\n");
        ASSERT_EQ(theProject.loadCases(lcService), 1) << c.lines;
        EXPECT_EQ(serviceCase(1)->loadSource(), c.source) << c.lines;
        // The source and the weight are checked apart, since a case can be dead by its title
        // without carrying the structure's weight.
        EXPECT_EQ(serviceCase(1)->selfWeight(), c.selfWeight) << c.lines;
    }
}

// A batch run passes over a distributed member load that starts where it ends (past the member's
// start) and reads the rest of the case.
TEST_F(STAADReaderTest, ABatchRunPassesOverALoadOfNoLength)
{
    // Set before the read, because the mode decides how the reader deals with such loads; TearDown
    // turns it off again.
    setBatchMode(true);
    // The first two loads start and end at the same place, 5 ft and 4 ft, and are the ones left
    // out. The third gives no positions and so covers the member; the fourth runs from 2 ft to 6
    // ft.
    readOk("STAAD PLANE\nUNIT FEET KIP\nJOINT COORD\n1 0 0 0\n2 10 0 0\nMEMBER INCI\n1 1 2\n"
           "LOAD 1 DEAD\nMEMBER LOAD\n1 UNI GY -1 5 5\n1 TRAP GY -1 -2 4 4\n1 UNI GY -2\n1 UNI GY -3 2 6\n");
    ASSERT_EQ(theProject.loadCases(lcService), 1);
    const CServiceCase* lc = serviceCase(1);
    // Two of four loads remain and take positions 1 and 2, so the loads left out leave no gap in
    // the list.
    ASSERT_EQ(lc->elementLoads(eeMember, false), 2);
    const auto* full = static_cast<const CMemberLoad*>(lc->elementLoad(eeMember, 1, false));
    const auto* part = static_cast<const CMemberLoad*>(lc->elementLoad(eeMember, 2, false));
    EXPECT_DOUBLE_EQ(full->magnitude(0), -2.0 / 12.0);
    EXPECT_TRUE(full->fullLength());
    EXPECT_DOUBLE_EQ(part->magnitude(0), -3.0 / 12.0);
    // Offsets are lengths from the member's start: 2 ft = 24 in and 6 ft = 72 in. The magnitude is
    // divided by 12 instead, as it is force per length.
    EXPECT_DOUBLE_EQ(part->offset(0), 24.0);
    EXPECT_DOUBLE_EQ(part->offset(1), 72.0);
}

// A file written from a project read from STAAD carries the case names, numbers included, as its
// titles: reading it again keeps one number, the file's.
TEST_F(STAADReaderTest, ATitleThatStartsWithACaseNumberKeepsOneNumber)
{
    struct Case
    {
        const char* line;
        const char* name;
    };
    // A leading number and colon are taken off the title before the file's number is put in front.
    // The last row keeps its 2, because a word stands between the number and the colon.
    const Case cases[] = {
        {"LOAD 1 TITLE DEAD", "1: DEAD"},
        {"LOAD 1 TITLE 1: DEAD", "1: DEAD"},
        {"LOADING 2 7: WIND X", "2: WIND X"},       // the file's number, not the title's
        {"LOAD 3 TITLE 12:30 RUN", "3: 12:30 RUN"}, // a time, not a case number
        {"LOAD 4 TITLE 2 PEOPLE: LIVE", "4: 2 PEOPLE: LIVE"},
    };
    for (const Case& c : cases) {
        clearProject();
        // Each row is a file with one case, so the case is at position 1 whatever number its line
        // carries.
        readOk(QByteArray("STAAD SPACE\nJOINT COORD\n1 0 0 0\n") + c.line + "\nJOINT LOAD\n1 FX 1\n");
        ASSERT_EQ(theProject.loadCases(lcService), 1) << c.line;
        EXPECT_EQ(serviceCase(1)->name(), QString::fromLatin1(c.name)) << c.line;
    }

    // Read, written and read again: the same names.
    clearProject();
    readOk("STAAD SPACE\nJOINT COORD\n1 0 0 0\n2 10 0 0\nMEMBER INCI\n1 1 2\n"
           "LOAD 1 TITLE DEAD\nJOINT LOAD\n2 FY -1\nLOAD 2 TITLE LIVE\nJOINT LOAD\n2 FY -2\n"
           "LOAD COMB 3 STRENGTH\n1 1.2 2 1.6\n");
    // The names are copied out before the project is cleared, because the cases they come from
    // belong to that project.
    const QStringList first = {serviceCase(1)->name(), serviceCase(2)->name(),
                               theProject.loadCase(lcFactored, 1)->name()};
    EXPECT_EQ(first, (QStringList{"1: DEAD", "2: LIVE", "3: STRENGTH"}));
    const QString written = m_dir.filePath(QStringLiteral("written.std"));
    // The writer answers like the reader's error: a null string means that the file was written.
    ASSERT_TRUE(writeSTAAD(written).isNull());
    clearProject();
    ASSERT_TRUE(ReadSTAADFile(written).ok());
    ASSERT_EQ(theProject.loadCases(lcService), 2);
    ASSERT_EQ(theProject.loadCases(lcFactored), 1);
    // Without the removal of leading numbers the second read would give "1: 1: DEAD", and each
    // further round would add one more.
    EXPECT_EQ((QStringList{serviceCase(1)->name(), serviceCase(2)->name(), theProject.loadCase(lcFactored, 1)->name()}),
              first);
}

TEST_F(STAADReaderTest, ACombinationKeepsItsFirst99Entries)
{
    QByteArray text = "STAAD SPACE\nJOINT COORD\n1 0 0 0\nLOAD 1 A\nJOINT LOAD\n1 FX 1\nLOAD COMB 2 MANY\n";
    for (int i = 0; i < 100; ++i)
        text += "1 0.5 ";
    text += "\n";
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Only 99 dependent cases are permitted in Load Combinations, the rest are ignored"),
                 IDOK);
    readOk(text);
    // With the box answered by OK the read goes on, and the combination is still made.
    ASSERT_EQ(theProject.loadCases(lcFactored), 1);

    clearProject();
    // The same text again without anyone to answer: the batch run turns the note into an error
    // that stops the read.
    setBatchMode(true);
    const QString error = read(text);
    EXPECT_TRUE(error.startsWith(QStringLiteral("A maximum of 99 dependent cases are permitted per load combination.")))
        << error.toStdString();
    // Each entry "1 0.5 " is 6 characters long, so the 100th starts after 99 x 6 = 594 characters,
    // at column 595. The error points at the first entry too many.
    EXPECT_TRUE(error.contains(QStringLiteral("Line 8, column 595"))) << error.toStdString();
}

TEST_F(STAADReaderTest, ErrorsNameTheLineAndColumnAndLeaveTheOpenProject)
{
    // Seven lines that read without error. Each row of the table replaces one of them, so the
    // error expected can come from that line alone.
    const QByteArray good = "STAAD SPACE\nJOINT COORD\n1 0 0 0\n2 10 0 0\nMEMB INCI\n1 1 2\nFINISH\n";
    struct Case
    {
        const char* what;
        int line;
        const char* bad;
        const char* says;
        // Errors of form are found before the question about the open project is put. Errors of
        // meaning, such as a member on a missing joint, come after the answer Yes, and must leave
        // the old project in place all the same.
        bool parses; // a file that parses asks before it replaces the project
    } cases[] = {
        {"first line", 1, "STAAD SPAZE", "Error on line 1 at position 7", false},
        {"a middle line", 4, "2 10 O 0", "Error on line 4 at position 6", false},
        {"a missing joint", 6, "1 1 3", "Invalid node numbers in MEMBER INCIDENCES\n\nLine 6, column 1: 1 1 3", true},
        {"equal joints", 6, "1 2 2", "Invalid node numbers in MEMBER INCIDENCES\n\nLine 6, column 1", true},
        {"last line", 7, "FINISHED", "Error on line 7 at position 1", false},
    };
    // The whole table runs with both line endings. The carriage return must change neither the
    // line number nor the column.
    for (const bool crlf : {false, true})
        for (const Case& c : cases) {
            // The open project: one node of its own, changed and not saved.
            clearProject();
            // The node has the name 77, which no file here uses, so finding it afterwards proves
            // that the old model is still there. Adding it also leaves the project unsaved, which
            // brings up the question.
            auto* own = new CNode(1, 2, 3);
            own->name(QStringLiteral("77"));
            ASSERT_TRUE(theController.add(own));
            bvtest::ScriptedMessageBoxes boxes;
            if (c.parses)
                boxes.expect(
                    QStringLiteral(
                        "This will start a new project, unsaved changes will be lost! Choose 'Yes' to continue."),
                    IDYES);
            QList<QByteArray> lines = good.split('\n');
            // The table counts lines from 1, as the messages do, while the list counts from 0.
            lines[c.line - 1] = c.bad;
            const QString error = read(lines.join(crlf ? "\r\n" : "\n"));
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.says))) << c.what << ":\n" << error.toStdString();
            ASSERT_EQ(theModel.nodes(EScope::All).size(), 1) << c.what;
            EXPECT_NE(node(77), nullptr) << c.what;
            // A refused read must not mark the project as saved either, or the user's changes
            // could later be dropped without a question.
            EXPECT_FALSE(theController.isProjectSaved()) << c.what;
        }
}

// A PLANE structure has every joint in the X-Y plane; a file that puts one off it, by its
// coordinates, a generation or a REPEAT, is refused with the line and the open project stays.
TEST_F(STAADReaderTest, AJointOffThePlaneOfAPlaneStructureIsRefused)
{
    // The first two rows are controls: a plane frame that stays in its plane, and the same kind of
    // offset in a SPACE structure, where it is allowed. In the generation row joint 2 is made
    // halfway to joint 3, at Z = -2 ft, and is the first one off the plane, though the line never
    // names it.
    struct Case
    {
        const char* what;
        const char* type;
        const char* joints;
        const char* says; // null: the file is read
    } cases[] = {
        {"a plane frame in its plane", "PLANE", "1 0 0 0\n2 10 0 0\n", nullptr},
        {"a space frame off the plane", "SPACE", "1 0 0 0\n2 10 0 5\n", nullptr},
        {"a plane frame with a joint off it", "PLANE", "1 0 0 0\n2 10 0 5\n",
         "Joint 2 lies off the X-Y plane of a PLANE structure (its Z is not 0)\n\nLine 5, column 1: 2 10 0 5"},
        {"a generation leaving the plane", "PLANE", "1 0 0 0 3 20 0 -4\n", "Joint 2 lies off the X-Y plane"},
        {"a REPEAT leaving the plane", "PLANE", "1 0 0 0\n2 10 0 0\nREPEAT 1 0 0 12\n",
         "Joint 3 lies off the X-Y plane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearProject();
        auto* own = new CNode(1, 2, 0);
        own->name(QStringLiteral("77"));
        ASSERT_TRUE(theController.add(own));
        bvtest::ScriptedMessageBoxes boxes;
        // The question is expected in each row, refused or not, because the check on the plane is
        // made after the file has been parsed and the answer given.
        boxes.expect(
            QStringLiteral("This will start a new project, unsaved changes will be lost! Choose 'Yes' to continue."),
            IDYES);
        const QString error = read(QByteArray("STAAD ") + c.type + "\nUNIT FEET KIP\nJOINT COORD\n" + c.joints
                                   + "MEMB INCI\n1 1 2\nFINISH\n");
        if (!c.says) {
            EXPECT_TRUE(error.isNull()) << error.toStdString();
            EXPECT_EQ(node(77), nullptr);
            // The file is in feet, so the space frame's Z of 5 becomes 60 in. The type's first
            // letter tells SPACE from PLANE.
            EXPECT_DOUBLE_EQ(node(2)->z(), c.type[0] == 'S' ? 60.0 : 0.0);
            continue;
        }
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.says))) << error.toStdString();
        ASSERT_EQ(theModel.nodes(EScope::All).size(), 1);
        // The pointer is compared, not just the name: the open project must keep its own object
        // and not a copy made when the read failed.
        EXPECT_EQ(theModel.node(1, EScope::All), own);
    }
}

// The new project is built aside: while the reader shows a note the windows still see the open
// model; a read that fails leaves the open project's own objects and undo steps; one that succeeds
// is taken over in one step, with no undo steps and unsaved.
TEST_F(STAADReaderTest, TheNewProjectIsBuiltAsideAndTakenOverInOneStep)
{
    // This responder stands in for the user and, at every box, notes whether the global model is
    // still the old one. That is the one moment at which a test can look at the model in the
    // middle of a read.
    class Watching : public CMessageBoxResponder
    {
    public:
        int respond(const Request& request) override
        {
            openModelShown.push_back(theModel.nodes(EScope::All).size() == 1
                                     && theModel.nodeByName(QStringLiteral("77")) == own);
            // The low four bits of the type hold the set of buttons. A Yes/No box is the
            // new-project question and gets Yes; other boxes are notes and get OK.
            return (request.type & 0xF) == MB_YESNO ? IDYES : IDOK;
        }
        const CNode* own = nullptr;
        std::vector<bool> openModelShown;
    } watching;
    CMessageBoxResponder* previous = AfxSetMessageBoxResponder(&watching);
    // The guard puts the former responder back on every way out, a failed ASSERT included. It is
    // declared after the local responder and so runs before that one is destroyed; otherwise the
    // global pointer would be left dangling.
    const QScopeGuard restore([previous] { AfxSetMessageBoxResponder(previous); });
    auto* own = new CNode(1, 2, 3);
    own->name(QStringLiteral("77"));
    ASSERT_TRUE(theController.add(own));
    watching.own = own;
    // Adding the node leaves an undo step. Its menu text is kept to show that a failed read
    // neither clears nor adds to the undo steps.
    const QString undo = theController.undoMenu();
    ASSERT_FALSE(undo.isEmpty());

    // The new-project question, the unknown-shape note, then a plate on a missing joint.
    const QByteArray frame = "STAAD SPACE\nJOINT COORD\n1 0 0 0\n2 10 0 0\n3 10 10 0\nMEMB INCI\n1 1 2\n"
                             "MEMBER PROPERTY AMERICAN\n1 TABLE ST W99X999\n";
    // The plate is the last thing in the file and names joint 9, which does not exist. The read
    // thus fails late, after joints, member and section have been made for the new project.
    const QString error = read(frame + "ELEMENT INCIDENCES SHELL\n10 1 2 9\n");
    EXPECT_TRUE(error.contains(QStringLiteral("Line 11, column 1"))) << error.toStdString();
    // Two entries mean that exactly two boxes came up, the question and the note on the shape, and
    // that at both the model still held just node 77.
    EXPECT_EQ(watching.openModelShown, (std::vector<bool>{true, true}));
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 1);
    EXPECT_EQ(theModel.node(1, EScope::All), own);
    EXPECT_EQ(theController.undoMenu(), undo);
    EXPECT_FALSE(theController.isProjectSaved());

    // The first read failed, so node 77 is still open and serves again as the old model. The
    // record is emptied so that the boxes of the second read are counted alone.
    watching.openModelShown.clear();
    const QString ok = read(frame + "ELEMENT INCIDENCES SHELL\n10 1 2 3\n");
    EXPECT_TRUE(ok.isNull()) << ok.toStdString();
    EXPECT_EQ(watching.openModelShown, (std::vector<bool>{true, true}));
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);
    EXPECT_EQ(node(77), nullptr);
    // The file differs from the first in one joint number. Now the new model replaces the old one
    // as a whole.
    EXPECT_NE(plate(10), nullptr);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
    EXPECT_FALSE(theController.isProjectSaved());
}

TEST_F(STAADReaderTest, NoAnswerKeepsTheOpenProject)
{
    auto* own = new CNode(1, 2, 3);
    own->name(QStringLiteral("77"));
    ASSERT_TRUE(theController.add(own));
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(
        QStringLiteral("This will start a new project, unsaved changes will be lost! Choose 'Yes' to continue."), IDNO);
    // Answering No is reported through the same error string as a failure, so a caller that tests
    // for null does not take it for a finished read.
    EXPECT_EQ(read("STAAD SPACE\nJOINT COORD\n1 0 0 0\n"), "Cancelled operation");
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 1);
    EXPECT_NE(node(77), nullptr);
}

TEST_F(STAADReaderTest, TheWritersGoldenFileReadsBackToItsModel)
{
    // This is the writer's expected output, taken from the source tree. Writer and reader are thus
    // held to one text: a change of format in the writer has to be readable here as well.
    QFile golden(QDir(bvtest::sourceDir()).filePath(QStringLiteral("tests/tools/golden/small-frame.std")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    bvtest::ScriptedMessageBoxes boxes;
    boxes.answerDefaults(); // the shape database may lack the table shape
    readOk(golden.readAll());
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 7);
    // The checks take values from each kind of block, in internal units, so that a block that is
    // read but wrongly converted shows up as well as one that is lost.
    EXPECT_DOUBLE_EQ(node(7)->z(), 360.0);
    EXPECT_TRUE(node(1)->isFixed(edAll));
    EXPECT_TRUE(node(4)->isFixed(edTranslations));
    EXPECT_TRUE(node(4)->isFree(edRotations));
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 4);
    EXPECT_EQ(member(3)->node(1), node(4));
    // A TABLE ST shape becomes a database section of the kind read from STAAD, written back as TABLE ST.
    EXPECT_EQ(member(1)->property(1).dbShapeName(), QStringLiteral("W12X26"));
    EXPECT_EQ(member(1)->property(1).type(), eptSTAADDatabase);
    EXPECT_DOUBLE_EQ(member(2)->property(1).area(0), 10.0);
    EXPECT_DOUBLE_EQ(member(2)->property(1).momentOfInertia(2), 400.0);
    // The file gives beta in degrees and the property holds radians, so a quarter turn is compared
    // with pi / 2.
    EXPECT_NEAR(member(4)->property(1).beta(), M_PI / 2, 1e-9);
    EXPECT_EQ(member(4)->material().name(), "Douglas_Fir");
    EXPECT_DOUBLE_EQ(member(4)->material().modulusOfElasticity(), 1600.0);
    ASSERT_EQ(theModel.elements(eePlanar, EScope::All).size(), 2);
    EXPECT_DOUBLE_EQ(plate(5)->thickness(), 6.0);
    EXPECT_EQ(plate(6)->node(3), node(7));
    // A lower bound is enough here, as the checks below look at the first case alone.
    ASSERT_GE(theProject.loadCases(lcService), 2);
    EXPECT_EQ(serviceCase(1)->nodalLoads(false), 1);
    EXPECT_DOUBLE_EQ(serviceCase(1)->nodalLoad(1, false)->magnitude(0), -10.0);
    EXPECT_GE(theProject.loadCases(lcFactored), 1);
}

TEST_F(STAADReaderTest, MutatedFilesAreReadOrRefusedWithALineAndTheProjectStays)
{
    // The text uses generation, REPEAT, lists, springs, releases and a combination, so a small
    // change can reach many branches. Unchanged it makes 12 joints (4 in a row, copied twice) and
    // 14 members (7, copied once), which is why 1 TO 14 fits.
    const QByteArray valid =
        "STAAD SPACE\nUNIT FEET KIP\nJOINT COORD\n1 0 0 0 4 30 0 0\nREPEAT 2 0 12 0\n"
        "MEMB INCI\n1 1 5 4\n5 5 6 7\nREPEAT ALL 1 7 4\nSUPPORTS\n1 TO 4 FIXED BUT MZ KFY 10\n"
        "MEMB PROP\n1 TO 14 PRIS AX 10 IZ 100\nCONSTANTS\nE 29000 ALL\nBETA 45 MEMB 3\n"
        "MEMB REL\n5 START MZ\nLOAD 1 LOADTYPE Dead TITLE DEAD\nSELF Y -1\nJOINT LOAD\n5 TO 8 FX 2\n"
        "MEMB LOAD\n5 TO 7 UNI GY -1\nLOAD COMB 2 C\n1 1.4\nFINISH\n";
    // The seed is fixed, so every run makes the same 300 files and the number in a failure message
    // is enough to find the file again.
    std::mt19937 rng(17);
    // Gives 0 to n - 1, and 0 for an empty range, where the remainder would divide by zero. The
    // plain remainder is used because the standard fixes the generator's numbers but not those of
    // its distributions.
    auto pick = [&rng](int n) { return n > 0 ? int(rng() % unsigned(n)) : 0; };
    int read = 0, refused = 0;
    for (int i = 0; i < 300; ++i) {
        QByteArray text = valid;
        // The four kinds of damage take turns, 75 files of each.
        switch (i % 4) {
        case 0:
            // The length kept runs from 0 up to one character less than the whole, so an empty
            // file can be among them.
            text.truncate(pick(int(text.size())));
            break;
        case 1:
            // Any byte may come, zero bytes and those outside ASCII included.
            text[pick(int(text.size()))] = char(rng() & 0xFF);
            break;
        case 2: { // a digit changed: other joints, members, lists
            const int at = pick(int(text.size()));
            // A digit is replaced by a random one, possibly the same. At any other place a space
            // goes in, which may split a word or a number.
            if (text[at] >= '0' && text[at] <= '9')
                text[at] = char('0' + pick(10));
            else
                text.insert(at, ' ');
            break;
        }
        default: { // a line dropped
            QList<QByteArray> lines = text.split('\n');
            lines.removeAt(pick(int(lines.size())));
            text = lines.join('\n');
        }
        }
        // The open project: one saved node of its own.
        clearProject();
        auto* own = new CNode(1, 2, 3);
        own->name(QStringLiteral("77"));
        ASSERT_TRUE(theController.add(own));
        // Adding the node marked the project as changed. This marks it as saved again while
        // keeping the node.
        theController.newProjectSetup(true); // saved: no question
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        // The local counter named read hides the fixture's method, hence this->.
        const QString error = this->read(text);
        if (error.isNull()) {
            ++read;
            EXPECT_GT(theModel.nodes(EScope::All).size(), 0);
            continue;
        }
        ++refused;
        // Any refusal must tell the user where to look. The one message allowed without a line is
        // the one for a file without joints, where there is no line to name.
        EXPECT_TRUE(error.contains(QStringLiteral("line"), Qt::CaseInsensitive)
                    || error.startsWith(QStringLiteral("No Joint Coordinates Found!")))
            << "mutation " << i << ": " << error.toStdString();
        ASSERT_EQ(theModel.nodes(EScope::All).size(), 1) << "mutation " << i;
        EXPECT_NE(node(77), nullptr) << "mutation " << i;
    }
    // Both outcomes must be well represented. If nearly every file were refused, or nearly every
    // one read, the loop would pass while testing only half of what it is for.
    EXPECT_GT(read, 20);
    EXPECT_GT(refused, 20);
}

TEST_F(STAADReaderTest, HugeCountsAreRefusedAndHugeRangesNameOnlyWhatExists)
{
    // One joint repeated 100,000,000 times. The count is held against the limit of 1,000,000 and
    // refused with the line of the REPEAT.
    const QString error = read("STAAD SPACE\nJOINT COORD\n1 0 0 0\nREPEAT 100000000 0 1 0\n");
    EXPECT_TRUE(error.startsWith(QStringLiteral("The REPEAT makes more than 1000000 joints\n\nLine 4, column 1")))
        << error.toStdString();
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);

    const QString generation = read("STAAD SPACE\nJOINT COORD\n1 0 0 0 2000000000 1 0 0\n");
    EXPECT_TRUE(generation.startsWith(QStringLiteral("The generation makes more than"))) << generation.toStdString();

    // A range in a list makes nothing, unlike a generation, so its size is no reason to refuse it:
    // it applies to the two joints that exist.
    readOk("STAAD SPACE\nJOINT COORD\n1 0 0 0\n2 1 0 0\nSUPPORTS\n1 TO 2000000000 FIXED\n");
    EXPECT_TRUE(node(2)->isFixed(edAll));
}

// Lines whose objects, cases or materials do not exist are passed over as the file allows, and
// every one is named with its line, in the file's order; the rest of the file is read.
TEST_F(STAADReaderTest, EveryLineThatIsPassedOverIsNamed)
{
    // Lines 1 to 11: four joints, two members, one plate.
    const QByteArray model = "STAAD SPACE\nJOINT COORDINATES\n1 0 0 0\n2 120 0 0\n3 120 0 120\n4 0 0 120\n"
                             "MEMBER INCIDENCES\n1 1 2\n2 2 3\nELEMENT INCIDENCES SHELL\n1 1 2 3 4\n";
    struct Case
    {
        const char* what;
        const char* lines; // from line 12 on
        QStringList passedOver;
        // Run while the file's model is still open, to show that the rest of the line or block
        // took effect. It may be empty, which the loop tests before the call.
        std::function<void()> check;
    };
    auto loads = [](int i) { return serviceCase(i)->loads(); };
    const Case cases[] = {
        {"a support on a missing joint",
         "SUPPORTS\n1 9 FIXED\n",
         {"Line 13: joint 9 does not exist: 1 9 FIXED"},
         [] { EXPECT_TRUE(node(1)->isFixed(edAll)); }},
        {"a range over joints that do not all exist",
         "SUPPORTS\n2 TO 9 PINNED\n",
         {},
         [] { EXPECT_TRUE(node(4)->isFixed(edTranslations)); }},
        {"a range that names no joint",
         "SUPPORTS\n5 TO 9 PINNED\n",
         {"Line 13: no joint of its list exists: 5 TO 9 PINNED"},
         [] { EXPECT_TRUE(node(4)->isFree(edAll)); }},
        {"properties for missing members",
         "MEMBER PROPERTY\n1 4 7 PRIS AX 10 IZ 100\n",
         {"Line 13: members 4 and 7 do not exist: 1 4 7 PRIS AX 10 IZ 100"},
         [] { EXPECT_DOUBLE_EQ(member(1)->property(1).area(0), 10.0); }},
        {"a release and a truss member that do not exist",
         "MEMBER RELEASE\n3 START MZ\nMEMBER TRUSS\n1 5\n",
         {"Line 13: member 3 does not exist: 3 START MZ", "Line 15: member 5 does not exist: 1 5"},
         [] { EXPECT_NE(member(1)->releaseCode(1), 0); }},
        {"a material neither defined nor in the library",
         "CONSTANTS\nE 29000 ALL\nMATERIAL NOSUCH MEMBER 2\nMATERIAL STEEL ALL\nE NOSUCH MEMB 1\n",
         {"Line 14: material 'NOSUCH' is not defined: MATERIAL NOSUCH MEMBER 2",
          "Line 15: material 'STEEL' is not defined, and its library material is given only to members listed "
          "by number: MATERIAL STEEL ALL",
          "Line 16: material 'NOSUCH' is not defined: E NOSUCH MEMB 1"},
         [] { EXPECT_NE(member(2)->material().name(), "NOSUCH"); }},
        {"constants the program works out itself",
         "CONSTANTS\nE 29000 ALL\nG 11200 ALL\n",
         {"Line 14: a constant this program does not read: G 11200 ALL"},
         nullptr},
        {"joint, member and plate loads on missing objects",
         "LOAD 1 DEAD\nJOINT LOAD\n3 7 FY -5\nMEMBER LOAD\n5 UNI GY -1\n2 UNI GY -1\nELEMENT LOAD\n1 2 PR GY -0.01\n",
         {"Line 14: joint 7 does not exist: 3 7 FY -5", "Line 16: member 5 does not exist: 5 UNI GY -1",
          "Line 19: plate 2 does not exist: 1 2 PR GY -0.01"},
         [&] { EXPECT_EQ(loads(1), 3) << "the loads on objects that exist are read"; }},
        {"combination terms naming missing cases",
         "LOAD 1 DEAD\nJOINT LOAD\n2 FY -1\nLOAD COMB 2 C\n1 1.4 6 1.0\nLOAD COMB 3 D\n7 1.0\n",
         {"Line 16: load case 6 of combination 2 does not exist: 1 1.4 6 1.0",
          "Line 17: combination 3 combines no load case that exists and was left out: LOAD COMB 3 D",
          "Line 18: load case 7 of combination 3 does not exist: 7 1.0"},
         [] {
             ASSERT_EQ(theProject.loadCases(lcFactored), 1);
             EXPECT_EQ(static_cast<CFactoredCase*>(theProject.loadCase(lcFactored, 1))->contributingCases(), 1);
         }},
        {"commands the program does not read, and those for the analysis",
         "MEMBER OFFSET\n1 START 0 6 0\nLOAD 1\nFLOOR LOAD\nYRANGE 0 1 FLOAD -1\nPERFORM ANALYSIS\n"
         "PRINT ALL\nFINISH\n",
         {"Line 12: a command this program does not read: MEMBER OFFSET",
          "Line 15: a command this program does not read: FLOOR LOAD"},
         [this] {
             // PERFORM ANALYSIS, PRINT ALL and FINISH add nothing to the model and are not
             // reported. The YRANGE line belongs to FLOOR LOAD and gets no entry of its own.
             EXPECT_EQ(m_read.ignoredCommands, (QStringList{"MEMBER OFFSET", "FLOOR LOAD"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearProject();
        // A line passed over is not an error, so each of these reads must succeed.
        readOk(model + c.lines);
        // The lists are compared whole: a missing note, an extra one or a wrong order fails alike.
        EXPECT_EQ(m_read.passedOver, c.passedOver) << m_read.passedOver.join('\n').toStdString();
        if (c.check)
            c.check();
    }
}

// A number beyond what the program holds is refused with its line; it is not read as 0.
TEST_F(STAADReaderTest, ANumberOutOfRangeIsRefusedWithItsLine)
{
    // The limits differ by kind: 1e309 and -1e400 are beyond a double, whose largest value is
    // about 1.8e308, while 99999999999 is beyond a 32-bit joint number. The column is that of the
    // number and not of the line's start.
    const struct
    {
        const char* text;
        const char* says;
    } cases[] = {
        {"STAAD SPACE\nJOINT COORD\n1 0 0 0\n2 10 0 0\nMEMB INCI\n1 1 2\nLOAD 1\nJOINT LOAD\n2 FY 1e309\n",
         "The number 1e309 is out of range\n\nLine 9, column 6: 2 FY 1e309"},
        {"STAAD SPACE\nJOINT COORD\n1 0 0 0\n2 -1e400 0 0\n", "The number -1e400 is out of range\n\nLine 4, column 3"},
        {"STAAD SPACE\nJOINT COORD\n1 0 0 0\n99999999999 10 0 0\n",
         "The number 99999999999 is out of range\n\nLine 4, column 1"},
        // A number the program holds, but a place whose square overflows.
        {"STAAD SPACE\nUNIT FEET KIP\nJOINT COORD\n1 0 0 0\n2 0 1e300 0\n", "Joint 2: The Y coordinate "},
    };
    for (const auto& c : cases) {
        clearProject();
        const QString error = read(c.text);
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.says))) << error.toStdString();
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
    }
    // The middle of this message holds a figure that the test does not pin down, so its start is
    // checked in the table and its end, with the line, here.
    const QString far = read("STAAD SPACE\nUNIT FEET KIP\nJOINT COORD\n1 0 0 0\n2 0 1e300 0\n");
    EXPECT_TRUE(far.contains(QStringLiteral(" of the origin.\n\nLine 5, column 1: 2 0 1e300 0"))) << far.toStdString();
}

// Lists at the ends of the integers name the objects in them and nothing else; they never run
// over a 32-bit number or take memory for numbers that name nothing.
TEST_F(STAADReaderTest, ListsAtTheEndsOfTheIntegersNameOnlyTheirObjects)
{
    struct Case
    {
        const char* list;
        std::vector<int> fixed; // of joints 1 to 4
    };
    // In the third row the second number would be 2147483001 and the third past the largest
    // integer, leaving joint 1 alone. In the fifth the steps are -2147483648, -1 and 2147483646:
    // they jump over 1 to 3, so nothing is fixed. A range that runs downward names nothing.
    const Case cases[] = {
        {"-2147483648 TO 2147483647", {1, 2, 3, 4}}, {"2147483647 TO 5", {}},
        {"1 TO 2147483647 BY 2147483000", {1}},      {"2 TO 2147483647 BY 2", {2, 4}},
        {"-2147483648 TO 3 BY 2147483647", {}},      {"2147483640 TO 2147483647", {}},
    };
    for (const Case& c : cases) {
        clearProject();
        readOk(QByteArray("STAAD SPACE\nJOINT COORD\n1 0 0 0; 2 1 0 0; 3 2 0 0; 4 3 0 0\nSUPPORTS\n") + c.list
               + " FIXED\n");
        // All four joints are checked both ways, so a list that fixes too many fails just like one
        // that fixes too few.
        for (int n = 1; n <= 4; ++n) {
            const bool expected = std::find(c.fixed.begin(), c.fixed.end(), n) != c.fixed.end();
            EXPECT_EQ(node(n)->isFixed(edAll), expected) << c.list << ": joint " << n;
        }
    }
}

// Numbers made by REPEAT or generation that would pass the largest 32-bit number are refused with
// the line; the open project stays.
TEST_F(STAADReaderTest, RepeatAndGenerationNumbersPastTheIntegersAreRefused)
{
    // A read leaves the project unsaved, so these two joints bring up the question in each row
    // below. As every row is refused, they also remain from row to row and no clearing is needed.
    readOk("STAAD SPACE\nJOINT COORD\n1 0 0 0; 2 5 0 0\n");
    struct Case
    {
        const char* text;
        const char* start;
    };
    // In the second row 1000 copies of member 2147483000 would pass the limit. In the third,
    // member 2 would still end at joint 2147483001, but member 3 would need 4294966001. In the
    // last the distance between the two numbers, 4294967295, itself does not fit in 32 bits, and
    // the count must still come out as too large.
    const Case cases[] = {
        {"JOINT COORD\n1 0 0 0; 2147483000 10 0 0\nREPEAT 5 0 12 0\n", "The REPEAT numbers joints beyond 2147483647"},
        {"JOINT COORD\n1 0 0 0; 2 0 10 0; 3 0 20 0\nMEMBER INCI\n2147483000 1 2\nREPEAT 1000 1 1\n",
         "The REPEAT numbers objects or joints beyond 2147483647"},
        {"JOINT COORD\n1 0 0 0; 2 0 10 0\nMEMBER INCI\n1 1 2 3 1 2147483000\n",
         "The generation numbers joints beyond 2147483647"},
        {"JOINT COORD\n-2147483648 0 0 0 2147483647 100 0 0\n", "The generation makes more than 1000000 joints"},
    };
    for (const Case& c : cases) {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(
            QStringLiteral("This will start a new project, unsaved changes will be lost! Choose 'Yes' to continue."),
            IDYES);
        const QString error = read(QByteArray("STAAD SPACE\n") + c.text);
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.start))) << c.text << "\n" << error.toStdString();
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 2) << c.text;
    }
}
