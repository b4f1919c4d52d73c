#pragma once
// The curves of the influence graphs (CMemberInfluenceView, CMultiMemberInfluenceView): which
// response each shows, in which unit and under which label, and the header lines they share.
//
// With a member as the influence point the curves are the member graph's force and displacement
// results (each once); with a node, the support reactions where the node is supported and its
// displacements where it is free, as the filter's node-graph switches choose them.
#include <QString>
#include <QStringList>

#include <vector>

class CLoadCase;
class CMember;
class CNode;
class CWindowFilter;

struct SInfluenceCurve
{
    bool displacement; // else a force or moment
    int direction;     // 1 to 32
    int unit;          // ETUnit
    QString label;
};

// The curves of a member influence point, in the order of the filter's plots.
std::vector<SInfluenceCurve> MemberInfluenceCurves(const CWindowFilter& filter);

// The curves of a node influence point. Switches that do not count at the node (a force where it
// is free, a displacement where it is supported, a direction the structure does not allow) are
// switched off in the filter; with none left, defaults are switched on (per direction Y, Z, X:
// the displacement where the node is free, else the reaction). The curves are the filter's node
// graph plots, in their order (CWindowFilter::nodeGraphPlots): at most six, for switches not put
// in order forces first, then displacements Y, Z, X while there is room. capitalDy labels the Y
// displacement "Dy" (else "dy").
std::vector<SInfluenceCurve> NodeInfluenceCurves(CWindowFilter& filter, const CNode& node, bool capitalDy);

// The response of a curve to the unit load at a station (from 1) of the loaded member: at the
// member at distance (member curves) or at the node; NaN when it cannot be worked out.
double InfluenceValue(const SInfluenceCurve& curve, const CMember* member, double distance, const CNode* node,
                      const CMember* loaded, int station);

// The header lines: "Brevant <version>||", "<case> <on>|<title>|<engineer>  " and the unit load's
// line, "1 Kip Influence On <member> @ <distance> From Start|<company>|<date>" (or "... On <node>|...").
QStringList InfluenceTitleLines(const CLoadCase& lc, const QString& on, const CMember* member, double distance,
                                const CNode* node);
