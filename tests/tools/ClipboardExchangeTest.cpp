// The clipboard exchange: the export text of a small model against golden text, the cutting,
// splitting and number rules, every row parser as a table of rows and what they make, the merge
// rules with their messages and counts, and the round trip through the real controller (export,
// import, undo).
#include "tools/ClipboardExchange.h"
#include "tools/ClipboardImport.h"
#include "tools/ClipboardMerge.h"

#include "BVUser/Controller.h"
#include "ExchangeTestSupport.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Material.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using bvtest::modelBytes;

// Adds the node straight to theModel, not through theController, and returns the pointer that the
// tests then use to build members, plates and springs. EXPECT_TRUE is used because a fatal ASSERT
// cannot stand in a function that returns a value, so a refused add is reported and the test goes
// on.
CNode* node(const char* name, double x, double y, double z, int fixity = 0)
{
    auto* n = new CNode(x, y, z);
    n->name(QString::fromLatin1(name));
    n->supportState(fixity);
    EXPECT_TRUE(theModel.add(n));
    return n;
}
CMember* member(const char* name, CNode* a, CNode* b)
{
    auto* m = new CMember(a, b);
    m->name(QString::fromLatin1(name));
    EXPECT_TRUE(theModel.add(m));
    return m;
}
// Leaving out d makes a three-node plate: node 4 stays null, which the export writes as "(none)"
// and the import reads back as null.
CPlanar* plate(const char* name, CNode* a, CNode* b, CNode* c, CNode* d = nullptr)
{
    auto* p = new CPlanar(a, b, c, d);
    p->name(QString::fromLatin1(name));
    EXPECT_TRUE(theModel.add(p));
    return p;
}
// kind is CSpring::displacement or CSpring::rotational, written as T or R in the exchange text.
// The callers pass direction cosines that are already of unit length.
CSpring* spring(const char* name, CNode* at, int kind, double cx, double cy, double cz)
{
    auto* s = new CSpring(at);
    s->name(QString::fromLatin1(name));
    s->direction(kind);
    s->cosines(cx, cy, cz);
    EXPECT_TRUE(theModel.add(s));
    return s;
}
CServiceCase* serviceCase(const char* name)
{
    auto* lc = new CServiceCase(QString::fromLatin1(name));
    EXPECT_TRUE(theProject.add(lc));
    return lc;
}
// The load is tied to its member and given its direction before it joins the case, while
// magnitudes and offsets are set by the caller through the returned pointer. With global and
// projected both true the direction cell gets a P prefix, with global alone no prefix, and with
// neither an L prefix.
CMemberLoad* memberLoad(CServiceCase* lc, CMember* m, int type, int direction, bool global, bool projected)
{
    auto* load = new CMemberLoad;
    load->member(m);
    load->type(type);
    load->direction(direction);
    load->setGlobal(global);
    load->onProjectedLength(projected);
    EXPECT_TRUE(lc->add(load));
    return load;
}

// Rows of cells from tab-separated lines.
QStringList row(const char* text)
{
    // Empty parts are kept, so a leading tab gives an empty name cell and two tabs in a row an
    // empty cell between them. Unlike SplitExchangeRows, this does not drop a trailing tab, so the
    // test rows must hold exactly the cells meant.
    return QString::fromLatin1(text).split(QLatin1Char('\t'));
}

// Model, project, structure and controller are globals shared by the tests, so the fixture empties
// them on both sides of each test. A test can then count on finding only what it builds itself.
class ClipboardExchangeTest : public testing::Test
{
protected:
    void SetUp() override { clearProject(); }
    void TearDown() override { clearProject(); }
    // Static and callable in the middle of a test: the merge rules test runs it before each of its
    // cases. Node and element pointers obtained earlier must not be used after it.
    static void clearProject()
    {
        theController.resetNewProject();
        theController.newProjectSetup(true);
        // The structure type goes last, after the new project is set up. A space frame is the
        // neutral start, because the merge drops or ignores supports, springs and loads that a
        // plane or truss structure cannot take.
        theStructure.setType(esSpaceFrame);
    }
    // Reads text and merges it through the program's controller.
    static void import(CClipboardImport& in, const QString& text)
    {
        // Importing has two steps: read parses the text into the import object, and ApplyImport
        // merges what was parsed into the model. The object is passed in by reference because the
        // tests ask it for counts and messages afterwards.
        in.read(text);
        ApplyImport(in);
    }
};

// Builds one example of each thing the export must tell apart, then compares the whole text at
// once. A change of column order, decimals, line ends or trailing tabs therefore fails here and
// must be matched in the parsers.
TEST_F(ClipboardExchangeTest, ExportOfASmallModelIsTheGoldenText)
{
    CNode* pinned = node("N1", 1, 2.5, 0, edX | edY | edZ);
    CNode* a = node("N2", 0, 0, 0);
    CNode* b = node("N3", 120, 0, 0);
    CNode* c = node("N4", 120, 96.5, 0);
    CMember* beam = member("M1", a, b);
    // The release at end 2 about Z lands in the last of the twelve release cells, Mz2, which is
    // the single 1 in the M1 row.
    beam->setRelease(2, edRZ, true);
    CMember* column = member("M2", b, c);
    column->non_const_material().SetupFromDBMaterial(*MatDB::g_MaterialDatabase.FindMaterial(QStringLiteral("A992")));
    // A property is changed by copying it, altering the copy and assigning it back to the member
    // end. Beta is held in radians and exported in degrees, so M_PI / 2 shows as 90.
    CProperty rotated = column->property(1);
    rotated.beta(M_PI / 2);
    column->property(rotated, 1);
    CPlanar* triangle = plate("P1", a, b, c);
    triangle->thickness(0.5);
    CSpring* rigid = spring("S1", c, CSpring::displacement, 0, 1, 0);
    // An infinite spring has the word Infinite in its stiffness cell instead of a number, and the
    // row parser accepts the same word.
    rigid->setInfinite(true);
    CSpring* soft = spring("S2", a, CSpring::rotational, 0, 0, 1);
    soft->stiffness(250);

    CServiceCase* dead = serviceCase("Dead");
    auto* nodal = new CNodalLoad;
    nodal->node(pinned);
    nodal->direction(edY);
    nodal->magnitude(-10, 0);
    ASSERT_TRUE(dead->add(nodal));
    // Neither uniform load is given offsets, yet the rows show 0 to 120: the export writes a load
    // over the whole member with the real length of M1. The two loads differ in their flags,
    // giving PDY for global on the projected length and LDY for local.
    memberLoad(dead, beam, mlUniform, edY, true, true)->magnitude(-0.05, 0);
    memberLoad(dead, beam, mlUniform, edY, false, false)->magnitude(-0.1, 0);
    // A concentrated load has one magnitude and one place, so its Mag 2 and End at cells are the
    // fixed text "0.0" and not six-decimal numbers.
    CMemberLoad* point = memberLoad(dead, column, mlPoint, edX, true, false);
    point->magnitude(2, 0);
    point->offset(48, 0);
    // The exchange format has no wind type. This load goes out as a UNIFORM row over the 96.5
    // length of M2 and is counted in windIceAsUniform, so that the user can be told of the
    // conversion.
    memberLoad(dead, column, mlWind, edX, true, false)->setWindPressure(0);

    CExportChoice choice;
    choice.loads = dead;
    CExportCounts counts;
    const QString text = BuildExchangeText(choice, counts);
    // Details that are easy to break: the text opens with an empty line, lines end in CRLF, and
    // data rows carry a trailing tab except those of springs. Thickness has four decimals, springs
    // and loads have six, and coordinates are written as short as they go. A kind without rows,
    // here plate loads, gets no section.
    const QString expected = QStringLiteral(
        "\r\n"
        "[NODES]\r\n"
        "Name\tX\tY\tZ\tDX\tDY\tDZ\tRX\tRY\tRZ\r\n"
        "N1\t1\t2.5\t0\t1\t1\t1\t0\t0\t0\t\r\n"
        "N2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "N3\t120\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "N4\t120\t96.5\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "\r\n"
        "[MEMBERS]\r\n"
        "Name\tMaterial\tShape\tNode1\tNode2\tBeta\tFx1\tFy1\tFz1\tMx1\tMy1\tMz1\tFx2\tFy2\tFz2\tMx2\tMy2\tMz2\r\n"
        "M1\tSteel\tSquare 12\tN2\tN3\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\t\r\n"
        "M2\tSteel\\Hot Rolled\\A992\tSquare 12\tN3\tN4\t90\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "\r\n"
        "[PLATES]\r\n"
        "Name\tMaterial\tThickness\tNode1\tNode2\tNode3\tNode4\r\n"
        "P1\tSteel\t0.5000\tN2\tN3\tN4\t(none)\t\r\n"
        "\r\n"
        "[SPRINGS]\r\n"
        "Name\tNode\tType\tX Comp\tY Comp\tZ Comp\tStiffness\r\n"
        "S1\tN4\tT\t0.000000\t1.000000\t0.000000\tInfinite\r\n"
        "S2\tN2\tR\t0.000000\t0.000000\t1.000000\t250.000000\r\n"
        "\r\n"
        "[NODAL LOADS]\r\n"
        "Node\tType\tDirection\tMagnitude\tCase\r\n"
        "N1\tFORCE\tDY\t-10.000000\tDead\t\r\n"
        "\r\n"
        "[MEMBER LOADS]\r\n"
        "Member\tType\tDirection\tMag 1\tMag 2\tStart at\tEnd at\tCase\t\r\n"
        "M1\tUNIFORM\tPDY\t-0.050000\t-0.050000\t0.000000\t120.000000\tDead\t\r\n"
        "M1\tUNIFORM\tLDY\t-0.100000\t-0.100000\t0.000000\t120.000000\tDead\t\r\n"
        "M2\tCONCENTRATED\tDX\t2.000000\t0.0\t48.000000\t0.0\tDead\t\r\n"
        "M2\tUNIFORM\tDX\t0.000000\t0.000000\t0.000000\t96.500000\tDead\t\r\n"
        "\r\n");
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    // The order is nodes, members, plates, springs, nodal loads, member loads, plate loads. The
    // sum, 4 + 2 + 1 + 2 + 1 + 4 + 0 = 14, must agree with ExportItemCount below.
    EXPECT_EQ(counts.rows, (std::array<int, exKindCount>{4, 2, 1, 2, 1, 4, 0}));
    EXPECT_EQ(counts.windIceAsUniform, 1);
    EXPECT_EQ(ExportItemCount(choice), 14);

    // Only the selected objects, and only the case's selected loads.
    pinned->select();
    // The counts object is used again, and its rows must be replaced and not added to: nodes go
    // from 4 to 1. Selecting N1 does not select the nodal load on it, so the load count falls to
    // 0.
    choice.selectedOnly = true;
    const QString selected = BuildExchangeText(choice, counts);
    EXPECT_TRUE(selected.contains(QStringLiteral("N1\t1\t2.5\t0\t1\t1\t1\t0\t0\t0\t\r\n")));
    EXPECT_FALSE(selected.contains(QStringLiteral("N2\t")));
    EXPECT_EQ(counts.rows, (std::array<int, exKindCount>{1, 0, 0, 0, 0, 0, 0}));
}

// Needs no model, since cutting, splitting and number reading work on text alone; hence TEST and
// not the fixture.
TEST(ClipboardExchangeText, SectionsRowsAndNumbers)
{
    // Line ends are mixed on purpose, "\n" in the first section and "\r\n" in the second, because
    // clipboard text may come with either.
    const QString text =
        QStringLiteral("\n[NODES]\nName\tX\nN[1]\t1\n[MEMBERS]\r\nM1\t\tShape\t\r\n\r\n\t\r\nx [PLATES]\n");
    QString section;
    // The result is 0 when the tag line is found and 1 when it is not. The section handed back
    // leaves out the tag line itself but keeps the header row.
    EXPECT_EQ(CutExchangeSection(text, "[NODES]", section), 0);
    // A "[" inside a cell is text: the section ends at the next tag line only.
    EXPECT_EQ(section, QStringLiteral("Name\tX\nN[1]\t1\n"));
    EXPECT_EQ(CutExchangeSection(text, "[MEMBERS]", section), 0);
    ExchangeTable table;
    // SplitExchangeRows answers true when the section holds no rows at all, so false is the good
    // result here.
    EXPECT_FALSE(SplitExchangeRows(section, table));
    // The empty cell keeps its place; the row's last tab is dropped; empty rows and a row of one
    // tab are no rows; "x [PLATES]" is not a tag line.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], (QStringList{QStringLiteral("M1"), QString(), QStringLiteral("Shape")}));
    EXPECT_EQ(table[1], (QStringList{QStringLiteral("x [PLATES]")}));
    // section still holds the members text from the call before. A tag that is not found must
    // clear it, or a caller would read the rows of the wrong section.
    EXPECT_EQ(CutExchangeSection(text, "[PLATES]", section), 1);
    EXPECT_TRUE(section.isEmpty());
    EXPECT_TRUE(SplitExchangeRows(QStringLiteral("\r\n\t\r\n"), table));

    // What a spreadsheet gives back: every row filled up to the widest with empty cells, the tag
    // lines too, and (saved as text) quotes around text cells.
    const QString padded = QStringLiteral("\t\t\t\n\"[NODES]\"\t\t\t\nN1\t0\t\t1\t\t\t\n\"N\"\"2\"\t\"\"\t5\t\t\n"
                                          "[MEMBERS]\t\t\t\n");
    EXPECT_EQ(CutExchangeSection(padded, "[NODES]", section), 0);
    EXPECT_FALSE(SplitExchangeRows(section, table));
    ASSERT_EQ(table.size(), 2u);
    // Trailing empty cells are cut back to the last filled one, while the empty cell between 0 and
    // 1 stays, because cells are read by position. Seven padded cells become four.
    EXPECT_EQ(table[0], (QStringList{QStringLiteral("N1"), QStringLiteral("0"), QString(), QStringLiteral("1")}));
    // Quotes around a cell are removed and a doubled quote inside becomes one: "N""2" in quotes
    // reads as N"2, and a pair of quotes with nothing between them is an empty cell.
    EXPECT_EQ(table[1], (QStringList{QStringLiteral("N\"2"), QString(), QStringLiteral("5")}));
    EXPECT_EQ(CutExchangeSection(padded, "[MEMBERS]", section), 0);
    // A section whose tag line exists but has nothing below it is found, with result 0, and then
    // reported as having no rows.
    EXPECT_TRUE(SplitExchangeRows(section, table));

    struct Case
    {
        const char* cell;
        bool valid;
        double value;
    };
    // A number may be followed by text, so "12ft" reads as 12, but it must start the cell after
    // blanks. Words, infinities, hexadecimal and a double sign are refused, and "0x10" is not
    // taken as a 0 followed by text.
    const Case cases[] = {
        {"1e5", true, 1e5}, {"zero", false, 0}, {"-0", true, 0},    {"+.0", true, 0},  {"-0.000", true, 0},
        {"2.5", true, 2.5}, {" -3", true, -3},  {"12ft", true, 12}, {"", false, 0},    {"  ", false, 0},
        {"inf", false, 0},  {"nan", false, 0},  {"0x10", false, 0}, {"+-1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // Starting from -99 shows that a refused cell still writes its output: the value must
        // become 0 and not keep what the caller had.
        double value = -99;
        EXPECT_EQ(ParseNumberCell(QString::fromLatin1(c.cell), value), c.valid);
        EXPECT_EQ(value, c.value);
    }
}

// The parsers are called directly, without a merge, so the rows are judged against a model that
// does not change. Nodes A and B must exist first, because a member row finds its end nodes by
// name.
TEST_F(ClipboardExchangeTest, NodeAndMemberRows)
{
    CNode* a = node("A", 0, 0, 0);
    CNode* b = node("B", 10, 0, 0);
    // M9 gets a material and a section that are in no database. Rows named M9 with unknown names
    // must then fall back on what this member has.
    CMember* old = member("M9", a, b);
    CMaterial custom;
    custom.name(QStringLiteral("Custom"));
    old->material(custom);
    CProperty section = old->property(1);
    section.name(QStringLiteral("My Tube Section"));
    old->property(section, 1);

    CClipboardImport in;
    struct NodeCase
    {
        const char* row;
        bool taken;
        int fixity;
    };
    // A node row has exactly ten cells: name, three coordinates and six support cells that must be
    // 0 or 1. One bad cell refuses the whole row, and a header row needs no special rule because
    // "X" is not a number.
    const NodeCase nodes[] = {
        {"N1\t1\t2\t3\t1\t1\t1\t0\t0\t0", true, edX | edY | edZ},
        {"N1\t1\t2\t3\t1\t1\t1\t0\t0", false, 0},            // 9 cells
        {"N1\t1\t2\t3\t1\t1\t1\t0\t0\t0\t0", false, 0},      // 11 cells
        {"N1\t1\t2\t3\t2\t1\t1\t0\t0\t0", false, 0},         // "2" in a support cell
        {"N1\tone\t2\t3\t0\t0\t0\t0\t0\t0", false, 0},       // invalid number
        {"N1\t\t2\t3\t0\t0\t0\t0\t0\t0", false, 0},          // empty coordinate
        {"name\tX\tY\tZ\tDX\tDY\tDZ\tRX\tRY\tRZ", false, 0}, // header
        {"\t1\t2\t3\t0\t0\t0\t0\t0\t0", false, 0},           // no name
    };
    for (const NodeCase& c : nodes) {
        SCOPED_TRACE(c.row);
        auto n = in.ParseNodeRow(row(c.row));
        ASSERT_EQ(n != nullptr, c.taken);
        if (n) {
            EXPECT_EQ(n->supportState(), c.fixity);
            EXPECT_EQ(n->z(), 3);
        }
    }

    struct MemberCase
    {
        const char* row;
        bool taken;
        // Empty means that the section is not checked for the row, not that it must be
        // non-standard; the Rect rows rely on this.
        std::optional<int> standard; // the standard shape the member's section becomes
        // Listed in the order that CProperty::dimensionSlots gives, which often differs from the
        // order in the cell. "Pipe 4 x 0.25" is outer size and wall, but the boxes hold inner and
        // outer: 4 - 2 * 0.25 = 3.5, then 4.
        std::vector<double> boxes;   // its dimensions, box by box
        int releases2 = 0;
        double betaDegrees = 0;
    };
    // Long rows have 18 cells: five for name, material, shape and nodes, one for beta, and six
    // releases for each end. The ones in the last two cells are My2 and Mz2. "Not a Pipe 4 x 0.25"
    // still gives a pipe, but its sizes are not taken from the text, because the shape name does
    // not start the cell.
    const MemberCase members[] = {
        // A 5-cell row of a member the model has: its material and section, no releases.
        {"M9\tUnknown Steel\tNo Such Shape\tA\tB", true, std::nullopt, {}, 0, 0},
        // The section's own name keeps the section, although it holds a standard shape's name.
        {"M9\t\tMy Tube Section\tA\tB", true, std::nullopt, {}, 0, 0},
        {"M1\t\tPipe 4 x 0.25\tA\tB", true, estPipe, {3.5, 4}, 0, 0},
        {"M1\t\tNot a Pipe 4 x 0.25\tA\tB", true, estPipe, {0.8, 1}, 0, 0},
        {"M1\t\tI-Shape 8 x 0.5 x 0.3 x 12\tA\tB", true, estIBeam, {0.3, 12, 0.5, 8}, 0, 0},
        {"M1\t\tRect\tA\tB\t30\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\t1", true, std::nullopt, {}, edRY | edRZ, 30},
        {"M1\t\tRect\tA\tB\tnone\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\t1", false, std::nullopt, {}, 0, 0},
        {"M1\t\tRect\tA\tC", false, std::nullopt, {}, 0, 0}, // node C is nowhere
        {"M1\t\tRect\tA", false, std::nullopt, {}, 0, 0},    // 4 cells
        {"Name\tMaterial\tShape\tNode1\tNode2", false, std::nullopt, {}, 0, 0},
    };
    for (const MemberCase& c : members) {
        SCOPED_TRACE(c.row);
        auto m = in.ParseMemberRow(row(c.row));
        // A fatal check, so that a wrong result stops the test here. The rows meant to be refused
        // then leave the loop at the next line, before m is used.
        ASSERT_EQ(m != nullptr, c.taken);
        if (!m)
            continue;
        EXPECT_EQ(m->node(1), a);
        EXPECT_EQ(m->node(2), b);
        EXPECT_EQ(m->releaseCode(1), 0);
        EXPECT_EQ(m->releaseCode(2), c.releases2);
        // The cell is in degrees and the property in radians, so 30 must arrive as 30 * pi / 180,
        // about 0.5236.
        EXPECT_NEAR(m->property(1).beta(), c.betaDegrees * M_PI / 180, 1e-12);
        if (m->name() == QLatin1String("M9")) {
            EXPECT_EQ(m->material().name(), QStringLiteral("Custom"));
            EXPECT_EQ(m->property(1).name(), QStringLiteral("My Tube Section"));
        }
        if (c.standard) {
            EXPECT_EQ(m->property(1).standardType(), *c.standard);
            int dimSlots[4];
            // Translates box numbers into the slots in which this shape keeps its dimensions.
            // Reading slots 0 to 3 directly would compare the wrong sizes for shapes whose slots
            // are ordered otherwise.
            CProperty::dimensionSlots(*c.standard, dimSlots);
            for (size_t i = 0; i < c.boxes.size(); ++i)
                EXPECT_NEAR(m->property(1).dimension(dimSlots[i]), c.boxes[i], 1e-12) << "box " << i;
        }
    }
    // Database names: the material and shape by path or name.
    auto m = in.ParseMemberRow(row("M1\tSteel\\Hot Rolled\\A992\tW14X90\tA\tB"));
    ASSERT_TRUE(m);
    // The material is found here by its full path and in the next row by its bare name; both
    // spellings must lead to a database material.
    EXPECT_EQ(m->material().GetDBMaterialPath(true), QStringLiteral("Steel\\Hot Rolled\\A992"));
    EXPECT_EQ(m->property(1).dbShapeName(), QStringLiteral("W14X90"));
    // "Rigid Link" in the shape cell is not a section: it turns the member itself into a rigid
    // link.
    m = in.ParseMemberRow(row("M1\tA992\tRigid Link\tA\tB"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isARigidLink());
}

// An unnamed standard section is written as its shape and dimensions, and that cell reads back
// into the same section, whatever the standard shape.
TEST_F(ClipboardExchangeTest, AStandardSectionReadsBackFromItsShapeCell)
{
    node("A", 0, 0, 0);
    node("B", 10, 0, 0);
    // The order of the cell depends on the shape. For the I-shape, boxes 8, 0.5, 0.3, 12 are
    // written as 12 x 0.3 x 8 x 0.5, that is box 4, 3, 1, 2, while the angle and the tube keep the
    // box order. The pipe cell shows the wall, (4 - 3.5) / 2 = 0.25, and not the inner size.
    const struct
    {
        int type;
        std::vector<double> boxes; // box by box, as the shape page shows them
        const char* cell;
    } cases[] = {
        {estSquare, {12}, "Square 12"},
        {estRectangle, {6, 18}, "Rectangle 18 x 6"},
        {estRound, {10}, "Round 10"},
        {estPipe, {3.5, 4}, "Pipe 4 x 0.25"},
        {estAngle, {6, 0.5, 4, 0.375}, "Angle 6 x 0.5 x 4 x 0.375"},
        {estSpandrel, {8, 0.5, 6, 0.5}, "Spandrel 8 x 0.5 x 6 x 0.5"},
        {estTee, {8, 0.5, 0.3, 10}, "Tee 10 x 0.3 x 8 x 0.5"},
        {estIBeam, {8, 0.5, 0.3, 12}, "I-Shape 12 x 0.3 x 8 x 0.5"},
        {estChannel, {3, 0.4, 0.25, 9}, "Channel 9 x 0.25 x 3 x 0.4"},
        {estTube, {6, 8, 0.25, 0.3}, "Tube 0.25 x 0.3 x 6 x 8"},
        {estZee, {3, 0.2, 0.15, 7}, "Zee 0.15 x 7 x 3 x 0.2"},
    };
    CClipboardImport in;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        CProperty section;
        section.standardType(c.type, true);
        int boxSlots[4];
        CProperty::dimensionSlots(c.type, boxSlots);
        // The last argument is true for the final box only, once the other dimensions are in
        // place; before that the section holds a mix of old and new sizes.
        for (size_t i = 0; i < c.boxes.size(); ++i)
            section.dimension(c.boxes[i], boxSlots[i], i + 1 == c.boxes.size());
        EXPECT_EQ(StandardShapeCell(section), QString::fromLatin1(c.cell));
        // The written cell goes straight into a member row, so the test reads the real output of
        // the writer and not a copy typed by hand.
        auto m = in.ParseMemberRow(
            row((QStringLiteral("M1\tSteel\t") + StandardShapeCell(section) + "\tA\tB").toLatin1().constData()));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->property(1).standardType(), c.type);
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_NEAR(m->property(1).dimension(boxSlots[i]), c.boxes[i], 1e-12) << "box " << i;
    }
    // A named user section cannot be rebuilt from a shape word and sizes, so the function gives an
    // empty cell text for it.
    CProperty named;
    named.name(QStringLiteral("Beam A"));
    named.type(eptUser);
    EXPECT_TRUE(StandardShapeCell(named).isEmpty()) << "only standard sections";
}

// The plates, springs and loads parsed here are never added to the model. What is tested is the
// reading of one row; conflicts with existing objects belong to the merge.
TEST_F(ClipboardExchangeTest, PlateSpringAndLoadRows)
{
    CNode* a = node("A", 0, 0, 0);
    CNode* b = node("B", 10, 0, 0);
    CNode* c = node("C", 10, 10, 0);
    CNode* d = node("D", 0, 10, 0);
    CPlanar* old = plate("P9", a, b, c, d);
    CMaterial concrete;
    concrete.name(QStringLiteral("Slab Concrete"));
    old->material(concrete);
    CClipboardImport in;

    struct PlateCase
    {
        const char* row;
        bool taken;
        // Null on a taken row means a plate of three nodes; on a refused row the field is not
        // looked at.
        CNode* fourth;
        double thickness;
    };
    // "(NONE)" is accepted in either case as no fourth node, but an unknown name there refuses the
    // row and does not quietly make a triangle. A thickness of -2 is passed over and the new plate
    // keeps its 1. With six cells the columns would be shifted, so the row is refused.
    const PlateCase plates[] = {
        {"P1\t\t0.5\tA\tB\tC\t(NONE)", true, nullptr, 0.5},
        {"P1\t\t-2\tA\tB\tC\tD", true, d, 1},         // a thickness not above 0 stays
        {"P1\t\t0.5\tA\tB\tC\tE", false, nullptr, 0}, // a fourth node that is nowhere
        {"P1\t\t0.5\tA\tB\tE\t(none)", false, nullptr, 0},
        {"P1\t0.5\tA\tB\tC\tD", false, nullptr, 0}, // 6 cells
    };
    for (const PlateCase& pc : plates) {
        SCOPED_TRACE(pc.row);
        auto p = in.ParsePlateRow(row(pc.row));
        ASSERT_EQ(p != nullptr, pc.taken);
        if (p) {
            EXPECT_EQ(p->node(4), pc.fourth);
            EXPECT_EQ(p->thickness(), pc.thickness);
        }
    }
    // An empty material cell keeps the material of the plate of that name.
    auto p = in.ParsePlateRow(row("P9\t\t0.5\tA\tB\tC\tD"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->material().name(), QStringLiteral("Slab Concrete"));

    struct SpringCase
    {
        const char* row;
        bool taken;
        int kind;
        double cx, cy, cz;
        bool infinite;
        double stiffness;
    };
    // Taken from a new spring and not typed as a number, so the rows without a usable stiffness
    // keep passing if the default of CSpring changes.
    const double seed = CSpring().stiffness();
    // Components are scaled to unit length: 3, 0, 4 has length 5 and gives 0.6, 0, 0.8. All zeros
    // are accepted by the parser and stay zero instead of being divided by a zero length. A tiny
    // stiffness such as 0.0005 is read as infinite, whereas a missing stiffness cell leaves the
    // spring finite with the default value.
    const SpringCase springs[] = {
        {"S1\tA\tT\t3\t0\t4\t100", true, CSpring::displacement, 0.6, 0, 0.8, false, 100},
        {"S1\tA\tr\t0\t0\t1\t0.0005", true, CSpring::rotational, 0, 0, 1, true, seed},
        {"S1\tA\tT\t1\t0\t0\tInfinite", true, CSpring::displacement, 1, 0, 0, true, seed},
        {"S1\tA\tT\t1\t0\t0", true, CSpring::displacement, 1, 0, 0, false, seed},
        {"S1\tA\tT\t0\t0\t0\t5", true, CSpring::displacement, 0, 0, 0, false, 5},
        {"S1\tA\tX\t1\t0\t0\t5", false, 0, 0, 0, 0, false, 0},
        {"S1\tZ\tT\t1\t0\t0\t5", false, 0, 0, 0, 0, false, 0},
        {"S1\tA\tT\t1\tzero\t0\t5", false, 0, 0, 0, 0, false, 0},
        {"Name\tNode\tType\tX Comp\tY Comp\tZ Comp", false, 0, 0, 0, 0, false, 0},
    };
    for (const SpringCase& sc : springs) {
        SCOPED_TRACE(sc.row);
        auto s = in.ParseSpringRow(row(sc.row));
        ASSERT_EQ(s != nullptr, sc.taken);
        if (!s)
            continue;
        EXPECT_EQ(s->node(), a);
        EXPECT_EQ(s->direction(), sc.kind);
        EXPECT_NEAR(s->cosine(0), sc.cx, 1e-12);
        EXPECT_NEAR(s->cosine(1), sc.cy, 1e-12);
        EXPECT_NEAR(s->cosine(2), sc.cz, 1e-12);
        EXPECT_EQ(s->isInfinite(), sc.infinite);
        EXPECT_EQ(s->stiffness(), sc.stiffness);
    }

    struct PlateLoadCase
    {
        const char* row;
        bool taken;
        int type;
        QString caseName;
    };
    // The type is not in the row but follows from the four pressures: equal ones give a uniform
    // load and differing ones a linear load. Four zeros would load nothing and are refused. The
    // case name is an optional sixth cell and is left empty when absent.
    const PlateLoadCase plateLoads[] = {
        {"P1\t1\t1\t1\t5", true, plUniform, QString()},
        {"P1\t1\t2\t1\t1\tWind", true, plLinear, QStringLiteral("Wind")},
        {"P1\t0\t0\t0\t0", false, 0, QString()},
        {"P1\t1\t1\tx\t1", false, 0, QString()},
        {"Plate\tPR1\tPR2\tPR3\tPR4", false, 0, QString()},
    };
    for (const PlateLoadCase& lc : plateLoads) {
        SCOPED_TRACE(lc.row);
        // The parser hands over the load with its target and case as names only. No plate P1
        // exists in this model and the row is still taken, because finding the target is left to
        // the merge.
        TParsedLoad<CPlanarLoad> out;
        ASSERT_EQ(in.ParsePlateLoadRow(row(lc.row), out), lc.taken);
        if (lc.taken) {
            EXPECT_EQ(out.load->type(), lc.type);
            EXPECT_EQ(out.target, QStringLiteral("P1"));
            EXPECT_EQ(out.caseName, lc.caseName);
        }
    }
    // The pressures 1, 2, 1, 1 go to corners 0 to 3 in the order of the cells, so the 2 must sit
    // at index 1.
    TParsedLoad<CPlanarLoad> linear;
    ASSERT_TRUE(in.ParsePlateLoadRow(row("P1\t1\t2\t1\t1"), linear));
    EXPECT_EQ(linear.load->magnitude(1), 2);
    EXPECT_EQ(linear.load->magnitude(3), 1);

    struct MemberLoadCase
    {
        const char* row;
        bool taken;
        int type;
        int direction;
        bool global, projected;
        double m0, m1, o0, o1;
    };
    // A bare direction is global, P is global on the projected length, L is local, and another
    // prefix such as Q is refused. Types with one magnitude repeat it, so the concentrated -5
    // fills both places although its second cell says 0.0. In the uniform row the start of -1 is
    // no valid place, and both offsets stay 0. How many cells are needed depends on the type:
    // temperature does with four, uniform not with five.
    const MemberLoadCase memberLoads[] = {
        {"M1\tCONCENTRATED\tDY\t-5\t0.0\t24\t0.0", true, mlPoint, edY, true, false, -5, -5, 24, 0},
        {"M1\tuniform\tPDY\t-1\t-1\t-1\t10", true, mlUniform, edY, true, true, -1, -1, 0, 0},
        {"M1\tLINEAR\tLRZ\t1\t2\t3\t4\tDead", true, mlLinear, edRZ, false, false, 1, 2, 3, 4},
        {"M1\tTEMPERATURE\tDX\t50", true, mlTempChange, edX, true, false, 50, 50, 0, 0},
        {"M1\tUNIFORM\tQDY\t-1\t-1\t0\t10", false, 0, 0, false, false, 0, 0, 0, 0},
        {"M1\tWIND\tDY\t-1\t-1\t0\t10", false, 0, 0, false, false, 0, 0, 0, 0},
        {"M1\tUNIFORM\tDY\t-1\t-1", false, 0, 0, false, false, 0, 0, 0, 0}, // 5 cells
    };
    for (const MemberLoadCase& mc : memberLoads) {
        SCOPED_TRACE(mc.row);
        TParsedLoad<CMemberLoad> out;
        ASSERT_EQ(in.ParseMemberLoadRow(row(mc.row), out), mc.taken);
        if (!mc.taken)
            continue;
        const CMemberLoad& l = *out.load;
        EXPECT_EQ(l.type(), mc.type);
        EXPECT_EQ(l.direction(), mc.direction);
        EXPECT_EQ(l.isGlobal(), mc.global);
        EXPECT_EQ(l.onProjectedLength(), mc.projected);
        EXPECT_EQ(l.magnitude(0), mc.m0);
        EXPECT_EQ(l.magnitude(1), mc.m1);
        EXPECT_EQ(l.storedOffset(0), mc.o0);
        EXPECT_EQ(l.storedOffset(1), mc.o1);
    }

    // Type words are read without regard to case, and DISPLACEMENT becomes a settlement load. A
    // direction or type word that is not known refuses the row.
    TParsedLoad<CNodalLoad> nodal;
    EXPECT_TRUE(in.ParseNodalLoadRow(row("N1\tdisplacement\tRZ\t0.01\tSettle"), nodal));
    EXPECT_EQ(nodal.load->type(), nlSettlement);
    EXPECT_EQ(nodal.load->direction(), edRZ);
    EXPECT_EQ(nodal.caseName, QStringLiteral("Settle"));
    EXPECT_FALSE(in.ParseNodalLoadRow(row("N1\tFORCE\tDW\t1"), nodal));
    EXPECT_FALSE(in.ParseNodalLoadRow(row("N1\tPUSH\tDY\t1"), nodal));

    // A refused load row leaves the others paired with their targets; a load section's first row
    // is never read.
    in.read(QStringLiteral("[NODAL LOADS]\nN1\tFORCE\tDY\t1\nN2\tFORCE\tDW\t2\nN3\tFORCE\tDX\t3\n"));
    // Of three rows one load is left: N1 is passed over as the header although it would parse, and
    // N2 fails on DW. Target and magnitude are checked together to show that N3 kept its own load
    // of 3.
    ASSERT_EQ(in.nodalLoads().size(), 1u);
    EXPECT_EQ(in.nodalLoads()[0].target, QStringLiteral("N3"));
    EXPECT_EQ(in.nodalLoads()[0].load->magnitude(0), 3);
}

// The merge rules: each case builds a model, imports text into it and checks the counts of one
// kind and the messages raised.
TEST_F(ClipboardExchangeTest, MergeRulesCountsAndMessages)
{
    // One row of the merge table. Counts are compared for a single kind, but messages must list
    // every message number raised by the import, in rising order, because the loop gathers them
    // from 0 upwards.
    struct Case
    {
        const char* what;
        ETStructure structure;
        std::function<void()> build;
        const char* text;
        ETExchangeKind kind;
        CImportCounts counts;
        std::vector<int> messages;
        std::function<void()> check;
    };
    auto counts = [](int added, int modified, int unchanged, int ignored) {
        return CImportCounts{added, modified, unchanged, ignored};
    };
    // Looks nodes up by name at the moment of use. The table is built once while the model is
    // cleared before each case, so a pointer kept from one case would be stale in the next.
    auto n = [](const char* name) { return theModel.nodeByName(QString::fromLatin1(name)); };
    auto twoNodes = [] {
        node("A", 0, 0, 0);
        node("B", 10, 0, 0);
    };
    // The row "h" in the load texts stands in for the header, since the first row of a load
    // section is skipped. In the case with messages 0, 11 and 13 there is no 12 for the plate: its
    // node C is nowhere, so the row is already refused when read and never reaches the merge.
    const Case cases[] = {
        {"into an empty model everything is added",
         esSpaceFrame,
         [] {},
         "[NODES]\nA\t0\t0\t0\t1\t1\t1\t1\t1\t1\nB\t10\t0\t0\t0\t0\t0\t0\t0\t0\n[MEMBERS]\nM1\t\tRect\tA\tB\n",
         exMembers,
         counts(1, 0, 0, 0),
         {},
         [] { EXPECT_EQ(theModel.nodes(EScope::All).size(), 2); }},
        {"a node named as a model node where none stands moves it",
         esSpaceFrame,
         twoNodes,
         "[NODES]\nB\t20\t0\t0\t0\t0\t0\t0\t0\t0\n",
         exNodes,
         counts(0, 1, 0, 0),
         {},
         [&] { EXPECT_EQ(n("B")->x(), 20); }},
        {"the same node with the same supports is unchanged",
         esSpaceFrame,
         twoNodes,
         "[NODES]\nB\t10\t0\t0\t0\t0\t0\t0\t0\t0\n",
         exNodes,
         counts(0, 0, 1, 0),
         {},
         {}},
        {"name and place of different nodes: ignored with its elements",
         esSpaceFrame,
         twoNodes,
         "[NODES]\nA\t10\t0\t0\t0\t0\t0\t0\t0\t0\n[MEMBERS]\nM1\t\tRect\tA\tB\n[PLATES]\nP1\t\t1\tA\tB\tC\t(none)\n"
         "[SPRINGS]\nS1\tA\tT\t1\t0\t0\n",
         exNodes,
         counts(0, 0, 0, 1),
         {0, 11, 13},
         [] { EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 0); }},
        {"a support along a spring of the model",
         esSpaceFrame,
         [&] {
             twoNodes();
             // The spring already acts along X at A, so a DX support there would hold the same
             // direction twice; the node row is ignored with message 1.
             spring("S1", n("A"), CSpring::displacement, 1, 0, 0);
         },
         "[NODES]\nA\t0\t0\t0\t1\t0\t0\t0\t0\t0\n",
         exNodes,
         counts(0, 0, 0, 1),
         {1},
         {}},
        {"a member by name whose model member joins other nodes",
         esSpaceFrame,
         [&] {
             twoNodes();
             node("C", 0, 10, 0);
             // M1 joins A and C in the model while the row puts M1 on A and B. The name alone is
             // not enough to move a member to other nodes, so the row is ignored.
             member("M1", n("A"), n("C"));
         },
         "[MEMBERS]\nM1\t\tRect\tA\tB\n",
         exMembers,
         counts(0, 0, 0, 1),
         {2},
         {}},
        {"a member on the nodes of a model member of another name modifies it",
         esSpaceFrame,
         [&] {
             twoNodes();
             // The row lists the nodes as B, A and calls the member M1, yet it must match M7 on A,
             // B: the order of the ends does not matter, and the member found takes the name from
             // the row.
             member("M7", n("A"), n("B"));
         },
         "[MEMBERS]\nM1\t\tRect\tB\tA\n",
         exMembers,
         counts(0, 1, 0, 0),
         {},
         [] { EXPECT_TRUE(theModel.element(eeMember, QStringLiteral("M1"))); }},
        {"a plate whose name and nodes are of two plates",
         esSpaceFrame,
         [&] {
             twoNodes();
             node("C", 10, 10, 0);
             node("D", 0, 10, 0);
             plate("P1", n("A"), n("B"), n("C"));
             // With both plates in place the row fits P1 by name and P2 by its nodes A, C, D.
             // Neither match can win, so the row is ignored with message 3.
             plate("P2", n("A"), n("C"), n("D"));
         },
         "[PLATES]\nP1\t\t1\tA\tC\tD\t(none)\n",
         exPlates,
         counts(0, 0, 0, 1),
         {3},
         {}},
        {"a plate of the model with another thickness is unchanged",
         esSpaceFrame,
         [&] {
             twoNodes();
             node("C", 10, 10, 0);
             plate("P1", n("A"), n("B"), n("C"));
         },
         "[PLATES]\nP1\t\t3\tA\tB\tC\t(none)\n",
         exPlates,
         counts(0, 0, 1, 0),
         {},
         {}},
        {"a spring along a support of its node",
         esSpaceFrame,
         [] { node("A", 0, 0, 0, edX); },
         "[SPRINGS]\nS1\tA\tT\t1\t0\t0\t5\n",
         exSprings,
         counts(0, 0, 0, 1),
         {4},
         {}},
        {"a spring named as one spring and placed as another",
         esSpaceFrame,
         [&] {
             twoNodes();
             spring("S1", n("A"), CSpring::displacement, 1, 0, 0);
             // The row names S1 but sits on B along X, which is where S2 is. As with the plates,
             // name and place point at two objects.
             spring("S2", n("B"), CSpring::displacement, 1, 0, 0);
         },
         "[SPRINGS]\nS1\tB\tT\t1\t0\t0\t5\n",
         exSprings,
         counts(0, 0, 0, 1),
         {5},
         {}},
        {"the same spring is unchanged",
         esSpaceFrame,
         [&] {
             twoNodes();
             spring("S1", n("A"), CSpring::displacement, 1, 0, 0);
         },
         "[SPRINGS]\nS1\tA\tT\t1\t0\t0\n",
         exSprings,
         counts(0, 0, 1, 0),
         {},
         {}},
        {"plane frame: supports out of the plane are freed",
         esPlaneFrame,
         [] {},
         "[NODES]\nA\t0\t0\t0\t1\t1\t1\t1\t1\t1\n",
         exNodes,
         counts(1, 0, 0, 0),
         {6},
         [&] { EXPECT_EQ(n("A")->supportState(), edX | edY | edRZ); }},
        {"plane truss: a spring loses its z component",
         esPlaneTruss,
         twoNodes,
         "[SPRINGS]\nS1\tA\tT\t3\t0\t4\n",
         exSprings,
         counts(1, 0, 0, 0),
         {7},
         [] {
             const auto* s = static_cast<CSpring*>(theModel.element(eeSpring, QStringLiteral("S1")));
             ASSERT_TRUE(s);
             // The components 3, 0, 4 are first scaled to 0.6, 0, 0.8 and then the z part is
             // dropped. What is left is not scaled again, so x stays 0.6 and does not become 1.
             EXPECT_NEAR(s->cosine(0), 0.6, 1e-12);
             EXPECT_EQ(s->cosine(2), 0);
         }},
        {"a rotational spring in a space truss",
         esSpaceTruss,
         twoNodes,
         "[SPRINGS]\nS1\tA\tR\t0\t0\t1\n",
         exSprings,
         counts(0, 0, 0, 1),
         {8},
         {}},
        {"a plate of no area",
         esSpaceFrame,
         [] {
             // Three nodes on one line span no area, so the plate is refused by the merge although
             // its row reads well.
             node("A", 0, 0, 0);
             node("B", 10, 0, 0);
             node("C", 20, 0, 0);
         },
         "[PLATES]\nP1\t\t1\tA\tB\tC\t(none)\n",
         exPlates,
         counts(0, 0, 0, 1),
         {9},
         {}},
        {"plane frame: a node off the plane, with its member",
         esPlaneFrame,
         twoNodes,
         "[NODES]\nC\t0\t0\t0.5\t0\t0\t0\t0\t0\t0\n[MEMBERS]\nM1\t\tRect\tA\tC\n",
         exMembers,
         counts(0, 0, 0, 1),
         {10, 11},
         {}},
        {"plane frame: a plate on an ignored node",
         esPlaneFrame,
         twoNodes,
         "[NODES]\nC\t0\t0\t0.5\t0\t0\t0\t0\t0\t0\n[PLATES]\nP1\t\t1\tA\tB\tC\t(none)\n",
         exPlates,
         counts(0, 0, 0, 1),
         {10, 12},
         {}},
        {"plane frame: a nodal load in DZ",
         esPlaneFrame,
         twoNodes,
         "[NODAL LOADS]\nh\nA\tFORCE\tDZ\t1\nA\tFORCE\tDY\t1\n",
         exNodalLoads,
         counts(1, 0, 0, 1),
         {14},
         {}},
        {"plane frame: a member load about RX",
         esPlaneFrame,
         [&] {
             twoNodes();
             // A moment about the member's own axis has no place in a plane frame, so the LRX row
             // is ignored while the member it names exists.
             member("M1", n("A"), n("B"));
         },
         "[MEMBER LOADS]\nh\nM1\tUNIFORM\tLRX\t1\t1\t0\t10\n",
         exMemberLoads,
         counts(0, 0, 0, 1),
         {15},
         {}},
        {"plane frame: any plate load",
         esPlaneFrame,
         [&] {
             twoNodes();
             node("C", 10, 10, 0);
             // The plate exists and lies in the plane, which shows that the load is ignored for
             // the structure type and not for a missing target.
             plate("P1", n("A"), n("B"), n("C"));
         },
         "[PLATE LOADS]\nh\nP1\t1\t1\t1\t1\n",
         exPlateLoads,
         counts(0, 0, 0, 1),
         {16},
         {}},
        {"loads on objects that are nowhere",
         esSpaceFrame,
         twoNodes,
         "[NODAL LOADS]\nh\nX\tFORCE\tDY\t1\n[MEMBER LOADS]\nh\nX\tUNIFORM\tDY\t1\t1\t0\t1\n"
         "[PLATE LOADS]\nh\nX\t1\t1\t1\t1\n",
         exNodalLoads,
         counts(0, 0, 0, 1),
         {17, 18, 19},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: clearing sets the type back to space frame, so the type of the case
        // has to be set after it, and the objects are built only when the type is known.
        clearProject();
        theStructure.setType(c.structure);
        c.build();
        CClipboardImport in;
        // Gives load rows without a case cell somewhere to go. Without a default case they would
        // be ignored with message 20 and disturb the expected counts.
        in.setDefaultCase(serviceCase("Dead"));
        import(in, QString::fromLatin1(c.text));
        const CImportCounts& got = in.counts(c.kind);
        EXPECT_EQ(got.added, c.counts.added);
        EXPECT_EQ(got.modified, c.counts.modified);
        EXPECT_EQ(got.unchanged, c.counts.unchanged);
        EXPECT_EQ(got.ignored, c.counts.ignored);
        // Gathers every raised message and compares the whole list, so an unexpected extra message
        // fails the case as well as a missing one.
        std::vector<int> raised;
        for (int m = 0; m < CClipboardImport::messageCount; ++m)
            if (in.raised(m))
                raised.push_back(m);
        EXPECT_EQ(raised, c.messages);
        if (c.check)
            c.check();
    }

    // A load written over the whole of its member stays over the whole of it when the member
    // grows in the same import; one that runs past its member's end is refused by the model,
    // and the summary says why.
    clearProject();
    member("M1", node("A", 0, 0, 0), node("B", 10, 0, 0));
    {
        CClipboardImport in;
        in.setDefaultCase(serviceCase("Dead"));
        import(in,
               QStringLiteral("[NODES]\nB\t20\t0\t0\t0\t0\t0\t0\t0\t0\n[MEMBER LOADS]\nh\n"
                              "M1\tUNIFORM\tDY\t-1\t-1\t0\t10\nM1\tUNIFORM\tDY\t-1\t-1\t0\t50\n"));
        // B moves from 10 to 20 before the loads are merged. The row 0 to 10 covered the old
        // length and is added as a full load; the row 0 to 50 is beyond even the new length and is
        // ignored.
        EXPECT_EQ(in.counts(exMemberLoads).added, 1);
        EXPECT_EQ(in.counts(exMemberLoads).ignored, 1);
        const auto* whole = static_cast<const CMemberLoad*>(in.defaultCase()->elementLoad(eeMember, 1));
        ASSERT_TRUE(whole);
        EXPECT_TRUE(whole->fullLength());
        // 20 and not the 10 written in the row: the end of a full-length load follows the member.
        EXPECT_EQ(whole->offset(1), 20);
        EXPECT_TRUE(
            in.messagesText().startsWith(QStringLiteral("At least one load was ignored because the model refused it")));
    }

    // Without a default case, a load row without a case has nowhere to go.
    clearProject();
    // No default case is set on this import. The first load has no case name and is ignored with
    // message 20; the second names Live, a case that does not exist yet and is made by the import.
    node("A", 0, 0, 0);
    CClipboardImport in;
    import(in, QStringLiteral("[NODAL LOADS]\nh\nA\tFORCE\tDY\t1\nA\tFORCE\tDY\t1\tLive\n"));
    EXPECT_EQ(in.counts(exNodalLoads).ignored, 1);
    EXPECT_EQ(in.counts(exNodalLoads).added, 1);
    EXPECT_TRUE(in.raised(20));
    EXPECT_TRUE(theProject.loadCase(QStringLiteral("Live"), lcService));
}

// Shows that the export loses nothing the import needs, for supports, database material and shape,
// beta, releases, a rigid link, triangular and four-node plates, and both kinds of spring. The
// sections are exported by the default choice, in which the object kinds are on.
TEST_F(ClipboardExchangeTest, ExportThenImportChangesNothing)
{
    CNode* a = node("N1", 0, 0, 0, edX | edY | edZ);
    CNode* b = node("N2", 120, 0, 0);
    CNode* c = node("N3", 120, 96.5, 0);
    CNode* d = node("N4", 0, 96.5, 0, edAll);
    CMember* beam = member("M1", a, b);
    beam->non_const_material().SetupFromDBMaterial(*MatDB::g_MaterialDatabase.FindMaterial(QStringLiteral("A992")));
    CProperty w = beam->property(1);
    w.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")));
    w.beta(M_PI / 2);
    beam->property(w, 1);
    beam->setRelease(1, edRY | edRZ, true);
    member("M2", b, c)->setAsRigidLink(true);
    plate("P1", a, b, c, d)->thickness(0.75);
    plate("P2", a, c, d);
    spring("S1", c, CSpring::displacement, 0, 1, 0)->setInfinite(true);
    spring("S2", b, CSpring::rotational, 0, 0, 1)->stiffness(1500);
    theController.clearUndoList();

    // A snapshot of the model as bytes. It catches changes that the counts would not show, such as
    // a value rounded on its way through the text.
    const QByteArray before = modelBytes();
    CExportCounts exported;
    const QString text = BuildExchangeText(CExportChoice(), exported);
    CClipboardImport in;
    import(in, text);
    EXPECT_EQ(in.counts(exNodes).unchanged, 4);
    // Both members count as modified although nothing about them changes, as the equal bytes below
    // prove. A modified count for members is therefore no sign of a difference.
    EXPECT_EQ(in.counts(exMembers).modified, 2);
    EXPECT_EQ(in.counts(exPlates).unchanged, 2);
    EXPECT_EQ(in.counts(exSprings).unchanged, 2);
    for (int k = 0; k < exKindCount; ++k) {
        EXPECT_EQ(in.counts(ETExchangeKind(k)).added, 0) << k;
        EXPECT_EQ(in.counts(ETExchangeKind(k)).ignored, 0) << k;
    }
    EXPECT_TRUE(in.messagesText().isEmpty());
    EXPECT_EQ(modelBytes(), before);
}

// Imported loads are added to their cases, also when the case holds an identical load (same
// object, case, type, direction and values); the summary counts those doubles by kind.
TEST_F(ClipboardExchangeTest, LoadsAreAddedAndIdenticalOnesAreCounted)
{
    CNode* a = node("N1", 0, 0, 0);
    CNode* b = node("N2", 120, 0, 0);
    CMember* beam = member("M1", a, b);
    CServiceCase* dead = serviceCase("Dead");
    auto* nodal = new CNodalLoad;
    nodal->node(b);
    nodal->direction(edY);
    nodal->magnitude(-10, 0);
    ASSERT_TRUE(dead->add(nodal));
    memberLoad(dead, beam, mlUniform, edY, true, false)->magnitude(-0.05, 0);
    CMemberLoad* point = memberLoad(dead, beam, mlPoint, edY, true, false);
    point->magnitude(-2, 0);
    point->offset(48, 0);
    theController.clearUndoList();

    // The case's own loads, as the export writes them, and beside them others that differ.
    CExportChoice choice;
    // Turns off the four object kinds, nodes, members, plates and springs, so the text holds load
    // sections only and the model's objects stay out of the import.
    choice.kinds = {false, false, false, false};
    choice.loads = dead;
    CExportCounts exported;
    QString text = BuildExchangeText(choice, exported);
    // The new rows go in after the header and not before it, because the first row of a load
    // section is never read. Each differs from the held load, N2 in DY with -10 in Dead, in one
    // respect only.
    text.replace(QStringLiteral("[NODAL LOADS]\r\nNode\tType\tDirection\tMagnitude\tCase\r\n"),
                 QStringLiteral("[NODAL LOADS]\r\nNode\tType\tDirection\tMagnitude\tCase\r\n"
                                "N2\tFORCE\tDY\t-10.5\tDead\r\n"  // another magnitude
                                "N2\tFORCE\tDX\t-10\tDead\r\n"    // another direction
                                "N1\tFORCE\tDY\t-10\tDead\r\n"    // another node
                                "N2\tFORCE\tDY\t-10\tLive\r\n")); // another case
    // Finds the end of the header line: 16 is the length of "[MEMBER LOADS]" with its CRLF, so the
    // search starts at the header. Adding 2 when inserting steps over the header's own CRLF.
    const qsizetype members =
        text.indexOf(QStringLiteral("\r\n"), text.indexOf(QStringLiteral("[MEMBER LOADS]\r\n")) + 16);
    ASSERT_GT(members, 0);
    text.insert(members + 2, QStringLiteral("M1\tCONCENTRATED\tDY\t-2\t0.0\t60\t0.0\tDead\r\n")); // another place
    CClipboardImport in;
    import(in, text);
    // Four inserted rows and the exported one make 5 added, and only the exported one equals a
    // held load. For members it is 1 inserted and 2 exported, so 3 added and 2 identical.
    EXPECT_EQ(in.counts(exNodalLoads).added, 5);
    EXPECT_EQ(in.counts(exNodalLoads).identical, 1);
    EXPECT_EQ(in.counts(exMemberLoads).added, 3);
    EXPECT_EQ(in.counts(exMemberLoads).identical, 2);
    // One load held before plus five added would be 6, but the row for Live goes to another case,
    // which leaves 5 in Dead.
    EXPECT_EQ(dead->nodalLoads(), 5);
    EXPECT_TRUE(in.messagesText().contains(
        QStringLiteral("Added although identical to a load the model already held (same object, case, type, "
                       "direction and values), so that both now act: 1 nodal load, 2 member loads\r\n")))
        << in.messagesText().toStdString();

    // The same text again: every load it adds is now a double.
    CClipboardImport again;
    import(again, text);
    // Everything in the text is held by now, so the number of doubles equals the number of rows: 5
    // and 3. A double is counted once per imported row, however many equal loads the case holds.
    EXPECT_EQ(again.counts(exNodalLoads).identical, 5);
    EXPECT_EQ(again.counts(exMemberLoads).identical, 3);
}

// A plate load is a double of one on the same plate in the same case with the same type and the
// same pressures at the corners.
TEST_F(ClipboardExchangeTest, PlateLoadsIdenticalToOnesHeldAreCounted)
{
    CNode* a = node("N1", 0, 0, 0);
    CNode* b = node("N2", 120, 0, 0);
    CNode* c = node("N3", 120, 120, 0);
    CNode* d = node("N4", 0, 120, 0);
    CPlanar* p1 = plate("P1", a, b, c, d);
    plate("P2", a, c, d);
    CServiceCase* dead = serviceCase("Dead");
    auto* corners = new CPlanarLoad;
    corners->planar(p1);
    corners->type(plLinear);
    // Gives the corners -0.1, -0.2, -0.3 and -0.4, four different values, so that a mix-up of
    // corners between export and import would show as a missing double.
    for (ETPosition p : {0, 1, 2, 3})
        corners->magnitude(-0.1 * (p + 1), p);
    ASSERT_TRUE(dead->add(corners));
    theController.clearUndoList();

    CExportChoice choice;
    choice.kinds = {false, false, false, false};
    choice.loads = dead;
    CExportCounts exported;
    QString text = BuildExchangeText(choice, exported);
    // 15 is the length of "[PLATE LOADS]" with its CRLF; the search from there ends at the header
    // line, and the new rows go in after it.
    const qsizetype rows = text.indexOf(QStringLiteral("\r\n"), text.indexOf(QStringLiteral("[PLATE LOADS]\r\n")) + 15);
    ASSERT_GT(rows, 0);
    text.insert(rows + 2,
                QStringLiteral("P1\t-0.1\t-0.2\t-0.3\t-0.5\tDead\r\n"    // another pressure
                               "P1\t-0.2\t-0.2\t-0.2\t-0.2\tDead\r\n"    // uniform
                               "P2\t-0.1\t-0.2\t-0.3\t-0.4\tDead\r\n")); // another plate
    CClipboardImport in;
    import(in, text);
    // Three inserted rows and the exported one are added, and only the exported one is a double.
    // With the load held at the start the case then has 5 plate loads, those on P1 and P2
    // together.
    EXPECT_EQ(in.counts(exPlateLoads).added, 4);
    EXPECT_EQ(in.counts(exPlateLoads).identical, 1);
    EXPECT_EQ(dead->elementLoads(eePlanar), 5);

    CClipboardImport again;
    import(again, text);
    EXPECT_EQ(again.counts(exPlateLoads).added, 4);
    EXPECT_EQ(again.counts(exPlateLoads).identical, 4);
}

// Hostile load rows: extreme magnitudes, thousands of rows on one node (each a double of the one
// before), rows naming objects of another kind or none. Read and merged without harm: what can be
// added is, the rest is ignored with its message.
TEST_F(ClipboardExchangeTest, HostileLoadRowsAreMergedSafely)
{
    CNode* a = node("N1", 0, 0, 0);
    CNode* b = node("N2", 120, 0, 0);
    member("M1", a, b);
    CServiceCase* dead = serviceCase("Dead");
    QString text = QStringLiteral("[NODAL LOADS]\r\nNode\tType\tDirection\tMagnitude\tCase\r\n");
    // Large enough that a comparison of each new load with all the held ones would be felt as a
    // slow test.
    const int copies = 3000;
    for (int i = 0; i < copies; ++i)
        text += QStringLiteral("N2\tFORCE\tDY\t-10\tDead\r\n");
    // 1e308 is still a finite double, but twice that value is not, so adding up or squaring such
    // magnitudes overflows. The names are crossed on purpose: M1 is used as a node and N1 as a
    // member.
    text += QStringLiteral("N2\tFORCE\tDX\t1e308\tDead\r\nN2\tFORCE\tDX\t-1e308\tDead\r\n"
                           "N2\tFORCE\tDX\t1e308\tDead\r\nM1\tFORCE\tDY\t1\tDead\r\n\r\n"
                           "[MEMBER LOADS]\r\nMember\tType\tDirection\tMag 1\tMag 2\tStart at\tEnd at\tCase\r\n"
                           "N1\tUNIFORM\tDY\t1\t1\t0\t10\tDead\r\n"
                           "M1\tLINEAR\tDY\t1e-300\t-1e300\t0\t120\tDead\r\n"
                           "M1\tLINEAR\tDY\t1e-300\t-1e300\t0\t120\tDead\r\n");
    CClipboardImport in;
    import(in, text);
    EXPECT_EQ(in.counts(exNodalLoads).added, copies + 3);
    // Loads added earlier in the same import count as held. The first of the 3000 copies has no
    // equal and the other 2999 do; the third DX row repeats the first 1e308, which adds one more.
    EXPECT_EQ(in.counts(exNodalLoads).identical, copies - 1 + 1);
    EXPECT_EQ(in.counts(exNodalLoads).ignored, 1) << "M1 is no node";
    EXPECT_EQ(in.counts(exMemberLoads).added, 2);
    EXPECT_EQ(in.counts(exMemberLoads).identical, 1);
    EXPECT_EQ(in.counts(exMemberLoads).ignored, 1) << "N1 is no member";
    EXPECT_EQ(dead->nodalLoads(), copies + 3);
}

// Coordinates of a model laid out in metres are long figures in inches: written back unchanged
// they leave every node where it was, and the cells still read as the numbers they are.
TEST_F(ClipboardExchangeTest, ExportThenImportKeepsMetricCoordinates)
{
    // Inches in one metre, about 39.37, since the model keeps lengths in inches. 4 m is then
    // 157.48031496062993, a figure that a fixed small number of decimals would cut.
    const double m = 1 / 0.0254;
    const struct
    {
        const char* name;
        double x, y, z;
        const char* cells; // x, y and z as written
    } places[] = {
        {"A", 0, 0, 0, "0\t0\t0"},
        {"B", 4 * m, 3 * m, 0, "157.48031496062993\t118.11023622047244\t0"},
        {"C", 100 * m, 0.5, -2.25 * m, "3937.0078740157483\t0.5\t-88.58267716535434"},
        {"D", 1234.5 * m, 1e-3 * m, 12, "48602.36220472441\t0.03937007874015748\t12"},
    };
    for (const auto& p : places)
        node(p.name, p.x, p.y, p.z);
    theController.clearUndoList();

    const QByteArray before = modelBytes();
    CExportChoice nodesOnly;
    // The flags stand for nodes, members, plates and springs in that order, so only the nodes are
    // written.
    nodesOnly.kinds = {true, false, false, false};
    CExportCounts exported;
    const QString text = BuildExchangeText(nodesOnly, exported);
    // The CRLF before the name and the tab after the last cell pin the row at both ends, so a
    // figure written with extra digits would not pass as a match.
    for (const auto& p : places)
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n%1\t%2\t").arg(QLatin1String(p.name), QLatin1String(p.cells))))
            << p.name << "\n"
            << text.toStdString();
    CClipboardImport in;
    import(in, text);
    // Unchanged and not modified: the coordinates read back are taken as the same place, and the
    // byte comparison below confirms that no node moved at all.
    EXPECT_EQ(in.counts(exNodes).unchanged, 4);
    EXPECT_EQ(in.counts(exNodes).modified, 0);
    EXPECT_EQ(modelBytes(), before);
}

TEST_F(ClipboardExchangeTest, UndoOfAnImportRestoresTheModelAndRemovesItsCases)
{
    CNode* a = node("A", 0, 0, 0);
    CNode* b = node("B", 10, 0, 0);
    member("M1", a, b);
    // With the undo list empty, the import is the only step that the single undo below can take
    // back.
    theController.clearUndoList();
    const int cases = theProject.loadCases(lcService);
    const QByteArray before = modelBytes();

    CClipboardImport in;
    import(in,
           QStringLiteral("[NODES]\nB\t12\t0\t0\t0\t0\t0\t0\t0\t0\nC\t0\t10\t0\t1\t1\t1\t0\t0\t0\n"
                          "[MEMBERS]\nM2\t\tRect\tA\tC\n"
                          "[NODAL LOADS]\nh\nC\tFORCE\tDY\t-5\tSnow\t\nB\tFORCE\tDX\t1\tSnow\n"));
    EXPECT_TRUE(in.changedModel());
    EXPECT_EQ(in.counts(exNodalLoads).added, 2);
    // Both loads name Snow, one row with a trailing tab and one without, and together they make
    // one new case, not two.
    ASSERT_EQ(theProject.loadCases(lcService), cases + 1);
    EXPECT_EQ(theProject.loadCase(QStringLiteral("Snow"), lcService)->name(), QStringLiteral("Snow"));
    EXPECT_EQ(theController.undoMenu(), QString::fromLatin1(kImportLabel));

    // One undo must take back the moved node B, the new node, member and loads, and also the case
    // the import made. Cases belong to the project and not the model, so they are checked by their
    // count.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theProject.loadCases(lcService), cases);
    EXPECT_EQ(modelBytes(), before);
}

TEST_F(ClipboardExchangeTest, TheImportIsOneGroupOfControllerCalls)
{
    node("A", 0, 0, 0);
    bvtest::RecordingController controller;
    // Must be set before the import runs. Since the rows are merged in order, the refused add is
    // the one for node B.
    controller.refuse("add"); // the first node
    bvtest::ScriptedMessageBoxes boxes;
    // The refusal raises a message box. It is scripted ahead of the import with its answer, so the
    // test does not wait for a user.
    boxes.expect(QStringLiteral("A node could not be added"), IDOK);
    CClipboardImport in;
    import(in,
           QStringLiteral("[NODES]\nB\t1\t0\t0\t0\t0\t0\t0\t0\t0\nA\t0\t0\t0\t1\t0\t0\t0\t0\t0\n"
                          "[SPRINGS]\nS1\tB\tT\t1\t0\t0\n"));
    // The group is closed although an add failed inside it, and the merge goes on to modify A.
    // There is no second add: the spring stands on B, which never came into the model, so it is
    // ignored before the controller is asked.
    EXPECT_EQ(controller.calls(),
              (std::vector<std::string>{"startGroupChange:Import from Clipboard", "add", "modify", "endGroupChange"}));
    // Index 2 is the modify call, counted from 0 with the start of the group. The flags passed
    // with it are part of what the test holds fixed.
    EXPECT_EQ(controller.flagsAt(2), (std::vector<int>{1, 100, 1500}));
    EXPECT_EQ(in.counts(exSprings).ignored, 1);
    EXPECT_TRUE(in.raised(13));
}

} // namespace

// A node row whose place the model cannot hold (1e300, whose square overflows) is not read; the
// summary names its row and coordinate, and the rows that can be read are.
TEST_F(ClipboardExchangeTest, ANodeRowBeyondTheModelsReachIsRefusedByItsRow)
{
    node("A", 0, 0, 0);
    theController.clearUndoList();
    CClipboardImport in;
    import(in,
           QStringLiteral("[NODES]\nA\t0\t0\t0\t1\t1\t1\t1\t1\t1\nB\t1e300\t0\t0\t0\t0\t0\t0\t0\t0\n"
                          "C\t0\t0\t-2e15\t0\t0\t0\t0\t0\t0\n"));
    // B and C are refused and A only gains supports, so nothing is added and one node remains. C
    // shows that the limit lies well below overflow: the square of -2e15 is only 4e30, yet the row
    // is not read.
    EXPECT_EQ(in.counts(exNodes).added, 0);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 1);
    EXPECT_EQ(theModel.nodeByName(QStringLiteral("B")), nullptr);
    const QString messages = in.messagesText();
    // Rows are numbered from 1 within their section, and the row of A counts as the first. The
    // message gives the axis at fault, X for B and Z for C, so the user can find the cell.
    EXPECT_TRUE(
        messages.contains(QStringLiteral("Row 2 of the [NODES] section (node B) was not read: The X coordinate ")))
        << messages.toStdString();
    EXPECT_TRUE(
        messages.contains(QStringLiteral("Row 3 of the [NODES] section (node C) was not read: The Z coordinate ")))
        << messages.toStdString();
    EXPECT_EQ(theModel.node(1, EScope::All)->supportState(), edAll) << "the row that could be read was";
}
