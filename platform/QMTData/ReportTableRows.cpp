// The rows of the model, load and result tables of CReportTable (the statics table is built in
// ReportTable.cpp). Every value is kept in internal units; the cell text shows it in the current
// unit style.
#include "QMTData/ReportTable.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/AreaSideResults.h"
#include "QMTData/BearingPressures.h"
#include "QMTData/Cable.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DependentCase.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/Foundation.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MemberRecovery.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Parameters.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ProjectResultCases.h"
#include "QMTData/Report.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTData/StoryLevels.h"
#include "QMTData/Structure.h"
#include "QMTData/WorkShares.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

namespace {

// Turns a column's place in a run of six fields into a direction flag. Columns are added as first
// field plus index and cells read kDirections[f - first], so such a run of fields has to stay
// consecutive in this order: three translations, then the rotations about the same axes. Code
// below also relies on index d + 3 being the rotation about axis d.
constexpr int kDirections[6] = {edX, edY, edZ, edRX, edRY, edRZ};
// Stands for "no number" in the cells that the two bulk builders write straight into m_values. A
// NaN is unequal even to itself, so code that reads the values has to test for it with isnan and
// not with ==.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Falls back to the id as text when the model does not hold the object, so results stored for a
// member or node that has since been deleted still get a row that can be told apart from the
// others.
QString objectName(std::uint32_t id, bool member)
{
    // The cast is needed because pointers to two different classes have no common type in a
    // conditional expression. With one arm already a const CData*, the other converts by itself.
    const CData* o = member ? static_cast<const CData*>(modelLookup::member(id)) : modelLookup::node(id);
    return o ? o->name() : QString::number(id);
}

// The fixed directions of a support: "Free", "Fixed", "Pinned", or the directions ("X Y RZ").
QString supportText(const CNode& node)
{
    // Bits outside the six directions are masked off first, or the equality tests below would miss
    // a node whose state carries other flags. The three whole patterns are tested before the list
    // is built, so the list spells out only mixed supports: X, Y and RZ fixed give "X Y RZ".
    const int code = node.supportState() & edAll;
    if (code == 0)
        return QStringLiteral("Free");
    if (code == edAll)
        return QStringLiteral("Fixed");
    if (code == edTranslations)
        return QStringLiteral("Pinned");
    static const char* const names[6] = {"X", "Y", "Z", "RX", "RY", "RZ"};
    QStringList fixed;
    for (int i = 0; i < 6; ++i)
        if (code & kDirections[i])
            fixed << QString::fromLatin1(names[i]);
    return fixed.join(QLatin1Char(' '));
}

QString caseKindName(ETLoadCase kind)
{
    switch (kind) {
    case lcService:
        return QStringLiteral("Service");
    case lcFactoredSource:
        return QStringLiteral("Building Code Combination");
    case lcFactored:
        return QStringLiteral("Factored Combination");
    case lcModeShape:
        return QStringLiteral("Mode Shape");
    case lcResponse:
        return QStringLiteral("Response Spectrum");
    case lcSuper:
        return QStringLiteral("Superposition");
    }
    // A kind not named in the switch ends here and leaves its cell blank.
    return QString();
}

// The factors of a combination by case or by load source: "1.2 Dead + 1.6 Live". (The factors of
// a superposition belong to result sets, not to cases.)
QString combinationText(const CLoadCase& lc)
{
    // The cast gives null for a case that is not built from other cases, which leaves its cell
    // empty. A superposition is turned away by its kind, since its factors do not belong to load
    // cases.
    const auto* dependent = dynamic_cast<const CDependentCase*>(&lc);
    if (!dependent || lc.kind() == lcSuper)
        return QString();
    QString text;
    for (int i = 1; i <= dependent->contributingCases(); ++i) {
        const CLoadCase* part = dependent->contributingCase(i);
        // A missing contributing case is given the factor zero, so the one test below drops both
        // it and a case that takes no part. Past that test part is not null, which the use of its
        // name relies on.
        const double f = part ? dependent->contributionFactor(part) : 0.0;
        if (f == 0.0)
            continue;
        // The sign is written apart from the number, which is why the number is shown by its
        // magnitude. Factors 1.2 for Dead and -1 for Wind give "1.2 Dead - 1 Wind"; if Wind came
        // first the text would open with "-1 Wind", with no space after the sign. Ten significant
        // digits keep binary rounding noise out of the text.
        if (!text.isEmpty())
            text += f < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
        else if (f < 0)
            text += QLatin1Char('-');
        text += QString::number(std::abs(f), 'g', 10) + QLatin1Char(' ') + part->name();
    }
    return text;
}

QString loadDirectionText(int direction, bool global)
{
    static const char* const names[6] = {"X", "Y", "Z", "MX", "MY", "MZ"};
    for (int i = 0; i < 6; ++i)
        if (direction == kDirections[i]) {
            // Case tells the two axis systems apart as well as the word in front: a global moment
            // about X reads "Global MX" and a local one "Local mx". A direction that equals none
            // of the six flags, such as several flags joined, drops out of the loop and is shown
            // as its number.
            const QString name = QString::fromLatin1(names[i]);
            return global ? QStringLiteral("Global ") + name : QStringLiteral("Local ") + name.toLower();
        }
    return QString::number(direction);
}

// The service cases of the project that the report covers (all without a report), in order.
std::vector<const CServiceCase*> serviceCases(const CReport* report)
{
    std::vector<const CServiceCase*> cases;
    // The project numbers its cases from 1, so the loop includes the upper bound. The order of the
    // project becomes the order of the rows in every load table built from this list.
    for (int i = 1; i <= theProject.loadCases(lcService); ++i)
        if (const auto* sc = dynamic_cast<const CServiceCase*>(theProject.loadCase(lcService, i)))
            if (!report || report->includesCase(*sc))
                cases.push_back(sc);
    return cases;
}

// The valid result cases of the project that the report covers, in order: envelopes only when the
// report asks for them (its envelope results, or envelopes it names).
std::vector<const CResultCase*> resultCases(const CReport* report)
{
    std::vector<const CResultCase*> cases;
    for (const CResultCase* rc : ProjectResultCases(true)) {
        // An envelope has to pass two tests: this one, which asks for a report that either reports
        // envelopes or names this very one, and then the report's ordinary case test below.
        // Without a report envelopes are left out altogether, while the other cases are all kept.
        if (CResultCaseList::isEnvelopeTime(rc->time())
            && !(report
                 && (report->resultCaseOption() == rcoEnvelopes
                     || (report->resultCaseOption() == rcoListed && report->listsResultCase(*rc)))))
            continue;
        if (!report || report->includesResultCase(*rc))
            cases.push_back(rc);
    }
    return cases;
}

double along(const CResultLayout& layout, int member)
{
    // A member's length is taken as the position of its last result station, so it comes from the
    // analysis layout and not from the model as it is now. Stations count from 0 here. A member
    // with no stations gets length 0, which puts all its evenly spaced places at 0 instead of
    // reading station -1.
    const int n = layout.memberStations(member);
    return n > 0 ? layout.stationPosition(member, n - 1) : 0.0;
}

} // namespace

// Decides whether the report wants a row for an object. The kind of table picks an option and a
// name filter: option 0 takes everything, 1 takes the selected objects, and any other value takes
// the objects whose names pass the filter. The row builders rely on this, through addRow or by
// calling it themselves.
bool CReportTable::showsObject(std::uint32_t object) const
{
    // Id 0 marks a row that belongs to no object, as the base reaction and story rows do, so there
    // is nothing to filter it by.
    if (!m_building || object == 0)
        return true;
    int option = 0;
    const CNameFilter* names = nullptr;
    const CData* data = nullptr;
    // Element kinds of the report's element options and filters: 0 springs, 1 members, 2 plates,
    // 3 cables.
    const auto element = [&](int kind, int elementOption) {
        // Fills all three outer variables together, so names is set whenever option can be other
        // than 0. The look-up is skipped for option 0 because its answer would not be used.
        option = elementOption;
        names = &m_building->elementFilter(kind);
        if (option != 0)
            data = modelLookup::element(object);
    };
    switch (TableObjectKind(code())) {
    case roNode:
    case roNodalLoad:
        option = TableObjectKind(code()) == roNode ? m_building->nodeOption() : m_building->nodalLoadOption();
        names = &m_building->nodeFilter();
        if (option != 0)
            data = modelLookup::node(object);
        break;
    case roSpring:
        element(0, m_building->elementOption(0));
        break;
    case roMember:
        element(1, m_building->elementOption(1));
        break;
    case roPlate:
        element(2, m_building->elementOption(2));
        break;
    case roCable:
        element(3, m_building->elementOption(3));
        break;
    case roMemberLoad:
        element(1, m_building->elementLoadOption(1));
        break;
    case roPlateLoad:
        element(2, m_building->elementLoadOption(2));
        break;
    default:
        // Area side loads have no object kind in the cases above, so they are recognised by their
        // table code. Other tables that arrive here keep option 0 and show all their rows.
        if (code() == tbAreaSideLoads) {
            option = m_building->sideOption();
            names = &m_building->sideFilter();
            if (option != 0)
                data = modelLookup::areaSide(object);
        }
        break;
    }
    // This has to come before the test for a missing object: with option 0 data was never looked
    // up and is still null, and the row must be kept.
    if (option == 0)
        return true;
    // An object the model no longer holds is neither selected nor named.
    if (!data)
        return false;
    // The filter pointer is dereferenced without a test because each branch that can set a
    // non-zero option also sets names.
    return option == 1 ? data->isSelected() : names->passes(data->name());
}

// Finds the model object behind a row, counted from 1, by the id that addRow or a bulk builder
// stored for it. Null is a normal answer: for a row number out of range, a row with no object, an
// object no longer in the model, or a table whose rows have no look-up here.
CData* CReportTable::rowObject(int row) const
{
    if (row < 1 || row > rows())
        return nullptr;
    const std::uint32_t id = m_objects[std::size_t(row - 1)];
    if (id == 0)
        return nullptr;
    // Each kind is looked up in its own place: a look-up in the wrong kind's would not find it.
    switch (code()) {
    case tbDesignGroups:
        // Rows of this table stand for the members of design groups and the plates of design
        // meshes, not for the groups, so their ids are looked up as elements.
        return modelLookup::element(id);
    case tbFoundations:
        // Foundations are searched one by one for the id, so the cost of a call grows with their
        // number. Connection groups below are searched the same way.
        for (CFoundation* footing : theModel.foundations(EScope::All))
            if (footing->id() == id)
                return footing;
        return nullptr;
    case tbConnectionGroups:
        for (int g = 1; g <= theConnectionManager.groups(false); ++g)
            if (CConnectionGroup* group = theConnectionManager.group(g, false); group->id() == id)
                return group;
        return nullptr;
    case tbRigidDiaphragms:
        return modelLookup::rigidDiaphragm(id);
    case tbAreaSideLoads:
    case tbAreaSides:
    case tbAreaSideForces:
    case tbAreaSideShears:
    case tbAreaSideMoments:
        return modelLookup::areaSide(id);
    case tbPlateBearingPressures:
        // A plate of the model, or the area whose mesh a row's plate belongs to.
        if (CElement* plate = modelLookup::element(id))
            return plate;
        // Reached when the id is not an element. addBearingRows stores the area's id for a plate
        // that was meshed for an area, so several rows can lead to the same area here.
        return modelLookup::area(id);
    default:
        break;
    }
    // The tables that are left are looked up by the kind of object their rows stand for. A load's
    // row leads to the node, element or area that carries the load, because that is the id its
    // builder stored.
    switch (TableObjectKind(code())) {
    case roNode:
    case roNodalLoad:
        return modelLookup::node(id);
    case roMember:
    case roPlate:
    case roSpring:
    case roCable:
    case roMemberLoad:
    case roPlateLoad:
        return modelLookup::element(id);
    case roArea:
    case roAreaLoad:
        return modelLookup::area(id);
    default:
        return nullptr;
    }
}

bool CReportTable::isRowSelected(int row) const
{
    const CData* object = rowObject(row);
    return object && object->isSelected();
}

// Appends one row: its id to m_objects and one entry per column to both m_values and m_textIndex.
// The arrays are row after row with no gaps, so the cell of a column is at row * columns + column,
// and the columns must be settled before the first row is added. cellOf is called once per column
// and not kept, which lets callers capture locals by reference.
void CReportTable::addRow(std::uint32_t object, const std::function<Cell(int field)>& cellOf)
{
    // The filter runs before anything is stored. Leaving later would put the three arrays out of
    // step and shift the cells of all following rows.
    if (!showsObject(object))
        return;
    m_objects.push_back(object);
    for (const Column& c : m_columns) {
        Cell cell = cellOf(c.field);
        m_values.push_back(cell.value);
        if (cell.text.isEmpty() && !cell.governing.isEmpty()) {
            // m_textIndex holds three things in one number: 0 or more is a place in m_texts, -1
            // means the value alone, and -2 or less names the governing case of an envelope's
            // value. The text index g is stored as -2 - g, so 0 becomes -2 and 3 becomes -5. A
            // cell with its own text loses its governing case, as text is tested first.
            m_textIndex.push_back(-2 - governingText(cell.governing));
        } else if (cell.text.isEmpty()) {
            m_textIndex.push_back(-1);
        } else {
            // The index is taken before the push, when the size of m_texts is still the place the
            // new text will get.
            m_textIndex.push_back(int(m_texts.size()));
            m_texts.push_back(std::move(cell.text));
        }
    }
}

std::vector<int> CReportTable::catalogueFields(int code)
{
    // Every field a table's rows fill, in the order the columns are offered; the default columns
    // (addModelDefaultColumns) are taken from these.
    const STableEntry* entry = TableEntry(code);
    // A code without an entry gives an empty list, which addObjectDefaultColumns takes to mean
    // that the table is unknown.
    return entry ? std::vector<int>(entry->fields) : std::vector<int>{};
}

// Returns true once it has added the default columns of a table it knows. Codes it does not list
// go to addObjectDefaultColumns, which works from the catalogue, so false comes back only when
// that has no fields either.
bool CReportTable::addModelDefaultColumns()
{
    const auto add = [this](std::initializer_list<int> fields) {
        for (int f : fields)
            addColumn(f);
    };
    // Adds the columns of a six-direction run that the structure can use. In a structure whose
    // nodes move in X and Y and turn about Z, the indexes 0, 1 and 5 pass, so first, first + 1 and
    // first + 5 are added. The flag picks whether members or nodes are asked.
    const auto addAllowed = [this](int first, bool members) {
        for (int i = 0; i < 6; ++i)
            if (members ? theStructure.canMembersDisplace(kDirections[i])
                        : theStructure.canNodesDisplace(kDirections[i]))
                addColumn(first + i);
    };
    switch (code()) {
    case tbNodeCoordinates:
        add({fdNode, fdCoordinateX, fdCoordinateY, fdCoordinateZ, fdSupport});
        return true;
    case tbMemberProperties:
        add({fdMember, fdNode1, fdNode2, fdLength, fdSection, fdSectionArea, fdInertiaY, fdInertiaZ, fdTorsion});
        return true;
    case tbElementMaterials:
        add({fdMember, fdMaterial, fdElasticity, fdPoisson, fdDensity, fdThermal});
        return true;
    case tbLoadCases:
        add({fdLoadCase, fdCaseKind, fdCombination});
        return true;
    case tbNodalLoads:
        add({fdLoadCase, fdNode});
        addAllowed(fdLoadFX, false);
        return true;
    case tbMemberUniformLoads:
        add({fdLoadCase, fdMember, fdDirection, fdMagnitude, fdStartOffset, fdEndOffset});
        return true;
    case tbMemberLinearLoads:
        add({fdLoadCase, fdMember, fdDirection, fdStartMagnitude, fdEndMagnitude, fdStartOffset, fdEndOffset});
        return true;
    case tbAreaSideLoads:
        add({fdLoadCase, fdAreaSide, fdDirection, fdMagnitude});
        return true;
    case tbNodeDisplacements:
        add({fdResultCase, fdNode});
        addAllowed(fdDisplacementX, false);
        return true;
    case tbNodeReactions:
        add({fdResultCase, fdNode});
        addAllowed(fdReactionX, false);
        return true;
    case tbMemberEndForces:
        add({fdResultCase, fdMember, fdEnd});
        addAllowed(fdEndAxial, true);
        return true;
    case tbMemberResultExtremes:
        add({fdResultCase, fdMember});
        // The extremes come in pairs per direction, largest then smallest, so direction i owns the
        // fields fdMaxAxial + 2i and the one after it. addMemberForceRows stores its twelve
        // numbers in the same order, and the two have to change together.
        for (int i = 0; i < 6; ++i)
            if (theStructure.canMembersDisplace(kDirections[i])) {
                addColumn(fdMaxAxial + 2 * i);
                addColumn(fdMaxAxial + 2 * i + 1);
            }
        return true;
    case tbMemberDeflections:
        add({fdResultCase, fdMember, fdStation});
        addAllowed(fdDeflectionX, true);
        return true;
    case tbBaseReactions:
        add({fdResultCase});
        addAllowed(fdReactionForceX, false);
        return true;
    case tbStoryForces:
        add({fdResultCase, fdLevel});
        // Stops at the translations because a story row carries three force components and no
        // moments.
        for (int i = 0; i < 3; ++i)
            if (theStructure.canNodesDisplace(kDirections[i]))
                addColumn(fdStoryFX + i);
        return true;
    default:
        return addObjectDefaultColumns();
    }
}

// Builds the rows of the model and load tables written out here and hands the other codes to
// buildObjectRows. Each row is a function from field to cell, so a user's choice of columns needs
// no change here, and a field that a row does not know gives an empty cell.
void CReportTable::buildModelRows()
{
    switch (code()) {
    case tbNodeCoordinates:
        for (const CNode* n : theModel.nodes(EScope::All)) {
            addRow(n->id(), [n](int f) -> Cell {
                switch (f) {
                case fdNode:
                    return {n->name()};
                case fdCoordinateX:
                    // The empty first part matters: addRow stores a number as a value only when
                    // the cell has no text. Numbers given this way stay in internal units and
                    // follow the unit style when they are shown, while a cell built from one
                    // string is fixed text.
                    return {{}, n->x()};
                case fdCoordinateY:
                    return {{}, n->y()};
                case fdCoordinateZ:
                    return {{}, n->z()};
                case fdSupport:
                    return {supportText(*n)};
                default:
                    return {};
                }
            });
        }
        break;
    // Two tables share these rows. The properties and the material of a member are both on offer,
    // and the columns of the table decide which are asked for.
    case tbMemberProperties:
    case tbElementMaterials:
        for (CElement* e : theModel.elements(eeMember, EScope::All)) {
            const auto* m = static_cast<const CMember*>(e);
            addRow(m->id(), [m](int f) -> Cell {
                const CProperty& p = m->property(1);
                const CMaterial& mat = m->material();
                switch (f) {
                case fdMember:
                    return {m->name()};
                case fdNode1:
                    return {m->node(1) ? m->node(1)->name() : QString()};
                case fdNode2:
                    return {m->node(2) ? m->node(2)->name() : QString()};
                case fdLength:
                    return {{}, m->length()};
                case fdSection:
                    return {p.name()};
                case fdSectionArea:
                    return {{}, p.area(0)};
                case fdInertiaY:
                    // The index picks the axis: 0 is the torsion constant, as the torsion field
                    // below uses it, and 1 and 2 are the local y and z axes.
                    return {{}, p.momentOfInertia(1)};
                case fdInertiaZ:
                    return {{}, p.momentOfInertia(2)};
                case fdTorsion:
                    return {{}, p.momentOfInertia(0)};
                case fdMaterial:
                    return {mat.name()};
                case fdElasticity:
                    return {{}, mat.modulusOfElasticity()};
                case fdPoisson:
                    return {{}, mat.poissonRatio()};
                case fdDensity:
                    return {{}, mat.weightDensity()};
                case fdThermal:
                    return {{}, mat.thermalCoefficient()};
                default:
                    return {};
                }
            });
        }
        break;
    case tbLoadCases:
        // Cases are listed kind by kind in the order of the enumeration, and within a kind in the
        // project's own order. The kind is captured by value, since it is the loop's variable and
        // not a property read from the case.
        for (int kind = 0; kind < kLoadCaseKinds; ++kind)
            for (int i = 1; i <= theProject.loadCases(ETLoadCase(kind)); ++i) {
                const CLoadCase* lc = theProject.loadCase(ETLoadCase(kind), i);
                addRow(lc->id(), [lc, kind](int f) -> Cell {
                    switch (f) {
                    case fdLoadCase:
                        return {lc->name()};
                    case fdCaseKind:
                        return {caseKindName(ETLoadCase(kind))};
                    case fdCombination:
                        return {combinationText(*lc)};
                    default:
                        return {};
                    }
                });
            }
        break;
    case tbNodalLoads:
        for (const CServiceCase* sc : serviceCases(m_building)) {
            // One row per loaded node: its load components summed by direction.
            std::vector<std::pair<const CNode*, std::array<double, 6>>> nodes;
            for (int i = 1; i <= sc->nodalLoads(); ++i) {
                const CNodalLoad* load = sc->nodalLoad(i);
                const CNode* n = load->node();
                // Loads with no node, or of a type other than nlLoad, are left out before the sum,
                // so a node that carries only such loads gets no row at all.
                if (!n || load->type() != nlLoad)
                    continue;
                // A plain list searched from the front keeps the nodes in the order in which they
                // are first loaded, which an ordered or hashed map would lose. The cost is that
                // the search grows with the number of loaded nodes.
                auto it = std::find_if(nodes.begin(), nodes.end(), [n](const auto& e) { return e.first == n; });
                if (it == nodes.end())
                    it = nodes.insert(nodes.end(), {n, std::array<double, 6>{}});
                // Adds the load to the direction it equals. Two loads of 5 and 3 in X on one node
                // end as a single row with 8 in X. A magnitude can cancel to 0, and the row is
                // still written.
                for (int d = 0; d < 6; ++d)
                    if (load->direction() == kDirections[d])
                        it->second[std::size_t(d)] += load->magnitude();
            }
            for (const auto& [n, v] : nodes)
                addRow(n->id(), [&, sc](int f) -> Cell {
                    if (f == fdLoadCase)
                        return {sc->name()};
                    if (f == fdNode)
                        return {n->name()};
                    // The six load fields have to be consecutive and in the order of kDirections,
                    // since the distance from fdLoadFX is the index into the summed components.
                    if (f >= fdLoadFX && f <= fdLoadMZ)
                        return {{}, v[std::size_t(f - fdLoadFX)]};
                    return {};
                });
        }
        break;
    case tbMemberUniformLoads:
    case tbMemberLinearLoads: {
        const ETMemberLoad wanted = code() == tbMemberUniformLoads ? mlUniform : mlLinear;
        for (const CServiceCase* sc : serviceCases(m_building))
            for (int i = 1; i <= sc->elementLoads(eeMember); ++i) {
                const auto* load = dynamic_cast<const CMemberLoad*>(sc->elementLoad(eeMember, i));
                // The cast gives null for an element load of another class. Loads of the other
                // type belong to the other of the two tables, and a load without a member has no
                // row to stand for.
                if (!load || load->type() != wanted || !load->member())
                    continue;
                // The magnitude columns are in force per length; a moment load's magnitude is a
                // moment per length, so it shows with its own unit.
                const auto magnitude = [load](int end) -> Cell {
                    if (isTranslation(load->direction()))
                        return {{}, load->magnitude(end)};
                    // Written as text with its unit, because the heading of the column names the
                    // unit for a force per length. The cell then has no number of its own, and the
                    // text is formatted when the table is built. The result is trimmed so that it
                    // sits like the other cells.
                    return {Units::report(unMomentPerLength, load->magnitude(end), 0).trimmed()};
                };
                addRow(load->member()->id(), [load, sc, magnitude](int f) -> Cell {
                    switch (f) {
                    case fdLoadCase:
                        return {sc->name()};
                    case fdMember:
                        return {load->member()->name()};
                    case fdDirection:
                        return {loadDirectionText(load->direction(), load->isGlobal())};
                    case fdMagnitude:
                    // Both fields read end 0. A uniform load has one magnitude and its table shows
                    // fdMagnitude; a linear load's table shows the start beside the end, which is
                    // read with index 1.
                    case fdStartMagnitude:
                        return magnitude(0);
                    case fdEndMagnitude:
                        return magnitude(1);
                    case fdStartOffset:
                        return {{}, load->offset(0)};
                    case fdEndOffset:
                        return {{}, load->offset(1)};
                    default:
                        return {};
                    }
                });
            }
        break;
    }
    case tbAreaSideLoads:
        for (const CServiceCase* sc : serviceCases(m_building))
            for (int i = 1; i <= sc->areaSideLoads(); ++i) {
                const CAreaSideLoad* load = sc->areaSideLoad(i);
                if (!load->side())
                    continue;
                addRow(load->side()->id(), [load, sc](int f) -> Cell {
                    switch (f) {
                    case fdLoadCase:
                        return {sc->name()};
                    case fdAreaSide:
                        return {load->side()->name()};
                    case fdDirection:
                        // An area side load is labelled with the global axes without asking the
                        // load, unlike a member load, which says for itself whether it is local.
                        return {loadDirectionText(load->direction(), true)};
                    case fdMagnitude:
                        return {{}, load->magnitude()};
                    default:
                        return {};
                    }
                });
            }
        break;
    default:
        buildObjectRows();
        break;
    }
}

// Gives the place in m_texts of a member's name, adding the name on first use. A member's rows in
// one case, and in the cases that share a layout, then point at one copy instead of storing the
// name for each row. It adds to m_texts, so it must not be called from the threads that fill rows.
int CReportTable::memberText(MemberTexts& texts, const CResultLayout& layout, int member)
{
    // The result cases of one analysis share their layout, and the rows of every case a member's
    // name.
    if (texts.layout != &layout) {
        // The cache is keyed by the address of the layout and by the member's index in it. Another
        // layout may number the members differently, so the whole cache is reset when the address
        // changes.
        texts.layout = &layout;
        texts.index.assign(std::size_t(layout.memberCount()), -2);
    }
    int& index = texts.index[std::size_t(member)];
    // -2 means not looked up yet and -1 means looked up and found nameless. Keeping the two apart
    // stops a nameless member from being looked up again for each case, and -1 can go straight
    // into m_textIndex as "no text".
    if (index == -2) {
        const QString name = objectName(layout.memberId(member), true);
        index = name.isEmpty() ? -1 : int(m_texts.size());
        if (!name.isEmpty())
            m_texts.push_back(name);
    }
    return index;
}

// Builds the rows of the result tables, case after case in the order of resultCases. The two
// tables of member results that can grow largest are written in bulk by their own methods; the
// other tables go through addRow. The methods called from here take it as given that the case has
// a layout.
void CReportTable::buildResultRows()
{
    const std::vector<const CResultCase*> cases = resultCases(m_building);
    // Tables of results along members run to millions of rows: their room is made once.
    if (!cases.empty() && cases.front()->layout()) {
        // The estimate uses the first case's layout for all the cases, so it only reserves room
        // and need not be exact. With 1000 members, 11 places and 20 cases it makes room for
        // 220,000 rows, and for that many times the columns in the two cell arrays. Tables with a
        // factor of 0 reserve no extra rows.
        const std::size_t members = std::size_t(cases.front()->layout()->memberCount());
        const std::size_t perCase = code() == tbMemberDeflections ? members * std::size_t(std::max(m_memberOffsets, 1))
            : code() == tbMemberEndForces                         ? 2 * members
            : code() == tbMemberResultExtremes                    ? members
                                                                  : 0;
        const std::size_t rows = m_objects.size() + perCase * cases.size();
        m_objects.reserve(rows);
        m_values.reserve(rows * m_columns.size());
        m_textIndex.reserve(rows * m_columns.size());
    }
    // Lives outside the loop so that the names found for one case serve the next. Its indexes
    // point into m_texts and are good only for this table.
    MemberTexts memberTexts;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        // A table of many cases' results tells the report how far it has come, case by case, and
        // stops there when the build is stopped.
        if (m_building && !m_building->partDone(double(k) / double(cases.size())))
            return;
        // When the build was stopped above, the rows of the cases already done stay in the table;
        // a case is either wholly added by this loop or not begun. The share reported starts at 0
        // for the first case.
        const CResultCase* rc = cases[k];
        const CResultLayout* layout = rc->layout();
        if (!layout)
            continue;
        switch (code()) {
        case tbNodeDisplacements:
        case tbNodeReactions:
            for (int i = 0; i < layout->nodeCount(); ++i) {
                const std::uint32_t id = layout->nodeId(i);
                const CNode* node = modelLookup::node(id);
                // Reactions are listed for nodes that the model still holds and that are supported
                // now. Displacements are listed for a deleted node too, and objectName then shows
                // its number.
                if (code() == tbNodeReactions && (!node || !node->isSupported()))
                    continue;
                const CResult* r = rc->result(id);
                if (!r)
                    continue;
                addRow(id, [&](int f) -> Cell {
                    if (f == fdResultCase)
                        return {rc->name()};
                    if (f == fdNode)
                        return {objectName(id, false)};
                    // Place 0 is used for a node's results, which have no stations. The last
                    // argument of governingCase picks the kind of result: false for a displacement
                    // here and true for a force in the reactions below.
                    if (f >= fdDisplacementX && f <= fdRotationZ)
                        return {{},
                                r->displacement(kDirections[f - fdDisplacementX], 0),
                                r->governingCase(kDirections[f - fdDisplacementX], 0, false)};
                    if (f >= fdReactionX && f <= fdReactionMZ)
                        return {{},
                                r->force(kDirections[f - fdReactionX], 0),
                                r->governingCase(kDirections[f - fdReactionX], 0, true)};
                    return {};
                });
            }
            break;
        case tbMemberDeflections:
            addDeflectionRows(*rc, memberTexts);
            break;
        case tbMemberEndForces:
        case tbMemberResultExtremes:
            addMemberForceRows(*rc, memberTexts);
            break;
        case tbBaseReactions:
            // A base reaction belongs to the whole structure, so the row is stored with id 0 and
            // no object filter touches it. The resultant is given without a governing case.
            addRow(0, [&](int f) -> Cell {
                if (f == fdResultCase)
                    return {rc->name()};
                if (f >= fdReactionForceX && f <= fdReactionMomentZ)
                    return {{}, rc->reactionResultant(kDirections[f - fdReactionForceX])};
                return {};
            });
            break;
        case tbStoryForces:
            addStoryRows(*rc);
            break;
        default:
            addObjectResultRows(*rc);
            break;
        }
    }
}

// Writes a row per place along each member with results. When the case keeps no station
// displacements and the layout can recover them, the places are evenly spaced and the rows are
// filled in parallel; otherwise the stored result stations are used one by one through addRow.
// Only the second way records which case governs an envelope's value.
void CReportTable::addDeflectionRows(const CResultCase& rc, MemberTexts& memberTexts)
{
    const CResultLayout& layout = *rc.layout();
    const CMemberRecovery* recovery = layout.memberRecovery();
    const CResultCase::Values& v = rc.values();
    const int places = m_memberOffsets;
    const auto row = [&](std::uint32_t id, const QString& name, double x, const double* t, const double* q,
                         const CResult* r, int k) {
        addRow(id, [&](int f) -> Cell {
            if (f == fdResultCase)
                return {rc.name()};
            if (f == fdMember)
                return {name};
            if (f == fdStation)
                return {{}, x};
            // Translations and rotations arrive in two arrays of three, so each has its own first
            // field. The rotations add 3 to the index to reach the second half of kDirections.
            if (f >= fdDeflectionX && f <= fdDeflectionZ)
                return {{}, t[f - fdDeflectionX], r->governingCase(kDirections[f - fdDeflectionX], k, false)};
            if (f >= fdDeflectionRX && f <= fdDeflectionRZ)
                return {{}, q[f - fdDeflectionRX], r->governingCase(kDirections[3 + f - fdDeflectionRX], k, false)};
            return {};
        });
    };
    // Evenly spaced places along the members when their results can be worked out anywhere along
    // them (on a few threads: the members are independent and the recovery only reads); otherwise
    // the result stations.
    if (recovery && places >= 1 && v.stationDisplacement.empty()) {
        // Only borrows the case's arrays, so rc has to stay unchanged while it is in use. A case
        // without member deformations passes null instead of the pointer of an empty vector, so
        // that the recovery can tell that there are none.
        const CMemberRecovery::Case c{v.nodeDisplacement.data(), v.memberEndForce.data(),
                                      v.memberDeformation.empty() ? nullptr : v.memberDeformation.data(),
                                      &v.memberLoads};
        const int members = layout.memberCount();
        // Millions of rows: each column's source is found once, the rows of a case (member) share
        // the one copy of its name, and the rows are filled in place (the room made for them
        // is first touched by the threads that fill it).
        std::vector<int> source;
        for (const Column& c : m_columns) {
            const int f = c.field;
            // Works out once per column where its cell comes from, which saves the comparisons for
            // every row. Values of 0 and up index the seven numbers in out below: 0 is the place,
            // 1 to 3 the translations and 4 to 6 the rotations. -1 is the case's name, -2 the
            // member's, and -3 leaves the cell blank. fdDeflectionX gives 1, and the field after
            // it 2.
            source.push_back(f == fdResultCase                               ? -1
                                 : f == fdMember                             ? -2
                                 : f == fdStation                            ? 0
                                 : f >= fdDeflectionX && f <= fdDeflectionRZ ? 1 + (f - fdDeflectionX)
                                                                             : -3);
        }
        const auto addText = [this](const QString& text) {
            m_texts.push_back(text);
            return int(m_texts.size()) - 1;
        };
        const int caseText = addText(rc.name());
        // The members with results, each with its first row (from 0) and its name's text.
        std::vector<int> firstRow(std::size_t(members), -1), memberText(std::size_t(members), -1);
        std::size_t rowCount = 0;
        // This pass stays on one thread because memberText adds to m_texts. It also fixes where
        // each member's rows go before any are written.
        for (int m = 0; m < members; ++m) {
            const std::uint32_t id = layout.memberId(m);
            if (!rc.result(id))
                continue;
            // Members without results keep -1 and take no rows. With 11 places and results for
            // members 0 and 2 only, the entries are 0, -1 and 11, and rowCount ends at 22.
            firstRow[std::size_t(m)] = int(rowCount);
            memberText[std::size_t(m)] = this->memberText(memberTexts, layout, m);
            rowCount += std::size_t(places);
        }
        const std::size_t columns = m_columns.size(), start = m_objects.size();
        // All three arrays get their full size before the threads start. They then write by index
        // alone, and no array can move its storage while another thread is using it. start keeps
        // the rows of earlier cases in place.
        m_objects.resize(start + rowCount);
        m_values.resize((start + rowCount) * columns);
        m_textIndex.resize((start + rowCount) * columns);
        // Per member and place: the place, then translations and rotations (on a few threads: the
        // members are independent, the recovery only reads, and each member has its own rows).
        RunInShares(members, 500, [&](int from, int to) {
            const auto n = std::size_t(places);
            // The buffers belong to one share of the members and are used again for each of them,
            // so a thread allocates once and not per member. t and q hold three numbers per place,
            // one place after the other.
            std::vector<double> x(n), t(3 * n), q(3 * n);
            for (int m = from; m < to; ++m) {
                if (firstRow[std::size_t(m)] < 0)
                    continue;
                const std::uint32_t id = layout.memberId(m);
                const double length = along(layout, m);
                // The first and last places are the member's ends: a length of 10 with 11 places
                // gives 0, 1, 2 and so on up to 10. A single place goes to the middle, at 5, which
                // also keeps the division by places - 1 away from zero.
                for (int k = 0; k < places; ++k)
                    x[std::size_t(k)] = places == 1 ? length / 2 : length * k / (places - 1);
                recovery->displacementsAlong(c, m, x.data(), places, t.data(), q.data());
                for (int k = 0; k < places; ++k) {
                    // The order here is what the numbers in source refer to: the place, three
                    // translations, three rotations. Changing one without the other would put
                    // values under the wrong headings.
                    const double out[7] = {x[std::size_t(k)],         t[3 * std::size_t(k)], t[3 * std::size_t(k) + 1],
                                           t[3 * std::size_t(k) + 2], q[3 * std::size_t(k)], q[3 * std::size_t(k) + 1],
                                           q[3 * std::size_t(k) + 2]};
                    // Each member's block begins at its own firstRow, so no two threads write the
                    // same row, and the rows come out in member order however the work is shared.
                    const std::size_t row = start + std::size_t(firstRow[std::size_t(m)]) + std::size_t(k);
                    m_objects[row] = id;
                    double* values = &m_values[row * columns];
                    int* texts = &m_textIndex[row * columns];
                    for (std::size_t col = 0; col < columns; ++col) {
                        const int what = source[col];
                        values[col] = what >= 0 ? out[what] : kNone;
                        // Rows share the indexes of the case's and the member's names instead of
                        // holding copies. The remaining cells get -1, the mark addRow uses for a
                        // value without text.
                        texts[col] = what == -1 ? caseText : what == -2 ? memberText[std::size_t(m)] : -1;
                    }
                }
            }
        });
        return;
    }
    // The stored stations count from 1, and each member may have its own number of them. These are
    // the rows for cases that keep station displacements, and for layouts without a recovery.
    for (int m = 0; m < layout.memberCount(); ++m) {
        const std::uint32_t id = layout.memberId(m);
        const CResult* r = rc.result(id);
        if (!r)
            continue;
        const QString name = objectName(id, true);
        for (int k = 1; k <= r->locations(); ++k) {
            double t[3], q[3];
            for (int d = 0; d < 3; ++d) {
                t[d] = r->displacement(kDirections[d], k);
                q[d] = r->displacement(kDirections[d + 3], k);
            }
            row(id, name, r->location(k), t, q, r, k);
        }
    }
}

// Fills one array of forces for all members first and writes the rows from it afterwards. The
// split lets the costly part, finding extremes along the members, run on several threads, while
// the rows, which grow shared arrays, are appended on one. Any table code other than
// tbMemberEndForces is treated as the table of extremes.
void CReportTable::addMemberForceRows(const CResultCase& rc, MemberTexts& memberTexts)
{
    const CResultLayout& layout = *rc.layout();
    const int members = layout.memberCount();
    const bool ends = code() == tbMemberEndForces;
    // Per member twelve values: the forces at its start and end (local, of the joint on the
    // member), or the largest and smallest of each force along the whole member when the case can
    // work them out anywhere along it (on a few threads: the recovery only reads).
    std::vector<const CResult*> results(static_cast<std::size_t>(members));
    // The results are looked up once, before the threads start. A null entry marks a member
    // without results and is tested again in each later step.
    for (int m = 0; m < members; ++m)
        results[std::size_t(m)] = rc.result(layout.memberId(m));
    // Twelve numbers per member, with member m starting at 12 * m. Members without results keep
    // zeros, which are never shown because their rows are skipped.
    std::vector<double> forces(static_cast<std::size_t>(members) * 12);
    const CResultCase::Values& v = rc.values();
    const CMemberRecovery* recovery = layout.memberRecovery();
    if (!ends && recovery && v.stationForce.empty()) {
        const CMemberRecovery::Case c{v.nodeDisplacement.data(), v.memberEndForce.data(),
                                      v.memberDeformation.empty() ? nullptr : v.memberDeformation.data(),
                                      &v.memberLoads};
        RunInShares(members, 500, [&](int from, int to) {
            for (int m = from; m < to; ++m) {
                if (!results[std::size_t(m)])
                    continue;
                double lo[6], hi[6];
                recovery->forceRange(c, m, lo, hi);
                for (int d = 0; d < 6; ++d) {
                    // The largest goes to the even place and the smallest to the odd one after it,
                    // as the fields fdMaxAxial to fdMinMomentZ run. For member 3 and direction 2
                    // that is 36 + 4 = 40 for the largest and 41 for the smallest.
                    forces[std::size_t(m) * 12 + std::size_t(2 * d)] = hi[d];
                    forces[std::size_t(m) * 12 + std::size_t(2 * d + 1)] = lo[d];
                }
            }
        });
    } else {
        for (int m = 0; m < members; ++m)
            if (const CResult* r = results[std::size_t(m)])
                for (int d = 0; d < 6; ++d) {
                    double* out = &forces[std::size_t(m) * 12];
                    if (ends) {
                        // For end forces the twelve places are used differently: 0 to 5 for the
                        // start and 6 to 11 for the end. The row loop below reads them back with 6
                        // * (end - 1).
                        out[d] = r->endForce(1, kDirections[d]);
                        out[6 + d] = r->endForce(2, kDirections[d]);
                    } else {
                        // The second argument picks the side of the range: 1 asks for the largest
                        // force and -1 for the smallest.
                        out[2 * d] = r->maxForce(kDirections[d], 1);
                        out[2 * d + 1] = r->maxForce(kDirections[d], -1);
                    }
                }
    }
    // The rows (two per member for end forces), sharing the texts of the case, the member and
    // the end.
    const auto addText = [this](const QString& text) {
        // An empty text takes no entry and gives -1, the same mark that addRow stores for a cell
        // without text.
        if (text.isEmpty())
            return -1;
        m_texts.push_back(text);
        return int(m_texts.size()) - 1;
    };
    const int caseText = addText(rc.name());
    const int endText[2] = {ends ? addText(QStringLiteral("1")) : -1, ends ? addText(QStringLiteral("2")) : -1};
    for (int m = 0; m < members; ++m) {
        if (!results[std::size_t(m)])
            continue;
        const std::uint32_t id = layout.memberId(m);
        // These rows are appended without addRow, so the report's filter has to be asked here. It
        // is asked before the name is fetched, so members that are filtered out add no text.
        if (!showsObject(id))
            continue;
        const int memberText = this->memberText(memberTexts, layout, m);
        const double* out = &forces[std::size_t(m) * 12];
        for (int end = 1; end <= (ends ? 2 : 1); ++end) {
            m_objects.push_back(id);
            for (const Column& column : m_columns) {
                const int f = column.field;
                double value = kNone;
                int text = -1;
                if (f == fdResultCase) {
                    text = caseText;
                } else if (f == fdMember) {
                    text = memberText;
                } else if (ends && f == fdEnd) {
                    text = endText[end - 1];
                    // The end is stored both as text and as a number, while the names beside it
                    // have text alone and the forces only a number.
                    value = double(end);
                } else if (ends && f >= fdEndAxial && f <= fdEndMomentZ) {
                    // Field and array run in the same order, so the distance from the first field
                    // is the direction. At end 2, the field fdEndAxial + 1 reads place 6 + 1 = 7.
                    value = out[6 * (end - 1) + (f - fdEndAxial)];
                } else if (!ends && f >= fdMaxAxial && f <= fdMinMomentZ) {
                    // Covers twelve consecutive fields with one subtraction, which holds only
                    // while the largest and smallest of each force alternate in the field list.
                    value = out[f - fdMaxAxial];
                }
                // Each column pushes exactly one value and one text index, even when the field is
                // not one of this table's. Otherwise the rows after it would shift.
                m_values.push_back(value);
                m_textIndex.push_back(text);
            }
        }
    }
}

// Writes, for each elevation that a member rises from or past, the sum of the forces carried
// upwards across it. Each member adds the force at its lower end, turned to global axes, to all
// the levels it crosses. Forces that the case already holds per level are used as they are.
void CReportTable::addStoryRows(const CResultCase& rc)
{
    // A story level is an elevation of the nodes along the vertical axis; the forces carried
    // across it are the forces that the joints at or below the level exert on the members that
    // rise from there to above it, in global axes.
    const CResultLayout& layout = *rc.layout();
    // The criteria's direction is clamped to the three axes because it is used as an index into
    // storyForce and as a coordinate number below.
    const int vertical = std::clamp(theProject.designCriteria().getVerticalDirection(), 0, 2);
    const auto row = [&](double level, const double* force) {
        addRow(0, [&](int f) -> Cell {
            if (f == fdResultCase)
                return {rc.name()};
            if (f == fdLevel)
                return {{}, level};
            if (f >= fdStoryFX && f <= fdStoryFZ)
                return {{}, force[f - fdStoryFX]};
            return {};
        });
    };
    // A response case's were worked out mode by mode and combined: the sum of its members'
    // combined magnitudes would add up forces that oppose each other in every mode.
    if (const std::vector<double>& stored = rc.values().storyForce[std::size_t(vertical)]; !stored.empty()) {
        // The stored forces are a flat list of four numbers per level: the elevation and then the
        // three components. The bound i + 4 stops before an incomplete last group.
        for (std::size_t i = 0; i + 4 <= stored.size(); i += 4)
            row(stored[i], &stored[i + 1]);
        return;
    }
    std::vector<double> elevations;
    // The elevations of all the layout's nodes are gathered, repeated ones included, and
    // CStoryLevels makes the list of levels from them.
    for (int i = 0; i < layout.nodeCount(); ++i)
        elevations.push_back(layout.nodePosition(i, vertical));
    const CStoryLevels levels(std::move(elevations));
    std::vector<double> force(3 * levels.count(), 0.0);
    std::vector<char> crossed(levels.count(), 0);
    for (int m = 0; m < layout.memberCount(); ++m) {
        const CMember* member = modelLookup::member(layout.memberId(m));
        if (!member || !member->node(1) || !member->node(2))
            continue;
        const CStoryLevels::Crossing c =
            levels.crossing(member->node(1)->coordinate(vertical), member->node(2)->coordinate(vertical));
        // first and last bound a half-open range of levels. When they are equal the member carries
        // nothing across a level, as a level beam does not, and its result is not even looked up.
        if (c.last == c.first)
            continue;
        const CResult* r = rc.result(layout.memberId(m));
        if (!r)
            continue;
        // Taken at whichever end is lower, so the sum does not depend on the direction in which a
        // member was drawn.
        const double local[3] = {r->endForce(c.lowEnd, edX), r->endForce(c.lowEnd, edY), r->endForce(c.lowEnd, edZ)};
        double global[3] = {0, 0, 0};
        // Each global component is the sum of the three local forces times that component of their
        // axes. For a column whose local x axis is global Y, an axial force of 10 adds 10 to
        // global Y and nothing to X or Z.
        for (int g = 0; g < 3; ++g)
            for (int a = 0; a < 3; ++a)
                global[g] += local[a] * layout.memberAxis(m, a, g);
        for (std::size_t l = c.first; l < c.last; ++l) {
            // Marks the level as crossed apart from its sum, because forces that cancel to zero
            // still deserve a row while a level no member crosses does not. A range with first 0
            // and last 2 adds the same force to levels 0 and 1.
            crossed[l] = 1;
            for (int g = 0; g < 3; ++g)
                force[3 * l + std::size_t(g)] += global[g];
        }
    }
    for (std::size_t l = 0; l < levels.count(); ++l)
        if (crossed[l])
            row(levels.levels()[l], &force[3 * l]);
}

// ---------------------------------------------------------------------------------------------
// Springs, plates, cables, areas, rigid diaphragms and area sides, their loads and their results

namespace {

QString nodeName(const CNode* n)
{
    return n ? n->name() : QString();
}

// A spring's direction: the axis it lies along ("X", "-Z"), else its direction cosines.
QString springDirection(const CSpring& s)
{
    static const char* const axes[3] = {"X", "Y", "Z"};
    // A cosine within 1e-9 of 1 or -1 counts as lying along the axis, so rounding in the
    // coordinates does not spoil the short form. Cosines 0, 0, -1 give "-Z", and 0.6, 0.8, 0 give
    // "0.6, 0.8, 0".
    for (int a = 0; a < 3; ++a)
        if (std::abs(std::abs(s.cosine(a)) - 1.0) < 1e-9)
            return (s.cosine(a) < 0 ? QStringLiteral("-") : QString()) + QString::fromLatin1(axes[a]);
    return QStringLiteral("%1, %2, %3")
        .arg(s.cosine(0), 0, 'g', 4)
        .arg(s.cosine(1), 0, 'g', 4)
        .arg(s.cosine(2), 0, 'g', 4);
}

QString planarLoadType(int type)
{
    // The names follow the numbering of the load types, so a new type has to be added at its own
    // place in the list. A number outside the range gives an empty text instead of a read past the
    // array.
    static const char* const names[kPlanarLoadTypes] = {
        "Uniform", "Linear", "Hydrostatic", "Linear Across Mesh", "Temperature Change", "Temperature Gradient"};
    return type >= 0 && type < kPlanarLoadTypes ? QString::fromLatin1(names[type]) : QString();
}

QString areaLoadType(int type)
{
    static const char* const names[3] = {"Uniform", "Linear", "Wind"};
    return type >= 0 && type < 3 ? QString::fromLatin1(names[type]) : QString();
}

QString memberLoadType(int type)
{
    switch (type) {
    case mlWind:
        return QStringLiteral("Wind");
    case mlIce:
        return QStringLiteral("Ice");
    case mlEvenPoints:
        return QStringLiteral("Even Points");
    case mlFractionalPoints:
        return QStringLiteral("Fractional Points");
    default:
        // Any type not named above reads "Point". A new kind of load that gets a row through
        // listsMemberLoad also needs a case here, or it will be shown under this name.
        return QStringLiteral("Point");
    }
}

// The member load types a table of member loads lists.
bool listsMemberLoad(int table, int type)
{
    // Uniform and linear loads are missing on purpose from these lists: they have tables of their
    // own in buildModelRows. A table code that is not named lists no loads.
    switch (table) {
    case tbMemberPointLoads:
        return type == mlPoint || type == mlEvenPoints || type == mlFractionalPoints;
    case tbMemberThermalLoads:
        return type == mlTempChange;
    case tbMemberGradientLoads:
        return type == mlTempGradient;
    case tbMemberIceWindLoads:
        return type == mlWind || type == mlIce;
    default:
        return false;
    }
}

// A plate's place: the name of the corner's node, or "Centre".
QString plateLocation(const CPlanar* p, int location)
{
    if (location == plCentre || !p)
        return QStringLiteral("Centre");
    // Locations count the corners from 0 and a plate counts its nodes from 1, hence the added 1.
    // The centre is dealt with first because it has no node to be named after.
    return nodeName(p->node(location + 1));
}

QString planeName(int plane)
{
    static const char* const names[3] = {"Middle", "Top", "Bottom"};
    // The force and moment tables pass -1 as their plane and rely on this range test for a blank
    // cell.
    return plane >= 0 && plane < 3 ? QString::fromLatin1(names[plane]) : QString();
}

// Whether a group's design checks are current, out of date or were never made.
QString checksText(bool valid, bool designed)
{
    // Valid checks win whatever the second argument says. That argument only splits the rest into
    // out of date and none, so a caller that passes false, as the mesh and connection tables do,
    // shows either "Current" or "None".
    return valid ? QStringLiteral("Current") : designed ? QStringLiteral("Out of Date") : QStringLiteral("None");
}

// ---------------------------------------------------------------------------------------------
// The column tables: per kind of row, the fields its table can show and how a row gives each
// field's cell. A column's heading and unit are its field's (FieldHeading, FieldUnit), the same
// in every table; a field the table does not list gives an empty cell.

using Cell = CReportTable::Cell;

// A cell of a value (an envelope's also names the result case it came from).
Cell valueCell(double value, QString governing = QString())
{
    // The text is left empty so that addRow stores the number, and the governing case when there
    // is one. A count is passed as a double because a cell has room for one kind of number.
    return {QString(), value, std::move(governing)};
}

// Maps a field to the function that makes its cell. The functions are plain pointers in an array
// indexed by field, so finding a cell costs one index however many columns a table has. Plain
// pointers also mean that the lambdas in the lists below cannot capture anything: all they need
// has to be in the row.
template <class Row>
class TColumnTable
{
public:
    struct Column
    {
        int field;
        Cell (*cell)(const Row&);
    };

    TColumnTable(std::initializer_list<Column> columns)
    {
        for (const Column& c : columns) {
            // The array grows to the highest field listed, and the gaps hold null. Fields 3 and 7
            // alone make eight entries, six of them null. A field listed twice keeps the later
            // function.
            if (std::size_t(c.field) >= m_cells.size())
                m_cells.resize(std::size_t(c.field) + 1, nullptr);
            m_cells[std::size_t(c.field)] = c.cell;
        }
    }
    // A row's cells by field, for CReportTable::addRow (the row must outlive the call).
    auto cells(const Row& row) const
    {
        // Keeps a reference to the row and a pointer to this table, not copies. It is meant to be
        // passed straight to addRow, which is done with it before it returns.
        return [this, &row](int field) -> Cell {
            // Fields below zero, beyond the array or never listed all end as null and so as an
            // empty cell. This is what lets different kinds of row share one table's columns.
            const auto cell = field >= 0 && std::size_t(field) < m_cells.size() ? m_cells[std::size_t(field)] : nullptr;
            return cell ? cell(row) : Cell{};
        };
    }

private:
    std::vector<Cell (*)(const Row&)> m_cells;
};

// A row of a member of a design group, of a plate of a design mesh, of a braced member.
struct SGroupMember
{
    // The row types here hold references only, so building one copies no model object. They are
    // made on the stack just before addRow and must not be kept after it.
    const CDesignGroup& group;
    const CMember& member;
};
struct SMeshPlate
{
    const CDesignMesh& mesh;
    const CPlanar& plate;
};
struct SBracedMember
{
    const CDesignGroup& group;
    const CParameters& parameters;
    const CMember& member;
    // The length is held by value and worked out once per row, as several columns use it.
    double length;
};
// A row of a load of a service case.
template <class Load>
struct TLoadRow
{
    const CServiceCase& lc;
    const Load& load;
};

// These rows and those of kMeshPlateColumns stand in the same table. A field that only one of the
// two lists, such as fdMember or fdPlate, is blank in the rows of the other.
const TColumnTable<SGroupMember> kGroupMemberColumns = {
    {fdGroup, [](const SGroupMember& r) -> Cell { return {r.group.name()}; }},
    {fdMember, [](const SGroupMember& r) -> Cell { return {r.member.name()}; }},
    {fdDesignName, [](const SGroupMember& r) -> Cell { return {r.group.designName()}; }},
    {fdSection, [](const SGroupMember& r) -> Cell { return {r.group.property(1).name()}; }},
    {fdSelection, [](const SGroupMember& r) -> Cell { return {r.group.designSelection()}; }},
    {fdChecks,
     [](const SGroupMember& r) -> Cell {
         // A group counts as designed when it has a selection. With a selection and no valid
         // checks it reads "Out of Date", and without either it reads "None".
         return {checksText(r.group.areUnityChecksValid(), !r.group.designSelection().isEmpty())};
     }},
};

const TColumnTable<SMeshPlate> kMeshPlateColumns = {
    {fdGroup, [](const SMeshPlate& r) -> Cell { return {r.mesh.name()}; }},
    {fdPlate, [](const SMeshPlate& r) -> Cell { return {r.plate.name()}; }},
    {fdChecks, [](const SMeshPlate& r) -> Cell { return {checksText(r.mesh.areUnityChecksValid(), false)}; }},
};

// The unbraced length at a brace location (ETBraceLocation).
template <int Location>
Cell unbracedLength(const SBracedMember& r)
{
    // The location is a template argument so that each one becomes a plain function that fits the
    // column table. The member's length goes in because the bracing belongs to the group, whose
    // members can differ in length.
    return valueCell(r.parameters.bracing(Location).unbracedLength(r.length));
}
// The effective length factor the group gives about an axis; blank where its design works it out.
template <bool Weak>
Cell effectiveLengthFactor(const SBracedMember& r)
{
    return r.parameters.overrideK(Weak) ? valueCell(r.parameters.K(Weak)) : Cell{};
}

const TColumnTable<SBracedMember> kBracedMemberColumns = {
    {fdGroup, [](const SBracedMember& r) -> Cell { return {r.group.name()}; }},
    {fdMember, [](const SBracedMember& r) -> Cell { return {r.member.name()}; }},
    {fdLength, [](const SBracedMember& r) -> Cell { return valueCell(r.length); }},
    {fdUnbracedTop, unbracedLength<eblTop>},
    {fdUnbracedBottom, unbracedLength<eblBottom>},
    {fdUnbracedStrong, unbracedLength<eblStrong>},
    {fdKStrong, effectiveLengthFactor<false>},
    {fdKWeak, effectiveLengthFactor<true>},
};

const TColumnTable<CFoundation> kFoundationColumns = {
    {fdFoundation, [](const CFoundation& f) -> Cell { return {f.name()}; }},
    {fdThickness, [](const CFoundation& f) -> Cell { return valueCell(f.thickness()); }},
    {fdNodeCount, [](const CFoundation& f) -> Cell { return valueCell(double(f.nodes())); }},
    {fdColumns, [](const CFoundation& f) -> Cell { return {f.columns()}; }},
    {fdWalls, [](const CFoundation& f) -> Cell { return {f.walls()}; }},
};

const TColumnTable<CConnectionGroup> kConnectionGroupColumns = {
    {fdGroup, [](const CConnectionGroup& g) -> Cell { return {g.name()}; }},
    {fdDesignName, [](const CConnectionGroup& g) -> Cell { return {g.typeName()}; }},
    {fdConnections, [](const CConnectionGroup& g) -> Cell { return valueCell(double(g.connectionCount())); }},
    {fdSection, [](const CConnectionGroup& g) -> Cell { return {g.memberShapeName()}; }},
    {fdChecks, [](const CConnectionGroup& g) -> Cell { return {checksText(g.IsDesignValid(), false)}; }},
};

// A spring's stiffness in the column of its kind (displacement or rotational); "Rigid" when
// infinite.
template <bool Rotational>
Cell springStiffness(const CSpring& s)
{
    // The kind is tested before the infinite case, so a rigid spring reads "Rigid" only in the
    // column of its own kind and leaves the other blank.
    if (s.isRotational() != Rotational)
        return {};
    if (s.isInfinite())
        return {QStringLiteral("Rigid")};
    return valueCell(s.stiffness());
}

const TColumnTable<CSpring> kSpringColumns = {
    {fdSpring, [](const CSpring& s) -> Cell { return {s.name()}; }},
    {fdNode, [](const CSpring& s) -> Cell { return {nodeName(s.node())}; }},
    {fdKind,
     [](const CSpring& s) -> Cell {
         return {s.isRotational() ? QStringLiteral("Rotational") : QStringLiteral("Displacement")};
     }},
    {fdDirection, [](const CSpring& s) -> Cell { return {springDirection(s)}; }},
    {fdStiffness, springStiffness<false>},
    {fdRotationalStiffness, springStiffness<true>},
};

// The name of an element's node (from 1).
template <class Element, int Node>
Cell elementNode(const Element& e)
{
    // The node number is a template argument and counts from 1. An element without a node at that
    // number shows a blank through nodeName.
    return {nodeName(e.node(Node))};
}

const TColumnTable<CPlanar> kPlateColumns = {
    {fdPlate, [](const CPlanar& p) -> Cell { return {p.name()}; }},
    {fdNode1, elementNode<CPlanar, 1>},
    {fdNode2, elementNode<CPlanar, 2>},
    {fdNode3, elementNode<CPlanar, 3>},
    {fdNode4, elementNode<CPlanar, 4>},
    {fdThickness, [](const CPlanar& p) -> Cell { return valueCell(p.thickness()); }},
    {fdMaterial, [](const CPlanar& p) -> Cell { return {p.material().name()}; }},
    {fdSectionArea, [](const CPlanar& p) -> Cell { return valueCell(p.area()); }},
    {fdKind,
     [](const CPlanar& p) -> Cell {
         return {p.isMembraneOnly() ? QStringLiteral("Membrane") : QStringLiteral("Bending")};
     }},
};

const TColumnTable<CCable> kCableColumns = {
    {fdCable, [](const CCable& c) -> Cell { return {c.name()}; }},
    {fdNode1, elementNode<CCable, 1>},
    {fdNode2, elementNode<CCable, 2>},
    {fdSection, [](const CCable& c) -> Cell { return {c.property().name()}; }},
    {fdMaterial, [](const CCable& c) -> Cell { return {c.material().name()}; }},
    {fdLength, [](const CCable& c) -> Cell { return valueCell(c.length()); }},
    {fdCatenaryLength, [](const CCable& c) -> Cell { return valueCell(c.catenaryLength()); }},
};

const TColumnTable<CArea> kAreaColumns = {
    {fdArea, [](const CArea& a) -> Cell { return {a.name()}; }},
    {fdVertices, [](const CArea& a) -> Cell { return valueCell(double(a.vertices())); }},
    {fdHoles, [](const CArea& a) -> Cell { return valueCell(double(a.holes())); }},
    {fdSurface, [](const CArea& a) -> Cell { return valueCell(a.area(true)); }},
    {fdThickness, [](const CArea& a) -> Cell { return valueCell(a.meshThickness()); }},
    {fdMaterial, [](const CArea& a) -> Cell { return {a.meshMaterial().name()}; }},
    {fdPlateCount, [](const CArea& a) -> Cell { return valueCell(double(a.autoMeshPlateCount())); }},
    {fdKind,
     [](const CArea& a) -> Cell { return {a.isOneWay() ? QStringLiteral("One-Way") : QStringLiteral("Two-Way")}; }},
};

const TColumnTable<CRigidDiaphragm> kRigidDiaphragmColumns = {
    {fdDiaphragm, [](const CRigidDiaphragm& d) -> Cell { return {d.name()}; }},
    {fdDirection,
     [](const CRigidDiaphragm& d) -> Cell {
         static const char* const axes[3] = {"X", "Y", "Z"};
         // The direction is clamped so that it can be used as an index into the three names.
         return {QString::fromLatin1(axes[std::clamp(d.normalDirection(), 0, 2)])};
     }},
    {fdPlaneCoordinate, [](const CRigidDiaphragm& d) -> Cell { return valueCell(d.planeCoordinate()); }},
    {fdNodeCount, [](const CRigidDiaphragm& d) -> Cell { return valueCell(double(d.nodes())); }},
};

const TColumnTable<CAreaSide> kAreaSideColumns = {
    {fdAreaSide, [](const CAreaSide& s) -> Cell { return {s.name()}; }},
    {fdAreas, [](const CAreaSide& s) -> Cell { return {s.getAreaNames()}; }},
    {fdLength, [](const CAreaSide& s) -> Cell { return valueCell(s.length()); }},
};

// A member load's force or moment, in the column of what it is.
template <bool Moment>
Cell memberLoadMagnitude(const TLoadRow<CMemberLoad>& r)
{
    // The comparison makes the two columns exclusive: a load along an axis fills only the force
    // and a load about an axis only the moment, each with its own unit.
    return isRotation(r.load.direction()) == Moment ? valueCell(r.load.magnitude(0)) : Cell{};
}
Cell loadMagnitude(const TLoadRow<CMemberLoad>& r)
{
    // Serves the temperature, gradient and magnitude columns without testing the load's type. That
    // works because listsMemberLoad gives the thermal and the gradient table one type of load
    // each, so the table already says what the magnitude means.
    return valueCell(r.load.magnitude(0));
}

const TColumnTable<TLoadRow<CMemberLoad>> kMemberLoadColumns = {
    {fdLoadCase, [](const TLoadRow<CMemberLoad>& r) -> Cell { return {r.lc.name()}; }},
    {fdMember, [](const TLoadRow<CMemberLoad>& r) -> Cell { return {r.load.member()->name()}; }},
    {fdLoadType, [](const TLoadRow<CMemberLoad>& r) -> Cell { return {memberLoadType(r.load.type())}; }},
    {fdDirection,
     [](const TLoadRow<CMemberLoad>& r) -> Cell { return {loadDirectionText(r.load.direction(), r.load.isGlobal())}; }},
    {fdForce, memberLoadMagnitude<false>},
    {fdMoment, memberLoadMagnitude<true>},
    {fdStation, [](const TLoadRow<CMemberLoad>& r) -> Cell { return valueCell(r.load.offset(0)); }},
    {fdTemperature, loadMagnitude},
    {fdGradient, loadMagnitude},
    {fdMagnitude, loadMagnitude},
    {fdIceThickness, [](const TLoadRow<CMemberLoad>& r) -> Cell { return valueCell(r.load.iceThickness()); }},
    {fdWindPressure,
     [](const TLoadRow<CMemberLoad>& r) -> Cell {
         // Ice loads share this table, so their rows leave the wind pressure blank.
         return r.load.type() == mlWind ? valueCell(r.load.windPressure()) : Cell{};
     }},
};

const TColumnTable<TLoadRow<CPlanarLoad>> kPlateLoadColumns = {
    {fdLoadCase, [](const TLoadRow<CPlanarLoad>& r) -> Cell { return {r.lc.name()}; }},
    {fdPlate, [](const TLoadRow<CPlanarLoad>& r) -> Cell { return {r.load.planar()->name()}; }},
    {fdLoadType, [](const TLoadRow<CPlanarLoad>& r) -> Cell { return {planarLoadType(r.load.type())}; }},
    {fdPressure,
     [](const TLoadRow<CPlanarLoad>& r) -> Cell {
         // Relies on the order of the enumeration: the types before plTempChange are the
         // pressures. A pressure type added after it would leave this column blank. The three
         // columns together show one magnitude under the heading that suits its type.
         return r.load.type() < plTempChange ? valueCell(r.load.magnitude(0)) : Cell{};
     }},
    {fdTemperature,
     [](const TLoadRow<CPlanarLoad>& r) -> Cell {
         return r.load.type() == plTempChange ? valueCell(r.load.magnitude(0)) : Cell{};
     }},
    {fdGradient,
     [](const TLoadRow<CPlanarLoad>& r) -> Cell {
         return r.load.type() == plTempGradient ? valueCell(r.load.magnitude(0)) : Cell{};
     }},
};

const TColumnTable<TLoadRow<CAreaLoad>> kAreaLoadColumns = {
    {fdLoadCase, [](const TLoadRow<CAreaLoad>& r) -> Cell { return {r.lc.name()}; }},
    {fdArea, [](const TLoadRow<CAreaLoad>& r) -> Cell { return {r.load.area()->name()}; }},
    {fdLoadType, [](const TLoadRow<CAreaLoad>& r) -> Cell { return {areaLoadType(r.load.loadType())}; }},
    {fdPressure, [](const TLoadRow<CAreaLoad>& r) -> Cell { return valueCell(r.load.magnitude(0)); }},
};

// --- results

// A node's results in a case.
struct SNodeResult
{
    const CResultCase& rc;
    std::uint32_t id;
    const CResult& r;
};
template <int Direction>
Cell nodeDisplacement(const SNodeResult& n)
{
    // The template argument is an index from 0 to 5 and not a direction flag, because the column
    // list counts its fields that way. The flag is looked up here.
    const int d = kDirections[Direction];
    return valueCell(n.r.displacement(d, 0), n.r.governingCase(d, 0, false));
}
template <int Direction>
Cell nodeReaction(const SNodeResult& n)
{
    const int d = kDirections[Direction];
    return valueCell(n.r.force(d, 0), n.r.governingCase(d, 0, true));
}

const TColumnTable<SNodeResult> kNodeResultColumns = {
    {fdResultCase, [](const SNodeResult& n) -> Cell { return {n.rc.name()}; }},
    {fdNode, [](const SNodeResult& n) -> Cell { return {objectName(n.id, false)}; }},
    {fdDisplacementX, nodeDisplacement<0>},
    {fdDisplacementY, nodeDisplacement<1>},
    {fdDisplacementZ, nodeDisplacement<2>},
    {fdRotationX, nodeDisplacement<3>},
    {fdRotationY, nodeDisplacement<4>},
    {fdRotationZ, nodeDisplacement<5>},
    {fdReactionX, nodeReaction<0>},
    {fdReactionY, nodeReaction<1>},
    {fdReactionZ, nodeReaction<2>},
    {fdReactionMX, nodeReaction<3>},
    {fdReactionMY, nodeReaction<4>},
    {fdReactionMZ, nodeReaction<5>},
};

// A member's internal forces (N, Vy, Vz, T, My, Mz) or stresses (ETMemberStress) at a place along
// it: at result station k, or at an evenly spaced place (no governing case then).
struct SMemberPlace
{
    const CResultCase& rc;
    // The name and the values are borrowed from the loop in addMemberPlaceRows, which keeps them
    // alive for the length of the addRow call.
    const QString& name;
    const CResult& r;
    double x;
    const double* values;
    // The meaning depends on the flag below: a result station counted from 1 or, when evenly is
    // set, just the number of the place. Only in the first case may it be used to ask the result
    // for something.
    int k;
    bool evenly;
};
template <int Direction>
Cell memberForce(const SMemberPlace& p)
{
    // The governing case is asked for by station. An evenly spaced place has no station, so its
    // cells name none.
    return valueCell(p.values[Direction], p.evenly ? QString() : p.r.governingCase(kDirections[Direction], p.k, true));
}
template <int Stress>
Cell memberStress(const SMemberPlace& p)
{
    // Asks for the governing case without looking at evenly, which holds because stresses are
    // listed at result stations only.
    return valueCell(p.values[Stress], p.r.governingStress(Stress, p.k));
}
Cell memberPlaceCase(const SMemberPlace& p)
{
    return {p.rc.name()};
}
Cell memberPlaceName(const SMemberPlace& p)
{
    return {p.name};
}
Cell memberPlaceStation(const SMemberPlace& p)
{
    return valueCell(p.x);
}

const TColumnTable<SMemberPlace> kMemberForceColumns = {
    {fdResultCase, memberPlaceCase}, {fdMember, memberPlaceName}, {fdStation, memberPlaceStation},
    {fdAxial, memberForce<0>},       {fdShearY, memberForce<1>},  {fdShearZ, memberForce<2>},
    {fdTorque, memberForce<3>},      {fdMomentY, memberForce<4>}, {fdMomentZ, memberForce<5>},
};

const TColumnTable<SMemberPlace> kMemberStressColumns = {
    {fdResultCase, memberPlaceCase},
    {fdMember, memberPlaceName},
    {fdStation, memberPlaceStation},
    {fdAxialStress, memberStress<emsAxial>},
    {fdMaxStress, memberStress<emsCombinedMax>},
    {fdMinStress, memberStress<emsCombinedMin>},
};

// A spring's results in a case: its stretch (turn) and force (moment), in the columns of its kind.
struct SSpringResult
{
    const CResultCase& rc;
    const CSpring& s;
    const CResult& r;
};
template <bool Rotational>
Cell springMovement(const SSpringResult& s)
{
    // A spring has one movement and one force, kept under the first translation or the first
    // rotation according to its kind. The direction is therefore not the global X axis, whichever
    // way the spring points.
    const int d = Rotational ? edRX : edX;
    return s.s.isRotational() == Rotational ? valueCell(s.r.displacement(d, 0), s.r.governingCase(d, 0, false))
                                            : Cell{};
}
template <bool Rotational>
Cell springForce(const SSpringResult& s)
{
    const int d = Rotational ? edRX : edX;
    return s.s.isRotational() == Rotational ? valueCell(s.r.force(d, 0), s.r.governingCase(d, 0, true)) : Cell{};
}

const TColumnTable<SSpringResult> kSpringResultColumns = {
    {fdResultCase, [](const SSpringResult& s) -> Cell { return {s.rc.name()}; }},
    {fdSpring, [](const SSpringResult& s) -> Cell { return {s.s.name()}; }},
    {fdNode, [](const SSpringResult& s) -> Cell { return {nodeName(s.s.node())}; }},
    {fdStretch, springMovement<false>},
    {fdSpringRotation, springMovement<true>},
    {fdForce, springForce<false>},
    {fdMoment, springForce<true>},
};

// A cable's results in a case.
struct SCableResult
{
    const CResultCase& rc;
    const CElement& c;
    const CResult& r;
};
// The tension at the cable's start (0), its end (1) or its largest (2), with the case that governs
// it at the station it is found at.
template <int Which>
Cell cableTension(const SCableResult& c)
{
    // Start and end map to the first and the last station, counted from 1. The largest tension
    // passes 0, which names no single station.
    const int station = Which == 0 ? 1 : Which == 1 ? CResultLayout::kCableStations : 0;
    return valueCell(c.r.cableTension(Which), c.r.governingCase(edX, station, true));
}

const TColumnTable<SCableResult> kCableResultColumns = {
    {fdResultCase, [](const SCableResult& c) -> Cell { return {c.rc.name()}; }},
    {fdCable, [](const SCableResult& c) -> Cell { return {c.c.name()}; }},
    {fdTension1, cableTension<0>},
    {fdTension2, cableTension<1>},
    {fdMaxTension, cableTension<2>},
    {fdSag, [](const SCableResult& c) -> Cell { return valueCell(c.r.cableSag(), c.r.governingCase(edY, 0, false)); }},
};

// What an area passes across one of its sides in a case.
struct SSideResult
{
    const CResultCase& rc;
    const CArea& area;
    const CAreaSide& side;
    const CAreaSideResults& sr;
};
// A field of fdSideNormalAverage .. fdSideMomentTotal: per kind (CAreaSideResults::ETKind) the
// average, largest and smallest per length along the side, and the resultant over it.
template <int Field>
Cell sideResult(const SSideResult& s)
{
    // The sixteen side fields are laid out as four kinds of four, so one division finds both
    // parts. An offset of 5 from fdSideNormalAverage gives kind 5 / 4 = 1 and remainder 1, the
    // largest force per length. A field put in between would shift all those after it.
    constexpr int kind = (Field - fdSideNormalAverage) / 4;
    switch ((Field - fdSideNormalAverage) % 4) {
    case 0:
        return valueCell(s.sr.averageUnitForce(kind));
    case 1:
        return valueCell(s.sr.extremeUnitForce(kind, 1));
    case 2:
        return valueCell(s.sr.extremeUnitForce(kind, -1));
    default:
        return valueCell(s.sr.resultant(kind));
    }
}
Cell sideCase(const SSideResult& s)
{
    return {s.rc.name()};
}
Cell sideArea(const SSideResult& s)
{
    return {s.area.name()};
}
Cell sideName(const SSideResult& s)
{
    return {s.side.name()};
}
Cell sideLength(const SSideResult& s)
{
    // Comes from the side's results, as the averages and totals beside it do, and not from the
    // side itself.
    return valueCell(s.sr.length());
}

// The normal and in-plane shear forces across the sides, the out-of-plane shears, the moments.
const TColumnTable<SSideResult> kAreaSideForceColumns = {
    {fdResultCase, sideCase},
    {fdArea, sideArea},
    {fdAreaSide, sideName},
    {fdLength, sideLength},
    {fdSideNormalAverage, sideResult<fdSideNormalAverage>},
    {fdSideNormalMax, sideResult<fdSideNormalMax>},
    {fdSideNormalMin, sideResult<fdSideNormalMin>},
    {fdSideNormalTotal, sideResult<fdSideNormalTotal>},
    {fdSideShearAverage, sideResult<fdSideShearAverage>},
    {fdSideShearMax, sideResult<fdSideShearMax>},
    {fdSideShearMin, sideResult<fdSideShearMin>},
    {fdSideShearTotal, sideResult<fdSideShearTotal>},
};
const TColumnTable<SSideResult> kAreaSideShearColumns = {
    {fdResultCase, sideCase},
    {fdArea, sideArea},
    {fdAreaSide, sideName},
    {fdLength, sideLength},
    {fdSideQAverage, sideResult<fdSideQAverage>},
    {fdSideQMax, sideResult<fdSideQMax>},
    {fdSideQMin, sideResult<fdSideQMin>},
    {fdSideQTotal, sideResult<fdSideQTotal>},
};
const TColumnTable<SSideResult> kAreaSideMomentColumns = {
    {fdResultCase, sideCase},
    {fdArea, sideArea},
    {fdAreaSide, sideName},
    {fdLength, sideLength},
    {fdSideMomentAverage, sideResult<fdSideMomentAverage>},
    {fdSideMomentMax, sideResult<fdSideMomentMax>},
    {fdSideMomentMin, sideResult<fdSideMomentMin>},
    {fdSideMomentTotal, sideResult<fdSideMomentTotal>},
};

// The ground's pressure on a plate at one of its corners in a case.
struct SBearingRow
{
    const CResultCase& rc;
    const QString& plate;
    const QString& where;
    const CBearingPressures& bearing;
    // An index into the layout's nodes, as the corners of a plate give it, and not a node's id.
    int node;
};

const TColumnTable<SBearingRow> kBearingColumns = {
    {fdResultCase, [](const SBearingRow& b) -> Cell { return {b.rc.name()}; }},
    {fdPlate, [](const SBearingRow& b) -> Cell { return {b.plate}; }},
    {fdLocation, [](const SBearingRow& b) -> Cell { return {b.where}; }},
    {fdBearingPressure, [](const SBearingRow& b) -> Cell { return valueCell(b.bearing.atNode(b.node)); }},
};

// A plate's forces and stresses at a place (a corner or the centre) and a plane in a case; the
// bending stresses are those at the plane less those at the middle.
struct SPlatePlace
{
    const CResultCase& rc;
    const QString& name;
    const QString& where;
    const CResult& r;
    int location;
    int plane;
    // Set for the table of bending stresses alone; the other tables show the stress at the plane
    // as it is.
    bool bending;
};
template <int Force>
Cell plateForce(const SPlatePlace& p)
{
    // The index is cast to the enumeration, so the fields from fdPlateNx to fdPlateQy must follow
    // its order: three membrane forces, three moments, two shears.
    return valueCell(p.r.force(ETPlanarForce(Force), p.location, false, false));
}
template <int Stress>
Cell plateStress(const SPlatePlace& p)
{
    const auto which = ETPlanarStress(Stress);
    double s = p.r.stress(which, p.location, p.plane, false);
    // Taking away the middle plane's stress leaves the part due to bending. With 120 at the top,
    // 100 in the middle and 80 at the bottom, the top shows 20 and the bottom -20.
    if (p.bending)
        s -= p.r.stress(which, p.location, ppMiddle, false);
    return valueCell(s);
}
template <int Stress>
Cell platePrincipalStress(const SPlatePlace& p)
{
    return valueCell(p.r.principalStress(ETPrincipalStress(Stress), p.location, p.plane));
}

// One list serves the five tables of plate results, so their differences lie in the fields the
// catalogue gives them and in the planes and the bending flag set by addPlateResultRows.
const TColumnTable<SPlatePlace> kPlateResultColumns = {
    {fdResultCase, [](const SPlatePlace& p) -> Cell { return {p.rc.name()}; }},
    {fdPlate, [](const SPlatePlace& p) -> Cell { return {p.name}; }},
    {fdLocation, [](const SPlatePlace& p) -> Cell { return {p.where}; }},
    {fdPlane, [](const SPlatePlace& p) -> Cell { return {planeName(p.plane)}; }},
    {fdPlateNx, plateForce<0>},
    {fdPlateNy, plateForce<1>},
    {fdPlateNxy, plateForce<2>},
    {fdPlateMx, plateForce<3>},
    {fdPlateMy, plateForce<4>},
    {fdPlateMxy, plateForce<5>},
    {fdPlateQx, plateForce<6>},
    {fdPlateQy, plateForce<7>},
    {fdPlateSx, plateStress<0>},
    {fdPlateSy, plateStress<1>},
    {fdPlateTxy, plateStress<2>},
    {fdPlateS1, platePrincipalStress<0>},
    {fdPlateS2, platePrincipalStress<1>},
    {fdPlateTmax, platePrincipalStress<2>},
};

} // namespace

// Takes all the catalogue's fields as default columns, leaving out directions in which the
// structure cannot move. Returns false and adds nothing when the catalogue has no fields for the
// table.
bool CReportTable::addObjectDefaultColumns()
{
    const std::vector<int> fields = catalogueFields(code());
    if (fields.empty())
        return false;
    for (int f : fields) {
        // Node results: the directions the structure allows.
        if (f >= fdDisplacementX && f <= fdRotationZ
            && !theStructure.canNodesDisplace(kDirections[f - fdDisplacementX]))
            continue;
        // Reactions are tied to the directions in which nodes can move, like the displacements
        // above, so that the two sets of columns match. Member forces below ask about the members
        // instead.
        if (f >= fdReactionX && f <= fdReactionMZ && !theStructure.canNodesDisplace(kDirections[f - fdReactionX]))
            continue;
        if (f >= fdAxial && f <= fdMomentZ && !theStructure.canMembersDisplace(kDirections[f - fdAxial]))
            continue;
        addColumn(f);
    }
    return true;
}

bool CReportTable::isObjectResultTable(int code)
{
    // Names the same codes that addObjectResultRows has a case for. A new result table has to be
    // added to both.
    switch (code) {
    case tbNodeResults:
    case tbMemberInternalForces:
    case tbMemberStresses:
    case tbSpringResults:
    case tbCableResults:
    case tbPlateForces:
    case tbPlateMoments:
    case tbPlateBendingStresses:
    case tbPlatePrincipalStresses:
    case tbPlateStresses:
    case tbPlateBearingPressures:
    case tbAreaSideForces:
    case tbAreaSideShears:
    case tbAreaSideMoments:
        return true;
    default:
        return false;
    }
}

// Builds the rows of the object and load tables through the column lists above. A code without a
// case makes no rows. Each row object is a local that lives until addRow has returned, as the cell
// functions refer to it.
void CReportTable::buildObjectRows()
{
    // A row of a model object, its cells from the table's columns.
    const auto add = [this](const auto& object, const auto& columns) { addRow(object.id(), columns.cells(object)); };
    // The static casts below rest on this: asked for one kind, the model is taken to return an
    // element of that kind. The number i counts from 1.
    const auto element = [](int kind, int i) { return theModel.element(kind, i, EScope::All); };
    switch (code()) {
    case tbDesignGroups:
        // A row per member of each design group, then per plate of each design mesh.
        for (int g = 1; g <= theGroupManager.groups(false); ++g) {
            const CDesignGroup& group = *theGroupManager.group(g, false);
            for (int k = 1; k <= group.members(); ++k) {
                const SGroupMember row{group, *group.member(k)};
                // The id stored is the member's, so the report's filters and rowObject work on
                // members although the table is about groups.
                addRow(row.member.id(), kGroupMemberColumns.cells(row));
            }
        }
        for (int g = 1; g <= theMeshManager.meshes(false); ++g) {
            const CDesignMesh& mesh = *theMeshManager.mesh(g, false);
            for (int k = 1; k <= mesh.plates(); ++k) {
                const SMeshPlate row{mesh, *mesh.plate(k)};
                addRow(row.plate.id(), kMeshPlateColumns.cells(row));
            }
        }
        break;
    case tbMemberEffectiveLengths:
        // A row per member of each design group: what the group's bracing and factors make of it.
        for (int g = 1; g <= theGroupManager.groups(false); ++g) {
            const CDesignGroup* group = theGroupManager.group(g, false);
            const CParameters* parameters = group ? group->parameters() : nullptr;
            // A group without parameters has no bracing to show, so its members are left out
            // instead of being listed with blank cells.
            if (!parameters)
                continue;
            for (int k = 1; k <= group->members(); ++k) {
                const CMember& m = *group->member(k);
                const SBracedMember row{*group, *parameters, m, m.length()};
                addRow(m.id(), kBracedMemberColumns.cells(row));
            }
        }
        break;
    case tbFoundations:
        for (CFoundation* f : theModel.foundations(EScope::All))
            add(*f, kFoundationColumns);
        break;
    case tbConnectionGroups:
        for (int g = 1; g <= theConnectionManager.groups(false); ++g)
            add(*theConnectionManager.group(g, false), kConnectionGroupColumns);
        break;
    case tbSprings:
        for (int i = 1; i <= theModel.elements(eeSpring, EScope::All).size(); ++i)
            add(*static_cast<const CSpring*>(element(eeSpring, i)), kSpringColumns);
        break;
    case tbPlates:
        for (int i = 1; i <= theModel.elements(eePlanar, EScope::All).size(); ++i)
            add(*static_cast<const CPlanar*>(element(eePlanar, i)), kPlateColumns);
        break;
    case tbCables:
        for (int i = 1; i <= theModel.elements(eeCable, EScope::All).size(); ++i)
            add(*static_cast<const CCable*>(element(eeCable, i)), kCableColumns);
        break;
    case tbAreas:
        for (CArea* a : theModel.areas(EScope::All))
            add(*a, kAreaColumns);
        break;
    case tbRigidDiaphragms:
        for (CRigidDiaphragm* rd : theModel.rigidDiaphragms(EScope::All))
            add(*rd, kRigidDiaphragmColumns);
        break;
    case tbAreaSides:
        for (CAreaSide* side : theModel.areaSides(EScope::All))
            add(*side, kAreaSideColumns);
        break;
    case tbMemberPointLoads:
    case tbMemberThermalLoads:
    case tbMemberGradientLoads:
    case tbMemberIceWindLoads:
        // A load's row stands for the member it is on.
        for (const CServiceCase* sc : serviceCases(m_building))
            for (int i = 1; i <= sc->elementLoads(eeMember); ++i) {
                const auto* load = dynamic_cast<const CMemberLoad*>(sc->elementLoad(eeMember, i));
                // The type is tested against the table's code because the four tables share this
                // loop. A load without a member is skipped, as the row's name and id are both
                // taken from it.
                if (!load || !listsMemberLoad(code(), load->type()) || !load->member())
                    continue;
                const TLoadRow<CMemberLoad> row{*sc, *load};
                addRow(load->member()->id(), kMemberLoadColumns.cells(row));
            }
        break;
    case tbPlateLoads:
        for (const CServiceCase* sc : serviceCases(m_building))
            for (int i = 1; i <= sc->elementLoads(eePlanar); ++i) {
                const auto* load = dynamic_cast<const CPlanarLoad*>(sc->elementLoad(eePlanar, i));
                if (!load || !load->planar())
                    continue;
                const TLoadRow<CPlanarLoad> row{*sc, *load};
                addRow(load->planar()->id(), kPlateLoadColumns.cells(row));
            }
        break;
    case tbAreaLoads:
        for (const CServiceCase* sc : serviceCases(m_building))
            for (int i = 1; i <= sc->areaLoads(); ++i) {
                const CAreaLoad* load = sc->areaLoad(i);
                if (!load || !load->area())
                    continue;
                const TLoadRow<CAreaLoad> row{*sc, *load};
                addRow(load->area()->id(), kAreaLoadColumns.cells(row));
            }
        break;
    default:
        break;
    }
}

// Adds one case's rows for the object result tables, or passes them to a method for tables that
// need more work. It requires a case with a layout, which buildResultRows has tested.
void CReportTable::addObjectResultRows(const CResultCase& rc)
{
    const CResultLayout& layout = *rc.layout();
    switch (code()) {
    case tbNodeResults:
        for (int i = 0; i < layout.nodeCount(); ++i) {
            const std::uint32_t id = layout.nodeId(i);
            if (const CResult* r = rc.result(id)) {
                const SNodeResult row{rc, id, *r};
                addRow(id, kNodeResultColumns.cells(row));
            }
        }
        break;
    case tbMemberInternalForces:
    case tbMemberStresses:
        addMemberPlaceRows(rc);
        break;
    case tbSpringResults:
        for (int i = 0; i < layout.springCount(); ++i) {
            const std::uint32_t id = layout.springId(i);
            const CResult* r = rc.result(id);
            // The cast also guards against an id that is no longer in the model or no longer a
            // spring: both give null, and the row is skipped.
            const auto* s = dynamic_cast<const CSpring*>(modelLookup::element(id));
            if (r && s) {
                const SSpringResult row{rc, *s, *r};
                addRow(id, kSpringResultColumns.cells(row));
            }
        }
        break;
    case tbCableResults:
        for (int i = 0; i < layout.cableCount(); ++i) {
            const std::uint32_t id = layout.cableId(i);
            const CResult* r = rc.result(id);
            // Kept as a plain element because only its name is needed; the numbers come from the
            // result.
            const CElement* c = modelLookup::element(id);
            if (r && c) {
                const SCableResult row{rc, *c, *r};
                addRow(id, kCableResultColumns.cells(row));
            }
        }
        break;
    case tbAreaSideForces:
    case tbAreaSideShears:
    case tbAreaSideMoments: {
        // A row per side of each area with plate results.
        const auto& columns = code() == tbAreaSideForces ? kAreaSideForceColumns
            : code() == tbAreaSideShears                 ? kAreaSideShearColumns
                                                         : kAreaSideMomentColumns;
        for (const CArea* area : theModel.areas(EScope::All)) {
            // Areas come from the model and not from the layout, so those that have nothing to
            // take side forces from are passed over before any sums are made.
            if (!area->hasSideResultEntities())
                continue;
            // An area has as many sides as vertices, numbered from 1.
            for (int i = 1; i <= area->vertices(); ++i) {
                const CAreaSide* side = area->areaSide(i);
                if (!side)
                    continue;
                const CAreaSideResults sr(rc, *area, *side);
                if (!sr.valid())
                    continue;
                const SSideResult row{rc, *area, *side, sr};
                // The row is stored under the side's id, so a side between two areas can give two
                // rows with the same id, told apart by the area's name. sr is a local and lives
                // until addRow returns.
                addRow(side->id(), columns.cells(row));
            }
        }
        break;
    }
    case tbPlateBearingPressures:
        addBearingRows(rc);
        break;
    case tbPlateForces:
    case tbPlateMoments:
    case tbPlateBendingStresses:
    case tbPlatePrincipalStresses:
    case tbPlateStresses:
        addPlateResultRows(rc);
        break;
    default:
        break;
    }
}

// Writes a row per place along each member for its internal forces or its stresses. Both kinds
// share one loop and one array of numbers; the column list chosen at the top decides how the
// numbers are read.
void CReportTable::addMemberPlaceRows(const CResultCase& rc)
{
    const CResultLayout& layout = *rc.layout();
    const bool forces = code() == tbMemberInternalForces;
    const auto& columns = forces ? kMemberForceColumns : kMemberStressColumns;
    const CMemberRecovery* recovery = layout.memberRecovery();
    const CResultCase::Values& v = rc.values();
    const int places = m_memberOffsets;
    // Forces at evenly spaced places when the case can work them out anywhere along a member,
    // else at its result stations; stresses at the result stations.
    const bool evenly = forces && recovery && places >= 1 && v.stationForce.empty();
    for (int m = 0; m < layout.memberCount(); ++m) {
        const std::uint32_t id = layout.memberId(m);
        const CResult* r = rc.result(id);
        if (!r)
            continue;
        const QString name = objectName(id, true);
        // The two ways of choosing places differ in number: the table's own count when they are
        // evenly spaced, else as many as the member has stations.
        const int count = evenly ? places : r->locations();
        for (int k = 1; k <= count; ++k) {
            // The array is sized for the stresses but also takes six forces, so emsCount must not
            // fall below six. It starts at zero for each place.
            double x = 0.0, out[emsCount] = {};
            if (evenly) {
                const CMemberRecovery::Case c{v.nodeDisplacement.data(), v.memberEndForce.data(),
                                              v.memberDeformation.empty() ? nullptr : v.memberDeformation.data(),
                                              &v.memberLoads};
                const double length = along(layout, m);
                // k counts from 1 here, so the first place needs k - 1. A length of 6 with 4
                // places gives 0, 2, 4 and 6, and a single place goes to the middle, at 3.
                x = places == 1 ? length / 2 : length * (k - 1) / (places - 1);
                recovery->forces(c, m, x, out);
            } else {
                x = r->location(k);
                if (forces)
                    for (int d = 0; d < 6; ++d)
                        out[d] = r->force(kDirections[d], k);
                else
                    r->stresses(k, out);
            }
            // Holds the address of out and a reference to name, both still alive when addRow reads
            // the cells on the next line.
            const SMemberPlace row{rc, name, *r, x, out, k, evenly};
            addRow(id, columns.cells(row));
        }
    }
}

// Writes a row per corner for each plate that bears on the ground. Plates come in two sorts: those
// drawn in the model, found by their own id, and those meshed for an area, whose id in the layout
// is the area's.
void CReportTable::addBearingRows(const CResultCase& rc)
{
    if (!rc.hasBearingPressures())
        return;
    const CResultLayout& layout = *rc.layout();
    const CBearingPressures bearing(rc);
    // Plates meshed for an area are named after it, in the order of its mesh.
    std::unordered_map<std::uint32_t, int> meshed;
    for (int i = 0; i < layout.plateCount(); ++i) {
        const std::uint32_t id = layout.plateId(i);
        const CPlanar* p = modelLookup::planar(id);
        const CArea* area = p ? nullptr : modelLookup::area(id);
        // The count goes up before the test that skips plates which do not bear, so a plate's
        // number is its place in the area's mesh. If the first two plates of A1 do not bear, the
        // third is still called "A1.3". A new entry in the map starts at 0, which makes the first
        // number 1.
        const int k = p ? 0 : ++meshed[id];
        if ((!p && !area) || !bearing.bears(i))
            continue;
        const QString name = p ? p->name() : QStringLiteral("%1.%2").arg(area->name()).arg(k);
        const std::array<int, 4>& corners = layout.plateCorners(i);
        // A triangle is recognised by a fourth corner that is negative or repeats the first. It
        // gets three rows, where a quadrilateral gets four.
        const int count = corners[3] >= 0 && corners[3] != corners[0] ? 4 : 3;
        for (int corner = 0; corner < count; ++corner) {
            const int node = corners[size_t(corner)];
            // A corner at a node of the model goes by the node's name.
            const CNode* at = modelLookup::node(layout.nodeId(node));
            // Corners inside an area's mesh may have no node in the model. They go by their
            // position in the plate, counted from 1.
            const QString where = at ? at->name() : QStringLiteral("Corner %1").arg(corner + 1);
            const SBearingRow row{rc, name, where, bearing, node};
            addRow(id, kBearingColumns.cells(row));
        }
    }
}

// Writes a row for each plate, each of its places and each plane the table reports. Force and
// moment tables have no planes and get one row per place.
void CReportTable::addPlateResultRows(const CResultCase& rc)
{
    const CResultLayout& layout = *rc.layout();
    // Stresses per plane: the bending stresses at the faces, the others at the planes the table
    // reports.
    std::vector<int> planes;
    if (code() == tbPlateBendingStresses)
        planes = {ppTop, ppBottom};
    else if (code() != tbPlateForces && code() != tbPlateMoments)
        for (int plane : {ppMiddle, ppTop, ppBottom})
            if (planarStress(plane))
                planes.push_back(plane);
    // The loop below needs at least one entry to make a row. -1 stands for no plane, and planeName
    // turns it into a blank cell.
    if (planes.empty())
        planes.push_back(-1);
    for (int i = 0; i < layout.plateCount(); ++i) {
        const std::uint32_t id = layout.plateId(i);
        const CResult* r = rc.result(id);
        const CPlanar* p = modelLookup::planar(id);
        // The plate must be in the model under its own id. A plate meshed for an area carries the
        // area's id in the layout, so it is not found here and gets no rows.
        if (!r || !p)
            continue;
        const QString name = p->name();
        for (int location = 0; location < kPlanarLocations; ++location) {
            // A triangle's fourth corner repeats its centre.
            if (location == plCorner4 && p->nodes() < 4)
                continue;
            const QString where = plateLocation(p, location);
            for (int plane : planes) {
                // The flag makes plateStress subtract the middle plane, which is why the bending
                // table lists only the two faces: at the middle the difference would be zero.
                const SPlatePlace row{rc, name, where, *r, location, plane, code() == tbPlateBendingStresses};
                addRow(id, kPlateResultColumns.cells(row));
            }
        }
    }
}
