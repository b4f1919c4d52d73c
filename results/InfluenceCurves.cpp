/*
 * Chooses the curves of the influence graphs, works out their values and writes their header
 * lines. A caller first gets a list of curves from the member or the node function, then asks
 * InfluenceValue for each curve at each load station, using the direction and kind stored in the
 * curve. The directions are single bits shared by the tables, the structure's checks and the
 * moving-load manager. The node function also changes the filter it is given, so the switches
 * afterwards match what the node can show.
 */
#include "results/InfluenceCurves.h"

#include "QMTCore/Units.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "QMTData/WindowFilter.h"
#include "results/ProjectTitle.h"

#include <algorithm>

namespace {
using W = CWindowFilter;
// Limits the member curves only; the node curves take their number from the filter's plots.
constexpr int kMaxCurves = 6;

// Ties a filter switch to the response it stands for. The direction is one bit: 1, 2 and 4 for X,
// Y and Z, and 8, 16 and 32 for the moments about X, Y and Z.
struct SNodeSwitch
{
    int flag;
    bool displacement;
    int direction;
    int unit;
    const char* label;
};
// The switches a node influence point offers.
constexpr SNodeSwitch kNodeSwitches[] = {
    {W::graphDisplacementY, true, 2, unSmallLength, "dy"}, {W::showReactionFY, false, 2, unForce, "Fy"},
    {W::showReactionMZ, false, 32, unMoment, "Mz"},        {W::graphDisplacementZ, true, 4, unSmallLength, "Dz"},
    {W::showReactionFZ, false, 4, unForce, "Fz"},          {W::showReactionMY, false, 16, unMoment, "My"},
    {W::showReactionFX, false, 1, unForce, "Fx"},          {W::showReactionMX, false, 8, unMoment, "Mx"},
    {W::graphDisplacementX, true, 1, unSmallLength, "Dx"},
};
} // namespace

// Translates the filter's member plots one by one and keeps their order. The direction bits are
// those of the node table, so a moment about Z is 32 here as well.
std::vector<SInfluenceCurve> MemberInfluenceCurves(const CWindowFilter& filter)
{
    std::vector<SInfluenceCurve> curves;
    for (int kind : filter.memberFilter().graphKinds(theStructure.type)) {
        switch (kind) {
        case emrDeflectionX:
            curves.push_back({true, 1, unSmallLength, QStringLiteral("Dx")});
            break;
        case emrDeflectionY:
            curves.push_back({true, 2, unSmallLength, QStringLiteral("dy")});
            break;
        case emrDeflectionZ:
            curves.push_back({true, 4, unSmallLength, QStringLiteral("Dz")});
            break;
        case emrAxial:
            curves.push_back({false, 1, unForce, QStringLiteral("P")});
            break;
        case emrShearY:
            curves.push_back({false, 2, unForce, QStringLiteral("Vy")});
            break;
        case emrShearZ:
            curves.push_back({false, 4, unForce, QStringLiteral("Vz")});
            break;
        case emrTorsion:
            curves.push_back({false, 8, unMoment, QStringLiteral("T")});
            break;
        case emrMomentY:
            curves.push_back({false, 16, unMoment, QStringLiteral("My")});
            break;
        case emrMomentZ:
            curves.push_back({false, 32, unMoment, QStringLiteral("Mz")});
            break;
        default: // stresses and rotations have no influence line here
            break;
        }
        // The count is of curves made, not of plots read: with a stress plot among seven others,
        // the stress takes no place and the first six of the others are kept.
        if (int(curves.size()) == kMaxCurves)
            break;
    }
    return curves;
}

std::vector<SInfluenceCurve> NodeInfluenceCurves(CWindowFilter& filter, const CNode& node, bool capitalDy)
{
    // A displacement needs a free direction and a reaction a fixed one. At a node free in Y,
    // graphDisplacementY counts while showReactionFY does not unless the node is also fixed there.
    auto counts = [&](const SNodeSwitch& s) {
        if (!theStructure.canNodesDisplace(s.direction))
            return false;
        return s.displacement ? node.isFree(s.direction) : node.isFixed(s.direction);
    };
    // This has to come before the search for a switch that is on, or a switch that cannot be shown
    // would keep the defaults from being set.
    for (const SNodeSwitch& s : kNodeSwitches)
        if (filter.flag(s.flag) && !counts(s))
            filter.setFlag(s.flag, false);

    auto on = [&](int flag) { return filter.flag(flag); };
    bool any = false;
    for (const SNodeSwitch& s : kNodeSwitches)
        any = any || on(s.flag);
    if (!any) {
        // Per direction Y, Z, X: the displacement where the node is free, else the reaction.
        const std::pair<int, int> defaults[] = {{W::graphDisplacementY, W::showReactionFY},
                                                {W::graphDisplacementZ, W::showReactionFZ},
                                                {W::graphDisplacementX, W::showReactionFX}};
        const int directions[] = {2, 4, 1};
        for (int i = 0; i < 3; ++i) {
            const int dir = directions[i];
            if (!theStructure.canNodesDisplace(dir))
                continue;
            // In a structure that allows only X and Y, a node free in X but not in Y gets the Y
            // reaction and the X displacement. Moments are not among the defaults.
            filter.setFlag(node.isFree(dir) ? defaults[i].first : defaults[i].second, true);
        }
    }

    // The plots of the filter in its order (forces first, then the displacements Y, Z, X while
    // there is room, for switches not put in order).
    std::vector<SInfluenceCurve> curves;
    // The outer loop keeps the plot order, and the inner one finds the table row whose switch
    // belongs to the plot. A plot without a row gives no curve.
    for (int kind : filter.nodeGraphPlots(false))
        for (const SNodeSwitch& s : kNodeSwitches)
            if (s.flag == CWindowFilter::nodeKindSwitch(kind))
                curves.push_back({s.displacement, s.direction, s.unit,
                                  capitalDy && s.flag == W::graphDisplacementY ? QStringLiteral("Dy")
                                                                               : QString::fromLatin1(s.label)});
    return curves;
}

// A member, when given, decides the source and the node is ignored; distance matters only in that
// case. The values come back in the program's internal units, and the caller converts them with
// the curve's unit.
double InfluenceValue(const SInfluenceCurve& curve, const CMember* member, double distance, const CNode* node,
                      const CMember* loaded, int station)
{
    const CMovingLoadManager& m = theMovingLoadManager;
    if (member)
        return curve.displacement
            ? m.memberDisplacementInfluence(member, distance, curve.direction, loaded, station, false)
            : m.memberForceInfluence(member, distance, curve.direction, loaded, station);
    return curve.displacement ? m.nodalDisplacementInfluence(node, curve.direction, loaded, station)
                              : m.nodalForceInfluence(node, curve.direction, loaded, station);
}

QStringList InfluenceTitleLines(const CLoadCase& lc, const QString& on, const CMember* member, double distance,
                                const CNode* node)
{
    // The bars separate the parts of a line. All names go into one arg call, so a percent sign
    // followed by a digit in a case name is not taken for another placeholder.
    QStringList lines{QStringLiteral("Brevant %1||").arg(theProject.versionString()),
                      QStringLiteral("%1 %2|%3|%4  ").arg(lc.name(), on, ProjectFileTitle(), theProject.engineer())};
    // The unit load is one force unit of the program, whatever the display units.
    if (member)
        lines << QStringLiteral("1 Kip Influence On %1 @ %2 From Start|%3|%4")
                     .arg(member->name(), Units::show(unLength, distance, true), theProject.company(),
                          GraphTimeStamp());
    else
        lines << QStringLiteral("1 Kip Influence On %1|%2|%3")
                     .arg(node ? node->name() : QString(), theProject.company(), GraphTimeStamp());
    // A longer line loses its end; in the third line the time stamp goes first.
    for (QString& line : lines)
        line.truncate(511);
    return lines;
}
