/*
 * Shows the selected area vertices in a chosen coordinate system and applies typed coordinates or
 * moves to them. The system lives in a class state shared by all inspectors of this class, and the
 * coordinate rows read it through currentSystem. Load collects the selected vertices from the
 * areas, since they are reached only through their area here. Apply marks the copy flags first and
 * then either changes the whole selection with one modifySelected call or, when the typed value
 * needs a different step for each vertex, goes through applyPerVertex.
 */
#include "dialogs/inspectors/AreaVertexInspector.h"

#include "QMTData/Area.h"
#include "QMTData/Model.h"
#include "QMTData/Structure.h"
#include "dialogs/inspectors/CoordinateRows.h"

#include <vector>

namespace {

// The coordinate system and the two sections.
class CVertexClassState : public CInspectorClassState
{
public:
    int system = ecsCartesian;
    // Returns the system to Cartesian along with whatever the base class resets.
    void reset() override
    {
        CInspectorClassState::reset();
        system = ecsCartesian;
    }
};

CVertexClassState& state()
{
    static CVertexClassState s;
    return s;
}

// A function rather than a value, so the coordinate rows see a newly chosen system without the
// static table being rebuilt.
int currentSystem()
{
    return state().system;
}

using Rows = TCoordinateRows<CCoordinate, &currentSystem>;
using R = TInspectorRows<CCoordinate>;

TInspectorRow<CCoordinate> section(const char* label)
{
    return {.label = label, .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID};
}

// Position gives the row number: name 1, Location 2, system 3, so X is row 4. Nine location rows
// and the Move section then put the X move at row 14, and the literals in hideRules depend on
// this.
const std::vector<TInspectorRow<CCoordinate>>& rowTable()
{
    static const std::vector<TInspectorRow<CCoordinate>> rows = [] {
        std::vector<TInspectorRow<CCoordinate>> t;
        TInspectorRow<CCoordinate> name{.label = "Name:", .helpId = MODIFY_TAB_HELP_ID, .oneObjectOnly = true};
        name.text = [](const CCoordinate& p) { return p.name(); };
        t.push_back(name);
        t.push_back(section("Location"));
        t.push_back(Rows::systemRow(MODIFY_TAB_HELP_ID, nullptr, [](CCoordinate&, int index) {
            // The list index counts from 1 and the system from 0, so index 1 selects system 0.
            CAreaVertexInspector::SetCoordinateSystem(index - 1);
            return false; // only what is shown changes
        }));
        constexpr unsigned h = MODIFY_TAB_HELP_ID;
        for (const TInspectorRow<CCoordinate>& r : Rows::locationRows({h, h, h, h, h, h, h, h, h}, Rows::typedValue))
            t.push_back(r);
        t.push_back(section("Move"));
        for (const TInspectorRow<CCoordinate>& r : Rows::moveRows({h, h, h, h, h, h, h, h, h}))
            t.push_back(r);
        Q_ASSERT(int(t.size()) == CAreaVertexInspector::rowCount);
        return t;
    }();
    return rows;
}

const std::vector<THideRule<CCoordinate>>& hideRules()
{
    static const std::vector<THideRule<CCoordinate>> rules = [] {
        std::vector<THideRule<CCoordinate>> h;
        h.push_back({.when = [](const R&) { return theStructure.planar; }, .rows = {CAreaVertexInspector::rowSystem}});
        for (const THideRule<CCoordinate>& r :
             Rows::hideRules(CAreaVertexInspector::rowX, CAreaVertexInspector::rowMoveX))
            h.push_back(r);
        // The Move section is left out unless several vertices are selected.
        h.push_back({.when = [](const R& r) { return r.count() <= 1; },
                     .rows = {{CAreaVertexInspector::rowMove, CAreaVertexInspector::rowCount}}});
        h.push_back({.when = [](const R& r) { return r.count() > 1; }, .rows = {CAreaVertexInspector::rowName}});
        // Each unused axis hides two rows, its coordinate and its move, which lie ten apart.
        h.push_back({.when = [](const R&) { return !theStructure.usesCoordinate(ecX); }, .rows = {4, 14}});
        h.push_back({.when = [](const R&) { return !theStructure.usesCoordinate(ecY); }, .rows = {5, 15}});
        h.push_back({.when = [](const R&) { return !theStructure.usesCoordinate(ecZ); }, .rows = {6, 16}});
        return h;
    }();
    return rules;
}

const TInspectorTable<CCoordinate>& table()
{
    static const TInspectorTable<CCoordinate> t{
        .rows = rowTable(), .hide = hideRules(), .groupLabel = CAreaVertexInspector::UndoLabel, .groupForOne = true};
    return t;
}

} // namespace

CAreaVertexInspector::CAreaVertexInspector() : m_rows(table(), state())
{
}

int CAreaVertexInspector::CoordinateSystem()
{
    return state().system;
}

// A value outside the range is ignored and the present system stays; ecsCount itself is already
// outside.
void CAreaVertexInspector::SetCoordinateSystem(int system)
{
    if (system >= ecsCartesian && system < ecsCount)
        state().system = system;
}

void CAreaVertexInspector::Load()
{
    // A structure in one plane shows its vertices in X and Y only.
    if (theStructure.planar)
        state().system = ecsCartesian;
    m_rows.beginLoad();
    for (const CArea* area : theModel.areas(EScope::All)) {
        // Vertices are numbered from 1, so the last index equals vertices().
        for (int i = 1; i <= area->vertices(); ++i) {
            const CCoordinate* vertex = area->vertex(i);
            if (!vertex || !vertex->isSelected())
                continue;
            m_rows.add(*vertex);
            // Names the scratch vertex after its area and index, for example "A1-Vertex 3" for the
            // third vertex of area A1. The first vertex is enough, because the name row is hidden
            // when several are selected. It is set after add, once the count has reached 1.
            if (m_rows.count() == 1)
                m_rows.scratch().name(QStringLiteral("%1-Vertex %2").arg(area->name()).arg(i));
        }
    }
    m_rows.endLoad();
}

bool CAreaVertexInspector::Apply()
{
    if (m_rows.count() == 0)
        return false;
    CData::resetCopyFlags();
    // Found before the flags are marked because markFlags takes it as an argument. Zero means that
    // one change fits all vertices.
    const int perVertexRow = Rows::perPointRow(m_rows, rowX);
    Rows::markFlags(m_rows, rowX, rowMoveX, perVertexRow);
    if (CData::countSetFlags() == 0)
        return false;
    if (perVertexRow)
        return applyPerVertex(perVertexRow);
    CGroupChange change(QString::fromLatin1(UndoLabel));
    QString reason;
    const bool ok = DialogController().modifySelected(m_rows.scratch(), &reason);
    if (!ok && !reason.isEmpty())
        BVHelpPane.showTempTip(reason, true);
    return ok;
}

// Expects the copy flags already marked by Apply and a nonzero row. The same selection test as in
// Load picks the vertices.
bool CAreaVertexInspector::applyPerVertex(int row)
{
    // The vertices first: the changes must not move the walk.
    std::vector<CCoordinate*> vertices;
    for (CArea* area : theModel.areas(EScope::All)) {
        for (int i = 1; i <= area->vertices(); ++i)
            if (CCoordinate* vertex = area->vertex(i); vertex && vertex->isSelected())
                vertices.push_back(vertex);
    }
    const CCoordinate& typed = m_rows.scratch();
    // Leaving before done() is what makes this group undo the vertices already changed.
    CGroupChange change(QString::fromLatin1(UndoLabel), true, cgAllOrNothing);
    for (CCoordinate* vertex : vertices) {
        // The increment that brings this vertex to the typed value (under the flags marked).
        const std::array<double, 3> d = Rows::incrementTo(*vertex, row, rowX, typed);
        // Vertices in different places need different steps to reach one typed value, so each gets
        // its own modify call instead of sharing the scratch.
        CCoordinate step(d[0], d[1], d[2]);
        QString reason;
        if (!DialogController().modify(vertex, step, &reason)) {
            // All or nothing: the vertices changed before this one go back.
            if (!reason.isEmpty())
                BVHelpPane.showTempTip(reason, true);
            return false;
        }
    }
    // Reached only when no modify call has failed; from here the group is kept as one undo step.
    change.done();
    return true;
}
