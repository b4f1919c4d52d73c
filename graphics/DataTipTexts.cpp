/*
 * Builds the multi-line texts that describe one object's results or design status. Each result
 * builder gets its CResult through resultOf, gives up with -NA- when there is none, and otherwise
 * appends lines that each begin with a line break. Ranges of an envelope go through rangeFrom
 * where the governing case of each end is to be named; other ranges come from the extremes of the
 * result or a scan of the plate's corners. The design builders instead look the object up in the
 * group, mesh or connection manager. Nothing is kept between calls: the structure type, the
 * managers and the validity of results are read from the global objects every time.
 */
#include "graphics/DataTipTexts.h"

#include "BVUser/Controller.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/GroupManager.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlateFilter.h"
#include "QMTData/Project.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"

#include <algorithm>

namespace {

const QString kNA = QStringLiteral("-NA-");

// The result values of all the tips are formatted here, alone or through range and rangeFrom, so a
// change of format reaches them all.
QString show(ETUnit unit, double value)
{
    return Units::show(unit, value, 1);
}

// The ends are written in the order given, without sorting, so the caller must pass the lower
// value first.
QString range(ETUnit unit, double lo, double hi)
{
    return QStringLiteral("%1 -> %2").arg(show(unit, lo), show(unit, hi));
}

// A value of an envelope with the result case it came from, as the envelope reports give it:
// "value (Case)"; any other value as it is.
QString from(const QString& text, const QString& governing)
{
    // Both texts go into one arg call, which fills the markers in a single pass; a case name that
    // itself holds "%1" is therefore not taken for a marker.
    return governing.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, governing);
}

// A result without a result case counts as no envelope, so callers then write plain ranges without
// case names.
bool isEnvelope(const CResult& r)
{
    return r.resultCase() && r.resultCase()->governing();
}

// The range of an envelope's value over the places first to last of a result: its smallest and
// largest (the first place of each on a tie, as CResult's extremes find them), each with the
// case it came from.
template <class Value, class Governing>
QString rangeFrom(ETUnit unit, int first, int last, Value value, Governing governing)
{
    // Places are remembered rather than values, because the governing case must be asked for at
    // the same place. Values 3, -2, 5, -2 at places 1 to 4 give lo = 2 and hi = 3, since the
    // strict comparisons keep the first -2. The first place is read even when last is smaller than
    // first, so the caller needs at least one valid place.
    int lo = first, hi = first;
    for (int k = first + 1; k <= last; ++k) {
        if (value(k) < value(lo))
            lo = k;
        if (value(k) > value(hi))
            hi = k;
    }
    return QStringLiteral("%1 -> %2")
        .arg(from(show(unit, value(lo)), governing(lo)), from(show(unit, value(hi)), governing(hi)));
}

// The object comes twice: as an untyped pointer for the null test and as the CData key of the
// lookup. A null object, a null case and a case with no result for the object all end as a null
// return, so callers need a single test.
const CResult* resultOf(const void* object, const CResultCase* rc, const CData* data)
{
    return object && rc ? rc->result(data) : nullptr;
}

// Whether a result case moves in time (a step or the envelope of a time history).
bool isDynamic(const CResultCase* rc)
{
    // Reads rc without a null test, so call it only after resultOf has returned a result, which
    // proves that rc is set.
    return rc->type() == ercTimeHistory && rc->owner() && rc->owner()->isTimeStep();
}

// Indexed by the same 0 to 2 that is shifted into a direction bit, so the order must stay X, Y, Z.
const char* const kAxis[3] = {"X", "Y", "Z"};

} // namespace

// Directions are single bits: 1, 2, 4 for translation along X, Y, Z and 8, 16, 32 for rotation
// about them. Four passes write free translations, free rotations, support forces and support
// moments, so a direction the structure allows appears either as a displacement or as a reaction.
// For i = 1 the translation bit is 1 << 1 = 2 and the rotation bit is 8 << 1 = 16, both labelled
// Y.
QString NodeResultTip(const CNode* node, const CResultCase* rc)
{
    const CResult* r = resultOf(node, rc, node);
    if (!r)
        return kNA;
    QString text = QStringLiteral("Node: %1 ").arg(node->name());
    const bool dynamic = isDynamic(rc);
    auto allowed = [](int dir) { return theStructure.canNodesDisplace(dir); };
    for (int i = 0; i < 3; ++i) {
        const int dir = 1 << i;
        // Supported directions are left to the third pass, which shows their force instead.
        if (!allowed(dir) || !node->isFree(dir))
            continue;
        // The last argument of governingCase tells which quantity is meant: false for a
        // displacement, true for a force. It must match the value printed beside it, or the tip
        // names the wrong case.
        text += QStringLiteral("\n   D%1: %2 ")
                    .arg(QLatin1String(kAxis[i]),
                         from(show(unSmallLength, r->displacement(dir, 0)), r->governingCase(dir, 0, false)));
        // Velocity and acceleration join the displacement's line, and only for free translations;
        // rotations and supported directions do not show them.
        if (dynamic)
            text += QStringLiteral("   V%1 %2   A%1 %3")
                        .arg(QLatin1String(kAxis[i]), show(unVelocity, r->velocity(dir, 0)),
                             show(unAcceleration, r->acceleration(dir, 0)));
    }
    for (int i = 0; i < 3; ++i) {
        const int dir = 8 << i;
        if (allowed(dir) && node->isFree(dir))
            text += QStringLiteral("\n   R%1: %2 ")
                        .arg(QLatin1String(kAxis[i]),
                             from(show(unAngle, r->displacement(dir, 0)), r->governingCase(dir, 0, false)));
    }
    for (int i = 0; i < 3; ++i) {
        const int dir = 1 << i;
        if (!allowed(dir) || node->isFree(dir))
            continue;
        text +=
            QStringLiteral("\n   F%1: %2 ")
                .arg(QLatin1String(kAxis[i]), from(show(unForce, r->force(dir, 0)), r->governingCase(dir, 0, true)));
        // A supported direction adds its displacement only when it is not exactly zero, so a
        // support that does not move keeps to one line. There is no tolerance: a tiny nonzero
        // value is shown as well.
        if (const double d = r->displacement(dir, 0); d != 0.0)
            text += QStringLiteral("\n   D%1: %2 ")
                        .arg(QLatin1String(kAxis[i]), from(show(unSmallLength, d), r->governingCase(dir, 0, false)));
    }
    for (int i = 0; i < 3; ++i) {
        const int dir = 8 << i;
        if (!allowed(dir) || node->isFree(dir))
            continue;
        text +=
            QStringLiteral("\n   M%1: %2 ")
                .arg(QLatin1String(kAxis[i]), from(show(unMoment, r->force(dir, 0)), r->governingCase(dir, 0, true)));
        // Same rule as for the translations: the rotation of a restrained direction is added only
        // when it is not exactly zero.
        if (const double d = r->displacement(dir, 0); d != 0.0)
            text += QStringLiteral("\n   R%1: %2 ")
                        .arg(QLatin1String(kAxis[i]), from(show(unAngle, d), r->governingCase(dir, 0, false)));
    }
    return text;
}

// Three helpers each make one finished line for a force, displacement or stress. The filter's
// graph type picks a single line and returns at once; a type without a case falls through to the
// list of everything the structure allows.
QString MemberResultTip(const CMember* member, const CResultCase* rc, const CMemberFilter& filter)
{
    const CResult* r = resultOf(member, rc, member);
    if (!r)
        return kNA;
    QString text = QStringLiteral("Member: %1 ").arg(member->name());
    // An envelope's ranges over the stations name the case of each end.
    const bool envelope = isEnvelope(*r);
    // Stations count from 1 to n, so the envelope scans start at 1, unlike the plate corners,
    // which start at 0.
    const int n = r->locations();
    // For an envelope every station is scanned, as each end needs its own case. Otherwise the
    // result supplies the extremes itself: -1 asks for the lower end and 1 for the upper.
    auto forceLine = [&](const char* label, int dir, ETUnit unit) {
        return QStringLiteral("\n   %1: ").arg(QLatin1String(label))
            + (envelope ? rangeFrom(
                   unit, 1, n, [&](int k) { return r->force(dir, k); },
                   [&](int k) { return r->governingCase(dir, k, true); })
                        : range(unit, r->maxForce(dir, -1), r->maxForce(dir, 1)));
    };
    auto displacementLine = [&](const char* label, int dir) {
        return QStringLiteral("\n   %1: ").arg(QLatin1String(label))
            + (envelope ? rangeFrom(
                   unSmallLength, 1, n, [&](int k) { return r->displacement(dir, k); },
                   [&](int k) { return r->governingCase(dir, k, false); })
                        : range(unSmallLength, r->maxDisplacement(dir, -1), r->maxDisplacement(dir, 1)));
    };
    // Unlike the other two helpers this one adds no colon, because the stress labels bring their
    // own colon and space.
    auto stressLine = [&](const char* label, int kind) {
        return QStringLiteral("\n   %1").arg(QLatin1String(label))
            + (envelope ? rangeFrom(
                   unStress, 1, n, [&](int k) { return r->stress(kind, k); },
                   [&](int k) { return r->governingStress(kind, k); })
                        : range(unStress, r->maxStress(kind, -1), r->maxStress(kind, 1)));
    };
    // The number beside each label is the direction bit and has to agree with it: emrMomentZ, for
    // instance, asks for direction 32 and is shown in moment units. A graphed quantity is shown
    // without asking whether the structure type allows it.
    switch (filter.GetGraphType()) {
    case emrAxial:
        return text + forceLine("Fx", 1, unForce);
    case emrShearY:
        return text + forceLine("Vy", 2, unForce);
    case emrShearZ:
        return text + forceLine("Vz", 4, unForce);
    case emrTorsion:
        return text + forceLine("Mx", 8, unMoment);
    case emrMomentY:
        return text + forceLine("My", 16, unMoment);
    case emrMomentZ:
        return text + forceLine("Mz", 32, unMoment);
    case emrDeflectionX:
        return text + displacementLine("Dx", 1);
    case emrDeflectionY:
        return text + displacementLine("Dy", 2);
    case emrDeflectionZ:
        return text + displacementLine("Dz", 4);
    case emrAxialStress:
        return text + stressLine("Axial Stress: ", emsAxial);
    case emrBendingStressYPlusZ:
        return text + stressLine("y-Bending Stress at +z face: ", emsBendingYPlusZ);
    case emrBendingStressYMinusZ:
        return text + stressLine("y-Bending Stress at -z face: ", emsBendingYMinusZ);
    case emrBendingStressZPlusY:
        return text + stressLine("z-Bending Stress at +y face: ", emsBendingZPlusY);
    case emrBendingStressZMinusY:
        return text + stressLine("z-Bending Stress at -y face: ", emsBendingZMinusY);
    case emrCombinedStressMax:
        return text + stressLine("Max Combined Bending Stress: ", emsCombinedMax);
    case emrCombinedStressMin:
        return text + stressLine("Min Combined Bending Stress: ", emsCombinedMin);
    default:
        break;
    }
    // Nothing graphed (or a quantity without its own line): every range the structure has.
    auto allowed = [](int dir) { return theStructure.canMembersDisplace(dir); };
    // The full list has no Dx line; the displacement along the member appears only when it is the
    // quantity graphed.
    if (allowed(2))
        text += displacementLine("Dy", 2);
    if (allowed(4))
        text += displacementLine("Dz", 4);
    // The bit in each row serves twice, as the test of what the structure allows and as the
    // direction read from the result. Bits 1, 2 and 4 are forces, 8, 16 and 32 moments, and the
    // unit must follow that split.
    const struct
    {
        const char* label;
        int dir;
        ETUnit unit;
    } forces[] = {{"Fx", 1, unForce},  {"Vy", 2, unForce},   {"Vz", 4, unForce},
                  {"Mx", 8, unMoment}, {"My", 16, unMoment}, {"Mz", 32, unMoment}};
    for (const auto& f : forces)
        if (allowed(f.dir))
            text += forceLine(f.label, f.dir, f.unit);
    return text;
}

// Follows the full list of a member but has no filter, and the axial force is the only force
// shown.
QString CableResultTip(const CCable* cable, const CResultCase* rc)
{
    const CResult* r = resultOf(cable, rc, cable);
    if (!r)
        return kNA;
    QString text = QStringLiteral("Cable: %1 ").arg(cable->name());
    const bool envelope = isEnvelope(*r);
    const int n = r->locations();
    // The first pair is written out because it gives the list its element type; the second, in
    // bare braces, is converted to it.
    for (auto [label, dir] : {std::pair{"Dy", 2}, {"Dz", 4}})
        if (theStructure.canMembersDisplace(dir))
            text += QStringLiteral("\n   %1: ").arg(QLatin1String(label))
                + (envelope ? rangeFrom(
                       unSmallLength, 1, n, [&](int k) { return r->displacement(dir, k); },
                       [&](int k) { return r->governingCase(dir, k, false); })
                            : range(unSmallLength, r->maxDisplacement(dir, -1), r->maxDisplacement(dir, 1)));
    // Written without asking the structure type, so a cable with results always shows its axial
    // force.
    text += QStringLiteral("\n   Fx: ")
        + (envelope ? rangeFrom(
               unForce, 1, n, [&](int k) { return r->force(1, k); },
               [&](int k) { return r->governingCase(1, k, true); })
                    : range(unForce, r->maxForce(1, -1), r->maxForce(1, 1)));
    return text;
}

// The unit belongs to the graphed quantity and is ignored when the filter graphs nothing, as each
// line then brings its own. It also decides whether the plane is named, so it must match the
// filter's result type.
QString PlateResultTip(const CPlanar* plate, const CResultCase* rc, const CPlateFilter& filter, ETUnit unit)
{
    const CResult* r = resultOf(plate, rc, plate);
    if (!r)
        return kNA;
    QString text = QStringLiteral("Plate: %1 ").arg(plate->name());
    const int corners = plate->nodes();
    // Gives the smallest and largest value over the corners, counted from 0. Corner 0 is read
    // first as the start of both ends: values 4, -1, 2, 0 give the pair -1, 4.
    auto over = [&](auto value) {
        double lo = value(0), hi = lo;
        for (int c = 1; c < corners; ++c) {
            const double v = value(c);
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    // With nothing graphed, the bending block and the stretching block are tested separately, so a
    // structure that allows both shows both.
    if (filter.resultType == eprNone) {
        if (theStructure.canPlanarsBend()) {
            const struct
            {
                const char* label;
                ETPlanarForce force;
                ETUnit unit;
            } lines[] = {{"Vx", pfQx, unForcePerLength},
                         {"Vy", pfQy, unForcePerLength},
                         {"Mx", pfMx, unMomentPerLength},
                         {"My", pfMy, unMomentPerLength},
                         {"Mxy", pfMxy, unMomentPerLength}};
            for (const auto& l : lines) {
                text += QStringLiteral("\n   %1: ").arg(QLatin1String(l.label));
                // Only these force and moment lines name the governing case of an envelope.
                // Bearing, the in-plane stresses and a graphed quantity show their range without a
                // case.
                if (isEnvelope(*r)) {
                    text += rangeFrom(
                        l.unit, 0, corners - 1, [&](int c) { return r->force(l.force, c, false, false); },
                        [&](int c) { return r->governingPlateForce(l.force, c); });
                    continue;
                }
                const auto [lo, hi] = over([&](int c) { return r->force(l.force, c, false, false); });
                text += range(l.unit, lo, hi);
            }
            // The ground's pressure under the corners (0 where the plate does not rest on springs).
            const auto [lo, hi] = over([&](int c) { return r->bearingPressure(c); });
            text += QStringLiteral("\n   Bearing: ") + range(unStress, lo, hi);
        }
        if (theStructure.canPlanarsStretch()) {
            const std::pair<const char*, ETPlanarStress> lines[] = {
                {"Sigma x", psSx}, {"Sigma y", psSy}, {"Tau xy", psTxy}};
            for (const auto& [label, stress] : lines) {
                // The in-plane stresses are read at the middle plane, whatever plane the filter
                // has chosen.
                const auto [lo, hi] = over([&](int c) { return r->stress(stress, c, ppMiddle, false); });
                text += QStringLiteral("\n   %1: ").arg(QLatin1String(label)) + range(unStress, lo, hi);
            }
        }
        return text;
    }
    // The quantity shown, over the corners, in its plane.
    const int type = filter.resultType;
    // The filter itself works out the value at each corner, so the tip shows the quantity by the
    // filter's own rule.
    const auto [lo, hi] = over([&](int c) { return filter.resultValue(*plate, *r, c); });
    // The type is checked before it indexes the table of names; one outside 1 to eprCount - 1 gets
    // an empty label but still shows its range.
    text +=
        QStringLiteral("\n   %1: ").arg(QString::fromLatin1(type > 0 && type < eprCount ? PlateResultsName[type] : ""))
        + range(unit, lo, hi);
    static const char* const planes[3] = {"\n   Mid-Plane", "\n   Top Plane", "\n   Bottom Plane"};
    // Only stresses name a plane. The clamp keeps the index within the three names: -1 gives the
    // mid-plane and 5 the bottom plane.
    if (unit == unStress)
        text += QString::fromLatin1(planes[std::clamp(filter.planeIndex(), 0, 2)]);
    return text;
}

// A spring has one value, read at place 0: direction 8 for a rotational spring, direction 1 for
// any other. No displacement is shown.
QString SpringResultTip(const CSpring* spring, const CResultCase* rc)
{
    const CResult* r = resultOf(spring, rc, spring);
    if (!r)
        return kNA;
    QString text = QStringLiteral("Spring Support: %1 ").arg(spring->name());
    if (spring->isRotational())
        text +=
            QStringLiteral("\n   Moment: %1").arg(from(show(unMoment, r->force(8, 0)), r->governingCase(8, 0, true)));
    else
        text += QStringLiteral("\n   Force: %1").arg(from(show(unForce, r->force(1, 0)), r->governingCase(1, 0, true)));
    return text;
}

// ---------------------------------------------------------------------------------------------
// Design

namespace {

// The unity checks of the design modules are not kept with the groups in this data library: a
// group whose checks are valid shows "Not Checked" until a module reports a value.
QString unityLine()
{
    return QStringLiteral("\n Not Checked");
}

// The member, plate and area tips ask this before they name a group or mesh; the connection tip
// names its group without it.
bool designValid()
{
    return theController.designCasesHaveValidResults();
}

} // namespace

QString MemberDesignTip(const CMember* member, bool& warning)
{
    (void)warning;
    if (!member)
        return kNA;
    QString text = QStringLiteral("Member: %1 ").arg(member->name());
    const CDesignGroup* group = theGroupManager.groupOf(member);
    if (!group)
        return text + QStringLiteral("\nNot Grouped");
    // The group's name depends on valid design results, but the status lines below can appear
    // without it.
    if (designValid())
        text += QStringLiteral("\n Group: %1").arg(group->name());
    // The first condition that holds gives the only status line: valid checks, then a disabled
    // group, then design mode 2. If none holds, the tip ends without a status.
    if (group->areUnityChecksValid() && designValid()) {
        text += unityLine();
    } else if (group->disabled()) {
        text += QStringLiteral("\n Checks Disabled");
    } else if (theProject.designCriteria().designMode() == 2) {
        text += QStringLiteral("\n ALL CHECKS SUPPRESSED");
    }
    return text;
}

QString PlateDesignTip(const CPlanar* plate, bool& warning)
{
    if (!plate)
        return kNA;
    QString text = QStringLiteral("Plate: %1 ").arg(plate->name());
    const int index = theMeshManager.isPlateMeshed(plate);
    // Mesh numbers start at 1, so anything lower means that the plate is in no mesh.
    if (index < 1)
        return text + QStringLiteral("\nNot Grouped");
    // A meshed plate without a mesh object or valid design results shows its name alone, not "Not
    // Grouped".
    if (const CDesignMesh* mesh = theMeshManager.mesh(index, false); mesh && designValid()) {
        text += QStringLiteral("\n Mesh: %1").arg(mesh->name());
        text += unityLine();
    }
    (void)warning;
    return text;
}

QString AreaDesignTip(const CArea* area, bool& warning)
{
    if (!area)
        return kNA;
    QString text = QStringLiteral("Area: %1 ").arg(area->name());
    if (!theMeshManager.isAreaMeshed(area))
        return text + QStringLiteral("\nNot Grouped");
    // Stops at the first mesh whose parent is this area, so an area with several meshes shows just
    // one of them.
    if (designValid())
        for (int i = 1; i <= theMeshManager.meshes(false); ++i)
            if (const CDesignMesh* mesh = theMeshManager.mesh(i, false); mesh->areaParent() == area) {
                text += QStringLiteral("\n Mesh: %1").arg(mesh->name()) + unityLine();
                break;
            }
    (void)warning;
    return text;
}

// Every connection that is not null sets the warning, grouped or not, because neither path reports
// a finished design.
QString ConnectionDesignTip(const CConnection* connection, bool& warning)
{
    if (!connection)
        return kNA;
    const CConnectionGroup* group = nullptr;
    // The group is found by searching all groups, both lists counting from 1. The test of group in
    // the loop condition ends the search after the group that holds the connection.
    for (int g = 1; g <= theConnectionManager.groups(false) && !group; ++g) {
        const CConnectionGroup* candidate = theConnectionManager.group(g, false);
        for (int i = 1; i <= candidate->connectionCount(); ++i)
            if (candidate->connection(i) == connection)
                group = candidate;
    }
    const QString prefix = group ? group->typeName() : QStringLiteral("Undefined");
    const CMember* member = connection->member();
    QString text = member ? QStringLiteral("%1 connection for: %2 ").arg(prefix, member->name())
                          : QStringLiteral("%1 connection for: Undefined.").arg(prefix);
    // An ungrouped connection returns here, before its integrity is checked, so its tip never
    // lists a problem.
    if (!group) {
        warning = true;
        return text + QStringLiteral("\nNot Grouped");
    }
    text += QStringLiteral("\n Group: %1").arg(group->name());
    text += QStringLiteral("\n Not designed, select Perform Design");
    warning = true;
    // An empty text from checkIntegrity means there is nothing to report; any other text is added
    // as the last line.
    if (const QString problem = connection->checkIntegrity(); !problem.isEmpty())
        text += QStringLiteral("\n %1 ").arg(problem);
    return text;
}
