/*
 * Describes the property grid of the selected areas as data: a table of rows with small get and
 * set functions, and a list of hide rules, both built once and handed to the shared row engine.
 * Those functions capture nothing, so what Load finds (total area, hand-made plates, span points
 * and the chosen pair) lies in one static state that they read. Load fills the engine, then the
 * points, then the plate flag, and refreshes the shown rows last because the hide rules depend on
 * all of it. Edits pass through the row setters, and Apply hands them to the engine and may start
 * the analysis set-up.
 */
#include "dialogs/inspectors/AreaInspector.h"

#include "QMTData/DBMaterial.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Structure.h"
#include "QMTData/gui/MaterialTreeDlg.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "toolkit/core/MessageBox.h"

#include <cmath>

namespace {

// The five sections and what the latest Load found.
class CAreaClassState : public CInspectorClassState
{
public:
    // Part of a static object, so the results outlive one inspector and are shared by all
    // inspectors of this class.
    CAreaInspector::SLoaded loaded;
    // Puts the point pair back to -1 and -1, which is out of range for any list; the next check
    // then searches instead of keeping an old choice.
    void reset() override
    {
        CInspectorClassState::reset();
        loaded = {};
    }
};

// Built at the first call, so it does not depend on the order in which static objects of other
// source files start up.
CAreaClassState& state()
{
    static CAreaClassState s;
    return s;
}

// Writable access for the functions in this namespace; callers outside get the same object
// read-only through CAreaInspector::Loaded.
CAreaInspector::SLoaded& loaded()
{
    return state().loaded;
}

using R = TInspectorRows<CArea>;

// Serves as the comparison of rows where a difference between areas carries no meaning, such as
// moves and totals.
bool always(const CArea&, const CArea&)
{
    return true;
}

// Compares directions only, not the position of the planes: two floors at different heights count
// as the same.
bool sameNormal(const CArea& a, const CArea& b)
{
    return a.plane().n() == b.plane().n();
}

// A heading has no getter, setter or copy flag, so there is nothing in it to read or change.
TInspectorRow<CArea> section(const char* label)
{
    return {.label = label, .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID};
}

// A move row: always zero; a typed distance along one axis (0 x, 1 y, 2 z) becomes the move.
template <int Axis>
TInspectorRow<CArea> moveRow(const char* label, int copyFlag)
{
    // Apart from the label, the copy flag is all that tells a local move from a global one here;
    // the setter below is the same for both groups.
    TInspectorRow<CArea> row{
        .label = label, .cell = ctText, .helpId = MODIFY_TAB_HELP_ID, .copyFlag = copyFlag, .unit = unLength};
    // A move is a step to carry out and not a stored property, so there is no present value to
    // show.
    row.number = [](const CArea&) { return 0.0; };
    row.setNumber = [](CArea& a, double v) {
        // Typing 12 in a y row calls moveOffset(0, 12, 0). The other axes are passed as 0, which
        // is why SetText drops the edited marks of the other move rows.
        a.moveOffset(Axis == 0 ? v : 0.0, Axis == 1 ? v : 0.0, Axis == 2 ? v : 0.0);
        return true;
    };
    row.same = &always;
    return row;
}

// An information row: a value of the first area, never compared.
TInspectorRow<CArea> info(const char* label, unsigned helpId, int unit = -1)
{
    // Without a setter or copy flag the row only displays. The unit stays -1 for rows that supply
    // text and so format their value themselves.
    TInspectorRow<CArea> row{.label = label, .helpId = helpId, .unit = unit};
    row.same = &always;
    return row;
}

// Indexed by the axis number 0 to 2 that globalInPlaneDirection gives; a negative answer must be
// caught before it gets here.
const char* const kAxisName[3] = {"X", "Y", "Z"};

// Entry k (from 1) of the span point lists: "N3:(x,y,z)", the unit after the last value only.
QString pointEntry(int k)
{
    // The stored pair falls back to 1 and 2 even when the list holds fewer than two points, so the
    // index has to be tested before it is used.
    const CAreaInspector::SLoaded& l = loaded();
    if (k < 1 || k > int(l.points.size()))
        return QStringLiteral("Error!");
    const CCoordinate& p = l.points[std::size_t(k - 1)];
    // Outside a space structure z is left out and the unit moves to y. The arg call with several
    // values fills all markers in one pass, so a node name that itself contains "%2" comes out
    // unchanged.
    if (!theStructure.space)
        return QStringLiteral("%1:(%2,%3)")
            .arg(l.names[k - 1], Units::show(unLength, p.x(), false), Units::show(unLength, p.y(), true));
    return QStringLiteral("%1:(%2,%3,%4)")
        .arg(l.names[k - 1], Units::show(unLength, p.x(), false), Units::show(unLength, p.y(), false),
             Units::show(unLength, p.z(), true));
}

// The stored pair, found again when it no longer indexes the point list.
void checkSpanPoints(const CArea& area)
{
    CAreaInspector::SLoaded& l = loaded();
    const int n = int(l.points.size());
    // Only the range is tested, not the direction: a pair in range stays even if its line no
    // longer follows the span. The search by direction is done in Load and when the global
    // direction is switched off.
    if (l.spanFrom >= 1 && l.spanFrom <= n && l.spanTo >= 1 && l.spanTo <= n)
        return;
    if (!CAreaInspector::FindSpanPoints(area, l.points, l.spanFrom, l.spanTo)) {
        // The two lists need some pair to show when no line fits. If the list is too short for it,
        // pointEntry answers "Error!" for the missing entry.
        l.spanFrom = 1;
        l.spanTo = 2;
    }
}

// A new pair from to for the span direction: two distinct points whose line lies in the area's
// plane; false (nothing changes) otherwise.
bool chooseSpanPoints(CArea& area, int from, int to)
{
    CAreaInspector::SLoaded& l = loaded();
    const int n = int(l.points.size());
    // The range test has to come before the indexing below. Equal indices are refused here, while
    // two different entries on the same spot are caught by the distance test.
    if (from < 1 || from > n || to < 1 || to > n || from == to)
        return false;
    const CCoordinate& p = l.points[std::size_t(from - 1)];
    const CCoordinate& q = l.points[std::size_t(to - 1)];
    // A node and a vertex can share a spot, and a vector of length zero has no direction to
    // normalize.
    if (zero(p.distanceTo(q)))
        return false;
    const CVector3D d = CVector3D(q.x() - p.x(), q.y() - p.y(), q.z() - p.z()).normalized();
    if (!zero(std::fabs(d.dot(area.plane().n()))))
        return false;
    // The pair and the area's direction change together; if only one did, the lists would show a
    // line the area does not span along.
    l.spanFrom = from;
    l.spanTo = to;
    area.spanDirection(d);
    return true;
}

// Builds both ends from one pattern: each setter joins the new index to the stored other end. With
// the pair 1 and 2, picking 4 as To asks for 1 and 4, while picking 2 as From asks for 2 and 2 and
// is refused.
TInspectorRow<CArea> spanPointRow(const char* label, bool isFrom)
{
    TInspectorRow<CArea> row{.label = label, .cell = ctDropList, .helpId = 20015, .copyFlag = CArea::flagSpan};
    row.choices = [](const CArea&) { return int(loaded().points.size()); };
    row.choiceName = [](const CArea&, int k) { return pointEntry(k); };
    // The values are positions in the point list of one area, so comparing them between areas
    // would say nothing; the hide rules drop both rows for a larger selection.
    row.same = &always;
    if (isFrom) {
        row.choice = [](const CArea& a) {
            // Comes before the read because the stored index may still be -1 or lie past the end
            // of a shorter list.
            checkSpanPoints(a);
            return loaded().spanFrom;
        };
        row.choose = [](CArea& a, int k) { return chooseSpanPoints(a, k, loaded().spanTo); };
    } else {
        row.choice = [](const CArea& a) {
            checkSpanPoints(a);
            return loaded().spanTo;
        };
        row.choose = [](CArea& a, int k) { return chooseSpanPoints(a, loaded().spanFrom, k); };
    }
    return row;
}

// The position in this vector is the row number: the first entry is row 1, the last row 31. The
// hide rules, RowValue and SetText address rows by the enum, so inserting a row here means
// renumbering the enum in the header as well.
const std::vector<TInspectorRow<CArea>>& rowTable()
{
    static const std::vector<TInspectorRow<CArea>> rows = [] {
        std::vector<TInspectorRow<CArea>> t;
        TInspectorRow<CArea> name{
            .label = "Name:", .cell = ctText, .helpId = 20066, .copyFlag = CData::flagName, .oneObjectOnly = true};
        name.text = [](const CArea& a) { return a.name(); };
        name.setText = [](CArea& a, const QString& text, QString&) {
            // The same name again is turned down without an error text and leaves the area
            // untouched.
            if (text == a.name())
                return false;
            a.name(text);
            return true;
        };
        t.push_back(name);
        t.push_back(section("Move"));
        t.push_back(moveRow<0>("   Local x:", CArea::flagMoveLocal));
        t.push_back(moveRow<1>("   Local y:", CArea::flagMoveLocal));
        t.push_back(moveRow<2>("   Local z:", CArea::flagMoveLocal));
        t.push_back(moveRow<0>("   Global X:", CArea::flagMoveGlobal));
        t.push_back(moveRow<1>("   Global Y:", CArea::flagMoveGlobal));
        t.push_back(moveRow<2>("   Global Z:", CArea::flagMoveGlobal));
        t.push_back(section("Span Data"));

        TInspectorRow<CArea> type{
            .label = "   Span Type:", .cell = ctDropList, .helpId = 20017, .copyFlag = CArea::flagSpan};
        type.choices = [](const CArea&) { return 2; };
        type.choiceName = [](const CArea&, int i) {
            return QString::fromLatin1(i == 1 ? "One Way" : i == 2 ? "Two Way" : ERROR_TEXT);
        };
        // Entries count from 1. The setter below treats 1 as one way and anything else as two way.
        type.choice = [](const CArea& a) { return a.isOneWay() ? 1 : 2; };
        type.choose = [](CArea& a, int i) {
            a.isOneWay(i == 1);
            return true;
        };
        // Areas in different planes differ in their span data as a whole.
        type.same = [](const CArea& a, const CArea& b) { return a.isOneWay() == b.isOneWay() && sameNormal(a, b); };
        t.push_back(type);

        TInspectorRow<CArea> useGlobal{
            .label = "   Use Global Dir.:", .cell = ctCheck, .helpId = 20011, .copyFlag = CArea::flagSpan};
        useGlobal.flag = [](const CArea& a) { return a.usesGlobalSpanDirection(); };
        useGlobal.setFlag = [](CArea& a, bool on) {
            if (on) {
                a.forceGlobalSpanDirection();
                return;
            }
            // Must come before the search, which reads the span direction the area has after this
            // call.
            a.forceNonGlobalSpanDirection();
            CAreaInspector::SLoaded& l = loaded();
            // The present pair goes in as the first candidate, so it is kept if it also fits the
            // new direction. The stored pair is written only when a line was found.
            int from = l.spanFrom, to = l.spanTo;
            if (CAreaInspector::FindSpanPoints(a, l.points, from, to)) {
                l.spanFrom = from;
                l.spanTo = to;
            }
        };
        t.push_back(useGlobal);

        TInspectorRow<CArea> global{.label = "   Global Direction:",
                                    .cell = ctDropList,
                                    .helpId = 20010,
                                    .copyFlag = CArea::flagSpan,
                                    .comparedWhileSame = CAreaInspector::rowUseGlobal};
        global.choices = [](const CArea& a) { return a.globalInPlaneDirectionCount(); };
        global.choiceName = [](const CArea& a, int i) {
            // Entry i is a position in the list of global axes lying in this area's plane, not an
            // axis number; a negative axis means there is no such entry.
            const int axis = a.globalInPlaneDirection(i);
            return QString::fromLatin1(axis >= 0 ? kAxisName[axis] : ERROR_TEXT);
        };
        // Translates the axis back to a list position. If the first axis in the plane is 0 and the
        // area spans along 2, they differ and entry 2 is shown.
        global.choice = [](const CArea& a) { return a.globalSpanDirection() == a.globalInPlaneDirection(1) ? 1 : 2; };
        global.choose = [](CArea& a, int i) {
            const int axis = a.globalInPlaneDirection(i);
            if (axis < 0)
                return false;
            // Axis number and vector are both set because they have different readers: the list
            // above compares the axis, while the comparison below and FindSpanPoints use the
            // vector.
            a.globalSpanDirection(axis);
            a.spanDirection(CVector3D().direction(axis));
            return true;
        };
        global.same = [](const CArea& a, const CArea& b) {
            return a.spanDirection() == b.spanDirection() && sameNormal(a, b);
        };
        t.push_back(global);
        t.push_back(spanPointRow("   Span Dir. From:", true));
        t.push_back(spanPointRow("   Span Dir. To:", false));

        t.push_back(section("Meshing"));
        TInspectorRow<CArea> generate{
            .label = "   Generate Plates:", .cell = ctCheck, .helpId = 20050, .copyFlag = CArea::flagGeneratePlates};
        // Decided at each call and not fixed in the table: with hand-made plates the check box
        // becomes a read-only cell, and RowValue supplies the text for it.
        generate.cellOf = [](const R& r, int row) { return loaded().manualPlates ? ctReadOnly : r.rowOf(row).cell; };
        generate.flag = [](const CArea& a) { return a.generatesPlates(); };
        generate.setFlag = [](CArea& a, bool on) { a.generatesPlates(on); };
        t.push_back(generate);
        TInspectorRow<CArea> thickness{.label = "   Mesh Thickness:",
                                       .cell = ctText,
                                       .helpId = 20064,
                                       .copyFlag = CArea::flagMeshThickness,
                                       .unit = unSmallLength,
                                       .range = urPositive};
        thickness.number = [](const CArea& a) { return a.meshThickness(); };
        thickness.setNumber = [](CArea& a, double v) {
            // The negated form refuses NaN along with zero and negative values; v <= 0.0 would let
            // NaN through.
            if (!(v > 0.0))
                return false;
            a.meshThickness(v);
            return true;
        };
        t.push_back(thickness);
        TInspectorRow<CArea> material{
            .label = "   Mesh Material:", .cell = ctEllipsis, .helpId = 20061, .copyFlag = CArea::flagMeshMaterial};
        material.text = [](const CArea& a) { return a.meshMaterial().name(); };
        // Answers 2 when the area is left as it was, after a cancel or without a chosen material,
        // and 1 when a new material was set.
        material.press = [](CArea& a) {
            MatDB::CMaterialTreeDlg dialog(MatDB::g_MaterialDatabase, 0, MatDB::mpsAnalysis);
            dialog.SetSelection(a.meshMaterial().GetDBMaterialPath(true));
            if (dialog.DoModal() != IDOK || !dialog.GetMaterial())
                return 2;
            // Starts from a copy of the present material, so whatever SetupFromDBMaterial does not
            // overwrite is carried over.
            CMaterial chosen = a.meshMaterial();
            chosen.SetupFromDBMaterial(*dialog.GetMaterial());
            a.meshMaterial(chosen);
            return 1;
        };
        t.push_back(material);
        TInspectorRow<CArea> quads = info("   Quad. Elements?", MODIFY_TAB_HELP_ID);
        quads.text = [](const CArea& a) {
            return QString::fromLatin1(a.useQuadrilateralElements() ? "Quads" : "Triangles");
        };
        t.push_back(quads);

        t.push_back(section("Options"));
        TInspectorRow<CArea> braces{
            .label = "   Load Braces?", .cell = ctCheck, .helpId = 20059, .copyFlag = CArea::flagLoadBraces};
        braces.flag = [](const CArea& a) { return a.loadBraces(); };
        braces.setFlag = [](CArea& a, bool on) { a.loadBraces(on); };
        t.push_back(braces);

        t.push_back(section("Information"));
        // Holds the value of a single area; for several, RowLabel and RowValue replace it with the
        // sum that Load made.
        TInspectorRow<CArea> net = info("   Net Area:", 20067, unArea);
        net.number = [](const CArea& a) { return a.area(true); };
        t.push_back(net);
        TInspectorRow<CArea> holes = info("   # of Holes:", 20056, unNumber);
        holes.number = [](const CArea& a) { return double(a.holes()); };
        t.push_back(holes);
        TInspectorRow<CArea> holeArea = info("   Hole Area:", 20055, unArea);
        // Gross minus net: 200 gross and 180 net give 20 of holes.
        holeArea.number = [](const CArea& a) { return a.area(false) - a.area(true); };
        t.push_back(holeArea);
        TInspectorRow<CArea> corridors = info("   # of Corridors:", 20054, unNumber);
        corridors.number = [](const CArea& a) { return double(a.corridors()); };
        t.push_back(corridors);
        TInspectorRow<CArea> corridorArea = info("   Corridor Area:", 20053, unArea);
        corridorArea.number = [](const CArea& a) { return a.corridorArea(); };
        t.push_back(corridorArea);
        TInspectorRow<CArea> centroid = info("   Centroid:", 20052);
        centroid.text = [](const CArea& a) {
            const CCoordinate c = a.centroid(true);
            if (!theStructure.usesCoordinate(ecZ))
                return QStringLiteral("(%1,%2)").arg(Units::show(unLength, c.x(), false),
                                                     Units::show(unLength, c.y(), true));
            return QStringLiteral("(%1,%2,%3)")
                .arg(Units::show(unLength, c.x(), false), Units::show(unLength, c.y(), false),
                     Units::show(unLength, c.z(), true));
        };
        t.push_back(centroid);
        // Not built with info, because this row has to be compared: the rule that hides span data
        // for areas in different planes asks whether it is the same. With the comparison always
        // true, that rule would not apply.
        TInspectorRow<CArea> normal{.label = "   Normal Direction:", .helpId = 20068};
        normal.text = [](const CArea& a) { return a.plane().n().directionText(); };
        normal.same = &sameNormal;
        t.push_back(normal);
        TInspectorRow<CArea> plates = info("   # Meshed Plates:", 20062);
        plates.text = [](const CArea& a) { return QString::number(a.autoMeshPlateCount()); };
        t.push_back(plates);
        TInspectorRow<CArea> difference = info("   Mesh Area %Diff:", 20060);
        // No factor of 100 is applied, so the area has to deliver percent already; 3.14159 prints
        // as 3.14%, padded on the left.
        difference.text = [](const CArea& a) { return QString::asprintf("%7.2f%%", a.meshAreaDifference()); };
        t.push_back(difference);
        // Catches a row added without its enum entry, in debug builds. It checks the count and not
        // the order, so two swapped rows would pass.
        Q_ASSERT(int(t.size()) == CAreaInspector::rowCount);
        return t;
    }();
    return rows;
}

bool varies(const R& r, int row)
{
    return !r.isSame(row);
}

// An inner pair of braces is a range from first to last row, while entries at the outer level are
// single rows: {rowLocalX, rowLocalX + 2} covers rows 3, 4 and 5.
const std::vector<THideRule<CArea>>& hideRules()
{
    using A = CAreaInspector;
    static const std::vector<THideRule<CArea>> rules = [] {
        std::vector<THideRule<CArea>> h;
        h.push_back(
            {.when = [](const R& r) { return zero(double(r.scratch().corridors())); }, .rows = {A::rowCorridorArea}});
        h.push_back({.when = [](const R& r) { return zero(double(r.scratch().holes())); }, .rows = {A::rowHoleArea}});
        // Local axes can differ from area to area, so one local distance would mean different
        // moves in a larger selection.
        h.push_back({.when = [](const R& r) { return r.scratch().isNormalInGlobalDirection() || r.count() > 1; },
                     .rows = {{A::rowLocalX, A::rowLocalX + 2}}});
        // These rows describe one area and are not summed up. The span points belong here too,
        // since Load collects them only for a single area.
        h.push_back({.when = [](const R& r) { return r.count() > 1; },
                     .rows = {A::rowSpanFrom,
                              A::rowSpanTo,
                              {A::rowHoles, A::rowCentroid},
                              A::rowMeshedPlates,
                              A::rowMeshDifference}});
        h.push_back({.when = [](const R&) { return !theStructure.usesCoordinate(ecX); }, .rows = {A::rowGlobalX}});
        h.push_back({.when = [](const R&) { return !theStructure.usesCoordinate(ecY); }, .rows = {A::rowGlobalX + 1}});
        h.push_back({.when = [](const R&) { return !theStructure.usesCoordinate(ecZ); }, .rows = {A::rowGlobalX + 2}});
        // This rule and the next have opposite conditions, so a one-way area is offered either the
        // axis list or the two points, not both.
        h.push_back({.when = [](const R& r) { return r.scratch().usesGlobalSpanDirection(); },
                     .rows = {A::rowSpanFrom, A::rowSpanTo}});
        h.push_back({.when = [](const R& r) { return !r.scratch().usesGlobalSpanDirection(); },
                     .rows = {A::rowGlobalDirection}});
        // With no global axis in the plane the axis list would be empty, so the check box that
        // leads to it goes too.
        h.push_back({.when = [](const R& r) { return r.scratch().globalInPlaneDirectionCount() < 1; },
                     .rows = {A::rowUseGlobal, A::rowGlobalDirection}});
        // A two-way area needs no span direction; rows 11 to 14 go and the type row stays, so it
        // can be switched back.
        h.push_back(
            {.when = [](const R& r) { return !r.scratch().isOneWay(); }, .rows = {{A::rowUseGlobal, A::rowSpanTo}}});
        // Areas in different planes share no span data; a mixed span type shows only the type.
        h.push_back({.when = [](const R& r) { return r.count() > 1 && varies(r, A::rowNormal); },
                     .rows = {{A::rowSpanData, A::rowSpanTo}}});
        h.push_back({.when = [](const R& r) { return r.count() > 1 && varies(r, A::rowSpanType); },
                     .rows = {{A::rowUseGlobal, A::rowSpanTo}}});
        // Reads the flag set near the end of Load, which must therefore be up to date before the
        // shown rows are worked out.
        h.push_back(
            {.when = [](const R&) { return loaded().manualPlates; },
             .rows = {A::rowMeshThickness, A::rowMeshMaterial, A::rowQuads, A::rowMeshedPlates, A::rowMeshDifference}});
        h.push_back({.when = [](const R&) { return true; }, .rows = {A::rowQuads}});
        h.push_back({.when = [](const R& r) { return !r.scratch().generatesPlates(); },
                     .rows = {A::rowMeshThickness, A::rowMeshMaterial, A::rowMeshedPlates, A::rowMeshDifference}});
        return h;
    }();
    return rules;
}

const TInspectorTable<CArea>& table()
{
    static const TInspectorTable<CArea> t{
        .rows = rowTable(), .hide = hideRules(), .groupLabel = CAreaInspector::UndoLabel, .groupForOne = true};
    return t;
}

// A plate of the model lies in the plane of a selected area with a corner on that area.
bool findManualPlates(const std::vector<const CArea*>& areas)
{
    // The first match settles the matter for the whole selection: one area with hand-made plates
    // is enough to set the flag for all of them.
    for (CElement* e : theModel.elements(eePlanar, EScope::All)) {
        const auto* plate = dynamic_cast<const CPlanar*>(e);
        if (!plate)
            continue;
        for (int c = 1; c <= 4; ++c) {
            const CNode* corner = plate->node(c);
            if (!corner)
                continue;
            for (const CArea* area : areas) {
                // The corner alone is not enough, as a wall plate standing on the area's edge also
                // has corners there; the comparison of normals below sorts it out.
                const int hit = area->advancedHitTest(*corner);
                if (hit != CArea::ahVertex && hit != CArea::ahBoundary && hit != CArea::ahInside
                    && hit != CArea::ahCorridor)
                    continue;
                double m[3][3];
                plate->transformationMatrix(m);
                // The third row of the matrix is the plate's local z axis in global coordinates,
                // that is, its normal.
                const CVector3D plateNormal(m[2][0], m[2][1], m[2][2]);
                // The absolute value lets a plate facing the other way count, with -1 as well as
                // 1; a plate at a right angle gives 0. A parallel plate with a corner on the area
                // also lies in its plane.
                if (equal(std::fabs(plateNormal.dot(area->plane().n())), 1.0))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

// Table and state are shared statics, so constructing an inspector loads nothing; the rows are
// filled by Load.
CAreaInspector::CAreaInspector() : m_rows(table(), state())
{
}

const CAreaInspector::SLoaded& CAreaInspector::Loaded()
{
    return loaded();
}

bool CAreaInspector::FindSpanPoints(const CArea& area, const std::vector<CCoordinate>& points, int& from, int& to)
{
    const CVector3D d = area.spanDirection().normalized();
    const int n = int(points.size());
    const auto along = [&](int i, int j) {
        const CCoordinate& p = points[std::size_t(i - 1)];
        const CCoordinate& q = points[std::size_t(j - 1)];
        const CVector3D v = CVector3D(q.x() - p.x(), q.y() - p.y(), q.z() - p.z()).normalized();
        // Both vectors have unit length, so this is the cosine of the angle between them: above
        // 0.99 allows about 8 degrees. The absolute value accepts a line running from the second
        // point to the first.
        return std::fabs(d.dot(v)) > 0.99;
    };
    // The pair passed in has precedence over the search, so a fitting choice is not replaced by an
    // earlier entry of the list. A fresh state with -1 and -1 goes straight to the loops.
    if (from >= 1 && from <= n && to >= 1 && to <= n) {
        if (zero(points[std::size_t(from - 1)].distanceTo(points[std::size_t(to - 1)])))
            return false;
        if (along(from, to))
            return true;
    }
    // Tries each pair once with i below j, in the order 1-2, 1-3 and so on; four points give six
    // pairs. The arguments are written only on a hit.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            if (points[std::size_t(i - 1)].isAt(points[std::size_t(j - 1)]))
                continue;
            if (along(i, j)) {
                from = i;
                to = j;
                return true;
            }
        }
    return false;
}

void CAreaInspector::Load()
{
    SLoaded& l = loaded();
    // The total and the flag start over, but the stored pair is not cleared here, so that
    // FindSpanPoints can try it first.
    l.totalArea = 0.0;
    l.manualPlates = false;
    m_rows.beginLoad();
    std::vector<const CArea*> areas;
    for (CArea* a : theModel.areas(EScope::Selected)) {
        m_rows.add(*a);
        // Adds the net area, so holes are already taken off the total that RowValue shows.
        l.totalArea += a->area(true);
        // These pointers into the model are used only within this call, for the plate search at
        // the end.
        areas.push_back(a);
    }
    if (m_rows.count() == 1) {
        // The candidate points of the span direction: the nodes in the area's plane, then its
        // vertices.
        const CArea& area = m_rows.scratch();
        const CPlane3D plane = area.plane();
        l.points.clear();
        l.names.clear();
        for (const CNode* node : theModel.nodes(EScope::All)) {
            // Any node of the model in the plane qualifies, even one outside the area's outline,
            // since only the direction of the line matters.
            if (plane.is_in_plane(CPoint3D(node->x(), node->y(), node->z()), TOLERANCE)) {
                l.points.emplace_back(node->x(), node->y(), node->z());
                l.names.push_back(node->name());
            }
        }
        for (int i = 1; i <= area.vertices(); ++i) {
            const CCoordinate* v = area.vertex(i);
            if (!v)
                continue;
            // A vertex that sits on a node appears twice, under the node's name and its own.
            // Points and names must grow together, as pointEntry uses one index for both.
            l.points.emplace_back(v->x(), v->y(), v->z());
            // Two digits at least: vertex 3 becomes V03.
            l.names.push_back(QString::asprintf("V%02d", i));
        }
        if (!FindSpanPoints(area, l.points, l.spanFrom, l.spanTo)) {
            l.spanFrom = 1;
            l.spanTo = 2;
        }
    }
    // Areas meshed by hand (a plate in the plane with a corner on the area) generate no plates.
    m_rows.endLoad();
    // Skipped when nothing is selected or the areas differ in this setting, which also saves the
    // walk through all plates of the model.
    if (m_rows.count() > 0 && m_rows.isSame(rowGeneratePlates))
        l.manualPlates = findManualPlates(areas);
    // Has to be last: called before the plate search, it would hide or show the mesh rows by a
    // flag just reset to false.
    m_rows.UpdateShownRows();
}

QString CAreaInspector::RowLabel(int row)
{
    if (row == rowNetArea && m_rows.count() > 1)
        return QStringLiteral("   Total Area");
    return m_rows.RowLabel(row);
}

QString CAreaInspector::RowValue(int row)
{
    // Belongs to the read-only cell that the Generate Plates row takes on in this case.
    if (row == rowGeneratePlates && loaded().manualPlates)
        return QStringLiteral("Off (manual plates)");
    if (row == rowNetArea && m_rows.count() > 1)
        return Units::show(unArea, loaded().totalArea, true);
    return m_rows.RowValue(row);
}

bool CAreaInspector::SetText(int row, const QString& text, QString& error)
{
    // A refused text ends here, so the edited marks of the other move rows survive it. After a
    // good one the rest of rows 3 to 8 lose theirs: 5 typed in row 4 and then 3 in row 7 leaves
    // only row 7 marked.
    if (!m_rows.SetText(row, text, error))
        return false;
    // A move goes along one axis at a time.
    if (row >= rowLocalX && row < rowLocalX + 6)
        for (int other = rowLocalX; other < rowLocalX + 6; ++other)
            if (other != row)
                m_rows.setEdited(other, false);
    return true;
}

bool CAreaInspector::Apply()
{
    // Kept in a variable because the set-up below must run after the model has changed, and only
    // if it did so successfully.
    const bool ok = m_rows.Apply();
    // Without the engine's background set-up the next analysis needs it done now.
    if (ok && theEngine.isBackgroundFEAThreadDisabled())
        theEngine.doSetupFEAThreadedTask();
    return ok;
}
