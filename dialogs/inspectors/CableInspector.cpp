/*
 * Drives the cable page through a static table of row descriptions, rules that hide rows, and a
 * scratch cable that holds pending values. Load adds the selected cables to the rows and sums
 * their length and weight into a state shared by every instance; the row lambdas read those sums
 * back. Edits change only the scratch cable and mark rows as edited. Apply then turns the marks
 * into copy flags, names the undo step after them and hands the scratch cable to the controller.
 * The two source lists and the shape dialog are handled by the class itself, the other rows by the
 * row helper.
 */
#include "dialogs/inspectors/CableInspector.h"

#include "QMTData/Model.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/ShapeFamily.h"
#include "QMTData/gui/ShapeTreeDlg.h"
#include "dialogs/inspectors/ElementRows.h"

#include <cmath>
#include <vector>

namespace {

using CI = CCableInspector;
using Rows = TInspectorRows<CCable>;

// One instance serves the whole class. The row lambdas capture nothing and receive only a cable,
// so selection totals have to reach them through here.
CElementTotalsState& state()
{
    static CElementTotalsState s;
    return s;
}

// Serves as a template argument of AppendMaterialRows, so it must stay a compile-time constant.
constexpr SMaterialRowTexts kMaterialTexts{.section = "Material",
                                           .source = "   Source",
                                           .database = "Database Material",
                                           .name = "   Name",
                                           .strength = "   Strength",
                                           .elasticity = "   Elasticity",
                                           .poisson = "   Poisson",
                                           .density = "   Density",
                                           .thermal = "   Thermal",
                                           .strengthHelp = 20123};

// Tells which of the Name and Diameter rows applies: a standard section is described by its
// diameter, any other type by its name.
bool isRound(const CCable& c)
{
    return c.property().type() == eptStandard;
}

double diameter(const CCable& c)
{
    return c.property().dimension(esdRoundDiameter);
}

// Built once, on the first call. A row's number is its 1-based position here, so the order of the
// push_back calls must match the enum in the header; the assert checks only the total of 22, not
// the order.
const std::vector<TInspectorRow<CCable>>& rowTable()
{
    static const std::vector<TInspectorRow<CCable>> rows = [] {
        std::vector<TInspectorRow<CCable>> t;
        t.push_back(NameRow<CCable>("Name", 20133));
        TInspectorRow<CCable> catenary{.label = "Catenary Length",
                                       .cell = ctText,
                                       .helpId = 20127,
                                       .copyFlag = CCable::flagCatenary,
                                       .unit = unLength,
                                       .range = urPositive};
        catenary.number = [](const CCable& c) { return c.catenaryLength(); };
        catenary.setNumber = [](CCable& c, double v) {
            // Written as a negated comparison so that NaN is refused together with zero and
            // negative lengths.
            if (!(v > 0))
                return false;
            c.catenaryLength(v);
            return true;
        };
        t.push_back(catenary);
        TInspectorRow<CCable> length{.label = "   Straight Length", .helpId = 20128, .unit = unLength};
        // The label follows the count of the latest Load: with cables of 10, 12 and 8 selected it
        // reads "Total Length" and the number is 30.
        length.labelOf = [](const CCable&) {
            return QString::fromLatin1(state().count > 1 ? "   Total Length" : "   Straight Length");
        };
        length.number = [](const CCable&) { return state().length; };
        // The number is one sum for the whole selection, whichever cable is passed, so there is
        // nothing that could differ between cables.
        length.same = [](const CCable&, const CCable&) { return true; };
        t.push_back(length);
        TInspectorRow<CCable> sag{.label = "   Initial Sag", .helpId = MODIFY_TAB_HELP_ID};
        sag.text = &CI::InitialSag;
        sag.same = [](const CCable& a, const CCable& b) { return equal(a.length(), b.length()); };
        t.push_back(sag);

        t.push_back({.label = "Shape", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID});
        // This row has no setter for a choice; CCableInspector::SelectDropItem carries the choice
        // out, because it must rebuild the whole property.
        TInspectorRow<CCable> source{
            .label = "   Source", .cell = ctDropList, .helpId = 20134, .copyFlag = CCable::flagSection};
        source.choices = [](const CCable&) { return 2; };
        source.choiceName = [](const CCable&, int i) {
            return QString::fromLatin1(i == 1 ? "Circular Shape" : i == 2 ? "Database Cable" : ERROR_TEXT);
        };
        source.choice = [](const CCable& c) { return c.property().GetDBShape() ? 2 : 1; };
        // Both the property type and the presence of a database shape must agree, since either one
        // alone does not settle which of the two detail rows fits.
        source.same = [](const CCable& a, const CCable& b) {
            return a.property().type() == b.property().type()
                && (a.property().GetDBShape() != nullptr) == (b.property().GetDBShape() != nullptr);
        };
        t.push_back(source);
        TInspectorRow<CCable> shape{.label = "   Name",
                                    .cell = ctEllipsis,
                                    .helpId = 20131,
                                    .copyFlag = CCable::flagSection,
                                    .comparedWhileSame = CI::rowShapeSource};
        shape.text = [](const CCable& c) { return c.property().name(); };
        // Compared only while the sources agree, so a round first cable means a round second one;
        // names do not matter then. The Diameter row below does the reverse and ignores cables
        // that are not round.
        shape.same = [](const CCable& a, const CCable& b) {
            return isRound(a) || a.property().name() == b.property().name();
        };
        t.push_back(shape);
        TInspectorRow<CCable> round{.label = "   Diameter",
                                    .cell = ctText,
                                    .helpId = 20132,
                                    .copyFlag = CCable::flagSection,
                                    .comparedWhileSame = CI::rowShapeSource,
                                    .unit = unSmallLength,
                                    .range = urPositive};
        round.number = &diameter;
        round.setNumber = [](CCable& c, double v) {
            if (!(v > 0))
                return false;
            // The section is changed on a copy and written back whole through the setter;
            // SelectDropItem and EllipsisPressed follow the same pattern.
            CProperty p = c.property();
            p.dimension(v, esdRoundDiameter, true);
            c.property(p);
            return true;
        };
        round.same = [](const CCable& a, const CCable& b) { return !isRound(a) || equal(diameter(a), diameter(b)); };
        t.push_back(round);

        // Has to append exactly eight rows, the Material heading and seven values, to fill 9 to
        // 16; otherwise Connections and everything after it lose their enum numbers.
        AppendMaterialRows<CCable, kMaterialTexts>(t);

        t.push_back({.label = "Connections", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID});
        t.push_back(NodeRow<CCable, 1>("   Node 1", 20115, CCable::flagNode1));
        t.push_back(NodeRow<CCable, 2>("   Node 2", 20115, CCable::flagNode2));
        t.push_back({.label = "Information", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID});
        TInspectorRow<CCable> weight{.label = "   Weight", .helpId = 20129, .unit = unForce};
        weight.labelOf = [](const CCable&) {
            return QString::fromLatin1(state().count > 1 ? "   Total Weight" : "   Weight");
        };
        weight.number = [](const CCable&) { return state().weight; };
        weight.same = [](const CCable&, const CCable&) { return true; };
        t.push_back(weight);
        // The scratch cable's own.
        TInspectorRow<CCable> ax{.label = "   Ax", .helpId = 20126, .unit = unSectionArea};
        ax.number = [](const CCable& c) { return c.property().area(0); };
        ax.same = [](const CCable&, const CCable&) { return true; };
        t.push_back(ax);
        Q_ASSERT(int(t.size()) == CI::rowCount);
        return t;
    }();
    return rows;
}

// The first three rules split the cases of the section rows: with one round and one database cable
// both Name and Diameter are hidden, with only round cables Name is, and with only other sections
// Diameter is. The last rule removes what describes a single cable.
const std::vector<THideRule<CCable>>& hideRules()
{
    static const std::vector<THideRule<CCable>> rules = {
        {.when = [](const Rows& r) { return !r.isSame(CI::rowShapeSource); },
         .rows = {CI::rowShapeName, CI::rowDiameter}},
        {.when = [](const Rows& r) { return r.isSame(CI::rowShapeSource) && isRound(r.scratch()); },
         .rows = {CI::rowShapeName}},
        {.when = [](const Rows& r) { return r.isSame(CI::rowShapeSource) && !isRound(r.scratch()); },
         .rows = {CI::rowDiameter}},
        {.when = [](const Rows& r) { return MaterialStrengthHidden(r, CI::rowMaterialName); },
         .rows = {CI::rowStrength}},
        {.when = [](const Rows& r) { return r.count() > 1; },
         .rows = {CI::rowName, CI::rowSag, CI::rowNode1, CI::rowNode2}},
    };
    return rules;
}

const TInspectorTable<CCable>& table()
{
    static const TInspectorTable<CCable> t{.rows = rowTable(),
                                           .hide = hideRules(),
                                           .countName = "%d Cables",
                                           .forSeveral =
                                               [](CCable& c) {
                                                   // One pair of end nodes cannot stand for several
                                                   // cables, so both ends are emptied; the node rows
                                                   // are hidden in that case too.
                                                   c.node(1, nullptr);
                                                   c.node(2, nullptr);
                                               },
                                           .groupLabel = "Edit Cables"};
    return t;
}

} // namespace

QString CCableInspector::InitialSag(const CCable& cable)
{
    const double chord = cable.length();
    // Covers a cable as long as its chord or shorter, and a NaN length. The result is a plain zero
    // without the "(at ...)" part, as no place along the span stands out.
    if (!(cable.catenaryLength() > chord))
        return Units::show(unSmallLength, 0.0, true);
    // Samples at 5 % steps of the span; the first of equal sags wins.
    double largest = 0;
    double place = 0;
    bool any = false;
    for (double t = 0.05; t < 1.0; t += 0.05) {
        double arc = 0;
        double sag = 0;
        cable.catenaryLocation(t, &arc, &sag);
        // Magnitudes are compared but the signed value is kept, so -3.2 replaces 2.5 and is shown
        // as -3.2. The flag lets the first sample in even when its sag is 0, which gives the place
        // a sampled value.
        if (!any || std::fabs(sag) > std::fabs(largest)) {
            largest = sag;
            // Turns the fraction of the span into a distance along the chord: t = 0.5 on a chord
            // of 20 gives 10.
            place = t * chord;
            any = true;
        }
    }
    return QStringLiteral("%1 (at %2)")
        .arg(Units::show(unSmallLength, largest, true), Units::show(unLength, place, true));
}

CCableInspector::CCableInspector() : m_rows(table(), state())
{
}

void CCableInspector::Load()
{
    // The loop below adds to the sums, and they outlive this instance, so without clearing them
    // each reload would count on top of the last one.
    state().clearTotals();
    m_rows.beginLoad();
    for (CElement* e : theModel.elements(eeCable, EScope::Selected)) {
        // The cast relies on the eeCable filter of the loop.
        const auto* c = static_cast<const CCable*>(e);
        state().length += c->length();
        state().weight += c->weight();
        m_rows.add(*c);
    }
    m_rows.endLoad();
    state().count = m_rows.count();
    m_rows.scratch().editDummy(true);
}

bool CCableInspector::SelectDropItem(int row, int index)
{
    // Only the two source rows need more than a plain choice; the other lists go to the row
    // helper.
    if (row != rowShapeSource && row != rowMaterialSource)
        return m_rows.SelectDropItem(row, index);
    if (!m_rows.IsRowShown(row) || index < 1 || index > 2)
        return false;
    CCable& c = m_rows.scratch();
    if (row == rowMaterialSource) {
        // The database entry is the present one; "<Add New>" runs the material dialog.
        if (index != 2 || !AddNewMaterial(c.non_const_material()))
            return false;
        m_rows.setEdited(rowMaterialName);
        m_rows.UpdateShownRows();
        return true;
    }
    // Picking the current source again does nothing, but only when all cables agree on it. In a
    // mixed selection the same pick goes on, so that the scratch cable's source can be applied to
    // all of them.
    if (m_rows.isSame(row) && index == (c.property().GetDBShape() ? 2 : 1))
        return false;
    CProperty p = c.property();
    if (index == 1) {
        p.standardType(estRound, true);
    } else {
        // A database shape already on the scratch cable is kept; the first cable shape of the
        // database is only the fallback. If there is none, the method leaves before the property
        // is written back, and the scratch cable stays as it was.
        const ShapeDB::CShape* shape = p.GetDBShape();
        if (!shape)
            shape = ShapeDB::g_ShapeDatabase.GetFirstShapeWith(ShapeDB::spsCable);
        if (!shape) {
            BVHelpPane.showTempTip(QString::fromLatin1(NoCableShapes), true);
            return false;
        }
        p.SetUpFromDBShape(*shape);
    }
    c.property(p);
    m_rows.setEdited(row);
    m_rows.UpdateShownRows();
    return true;
}

int CCableInspector::EllipsisPressed(int row)
{
    if (row != rowShapeName)
        return m_rows.EllipsisPressed(row);
    // A hidden row, or one without an ellipsis cell, gives 2 without opening the dialog, the same
    // result as OK with no shape chosen.
    if (!m_rows.IsRowShown(row) || m_rows.CellType(row) != ctEllipsis)
        return 2;
    const CResourceHandleScope resources(BVDialogModule());
    CCable& c = m_rows.scratch();
    CProperty p = c.property();
    ShapeDB::CShapeTreeDlg dialog(p.GetDBShape(), ShapeDB::spsCable, 1);
    const int result = int(dialog.DoModal());
    if (result != IDOK || !dialog.GetShape())
        return result == IDOK ? 2 : result;
    p.SetUpFromDBShape(*dialog.GetShape());
    // A shape that carries its own material brings it along.
    const ShapeDB::CShape* shape = p.GetDBShape();
    if (shape && shape->UseMaterial()) {
        c.non_const_material().SetupFromDBMaterial(shape->GetMaterial());
        // Marking the material name as well makes Apply copy the material along with the section,
        // and its undo step is then called "Edit Cable Materials" rather than "Edit Cable
        // Properties".
        m_rows.setEdited(rowMaterialName);
    }
    c.property(p);
    m_rows.setEdited(row);
    m_rows.UpdateShownRows();
    return IDOK;
}

bool CCableInspector::Apply()
{
    if (m_rows.count() == 0 || !m_rows.markCopyFlags())
        return false;
    // The undo step is named after the last group changed.
    const auto edited = [&](int first, int last) {
        for (int row = first; row <= last; ++row)
            if (m_rows.isEdited(row))
                return true;
        return false;
    };
    // Stays in force when only rows without a label of their own, such as the name or a node, were
    // edited. Later tests overwrite earlier ones: an edited length and diameter give "Edit Cable
    // Diameter".
    QString label = QStringLiteral("Edit Cables");
    if (m_rows.isEdited(rowCatenary))
        label = QStringLiteral("Edit Cable Length");
    if (edited(rowShapeSource, rowShapeName))
        label = QStringLiteral("Edit Cable Properties");
    else if (m_rows.isEdited(rowDiameter))
        label = QStringLiteral("Edit Cable Diameter");
    // Covers rows 11 to 16, material name to thermal. The source row can be left out because
    // SelectDropItem marks the name row in its place.
    if (edited(rowMaterialName, rowMaterialName + 5))
        label = QStringLiteral("Edit Cable Materials");
    // Must be constructed before modifySelected and live until the method returns, so that the
    // change is made within its scope.
    CGroupChange change(label, m_rows.count() > 1);
    QString reason;
    const bool ok = DialogController().modifySelected(m_rows.scratch(), &reason);
    if (!ok && !reason.isEmpty())
        BVHelpPane.showTempTip(reason, true);
    return ok;
}
