/*
 * Maps inspector rows onto the drawing grid whose index is kept in gState. The fixed rows come
 * from a static table of functions that look the current grid up on each call, and a list of hide
 * rules picks the rows that suit its kind and visibility. Rows from firstSegmentRow up are not in
 * the table: segmentRows() rebuilds them at each query and segmentAt() picks one. An accepted edit
 * goes through a setter of the grid or a change of gState and ends in Apply(), whose message may
 * replace the inspector, so whatever must outlast it is stored before that call.
 */
#include "dialogs/inspectors/GridInspector.h"

#include "QMTCore/GridManager.h"
#include "QMTCore/IrregularGrid.h"
#include "QMTCore/RectangularGrid.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/ShellMessages.h"
#include "dialogs/inspectors/GridManagerDlg.h"

#include <QApplication>

namespace {

using G = CGridInspector;
using Rows = TInspectorRows<SGridView>;
using Row = TInspectorRow<SGridView>;
using Rule = THideRule<SGridView>;

const char* const kInvalidGrid = "Invalid Grid";
const char* const kNotAvailable = "-NA-";

// The shared state: the sections' collapsed flags (only "Visibility" is kept from one inspector
// to the next) and the current grid.
class CGridInspectorState : public CInspectorClassState
{
public:
    void reset() override
    {
        CInspectorClassState::reset();
        currentGrid = 1;
    }
    int currentGrid = 1;
};
CGridInspectorState gState;

// Looks the grid up by index on every call instead of keeping a pointer, so grids added or removed
// in the grid manager are picked up at once. The result is null for an index outside the list,
// which callers have to test.
CGraphicGrid* current()
{
    return theGridManager.grid(gState.currentGrid);
}
bool isKind(ETGridKind kind)
{
    const CGraphicGrid* g = current();
    return g && g->kind() == kind;
}
// Only a rectangular grid can match. In a structure that is not planar, an XZ grid passes ruleX()
// and ruleZ() but not ruleY().
bool isRectType(std::initializer_list<ETGraphicGridType> types)
{
    const CGraphicGrid* g = current();
    if (!g || g->kind() != gkRectangular)
        return false;
    for (ETGraphicGridType t : types)
        if (g->type() == t)
            return true;
    return false;
}

// The directions a row speaks of, by the current grid's kind.
bool ruleX()
{
    return isRectType({ggtRectXY, ggtRectXZ, ggtRect3D, ggtLineX});
}
bool ruleY()
{
    return isRectType({ggtRectXY, ggtRectYZ, ggtRect3D, ggtLineY});
}
bool ruleZ()
{
    return !theStructure.planar && (isRectType({ggtRectYZ, ggtRectXZ, ggtRect3D, ggtLineZ}) || isKind(gkPolar));
}
bool ruleR()
{
    return isKind(gkPolar) || isKind(gkSpherical);
}
bool ruleSectors()
{
    return isKind(gkPolar);
}
bool rulePhi()
{
    return isKind(gkSpherical);
}

bool visible()
{
    const CGraphicGrid* g = current();
    return g && g->isVisible();
}

// --- values shown
template <int Axis>
double spacingOf(const SGridView&)
{
    // Axis is a slot of the grid's point, not a fixed direction: slot 0 serves X or R, slot 1 Y or
    // the polar sectors, slot 2 Z or Phi. This is why two rows can share one function.
    return current() ? current()->spacing().coordinate(Axis) : 0.0;
}
template <int Axis>
double originOf(const SGridView&)
{
    return current() ? current()->origin().coordinate(Axis) : 0.0;
}
template <int Axis>
double divisionsOf(const SGridView&)
{
    return current() ? current()->divisions().coordinate(Axis) : 0.0;
}
template <int Axis>
double rotationOf(const SGridView&)
{
    return current() ? current()->rotation().coordinate(Axis) : 0.0;
}

// --- edits (the number is already read in the row's unit)
bool refuse(QString& error, const char* text)
{
    error = QString::fromLatin1(text);
    return false;
}

template <int Axis>
bool setSpacing(CGraphicGrid& g, double value, QString& error)
{
    if (Axis == 1 && g.kind() != gkRectangular)
        return refuse(error, kInvalidGrid);
    if (Axis == 2 && g.kind() != gkRectangular && g.kind() != gkPolar && g.kind() != gkSpherical)
        return refuse(error, kInvalidGrid);
    CPoint3D spacing = g.spacing();
    spacing.setCoordinate(Axis, value);
    if (Axis == 2 && g.kind() != gkSpherical) {
        // A level spacing asks for a level; none leaves the grid flat.
        CPoint3D divisions = g.divisions();
        // Typing 3 into a flat grid (divisions.z 0) gives one level at a spacing of 3; with 4
        // levels already there the count stays 4. Typing 0 or less clears levels and spacing
        // together. The cleared spacing.z reaches the grid only through setSpacing() below. A
        // spherical grid skips this, as its slot 2 is the Phi angle.
        if (value > 0.0 && divisions.z < 1)
            divisions.z = 1;
        else if (value <= 0.0)
            divisions.z = spacing.z = 0.0;
        g.setDivisions(divisions);
    }
    g.setSpacing(spacing);
    return true;
}

// Reads the whole point, replaces one coordinate and writes it back, so that the other two keep
// their values. setPoints() and setRotation() work the same way.
template <int Axis>
bool setOrigin(CGraphicGrid& g, double value, QString&)
{
    CPoint3D origin = g.origin();
    origin.setCoordinate(Axis, value);
    g.setOrigin(origin);
    return true;
}

template <int Axis>
bool setPoints(CGraphicGrid& g, double value, QString& error)
{
    // A polar grid may be flat: its levels may be 0.
    const double least = Axis == 2 && g.kind() == gkPolar ? 0.0 : 1.0;
    // A polar grid takes 0 levels, but 0 for its R-Points or Sectors is refused like any other
    // count below 1.
    if (value < least)
        return refuse(error, kInvalidGrid);
    CPoint3D divisions = g.divisions();
    divisions.setCoordinate(Axis, value);
    g.setDivisions(divisions);
    return true;
}

template <int Axis>
bool setRotation(CGraphicGrid& g, double value, QString&)
{
    CPoint3D angles = g.rotation();
    angles.setCoordinate(Axis, value);
    g.setRotationUsingAngles(angles);
    return true;
}

// The segment list of a direction with a new count: the sizes it had, then the last of them
// again (120.0 when it had none).
CTArray<double> resized(const CTArray<double>& old, int count)
{
    // Entries count from 1. Sizes 10 and 20 resized to 4 give 10, 20, 20, 20; resized to 1 they
    // give 10; resized to 0 the list is empty.
    CTArray<double> sizes;
    for (int i = 1; i <= count; ++i)
        sizes.Add(i <= old.count ? old[i] : old.count > 0 ? old[old.count] : CIrregularGrid::DefaultSegment);
    return sizes;
}

template <int Axis>
bool setSegments(CGraphicGrid& g, double value, QString& error)
{
    if (value < 0.0)
        return refuse(error, "Must be >=0");
    auto* irregular = dynamic_cast<CIrregularGrid*>(&g);
    if (!irregular)
        return refuse(error, kInvalidGrid);
    CTArray<double> lists[3] = {irregular->pointSpacings(0), irregular->pointSpacings(1), irregular->pointSpacings(2)};
    // Adding 0.5 and cutting off rounds the count: 2.6 becomes 3 and 2.4 becomes 2. The cap at
    // MaxDivisions is taken while the number is still a double, so a huge entry cannot overflow
    // the int.
    lists[Axis] = resized(lists[Axis], int(std::min(value + 0.5, double(CGraphicGrid::MaxDivisions))));
    return irregular->setPointSpacings(g.origin(), lists[0], lists[1], lists[2]) || refuse(error, kInvalidGrid);
}

// A text row: the number in the row's unit, then the edit of the current grid.
using GridEdit = bool (*)(CGraphicGrid&, double, QString&);
// Unit and edit are template arguments, so each row gets a plain function for setText with nothing
// captured. The text is parsed without a range; limits such as the least point count are left to
// the edit, which knows the grid's kind.
template <ETUnit Unit, GridEdit Edit>
bool typed(SGridView&, const QString& text, QString& error)
{
    CGraphicGrid* g = current();
    if (!g)
        return refuse(error, kInvalidGrid);
    ETUnitError why = ueNone;
    const double value = Units::parse(Unit, text, why, urAny);
    if (why != ueNone) {
        error = Units::lastParseMessage();
        return false;
    }
    return Edit(*g, value, error);
}

// --- checks
template <int Grid>
bool gridShown(const SGridView&)
{
    const CGraphicGrid* g = theGridManager.grid(Grid);
    return g && g->isVisible();
}
template <int Grid>
void showGrid(SGridView&, bool on)
{
    if (CGraphicGrid* g = theGridManager.grid(Grid))
        g->setVisibility(on);
}
template <int Grid>
QString gridName(const SGridView&)
{
    const CGraphicGrid* g = theGridManager.grid(Grid);
    return g ? g->name() : QString::fromLatin1(kNotAvailable);
}

// --- the current grid's list
int gridCount(const SGridView&)
{
    return theGridManager.gridCount();
}
QString gridNameAt(const SGridView&, int k)
{
    const CGraphicGrid* g = theGridManager.grid(k);
    return g ? g->name() : QString::fromLatin1(kInvalidGrid);
}
int currentIndex(const SGridView&)
{
    return gState.currentGrid;
}

#define BV_SECTION(text, help)                                                                                         \
    Row                                                                                                                \
    {                                                                                                                  \
        .label = text, .cell = ctSection, .helpId = help                                                               \
    }
#define BV_GRID_CHECK(n)                                                                                               \
    Row                                                                                                                \
    {                                                                                                                  \
        .label = "   " #n ":", .cell = ctCheck, .helpId = 20769, .labelOf = &gridName<n>, .flag = &gridShown<n>,       \
        .setFlag = &showGrid<n>, .yes = "Shown", .no = "Hidden"                                                        \
    }
#define BV_NUMBER(text, help, unitKind, value, edit)                                                                   \
    Row                                                                                                                \
    {                                                                                                                  \
        .label = text, .cell = ctText, .helpId = help, .unit = unitKind, .number = value,                              \
        .setText = &typed<ETUnit(unitKind), edit>                                                                      \
    }

// The place in this array is the row number, counted from 1: the grid manager is row 1 and the Z
// segment count row 39. The enum in the header and the hide rules, with bare numbers such as 24
// and 35, rely on it, so a row put in the middle means changing them all.
const Row kRows[] = {
    {.label = "Grid Manager",
     .cell = ctEllipsis,
     .helpId = 20769,
     .text = [](const SGridView&) { return QStringLiteral("Add or Remove"); }},
    BV_SECTION("Visibility", 20769),
    BV_GRID_CHECK(1),
    BV_GRID_CHECK(2),
    BV_GRID_CHECK(3),
    BV_GRID_CHECK(4),
    BV_GRID_CHECK(5),
    BV_GRID_CHECK(6),
    BV_GRID_CHECK(7),
    BV_GRID_CHECK(8),
    BV_SECTION("Edit Grid", 20371),
    {.label = "   Current Grid",
     .cell = ctDropList,
     .helpId = 20220,
     .choices = &gridCount,
     .choiceName = &gridNameAt,
     .choice = &currentIndex},
    {.label = "   Visible",
     .cell = ctCheck,
     .helpId = 20389,
     .flag = [](const SGridView&) { return visible(); },
     .setFlag =
         [](SGridView&, bool on) {
             if (current())
                 current()->setVisibility(on);
         }},
    {.label = "   Big Dots",
     .cell = ctCheck,
     .helpId = 20370,
     .flag = [](const SGridView&) { return current() && current()->isBigDots(); },
     .setFlag =
         [](SGridView&, bool on) {
             if (current())
                 current()->setBigDots(on);
         },
     .yes = "",
     .no = ""},
    BV_SECTION("Spacing", 20386),
    BV_NUMBER("   X-Spacing", 20393, unLength, &spacingOf<0>, &setSpacing<0>),
    BV_NUMBER("   Y-Spacing", 20397, unLength, &spacingOf<1>, &setSpacing<1>),
    BV_NUMBER("   Z-Spacing", 20401, unLength, &spacingOf<2>, &setSpacing<2>),
    BV_NUMBER("   R-Spacing", 20384, unLength, &spacingOf<0>, &setSpacing<0>),
    BV_NUMBER("   Phi-Spacing", 20380, unAngle, &spacingOf<2>, &setSpacing<2>),
    BV_SECTION("Location", 20374),
    BV_NUMBER("   X-Location", 20390, unLength, &originOf<0>, &setOrigin<0>),
    BV_NUMBER("   Y-Location", 20394, unLength, &originOf<1>, &setOrigin<1>),
    BV_NUMBER("   Z-Location", 20398, unLength, &originOf<2>, &setOrigin<2>),
    BV_SECTION("Extents", 20377),
    BV_NUMBER("   X-Points", 20391, unNumber, &divisionsOf<0>, &setPoints<0>),
    BV_NUMBER("   Y-Points", 20395, unNumber, &divisionsOf<1>, &setPoints<1>),
    BV_NUMBER("   Z-Points", 20399, unNumber, &divisionsOf<2>, &setPoints<2>),
    BV_NUMBER("   R-Points", 20383, unNumber, &divisionsOf<0>, &setPoints<0>),
    BV_NUMBER("   Sectors", 20387, unNumber, &divisionsOf<1>, &setPoints<1>),
    BV_NUMBER("   Phi-Points", 20379, unNumber, &divisionsOf<2>, &setPoints<2>),
    BV_SECTION("Orientation", 20376),
    BV_NUMBER("   X-Orientation", 20392, unAngle, &rotationOf<0>, &setRotation<0>),
    BV_NUMBER("   Y-Orientation", 20396, unAngle, &rotationOf<1>, &setRotation<1>),
    BV_NUMBER("   Z-Orientation", 20400, unAngle, &rotationOf<2>, &setRotation<2>),
    BV_SECTION("Segments", 20372),
    BV_NUMBER("   # X Segments", 20372, unNumber, &divisionsOf<0>, &setSegments<0>),
    BV_NUMBER("   # Y Segments", 20372, unNumber, &divisionsOf<1>, &setSegments<1>),
    BV_NUMBER("   # Z Segments", 20372, unNumber, &divisionsOf<2>, &setSegments<2>),
};
// Checks the count only, not the order. If fixedRows grows, firstSegmentRow has to stay one above
// it, or segment rows and table rows would share numbers.
static_assert(std::size(kRows) == G::fixedRows);

// With 3 grids, noGrid<4> to noGrid<8> hold, which hides rows 6 to 10.
template <int Grid>
bool noGrid(const Rows&)
{
    return Grid > theGridManager.gridCount();
}
bool hidden(const Rows&)
{
    return !visible();
}
bool hiddenOrIrregular(const Rows&)
{
    return !visible() || isKind(gkIrregular);
}
template <bool (*Rule)()>
bool fails(const Rows&)
{
    return !Rule();
}

// "Hide these rows when ...", in order; rows under a collapsed section are hidden after them.
const Rule kRules[] = {
    {.when = &noGrid<1>, .rows = {3}},
    {.when = &noGrid<2>, .rows = {4}},
    {.when = &noGrid<3>, .rows = {5}},
    {.when = &noGrid<4>, .rows = {6}},
    {.when = &noGrid<5>, .rows = {7}},
    {.when = &noGrid<6>, .rows = {8}},
    {.when = &noGrid<7>, .rows = {9}},
    {.when = &noGrid<8>, .rows = {10}},
    // Grids 1 to 8 have their visibility in the list above.
    {.when = [](const Rows&) { return gState.currentGrid <= 8; }, .rows = {G::rowVisible}},
    {.when = [](const Rows&) { return !visible() || !isKind(gkIrregular); }, .rows = {G::rowBigDots}},
    {.when = &hiddenOrIrregular, .rows = {{G::rowSpacing, G::rowPhiSpacing}, {G::rowExtents, G::rowPhiPoints}}},
    {.when = &hidden, .rows = {{G::rowLocation, 24}, {G::rowOrientation, 35}}},
    {.when = &fails<ruleX>, .rows = {G::rowXSpacing, G::rowXPoints}},
    {.when = &fails<ruleY>, .rows = {G::rowYSpacing, G::rowYPoints}},
    {.when = &fails<ruleZ>, .rows = {G::rowZSpacing, G::rowZPoints}},
    {.when = &fails<ruleR>, .rows = {G::rowRSpacing, G::rowRPoints}},
    {.when = &fails<ruleSectors>, .rows = {G::rowSectors}},
    {.when = &fails<rulePhi>, .rows = {G::rowPhiSpacing, G::rowPhiPoints}},
    {.when = [](const Rows&) { return !visible() || !isKind(gkIrregular); },
     .rows = {{G::rowSegments, G::rowZSegments}}},
    {.when = [](const Rows&) { return theStructure.planar; }, .rows = {G::rowZSegments}},
    // Without a valid current grid nothing is shown.
    {.when = [](const Rows&) { return !current(); }, .rows = {{1, G::fixedRows}}},
};

// For a visible XY grid in a structure that is not planar, the rules keep the X and Y rows of
// Spacing and Extents and all of Location and Orientation; the Z, R, Phi and Sectors rows of the
// first two, Big Dots and the whole Segments section are hidden.
const TInspectorTable<SGridView> kTable{.rows = kRows, .hide = kRules, .defaultHelpId = 20373};

const char* const kSegmentHeading[3] = {"X Segment Sizes", "Y Segment Sizes", "Z Segment Sizes"};

} // namespace

int CGridInspector::CurrentGrid()
{
    return gState.currentGrid;
}

// The index is stored unchecked and no message is sent. With an index outside the list current()
// is null, and the last hide rule then hides every fixed row.
void CGridInspector::SetCurrentGrid(int index)
{
    gState.currentGrid = index;
}

CGraphicGrid* CGridInspector::currentGrid()
{
    return current();
}

CGridInspector::CGridInspector(CWindowFilter* filter) : m_rows(kTable, gState)
{
    // Every section but "Visibility" opens with a new inspector.
    for (int row : {rowEditGrid, rowSpacing, rowLocation, rowExtents, rowOrientation, rowSegments})
        gState.setCollapsed(row, false);
    // One SGridView is loaded as the object behind the rows; it carries only the filter, and the
    // grid itself is reached through gState.
    m_rows.beginLoad();
    m_rows.add(SGridView{});
    m_rows.endLoad();
    SetFilter(filter);
}

// A model window is offered the grids in any structure, a result or design window only when the
// structure is not planar. With a planar structure and a result window both flags are false, so
// the return value is false.
bool CGridInspector::SetFilter(CWindowFilter* filter)
{
    m_rows.scratch().filter = filter;
    const int type = filter ? filter->windowType() : -1;
    m_spaceView = !theStructure.planar && (type == wtModel || type == wtResults || type == wtDesign);
    m_modelView = type == wtModel;
    refresh();
    return offers();
}

void CGridInspector::refresh()
{
    // A structure in the X-Y plane keeps no Z segments.
    if (auto* irregular = dynamic_cast<CIrregularGrid*>(current());
        irregular && theStructure.planar && irregular->pointSpacings(2).count > 0)
        irregular->setPointSpacings(irregular->origin(), irregular->pointSpacings(0), irregular->pointSpacings(1),
                                    CTArray<double>());
    // The hide rules read the current grid, its kind and its visibility, so the shown rows have to
    // be worked out again after any of these change.
    m_rows.UpdateShownRows();
}

// Lists the segment rows in display order, the first entry being row 40. With 2 X segments and 1 Y
// segment, all open, rows 40 to 44 are the X heading, X 1, X 2, the Y heading and Y 1. With X
// collapsed, row 41 is the Y heading instead, so a row number holds only until a heading is
// toggled or a count changes.
std::vector<CGridInspector::SSegment> CGridInspector::segmentRows()
{
    std::vector<SSegment> out;
    const auto* irregular = dynamic_cast<const CIrregularGrid*>(current());
    if (!irregular || !irregular->isVisible())
        return out;
    for (int axis = 0; axis < 3; ++axis) {
        const int n = int(irregular->divisions().coordinate(axis));
        // Rows 37 to 39 follow the axis order, so adding axis gives the matching count row. When
        // that row is hidden, by a rule or by a collapsed Segments section, the sizes of its
        // direction go too.
        if (n <= 0 || !m_rows.IsRowShown(rowXSegments + axis))
            continue;
        out.push_back({axis, 0});
        if (!m_segmentsCollapsed[axis])
            for (int k = 1; k <= n; ++k)
                out.push_back({axis, k});
    }
    return out;
}

// A row that maps to nothing comes back with axis -1 and n 0. A heading has n 0 as well, so
// callers that must tell the two apart have to test axis.
CGridInspector::SSegment CGridInspector::segmentAt(int row)
{
    const std::vector<SSegment> rows = segmentRows();
    const int at = row - firstSegmentRow;
    if (at < 0 || at >= int(rows.size()))
        return {};
    return rows[std::size_t(at)];
}

// Refreshes first, so that grids changed elsewhere since the last query are taken into account.
// Segment rows count the same for either value of shownOnly, because those under a collapsed
// heading get no number at all.
int CGridInspector::RowCount(bool shownOnly)
{
    refresh();
    return m_rows.RowCount(shownOnly) + int(segmentRows().size());
}

bool CGridInspector::IsRowShown(int row)
{
    if (row >= firstSegmentRow)
        return segmentAt(row).axis >= 0;
    return m_rows.IsRowShown(row);
}

ETCellType CGridInspector::CellType(int row)
{
    if (row >= firstSegmentRow)
        return segmentAt(row).n == 0 ? ctSection : ctText;
    return m_rows.CellType(row);
}

QString CGridInspector::RowLabel(int row)
{
    if (row >= firstSegmentRow) {
        const SSegment s = segmentAt(row);
        if (s.axis < 0)
            return QString::fromLatin1(kNotAvailable);
        return s.n == 0 ? QString::fromLatin1(kSegmentHeading[s.axis]) : QStringLiteral("Segment #%1").arg(s.n);
    }
    return m_rows.RowLabel(row);
}

QString CGridInspector::RowValue(int row)
{
    if (row >= firstSegmentRow) {
        const SSegment s = segmentAt(row);
        const auto* irregular = dynamic_cast<const CIrregularGrid*>(current());
        if (s.axis < 0 || s.n == 0 || !irregular)
            return {};
        return Units::show(unLength, irregular->pointSpacings(s.axis)[s.n], true);
    }
    // Rows outside the table are left to the engine here, before rowOf() is asked for the row's
    // entry.
    if (!m_rows.isRow(row))
        return m_rows.RowValue(row);
    // Rows of the current grid say so when there is none.
    if (row >= rowEditGrid && !current() && m_rows.rowOf(row).cell != ctSection)
        return QString::fromLatin1(kNotAvailable);
    return m_rows.RowValue(row);
}

int CGridInspector::CheckState(int row)
{
    if (row >= firstSegmentRow) {
        const SSegment s = segmentAt(row);
        // A heading gives 1 when collapsed and 0 when open, the same meaning SetCheck() gives to
        // its state; segment rows and unmatched rows give -1.
        return s.axis >= 0 && s.n == 0 ? (m_segmentsCollapsed[s.axis] ? 1 : 0) : -1;
    }
    return m_rows.CheckState(row);
}

unsigned CGridInspector::HelpId(int row)
{
    if (row < 1 || row >= firstSegmentRow)
        return 20373;
    return m_rows.HelpId(row);
}

int CGridInspector::RowUnit(int row)
{
    if (row >= firstSegmentRow)
        return segmentAt(row).n > 0 ? unLength : -1;
    return m_rows.RowUnit(row);
}

bool CGridInspector::SetText(int row, const QString& text, QString& error)
{
    error.clear();
    if (!current()) {
        error = QString::fromLatin1(kInvalidGrid);
        return false;
    }
    bool taken = false;
    if (row >= firstSegmentRow) {
        const SSegment s = segmentAt(row);
        auto* irregular = dynamic_cast<CIrregularGrid*>(current());
        // The rows were counted from divisions(), but the size goes into the pointSpacings() list,
        // so the segment number is checked against that list before it is used as an index.
        if (!irregular || s.axis < 0 || s.n < 1 || s.n > irregular->pointSpacings(s.axis).count) {
            error = QString::fromLatin1(kInvalidGrid);
            return false;
        }
        ETUnitError why = ueNone;
        // A segment has a length.
        const double size = Units::parse(unLength, text, why, urPositive);
        if (why != ueNone) {
            error = Units::lastParseMessage();
            return false;
        }
        CTArray<double> lists[3] = {irregular->pointSpacings(0), irregular->pointSpacings(1),
                                    irregular->pointSpacings(2)};
        // Works on copies, so the grid changes only if setPointSpacings() takes all three lists.
        // With X sizes 10, 20, 30 and every heading open, typing 25 in row 42 reaches segment 2
        // and hands back 10, 25, 30.
        lists[s.axis][s.n] = size;
        taken = irregular->setPointSpacings(irregular->origin(), lists[0], lists[1], lists[2]);
    } else {
        taken = m_rows.SetText(row, text, error);
    }
    if (taken)
        Apply();
    // Apply() may have replaced this inspector, so only the local result is used here.
    return taken;
}

// Only the current grid's row has a list to choose from, and index counts from 1. The choice is
// stored in the shared state before Apply(), so the inspector that takes this one's place opens on
// the newly chosen grid.
bool CGridInspector::SelectDropItem(int row, int index)
{
    if (row != rowCurrentGrid || !m_rows.IsRowShown(row) || index < 1 || index > theGridManager.gridCount())
        return false;
    gState.currentGrid = index;
    Apply();
    return true;
}

bool CGridInspector::SetCheck(int row, int state)
{
    // Opening or closing a section changes only the rows shown.
    if (row >= firstSegmentRow) {
        const SSegment s = segmentAt(row);
        if (s.axis < 0 || s.n != 0)
            return false;
        // Kept in this inspector alone, unlike the section flags in gState, so a new inspector
        // starts with these headings open. False is returned because no grid changed and Apply()
        // is not run.
        m_segmentsCollapsed[s.axis] = state != 0;
        return false;
    }
    if (!m_rows.IsRowShown(row))
        return false;
    // The engine stores the section's flag, and its result is dropped on purpose: toggling a
    // section must not be reported as an edit of the grids.
    if (m_rows.CellType(row) == ctSection) {
        m_rows.SetCheck(row, state);
        return false;
    }
    const bool taken = m_rows.SetCheck(row, state);
    if (taken)
        Apply();
    return taken;
}

// The order matters: the change is recorded first, then the shown rows are brought up to date
// while this object surely exists, and the message goes last. Callers follow the same rule and do
// nothing with their members after this call.
bool CGridInspector::Apply()
{
    DialogController().gridModify();
    refresh();
    // The Grid tab answers the message with a new inspector in place of this one: nothing of this
    // object may be used after it.
    CShellMessages::gridsChanged();
    return true;
}

// Returns 2 when the row is not the grid manager's or the dialog gives 0, and 1 after the change
// has been applied.
int CGridInspector::EllipsisPressed(int row)
{
    if (row != rowGridManager || !m_rows.IsRowShown(row))
        return 2;
    const int before = theGridManager.gridCount();
    // Inside this method the name current means this saved index and hides the function current().
    const int current = gState.currentGrid;
    const int result = GridManagerDialog(QApplication::activeWindow(), current == 1 ? 0 : current);
    if (result == 0)
        return 2;
    // The newest grid becomes current when grids were added; otherwise the current grid stays,
    // kept within the list.
    const int count = theGridManager.gridCount();
    // Going from 3 grids to 5 makes grid 5 current. Going from 5 to 2 with grid 4 current gives 2.
    // With an empty list the inner max keeps the upper bound at 1, so clamp() gets a valid range
    // and the index becomes 1. Only the net count is compared: adding one grid and removing
    // another keeps the index.
    if (count > before)
        gState.currentGrid = count;
    else
        gState.currentGrid = std::clamp(current, 1, std::max(1, count));
    Apply();
    return 1;
}
