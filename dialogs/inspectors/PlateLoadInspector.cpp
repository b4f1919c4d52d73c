/*
 * Shows the selected plate loads of one service case and edits them through one scratch load. All
 * load types share one table of rows, and the hide rules leave only those that fit the common
 * type. Load collects the loads and works out whether the fourth corner is to be hidden, which it
 * keeps in a state shared by the class. Apply collects the loads again and changes them one by
 * one, since each must keep its own values in rows that were not edited. Both check the service
 * case before they walk its loads.
 */
#include "dialogs/inspectors/PlateLoadInspector.h"

#include "QMTData/ElementLoadIterator.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"

#include <vector>

namespace {

using PLI = CPlateLoadInspector;
using Load = CPlanarLoad;
using Rows = TInspectorRows<CPlanarLoad>;

// The sections, and whether the plates under the loads that show corners have three nodes.
class CPlateLoadClassState : public CInspectorClassState
{
public:
    bool triangle = false;
    void reset() override
    {
        // The base class resets its own part first; the corner flag exists only here.
        CInspectorClassState::reset();
        triangle = false;
    }
};

CPlateLoadClassState& state()
{
    static CPlateLoadClassState s;
    return s;
}

TInspectorRow<Load> section(const char* label, unsigned helpId = MODIFY_TAB_HELP_ID)
{
    return {.label = label, .cell = ctSection, .helpId = helpId};
}

// A row compared only between loads of its own type (the type row tells loads of other types).
template <int Type>
bool ofType(const Load& a, const Load& b)
{
    // True means there is nothing to compare. It is false only when both loads are of the given
    // type, and then the caller's second test decides: two hydrostatic loads with levels 3 and 5
    // differ, a hydrostatic and a uniform one do not differ in this row.
    return a.type() != b.type() || a.type() != Type;
}

// A value of the load shown and typed in a unit.
TInspectorRow<Load> valueRow(const char* label, unsigned helpId, ETUnit unit, double (*number)(const Load&),
                             bool (*setNumber)(Load&, double), bool (*same)(const Load&, const Load&))
{
    // Every value row carries the same copy flag, because pressures, temperatures and definitions
    // are copied as one group. Editing one of them therefore copies them all, which is why Apply
    // works load by load.
    TInspectorRow<Load> row{.label = label,
                            .cell = ctText,
                            .helpId = helpId,
                            .copyFlag = CLoad::flagMagnitude,
                            .comparedWhileSame = PLI::rowType,
                            .unit = unit};
    row.number = number;
    row.setNumber = setNumber;
    row.same = same;
    return row;
}

// An axis list; both the hydrostatic and the across-the-mesh axis are the load's one axis.
TInspectorRow<Load> axisRow(const char* label, bool (*same)(const Load&, const Load&))
{
    TInspectorRow<Load> row{.label = label,
                            .cell = ctDropList,
                            .helpId = 20758,
                            .copyFlag = CLoad::flagMagnitude,
                            .comparedWhileSame = PLI::rowType};
    row.choices = [](const Load&) { return 3; };
    // List entries count from 1 and the names from 0; an index outside 1 to 3 gives an empty text
    // and does not read past the array.
    row.choiceName = [](const Load&, int i) { return QString::fromLatin1(i >= 1 && i <= 3 ? AxisName[i - 1] : ""); };
    row.choice = [](const Load& l) { return l.axis() + 1; };
    row.choose = [](Load& l, int i) {
        if (i < 1 || i > 3)
            return false;
        // The setter takes all three values at once, so density and level are handed back
        // unchanged.
        l.setHydrostatic(i - 1, l.density(), l.fluidLevel());
        return true;
    };
    row.same = same;
    return row;
}

// A corner pressure: a uniform load keeps one pressure for the whole plate.
template <int Corner>
TInspectorRow<Load> cornerRow(const char* label)
{
    TInspectorRow<Load> row{.label = label,
                            .cell = ctText,
                            .helpId = 20741,
                            .copyFlag = CLoad::flagMagnitude,
                            .comparedWhileSame = PLI::rowType,
                            .unit = unPressure};
    // A single load across the mesh shows the pressures it works out.
    row.cellOf = [](const Rows& r, int) {
        const ETPlanarLoad t = r.scratch().type();
        // Only a single load is made read-only here. With several loads of these two types a hide
        // rule removes the corner rows altogether.
        return r.count() == 1 && (t == plHydrostatic || t == plLinearMesh) ? ctReadOnly : ctText;
    };
    row.number = [](const Load& l) { return l.magnitude(Corner); };
    row.setNumber = [](Load& l, double v) {
        // Whatever corner the row stands for, the value of a uniform load goes to index 0 and the
        // load is set uniform again. Otherwise one corner would differ from the rest.
        if (l.type() == plUniform) {
            l.magnitude(v, 0);
            l.setUniform(true);
        } else {
            l.magnitude(v, Corner);
        }
        return true;
    };
    row.same = [](const Load& a, const Load& b) {
        // A difference in type is reported by the type row alone, not by each corner as well.
        if (a.type() != b.type())
            return true;
        // Linear loads are compared at every corner, uniform loads only at the first, which holds
        // their one pressure. For the other types the corners never count as different.
        if (a.type() == plLinear || (Corner == 0 && a.type() == plUniform))
            return equal(a.magnitude(Corner), b.magnitude(Corner));
        return true;
    };
    return row;
}

// Changes one of the four values of a load that varies along an axis and keeps the other three.
// The index which is 0 or 1 for the start and end coordinate, 2 or 3 for the start and end
// pressure.
void setLinear(Load& l, int which, double v)
{
    double values[4] = {l.startCoordinate(), l.endCoordinate(), l.startPressure(), l.endPressure()};
    values[which] = v;
    // The setter wants the pressures before the coordinates, unlike the array. With which 2 and v
    // 5, the start pressure becomes 5 and is passed right after the axis.
    l.setLinearVarying(l.axis(), values[2], values[3], values[0], values[1]);
}

const std::vector<TInspectorRow<Load>>& rowTable()
{
    static const std::vector<TInspectorRow<Load>> rows = [] {
        std::vector<TInspectorRow<Load>> t;
        t.push_back(section("Plate Load"));
        TInspectorRow<Load> type{.label = "   Type:", .cell = ctDropList, .helpId = 20762, .copyFlag = CLoad::flagType};
        type.choices = [](const Load&) { return kPlanarLoadTypes; };
        type.choiceName = [](const Load&, int i) {
            return QString::fromLatin1(i >= 1 && i <= kPlanarLoadTypes ? PlanarLoadTypeName[i - 1] : "");
        };
        // The type values start at 0 and the list at 1, so choose subtracts what is added here.
        type.choice = [](const Load& l) { return int(l.type()) + 1; };
        type.same = [](const Load& a, const Load& b) { return a.type() == b.type(); };
        type.choose = [](Load& l, int i) {
            if (i < 1 || i > kPlanarLoadTypes)
                return false;
            l.type(i - 1);
            // The corners may still differ from the type the load had before, so a change to
            // uniform makes them one pressure.
            if (l.type() == plUniform)
                l.setUniform(true);
            return true;
        };
        t.push_back(type);
        t.push_back(section("Pressure"));
        // Each corner row is its own instance of the template, because its functions are plain
        // lambdas without captures and take the corner from the template argument.
        t.push_back(cornerRow<0>("   at Node 1:"));
        t.push_back(cornerRow<1>("   at Node 2:"));
        t.push_back(cornerRow<2>("   at Node 3:"));
        t.push_back(cornerRow<3>("   at Node 4:"));
        t.push_back(section("Hydrostatic(mesh)", 20740));
        t.push_back(axisRow("   Vertical Dir.:", [](const Load& a, const Load& b) {
            return ofType<plHydrostatic>(a, b) || a.axis() == b.axis();
        }));
        t.push_back(valueRow(
            "   Level:", 20738, unLength, [](const Load& l) { return l.fluidLevel(); },
            [](Load& l, double v) {
                // Passes the present axis and density along, so that only the level changes; the
                // density row does the same with the level.
                l.setHydrostatic(l.axis(), l.density(), v);
                return true;
            },
            [](const Load& a, const Load& b) {
                return ofType<plHydrostatic>(a, b) || equal(a.fluidLevel(), b.fluidLevel());
            }));
        t.push_back(valueRow(
            "   Density:", 20735, unWeightDensity, [](const Load& l) { return l.density(); },
            [](Load& l, double v) {
                l.setHydrostatic(l.axis(), v, l.fluidLevel());
                return true;
            },
            [](const Load& a, const Load& b) {
                return ofType<plHydrostatic>(a, b) || equal(a.density(), b.density());
            }));
        t.push_back(section("Temperature"));
        // This row and the gradient row both read magnitude 0, whose meaning depends on the load
        // type. They differ in the setter, and the hide rules never leave both visible for loads
        // of one type.
        t.push_back(valueRow(
            "   Change:", 20760, unTemperatureChange, [](const Load& l) { return l.magnitude(0); },
            [](Load& l, double v) {
                l.setThermalIncrease(v);
                return true;
            },
            [](const Load& a, const Load& b) {
                return ofType<plTempChange>(a, b) || equal(a.magnitude(0), b.magnitude(0));
            }));
        t.push_back(valueRow(
            "   Gradient:", 20761, unTemperatureGradient, [](const Load& l) { return l.magnitude(0); },
            [](Load& l, double v) {
                l.setThermalGradient(v);
                return true;
            },
            [](const Load& a, const Load& b) {
                return ofType<plTempGradient>(a, b) || equal(a.magnitude(0), b.magnitude(0));
            }));
        t.push_back(section("Linear(mesh)"));
        t.push_back(axisRow("   Variation Dir.:", [](const Load& a, const Load& b) {
            return ofType<plLinearMesh>(a, b) || a.axis() == b.axis();
        }));
        t.push_back(valueRow(
            "   Start Coordinate:", MODIFY_TAB_HELP_ID, unLength, [](const Load& l) { return l.startCoordinate(); },
            [](Load& l, double v) {
                // The index picks the value that setLinear replaces: this row uses 0, and the
                // three rows after it use 1, 2 and 3.
                setLinear(l, 0, v);
                return true;
            },
            [](const Load& a, const Load& b) {
                return ofType<plLinearMesh>(a, b) || equal(a.startCoordinate(), b.startCoordinate());
            }));
        t.push_back(valueRow(
            "   End Coordinate:", MODIFY_TAB_HELP_ID, unLength, [](const Load& l) { return l.endCoordinate(); },
            [](Load& l, double v) {
                setLinear(l, 1, v);
                return true;
            },
            [](const Load& a, const Load& b) {
                return ofType<plLinearMesh>(a, b) || equal(a.endCoordinate(), b.endCoordinate());
            }));
        t.push_back(valueRow(
            "   Start Pressure:", MODIFY_TAB_HELP_ID, unPressure, [](const Load& l) { return l.startPressure(); },
            [](Load& l, double v) {
                setLinear(l, 2, v);
                return true;
            },
            [](const Load& a, const Load& b) {
                return ofType<plLinearMesh>(a, b) || equal(a.startPressure(), b.startPressure());
            }));
        t.push_back(valueRow(
            "   End Pressure:", MODIFY_TAB_HELP_ID, unPressure, [](const Load& l) { return l.endPressure(); },
            [](Load& l, double v) {
                setLinear(l, 3, v);
                return true;
            },
            [](const Load& a, const Load& b) {
                return ofType<plLinearMesh>(a, b) || equal(a.endPressure(), b.endPressure());
            }));
        t.push_back(section("Location"));
        // Has no setter, so the plate of a load can be read here but not changed. A load without a
        // plate shows an empty text.
        TInspectorRow<Load> plate{.label = "   On Plate:", .helpId = 20759, .oneObjectOnly = true};
        plate.text = [](const Load& l) {
            const CPlanar* p = l.planar();
            return p ? p->name() : QString();
        };
        t.push_back(plate);
        // The rules and Apply address rows by enum, so the order here must match it. The check
        // finds a wrong number of rows but not two that were exchanged.
        Q_ASSERT(int(t.size()) == PLI::rowCount);
        return t;
    }();
    return rows;
}

bool typeIs(const Rows& r, ETPlanarLoad t)
{
    // The scratch load has just one type, which says nothing about a mixed selection; so the type
    // row must first report that all loads agree.
    return r.isSame(PLI::rowType) && r.scratch().type() == t;
}

const std::vector<THideRule<Load>>& hideRules()
{
    static const std::vector<THideRule<Load>> rules = [] {
        using R = Rows;
        std::vector<THideRule<Load>> h;
        h.push_back({.when = [](const R& r) { return r.count() > 1; }, .rows = {PLI::rowOnPlate}});
        // Loads of different types have only the type in common. Everything from Pressure to End
        // Pressure goes, and choosing a type is what remains.
        h.push_back({.when = [](const R& r) { return !r.isSame(PLI::rowType); },
                     .rows = {{PLI::rowPressure, PLI::rowEndPressure}}});
        // Leaves the Pressure heading and the first corner, which stands for the whole plate.
        h.push_back({.when = [](const R& r) { return typeIs(r, plUniform); },
                     .rows = {{PLI::rowNode1 + 1, PLI::rowEndPressure}}});
        h.push_back({.when = [](const R& r) { return typeIs(r, plLinear); },
                     .rows = {{PLI::rowHydrostatic, PLI::rowEndPressure}}});
        // The fourth corner on three-node plates; the worked-out corners of one load only.
        h.push_back({.when =
                         [](const R& r) {
                             // The flag alone is not enough: it is also set for a uniform or
                             // temperature load on a three-node plate, where other rules settle
                             // the corners.
                             return (typeIs(r, plLinear) || typeIs(r, plHydrostatic) || typeIs(r, plLinearMesh))
                                 && state().triangle;
                         },
                     .rows = {PLI::rowNode1 + 3}});
        // Corner pressures worked out from the mesh belong to one plate, so several loads show
        // only the definition they come from.
        h.push_back(
            {.when = [](const R& r) { return (typeIs(r, plHydrostatic) || typeIs(r, plLinearMesh)) && r.count() > 1; },
             .rows = {{PLI::rowPressure, PLI::rowNode1 + 3}}});
        // The corners and the hydrostatic rows stay, and all sections from Temperature on go. The
        // next rule is its counterpart for loads that vary linearly across the mesh, removing the
        // rows between the corners and their own section.
        h.push_back({.when = [](const R& r) { return typeIs(r, plHydrostatic); },
                     .rows = {{PLI::rowTemperature, PLI::rowEndPressure}}});
        h.push_back({.when = [](const R& r) { return typeIs(r, plLinearMesh); },
                     .rows = {{PLI::rowHydrostatic, PLI::rowGradient}}});
        // Two ranges are needed, because the Temperature heading and the Change row between them
        // stay visible. The gradient rule does the same but has to take out Change as a single
        // row.
        h.push_back({.when = [](const R& r) { return typeIs(r, plTempChange); },
                     .rows = {{PLI::rowPressure, PLI::rowDensity}, {PLI::rowGradient, PLI::rowEndPressure}}});
        h.push_back(
            {.when = [](const R& r) { return typeIs(r, plTempGradient); },
             .rows = {{PLI::rowPressure, PLI::rowDensity}, PLI::rowChange, {PLI::rowLinearMesh, PLI::rowEndPressure}}});
        return h;
    }();
    return rules;
}

const TInspectorTable<Load>& table()
{
    static const TInspectorTable<Load> t{.rows = rowTable(), .hide = hideRules(), .groupLabel = PLI::UndoLabel};
    return t;
}

bool threeNodes(const Load& l)
{
    const CPlanar* p = l.planar();
    // A load without a plate counts as not having three nodes, so its fourth corner stays visible.
    return p && p->nodes() <= 3;
}

} // namespace

CPlateLoadInspector::CPlateLoadInspector(CServiceCase* lc) : m_rows(table(), state()), m_lc(lc)
{
}

bool CPlateLoadInspector::Triangle()
{
    // Gives the flag of the latest Load, whichever inspector of this class ran it.
    return state().triangle;
}

// Fills the rows from the selected plate loads of the service case. If the case is no longer in
// the project the walk is skipped, but beginLoad and endLoad still run, which leaves an empty
// inspector and not the rows of an earlier load.
void CPlateLoadInspector::Load()
{
    m_rows.beginLoad();
    state().triangle = false;
    if (theProject.isValidServiceCase(m_lc)) {
        for (CElementLoadIterator it(m_lc, eePlanar, true); it; ++it) {
            // Loads on plates that are not CPlanarLoad are passed over here and in Apply, so both
            // work on the same kind of load.
            const auto* load = dynamic_cast<const CPlanarLoad*>(*it);
            if (!load)
                continue;
            m_rows.add(*load);
            // The first load sets the flag, and a later linear load on a four-node plate can only
            // clear it. Linear loads on a triangle and then on a quadrilateral give true, then
            // false, so Node 4 is shown; in the opposite order it is false from the start. Other
            // types need no such step, as several of them show no fourth corner.
            if (m_rows.count() == 1)
                state().triangle = threeNodes(*load);
            else if (m_rows.isSame(rowType) && load->type() == plLinear && !threeNodes(*load))
                state().triangle = false;
        }
    }
    m_rows.endLoad();
}

// Writes the edited rows to every selected plate load of the case and returns what ApplyEach
// reports, or false if the case is gone.
bool CPlateLoadInspector::Apply()
{
    // Checked again because the case may have been deleted since Load. The tip appears only if
    // loads were shown, so an empty inspector stays quiet.
    if (!theProject.isValidServiceCase(m_lc)) {
        if (m_rows.count() > 0)
            BVHelpPane.showTempTip(QStringLiteral("The load case of these loads is no longer in the project."), true);
        return false;
    }
    // The loads are gathered before the first change, so that no iterator is still walking the
    // case while the controller modifies it.
    std::vector<CPlanarLoad*> loads;
    for (CElementLoadIterator it(m_lc, eePlanar, true); it; ++it)
        if (auto* load = dynamic_cast<CPlanarLoad*>(*it))
            loads.push_back(load);
    // Load by load: the magnitude group holds every pressure and definition, and each load keeps
    // its own in the rows not edited.
    return m_rows.ApplyEach(
        loads,
        [this](CPlanarLoad* load, const CPlanarLoad& changed, QString* reason) {
            // The service case goes along with the load, and a refusal comes back as text through
            // reason.
            return DialogController().modify(m_lc, load, changed, reason);
        },
        [this] {
            // A type comes with its pressures and definitions; a corner pressure with the type (a
            // pressure typed on a uniform load keeps it uniform).
            if (m_rows.isEdited(rowType))
                CData::setCopyFlag(CLoad::flagMagnitude, true);
            // Covers the four corners, rowNode1 to rowNode1 + 3. Their rows set only the magnitude
            // flag by themselves, so the type flag has to be added here.
            for (int row = rowNode1; row < rowNode1 + 4; ++row)
                if (m_rows.isEdited(row))
                    CData::setCopyFlag(CLoad::flagType, true);
        });
}
