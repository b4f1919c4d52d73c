/*
 * Builds the property grid for the area loads of one service case from a static row table and hide
 * rules. A load's variation is an array of three vectors, each holding a point in x, y, z and the
 * pressure there in w; the axis, coordinate and pressure rows unpack this array, change a part and
 * write it back whole. Load and Apply both ask the project whether the stored case still exists
 * before they walk its loads. Apply then modifies the loads one at a time, after widening the set
 * of copied properties where some must travel together.
 */
#include "dialogs/inspectors/AreaLoadInspector.h"

#include "QMTData/Area.h"
#include "QMTData/AreaLoadIterator.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "dialogs/entry/LoadCaseEntries.h"
#include "toolkit/core/MainWnd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using ALI = CAreaLoadInspector;
using R = TInspectorRows<CAreaLoad>;

// The plain base state is enough, as no row here depends on extra results of Load; inspectors for
// different cases share it.
CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

bool always(const CAreaLoad&, const CAreaLoad&)
{
    return true;
}

// The case of the load when it is a wind service case of the project.
const CServiceCase* windCase(const CAreaLoad& l)
{
    // The project confirms the case before it is asked for its kind. Callers get null for an
    // unknown case as well as for one that is not wind, so a single test covers both.
    const CServiceCase* lc = theProject.isValidServiceCase(l.loadCase());
    return lc && lc->isWindLoad() ? lc : nullptr;
}

// Returns a copy, so a change has no effect on the load until the array goes back through
// setMagnitudes.
std::array<CVector3D, 3> magnitudes(const CAreaLoad& l)
{
    std::array<CVector3D, 3> p;
    l.getMagnitudes(p.data());
    return p;
}

// The start (0) or end (1) point's coordinate along the varying axis, and typing it: the other
// two components of all three points become 0, the pressures stay.
template <int Point>
TInspectorRow<CAreaLoad> coordinateRow(const char* label)
{
    TInspectorRow<CAreaLoad> row{
        .label = label, .cell = ctText, .helpId = 20013, .copyFlag = CLoad::flagMagnitude, .unit = unLength};
    row.number = [](const CAreaLoad& l) { return magnitudes(l)[Point].coordinate(ALI::VaryingAxis(l)); };
    row.setNumber = [](CAreaLoad& l, double v) {
        // Found before anything is changed: once components have been cleared, the same question
        // could give another axis.
        const int axis = ALI::VaryingAxis(l);
        std::array<CVector3D, 3> p = magnitudes(l);
        for (CVector3D& q : p) {
            // With y as the axis, a point (3, 7, 2) becomes (0, 7, 0). This puts all three points
            // on one line along the axis.
            const double keep = q.coordinate(axis);
            q.set(axis == 0 ? keep : 0.0, axis == 1 ? keep : 0.0, axis == 2 ? keep : 0.0);
        }
        // Now only the edited point gets the typed value: with points at 0 and 7 on y, typing 10
        // as the end gives (0, 0, 0) and (0, 10, 0).
        CVector3D& q = p[Point];
        q.set(axis == 0 ? v : 0.0, axis == 1 ? v : 0.0, axis == 2 ? v : 0.0);
        l.setMagnitudes(p.data());
        return true;
    };
    return row;
}

// The pressure at the start (0) or end (1) of a linear variation.
template <int Point>
TInspectorRow<CAreaLoad> pressureRow(const char* label)
{
    TInspectorRow<CAreaLoad> row{
        .label = label, .cell = ctText, .helpId = 20013, .copyFlag = CLoad::flagMagnitude, .unit = unPressure};
    row.number = [](const CAreaLoad& l) { return magnitudes(l)[Point].w; };
    row.setNumber = [](CAreaLoad& l, double v) {
        // Reads and writes all three vectors although one pressure changes, so the points and the
        // other pressures go back as they were.
        std::array<CVector3D, 3> p = magnitudes(l);
        p[Point].w = v;
        l.setMagnitudes(p.data());
        return true;
    };
    return row;
}

// These rows describe the load case, which the loads listed here have in common, so they have no
// setter and are not compared.
TInspectorRow<CAreaLoad> caseInfo(const char* label)
{
    TInspectorRow<CAreaLoad> row{.label = label, .helpId = MODIFY_TAB_HELP_ID};
    row.same = &always;
    return row;
}

// The order here must match the row enum, as the hide rules and RowValue address rows by number;
// single rows and ranges both depend on it.
const std::vector<TInspectorRow<CAreaLoad>>& rowTable()
{
    static const std::vector<TInspectorRow<CAreaLoad>> rows = [] {
        std::vector<TInspectorRow<CAreaLoad>> t;
        t.push_back({.label = "Area Load", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID});

        TInspectorRow<CAreaLoad> type{
            .label = "   Type:", .cell = ctDropList, .helpId = 20019, .copyFlag = CLoad::flagType};
        // The wind entry is offered only for a load in a wind service case; otherwise the list
        // ends after Linear.
        type.choices = [](const CAreaLoad& l) { return windCase(l) ? 3 : 2; };
        type.choiceName = [](const CAreaLoad&, int i) {
            static constexpr const char* names[3] = {"Uniform", "Linear", "ASCE 7 Wind"};
            return QString::fromLatin1(i >= 1 && i <= 3 ? names[i - 1] : ERROR_TEXT);
        };
        // Stored types count from 0 and list entries from 1: type 0 shows as Uniform, and choosing
        // entry 2 stores type 1.
        type.choice = [](const CAreaLoad& l) { return int(l.loadType()) + 1; };
        type.choose = [](CAreaLoad& l, int i) {
            l.loadType(i - 1);
            return true;
        };
        t.push_back(type);

        TInspectorRow<CAreaLoad> applyTo{
            .label = "   Apply To:", .cell = ctDropList, .helpId = 20009, .copyFlag = CAreaLoad::flagPlacement};
        applyTo.choices = [](const CAreaLoad&) { return 2; };
        applyTo.choiceName = [](const CAreaLoad&, int i) {
            return QString::fromLatin1(i == 1 ? "Members" : i == 2 ? "Plates" : ERROR_TEXT);
        };
        applyTo.choice = [](const CAreaLoad& l) { return l.loadPlates() ? 2 : 1; };
        applyTo.choose = [](CAreaLoad& l, int i) {
            l.loadPlates(i == 2);
            return true;
        };
        t.push_back(applyTo);

        TInspectorRow<CAreaLoad> direction{.label = "   Direction:",
                                           .cell = ctDropList,
                                           .helpId = MODIFY_TAB_HELP_ID,
                                           .copyFlag = CAreaLoad::flagDirection};
        // With fewer than two directions there is nothing to choose, so the list becomes a plain
        // read-only cell.
        direction.cellOf = [](const R& r, int row) {
            return r.scratch().directionAxisCount() >= 2 ? r.rowOf(row).cell : ctReadOnly;
        };
        direction.choices = [](const CAreaLoad& l) { return l.directionAxisCount(); };
        direction.choiceName = [](const CAreaLoad& l, int i) {
            return i >= 1 && i <= l.directionAxisCount() ? l.directionAxisName(i - 1) : QString::fromLatin1(ERROR_TEXT);
        };
        direction.choice = [](const CAreaLoad& l) {
            const int i = l.directionAxisIndex(l.loadDirection());
            return i < 0 ? 2 : i + 1;
        };
        direction.choose = [](CAreaLoad& l, int i) {
            // The length of the list comes from the load itself, so the entry is tested against
            // this load before it is lowered to an index from 0.
            if (i < 1 || i > l.directionAxisCount())
                return false;
            l.loadDirection(l.directionAxisDirection(i - 1));
            return true;
        };
        // Compares the directions and not the list positions, because the lists are made per load
        // and the same entry could name different directions.
        direction.same = [](const CAreaLoad& a, const CAreaLoad& b) { return a.loadDirection() == b.loadDirection(); };
        t.push_back(direction);

        TInspectorRow<CAreaLoad> area{.label = "   Area Loaded:", .helpId = 20006};
        // A load without an area shows an empty cell.
        area.text = [](const CAreaLoad& l) { return l.area() ? l.area()->name() : QString(); };
        area.same = &always;
        t.push_back(area);

        t.push_back({.label = "Magnitude", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID});
        TInspectorRow<CAreaLoad> projected{
            .label = "   Projected Load:", .cell = ctCheck, .helpId = 20016, .copyFlag = CAreaLoad::flagDirection};
        projected.flag = [](const CAreaLoad& l) { return l.onProjectedArea(); };
        projected.setFlag = [](CAreaLoad& l, bool on) { l.onProjectedArea(on); };
        projected.same = &always;
        t.push_back(projected);
        TInspectorRow<CAreaLoad> corridor{.label = "   Corridor Pressure:",
                                          .cell = ctText,
                                          .helpId = 20007,
                                          .copyFlag = CLoad::flagMagnitude,
                                          .unit = unPressure};
        corridor.number = [](const CAreaLoad& l) { return l.corridorMagnitude(); };
        corridor.setNumber = [](CAreaLoad& l, double v) {
            l.corridorMagnitude(v);
            return true;
        };
        t.push_back(corridor);
        TInspectorRow<CAreaLoad> uniform{.label = "   Uniform Pressure:",
                                         .cell = ctText,
                                         .helpId = 20020,
                                         .copyFlag = CLoad::flagMagnitude,
                                         .unit = unPressure};
        // Reading takes the index alone; writing takes the value first and the index second.
        uniform.number = [](const CAreaLoad& l) { return l.magnitude(0); };
        uniform.setNumber = [](CAreaLoad& l, double v) {
            l.magnitude(v, 0);
            return true;
        };
        t.push_back(uniform);

        TInspectorRow<CAreaLoad> axis{
            .label = "   Linear Axis:", .cell = ctDropList, .helpId = 20012, .copyFlag = CLoad::flagMagnitude};
        axis.choices = [](const CAreaLoad& l) { return l.linearAxisCount(); };
        axis.choiceName = [](const CAreaLoad& l, int i) {
            return i >= 1 && i <= l.linearAxisCount() ? l.linearAxisName(i - 1) : QString::fromLatin1(ERROR_TEXT);
        };
        axis.choice = [](const CAreaLoad& l) {
            // The axis is not stored on its own: it is worked back from the vector between start
            // and end, so these two points must not coincide if it is to be recognized.
            const std::array<CVector3D, 3> p = magnitudes(l);
            return l.linearAxisIndex(p[1] - p[0]) + 1;
        };
        // A new axis starts the variation over: from the origin to 120 along the axis, the
        // pressures kept.
        axis.choose = [](CAreaLoad& l, int i) {
            if (i < 1 || i > l.linearAxisCount())
                return false;
            // Taken from the load first so that the three pressures in w survive; only the
            // positions are set anew below.
            std::array<CVector3D, 3> p = magnitudes(l);
            p[0].set(0.0, 0.0, 0.0);
            // The length has to differ from zero, or the new axis could not be read back from the
            // points. For a direction (1, 0, 0) the end lies at (120, 0, 0).
            const CVector3D end = l.linearAxisDirection(i - 1) * 120.0;
            p[1].set(end.x, end.y, end.z);
            p[2].set(0.0, 0.0, 0.0);
            l.setMagnitudes(p.data());
            return true;
        };
        // Compares both points and not just the axis, so two loads along x with different extents
        // count as different.
        axis.same = [](const CAreaLoad& a, const CAreaLoad& b) {
            const std::array<CVector3D, 3> p = magnitudes(a), q = magnitudes(b);
            return p[0] == q[0] && p[1] == q[1];
        };
        t.push_back(axis);
        t.push_back(coordinateRow<0>("   Start Coordinate:"));
        t.push_back(pressureRow<0>("   Start Pressure:"));
        t.push_back(coordinateRow<1>("   End Coordinate:"));
        t.push_back(pressureRow<1>("   End Pressure:"));

        TInspectorRow<CAreaLoad> surface{
            .label = "   Wind Surface:", .cell = ctDropList, .helpId = 20076, .copyFlag = CAreaLoad::flagWindSurface};
        surface.choices = [](const CAreaLoad&) { return 7; };
        surface.choiceName = [](const CAreaLoad&, int i) {
            // The seven names are indexed from 0 and the entries from 1, the same shift that the
            // stored surface gets below.
            return QString::fromLatin1(i >= 1 && i <= 7 ? windAreaNames[i - 1] : ERROR_TEXT);
        };
        surface.choice = [](const CAreaLoad& l) { return l.windSurface() + 1; };
        surface.choose = [](CAreaLoad& l, int i) {
            l.windSurface(i - 1);
            return true;
        };
        t.push_back(surface);
        TInspectorRow<CAreaLoad> outward{
            .label = "   Is Outward?", .cell = ctCheck, .helpId = 20071, .copyFlag = CAreaLoad::flagWindSurface};
        outward.flag = [](const CAreaLoad& l) { return l.areaNormalIsOutward(); };
        outward.setFlag = [](CAreaLoad& l, bool on) { l.areaNormalIsOutward(on); };
        outward.same = &always;
        t.push_back(outward);
        TInspectorRow<CAreaLoad> wind{.label = "   Magnitude:", .helpId = 20021};
        wind.text = [](const CAreaLoad& l) { return l.getWindDescription(true); };
        t.push_back(wind);
        TInspectorRow<CAreaLoad> roof{.label = "   Roof Angle:", .helpId = 20075, .unit = unAngle};
        roof.number = [](const CAreaLoad& l) { return l.theta(); };
        t.push_back(roof);

        t.push_back({.label = "Load Case", .cell = ctSection, .helpId = 20468});
        TInspectorRow<CAreaLoad> name{.label = "    Name:", .cell = ctEllipsis, .helpId = 20468};
        // A load without a case gives an empty name here, whereas the wind rows below need a valid
        // wind case.
        name.text = [](const CAreaLoad& l) { return l.loadCase() ? l.loadCase()->name() : QString(); };
        name.same = &always;
        t.push_back(name);
        TInspectorRow<CAreaLoad> exposure = caseInfo("    Exposure:");
        exposure.text = [](const CAreaLoad& l) {
            // Relies on a wind case being there, as do the getters below: RowValue answers for
            // these rows itself when there is none. The clamp keeps the index inside the three
            // names, so a stored 5 would read as entry 2.
            const int i = std::clamp(windCase(l)->windLoadDesign().exposureCategory, 0, 2);
            return QString::fromLatin1(WindCategoryNames[i]);
        };
        t.push_back(exposure);
        TInspectorRow<CAreaLoad> enclosure = caseInfo("    Enclosure:");
        enclosure.text = [](const CAreaLoad& l) {
            // Only two names exist, so anything below 0 reads as the first and anything above 1 as
            // the second.
            const int i = std::clamp(windCase(l)->windLoadDesign().enclosure, 0, 1);
            return QString::fromLatin1(EnclosureNames[i]);
        };
        t.push_back(enclosure);
        TInspectorRow<CAreaLoad> width = caseInfo("    Projected Width:");
        width.unit = unLength;
        width.number = [](const CAreaLoad& l) { return windCase(l)->windLoadDesign().projectedWidth; };
        t.push_back(width);
        TInspectorRow<CAreaLoad> side = caseInfo("    Side Length:");
        side.unit = unLength;
        side.number = [](const CAreaLoad& l) { return windCase(l)->windLoadDesign().sideLength; };
        t.push_back(side);
        TInspectorRow<CAreaLoad> internal = caseInfo("    Internal Pressure:");
        internal.text = [](const CAreaLoad& l) {
            const double p = windCase(l)->windLoadDesign().internalPressure;
            // The zero test must come first, as a pressure of 0 is not negative and would
            // otherwise read "Outward". A value of -0.2 gives "Inward".
            return QString::fromLatin1(zero(p) ? "None" : p < 0 ? "Inward" : "Outward");
        };
        t.push_back(internal);
        TInspectorRow<CAreaLoad> roofLoad = caseInfo("    Roof Load:");
        roofLoad.text = [](const CAreaLoad& l) {
            return QString::fromLatin1(windCase(l)->windLoadDesign().roofSecondValue ? "Second Value" : "First Value");
        };
        t.push_back(roofLoad);
        // Debug builds stop here when a row was added without adapting the enum; a wrong order
        // with the right count goes unnoticed.
        Q_ASSERT(int(t.size()) == ALI::rowCount);
        return t;
    }();
    return rows;
}

// The magnitude rows are one long block of which each load type needs a different part, so the
// rules cut away what does not fit the type. The case rows at the end depend on the load case
// alone.
const std::vector<THideRule<CAreaLoad>>& hideRules()
{
    static const std::vector<THideRule<CAreaLoad>> rules = [] {
        std::vector<THideRule<CAreaLoad>> h;
        // With mixed types no part of the block fits all loads. The type row stays, so the loads
        // can be given a common type.
        h.push_back({.when = [](const R& r) { return !r.isSame(ALI::rowType); },
                     .rows = {{ALI::rowUniform, ALI::rowRoofAngle}}});
        // The type of the scratch load speaks for the others only when the types agree, so this
        // rule and the ones for linear and wind loads test that first.
        h.push_back(
            {.when =
                 [](const R& r) { return r.isSame(ALI::rowType) && r.scratch().loadType() == CAreaLoad::altUniform; },
             .rows = {{ALI::rowLinearAxis, ALI::rowRoofAngle}}});
        // Leaves the axis, the two coordinates and the two pressures for a linear load.
        h.push_back(
            {.when =
                 [](const R& r) { return r.isSame(ALI::rowType) && r.scratch().loadType() == CAreaLoad::altLinear; },
             .rows = {ALI::rowCorridor, ALI::rowUniform, {ALI::rowWindSurface, ALI::rowRoofAngle}}});
        // Removes everything from the projected check box to the end pressure, so that a wind load
        // keeps only its surface rows.
        h.push_back(
            {.when = [](const R& r) { return r.isSame(ALI::rowType) && r.scratch().loadType() == CAreaLoad::altWind; },
             .rows = {{ALI::rowProjected, ALI::rowEndPressure}}});
        // 4 and 5 are stored surface numbers, that is, entries 5 and 6 of the list; the roof angle
        // is shown for these two alone.
        h.push_back({.when =
                         [](const R& r) {
                             const CAreaLoad& l = r.scratch();
                             return r.isSame(ALI::rowType) && l.loadType() == CAreaLoad::altWind && l.windSurface() != 4
                                 && l.windSurface() != 5;
                         },
                     .rows = {ALI::rowRoofAngle}});
        h.push_back({.when = [](const R& r) { return r.scratch().loadPlates(); }, .rows = {ALI::rowProjected}});
        // Looks at the case and not at the load type, so a uniform load in a wind case still shows
        // the exposure and the rows after it.
        h.push_back({.when = [](const R& r) { return !windCase(r.scratch()); },
                     .rows = {{ALI::rowExposure, ALI::rowRoofLoad}}});
        return h;
    }();
    return rules;
}

const TInspectorTable<CAreaLoad>& table()
{
    static const TInspectorTable<CAreaLoad> t{.rows = rowTable(), .hide = hideRules(), .groupLabel = ALI::UndoLabel};
    return t;
}

} // namespace

// Keeps a plain pointer without owning the case. The case may leave the project while the
// inspector is open, so Load and Apply check it again before use.
CAreaLoadInspector::CAreaLoadInspector(CServiceCase* lc) : m_rows(table(), state()), m_lc(lc)
{
}

int CAreaLoadInspector::VaryingAxis(const CAreaLoad& load)
{
    const std::array<CVector3D, 3> p = magnitudes(load);
    // The axis the variation runs along; between coincident points the first axis either point
    // lies off.
    const CVector3D span = p[1] - p[0];
    // Takes the component with the greatest size, whatever its sign: a span (3, -8, 0) gives 1. On
    // a tie the lower axis wins, because a later one must be strictly greater.
    if (!span.is_zero()) {
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (std::fabs(span.coordinate(a)) > std::fabs(span.coordinate(axis)))
                axis = a;
        return axis;
    }
    // Keeps the axis when start and end are typed alike: with both at (0, 10, 0), x is zero and y
    // is not, so the answer is 1. z needs no test, as it is what remains, even for two points at
    // the origin.
    for (int axis = 0; axis < 2; ++axis)
        if (!zero(p[0].coordinate(axis)) || !zero(p[1].coordinate(axis)))
            return axis;
    return 2;
}

void CAreaLoadInspector::Load()
{
    m_rows.beginLoad();
    // For a case no longer in the project nothing is added, and the inspector ends up with a count
    // of 0.
    if (theProject.isValidServiceCase(m_lc))
        for (CAreaLoadIterator it(m_lc, true); it; ++it)
            if (*it)
                m_rows.add(**it);
    m_rows.endLoad();
}

QString CAreaLoadInspector::RowValue(int row)
{
    // The headings have no value of their own; this one is used to show how many loads are being
    // edited.
    if (row == rowAreaLoad)
        return QStringLiteral("%1 Load(s)").arg(m_rows.count());
    if (row == rowLoadCase)
        return QStringLiteral(" ");
    // Keeps the getters of the wind rows from running without a wind case, since they use it
    // directly. The name row is left out of the range because it works for any case.
    if (row > rowCaseName && row <= rowRoofLoad && !windCase(m_rows.scratch()))
        return QStringLiteral("Invalid Case!");
    return m_rows.RowValue(row);
}

int CAreaLoadInspector::EllipsisPressed(int row)
{
    // 2 means that nothing was changed, here and in the test below. An empty inspector has to stop
    // at this point, as there is no loaded load to take the case from.
    if (row != rowCaseName || !m_rows.IsRowShown(row) || m_rows.count() == 0)
        return 2;
    CLoadCase* lc = m_rows.scratch().loadCase();
    // The cast gives null when the main window is absent or is not a Qt widget, and the dialog is
    // then not opened.
    auto* parent = dynamic_cast<QWidget*>(AfxGetMainWnd());
    if (!lc || !parent)
        return 2;
    // What the dialog changes it applies itself; this inspector then only reloads (Apply finds
    // no edit of its own).
    const CResourceHandleScope resources(BVDialogModule());
    // The resource scope is a named local object, so it lasts until the dialog has closed and its
    // result is known.
    return EditLoadCaseDialog(parent, lc);
}

bool CAreaLoadInspector::Apply()
{
    // Fails in silence when no loads were shown; the message appears only if the user was looking
    // at loads that can no longer be changed.
    if (!theProject.isValidServiceCase(m_lc)) {
        if (m_rows.count() > 0)
            BVHelpPane.showTempTip(QStringLiteral("The load case of these loads is no longer in the project."), true);
        return false;
    }
    // The list is complete before the first load is modified, so no iterator is walking the case
    // while its loads change.
    std::vector<CAreaLoad*> loads;
    for (CAreaLoadIterator it(m_lc, true); it; ++it)
        if (*it)
            loads.push_back(*it);
    // Load by load: the magnitude group holds every pressure and the variation, and each load
    // keeps its own in the rows not edited.
    const bool ok = m_rows.ApplyEach(
        loads,
        [this](CAreaLoad* load, const CAreaLoad& changed, QString* reason) {
            // Gets the load in the model together with a separate changed version, and passes the
            // reason on so that a refusal can be explained.
            return DialogController().modify(m_lc, load, changed, reason);
        },
        [this] {
            // With a single load everything may be copied, as there is no second load whose own
            // values could be overwritten. With several, only the flagged groups go across.
            if (m_rows.count() == 1)
                CData::setCopyFlag(CLoad::flagAll, true);
            // The type, the pressures and the variation travel together.
            if (CData::isCopyFlagSet(CLoad::flagType) || CData::isCopyFlagSet(CLoad::flagMagnitude)) {
                // Setting both flags covers either start: an edit of the type alone brings the
                // points and pressures along, and an edited pressure brings the type it belongs
                // to.
                CData::setCopyFlag(CLoad::flagType, true);
                CData::setCopyFlag(CLoad::flagMagnitude, true);
            }
        });
    // Without the engine's background set-up the next analysis needs it done now.
    if (ok && theEngine.isBackgroundFEAThreadDisabled())
        theEngine.doSetupFEAThreadedTask();
    return ok;
}
