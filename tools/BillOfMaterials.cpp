/*
 * Turns the members and plates of the model into a list of materials and prints it as a priced
 * text report. TakeOffModel refills the shared lists theBillMaterials and theBillItems, with one
 * row per material and section or thickness, and keeps totals for the whole model and for the
 * selection side by side. SortTakeOff can then put both lists in order. WriteBillOfMaterialsReport
 * reads the lists and theBillOptions without changing them, prints the tables of each included
 * material and gathers the grand totals on the way. The take-off sets no prices, so they have to
 * be filled in between it and the report.
 */
#include "tools/BillOfMaterials.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Shape.h"
#include "QMTData/Structure.h"
#include "tools/ClipboardExchange.h"
#include "tools/ToolLibrary.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>

// Items refer to their material by name, not by index or pointer, so either list can be sorted or
// can grow without breaking the link between them.
std::vector<BillMaterial> theBillMaterials;
std::vector<BillItem> theBillItems;
BillOptions theBillOptions;

namespace {

// Directions are bits that can be combined: 63 is 1 + 2 + 4 + 8 + 16 + 32, all six of them, with
// the rotations in the upper three.
constexpr int kRotX = 8, kRotY = 16, kRotZ = 32, kAllDirections = 63;

// A missing node counts as the origin, so callers can index the result without a test of their
// own.
std::array<double, 3> coordinates(const CNode* n)
{
    return n ? std::array<double, 3>{n->x(), n->y(), n->z()} : std::array<double, 3>{0, 0, 0};
}

// The result indexes arrays of three coordinates, so it is held to 0..2 whatever the option
// contains.
int verticalAxis()
{
    return std::clamp(theBillOptions.verticalAxis, 0, 2);
}

// A column: the member's local x axis lies within about 25 degrees of the vertical.
bool isColumn(const CMember& m)
{
    // The rise between the end nodes divided by the length is the cosine of the angle to the
    // vertical. A member 100 long that rises 90 gives 0.9 and is a column; with a rise of 89 it is
    // a beam. The absolute value makes the order of the end nodes irrelevant, and a member without
    // length is turned away before the division.
    const double length = m.length();
    if (length <= 0)
        return false;
    const auto a = coordinates(m.node(1));
    const auto b = coordinates(m.node(2));
    const int v = verticalAxis();
    return std::abs((b[v] - a[v]) / length) >= 0.9;
}

// The pointer leads into the vector itself, so it holds only until the list next grows, is sorted
// or is cleared.
BillMaterial* findMaterial(std::vector<BillMaterial>& list, const QString& name)
{
    for (BillMaterial& m : list)
        if (m.name == name)
            return &m;
    return nullptr;
}

// Both names have to match: the same section in two materials makes two rows, because density and
// price differ by material.
BillItem* findItem(std::vector<BillItem>& list, const QString& material, const QString& item)
{
    for (BillItem& i : list)
        if (i.materialName == material && i.itemName == item)
            return &i;
    return nullptr;
}

// The flag is only ever raised here, so one element whose material answers -2 marks the record for
// the rest of the take-off.
void markWoodMaterial(const CElement& e, BillMaterial& record)
{
    if (e.material().guessLegacyType() == -2)
        record.isWood = true;
}

// Besides answering for this one member, this marks the item as wood. The mark stays even if a
// later member of the same row has another section type.
bool isWoodSection(const CMember& m, BillItem& item)
{
    if (m.property(1).type() == eptWood)
        item.isWood = true;
    return m.property(1).type() == eptWood;
}

// The area of a wood shape by its nominal (dressed before) sizes, or the section's own area when
// the shape gives no nominal sizes.
double nominalWoodArea(const ShapeDB::CShape& shape, double sectionArea, double tolerance)
{
    if (shape.SupportsPropertySet(13)) {
        // Glued laminated timber: laminations of 1.5 in (1.375 in in Southern pine) stand for
        // nominal 2 in boards, of 0.75 in for 1 in boards.
        double b = shape.width();
        double d = shape.depth();
        const bool southern = shape.GetPath(false).contains(QLatin1String("Southern"));
        // A depth of 12 holds 8 laminations of 1.5 and becomes 16. A depth of 6.75 divides evenly
        // by neither 1.5 (4.5) nor 1.375 (4.91), but holds 9 laminations of 0.75 and becomes 9. A
        // depth that fits none of the three keeps its own value.
        double q = d / 1.5;
        double n = std::trunc(q);
        if (equal(n, q))
            d = 2 * q;
        if (southern || !equal(n, q)) {
            q = d / 1.375;
            // The tolerance lets a quotient that rounding left just under a whole number truncate
            // to that number. A depth of 11 gives 11 / 1.375 = 8 laminations, and so a nominal 16.
            n = std::trunc(q + tolerance);
            if (equal(n, q))
                d = 2 * q;
            else {
                q = d / 0.75;
                n = std::trunc(q);
                if (equal(n, q))
                    d = q;
            }
        }
        // The width goes up to the next larger size in the list, so 5.125 becomes 6. A width of 14
        // or more finds no larger entry and stays as it is.
        for (double w : {3.0, 4.0, 6.0, 8.0, 10.0, 12.0, 14.0})
            if (w > b) {
                b = w;
                break;
            }
        return b * d;
    }
    const double b =
        shape.HasProperty(QStringLiteral("nominal_b")) ? shape.GetPropertyValue(QStringLiteral("nominal_b")) : 0;
    const double d =
        shape.HasProperty(QStringLiteral("nominal_d")) ? shape.GetPropertyValue(QStringLiteral("nominal_d")) : 0;
    // A width without a depth is not enough for a nominal area, so the section's own area stands
    // in.
    if (b > 0)
        return d > 0 ? b * d : sectionArea;
    // A depth without a width is taken as the diameter of a round section: 10 gives 10 * 10 * pi /
    // 4, about 78.5.
    if (d > 0)
        return d * d * std::numbers::pi * 0.25;
    return sectionArea;
}

// How many members touch each node (at an end or as a sub-node).
using TouchCounts = QHash<const CNode*, int>;

// Gathered once for the whole model, so that countConnections needs only a lookup for each member
// end instead of a search through all members.
TouchCounts countTouches()
{
    TouchCounts counts;
    for (CElement* e : theModel.elements(eeMember, EScope::All)) {
        const auto* m = static_cast<const CMember*>(e);
        for (int end = 1; end <= 2; ++end)
            if (const CNode* n = m->node(end))
                ++counts[n];
        // Sub-nodes are numbered from 1. One that is also an end node is skipped, as it was
        // counted above; a second count would make a free end look as if another member were
        // attached there.
        for (int i = 1; i <= m->subNodes(); ++i)
            if (const CNode* n = m->subNode(i); n && n != m->node(1) && n != m->node(2))
                ++counts[n];
    }
    return counts;
}

// Sorts the member's ends into four kinds of connection, base or beam and simple or moment, and
// adds each to the total of the item and, for a selected member, to its selected count as well. A
// column with a support at either end goes through the base branch alone; every other member,
// including a column without supports, is judged by what it meets at its ends.
void countConnections(const CMember& m, BillItem& item, const TouchCounts& touches)
{
    const bool selected = m.isSelected();
    auto add = [selected](int& all, int& sel) {
        ++all;
        if (selected)
            ++sel;
    };
    const CNode* ends[2] = {m.node(1), m.node(2)};
    // One restrained direction is enough to make a node a support; it need not be fixed in all
    // six.
    auto supported = [](const CNode* n) { return n && !n->isFree(kAllDirections); };
    if (isColumn(m) && (supported(ends[0]) || supported(ends[1]))) {
        for (int end = 1; end <= 2; ++end) {
            const CNode* n = ends[end - 1];
            if (!supported(n))
                continue;
            // A base is simple when the member end is released about its local y or z axis, or
            // when the node can turn about some axis. The question to theStructure leaves out
            // rotations that the structure as a whole does not have, so that a free direction
            // which plays no part does not turn a moment base into a simple one.
            bool simple = m.isReleased(end, kRotY) || m.isReleased(end, kRotZ);
            for (int dir : {kRotX, kRotY, kRotZ})
                if (n->isFree(dir) && theStructure.canNodesDisplace(dir))
                    simple = true;
            if (simple)
                add(item.simpleBaseConnections, item.selectedSimpleBaseConnections);
            else
                add(item.baseMomentConnections, item.selectedBaseMomentConnections);
        }
        // Leaving here means that the unsupported end of such a column adds no connection of its
        // own.
        return;
    }
    // Two beams that meet at a node give it a count of 2, and each of them adds a connection
    // there. The tip of a cantilever has a count of 1 and adds none, and a missing end node reads
    // as 0.
    for (int end = 1; end <= 2; ++end) {
        // The member itself touches its own end node once.
        if (touches.value(ends[end - 1], 0) < 2)
            continue;
        if (m.isReleased(end, kRotY) || m.isReleased(end, kRotZ))
            add(item.simpleBeamConnections, item.selectedSimpleBeamConnections);
        else
            add(item.beamMomentConnections, item.selectedBeamMomentConnections);
    }
}

// The dimensions form one flat list in which each standard type has its own slots, so the indices
// must follow the layout used by CProperty. A type not listed gives 0 and therefore no form area.
double standardPerimeter(const CProperty& p)
{
    auto dim = [&p](int k) { return p.dimension(k); };
    const double pi = std::numbers::pi;
    switch (p.standardType()) {
    case 0:
        return 4 * dim(0);
    case 1:
        return 2 * (dim(1) + dim(2));
    case 2:
        return pi * dim(3);
    case 3:
        return pi * dim(5);
    case 4:
        return 2 * (dim(6) + dim(8));
    case 5:
        return 2 * (dim(10) + dim(13));
    case 6:
        // Types 6, 7 and 8 share this formula over different slots. With 10, 0.5 and 12 in the
        // three slots the outline is 40 - 1 + 24 = 63. The slot between the first two is not
        // needed, because it cancels out of the perimeter.
        return 4 * dim(14) - 2 * dim(16) + 2 * dim(17);
    case 7:
        return 4 * dim(18) - 2 * dim(20) + 2 * dim(21);
    case 8:
        return 4 * dim(22) - 2 * dim(24) + 2 * dim(25);
    case 9:
        return 2 * dim(26) + 2 * dim(27) + 2 * (dim(28) - dim(27)) + 2 * (dim(26) - dim(29));
    case 10:
        return 2 * (dim(30) + dim(32));
    default:
        return 0;
    }
}

// Forms wrap the sides of the member along its full length, without the end faces. A section with
// a perimeter of 48 and a length of 120 needs 5760 square inches, booked under column or beam by
// the same test that sorts connections.
void addMemberForms(const CMember& m, BillItem& item)
{
    const CProperty& p = m.property(1);
    const ShapeDB::CShape* shape = p.GetDBShape();
    const double perimeter = shape ? shape->perimeter() : standardPerimeter(p);
    const double area = m.length() * perimeter;
    const bool selected = m.isSelected();
    if (isColumn(m)) {
        item.columnFormArea += area;
        if (selected)
            item.selectedColumnFormArea += area;
    } else {
        item.beamFormArea += area;
        if (selected)
            item.selectedBeamFormArea += area;
    }
}

void addPlateForms(const CPlanar& p, BillItem& item)
{
    // A wall stands within about 6 degrees of the vertical: the vertical component of its unit
    // normal is at most 0.1.
    const auto a = coordinates(p.node(1));
    const auto b = coordinates(p.node(2));
    const auto c = coordinates(p.node(3));
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // The cross product of two edges from the first node is normal to the plate, whatever its
    // shape, so three nodes are enough. If they lie on one line the normal has no length, the
    // division is skipped and the plate counts as a slab.
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const bool wall = length > 0 && std::abs(n[verticalAxis()] / length) <= 0.1;
    // Both faces are formed, so a plate of 100 square inches needs 200; its edges are left out.
    const double area = 2 * p.area();
    double& all = wall ? item.wallFormArea : item.slabFormArea;
    double& sel = wall ? item.selectedWallFormArea : item.selectedSlabFormArea;
    all += area;
    if (p.isSelected())
        sel += area;
}

// Finds or appends the record for the element's material. The reference points into
// theBillMaterials and is good only until the next append, so callers use it for one element and
// ask again for the next.
BillMaterial& materialOf(const CElement& e)
{
    const QString& name = e.material().name();
    BillMaterial* record = findMaterial(theBillMaterials, name);
    if (!record) {
        BillMaterial m;
        m.name = name;
        m.isConcrete = IsConcreteName(name);
        theBillMaterials.push_back(m);
        record = &theBillMaterials.back();
    }
    markWoodMaterial(e, *record);
    return *record;
}

QString memberItemName(const CProperty& p)
{
    if (const ShapeDB::CShape* shape = p.GetDBShape()) {
        // With the library path in front, sections of the same name from different groups keep
        // separate rows. The report cuts the path off again in lastPart.
        const QString path = shape->GetPath(false);
        if (!path.isEmpty())
            return path + QLatin1Char('\\') + p.name();
    }
    // A section that was never named (a drawn member's standard square) goes by its shape, so that
    // its row has a name.
    if (p.name().trimmed().isEmpty()) {
        const QString shape = StandardShapeCell(p);
        return shape.isEmpty() ? p.list(2) : shape;
    }
    return p.name();
}

// The item of a material by its name, appended when the take-off has none yet.
BillItem& itemOf(const BillMaterial& material, const QString& name, bool plate)
{
    // The plate argument matters only for a new row; one that is found keeps the kind it was
    // created with.
    if (BillItem* item = findItem(theBillItems, material.name, name))
        return *item;
    BillItem fresh;
    fresh.materialName = material.name;
    fresh.itemName = name;
    fresh.isPlate = plate;
    fresh.isConcrete = IsConcreteName(material.name);
    theBillItems.push_back(fresh);
    return theBillItems.back();
}

// Adds one member to its row. Lengths accumulate, while area is the cross section and is set, not
// summed, as is the density. This differs from plates, where the same area field holds the summed
// surface.
void takeOffMember(const CMember& m, const TouchCounts& touches)
{
    const BillMaterial& material = materialOf(m);
    const CProperty& p = m.property(1);
    BillItem* item = &itemOf(material, memberItemName(p), false);
    const double length = m.length();
    item->totalLength += length;
    if (m.isSelected())
        item->selectedLength += length;
    // The nominal sizes count for wood sections, and for any section of a wood material.
    const bool wood = isWoodSection(m, *item) || material.isWood;
    // The call to isWoodSection stands first in the test above so that it runs, and marks the
    // item, even when the material is already known to be wood.
    const ShapeDB::CShape* shape = p.GetDBShape();
    item->area = wood && shape ? nominalWoodArea(*shape, p.area(0), 0.00001) : p.area(0);
    item->weightDensity = m.material().weightDensity();
    // Poured members need forms and the others need connections, so only one of the two sets of
    // totals is filled for a row.
    if (item->isConcrete)
        addMemberForms(m, *item);
    else
        countConnections(m, *item, touches);
}

void takeOffPlate(const CPlanar& p)
{
    const BillMaterial& material = materialOf(p);
    // The text is the key of the row: 0.375 gives 0.3750 with an inch mark, and plates equal to
    // four decimals share a row. The thickness has to stay the last word, because thicknessText
    // reads it back from there.
    const QString name = QString::asprintf("Plate: thickness = %.4f", p.thickness()) + QLatin1Char('"');
    BillItem* item = &itemOf(material, name, true);
    const double area = p.area();
    item->area += area;
    if (p.isSelected())
        item->selectedArea += area;
    item->thickness = p.thickness();
    item->weightDensity = p.material().weightDensity();
    if (item->isConcrete)
        addPlateForms(p, *item);
}

} // namespace

// Only the first word counts, and its case matters: "Concrete 4 ksi" passes, while "Lightweight
// Concrete" and "concrete" do not. Materials and items both take their flag from here, which keeps
// the take-off and the report on the same branch.
bool IsConcreteName(const QString& name)
{
    return name.section(QLatin1Char(' '), 0, 0) == QLatin1String("Concrete");
}

bool MemberTouchesNode(const CMember& member, const CNode* node)
{
    // Without this test a null node would match a member that lacks an end node.
    if (!node)
        return false;
    if (member.node(1) == node || member.node(2) == node)
        return true;
    for (int i = 1; i <= member.subNodes(); ++i)
        if (member.subNode(i) == node)
            return true;
    return false;
}

// Starts from nothing on each call, so pointers and references into the old lists, and whatever
// was entered in them, are gone afterwards. The vertical axis must be set before the members are
// visited, since isColumn reads it for each of them.
void TakeOffModel()
{
    theBillItems.clear();
    thePriceItems.clear();
    theBillMaterials.clear();
    thePriceMaterials.clear();
    // The vertical axis of the design criteria, as it is now.
    theBillOptions.verticalAxis = std::clamp(theProject.designCriteria().getVerticalDirection(), 0, 2);
    // Every member has to be counted before the first is taken off, because a connection can
    // depend on a member that comes later in the model.
    const TouchCounts touches = countTouches();
    for (CElement* e : theModel.elements(eeMember, EScope::All))
        takeOffMember(*static_cast<const CMember*>(e), touches);
    for (CElement* element : theModel.elements(eePlanar, EScope::All))
        takeOffPlate(*static_cast<const CPlanar*>(element));
    // Runs last because it needs the finished selected totals. The result lets the report leave
    // out a material with nothing selected when only the selection is wanted.
    for (BillMaterial& m : theBillMaterials)
        for (const BillItem& i : theBillItems)
            if (i.materialName == m.name && (i.selectedLength > 0 || (i.isPlate && i.selectedArea > 0)))
                m.hasSelected = true;
}

// Names are compared byte by byte as UTF-8, so digits sort as text and W10 comes before W8. Items
// of equal name in different materials keep their take-off order, and the report prints its rows
// in the order left here.
void SortTakeOff()
{
    std::stable_sort(theBillMaterials.begin(), theBillMaterials.end(),
                     [](const BillMaterial& a, const BillMaterial& b) { return a.name.toUtf8() < b.name.toUtf8(); });
    std::stable_sort(theBillItems.begin(), theBillItems.end(),
                     [](const BillItem& a, const BillItem& b) { return a.itemName.toUtf8() < b.itemName.toUtf8(); });
}

// ---- report -------------------------------------------------------------------------------------

namespace {

// The report as lines of fixed-width cells: a heading cell holds text, a value cell a number with
// its decimals; the first column of each table is 25 characters wide, the others W.
class ReportWriter
{
public:
    explicit ReportWriter(std::ostream& out) : m_out(out)
    {
        // The value columns grow with the display precision: 3 decimals give a width of 13.
        m_decimals = Units::decimalPlaces();
        m_width = 10 + m_decimals;
    }
    int D() const { return m_decimals; }
    int W() const { return m_width; }

    // The width of 25 doubles as the sign of a first column and selects left alignment. Other
    // cells are right aligned, and a width of 0 writes text without padding.
    void heading(int width, const QString& text) { cell(width, text, width == 25); }
    void text(int width, const QString& text) { cell(width, text, width == 25); }
    void number(int decimals, int width, double value) { cell(width, QString::number(value, 'f', decimals), false); }
    void unit(ETUnit kind, int width, double value)
    {
        cell(width, Units::report(kind, value, 0, m_decimals, false), false);
    }
    void unitLabel(ETUnit kind, int width) { cell(width, Units::showUnit(kind), false); }
    void endLine()
    {
        // Nothing reaches the stream before this call. Blank cells at the end of a line are cut
        // off together with their tabs, while blank cells between others stay and hold their
        // columns.
        while (m_line.endsWith(QLatin1Char(' ')) || m_line.endsWith(QLatin1Char('\t')))
            m_line.chop(1);
        m_out << m_line.toStdString() << '\n';
        m_line.clear();
    }

private:
    // Cells are padded to line up and separated by tabs, so that the report's delimited files
    // can take them apart again (CReportDesign::readToolReport).
    void cell(int width, const QString& text, bool left)
    {
        if (!m_line.isEmpty())
            m_line += QLatin1Char('\t');
        // Padding never shortens a text, so a long name pushes the line out of step but is still
        // divided from its neighbour by the tab.
        m_line += left ? text.leftJustified(width) : text.rightJustified(width);
    }

    std::ostream& m_out;
    QString m_line;
    int m_decimals;
    int m_width;
};

// One instance passes through the tables of all printed materials, each adding its own sums, and
// is read at the end by writeGrandTotals.
struct GrandTotals
{
    double boardFeet = 0, weight = 0, materialsCost = 0;
    int connections = 0;
    double connectionCost = 0, formArea = 0, formCost = 0;
};

QString lastPart(const QString& itemName)
{
    // Undoes the path that memberItemName put in front and closes up the rest: "A\B\W 10x33"
    // becomes "W10x33".
    return itemName.section(QLatin1Char('\\'), -1).remove(QLatin1Char(' '));
}

QString thicknessText(const QString& itemName)
{
    return itemName.section(QLatin1Char(' '), -1).remove(QLatin1Char(' '));
}

// A form area in square feet, whatever the display units.
double squareFeet(double squareInches)
{
    return squareInches / 144.0;
}

void writeMaterialTable(const BillMaterial& M, ReportWriter& r, GrandTotals& g)
{
    const BillOptions& o = theBillOptions;
    const bool Q = o.quantities, C = o.estimatedCost;
    // With neither quantities nor costs there are no columns to fill, so the table shrinks to an
    // empty line.
    if (!Q && !C) {
        r.endLine();
        return;
    }
    const int W = r.W();
    r.text(0, M.name + (M.isWood ? QStringLiteral(" Material (Wood):") : QStringLiteral(" Material:")));
    r.endLine();
    r.endLine();

    struct Sums
    {
        double quantity = 0, volume = 0, weight = 0, cost = 0;
        bool any = false;
    } members, plates;

    // Members come first and plates second, each with a table and sums of their own, since one is
    // measured by length and the other by area.
    for (bool plateRows : {false, true}) {
        Sums& s = plateRows ? plates : members;
        for (const BillItem& item : theBillItems) {
            if (item.materialName != M.name || item.isPlate != plateRows)
                continue;
            // The heading waits for the first row of this kind, so a material without plates gets
            // no plate heading. It comes before the quantity test and so appears even if every row
            // is then skipped as zero.
            if (!s.any) {
                s.any = true;
                r.heading(25, plateRows ? QStringLiteral("Plate") : QStringLiteral("Member"));
                if (Q) {
                    r.heading(W, QStringLiteral("Quantity"));
                    r.heading(W, M.isWood ? QStringLiteral("Board Feet") : QStringLiteral("Volume"));
                    r.heading(W, QStringLiteral("Weight"));
                }
                if (C) {
                    r.heading(W, QStringLiteral("Unit"));
                    r.heading(W, QStringLiteral("Cost"));
                }
                r.endLine();
                r.heading(25, plateRows ? QStringLiteral("Thickness") : QStringLiteral("Name"));
                if (Q) {
                    r.unitLabel(plateRows ? unSectionArea : unLength, W);
                    if (M.isWood)
                        r.heading(W, QStringLiteral("bf"));
                    else
                        r.unitLabel(unVolume, W);
                    r.unitLabel(unForce, W);
                }
                if (C) {
                    r.heading(W, M.isWood ? QStringLiteral("$/bf") : QStringLiteral("$/lb"));
                    r.heading(W, QStringLiteral("$"));
                }
                r.endLine();
            }
            const double q = plateRows ? (o.selectedOnly ? item.selectedArea : item.area)
                                       : (o.selectedOnly ? item.selectedLength : item.totalLength);
            if (q <= 0)
                continue;
            // Section times length or thickness times surface gives cubic inches. Weight is in
            // thousands of pounds and the price is per pound, hence the factor 1000: 1200 cubic
            // inches at a density of 0.000284 weigh 0.3408, and at $0.50 cost about $170.
            double volume = (plateRows ? item.thickness : item.area) * q;
            const double weight = volume * item.weightDensity;
            double cost = item.unitCost * weight * 1000;
            // A board foot is 144 cubic inches, and only whole ones are charged: 1000 cubic inches
            // are 6.94 board feet, priced as 6. The weight has to be worked out before this
            // division, because the density is per cubic inch.
            if (M.isWood) {
                volume /= 144.0;
                cost = std::trunc(volume) * item.unitCost;
            }
            r.text(25, plateRows ? thicknessText(item.itemName) : lastPart(item.itemName));
            if (Q) {
                r.unit(plateRows ? unSectionArea : unLength, W, q);
                if (M.isWood)
                    r.number(0, W, std::trunc(volume));
                else
                    r.unit(unVolume, W, volume);
                r.unit(unForce, W, weight);
            }
            if (C) {
                r.number(2, W, item.unitCost);
                r.number(0, W, cost);
            }
            r.endLine();
            s.quantity += q;
            // Sums keep the fractions and are truncated only when printed, so two wood rows of
            // 6.94 show 6 and 6 but add up to 13.
            s.volume += volume;
            s.weight += weight;
            s.cost += cost;
        }
        r.endLine();
    }

    r.endLine();
    r.heading(25, QStringLiteral("Totals"));
    if (Q) {
        r.heading(W, QStringLiteral("Quantity"));
        r.heading(W, QStringLiteral("Volume"));
        r.heading(W, QStringLiteral("Weight"));
    }
    if (C) {
        // The blank cell stands in the place of the unit price, which has no total, and keeps the
        // cost under its own column.
        r.heading(W, QStringLiteral(" "));
        r.heading(W, QStringLiteral("Cost"));
    }
    r.endLine();
    r.heading(25, QStringLiteral(" "));
    if (Q) {
        r.unitLabel(unLength, W);
        if (M.isWood)
            r.heading(W, QStringLiteral("bf"));
        else
            r.unitLabel(unVolume, W);
        r.unitLabel(unForce, W);
    }
    if (C) {
        r.heading(W, QStringLiteral(" "));
        r.heading(W, QStringLiteral("$"));
    }
    r.endLine();
    for (bool plateRows : {false, true}) {
        const Sums& s = plateRows ? plates : members;
        if (!s.any)
            continue;
        r.text(25, plateRows ? QStringLiteral("Plates:") : QStringLiteral("Members:"));
        if (Q) {
            r.unit(plateRows ? unSectionArea : unLength, W, s.quantity);
            if (M.isWood)
                r.number(0, W, std::trunc(s.volume));
            else
                r.unit(unVolume, W, s.volume);
            r.unit(unForce, W, s.weight);
        }
        if (C) {
            r.text(W, QStringLiteral(" "));
            r.number(0, W, s.cost);
        }
        r.endLine();
    }
    r.endLine();
    const double volume = members.volume + plates.volume;
    const double weight = members.weight + plates.weight;
    const double cost = members.cost + plates.cost;
    // The volume of wood is already in board feet here, as each row was converted before it was
    // summed. It is cut to a whole number per material, so the grand total agrees with the totals
    // printed.
    if (M.isWood)
        g.boardFeet += std::trunc(volume);
    g.weight += weight;
    g.materialsCost += cost;
    r.heading(25, QStringLiteral("Total:"));
    if (Q) {
        // Quantity stays blank because member lengths and plate areas cannot be added together.
        r.heading(W, QStringLiteral(" "));
        if (M.isWood)
            r.number(0, W, std::trunc(volume));
        else
            r.unit(unVolume, W, volume);
        r.unit(unForce, W, weight);
    }
    if (C) {
        r.heading(W, QStringLiteral(" "));
        r.number(0, W, cost);
    }
    r.endLine();
    r.endLine();
}

// Gives one table for the whole material rather than one per section: the counts of all its member
// rows are added up first, and then priced by kind with the material's four connection costs.
void writeConnections(const BillMaterial& M, ReportWriter& r, GrandTotals& g)
{
    const BillOptions& o = theBillOptions;
    const bool Q = o.quantities, C = o.estimatedCost;
    const int W = r.W();
    r.text(0, M.name + QStringLiteral(" Connections:"));
    r.endLine();
    r.endLine();
    int counts[4] = {0, 0, 0, 0};
    bool any = false;
    for (const BillItem& item : theBillItems) {
        if (item.materialName != M.name)
            continue;
        if (!any) {
            any = true;
            r.heading(25, QStringLiteral("Connection"));
            if (Q)
                r.heading(W, QStringLiteral("Quantity"));
            if (C) {
                r.heading(W, QStringLiteral("Unit"));
                r.heading(W, QStringLiteral("Cost"));
            }
            r.endLine();
            r.heading(25, QStringLiteral("Type"));
            if (Q)
                r.heading(W, QStringLiteral("Unit"));
            if (C) {
                r.heading(W, QStringLiteral("$/unit"));
                r.heading(W, QStringLiteral("$"));
            }
            r.endLine();
        }
        // A plate can bring out the heading but has no connections to add.
        if (item.isPlate)
            continue;
        const bool s = o.selectedOnly;
        counts[0] += s ? item.selectedSimpleBeamConnections : item.simpleBeamConnections;
        counts[1] += s ? item.selectedBeamMomentConnections : item.beamMomentConnections;
        counts[2] += s ? item.selectedSimpleBaseConnections : item.simpleBaseConnections;
        counts[3] += s ? item.selectedBaseMomentConnections : item.baseMomentConnections;
    }
    // The order has to match the indices of counts above, as the loop pairs them by position.
    const std::pair<const char*, double> rows[4] = {{"Simple Beam:", M.beamSimpleConnectionCost},
                                                    {"Beam Moment:", M.beamMomentConnectionCost},
                                                    {"Simple Base:", M.columnSimpleConnectionCost},
                                                    {"Base Moment:", M.columnMomentConnectionCost}};
    int count = 0;
    double cost = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            r.endLine();
        r.text(25, QString::fromLatin1(rows[i].first));
        if (Q)
            r.number(0, W, counts[i]);
        if (C) {
            r.number(2, W, rows[i].second);
            r.number(0, W, counts[i] * rows[i].second);
        }
        count += counts[i];
        cost += counts[i] * rows[i].second;
    }
    r.endLine();
    r.endLine();
    if (any) {
        g.connections += count;
        g.connectionCost += cost;
    }
    r.heading(25, QStringLiteral("Total:"));
    if (Q)
        r.number(0, W, count);
    if (C) {
        r.heading(W, QStringLiteral(" "));
        r.number(0, W, cost);
    }
    r.endLine();
}

void writeForms(const BillMaterial& M, ReportWriter& r, GrandTotals& g)
{
    const BillOptions& o = theBillOptions;
    const bool Q = o.quantities, C = o.estimatedCost;
    const int W = r.W();
    const bool s = o.selectedOnly;
    r.text(0, M.name + QStringLiteral(" Forms:"));
    r.endLine();
    r.endLine();
    double area = 0, cost = 0;
    bool any = false;
    // Prints one line and adds it to the sums of the table. The area stays in square inches for
    // the unit display and the sum; only the price works in square feet, so 5760 at $3 is 40 * 3 =
    // $120.
    auto row = [&](const QString& first, const char* kind, double formArea, double price) {
        r.text(25, first);
        r.text(W, QString::fromLatin1(kind));
        if (Q)
            r.unit(unSectionArea, W, formArea);
        if (C) {
            r.number(2, W, price);
            r.number(0, W, squareFeet(formArea) * price);
        }
        r.endLine();
        area += formArea;
        cost += squareFeet(formArea) * price;
    };
    for (bool plateRows : {false, true}) {
        if (plateRows) {
            r.endLine();
        }
        bool first = true;
        for (const BillItem& item : theBillItems) {
            if (item.materialName != M.name || item.isPlate != plateRows)
                continue;
            any = true;
            if (first) {
                first = false;
                r.heading(25, plateRows ? QStringLiteral("Plate") : QStringLiteral("Member"));
                r.heading(W, QStringLiteral("Form"));
                if (Q)
                    r.heading(W, QStringLiteral("Quantity"));
                if (C) {
                    r.heading(W, QStringLiteral("Unit"));
                    r.heading(W, QStringLiteral("Cost"));
                }
                r.endLine();
                r.heading(25, plateRows ? QStringLiteral("Thickness") : QStringLiteral("Name"));
                r.heading(W, QStringLiteral("Type"));
                if (Q)
                    r.unitLabel(unSectionArea, W);
                if (C) {
                    r.heading(W, QStringLiteral("$/ft^2"));
                    r.heading(W, QStringLiteral("$"));
                }
                r.endLine();
            }
            // Each item takes two lines, one for each kind of form, even when one of them is zero.
            // The second leaves the name blank to show that it belongs to the line above.
            if (plateRows) {
                row(thicknessText(item.itemName), "Wall", s ? item.selectedWallFormArea : item.wallFormArea,
                    M.wallFormCost);
                row(QStringLiteral(" "), "Slab", s ? item.selectedSlabFormArea : item.slabFormArea, M.slabFormCost);
            } else {
                row(lastPart(item.itemName), "Beam", s ? item.selectedBeamFormArea : item.beamFormArea, M.beamFormCost);
                row(QStringLiteral(" "), "Column", s ? item.selectedColumnFormArea : item.columnFormArea,
                    M.columnFormCost);
            }
        }
    }
    r.endLine();
    if (any) {
        g.formArea += area;
        g.formCost += cost;
    }
    r.heading(25, QStringLiteral("Total:"));
    r.heading(W, QStringLiteral(" "));
    if (Q)
        r.unit(unSectionArea, W, area);
    if (C) {
        r.heading(W, QStringLiteral(" "));
        r.number(0, W, cost);
    }
    r.endLine();
}

void writeConnectionsAndForms(const BillMaterial& M, ReportWriter& r, GrandTotals& g)
{
    if (!theBillOptions.quantities && !theBillOptions.estimatedCost) {
        r.endLine();
        return;
    }
    // Follows the same split as the take-off, so that the table printed is the one whose totals
    // were filled.
    if (M.isConcrete)
        writeForms(M, r, g);
    else
        writeConnections(M, r, g);
    r.endLine();
}

void writeGrandTotals(ReportWriter& r, const GrandTotals& g)
{
    const int W = r.W();
    const QString rule(59, QLatin1Char('_'));
    r.endLine();
    r.text(0, rule);
    r.endLine();
    r.endLine();
    r.text(0, QStringLiteral("Grand Totals"));
    r.endLine();
    r.endLine();
    r.heading(25, QStringLiteral("Category"));
    r.heading(W, QStringLiteral(" "));
    r.heading(W, QStringLiteral("Weight"));
    r.heading(W, QStringLiteral(" "));
    r.heading(W, QStringLiteral("Cost"));
    r.endLine();
    // The dollar sign is joined to the number in one cell, so the pair is aligned as a whole.
    auto money = [&](double value) { r.heading(W, QStringLiteral("$") + QString::number(value, 'f', 0)); };
    r.heading(25, QStringLiteral("Materials"));
    r.heading(W, QStringLiteral(" "));
    r.heading(W, Units::report(unForce, g.weight, 0, r.D(), true));
    r.heading(W, QStringLiteral(" "));
    money(g.materialsCost);
    r.endLine();
    if (g.boardFeet > 0) {
        r.heading(25, QStringLiteral("Board Feet"));
        r.heading(W, QStringLiteral(" "));
        r.heading(W, QString::number(g.boardFeet, 'f', 0));
        r.heading(W, QStringLiteral(" "));
        money(0); // the cost of wood is part of the materials
        r.endLine();
    }
    // Connections and forms enter the total only when their tables were asked for; otherwise it is
    // the cost of materials alone.
    double total = g.materialsCost;
    if (theBillOptions.connectionsAndForms) {
        r.heading(25, QStringLiteral("Connections"));
        r.heading(W, QStringLiteral(" "));
        r.heading(W, QString::number(g.connections));
        r.heading(W, QStringLiteral(" "));
        money(g.connectionCost);
        r.endLine();
        r.heading(25, QStringLiteral("Forms"));
        r.heading(W, QStringLiteral(" "));
        r.heading(W, Units::report(unSectionArea, g.formArea, 0, r.D(), true));
        r.heading(W, QStringLiteral(" "));
        money(g.formCost);
        r.endLine();
        total += g.connectionCost + g.formCost;
    }
    r.endLine();
    r.heading(25, QStringLiteral("Total:"));
    for (int i = 0; i < 4; ++i)
        r.heading(W, QStringLiteral(" "));
    money(total);
    r.endLine();
    r.text(0, rule);
    r.endLine();
}

} // namespace

void WriteBillOfMaterialsReport(std::ostream& out)
{
    ReportWriter r(out);
    GrandTotals g;
    for (const BillMaterial& M : theBillMaterials) {
        // A material passed over here is also missing from the grand totals, because those are
        // gathered by the writers of its tables.
        if (!M.included || (theBillOptions.selectedOnly && !M.hasSelected))
            continue;
        writeMaterialTable(M, r, g);
        if (theBillOptions.connectionsAndForms)
            writeConnectionsAndForms(M, r, g);
    }
    if (theBillOptions.quantities || theBillOptions.estimatedCost)
        writeGrandTotals(r, g);
    out.flush();
}

void WriteBillOfMaterialsReport()
{
    // Without a report stream nothing is written, and the caller is not told.
    if (std::ostream* out = ToolReportStream())
        WriteBillOfMaterialsReport(*out);
}
