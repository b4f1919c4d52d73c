// The bill of materials: hand-worked quantities and costs of single members and plates, the
// connection counts of a portal frame, the report's rows and grand totals, the price file's
// reader and writer, and the wizard driven as a user drives it (modal driver).
#include "tools/BillOfMaterials.h"
#include "BVUser/AppState.h"

#include "ExchangeTestSupport.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/BaseProperty.h"
#include "QMTCore/gui/PropertyGrid.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/ShapeDatabase.h"
#include "common/ContextHelpProbe.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"
#include "tools/BillEditCosts.h"
#include "tools/BillReport.h"
#include "tools/BillWelcome.h"
#include "tools/Kitwell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using bvtest::ScriptedMessageBoxes;

// Puts a node straight into the running program's model, in inches. The fixity is a bit mask of
// restraints, and the default 0 leaves the node free. The expectation is not fatal, so a refused
// node still comes back to the caller along with a recorded failure.
CNode* node(double x, double y, double z, int fixity = 0)
{
    auto* n = new CNode(x, y, z);
    n->supportState(fixity);
    EXPECT_TRUE(theModel.add(n));
    return n;
}

// The density must be in kips per cubic inch, because the expected weights below are kips. Steel's
// 0.000283565 times 1728 is 0.49 kip, or 490 lb, per cubic foot.
CMaterial material(const char* name, int type, double density)
{
    CMaterial m;
    m.name(QString::fromLatin1(name));
    m.type(type);
    m.weightDensity(density);
    return m;
}

// Takes its name from the database entry rather than from the argument. "W12X26" therefore ends up
// as the item name held in kSteelItem, and that full name is what the price file is matched on. An
// unknown shape records a failure and returns a default section.
CProperty dbSection(const char* shapeName)
{
    CProperty p;
    const ShapeDB::CShape* shape = ShapeDB::g_ShapeDatabase.FindShape(QString::fromLatin1(shapeName));
    EXPECT_NE(shape, nullptr) << shapeName;
    if (shape) {
        p.SetUpFromDBShape(*shape);
        p.name(shape->name());
    }
    return p;
}

// The name is built from the dimensions, so rectangle(12, 24) becomes "R12x24". The wizard test
// expects exactly that text in its [Member] line, so a change of format here changes the expected
// price file.
CProperty rectangle(double width, double depth)
{
    CProperty p;
    p.standardType(estRectangle, true);
    p.dimension(width, esdRectWidth, false);
    p.dimension(depth, esdRectDepth, true);
    p.name(QStringLiteral("R%1x%2").arg(width).arg(depth));
    return p;
}

// Section and material are set before the model takes the member. Members with the same section
// and material are later gathered into one BillItem, which is why several tests expect a single
// item from several members.
CMember* member(CNode* a, CNode* b, const CProperty& section, const CMaterial& m)
{
    auto* e = new CMember(a, b);
    e->property(section, 1);
    e->material(m);
    EXPECT_TRUE(theModel.add(e));
    return e;
}

// The corners must run in order around the plate. Their plane decides whether its forms count as
// wall or slab, with y as the vertical axis.
CPlanar* plate(CNode* a, CNode* b, CNode* c, CNode* d, double thickness, const CMaterial& m)
{
    auto* p = new CPlanar(a, b, c, d);
    p->thickness(thickness);
    p->material(m);
    EXPECT_TRUE(theModel.add(p));
    return p;
}

// Writes from the global take-off and options as they stand at the call, so the model must be
// taken off and priced first. With empty lists it still gives the total rows.
QString report()
{
    std::ostringstream out;
    WriteBillOfMaterialsReport(out);
    return QString::fromStdString(out.str());
}

// The cells of the first report line that starts with label (the report separates its cells by
// tabs and pads them with blanks).
QStringList row(const QString& text, const QString& label)
{
    // The first match wins and the comparison is case sensitive. The label is cut off before the
    // split, so blanks inside it make no cells: after "Members:" the cells start at the quantity.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(label))
            return line.mid(label.size()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // The failure is not fatal. The empty list then makes number() and last() return -1, which no
    // expected figure here equals, so a missing row cannot pass for a zero total.
    ADD_FAILURE() << "no row " << label.toStdString() << " in\n" << text.toStdString();
    return {};
}

double number(const QStringList& cells, int i)
{
    return i >= 0 && i < cells.size() ? QString(cells[i]).remove(QLatin1Char('$')).toDouble() : -1;
}

// The last cell: the cost of a grand-totals row.
double last(const QStringList& cells)
{
    // For an empty row the index is -1, which number() turns into its own -1 instead of reading
    // past the list.
    return number(cells, int(cells.size()) - 1);
}

// The model, the take-off lists, the report options and the unit settings are all global, so each
// test starts from a known state and hands the units back afterwards. A test follows one order:
// build the model, TakeOffModel, set prices, then report, because prices live in the records that
// the take-off creates.
class BillOfMaterialsTest : public testing::Test
{
protected:
    // Style 1 makes the report show lengths and volumes in inches, as the hand-worked figures are.
    // The options are put back to their defaults here because some tests switch columns off and
    // TearDown leaves them alone.
    void SetUp() override
    {
        clear();
        Units::setStyle(1, false); // kip-in
        Units::setDecimalPlaces(4, false);
        theBillOptions = BillOptions{};
    }
    void TearDown() override
    {
        clear();
        Units::setStyle(0, false);
        Units::setDecimalPlaces(3, false);
    }
    // Also called inside tests, between the cases of a table, so that members of one case do not
    // add to the quantities of the next. Nodes have to be built anew after it.
    static void clear()
    {
        appState().reset();
        theBillMaterials.clear();
        theBillItems.clear();
    }
    // Gives every item the same price, so it has to come after TakeOffModel. On an empty list it
    // does nothing.
    static void setUnitCost(double cost)
    {
        for (BillItem& i : theBillItems)
            i.unitCost = cost;
    }
};

// One member or plate, taken off and priced, against figures worked by hand: the material table's
// "Members:"/"Plates:" row and the grand totals.
TEST_F(BillOfMaterialsTest, SingleElementsGiveTheHandWorkedQuantitiesAndCosts)
{
    // The geometry is held as a function because the table is made before the loop clears the
    // model. Nodes created while filling the table would be gone, or mixed together, by the time
    // their case ran.
    struct Case
    {
        const char* what;
        std::function<void()> build;
        double unitCost;
        const char* sumRow;
        double quantity, volume, weight, cost; // as the row shows them (-1: not checked)
    };
    // Steel is expected by weight and wood by board feet. The W12X26 has 7.65 in^2 × 240 in = 1836
    // in^3, which is 0.5206 kip or 520.6 lb, and at $0.45 that makes $234.
    const CMaterial steel = material("Steel A992", emtSteel, 0.000283565);
    const CMaterial wood = material("Douglas Fir", emtWood, 0.0000208);
    // The wood volumes are nominal board feet. A 2x10 of 12 ft gives 2 × 10 / 12 × 12 = 20, at
    // $0.80 the $16 expected. The glulam's 12 in depth is 8 laminations of 1.5 in, each counted as
    // a 2x6: 8 × 2 × 6 / 12 × 20 ft = 160.
    const std::vector<Case> cases = {
        {"W12X26 steel beam 240 in", [&] { member(node(0, 100, 0), node(240, 100, 0), dbSection("W12X26"), steel); },
         0.45, "Members:", 240, 1836, 0.5206, 234},
        {"2x10 sawn member 144 in", [&] { member(node(0, 100, 0), node(144, 100, 0), dbSection("2X10"), wood); }, 0.80,
         "Members:", 144, 20, -1, 16},
        {"5-1/8 x 12 Western glulam 240 in",
         [&] { member(node(0, 100, 0), node(240, 100, 0), dbSection("GLDF5-1/8X12"), wood); }, 1.0, "Members:", 240,
         160, -1, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        c.build();
        TakeOffModel();
        setUnitCost(c.unitCost);
        // Prices are already in place here. The report multiplies what it finds in the items, so a
        // price set after this line would not show in the text.
        const QString text = report();
        const QStringList cells = row(text, QString::fromLatin1(c.sumRow));
        // The cells are quantity, volume, weight and cost in that order. The assertion stops the
        // case if a column is added or dropped, since the indexes below would then read the wrong
        // figures.
        ASSERT_EQ(cells.size(), 4) << text.toStdString();
        EXPECT_NEAR(number(cells, 0), c.quantity, 1e-3);
        EXPECT_NEAR(number(cells, 1), c.volume, 1e-3);
        if (c.weight >= 0)
            EXPECT_NEAR(number(cells, 2), c.weight, 1e-4);
        // Half a dollar of tolerance, because the report rounds costs to whole dollars: 234.28 is
        // shown as 234.
        EXPECT_NEAR(number(cells, 3), c.cost, 0.5);
        // With one element and no connection or form to pay for, the grand total for materials
        // must repeat the cost of the element's own row.
        EXPECT_NEAR(last(row(text, QStringLiteral("Materials"))), c.cost, 0.5);
    }
}

TEST_F(BillOfMaterialsTest, SteelCostIsDollarsPerPoundOfTheWeight)
{
    member(node(0, 100, 0), node(240, 100, 0), dbSection("W12X26"), material("Steel A992", emtSteel, 0.000283565));
    TakeOffModel();
    ASSERT_EQ(theBillItems.size(), 1u);
    // Area and length are stored unrounded and in inches, so the product can be held to 1e-9,
    // where the report's text allows only its printed decimals.
    EXPECT_NEAR(theBillItems[0].area * theBillItems[0].totalLength, 1836, 1e-9);
    setUnitCost(0.45);
    // Both options change the columns or rows printed. With quantities off, the item's row holds
    // two cells only, the unit cost and the cost, and the size check below relies on that.
    theBillOptions.quantities = false;
    theBillOptions.connectionsAndForms = false;
    // Costs only: the unit and the cost columns; two decimals show the cents before rounding.
    const QStringList cells = row(report(), QStringLiteral("W12X26"));
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0], QStringLiteral("0.45"));
    EXPECT_EQ(cells[1], QStringLiteral("234"));
}

// Forms are priced per square foot whatever the unit style shows the area in.
TEST_F(BillOfMaterialsTest, FormAreasAndCostsInSquareFeetWhateverTheUnitStyle)
{
    // The name matters as well as the type, since other tests pin down which names count as
    // concrete. The density plays no part in the form figures checked here.
    const CMaterial concrete = material("Concrete 4000", emtConcrete, 0.0000868);
    for (int style : {0, 1, 4, 5}) {
        SCOPED_TRACE(style);
        clear();
        // Set after clear() and before the take-off, so both the take-off and the report run under
        // the style being tried.
        Units::setStyle(style, false);
        member(node(0, 100, 0), node(240, 100, 0), rectangle(12, 24), concrete);
        TakeOffModel();
        ASSERT_EQ(theBillMaterials.size(), 1u);
        // The form price belongs to the material, not to the item, and the material record does
        // not exist until the take-off has run.
        theBillMaterials[0].beamFormCost = 3.5;
        ASSERT_EQ(theBillItems.size(), 1u);
        // All four sides are counted: 2 × (12 + 24) = 72 in around, times 240 in, is 17280 in^2 or
        // 120 ft^2. At $3.50 that is the $420 expected below. The stored area stays in square
        // inches in each style, hence the division by 144.
        EXPECT_NEAR(theBillItems[0].beamFormArea / 144.0, 120, 1e-9);
        EXPECT_EQ(theBillItems[0].columnFormArea, 0);
        const QString text = report();
        EXPECT_NEAR(last(row(text, QStringLiteral("Forms"))), 420, 1e-9) << text.toStdString();
    }
    // An 8 in wall of 120 x 96 in (vertical plate, y up) gives both faces: 160 ft^2.
    clear();
    // The loop above ends on style 5. Inches are set again because the item name checked below
    // spells the thickness in inches.
    Units::setStyle(1, false);
    plate(node(0, 0, 0), node(120, 0, 0), node(120, 96, 0), node(0, 96, 0), 8, concrete);
    TakeOffModel();
    ASSERT_EQ(theBillItems.size(), 1u);
    // 120 × 96 = 11520 in^2 for one face, 23040 for two, and 23040 / 144 = 160.
    EXPECT_NEAR(theBillItems[0].wallFormArea / 144.0, 160, 1e-9);
    EXPECT_EQ(theBillItems[0].slabFormArea, 0);
    EXPECT_EQ(theBillItems[0].itemName, QStringLiteral("Plate: thickness = 8.0000\""));
    // The same plate lying flat is a slab, and so is a small flat one whose normal, unscaled, would
    // be short enough to pass for a wall's: the unit normal decides.
    clear();
    plate(node(0, 0, 0), node(120, 0, 0), node(120, 0, 96), node(0, 0, 96), 8, concrete);
    // Sides of 0.2 in give an unscaled normal only 0.04 long, while the plate above gives one of
    // 11520. Both must land in the same item, as they share thickness, material and direction.
    plate(node(0, 0, 200), node(0.2, 0, 200), node(0.2, 0, 200.2), node(0, 0, 200.2), 8, concrete);
    TakeOffModel();
    ASSERT_EQ(theBillItems.size(), 1u);
    // Slabs count both faces too, so the two plates add up to 2 × (11520 + 0.2 × 0.2) square
    // inches.
    EXPECT_NEAR(theBillItems[0].slabFormArea, 2 * (11520 + 0.04), 1e-9);
    EXPECT_EQ(theBillItems[0].wallFormArea, 0);
}

// A portal frame: two columns on supports and a beam across their tops.
TEST_F(BillOfMaterialsTest, ConnectionCountsOfAPortalFrame)
{
    const CMaterial steel = material("Steel A992", emtSteel, 0.000283565);
    const CProperty w = dbSection("W12X26");
    // Restraint masks for the column bases: 63 sets all six bits, 7 only the lowest three. A base
    // with 63 is expected as a moment connection and one with 7 as a simple one.
    const int fixed = 63, pinned = 7;
    // The last four fields are the counts expected for the whole frame. In each case they add up
    // to 4, two bases and two beam ends, which is the figure the report's row is checked against.
    struct Case
    {
        const char* what;
        int leftBase, rightBase;
        int beamReleaseEnd1, beamReleaseEnd2;
        int simpleBeam, beamMoment, simpleBase, baseMoment;
    };
    // A beam end with release 0 counts as a moment connection, and one with 32 or 48 as a simple
    // one. In the third case end 1 is released and end 2 is not, which gives one of each, and the
    // unlike bases do the same.
    const Case cases[] = {
        {"fixed bases, continuous beam", fixed, fixed, 0, 0, 0, 2, 0, 2},
        {"pinned bases, continuous beam", pinned, pinned, 0, 0, 0, 2, 2, 0},
        {"fixed and pinned bases, beam released at end 1", fixed, pinned, 32, 0, 1, 1, 1, 1},
        {"pinned bases, beam released at both ends", pinned, pinned, 48, 32, 2, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        CNode* a = node(0, 0, 0, c.leftBase);
        CNode* b = node(0, 144, 0);
        CNode* d = node(240, 144, 0);
        CNode* e = node(240, 0, 0, c.rightBase);
        // Both columns run from base to top and the beam from left to right, so end 1 of the beam
        // is at the left column. The release codes in the table depend on this direction.
        member(a, b, w, steel);
        member(e, d, w, steel);
        CMember* beam = member(b, d, w, steel);
        // The first argument is the end, 1 or 2. Releases must be set before TakeOffModel, which
        // works out the counts.
        beam->releaseCode(1, c.beamReleaseEnd1);
        beam->releaseCode(2, c.beamReleaseEnd2);
        TakeOffModel();
        // Three members of one section and material make one item, so the counts below are sums
        // over the whole frame.
        ASSERT_EQ(theBillItems.size(), 1u);
        const BillItem& i = theBillItems[0];
        // The columns' free tops count nothing as columns; the beam counts both its ends.
        EXPECT_EQ(i.simpleBeamConnections, c.simpleBeam);
        EXPECT_EQ(i.beamMomentConnections, c.beamMoment);
        EXPECT_EQ(i.simpleBaseConnections, c.simpleBase);
        EXPECT_EQ(i.baseMomentConnections, c.baseMoment);
        const QString text = report();
        EXPECT_NEAR(number(row(text, QStringLiteral("Connections")), 0), 4, 0) << text.toStdString();
    }
    // A beam end that no other member touches counts nothing.
    clear();
    // The model's other nodes are gone after clear(), so both ends are free of neighbours and
    // neither kind of beam connection may be counted.
    member(node(0, 0, 0), node(100, 0, 0), w, steel);
    TakeOffModel();
    EXPECT_EQ(theBillItems[0].beamMomentConnections + theBillItems[0].simpleBeamConnections, 0);
}

TEST_F(BillOfMaterialsTest, ConcreteNamesAndEmptyModels)
{
    // The rule these names fix: the text starts with "Concrete", in that case, and the word ends
    // there or is followed by a blank. "Concrete4000" fails for want of the blank and "Normal
    // Concrete" because the word comes second.
    const std::pair<const char*, bool> names[] = {{"Concrete", true},       {"Concrete 4000", true},
                                                  {"concrete 4000", false}, {"Normal Concrete", false},
                                                  {"Concrete4000", false},  {"", false}};
    for (const auto& [name, concrete] : names)
        EXPECT_EQ(IsConcreteName(QString::fromLatin1(name)), concrete) << name;

    // Nothing has been built since SetUp, so this takes off an empty model. The report must still
    // print its total rows, and the zero tolerance asks for exactly 0.
    TakeOffModel();
    EXPECT_TRUE(theBillMaterials.empty());
    const QString text = report();
    EXPECT_NEAR(last(row(text, QStringLiteral("Materials"))), 0, 0);
    EXPECT_NEAR(last(row(text, QStringLiteral("Total:"))), 0, 0);
}

// The whole report of a steel and concrete model against its golden text.
TEST_F(BillOfMaterialsTest, ReportOfASteelAndConcreteModel)
{
    // The model brings the different kinds of row into one text: steel members that meet at a
    // corner, a concrete beam going on from them and a standing concrete wall. Any change to it or
    // to the prices below needs a new golden file.
    const CMaterial steel = material("Steel A992", emtSteel, 0.000283565);
    const CMaterial concrete = material("Concrete 4000", emtConcrete, 0.0000868);
    CNode* a = node(0, 0, 0, 63);
    CNode* b = node(0, 144, 0);
    CNode* c = node(240, 144, 0);
    member(a, b, dbSection("W12X26"), steel);
    member(b, c, dbSection("W12X26"), steel);
    member(c, node(480, 144, 0), rectangle(12, 24), concrete);
    plate(node(0, 0, 100), node(120, 0, 100), node(120, 96, 100), node(0, 96, 100), 8, concrete);
    TakeOffModel();
    SortTakeOff();
    // Prices go by each item's own concrete flag instead of its index, so they do not depend on
    // the order the sort has left.
    for (BillItem& i : theBillItems)
        i.unitCost = i.isConcrete ? 0.05 : 0.45;
    for (BillMaterial& m : theBillMaterials) {
        m.beamFormCost = 3.5;
        m.wallFormCost = 2.5;
        m.beamMomentConnectionCost = 600;
        m.columnMomentConnectionCost = 500;
    }
    const QString text = report();
    QFile golden(QDir(bvtest::sourceDir()).filePath(QStringLiteral("tests/tools/golden/bill-of-materials.txt")));
    // With BREVANT_UPDATE_GOLDEN set, the new text replaces the golden file and is then compared
    // with itself. Such a run shows nothing about correctness, so read the difference in the
    // golden file before keeping it.
    if (qEnvironmentVariableIsSet("BREVANT_UPDATE_GOLDEN") && golden.open(QIODevice::WriteOnly))
        golden.write(text.toUtf8());
    // A QFile that is already open cannot be opened again, so the handle used for writing has to
    // be closed before the read. When nothing was written, closing has no effect.
    golden.close();
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}

// ---- price file ---------------------------------------------------------------------------------

TEST(PriceFileTest, ReaderTakesEachKindOfLine)
{
    // Each case gives the number of records read, the corrupt flag, and the name and cost of the
    // first material. An empty name goes with the case that has no material, where the two are not
    // looked at.
    struct Case
    {
        const char* what;
        const char* text;
        int materials, items;
        bool corrupt;
        const char* firstMaterial;
        double firstCost;
    };
    // A price line needs nine numbers, none of them negative. A bad line is refused whole: with
    // eight numbers the first cost stays at its default 1 even though 0.45 could be read. The
    // record itself is kept and the file marked corrupt. Notes and blank lines are skipped without
    // that mark.
    const Case cases[] = {
        {"the example",
         "[Material] Steel A36\n0.45,150,150,600,600,1,1,1,1\n[Member] W12x26,0.5\n"
         "[Material] Concrete 4000\n1,1,1,1,1,3.5,4,4,2.5\n[Member] Plate: thickness = 8.0000\",1\n",
         2, 2, false, "Steel A36", 0.45},
        {"CR LF and a tab after the name", "[Material] Steel A36\twhatever\r\n1,2,3,4,5,6,7,8,9\r\n", 1, 0, false,
         "Steel A36", 1},
        {"eight numbers", "[Material] Steel A36\n0.45,150,150,600,600,1,1,1\n", 1, 0, true, "Steel A36", 1},
        {"a negative price", "[Material] Steel A36\n-0.45,150,150,600,600,1,1,1,1\n", 1, 0, true, "Steel A36", 1},
        {"[Member] before any material", "[Member] W12x26,0.5\n", 0, 1, false, "", 0},
        {"a member line without a cost", "[Material] S\n1,1,1,1,1,1,1,1,1\n[Member] W12x26\n", 1, 1, true, "S", 1},
        {"other lines and blank lines", "; a note\n\n[Material] S\n1,1,1,1,1,1,1,1,1\n\n", 1, 0, false, "S", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PriceFileContents file = ParsePriceText(QString::fromLatin1(c.text));
        EXPECT_EQ(int(file.materials.size()), c.materials);
        EXPECT_EQ(int(file.items.size()), c.items);
        EXPECT_EQ(file.corrupt, c.corrupt);
        // The case with only a [Member] line has no materials, and element 0 of an empty vector
        // must not be touched.
        if (!file.materials.empty()) {
            EXPECT_EQ(file.materials[0].name, QString::fromLatin1(c.firstMaterial));
            EXPECT_EQ(file.materials[0].materialCost, c.firstCost);
        }
    }
    // The first example again, now for its second material. An item belongs to the nearest
    // [Material] line above it, and the slab form cost is the ninth number, here 2.5.
    const PriceFileContents file = ParsePriceText(QString::fromLatin1(cases[0].text));
    EXPECT_EQ(file.items[1].materialName, QStringLiteral("Concrete 4000"));
    EXPECT_EQ(file.items[1].itemName, QStringLiteral("Plate: thickness = 8.0000\""));
    EXPECT_EQ(file.materials[1].slabFormCost, 2.5);
    // An item with no material above it is filed under "unknown". The text also lacks a final line
    // break, and the last line must be read all the same.
    EXPECT_EQ(ParsePriceText(QStringLiteral("[Member] W12x26,0.5")).items[0].materialName, QStringLiteral("unknown"));
}

// A corrupt line in the middle: the records after it are read, and the unreadable lines go back
// into the file as they stood.
TEST(PriceFileTest, ACorruptLineInTheMiddleLosesNothing)
{
    const QString text = QStringLiteral("[Material] A\n1,2,3,4,5,6,7,8,9\n[Member] W8x10,0.7\n"
                                        "[Material] B\n1,2,x,4,5,6,7,8,9\n[Member] W10x12,oops\n"
                                        "[Material] C\n9,8,7,6,5,4,3,2,1\n[Member] W12x14,0.9\n");
    // Two lines cannot be read, the prices of B with an "x" among them and the cost "oops".
    // Material C after them must still come through with its 9.
    PriceFileContents file = ParsePriceText(text);
    EXPECT_TRUE(file.corrupt);
    ASSERT_EQ(file.materials.size(), 3u);
    EXPECT_EQ(file.materials[2].materialCost, 9);
    // FormatPriceText also puts in what the global take-off holds. These tests have no fixture to
    // clear it, and a leftover record would add lines and break the comparison with the input
    // text.
    theBillMaterials.clear();
    theBillItems.clear();
    EXPECT_EQ(FormatPriceText(file.materials, file.items), text);
}

TEST(PriceFileTest, TakeOffAndFileMergeBothWays)
{
    // Assigns both lists outright instead of adding to them, so records left by another test
    // cannot take part in the merge.
    theBillMaterials = {BillMaterial{}, BillMaterial{}};
    theBillMaterials[0].name = QStringLiteral("Steel A36");
    theBillMaterials[1].name = QStringLiteral("Aluminum");
    theBillItems = {BillItem{}, BillItem{}};
    theBillItems[0].materialName = QStringLiteral("Steel A36");
    theBillItems[0].itemName = QStringLiteral("Steel\\AISC\\W Shapes\\W12X26");
    theBillItems[1].materialName = QStringLiteral("Steel A36");
    theBillItems[1].itemName = QStringLiteral("w12x26"); // another item: names compare exactly
    PriceFileContents file = ParsePriceText(QStringLiteral("[Material] Steel A36\n0.5,1,1,1,1,1,1,1,1\n"
                                                           "[Material] Steel A36\n0.45,150,150,600,600,1,1,1,1\n"
                                                           "[Member] Steel\\AISC\\W Shapes\\W12X26,0.6\n"));
    // First direction, file into take-off. Material and item are matched by exact name, so the
    // item "w12x26" finds no price and keeps the default 1.
    MergePricesIntoTakeOff(file);
    EXPECT_EQ(theBillMaterials[0].materialCost, 0.45); // the later one wins
    EXPECT_EQ(theBillMaterials[0].beamMomentConnectionCost, 600);
    EXPECT_EQ(theBillItems[0].unitCost, 0.6);
    // The earlier cost is filled in along with the current one, so both start from the price in
    // the file.
    EXPECT_EQ(theBillItems[0].previousUnitCost, 0.6);
    EXPECT_EQ(theBillItems[1].unitCost, 1);

    // Second direction, take-off into file. Aluminum is not in the file, so it is added ahead of
    // the file's records with its default prices, and "w12x26" gets a line of its own after the
    // item already listed.
    theBillItems[1].unitCost = 0.25;
    theBillMaterials[0].materialCost = 0.4;
    EXPECT_EQ(FormatPriceText(file.materials, file.items),
              QStringLiteral("[Material] Aluminum\n1,1,1,1,1,1,1,1,1\n"
                             "[Material] Steel A36\n0.4,150,150,600,600,1,1,1,1\n"
                             "[Member] Steel\\AISC\\W Shapes\\W12X26,0.6\n[Member] w12x26,0.25\n"
                             "[Material] Steel A36\n0.45,150,150,600,600,1,1,1,1\n"
                             "[Member] Steel\\AISC\\W Shapes\\W12X26,0.6\n[Member] w12x26,0.25\n"));
    theBillMaterials.clear();
    theBillItems.clear();
}

TEST(PriceFileTest, OlderDatFileIsTakenOverAndAMissingOneIsAskedFor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Material-Prices.txt"));
    // The path is a setting of the whole program, so it is kept here and put back at the end for
    // the tests that follow.
    const QString previous = PriceFilePath();
    SetPriceFilePath(path);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("The pricing file could not be opened, it may be missing or named differently. A "
                                    "new file will be created. Is this OK?\n'%1'")
                         .arg(QDir::toNativeSeparators(path)),
                     IDNO);
        // There is neither a .txt nor a .dat file yet, so the question comes up. Answering No must
        // make the call report that there is no price file to work with.
        EXPECT_FALSE(OpenPriceFile());
    }
    QFile dat(dir.filePath(QStringLiteral("Material-Prices.dat")));
    ASSERT_TRUE(dat.open(QIODevice::WriteOnly));
    dat.write("[Material] Steel A36\n0.45,150,150,600,600,1,1,1,1\n");
    dat.close();
    // No message box is scripted for this call: the .dat file of the same base name in the same
    // folder answers the need for a price file. The checks below show it taken over under the new
    // name, with the old file gone.
    EXPECT_TRUE(OpenPriceFile());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(dat.fileName()));

    theBillMaterials = {BillMaterial{}};
    theBillMaterials[0].name = QStringLiteral("Steel A36");
    theBillItems.clear();
    // Reading only fills in records that the take-off already has, matched by name, so the
    // material is put into the list first.
    ReadPriceFile();
    EXPECT_EQ(theBillMaterials[0].materialCost, 0.45);
    theBillMaterials[0].materialCost = 0.5;
    EXPECT_TRUE(WritePriceFile());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Only the first number differs from the .dat text. The other eight must survive the round
    // trip unchanged.
    EXPECT_EQ(written.readAll(), QByteArray("[Material] Steel A36\n0.5,150,150,600,600,1,1,1,1\n"));

    // A file that cannot be written says so and keeps what the old one held.
    SetPriceFilePath(dir.filePath(QStringLiteral("no-such-folder/Material-Prices.txt")));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("The bill of materials price information file could not be found. Check the path "
                                    "under Edit | Preferences, Files."),
                     IDOK);
        EXPECT_FALSE(WritePriceFile());
        // Each scripted answer serves one box, so the same message is queued again for the read
        // that follows the failed write.
        boxes.expect(QStringLiteral("The bill of materials price information file could not be found. Check the path "
                                    "under Edit | Preferences, Files."),
                     IDOK);
        ReadPriceFile();
    }
    // The failed read must leave the prices in memory alone instead of resetting them to the
    // default 1.
    EXPECT_EQ(theBillMaterials[0].materialCost, 0.5);
    SetPriceFilePath(previous);
    theBillMaterials.clear();
}

// A file that another program wrote in Windows-1252 is read as such.
TEST(PriceFileTest, AWindows1252FileIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = PriceFilePath();
    SetPriceFilePath(dir.filePath(QStringLiteral("Material-Prices.txt")));
    QFile f(PriceFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte 0xE9 is é in Windows-1252, but before a plain "t" it is not valid UTF-8, so the two
    // encodings cannot be mistaken here. The name matches the take-off only if the byte is decoded
    // to U+00E9; otherwise the cost would stay at 1 instead of 2.
    f.write("[Material] B\xe9ton 4000\r\n2,1,1,1,1,1,1,1,1\r\n");
    f.close();
    theBillMaterials = {BillMaterial{}};
    theBillMaterials[0].name = QStringLiteral("B\u00e9ton 4000");
    theBillItems.clear();
    ReadPriceFile();
    EXPECT_EQ(theBillMaterials[0].materialCost, 2);
    SetPriceFilePath(previous);
    theBillMaterials.clear();
}

// ---- wizard -------------------------------------------------------------------------------------

const QString kNoMaterial = QStringLiteral("Please specify at least one material to report!");
// The same words serve a failed read and a failed write, so a run in which both fail needs this
// message scripted twice.
const QString kNotFound = QStringLiteral(
    "The bill of materials price information file could not be found. Check the path under Edit | Preferences, Files.");

// The message shows the path with the separators of the platform, so the expected text has to
// convert it as well.
QString askNew(const QString& path)
{
    return QStringLiteral("The pricing file could not be opened, it may be missing or named differently. A new file "
                          "will be created. Is this OK?\n'%1'")
        .arg(QDir::toNativeSeparators(path));
}

// Identifies the page now showing by its template number, which the tests compare with the IDD of
// the page classes.
int pageId(QDialog& d)
{
    return int(bvtest::activePage(d)->templateId());
}

// Returns an index into theBillItems, the same number that the price page's itemRow() takes. It
// holds only until the next run takes the model off again, so look it up inside each dialog
// script. An unknown name records a failure and gives -1, which must not be used as an index.
int billItem(const QString& name)
{
    for (std::size_t i = 0; i < theBillItems.size(); ++i)
        if (theBillItems[i].itemName == name)
            return int(i);
    ADD_FAILURE() << "no item " << name.toStdString();
    return -1;
}

// The counterpart for materials. The rows of both wizard pages are found from this index.
int billMaterial(const QString& name)
{
    for (std::size_t m = 0; m < theBillMaterials.size(); ++m)
        if (theBillMaterials[m].name == name)
            return int(m);
    ADD_FAILURE() << "no material " << name.toStdString();
    return -1;
}

// A steel portal and a concrete beam and wall, with a price file in a folder of the test's own.
class BillOfMaterialsWizardTest : public BillOfMaterialsTest
{
protected:
    // The base class has to go first, since it empties the model built here. The price path is
    // pointed into the temporary folder before any wizard runs, so the user's own price file is
    // neither read nor written. The concrete parts stand at z = 300 and 400, away from the frame
    // at z = 0, and share no node with it.
    void SetUp() override
    {
        BillOfMaterialsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_previousPath = PriceFilePath();
        SetPriceFilePath(path());
        const CMaterial steel = material("Steel A992", emtSteel, 0.000283565);
        const CMaterial concrete = material("Concrete 4000", emtConcrete, 0.0000868);
        CNode* a = node(0, 0, 0, 63);
        CNode* b = node(0, 144, 0);
        CNode* c = node(240, 144, 0);
        member(a, b, dbSection("W12X26"), steel);
        member(b, c, dbSection("W12X26"), steel);
        member(c, node(240, 0, 0, 63), dbSection("W12X26"), steel);
        member(node(0, 144, 300), node(240, 144, 300), rectangle(12, 24), concrete);
        plate(node(0, 0, 400), node(120, 0, 400), node(120, 96, 400), node(0, 96, 400), 8, concrete);
    }
    // Puts the program's own price path back. The temporary folder goes away with the fixture
    // object, so the path must not go on pointing into it.
    void TearDown() override
    {
        SetPriceFilePath(m_previousPath);
        BillOfMaterialsTest::TearDown();
    }
    QString path() const { return m_dir.filePath(QStringLiteral("Material-Prices.txt")); }
    // Replaces the whole file, and the QFile closes it on leaving. An empty text still creates the
    // file, which is enough to keep the wizard from asking for a new one.
    void writePrices(const QByteArray& text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A file that cannot be opened reads as empty, so an empty result does not tell a missing file
    // from one without text. Tests that need the difference ask QFile::exists.
    QByteArray prices() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Googletest makes a new fixture object for each test, so each one gets an empty folder of its
    // own.
    QTemporaryDir m_dir;
    QString m_previousPath;
};

// The full name is what items and price lines carry. The grid and the report's rows show only its
// last part, W12X26, with the full name as the grid row's description.
const QString kSteelItem = QStringLiteral("Steel\\AISC\\W Shapes\\W12X26");

// A user edits prices, chooses the report and finishes; the prices are in the file for the next
// run, and the report writes from what the pages chose.
TEST_F(BillOfMaterialsWizardTest, PricesEditedOnThePagesAreKeptForTheNextRun)
{
    // Only the steel has a price line here, and its item has none. The beam therefore starts at
    // the default 1 on the price page while the material's default cost is 0.45.
    writePrices("[Material] Steel A992\n0.45,150,150,600,600,1,1,1,1\n");
    ScriptedMessageBoxes boxes;
    bvtest::ScriptedDialogs dialogs;
    // This script runs later, inside ActivateTool, once the wizard is open. A failed ASSERT in it
    // leaves only the script, and the rest of the test still runs.
    dialogs.expect("Bill Of Materials", [&](QDialog& d) {
        auto& sheet = static_cast<CPropertySheet&>(d);
        EXPECT_EQ(sheet.m_psh.dwFlags, DWORD(0x228));
        ASSERT_EQ(pageId(d), CBillWelcome::IDD);
        CPropertyPage* welcome = bvtest::activePage(d);
        EXPECT_EQ(CDlgItems::checkState(welcome, CBillWelcome::IDC_SHOW_REPORT), UINT(BST_CHECKED));
        EXPECT_EQ(sheet.wizardButtons(), DWORD(PSWIZB_NEXT));
        // This box decides where Next leads: ticked, to the price page; left clear, straight to
        // the report page, as the test of the missing file shows.
        CDlgItems::click(welcome, CBillWelcome::IDC_EDIT_PRICES);
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), CBillEditCosts::IDD);

        // The price page: the materials by name, each over its default cost and its items.
        auto* costs = static_cast<CBillEditCosts*>(bvtest::activePage(d));
        CEditCostGroup& group = costs->group();
        CPropertyGrid* grid = costs->grid();
        EXPECT_EQ(CDlgItems::find(costs, CBillEditCosts::IDC_GRID), grid);
        EXPECT_EQ(grid->tree()->topLevelItem(0)->text(0), QStringLiteral("Concrete 4000"));
        const int steel = billMaterial(QStringLiteral("Steel A992"));
        const int beam = billItem(kSteelItem);
        ASSERT_GE(steel, 0);
        ASSERT_GE(beam, 0);
        // The three rows under the steel heading are the default cost, the box that applies it,
        // and one item, as the three members share a section.
        EXPECT_EQ(group.property(group.headingRow(steel))->number(), 3);
        EXPECT_EQ(grid->item(group.defaultCostRow(steel))->text(0), QStringLiteral("Default cost for Steel A992"));
        EXPECT_EQ(grid->item(group.defaultCostRow(steel))->text(1), QStringLiteral("0.45"));
        const int row = group.itemRow(beam);
        EXPECT_EQ(grid->item(row)->text(0), QStringLiteral("W12X26"));
        EXPECT_EQ(group.property(row)->description(), kSteelItem);
        EXPECT_EQ(grid->item(row)->text(1), QStringLiteral("1"));

        // Edits reach the take-off records at once, without waiting for Next or Finish. That is
        // why the checks can read theBillItems directly after each entry.
        EXPECT_TRUE(grid->enterText(row, QStringLiteral("0.5")));
        EXPECT_EQ(theBillItems[beam].unitCost, 0.5);
        // The default cost for the whole material, and back.
        EXPECT_TRUE(grid->click(group.applyDefaultRow(steel)));
        EXPECT_EQ(grid->item(row)->text(1), QStringLiteral("0.45"));
        EXPECT_EQ(theBillItems[beam].unitCost, 0.45);
        // Clearing the box brings back the 0.5 typed before, so the item's own cost has to be
        // remembered while the default stands in for it.
        EXPECT_TRUE(grid->click(group.applyDefaultRow(steel)));
        EXPECT_EQ(theBillItems[beam].unitCost, 0.5);
        // An item's own cost clears the material's box.
        EXPECT_TRUE(grid->click(group.applyDefaultRow(steel)));
        EXPECT_TRUE(grid->enterText(row, QStringLiteral("0.55")));
        EXPECT_EQ(grid->item(group.applyDefaultRow(steel))->checkState(1), Qt::Unchecked);
        EXPECT_EQ(theBillItems[beam].unitCost, 0.55);
        // A unit cost is more than 0: a refusal changes nothing.
        boxes.expect(QStringLiteral("Enter a number greater than 0 for \"W12X26\"."), IDOK);
        EXPECT_FALSE(grid->enterText(row, QStringLiteral("-1")));
        EXPECT_EQ(theBillItems[beam].unitCost, 0.55);
        // The box is clear at this point, so the new default changes the material only. The item
        // keeps its 0.55, as the file written at the end confirms.
        EXPECT_TRUE(grid->enterText(group.defaultCostRow(steel), QStringLiteral("0.48")));
        EXPECT_EQ(theBillMaterials[steel].materialCost, 0.48);

        CDlgItems::click(&d, ID_WIZBACK);
        EXPECT_EQ(pageId(d), CBillWelcome::IDD);
        // The box on the first page is still ticked after going back, so it takes two clicks on
        // Next to pass the price page and reach the report page.
        CDlgItems::click(&d, ID_WIZNEXT);
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), CBillReport::IDD);
        EXPECT_EQ(sheet.wizardButtons(), DWORD(PSWIZB_BACK | PSWIZB_FINISH));

        // The report page: form costs for concrete, connection costs for steel.
        auto* report = static_cast<CBillReport*>(bvtest::activePage(d));
        CMaterialSelectGroup& select = report->group();
        CPropertyGrid* selectGrid = report->grid();
        const int concrete = billMaterial(QStringLiteral("Concrete 4000"));
        EXPECT_TRUE(theBillMaterials[concrete].isConcrete);
        // Four form prices follow one another for concrete, from beam at offset 0 to slab at
        // offset 3. For steel, offset 2 is the beam moment connection, whose 600 comes from the
        // file.
        EXPECT_EQ(selectGrid->item(select.firstPriceRow(concrete))->text(0), QStringLiteral("$/Beam Form per foot"));
        EXPECT_EQ(selectGrid->item(select.firstPriceRow(concrete) + 3)->text(0),
                  QStringLiteral("$/Slab Form per sq. ft."));
        EXPECT_EQ(selectGrid->item(select.firstPriceRow(steel))->text(0), QStringLiteral("$/Beam Simple Connection"));
        EXPECT_EQ(selectGrid->item(select.firstPriceRow(steel) + 2)->text(1), QStringLiteral("600"));
        EXPECT_TRUE(selectGrid->enterText(select.firstPriceRow(concrete), QStringLiteral("3.5")));
        EXPECT_EQ(theBillMaterials[concrete].beamFormCost, 3.5);
        EXPECT_TRUE(selectGrid->enterText(select.firstPriceRow(steel) + 2, QStringLiteral("650")));
        EXPECT_EQ(theBillMaterials[steel].beamMomentConnectionCost, 650);

        // No material: refused, the page stays.
        EXPECT_TRUE(selectGrid->click(select.includeRow(concrete)));
        EXPECT_TRUE(selectGrid->click(select.includeRow(steel)));
        EXPECT_FALSE(theBillMaterials[steel].included);
        boxes.expect(kNoMaterial, IDOK);
        CDlgItems::click(&d, ID_WIZFINISH);
        ASSERT_EQ(pageId(d), CBillReport::IDD);
        // The refused Finish must not have written anything. A written file would start with
        // Concrete 4000, since materials go out by name.
        EXPECT_TRUE(prices().startsWith("[Material] Steel A992\n0.45,"));

        EXPECT_TRUE(selectGrid->click(select.includeRow(steel)));
        CDlgItems::click(report, CBillReport::IDC_QUANTITIES);
        EXPECT_EQ(CDlgItems::checkState(report, CBillReport::IDC_ESTIMATED_COST), UINT(BST_CHECKED));
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    // The tool returns 1 when the wizard is finished and 0 when it is cancelled or never opened.
    EXPECT_EQ(theTools.ActivateTool(BillOfMaterialsTool, nullptr), 1);
    EXPECT_FALSE(theBillOptions.quantities);
    EXPECT_TRUE(theBillOptions.estimatedCost);
    // The concrete was left out of the report, yet its prices are saved with the rest. The typed
    // beam form cost 3.5 is the eighth number and the steel's 650 the fourth. Items go out by name
    // under their material.
    EXPECT_EQ(prices(),
              QByteArray("[Material] Concrete 4000\n1,1,1,1,1,1,1,3.5,1\n"
                         "[Member] Plate: thickness = 8.0000\",1\n[Member] R12x24,1\n"
                         "[Material] Steel A992\n0.48,150,150,650,600,1,1,1,1\n"
                         "[Member] Steel\\AISC\\W Shapes\\W12X26,0.55\n"));
    // Only the steel is reported: three members of 7.65 in^2, 528 in long, at $0.55/lb.
    const QString text = report();
    EXPECT_FALSE(text.contains(QStringLiteral("Concrete")));
    // The lengths are 144 + 240 + 144 = 528 in. The weight comes to 1.1454 kips, and 1145.4 lb at
    // $0.55 rounds to $630.
    const double weight = 7.65 * 528 * 0.000283565;
    EXPECT_NEAR(last(row(text, QStringLiteral("Members:"))), std::round(weight * 1000 * 0.55), 0.5);

    // The next run shows the prices the file keeps; Cancel writes nothing.
    dialogs.expect("Bill Of Materials", [&](QDialog& d) {
        CDlgItems::click(bvtest::activePage(d), CBillWelcome::IDC_EDIT_PRICES);
        CDlgItems::click(&d, ID_WIZNEXT);
        auto* costs = static_cast<CBillEditCosts*>(bvtest::activePage(d));
        const int row = costs->group().itemRow(billItem(kSteelItem));
        // The model is taken off anew on each run, so 0.55 can only have come back through the
        // file.
        EXPECT_EQ(costs->grid()->item(row)->text(1), QStringLiteral("0.55"));
        EXPECT_TRUE(costs->grid()->enterText(row, QStringLiteral("0.75")));
        CDlgItems::click(&d, IDCANCEL);
    });
    // Read before the second run starts; the script queued above has not been executed yet.
    const QByteArray kept = prices();
    EXPECT_EQ(theTools.ActivateTool(BillOfMaterialsTool, nullptr), 0);
    EXPECT_EQ(prices(), kept);
    // Included again on every run.
    EXPECT_TRUE(theBillMaterials[billMaterial(QStringLiteral("Concrete 4000"))].included);
}

// Without a price file: declining a new one ends the tool before any page; accepting makes the
// file (empty, in a folder made for it) and runs the wizard on default prices without a word of a
// missing file, and Finish fills it. A file that cannot be made is said so when it is read and
// when it is written, and the report is still shown.
TEST_F(BillOfMaterialsWizardTest, AMissingOrUnwritablePriceFile)
{
    ScriptedMessageBoxes boxes;
    bvtest::ScriptedDialogs dialogs; // any wizard beyond the script fails
    // Only the question is scripted. After No, the tool must end without opening the wizard or
    // leaving a file behind.
    boxes.expect(askNew(path()), IDNO);
    EXPECT_EQ(theTools.ActivateTool(BillOfMaterialsTool, nullptr), 0);
    EXPECT_FALSE(QFile::exists(path()));

    const QString inNewFolder = m_dir.filePath(QStringLiteral("new folder/Material-Prices.txt"));
    SetPriceFilePath(inNewFolder);
    boxes.expect(askNew(inNewFolder), IDYES);
    dialogs.expect("Bill Of Materials", [&](QDialog& d) {
        EXPECT_EQ(QFileInfo(inNewFolder).size(), 0);
        // The price page is skipped because its box was not ticked, and Back from the report page
        // must then lead to the first page, not to the price page.
        CDlgItems::click(&d, ID_WIZNEXT);
        ASSERT_EQ(pageId(d), CBillReport::IDD);
        CDlgItems::click(&d, ID_WIZBACK);
        EXPECT_EQ(pageId(d), CBillWelcome::IDD);
        CDlgItems::click(&d, ID_WIZNEXT);
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(theTools.ActivateTool(BillOfMaterialsTool, nullptr), 1);
    QFile made(inNewFolder);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    // The file held nothing, so each of the nine prices written is the default 1.
    EXPECT_TRUE(made.readAll().startsWith("[Material] Concrete 4000\n1,1,1,1,1,1,1,1,1\n"));
    // The next run finds the file and asks nothing.
    dialogs.expect("Bill Of Materials", [&](QDialog& d) { CDlgItems::click(&d, IDCANCEL); });
    EXPECT_EQ(theTools.ActivateTool(BillOfMaterialsTool, nullptr), 0);

    // A folder that is a file: nothing can be read or written there.
    QFile blocker(m_dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = m_dir.filePath(QStringLiteral("blocked/Material-Prices.txt"));
    SetPriceFilePath(blocked);
    // The boxes in the order they come: the offer to create the file, the failed read before the
    // pages, and the failed write on Finish. The tool still returns 1, because the report needs
    // only what is in memory.
    boxes.expect(askNew(blocked), IDYES).expect(kNotFound, IDOK).expect(kNotFound, IDOK);
    dialogs.expect("Bill Of Materials", [&](QDialog& d) {
        CDlgItems::click(&d, ID_WIZNEXT);
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(theTools.ActivateTool(BillOfMaterialsTool, nullptr), 1);
    EXPECT_FALSE(report().isEmpty());
}

// A material that only plates use has its rows on both pages; a model without members or plates
// has no rows, and Finish gives the report of the totals.
TEST_F(BillOfMaterialsWizardTest, PlateOnlyMaterialsAndAnEmptyModel)
{
    writePrices("");
    // Drops the frame that SetUp built, so the flat plate is the only thing to take off and its
    // material is used by no member.
    clear();
    plate(node(0, 0, 0), node(120, 0, 0), node(120, 0, 96), node(0, 0, 96), 6,
          material("Concrete 3000", emtConcrete, 0.0000868));
    ScriptedMessageBoxes boxes;
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Bill Of Materials", [&](QDialog& d) {
        CDlgItems::click(bvtest::activePage(d), CBillWelcome::IDC_EDIT_PRICES);
        CDlgItems::click(&d, ID_WIZNEXT);
        auto* costs = static_cast<CBillEditCosts*>(bvtest::activePage(d));
        // Four rows in all: the heading, the default cost, the box that applies it, and the plate
        // at index 3.
        EXPECT_EQ(costs->group().count(), 4);
        EXPECT_EQ(costs->grid()->item(3)->text(0), QStringLiteral("Plate: thickness = 6.0000\""));
        CDlgItems::click(&d, ID_WIZNEXT);
        auto* report = static_cast<CBillReport*>(bvtest::activePage(d));
        // The four form prices are the last rows, at indexes 2 to 5, so the slab price stands at
        // 5.
        EXPECT_EQ(report->group().count(), 6);
        EXPECT_EQ(report->grid()->item(5)->text(0), QStringLiteral("$/Slab Form per sq. ft."));
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(theTools.ActivateTool(BillOfMaterialsTool, nullptr), 1);
    ASSERT_EQ(theBillItems.size(), 1u);
    EXPECT_NEAR(theBillItems[0].slabFormArea, 2 * 120 * 96, 1e-9);
    // Two faces of 11520 in^2 make 160 ft^2, and at the default form price of $1 that is $160.
    EXPECT_NEAR(last(row(report(), QStringLiteral("Forms"))), 160, 1e-9);

    clear();
    dialogs.expect("Bill Of Materials", [&](QDialog& d) {
        CDlgItems::click(&d, ID_WIZNEXT);
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    // Calls the function directly instead of going through the tool list; the result on Finish is
    // the same 1. The price file is already there from the run above, so no question comes up.
    EXPECT_EQ(RunBillOfMaterials(), 1);
    EXPECT_NEAR(last(row(report(), QStringLiteral("Total:"))), 0, 0);
}

// Help on the pages' controls, and the topic of the pages.
TEST_F(BillOfMaterialsWizardTest, HelpOfThePages)
{
    writePrices("");
    CBillWelcome welcome;
    CBillReport report;
    CBillEditCosts costs;
    // The three page classes are held by their common base, so one loop can put the same help
    // calls to each.
    struct Case
    {
        CToolPage* page;
        int control;
        const char* text;
    };
    const Case cases[] = {
        {&welcome, CBillWelcome::IDC_EDIT_PRICES, "Modify the material and member pricing information."},
        {&welcome, CBillWelcome::IDC_SHOW_REPORT, "Display and edit the Bill of Materials."},
        {&report, CBillReport::IDC_QUANTITIES, "Include a quantities column in the bill of material."},
        {&report, CBillReport::IDC_CONNECTIONS_FORMS,
         "Include the cost of connections and forms in the bill of materials."},
        {&report, CBillReport::IDC_INCLUDE_GROUP,
         "Choose which items you would like to include in the final bill of materials."},
        {&costs, CBillEditCosts::IDC_GRID,
         "This box allows you to edit pricing information on a material and/or member basis. All pricing "
         "information is stored in the Material-Prices.txt file in your data folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Closes the help left by the previous case, so the text read below can only come from
        // this control.
        bvtest::closeContextHelp();
        HELPINFO info;
        info.iContextType = HELPINFO_WINDOW;
        info.iCtrlId = c.control;
        EXPECT_EQ(c.page->OnHelpInfo(&info), TRUE);
        EXPECT_EQ(bvtest::shownHelp(), QString::fromLatin1(c.text));
        // The help topic belongs to the page, not to the control: the arguments are 0 for each
        // case and the topic must be the same on all three pages.
        EXPECT_EQ(c.page->OnHelpHitTest(0, 0), LRESULT(kBillOfMaterialsHelpContext));
    }
    // The last case leaves its help showing, and it should not stay open into the next test.
    bvtest::closeContextHelp();
}

} // namespace
