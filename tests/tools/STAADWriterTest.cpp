// The STAAD input writer: the whole text of a small frame against a golden file, the edge cases
// of each block as a table, and what happens when the file cannot be written.
#include "tools/STAADWriter.h"
#include "BVUser/AppState.h"

#include "BVUser/Controller.h"
#include "tools/STAADReader.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/SafeFile.h"
#include "QMTData/DataLibrary.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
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
#include "common/ProgramRun.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The three warning texts are matched in full against the message boxes the writer shows, so a
// change of wording in the writer has to be repeated here.
const QString kSettlementWarning =
    QStringLiteral("Warning: at least one Nodal 'settlement' load cannot be exported to the STAAD format");
const QString kMemberWarning = QStringLiteral(
    "Warning: at least one member load cannot be exported to the STAAD format (probably a thermal load!)");
const QString kPlateWarning =
    QStringLiteral("Warning: at least one plate 'thermal' load cannot be exported to the STAAD format");

// Model objects, added to the open project.
CNode* node(double x, double y, double z, int fixity = 0)
{
    // Nodes are numbered in the order they are added, and the expected lines of the tests quote
    // those numbers, so inserting a call in the middle of a model shifts each later number.
    auto* n = new CNode(x, y, z);
    // The fixity is a set of ed... flags joined with |, such as edX | edY; 0 leaves the node free,
    // and it then gets no line in the SUPPORTS block.
    n->supportState(fixity);
    EXPECT_TRUE(theModel.add(n));
    return n;
}
CMember* member(CNode* a, CNode* b)
{
    auto* m = new CMember(a, b);
    EXPECT_TRUE(theModel.add(m));
    return m;
}
CMember* member(CNode* a, CNode* b, const CProperty& section, const CMaterial& material)
{
    CMember* m = member(a, b);
    // The section is set on top of the plain member made by the two-node overload; 1 is the same
    // position the beta angle test reads back with property(1).
    m->property(section, 1);
    m->material(material);
    return m;
}
CPlanar* plate(CNode* a, CNode* b, CNode* c, CNode* d, double thickness)
{
    // A null fourth node makes a triangle; the corner order given here is also the order in which
    // plateLoad takes its pressures.
    auto* p = new CPlanar(a, b, c, d);
    p->thickness(thickness);
    EXPECT_TRUE(theModel.add(p));
    return p;
}
CServiceCase* serviceCase(const QString& name, ETLoadSource source = lsDead)
{
    auto* lc = new CServiceCase(name);
    // The source matters beyond the name: a CFactoredSourceCase takes its factors by load source,
    // so a case with the wrong source would pick up another factor.
    lc->setLoadSource(source);
    EXPECT_TRUE(theProject.add(lc));
    return lc;
}
// Hands the load back with its own type, so that a caller can go on setting it after it has joined
// the case, as in memberLoad(...)->offset(60, 0).
template <class Load>
Load* add(CServiceCase* lc, Load* load)
{
    EXPECT_TRUE(lc->add(load));
    return load;
}
CNodalLoad* nodalLoad(CServiceCase* lc, CNode* n, int direction, double value, int type = nlLoad)
{
    auto* load = new CNodalLoad;
    load->node(n);
    load->type(type);
    load->direction(direction);
    // Only position 0 is filled, as a nodal load has one value; the type argument turns the same
    // helper into a settlement with nlSettlement.
    load->magnitude(value, 0);
    return add(lc, load);
}
CMemberLoad* memberLoad(CServiceCase* lc, CMember* m, int type, int direction, double value)
{
    auto* load = new CMemberLoad;
    load->member(m);
    load->type(type);
    load->direction(direction);
    // Sets the value at the start only. A linear load needs its end value from the caller through
    // magnitude(value, 1), and a point load needs its place through offset(distance, 0).
    load->magnitude(value, 0);
    return add(lc, load);
}
// A plate load of a type with its pressure at each corner given (a uniform load: one value).
CPlanarLoad* plateLoad(CServiceCase* lc, CPlanar* p, int type, std::initializer_list<double> corners)
{
    auto* load = new CPlanarLoad;
    load->planar(p);
    load->type(type);
    // Values go to positions 0, 1, 2 and so on in the order of the list, so {-0.002, -0.004,
    // -0.004} gives corner 1 the first value and corners 2 and 3 the other two.
    int position = 0;
    for (double value : corners)
        load->magnitude(value, position++);
    return add(lc, load);
}
CPlanarLoad* plateLoad(CServiceCase* lc, CPlanar* p, double pressure)
{
    return plateLoad(lc, p, plUniform, {pressure});
}
CFactoredCase* combination(const QString& name, std::initializer_list<std::pair<CServiceCase*, double>> terms)
{
    auto* f = new CFactoredCase(name);
    EXPECT_TRUE(theProject.add(f));
    // Each case is added before its factor is set, since the factor is stored for a case that the
    // combination already holds.
    for (const auto& [lc, factor] : terms) {
        EXPECT_TRUE(f->addLoadCase(lc));
        EXPECT_TRUE(f->factor(lc, factor));
    }
    return f;
}

// Builds models into the open project and writes them.
class STAADWriterTest : public testing::Test
{
protected:
    // Each test starts from an empty project, because the model, the structure and the project are
    // globals that outlive a single test.
    void SetUp() override { clearProject(); }
    void TearDown() override
    {
        // Batch mode is global as well and changes the heading the writer produces, so it is
        // switched off here even when a test stopped halfway.
        clearProject();
        setBatchMode(false);
    }
    // The table test also calls this between its rows. Rows that set no structure type count on
    // the reset to bring back the space frame.
    static void clearProject() { appState().reset(); }

    // Writes the project and answers the file's bytes; fails the test when the file was not
    // written.
    QByteArray writtenBytes()
    {
        // The name is the same at each call, so a second write in one test replaces the first
        // file; read what you need before writing again.
        const QString path = m_dir.filePath(QStringLiteral("model.std"));
        const QString error = writeSTAAD(path);
        // A null string is the writer's sign of success. EXPECT is used because the ASSERT macros
        // return without a value and cannot stand in a function that returns one.
        EXPECT_TRUE(error.isNull()) << error.toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // The written lines: every line must end with CR LF.
    QStringList writtenLines()
    {
        const QString text = QString::fromUtf8(writtenBytes());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // Equal counts mean that no line feed stands without its carriage return: a single bare
        // one would raise the first count but not the second.
        EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // The text ends with a line break, so the split leaves one empty piece after it:
        // "A\r\nB\r\n" gives "A", "B" and "". Only that piece goes; real blank lines at the end of
        // the file stay in the list.
        lines.removeLast();
        return lines;
    }

    // A fresh folder for each test, since googletest builds a new fixture for each one; it is
    // removed with its files when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// A small steel frame that uses every block of the format: two columns and a beam, a braced bay
// of wood, two plates, a spring, two supports, releases, two load cases with joint, member and
// plate loads and self weight, a factored and a building-code combination.
void buildSmallFrame()
{
    // This model and the golden file belong together: a change to a value, or to the order in
    // which objects are added, changes the written text and needs a matching golden file.
    theProject.title(QStringLiteral("Small Steel Frame"));
    theProject.billing(QStringLiteral("Job 1042"));
    theStructure.setType(esSpaceFrame);
    CNode* n1 = node(0, 0, 0, edAll);
    CNode* n2 = node(0, 144, 0);
    CNode* n3 = node(240, 144, 0);
    CNode* n4 = node(240, 0, 0, edTranslations);
    CNode* n5 = node(0, 144, 240);
    CNode* n6 = node(240, 144, 240);
    CNode* n7 = node(120, 144, 360);

    CMaterial steel; // the library steel
    steel.name(QStringLiteral("A992"));
    CMaterial fir;
    fir.type(emtWood);
    fir.name(QStringLiteral("Douglas Fir"));
    fir.modulusOfElasticity(1600);
    fir.poissonRatio(0.3);
    fir.weightDensity(1.875e-5);
    fir.thermalCoefficient(2.5e-6);
    CProperty w12;
    // A section set up from the database is written by name, here as "1 TABLE ST W12X26" for
    // member 1, unlike the two below, which are given by their values alone.
    w12.setUpFromDatabase(QStringLiteral("W12X26"), -1, {0, 0, 0, 0}, 7.65, 2.85, 3.4, 0.457, 17.3, 204, 12.2, 6.49);
    CProperty beam;
    beam.setValues(10, 5, 5, 1.5, 100, 400, 14, 6);
    CProperty post;
    post.setValues(30.25, 25, 25, 140, 76.3, 76.3, 5.5, 5.5);
    // The model holds the angle in radians and the file in degrees, so this becomes "BETA 90
    // MEMBER 4".
    post.beta(M_PI / 2);

    // The order of these calls makes the columns members 1 and 3, the beam member 2 and the wooden
    // brace member 4. The plates continue the count, so the quad is element 5 and the triangle
    // element 6.
    member(n1, n2, w12, steel);
    CMember* m2 = member(n2, n3, beam, steel);
    member(n4, n3, w12, steel);
    CMember* m4 = member(n1, n3, post, fir);
    // Both ends of the beam are released about Z; the first argument is the end, 1 or 2.
    m2->setRelease(1, edRZ, true);
    m2->setRelease(2, edRZ, true);
    CPlanar* quad = plate(n2, n3, n6, n5, 6);
    CPlanar* triangle = plate(n5, n6, n7, nullptr, 4.5);
    EXPECT_TRUE(theModel.add(new CSpring(n7)));

    CServiceCase* dead = serviceCase(QStringLiteral("Dead Load"), lsDead);
    dead->selfWeight(swVertical);
    nodalLoad(dead, n2, edY, -10);
    memberLoad(dead, m2, mlUniform, edY, -0.1)->setGlobal(true);
    plateLoad(dead, quad, -0.001);

    CServiceCase* live = serviceCase(QStringLiteral("Live Load"), lsLive);
    nodalLoad(live, n3, edRZ, 25);
    // The offset is the distance of the point load from the start of the 240 long beam.
    memberLoad(live, m2, mlPoint, edY, -5)->offset(60, 0);
    memberLoad(live, m2, mlPoint, edRZ, 12.5)->offset(120, 0);
    CMemberLoad* ramp = memberLoad(live, m2, mlLinear, edY, -0.05);
    ramp->magnitude(-0.15, 1);
    // A load on the projected length is written with a P before its direction: this ramp becomes
    // "2 TRAP PY -0.05 -0.15 24 216 ".
    ramp->onProjectedLength(true);
    // The ramp covers only part of the beam, so the full length flag has to go for the offsets 24
    // and 216 to count.
    ramp->setFullLength(false);
    ramp->offset(24, 0);
    ramp->offset(216, 1);
    // A uniform load about an axis is a moment and takes another keyword: "4 UMOM X 0.2 0 279.885
    // ". The end is the brace's length, the root of 240² + 144², cut to three decimals.
    memberLoad(live, m4, mlUniform, edRX, 0.2);
    // Corners 2 and 3 share a value, so the three pressures reduce to the two numbers of "6 TRAP X
    // -0.002 -0.004 ".
    plateLoad(live, triangle, plLinear, {-0.002, -0.004, -0.004});
    // Here the pairs are corners 1 and 2 against 3 and 4, which makes the pressure vary in the
    // other direction: "5 TRAP Y -0.003 -0.006 ".
    plateLoad(live, quad, plLinear, {-0.003, -0.003, -0.006, -0.006});

    combination(QStringLiteral("1.2D + 1.6L"), {{dead, 1.2}, {live, 1.6}});
    auto* code = new CFactoredSourceCase(QStringLiteral("ASD 2"));
    EXPECT_TRUE(theProject.add(code));
    code->addLoadCase(dead);
    code->addLoadCase(live);
    // Factors are given by load source instead of by case: dead takes 1.0 and live 0.75 because of
    // the sources they were created with.
    code->setFactor(lsDead, 1.0);
    code->setFactor(lsLive, 0.75);
    code->setCaseFactor(2.0);
}

} // namespace

TEST_F(STAADWriterTest, SmallFrameMatchesItsGoldenFile)
{
    buildSmallFrame();
    // The bytes are compared as they are, line ends and trailing blanks included. Turning both
    // into std::string lets googletest print the differing lines when they do not match.
    const QByteArray written = writtenBytes();
    QFile golden(QDir(bvtest::sourceDir()).filePath(QStringLiteral("tests/tools/golden/small-frame.std")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    EXPECT_EQ(written.toStdString(), expected.toStdString());
}

TEST_F(STAADWriterTest, EdgeCasesOfEachBlock)
{
    // One row builds a model and says what its file must hold. Lines are compared whole, so the
    // blank at the end of "3 FIXED " is part of the expectation.
    struct Case
    {
        const char* what;
        // Run only after the project has been cleared for the row; the table itself creates no
        // model objects.
        std::function<void()> build;
        QStringList expectedLines; // each must be a line of the file, in this order
        QStringList absentLines;   // none may be a line of the file
        QStringList warnings;      // the message boxes, in order
    };
    const Case cases[] = {
        {"a plane frame",
         [] {
             // A plane frame has no Z coordinate in its file, so node (0, 144, 0) is written as "1
             // 0 144".
             theStructure.setType(esPlaneFrame);
             node(0, 144, 0);
         },
         {"STAAD PLANE ", "JOINT COORDINATES", "1 0 144", "* End Joint Coordinates", ""},
         {},
         {}},
        {"a space truss",
         [] {
             theStructure.setType(esSpaceTruss);
             node(1.5, 2.25, -3);
         },
         {"STAAD TRUSS ", "1 1.5 2.25 -3"},
         {},
         {}},
        {"supports of a space frame",
         [] {
             // Nodes 1 and 2 are free and must get no line, while the supported nodes keep their
             // model numbers 3 and 4 instead of being counted from 1.
             node(0, 0, 0);
             node(120, 0, 0);
             node(240, 0, 0, edAll);
             node(360, 0, 0, edTranslations);
         },
         {"SUPPORTS", "3 FIXED ", "4 FIXED BUT MX MY MZ", "* End Joint Supports", ""},
         {"1 FIXED ", "2 FIXED "},
         {}},
        {"supports of a plane frame: fixed in every direction it moves in",
         [] {
             theStructure.setType(esPlaneFrame);
             // X, Y and the rotation about Z are the only movements of a plane frame, so these
             // three flags already count as FIXED. Without edRZ, node 2 lists just MZ as free,
             // where a space frame would list MX, MY and MZ.
             node(0, 0, 0, edX | edY | edRZ);
             node(120, 0, 0, edX | edY);
         },
         {"SUPPORTS", "1 FIXED ", "2 FIXED BUT MZ", "* End Joint Supports"},
         {"1 FIXED BUT"},
         {}},
        {"no support", [] { node(0, 0, 0); }, {"* End Joint Coordinates"}, {"SUPPORTS", "* End Joint Supports"}, {}},
        {"plate 2 of a model of ten members is number 12",
         [] {
             // Members and plates share one series of element numbers in the file. With ten
             // members, plate 1 becomes 11 and plate 2 becomes 12, and the incidences, the
             // thickness and the load must all use that number. The top node is number 12 too,
             // being added after the eleven in a row.
             std::vector<CNode*> n;
             for (int i = 0; i < 11; ++i)
                 n.push_back(node(120.0 * i, 0, 0));
             for (int i = 0; i < 10; ++i)
                 member(n[size_t(i)], n[size_t(i + 1)]);
             CNode* top = node(0, 120, 0);
             plate(n[0], n[1], top, nullptr, 3);
             CPlanar* second = plate(n[1], n[2], top, nullptr, 4);
             plateLoad(serviceCase(QStringLiteral("Snow")), second, -0.002);
         },
         {"ELEMENT INCIDENCES", "11 1 2 12", "12 2 3 12", "* End Element Incidences", "ELEMENT PROPERTIES",
          "11 THICKNESS 3 ", "12 THICKNESS 4 ", "ELEMENT LOAD", "12 PRESSURE -0.002 ", "* End Element Load"},
         {},
         {}},
        {"beta angle of member 4",
         [] {
             std::vector<CNode*> n;
             for (int i = 0; i < 5; ++i)
                 n.push_back(node(120.0 * i, 0, 0));
             for (int i = 0; i < 4; ++i)
                 member(n[size_t(i)], n[size_t(i + 1)]);
             auto* m4 = static_cast<CMember*>(theModel.element(eeMember, 4, EScope::All));
             // The property is copied, changed and set again, so only member 4 gets the angle.
             // Members with a zero angle are left out of the block, which the absent "BETA 0
             // MEMBER 1" checks.
             CProperty p = m4->property(1);
             p.beta(M_PI / 2);
             m4->property(p, 1);
         },
         {"* Start Member Beta Angles", "", "CONSTANTS", "BETA 90 MEMBER 4", "* End Member Beta Angles", ""},
         {"BETA 0 MEMBER 1"},
         {}},
        {"a uniform load over a whole member of 120",
         [] {
             CMember* m = member(node(0, 0, 0), node(120, 0, 0));
             // A load over the full length is still written with its start and end, here 0 and
             // 120, although no offsets were set.
             memberLoad(serviceCase(QStringLiteral("Dead")), m, mlUniform, edY, -0.1);
         },
         {"LOADING 1 Dead", "MEMBER LOAD", "1 UNI Y -0.1 0 120 ", "* End Member Loads"},
         {},
         {}},
        // 279.88569 rounds to 279.886, past the member's end; a reader would refuse the load.
        {"loads that reach the end of a member whose length rounds up",
         [] {
             CMember* m = member(node(0, 0, 0), node(240, 144, 0));
             CServiceCase* lc = serviceCase(QStringLiteral("Dead"));
             memberLoad(lc, m, mlUniform, edY, -0.1);
             CMemberLoad* partial = memberLoad(lc, m, mlUniform, edX, 0.5);
             partial->setFullLength(false);
             // Half the length, 139.942845, lies well inside the member and rounds in the usual
             // way to 139.943. Only the distances that reach the end are cut down, to 279.885.
             partial->offset(139.942845, 0);
             partial->offset(m->length(), 1);
             memberLoad(lc, m, mlPoint, edZ, 2)->offset(m->length(), 0);
         },
         {"1 UNI Y -0.1 0 279.885 ", "1 UNI X 0.5 139.943 279.885 ", "1 CON Z 2 279.885 "},
         {},
         {}},
        {"one service case and one combination",
         [] {
             node(0, 0, 0);
             CServiceCase* dead = serviceCase(QStringLiteral("Dead"));
             nodalLoad(dead, theModel.node(1, EScope::All), edY, -1);
             // With a single service case the file is expected to have no combination block at
             // all, even though this combination refers to a case that is written.
             combination(QStringLiteral("1.4D"), {{dead, 1.4}});
         },
         {"LOADING 1 Dead", "JOINT LOAD", "1 FY -1 ", "FINISH"},
         {"* Start Load Combinations", "LOAD COMBINATION 2 1.4D"},
         {}},
        {"a case of settlements only",
         [] {
             CNode* n = node(0, 0, 0, edAll);
             CServiceCase* lc = serviceCase(QStringLiteral("Settle"));
             // Two settlements in one case give one warning, not two. With no load left to write,
             // the JOINT LOAD heading must go as well, while the closing comment of the block
             // stays.
             nodalLoad(lc, n, edY, -0.5, nlSettlement);
             nodalLoad(lc, n, edX, 0.25, nlSettlement);
         },
         {"LOADING 1 Settle", "* End Joint Loads", "", "", "* End Service Load Cases"},
         {"JOINT LOAD"},
         {kSettlementWarning}},
        {"member loads the format cannot carry, in two cases",
         [] {
             CMember* m = member(node(0, 0, 0), node(120, 0, 0));
             // The warning comes once for each case: the two thermal loads of Heat share one, and
             // the linear moment about X in Twist brings the second. The point load beside that
             // moment must still be written.
             CServiceCase* heat = serviceCase(QStringLiteral("Heat"));
             memberLoad(heat, m, mlTempChange, edX, 50);
             memberLoad(heat, m, mlTempGradient, edY, 10);
             CServiceCase* twist = serviceCase(QStringLiteral("Twist"));
             CMemberLoad* ramp = memberLoad(twist, m, mlLinear, edRX, 1);
             ramp->magnitude(2, 1);
             memberLoad(twist, m, mlPoint, edZ, 3)->offset(30, 0);
         },
         {"LOADING 1 Heat", "* End Member Loads", "LOADING 2 Twist", "MEMBER LOAD", "1 CON Z 3 30 ",
          "* End Member Loads"},
         {"1 TRAP X 1 2 0 120 "},
         {kMemberWarning, kMemberWarning}},
        {"plate temperature loads",
         [] {
             CPlanar* p = plate(node(0, 0, 0), node(120, 0, 0), node(0, 120, 0), nullptr, 6);
             CServiceCase* lc = serviceCase(QStringLiteral("Sun"));
             // Both kinds of plate temperature load sit in one case, so they share a single
             // warning, and no ELEMENT LOAD heading may remain above an empty block.
             plateLoad(lc, p, 0)->setThermalIncrease(40);
             plateLoad(lc, p, 0)->setThermalGradient(5);
         },
         {"LOADING 1 Sun", "* End Element Load"},
         {"ELEMENT LOAD"},
         {kPlateWarning}},
        {"springs",
         [] { EXPECT_TRUE(theModel.add(new CSpring(node(0, 0, 0)))); },
         {"* Spring Supports are not exported in Kitwell", ""},
         {},
         {}},
        {"names and titles with blanks and line breaks",
         [] {
             // A line break in the title would end the comment line early and leave "Lines"
             // standing as a command, so it becomes a blank.
             theProject.title(QStringLiteral("Two\nLines"));
             CMember* m = member(node(0, 0, 0), node(120, 0, 0));
             CMaterial alloy;
             alloy.type(emtOther);
             // Names of materials and shapes must be one word in the file: blanks at the ends are
             // dropped and each run inside becomes one underscore, which makes this My_Alloy. Case
             // titles may keep their blanks, so there the tab just turns into one.
             alloy.name(QStringLiteral("  My   Alloy "));
             m->material(alloy);
             CProperty shape;
             shape.setUpFromDatabase(QStringLiteral("HSS 6X6X1/4"), -1, {0, 0, 0, 0}, 5.24, 2.5, 2.5, 42, 28.6, 28.6, 6,
                                     6);
             m->property(shape, 1);
             serviceCase(QStringLiteral("Dead\tload"))->selfWeight(swVertical);
         },
         {"* Two Lines", "1 TABLE ST HSS_6X6X1/4", "ISOTROPIC My_Alloy", "MATERIAL My_Alloy MEMBER 1",
          "LOADING 1 Dead load", "SELFWEIGHT Y -1"},
         {},
         {}},
        {"materials defined once, by name without case",
         [] {
             CNode* a = node(0, 0, 0);
             CNode* b = node(120, 0, 0);
             CMaterial glulam;
             glulam.type(emtWood);
             glulam.name(QStringLiteral("Glulam"));
             CMaterial concrete;
             concrete.type(emtConcrete);
             CMaterial aluminum;
             aluminum.type(emtAluminum);
             // Glulam comes twice in this list, for members 1 and 4, and must be defined once. The
             // concrete and the aluminum have no name set here and are written as CONCRETE and
             // ALUMINUM.
             for (const CMaterial* m : {&glulam, &concrete, &aluminum, &glulam})
                 member(a, b)->material(*m);
             CMaterial same = glulam;
             // Differs from Glulam only in case, so it gets no definition of its own, yet member 5
             // still refers to it by its own spelling.
             same.name(QStringLiteral("GLULAM"));
             member(a, b)->material(same);
         },
         {"* Start Defined Materials", "DEFINE MATERIAL", "ISOTROPIC Glulam", "E 29000", "", "END MATERIAL",
          "* End Defined Materials", "", "* Start Member Materials", "CONSTANTS", "MATERIAL Glulam MEMBER 1",
          "MATERIAL CONCRETE MEMBER 2", "MATERIAL ALUMINUM MEMBER 3", "MATERIAL Glulam MEMBER 4",
          "MATERIAL GLULAM MEMBER 5", "* End Member Materials"},
         {"ISOTROPIC GLULAM"},
         {}},
        {"factored self weight",
         [] {
             node(0, 0, 0);
             auto* lc = serviceCase(QStringLiteral("Sway"));
             lc->selfWeight(swFactored);
             // One line is written for each direction with a factor: 0.1 in X and -1 in Y give two
             // lines, and the zero in Z gives none.
             lc->gravityFactor(0.1, -1, 0);
         },
         {"LOADING 1 Sway", "SELFWEIGHT X 0.1", "SELFWEIGHT Y -1"},
         {"SELFWEIGHT Z 0"},
         {}},
        {"combinations name only the cases written",
         [] {
             CNode* n = node(0, 0, 0);
             CServiceCase* dead = serviceCase(QStringLiteral("Dead"));
             // Empty has no loads and is not written, but it keeps its number: Live stays case 3
             // and the combinations are 4 and 5. All therefore lists "1 1.5 3 1.5 ", and Nothing,
             // whose only case is missing from the file, is dropped.
             CServiceCase* empty = serviceCase(QStringLiteral("Empty"));
             CServiceCase* live = serviceCase(QStringLiteral("Live"), lsLive);
             nodalLoad(dead, n, edY, -1);
             nodalLoad(live, n, edY, -2);
             combination(QStringLiteral("All"), {{dead, 1.5}, {empty, 1.5}, {live, 1.5}});
             combination(QStringLiteral("Nothing"), {{empty, 1.0}});
         },
         {"* Start Load Combinations", "LOAD COMBINATION 4 All", "1 1.5 3 1.5 ", "* End Load Combinations"},
         {"LOAD COMBINATION 5 Nothing", "LOADING 2 Empty"},
         {}},
    };
    for (const Case& c : cases) {
        // Adds the row's description to each failure message below, as the rows all fail at the
        // same source lines.
        SCOPED_TRACE(c.what);
        clearProject();
        c.build();
        // The boxes must be scripted before the file is written, since the writer raises its
        // warnings while writing.
        bvtest::ScriptedMessageBoxes boxes;
        for (const QString& warning : c.warnings)
            boxes.expect(warning, IDOK);
        const QStringList lines = writtenLines();
        // Each search starts after the line found before, which checks the order and makes a
        // repeated entry, such as two blank lines in a row of the table, match separate lines. A
        // missing line leaves the position alone, so the rest of the row is still checked.
        int from = 0;
        for (const QString& expected : c.expectedLines) {
            const int at = lines.indexOf(expected, from);
            EXPECT_GE(at, 0) << "missing or out of order: \"" << expected.toStdString() << "\"";
            if (at >= 0)
                from = at + 1;
        }
        for (const QString& absent : c.absentLines)
            EXPECT_FALSE(lines.contains(absent)) << "unexpected: \"" << absent.toStdString() << "\"";
        // For a row without warnings the list is empty, so a box of whatever text fails the row.
        for (const QString& box : boxes.texts())
            EXPECT_TRUE(c.warnings.contains(box));
    }
}

TEST_F(STAADWriterTest, EmptyProjectWritesTheFrameOfTheFile)
{
    // With no title the first comment line stays, but empty. The last entry is a real blank line
    // after FINISH, since writtenLines has already dropped the piece behind the final line break.
    const QStringList expected = {
        "* ",
        "STAAD SPACE ",
        "UNIT INCH KIP",
        "* -------------------------------------------",
        "* This file was written by QMT Brevant",
        "* (It may require editing to work properly!)",
        "* -------------------------------------------",
        "FINISH",
        "",
    };
    EXPECT_EQ(writtenLines(), expected);

    setBatchMode(true);
    theProject.title(QStringLiteral("Batch"));
    // The billing text gets a line of its own below the title, absent above where it was empty, so
    // the line naming the program moves from index 4 to index 5.
    theProject.billing(QStringLiteral("Client"));
    const QStringList batch = writtenLines();
    ASSERT_GE(batch.size(), 5);
    EXPECT_EQ(batch[0], QStringLiteral("* Batch"));
    EXPECT_EQ(batch[1], QStringLiteral("* Client"));
    EXPECT_EQ(batch[5], QStringLiteral("* This file was written by QMT BVBatch"));
}

namespace {
// Files of a folder, apart from "." and "..".
QStringList filesIn(const QString& folder)
{
    // Hidden and system files are listed too, so that a leftover temporary file shows up whatever
    // its attributes. Folders are left out, and the list comes sorted by name, so two listings can
    // be compared directly.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
} // namespace

TEST_F(STAADWriterTest, AFileThatCannotBeWrittenKeepsTheOldOneAndSaysWhy)
{
    buildSmallFrame();
    // Lives to the end of the test, so that the last check covers all three failures: the reason
    // is to come back as the return value and not in a box.
    bvtest::ScriptedMessageBoxes boxes; // nothing is shown

    // A folder that does not exist.
    const QString missing = m_dir.filePath(QStringLiteral("no such folder/model.std"));
    const QString why = writeSTAAD(missing);
    EXPECT_TRUE(why.contains(QStringLiteral("does not exist"))) << why.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    // A folder where the file should be.
    const QString folder = m_dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(writeSTAAD(folder).isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A disk that fills up while the file is written: the old file stays as it was and no
    // temporary file is left behind.
    const QString target = m_dir.filePath(QStringLiteral("old.std"));
    {
        // The inner block closes the file, which puts its bytes on the disk before the writer
        // tries to replace it.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("* the old file\r\nFINISH\r\n");
    }
    // Taken once the old file exists, so that an equal list afterwards means neither a lost file
    // nor an extra one.
    const QStringList before = filesIn(m_dir.path());
    // The hook is asked at each step of the safe file and answers with an error code. It fails
    // just the Write step, with ENOSPC, and lets the others pass with 0.
    CSafeFile::setFaultForTests(
        [](CSafeFile::Step step, std::int64_t, std::int64_t) { return step == CSafeFile::Step::Write ? ENOSPC : 0; });
    const QString full = writeSTAAD(target);
    // The hook is set on the class and not on one file, so it has to be removed before anything
    // else is saved.
    CSafeFile::setFaultForTests(nullptr);
    EXPECT_TRUE(full.contains(QStringLiteral("not enough space"))) << full.toStdString();
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("* the old file\r\nFINISH\r\n"));
    EXPECT_EQ(filesIn(m_dir.path()), before);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

namespace {
// The lines of a written file with the titles of the load cases and combinations cut off: the
// reader puts each case's number before its title ("1: Dead Load"), so titles grow by one number
// at each read.
QStringList withoutCaseTitles(const QByteArray& text)
{
    // Keeps the keyword and the number and drops the rest: "LOADING 1 Dead Load" becomes "LOADING
    // 1". Other lines do not match and pass unchanged. The expression is static so that it is
    // compiled once.
    static const QRegularExpression caseLine(QStringLiteral("^(LOADING \\d+|LOAD COMBINATION \\d+) .*$"));
    QStringList lines = QString::fromUtf8(text).split(QStringLiteral("\r\n"));
    for (QString& line : lines)
        line.replace(caseLine, QStringLiteral("\\1"));
    return lines;
}
} // namespace

TEST_F(STAADWriterTest, ReadWriteReadKeepsWhatTheFileCarries)
{
    bvtest::ScriptedMessageBoxes boxes;
    boxes.answerDefaults(); // the shape database may lack the table shape
    auto readBack = [](const QString& path) {
        // The project must be emptied and set up anew before each read; otherwise the objects of
        // the previous file would still be there and the counts below would not compare like with
        // like.
        theController.resetNewProject();
        theController.newProjectSetup(true);
        const QString error = ReadSTAADFile(path, true).error;
        EXPECT_TRUE(error.isNull()) << error.toStdString();
    };
    auto write = [this](const QString& name) {
        const QString path = m_dir.filePath(name);
        const QString error = writeSTAAD(path);
        EXPECT_TRUE(error.isNull()) << error.toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };

    // The writer's small frame, read as a user's file, written, and read and written again.
    readBack(QDir(bvtest::sourceDir()).filePath(QStringLiteral("tests/tools/golden/small-frame.std")));
    // The counts come from the first read and serve as the measure for the second; they are not
    // compared with what buildSmallFrame creates.
    const int nodes = theModel.nodes(EScope::All).size();
    const int members = theModel.elements(eeMember, EScope::All).size();
    const int plates = theModel.elements(eePlanar, EScope::All).size();
    const int cases = theProject.loadCases(lcService);
    const int combinations = theProject.loadCases(lcFactored);
    const QByteArray first = write(QStringLiteral("first.std"));
    readBack(m_dir.filePath(QStringLiteral("first.std")));
    EXPECT_EQ(theModel.nodes(EScope::All).size(), nodes);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), members);
    EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), plates);
    EXPECT_EQ(theProject.loadCases(lcService), cases);
    EXPECT_EQ(theProject.loadCases(lcFactored), combinations);
    const QByteArray second = write(QStringLiteral("second.std"));
    // The real check of the round trip: a model that came from a file must be written the same way
    // again, so whatever one pass through writer and reader changes or loses shows up as a
    // differing line.
    EXPECT_EQ(withoutCaseTitles(second), withoutCaseTitles(first));

    // What the first read made of the small frame: every block is there.
    for (const char* expected :
         {"1 FIXED ", "4 FIXED BUT MX MY MZ", "1 TABLE ST W12X26", "BETA 90 MEMBER 4", "ISOTROPIC Douglas_Fir",
          "SELFWEIGHT Y -1", "2 FY -10 ", "2 TRAP PY -0.05 -0.15 24 216 ", "4 UMOM X 0.2 0 279.885 ",
          "6 TRAP X -0.002 -0.004 ", "5 TRAP Y -0.003 -0.006 ", "1 1.2 2 1.6 "})
        EXPECT_TRUE(withoutCaseTitles(first).contains(QString::fromLatin1(expected))) << expected;
}

// What a project exported to STAAD says of itself comes back when the file is read in batch mode:
// the title, the names of the load cases and combinations, and the results of a batch run.
TEST_F(STAADWriterTest, TheTitleCaseNamesAndResultsComeBackFromAnExportedFile)
{
    bvtest::ScriptedMessageBoxes boxes;
    boxes.answerDefaults();
    // Written by hand and not by the writer, so it also brings in forms such as several entries on
    // one line parted by semicolons, and a case whose title follows LOADTYPE WIND TITLE.
    const QByteArray original = "STAAD PLANE MILL BUILDING, BAY 4\r\n"
                                "UNIT INCH KIP\r\n"
                                "JOINT COORDINATES\r\n1 0 0 0; 2 0 120 0; 3 120 120 0\r\n"
                                "MEMBER INCIDENCES\r\n1 1 2; 2 2 3\r\n"
                                "MEMBER PROPERTY\r\n1 2 PRISMATIC AX 10 IZ 100 IY 50 IX 20\r\n"
                                "CONSTANTS\r\nE 29000 ALL\r\nPOISSON 0.3 ALL\r\n"
                                "SUPPORTS\r\n1 FIXED\r\n"
                                "LOAD 1 DEAD LOAD\r\nJOINT LOAD\r\n3 FY -2\r\n"
                                "LOAD 2 LOADTYPE WIND TITLE WIND FROM WEST\r\nJOINT LOAD\r\n3 FX 1\r\n"
                                "LOAD COMBINATION 3 1.2D + 1.6W\r\n1 1.2 2 1.6\r\n"
                                "PERFORM ANALYSIS\r\nFINISH\r\n";
    const QString source = m_dir.filePath(QStringLiteral("mill.std"));
    {
        // Opened without text mode, so the line ends go to the disk exactly as spelled above.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    // The title and the names of the cases, as File Open makes them of a file.
    auto readBack = [](const QString& path) {
        theController.resetNewProject();
        theController.newProjectSetup(true);
        const QString error = ReadSTAADFile(path, true).error;
        EXPECT_TRUE(error.isNull()) << error.toStdString();
        // The title comes first, then the service cases and then the combinations, each counted
        // from 1. Joined with "|" they make one string, so a missing, extra or swapped name shows
        // in a single comparison.
        QStringList said{theProject.title()};
        for (const ETLoadCase kind : {lcService, lcFactored})
            for (int i = 1; i <= theProject.loadCases(kind); ++i)
                said << theProject.loadCase(kind, i)->name();
        return said.join(QLatin1Char('|')).toStdString();
    };
    const std::string read = readBack(source);
    // The reader puts the case number before each title, and for case 2 it takes only the words
    // after TITLE, giving "2: WIND FROM WEST".
    EXPECT_EQ(read, "MILL BUILDING, BAY 4|1: DEAD LOAD|2: WIND FROM WEST|3: 1.2D + 1.6W");
    const QString exported = m_dir.filePath(QStringLiteral("exported.std"));
    ASSERT_TRUE(writeSTAAD(exported).isNull());
    // Compares the whole string, so a number put before a title a second time would fail here as
    // well as a lost name.
    EXPECT_EQ(readBack(exported), read);

    // Batch runs of both files: the same title, and the same results.
    auto report = [this](const QString& input) {
        // The report is named after its input, mill.txt and exported.txt, so the second run does
        // not overwrite the first.
        const QString output = m_dir.filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".txt"));
        const bvtest::ProgramRun run =
            bvtest::RunProgram({QStringLiteral("-i:") + input, QStringLiteral("-o:") + output}, {}, false);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        QFile f(output);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Sections count from 0, so this is the second line of the report; trimmed also removes a
        // carriage return left at its end.
        const QString title = text.section(QLatin1Char('\n'), 1, 1).trimmed();
        return std::make_pair(title.toStdString(),
                              text.mid(text.indexOf(QLatin1String("Result Extremes"))).toStdString());
    };
    const auto first = report(source);
    EXPECT_EQ(first.first, "Title: MILL BUILDING, BAY 4");
    // Guards the comparison below: two reports with next to nothing in them would also be equal.
    EXPECT_GT(first.second.size(), 500u);
    // Compares the pair, so both the title line and the results text must be the same for the
    // exported file.
    EXPECT_EQ(report(exported), first);
}
