/*
 * Fills the view-settings inspector of a window: a fixed table of rows reads and writes the
 * switches, filters and result choices of one CWindowFilter, and an ordered rule list decides
 * which rows show. Each refresh first counts the model and reads the window's cases into a scratch
 * SWinView, then runs the rules on it. Edits come in through the public Set and Select methods,
 * which hand them to the row's functions and then refresh, because one choice can hide or bring
 * back other rows. Row numbers are 1-based positions in the table and tie table, rules and special
 * cases together.
 */
#include "dialogs/inspectors/WinInspector.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/Area.h"
#include "QMTData/Element.h"
#include "QMTData/Envelope.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/ShellMessages.h"

#include <QGuiApplication>

// Indexed by node result kind, so the order is fixed: kind 0 is "No Results", kind 8 "Displacement
// Y". nodePlotName reads it with kinds below W::kNodeKinds, which therefore must not exceed the 16
// entries.
const char* const CWinInspector::NodeResultName[16] = {
    "No Results", "Force X",        "Force Y",        "Force Z",        "Moment X",   "Moment Y",
    "Moment Z",   "Displacement X", "Displacement Y", "Displacement Z", "Velocity X", "Velocity Y",
    "Velocity Z", "Acceleration X", "Acceleration Y", "Acceleration Z"};

namespace {

using W = CWindowFilter;
using Rows = TInspectorRows<SWinView>;
using Row = TInspectorRow<SWinView>;
using Rule = THideRule<SWinView>;

// Asks for the modifier state at the moment of the call, not the state recorded with the last
// event delivered, so it holds while a click is still being handled.
bool shiftFromKeyboard()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}
// SetCheck asks through this pointer, so SetShiftQuery can put another source in place of the
// keyboard. It is shared by all inspectors of this kind and is not null.
bool (*gShiftDown)() = &shiftFromKeyboard;

class CWinInspectorState : public CInspectorClassState
{};
// One state object goes to the rows of all inspectors of this class, so a section opened in one
// window is open in the others too.
CWinInspectorState gState;

// --- check rows
template <int S>
bool flagOf(const SWinView& v)
{
    return v.filter && v.filter->flag(S);
}
template <int S>
void setFlagOf(SWinView& v, bool on)
{
    if (v.filter)
        v.filter->setFlag(S, on);
}
// A check row bound to one filter switch, read as "Shown" or "Hidden". The switch name is looked
// up in CWindowFilter, so a misspelt one does not compile.
#define BV_CHECK(text, sw, help)                                                                                       \
    Row                                                                                                                \
    {                                                                                                                  \
        .label = text, .cell = ctCheck, .helpId = help, .flag = &flagOf<W::sw>, .setFlag = &setFlagOf<W::sw>,          \
        .yes = "Shown", .no = "Hidden"                                                                                 \
    }
// The same binding as BV_CHECK, but without its own words, so the row keeps the default yes and no
// texts of TInspectorRow.
#define BV_YESNO(text, sw, help)                                                                                       \
    Row                                                                                                                \
    {                                                                                                                  \
        .label = text, .cell = ctCheck, .helpId = help, .flag = &flagOf<W::sw>, .setFlag = &setFlagOf<W::sw>           \
    }
// A heading row. The second argument tells whether the section starts collapsed; the detail
// sections start shut, except for the graph details.
#define BV_SECTION(text, shut)                                                                                         \
    Row                                                                                                                \
    {                                                                                                                  \
        .label = text, .cell = ctSection, .helpId = 21060, .collapsed = shut                                           \
    }

// --- fixed lists
QString nameIn(const char* const* names, int n, int k)
{
    return k >= 1 && k <= n ? QString::fromLatin1(names[k - 1]) : QStringLiteral("Error");
}

// The order of these lists is part of their meaning, because the choice functions turn the
// position into the stored number: "Members" is choice 2 and drawing mode 1. A new name belongs at
// the end, together with the count passed to nameIn.
const char* const kDrawingModes[5] = {"Nothing", "Members", "Plates", "Cables", "Areas"};
const char* const kGraphics[3] = {"Diagram", "Colors", "None"};
const char* const kSpringResults[3] = {"None", "Reactions", "Displacements"};
const char* const kUnity[3] = {"Hidden", "Show All", "Max in Group"};
const char* const kColorModes[3] = {"Default Colors", "Name Colors", "Material Colors"};

// --- the case rows
CLoadCase* ownerOf(const SWinView& v)
{
    return v.resultCase ? v.resultCase->owner() : nullptr;
}
// The common end of the case choices. The filter must be told as well as the scratch view, because
// the refresh after the choice clears the view and reads the case back from the filter. The
// message tells the rest of the program about the new case. A null case changes nothing and is
// refused.
bool setCase(SWinView& v, CResultCase* rc)
{
    if (!rc || !v.filter)
        return false;
    v.resultCase = rc;
    v.filter->setResultCase(rc);
    CShellMessages::postFilterChanged();
    return true;
}
QString timeNameOf(const CResultCase* rc)
{
    return rc ? rc->timeName() : QStringLiteral("-NA-");
}

// Without an owner the answer is 1, so the list has one line, which analysisName then fills with
// "Error".
int analysisCount(const SWinView& v)
{
    return ownerOf(v) ? ownerOf(v)->resultCaseCount(false) : 1;
}
QString analysisName(const SWinView& v, int k)
{
    const int n = analysisCount(v);
    if (!v.resultCase)
        return QStringLiteral("Error");
    // With two results the names go by position. With a single one the position says nothing, so
    // its time is compared with the two marker times, and a case at another time shows its own
    // time name.
    if (n == 2)
        return k == 1 ? QStringLiteral("First Order") : QStringLiteral("P-Delta");
    if (n == 1) {
        if (equal(v.resultCase->time(), kFirstOrderResultTime))
            return QStringLiteral("First Order");
        if (equal(v.resultCase->time(), kSecondOrderResultTime))
            return QStringLiteral("P-Delta");
        return v.resultCase->timeName();
    }
    return QStringLiteral("Error");
}
// A count of 2 needs an owner and so a result case, which makes the use of v.resultCase here
// valid: the && stops before it otherwise.
int analysisCurrent(const SWinView& v)
{
    return analysisCount(v) == 2 && equal(v.resultCase->time(), kSecondOrderResultTime) ? 2 : 1;
}
bool chooseAnalysis(SWinView& v, int k)
{
    // Refuses kinds other than static. With two results the case is looked up by its marker time
    // rather than by position, so the choice does not depend on the order in which the results are
    // stored; otherwise the first result is taken, whatever k was.
    CLoadCase* lc = ownerOf(v);
    if (!lc || v.resultCase->type() != ercStatic)
        return false;
    if (lc->resultCaseCount(false) == 2 && lc->resultCaseCount(true) > 1)
        return setCase(v, lc->resultCase(k == 1 ? kFirstOrderResultTime : kSecondOrderResultTime));
    return setCase(v, lc->resultCase(1));
}

// The kind as a plain number, with -1 for no case. The rules can then compare it with a result
// kind without testing for null first.
int kindOf(const SWinView& v)
{
    return v.resultCase ? int(v.resultCase->type()) : -1;
}
QString envelopeName(const SWinView& v, int k)
{
    CLoadCase* lc = ownerOf(v);
    if (!lc || (k != 1 && k != 2))
        return QStringLiteral("-NA-");
    // The two choices are named after the cases stored at the maximum and minimum marker times;
    // timeNameOf gives "-NA-" when one of them is absent.
    if (lc->hasEnvelopeCase() || kindOf(v) == ercTimeHistory)
        return timeNameOf(lc->resultCase(k == 1 ? kEnvelopeMaxResultTime : kEnvelopeMinResultTime));
    // An envelope without such cases takes its names from the common table, shifted by one: k = 1
    // reads entry 2 and k = 2 reads entry 3. A member graph draws both curves at once, so there
    // both lines read "Max. & Min.".
    if (kindOf(v) == ercEnvelope)
        return v.windowType == wtMemberGraph ? QStringLiteral("Max. & Min.")
                                             : QString::fromLatin1(ResultTimeName[k + 1]);
    return QStringLiteral("-NA-");
}
// For a time history at an ordinary step this answers 2, although neither extreme is chosen; the
// rules hide the row at such a time, so that the answer is not seen.
int envelopeCurrent(const SWinView& v)
{
    if (kindOf(v) == ercEnvelope || kindOf(v) == ercTimeHistory)
        return equal(v.resultCase->time(), kEnvelopeMaxResultTime) ? 1 : 2;
    return 1;
}
// The order of the tests matters: a time history goes by marker time, then a load case with its
// own envelope goes by k, and an envelope kind without one comes last.
bool chooseEnvelope(SWinView& v, int k)
{
    CLoadCase* lc = ownerOf(v);
    if (!lc)
        return false;
    const double time = k == 1 ? kEnvelopeMaxResultTime : kEnvelopeMinResultTime;
    if (kindOf(v) == ercTimeHistory)
        return setCase(v, lc->resultCase(time));
    // The case is an envelope: its maximum or minimum.
    if (const CEnvelopeResultCase* envelope = lc->envelopeCase())
        return setCase(v, envelope->resultCase(k));
    // Without envelope results in the project the present case is set again. The choice is then
    // accepted and the change message still goes out, but the case stays the same.
    if (kindOf(v) == ercEnvelope)
        return setCase(v, theProject.haveEnvelopeResults() ? lc->resultCase(time) : v.resultCase);
    return false;
}
// On a member graph of an envelope both extremes are drawn together, so there is nothing to choose
// and the cell is read-only.
ETCellType envelopeCell(const Rows& r, int)
{
    return r.scratch().windowType == wtMemberGraph && kindOf(r.scratch()) == ercEnvelope ? ctReadOnly : ctDropList;
}

// The number of the last entry that counts as a step: the last two entries of the full count are
// left out. A full count of 12 gives steps 1 to 10; counts below 3 give zero or less, and the
// loops and range tests then find no step.
int stepLast(const SWinView& v)
{
    return ownerOf(v) ? ownerOf(v)->resultCaseCount(true) - 2 : 0;
}
int stepCount(const SWinView& v)
{
    return ownerOf(v) ? ownerOf(v)->resultCaseCount(false) : 0;
}
// The list length comes from stepCount but the names are limited by stepLast, so a line beyond the
// last step reads "-NA-" and chooseStep refuses it.
QString stepName(const SWinView& v, int k)
{
    return k >= 1 && k <= stepLast(v) ? timeNameOf(ownerOf(v)->resultCase(k)) : QStringLiteral("-NA-");
}
// Finds the step by comparing times, not pointers. When no step has the time of the present case,
// the list stands on the first line.
int stepCurrent(const SWinView& v)
{
    for (int k = 1; k <= stepLast(v); ++k)
        if (const CResultCase* rc = ownerOf(v)->resultCase(k); rc && equal(rc->time(), v.resultCase->time()))
            return k;
    return 1;
}
// Steps exist for time histories and for static cases that did not converge, the same condition as
// steppedOwner, which governs the row. The range test uses stepLast, so the two entries after the
// steps cannot be chosen here.
bool chooseStep(SWinView& v, int k)
{
    CLoadCase* lc = ownerOf(v);
    if (!lc || !(lc->isTimeStep() || lc->haveNonConvergedStaticResults()) || k < 1 || k > stepLast(v))
        return false;
    return setCase(v, lc->resultCase(k));
}

// --- result drawing
int memberCount(const SWinView& v)
{
    if (v.windowType == wtInfluenceGraph)
        return theStructure.memberForceResults();
    const CMemberFilter& m = v.filter->memberFilter();
    return !m.diagram && v.filter->flag(W::pictureView) ? theStructure.memberResults()
                                                        : theStructure.memberResults() - 1;
}
QString memberName(const SWinView&, int k)
{
    return theStructure.memberResultName(k, false);
}
// Turns a result type into its line in the list. A type the structure does not offer falls back to
// axial force when members can displace along X, and to the Y moment otherwise.
int memberIndexOf(int type)
{
    const int i = theStructure.memberResultIndex(type);
    if (i >= 0)
        return i;
    return theStructure.memberResultIndex(theStructure.canMembersDisplace(edX) ? emrAxial : emrMomentY);
}
int memberCurrent(const SWinView& v)
{
    return memberIndexOf(v.filter->memberFilter().resultType);
}
bool chooseMember(SWinView& v, int k)
{
    v.filter->memberFilter().resultType = theStructure.memberResultType(k);
    return true;
}

// Diagram is tested first, so it wins if both switches are on; neither gives 3, "None". It is a
// template because member and cable filters carry the same two switches.
template <class F>
int graphicsOf(const F& f)
{
    return f.diagram ? 1 : f.contour ? 2 : 3;
}
// The two switches are set together, so at most one is on afterwards. Going over to a diagram also
// turns the displaced view off; choosing "Diagram" again while it is already on leaves that view
// as it is.
template <class F>
void setGraphics(SWinView& v, F& f, int k)
{
    if (k == 1 && !f.diagram)
        v.filter->setFlag(W::showDisplaced, false);
    f.diagram = k == 1;
    f.contour = k == 2;
}

int plateCount(const SWinView& v)
{
    // An envelope offers fewer plate results: 9 fewer for a planar structure or one that is not a
    // frame, 2 fewer otherwise. The floor of 1 keeps a line in the list when the difference runs
    // to zero or below.
    int n = theStructure.plateResults();
    if (kindOf(v) == ercEnvelope)
        n -= (theStructure.planar || !theStructure.frame) ? 9 : 2;
    return std::max(n, 1);
}
// A stored type that this structure does not offer shows as type 2 if plates can bend and as type
// 7 if not. The filter itself is left unchanged.
int plateCurrent(const SWinView& v)
{
    const int i = theStructure.plateResultIndex(v.filter->plateFilter().resultType);
    return i >= 0 ? i : theStructure.plateResultIndex(theStructure.canPlanarsBend() ? 2 : 7);
}
// Plates that both stretch and bend have three planes to choose from, those that only bend have
// two, and the rest have one.
int planeCount(const SWinView&)
{
    const bool stretch = theStructure.canPlanarsStretch(), bend = theStructure.canPlanarsBend();
    return stretch && bend ? 3 : bend ? 2 : 1;
}
QString planeName(const SWinView&, int k)
{
    // Without stretching the first plane is left out, so the lines shift by one: k = 1 then reads
    // name 1 and k = 2 reads name 2, where a stretching plate reads names 0 and 1.
    const int i = theStructure.canPlanarsStretch() ? k - 1 : k;
    return i >= 0 && i < 3 ? QString::fromLatin1(PlatePlaneName[i]) : QStringLiteral("Error");
}
int planeCurrent(const SWinView& v)
{
    const auto& p = v.filter->plateFilter().plane;
    const int at = p[0] ? 1 : p[1] ? 2 : p[2] ? 3 : 0;
    if (at == 0)
        return 1;
    return theStructure.canPlanarsStretch() ? at : std::max(at - 1, 1);
}
// Undoes the shift of planeName: for a plate that only bends, k = 2 gives i = 2. The min() keeps
// the index within the three planes.
bool choosePlane(SWinView& v, int k)
{
    const int i = k - 1 + (theStructure.canPlanarsStretch() ? 0 : 1);
    v.filter->plateFilter().setPlane(std::min(i, 2));
    return true;
}

// --- graphs
int graphMembers()
{
    return theModel.elements(eeMember, EScope::All).size();
}
QString graphMemberName(const SWinView&, int k)
{
    if (k == graphMembers() + 1)
        return QStringLiteral("Selected Members");
    const CElement* e = theModel.element(eeMember, k, EScope::All);
    return e ? e->name() : QString();
}
// A filter without a member, or with one the model no longer lists, stands on the extra last line
// instead of on none.
int graphMemberCurrent(const SWinView& v)
{
    const CMember* m = v.filter->member();
    const int i = m ? theModel.index(m) : 0;
    return i > 0 ? i : graphMembers() + 1;
}
bool chooseGraphMember(SWinView& v, int k)
{
    const CElement* e = k <= graphMembers() ? theModel.element(eeMember, k, EScope::All) : nullptr;
    if (!e)
        return false; // "Selected Members" names no member to graph
    v.filter->setMember(dynamic_cast<const CMember*>(e));
    return true;
}
QString graphNodeName(const SWinView&, int k)
{
    const CNode* n = theModel.node(k, EScope::All);
    return n ? n->name() : QString();
}
// Unlike the member list there is no extra line here, so 0 means that no node is chosen.
int graphNodeCurrent(const SWinView& v)
{
    const CNode* n = v.filter->node();
    return n ? theModel.index(n) : 0;
}
bool chooseGraphNode(SWinView& v, int k)
{
    const CNode* n = theModel.node(k, EScope::All);
    if (!n)
        return false;
    v.filter->setNode(n);
    return true;
}

template <int P>
int plotCurrent(const SWinView& v)
{
    return memberIndexOf(v.filter->memberFilter().getPlotType(P));
}
// Sets one of the six member graph plots. A type that another plot already draws is refused, while
// 0 may occur many times because it means an empty plot.
template <int P>
bool choosePlot(SWinView& v, int k)
{
    CMemberFilter& m = v.filter->memberFilter();
    const int t = theStructure.memberResultType(k);
    for (int j = 0; j < 6; ++j)
        if (t != 0 && j != P && m.getPlotType(j) == t)
            return false; // already drawn by another plot
    m.setPlotType(P, t);
    // The plots are closed up so that no gap stays: clearing the second of A, B, C leaves A, C and
    // then zeros. The rows depend on this, since plotEmpty hides the rows after the first empty
    // plot and a type behind a gap could not be reached.
    std::array<int, 6> packed{};
    int n = 0;
    for (int j = 0; j < 6; ++j)
        if (m.getPlotType(j) != 0)
            packed[size_t(n++)] = m.getPlotType(j);
    // A graph must draw something, so clearing the last plot puts a default in the first: the Z
    // moment if members can displace along Y, else the Y moment if they can along Z, else axial
    // force.
    if (n == 0)
        packed[0] = theStructure.canMembersDisplace(edY) ? emrMomentZ
            : theStructure.canMembersDisplace(edZ)       ? emrMomentY
                                                         : emrAxial;
    for (int j = 0; j < 6; ++j)
        m.setPlotType(j, packed[size_t(j)]);
    return true;
}

// Node graph plots: the available kinds ("No Results" and what the structure and case allow),
// and the kind of each plot as the graph plots it.
bool nodeTimeStep(const SWinView& v)
{
    const CLoadCase* lc = v.filter->loadCase();
    return lc && lc->isTimeStep();
}
std::vector<int> nodeKinds(const SWinView& v)
{
    std::vector<int> kinds{0};
    for (int kind = 1; kind < W::kNodeKinds; ++kind)
        if (W::nodeKindAvailable(kind, nodeTimeStep(v)))
            kinds.push_back(kind);
    return kinds;
}
int nodePlotCount(const SWinView& v)
{
    return int(nodeKinds(v).size());
}
// A line outside the list falls back to kind 0 and reads "No Results".
QString nodePlotName(const SWinView& v, int k)
{
    const std::vector<int> kinds = nodeKinds(v);
    return QString::fromLatin1(
        CWinInspector::NodeResultName[k >= 1 && k <= int(kinds.size()) ? kinds[size_t(k - 1)] : 0]);
}
// The kind of plot p (1-based), 0 past the last plot.
int nodePlotKind(const SWinView& v, int p)
{
    const std::vector<int> plots = v.filter->nodeGraphPlots(nodeTimeStep(v));
    return p >= 1 && p <= int(plots.size()) ? plots[size_t(p - 1)] : 0;
}
template <int P>
int nodePlotCurrent(const SWinView& v)
{
    const int kind = nodePlotKind(v, P + 1);
    v.nodePlot[P] = kind;
    const std::vector<int> kinds = nodeKinds(v);
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == kind)
            return int(i) + 1;
    return 1;
}
template <int P>
bool chooseNodePlot(SWinView& v, int k)
{
    const std::vector<int> kinds = nodeKinds(v);
    if (k < 1 || k > int(kinds.size()))
        return false;
    int kind = kinds[size_t(k - 1)];
    // The first plot cannot be emptied: "No Results" there becomes Displacement Y if nodes can
    // move along Y, else Displacement Z if they can along Z, else Force X.
    if (P == 0 && kind == 0)
        kind = theStructure.canNodesDisplace(2) ? 8 : theStructure.canNodesDisplace(4) ? 9 : 1;
    // The plot takes the kind in its place; a kind another plot shows is refused.
    if (!v.filter->setNodeGraphPlot(P, kind, nodeTimeStep(v)))
        return false;
    // Read back from the filter instead of storing kind, so that the view holds what the graph
    // will really plot in this place.
    v.nodePlot[P] = nodePlotKind(v, P + 1);
    return true;
}

// --- text rows
template <int N>
QString nameFilterText(const SWinView& v)
{
    return v.filter ? v.filter->nameFilter(N).list() : QString();
}
// Takes any text and leaves the error argument alone, so a name filter is not refused here. There
// is no test for a missing filter because SetText has made it already.
template <int N>
bool setNameFilter(SWinView& v, const QString& text, QString&)
{
    v.filter->setNameFilter(N, text);
    return true;
}
#define BV_NAMES(caption, which, help)                                                                                 \
    Row                                                                                                                \
    {                                                                                                                  \
        .label = caption, .cell = ctText, .helpId = help, .text = &nameFilterText<W::which>,                           \
        .setText = &setNameFilter<W::which>                                                                            \
    }

// Builds a drop-list row from its four functions. Lines are 1-based in all of them: name gets 1 to
// count, current answers the chosen line, and take stores a line and answers false to refuse it.
Row drop(const char* label, unsigned help, int (*count)(const SWinView&), QString (*name)(const SWinView&, int),
         int (*current)(const SWinView&), bool (*take)(SWinView&, int))
{
    return {.label = label,
            .cell = ctDropList,
            .helpId = help,
            .choices = count,
            .choiceName = name,
            .choice = current,
            .choose = take};
}
#define BV_DROP drop
#define BV_MEMBER_PLOT(text, p) BV_DROP(text, 20521, &memberCount, &memberName, &plotCurrent<p>, &choosePlot<p>)
#define BV_NODE_PLOT(text, p) BV_DROP(text, 157, &nodePlotCount, &nodePlotName, &nodePlotCurrent<p>, &chooseNodePlot<p>)

// A row's number is its 1-based position, and the rules below, the row constants of the class and
// the number 155 in RowValue all go by it. Inserting or moving a row therefore means renumbering
// those places: the assertion after the table checks the length, not the order. The numbers in the
// comments mark where each section starts.
const Row kRows[] = {
    // 1
    {.label = "Drawing Mode",
     .helpId = 20307,
     .cellOf = [](const Rows& r, int) { return r.scratch().windowType == wtModel ? ctDropList : ctReadOnly; },
     .choices = [](const SWinView&) { return 5; },
     .choiceName = [](const SWinView&, int k) { return nameIn(kDrawingModes, 5, k); },
     .choice = [](const SWinView& v) { return v.filter->drawingMode() + 1; },
     .choose =
         [](SWinView& v, int k) {
             // List lines start at 1 and drawing modes at 0, hence the shift here and its reverse
             // in the choice function.
             v.filter->setDrawingMode(k - 1);
             return true;
         }},
    BV_SECTION("Show or Hide", false),
    BV_CHECK("  Members", showMembers, 20574),
    BV_CHECK("  Cables", showCables, 20130),
    BV_CHECK("  Plates", showPlates, 20757),
    BV_CHECK("  Nodes", showNodes, 20669),
    BV_CHECK("  Supports", showSupports, 20998),
    BV_CHECK("  Spring Supports", showSpringSupports, 20935),
    BV_CHECK("  Rigid Diaphragms", showRigidDiaphragms, 20846),
    BV_CHECK("  Areas", showAreas, 20049),
    BV_CHECK("  Loads", showLoads, 20470),
    BV_CHECK("  Foundations", showFoundations, 20344),
    // 13
    BV_SECTION("Results Display", false),
    BV_DROP("  Analysis Type", 20033, &analysisCount, &analysisName, &analysisCurrent, &chooseAnalysis),
    {.label = "  Envelope Type",
     .cell = ctDropList,
     .helpId = 20322,
     .cellOf = &envelopeCell,
     .choices = [](const SWinView&) { return 2; },
     .choiceName = &envelopeName,
     .choice = &envelopeCurrent,
     .choose = &chooseEnvelope},
    BV_DROP("  Time Step", 21030, &stepCount, &stepName, &stepCurrent, &chooseStep),
    BV_YESNO("  Displaced", showDisplaced, 20303),
    {.label = "    Factor",
     .cell = ctText,
     .helpId = 20304,
     .unit = unNumber,
     .range = urPositive,
     .number = [](const SWinView& v) { return v.filter->userScaleFactor(); },
     .setNumber =
         [](SWinView& v, double x) {
             v.filter->SetUserScaleFactor(x);
             return true;
         }},
    BV_YESNO("    Undisplaced", showUndisplaced, 21052),
    BV_DROP("  Member Results", 20530, &memberCount, &memberName, &memberCurrent, &chooseMember),
    BV_DROP(
        "    Graphics", 20494, [](const SWinView&) { return 3; },
        [](const SWinView&, int k) { return nameIn(kGraphics, 3, k); },
        [](const SWinView& v) { return graphicsOf(v.filter->memberFilter()); },
        [](SWinView& v, int k) {
            setGraphics(v, v.filter->memberFilter(), k);
            return true;
        }),
    BV_YESNO("    Extreme Labels", showMemberExtremeLabels, 20497),
    BV_YESNO("    Legend", showMemberLegend, 20509),
    BV_DROP(
        "  Plate Results", 20726, &plateCount,
        [](const SWinView&, int k) { return theStructure.plateResultName(k, true); }, &plateCurrent,
        [](SWinView& v, int k) {
            v.filter->plateFilter().resultType = theStructure.plateResultType(k);
            return true;
        }),
    BV_DROP("    Plane", 20724, &planeCount, &planeName, &planeCurrent, &choosePlane),
    BV_YESNO("    Legend", showPlateLegend, 20718),
    BV_DROP(
        "  Spring Results", 20935, [](const SWinView&) { return 3; },
        [](const SWinView&, int k) { return nameIn(kSpringResults, 3, k); },
        [](const SWinView& v) {
            // Reactions are tested first, so they win if both switches are on.
            return v.filter->showSpringReactions() ? 2 : v.filter->showSpringDisplacements() ? 3 : 1;
        },
        [](SWinView& v, int k) {
            v.filter->setSpringResults(k == 2, k == 3);
            return true;
        }),
    BV_DROP(
        "  Cable Results", 20119, [](const SWinView&) { return theStructure.cableResults(); },
        [](const SWinView&, int k) { return theStructure.cableResultName(k, true); },
        [](const SWinView& v) {
            const int i = theStructure.cableResultIndex(v.filter->cableFilter().resultType);
            // A stored type that is not offered shows on the line of type 0.
            return i >= 0 ? i : theStructure.cableResultIndex(0);
        },
        [](SWinView& v, int k) {
            v.filter->cableFilter().resultType = theStructure.cableResultType(k);
            // A choice in this list also turns the extreme labels on, even if the user had
            // switched them off before.
            v.filter->setFlag(W::showCableExtremeLabels, true);
            return true;
        }),
    BV_DROP(
        "    Graphics", 20103, [](const SWinView&) { return 3; },
        [](const SWinView&, int k) { return nameIn(kGraphics, 3, k); },
        [](const SWinView& v) { return graphicsOf(v.filter->cableFilter()); },
        [](SWinView& v, int k) {
            setGraphics(v, v.filter->cableFilter(), k);
            return true;
        }),
    BV_YESNO("    Extreme Labels", showCableExtremeLabels, 20106),
    BV_YESNO("    Legend", showCableLegend, 20111),
    BV_CHECK("  Reactions", showReactions, 20651),
    BV_CHECK("    FX", showReactionFX, 20641),
    BV_CHECK("    FY", showReactionFY, 20642),
    BV_CHECK("    FZ", showReactionFZ, 20643),
    BV_CHECK("    MX", showReactionMX, 20646),
    BV_CHECK("    MY", showReactionMY, 20647),
    BV_CHECK("    MZ", showReactionMZ, 20648),
    BV_CHECK("  Node Displacements", showNodeDisplacements, 21121),
    BV_DROP(
        "  Area Side Results", 20074, [](const SWinView&) { return theStructure.areaResults(); },
        [](const SWinView&, int k) { return theStructure.areaResultName(k, true); },
        [](const SWinView& v) { return std::max(theStructure.areaResultIndex(v.filter->areaFilter().resultType), 1); },
        [](SWinView& v, int k) {
            v.filter->areaFilter().resultType = theStructure.areaResultType(k);
            return true;
        }),
    BV_DROP(
        "    Type", 20073, [](const SWinView&) { return 3; },
        [](const SWinView&, int k) {
            return k >= 1 && k <= 3 ? QString::fromLatin1(AreaSubResultNames[k - 1]) : QStringLiteral("Error!");
        },
        [](const SWinView& v) { return v.filter->areaFilter().resultKind + 1; },
        [](SWinView& v, int k) {
            v.filter->areaFilter().resultKind = k - 1;
            return true;
        }),
    BV_YESNO("    Legend", showAreaSideLegend, 20072),
    // 43
    BV_SECTION("Design Display", false),
    BV_CHECK("  Designed Shape", showDesignedShape, 20492),
    BV_DROP(
        "  Unity Values", 20273, [](const SWinView&) { return 3; },
        [](const SWinView&, int k) { return nameIn(kUnity, 3, k); },
        [](const SWinView& v) { return !v.filter->showUnityValues() ? 1
                                    : v.filter->unityMaxInGroup()   ? 3
                                                                    : 2; },
        [](SWinView& v, int k) {
            v.filter->setUnityValues(k >= 2, k == 3);
            return true;
        }),
    BV_YESNO("  Unity Legend", showUnityLegend, 20493),
    BV_YESNO("  Toggle Groups", toggleGroups, 21033),
    BV_CHECK("  Mesh Local Axes", showMeshLocalAxes, 20582),
    BV_YESNO("  Steel Connections", showSteelConnections, 21140),
    // 50
    BV_SECTION("Member Details", true),
    BV_CHECK("  Member Name", showMemberNames, 20515),
    BV_NAMES("    Name Filter", memberNameFilter, 20505),
    BV_CHECK("  Group Name", showGroupNames, 20507),
    {.label = "  Property",
     .cell = ctCheck,
     .helpId = 20524,
     .labelOf =
         [](const SWinView& v) {
             // In a design window the same switch goes under another label, next to "Designed
             // Shape" of the design section. The switch itself does not change.
             return QString::fromLatin1(v.windowType == wtDesign ? "  Modeled Shape" : "  Property");
         },
     .flag = &flagOf<W::showMemberProperty>,
     .setFlag = &setFlagOf<W::showMemberProperty>,
     .yes = "Shown",
     .no = "Hidden"},
    BV_CHECK("  Material", showMemberMaterial, 20511),
    BV_CHECK("  Orientation", showMemberOrientation, 20520),
    BV_CHECK("  Local Axes", showMemberLocalAxes, 20487),
    BV_CHECK("  End Releases", showMemberEndReleases, 20528),
    BV_CHECK("  One Way Action", showOneWayAction, 20519),
    BV_CHECK("  Taper", showMemberTaper, 20535),
    BV_CHECK("  End Zone", showMemberEndZone, 20495),
    BV_CHECK("  Centerline Offset", showCenterlineOffset, 20488),
    BV_CHECK("  Length", showMemberLength, 20510),
    BV_CHECK("  Weight", showMemberWeight, 20542),
    BV_CHECK("  Shrink", shrinkMembers, 20533),
    BV_CHECK("  %I Factors", showIFactors, 20508),
    {.label = "  Result Sections",
     .cell = ctText,
     .helpId = 20529,
     .unit = unNumber,
     .limited = true,
     .minimum = 5.0,
     .maximum = 25.0,
     .number = [](const SWinView& v) { return double(v.filter->memberFilter().sections); },
     .setNumber =
         [](SWinView& v, double x) {
             // The entry is limited to 5 to 25 by the row, and a fraction is dropped: 12.7 gives
             // 12 sections. Since the limits are whole numbers, rounding down cannot leave the
             // range.
             v.filter->memberFilter().sections = int(std::floor(x));
             return true;
         }},
    BV_CHECK("  Brace Locations", showBraceLocations, 21116),
    BV_CHECK("  Rigid Links", showRigidLinks, 21129),
    // 70
    BV_SECTION("Graph Details", false),
    BV_DROP(
        "  Member", 20522, [](const SWinView&) { return graphMembers() + 1; }, &graphMemberName, &graphMemberCurrent,
        &chooseGraphMember),
    BV_DROP(
        "  Node", 21060, [](const SWinView&) { return theModel.nodes(EScope::All).size(); }, &graphNodeName,
        &graphNodeCurrent, &chooseGraphNode),
    {.label = "  Start Offset",
     .cell = ctText,
     .helpId = 20516,
     .unit = unLength,
     .number = [](const SWinView& v) { return v.filter->graphStartOffset(); },
     .setNumber =
         [](SWinView& v, double x) {
             v.filter->setGraphStartOffset(x);
             return true;
         }},
    BV_DROP(
        "  Plot Style", 20521, [](const SWinView&) { return theStructure.planar ? 3 : 6; },
        // A planar structure is offered the first three, but its graphs may start in another
        // style (its own default), which the row still names.
        [](const SWinView&, int k) { return nameIn(MemberGraphStyleName, 6, k); },
        [](const SWinView& v) { return v.filter->memberGraphStyle() + 1; },
        [](SWinView& v, int k) {
            // The style is stored from 0. Style 0 is the one that shows the six member plot rows;
            // the others hide them by a rule further down.
            v.filter->setMemberGraphStyle(k - 1);
            return true;
        }),
    {.label = "  Details Dialog",
     .cell = ctEllipsis,
     .helpId = 21145,
     .text = [](const SWinView&) { return QStringLiteral("Customize"); },
     .press =
         [](SWinView&) {
             CShellMessages::customizeGraph();
             return 2;
         }},
    BV_MEMBER_PLOT("  Plot 1", 0),
    BV_MEMBER_PLOT("  Plot 2", 1),
    BV_MEMBER_PLOT("  Plot 3", 2),
    BV_MEMBER_PLOT("  Plot 4", 3),
    BV_MEMBER_PLOT("  Plot 5", 4),
    BV_MEMBER_PLOT("  Plot 6", 5),
    BV_NODE_PLOT("  Plot 1", 0),
    BV_NODE_PLOT("  Plot 2", 1),
    BV_NODE_PLOT("  Plot 3", 2),
    BV_NODE_PLOT("  Plot 4", 3),
    BV_NODE_PLOT("  Plot 5", 4),
    BV_NODE_PLOT("  Plot 6", 5),
    // 88
    BV_SECTION("Cable Details", true),
    BV_CHECK("  Name", showCableNames, 20114),
    BV_NAMES("    Name Filter", cableNameFilter, 20108),
    BV_CHECK("  Property", showCableProperty, 20117),
    BV_CHECK("  Material", showCableMaterial, 20113),
    BV_CHECK("  Local Axes", showCableLocalAxes, 20101),
    BV_CHECK("  Catenary Length", showCatenaryLength, 20102),
    BV_CHECK("  Straight Length", showStraightLength, 20122),
    BV_CHECK("  Weight", showCableWeight, 20125),
    {.label = "  Result Sections",
     .cell = ctText,
     .helpId = 20118,
     .unit = unNumber,
     .limited = true,
     .minimum = 5.0,
     .maximum = 25.0,
     .number = [](const SWinView& v) { return double(v.filter->cableFilter().sections); },
     .setNumber =
         [](SWinView& v, double x) {
             // The same limits and rounding as for members, but stored in the cable filter, so the
             // two counts are independent.
             v.filter->cableFilter().sections = int(std::floor(x));
             return true;
         }},
    // 98
    BV_SECTION("Plate Details", true),
    BV_CHECK("  Name", showPlateNames, 20723),
    BV_NAMES("    Name Filter", plateNameFilter, 20716),
    BV_CHECK("  Design Mesh Names", showDesignMeshNames, 20717),
    BV_NAMES("    Mesh Filter", designMeshFilter, 20714),
    BV_CHECK("  Thickness", showPlateThickness, 20725),
    BV_CHECK("  Material", showPlateMaterial, 20719),
    BV_CHECK("  Local Axes", showPlateLocalAxes, 20712),
    BV_CHECK("  Area", showPlateArea, 20711),
    BV_CHECK("  Weight", showPlateWeight, 20734),
    BV_YESNO("  Shrink", shrinkPlates, 20727),
    // 109
    BV_SECTION("Node Details", true),
    BV_CHECK("  Name", showNodeNames, 20649),
    BV_NAMES("    Name Filter", nodeNameFilter, 20640),
    BV_CHECK("  Location", showNodeLocation, 20644),
    BV_CHECK("  Mass", showNodeMass, 20645),
    // 114
    BV_SECTION("Spring Details", true),
    BV_CHECK("  Name", showSpringNames, 20920),
    BV_NAMES("    Name Filter", springNameFilter, 20918),
    BV_CHECK("  Stiffness", showSpringStiffness, 20921),
    // 118
    BV_SECTION("Area Details", true),
    BV_CHECK("  Name", showAreaNames, 21108),
    BV_NAMES("    Name Filter", areaNameFilter, 21114),
    BV_CHECK("  Thickness", showAreaThickness, 21109),
    BV_CHECK("  Material", showAreaMaterial, 21115),
    BV_CHECK("  Span Axes", showSpanAxes, 21113),
    BV_CHECK("  Area", showAreaSize, 21112),
    BV_CHECK("  Weight", showAreaWeight, 21111),
    BV_YESNO("  Shrink (always)", shrinkAreas, 21110),
    BV_YESNO("  Sides", showAreaSides, 21126),
    BV_YESNO("  Vertices", showAreaVertices, 21127),
    // 129
    BV_SECTION("Load Details", true),
    BV_CHECK("  Nodal Loads", showNodalLoads, 20461),
    BV_CHECK("  Settlements", showSettlements, 20462),
    BV_CHECK("  Member Point", showMemberPointLoads, 20458),
    BV_CHECK("  Member Uniform", showMemberUniformLoads, 20460),
    BV_CHECK("  Member Linear", showMemberLinearLoads, 20457),
    BV_CHECK("  Member Thermal", showMemberThermalLoads, 20459),
    BV_CHECK("  Member Ice+Wind", showIceWindLoads, 21132),
    BV_CHECK("  Plate Pressure", showPlatePressureLoads, 20464),
    BV_CHECK("  Plate Thermal", showPlateThermalLoads, 20465),
    BV_CHECK("  Area Loads", showAreaLoads, 20058),
    BV_CHECK("    Generated Loads", showGeneratedLoads, 20058),
    BV_CHECK("  Diaphragm Loads", showDiaphragmLoads, 20787),
    BV_CHECK("  Side Loads", showSideLoads, 21117),
    BV_CHECK("  Moving Loads", showMovingLoads, 20607),
    BV_YESNO("  Show Values", showLoadValues, 20466),
    BV_YESNO("  On Hidden Objects", showLoadsOnHidden, 20463),
    // 146
    BV_SECTION("Window Options", false),
    BV_CHECK("  Title", showTitle, 21031),
    BV_CHECK("  Units", showUnits, 21054),
    BV_CHECK("  Axes", showAxes, 20077),
    BV_YESNO("  Zoom Normal On Rotate", zoomNormalOnRotate, 21105),
    BV_YESNO("  Picture View", pictureView, 20368),
    BV_YESNO("  Highlight Report", highlightReport, 22017),
    BV_CHECK("  Wire-Frame Overlay", wireFrameOverlay, 21098),
    BV_DROP(
        "  Color Mode", 20894, [](const SWinView&) { return 3; },
        [](const SWinView&, int k) { return nameIn(kColorModes, 3, k); },
        [](const SWinView& v) { return v.filter->colorMode() + 1; },
        [](SWinView& v, int k) {
            v.filter->setColorMode(k - 1);
            return true;
        }),
    {.label = "  Background Image", .cell = ctEllipsis, .helpId = 21060},
    {.label = "  Fly-by Tips",
     .cell = ctCheck,
     .helpId = 20343,
     .flag = &flagOf<W::flyByTips>,
     .setFlag = &setFlagOf<W::flyByTips>,
     .yes = "On",
     .no = "Off"},
};
// Catches a row added or removed without a change to rowCount. Two rows that trade places pass
// unnoticed.
static_assert(std::size(kRows) == CWinInspector::rowCount);

// --- the visibility pass, in order
bool isGraph(const SWinView& v)
{
    return v.windowType >= wtMemberGraph && v.windowType <= wtMultiInfluenceGraph;
}
// The type is a template argument so that an instance such as typeIs<wtModel> can stand as a
// rule's condition directly, without a lambda around it.
template <int T>
bool typeIs(const Rows& r)
{
    return r.scratch().windowType == T;
}
// Uses the filter without a test. That holds because UpdateShownRows returns before the rules when
// there is no filter.
bool flagClear(const Rows& r, int sw)
{
    return !r.scratch().filter->flag(sw);
}
// Dir is a bit for one direction of movement: 1, 2 and 4 go with the FX, FY and FZ rows, 8, 16 and
// 32 with MX, MY and MZ. A component row goes away when nodes or reactions are switched off, or
// when nodes cannot move in its direction.
template <int Dir, int Row>
bool reactionHidden(const Rows& r)
{
    const SWinView& v = r.scratch();
    return !v.filter->flag(W::showNodes) || !v.filter->flag(W::showReactions) || !theStructure.canNodesDisplace(Dir);
}
// These two ranges of plate result types are the ones for which a plane can be chosen; for the
// others the "Plane" row is hidden.
bool plateResultOnPlane(const Rows& r)
{
    const int t = r.scratch().filter->plateFilter().resultType;
    return (t >= 7 && t <= 15) || (t >= 23 && t <= 28);
}
// The rules use this to hide the rows after plot P, while the row of P stays as the place for the
// next plot. With two plots in use plotEmpty<2> holds and rows 79 to 81 go, which leaves rows 76
// to 78.
template <int P>
bool plotEmpty(const Rows& r)
{
    const SWinView& v = r.scratch();
    return (v.windowType == wtMemberGraph || v.windowType == wtInfluenceGraph)
        && v.filter->memberFilter().getPlotType(P) == 0;
}
// Node graph plot P (0-based) shows nothing: the rows of the later plots are hidden, so that the
// next plot is always the one after the last.
template <int P>
bool nodePlotEmpty(const Rows& r)
{
    const SWinView& v = r.scratch();
    return (v.windowType == wtNodeGraph || v.windowType == wtMultiInfluenceGraph)
        && int(v.filter->nodeGraphPlots(nodeTimeStep(v)).size()) <= P;
}
bool staticKind(const Rows& r)
{
    return kindOf(r.scratch()) == ercStatic;
}
// A case whose results go by steps: a time history, or static results that did not converge.
bool steppedOwner(const Rows& r)
{
    const CLoadCase* lc = ownerOf(r.scratch());
    return lc && (lc->isTimeStep() || lc->haveNonConvergedStaticResults());
}
// steppedOwner comes first in the && because it also answers false for a null lc, so lc is used
// only when it exists.
bool ownerSteps(const Rows& r)
{
    const CLoadCase* lc = ownerOf(r.scratch());
    return steppedOwner(r) && lc->resultCaseCount(true) >= 2;
}
// The graph windows' case rows: when any is still shown, "Results Display" opens for every window.
bool graphCaseRowsShown(const Rows& r)
{
    // Reads the outcome of the earlier rules, so its own rule must stay behind those that settle
    // rows 14 to 16. As a condition it also has an effect: it opens the section in the shared
    // class state, so that the case rows are not hidden inside a shut section.
    if (!isGraph(r.scratch()) || !(r.IsRowShown(14) || r.IsRowShown(15) || r.IsRowShown(16)))
        return false;
    r.classState().setCollapsed(CWinInspector::rowResultsDisplay, false);
    return true;
}

// Section heading rows and their hidden tests.
bool resultsSectionHidden(const Rows& r)
{
    const SWinView& v = r.scratch();
    if (isGraph(v))
        return !(r.IsRowShown(14) || r.IsRowShown(15) || r.IsRowShown(16));
    return !v.hasResults;
}

// The rules run from top to bottom and a later one overrides an earlier one, so their order is
// part of the result. A plain number names one row and an inner pair a range: {14, 16} is two
// rows, {{14, 16}} is three. Rules hide unless show is set. Row 1, for example, is hidden for all
// windows by the first rule and brought back for model windows by a later one.
const Rule kRules[] = {
    // 1: what the model holds
    {.when = [](const Rows&) { return true; }, .rows = {1}},
    {.when = [](const Rows& r) { return r.scratch().areas == 0; }, .rows = {10}},
    {.when = [](const Rows& r) { return r.scratch().foundations == 0; }, .rows = {12}},
    {.when = [](const Rows& r) { return r.scratch().diaphragms == 0; }, .rows = {9}},
    // 2: by window type
    {.when = &typeIs<wtModel>, .rows = {1}, .show = true},
    {.when = [](const Rows& r) { return typeIs<wtModel>(r) && r.scratch().nodes == 0; }, .rows = {7}},
    {.when = [](const Rows& r) { return typeIs<wtModel>(r) && !flagClear(r, W::pictureView); }, .rows = {154}},
    {.when = [](const Rows& r) { return typeIs<wtModel>(r) && flagClear(r, W::pictureView); }, .rows = {65}},
    {.when = [](const Rows& r) { return typeIs<wtModel>(r) && !r.scratch().taper; }, .rows = {60}},
    {.when = [](const Rows& r) { return typeIs<wtModel>(r) && !r.scratch().endZone; }, .rows = {61}},
    {.when = [](const Rows& r) { return typeIs<wtModel>(r) && !r.scratch().oneWay; }, .rows = {59}},
    {.when = [](const Rows& r) { return typeIs<wtModel>(r) && !r.scratch().offset; }, .rows = {62}},
    {.when = [](const Rows& r) { return typeIs<wtModel>(r) && !r.scratch().concrete; }, .rows = {66}},
    {.when = &typeIs<wtResults>, .rows = {7, 9, 12, 56, {58, 62}, {64, 66}, 106, 107, 117, {121, 125}, 154}},
    {.when = [](const Rows& r) { return typeIs<wtDesign>(r) && r.scratch().meshedPlates > 0; },
     .rows = {10},
     .show = true},
    {.when = [](const Rows& r) { return typeIs<wtDesign>(r) && r.scratch().meshedPlates == 0; }, .rows = {10}},
    {.when = &typeIs<wtDesign>, .rows = {1, 9, 12, {56, 66}, 106, 107, {119, 128}, 154}},
    {.when = [](const Rows& r) { return isGraph(r.scratch()); }, .rows = {154}},
    // 3: results, design
    {.when = [](const Rows& r) { return !typeIs<wtDesign>(r) && !typeIs<wtReport>(r); }, .rows = {68}},
    {.when = [](const Rows& r) { return !r.scratch().hasResults; }, .rows = {14, 15, 16, 67, 97}},
    {.when = [](const Rows& r) { return r.scratch().hasResults && flagClear(r, W::showDisplaced); }, .rows = {18, 19}},
    {.when = [](const Rows& r) { return r.scratch().hasResults && !flagClear(r, W::showDisplaced); },
     .rows = {18, 19},
     .show = true},
    {.when = [](const Rows& r) { return !typeIs<wtDesign>(r); }, .rows = {{44, 46}, 48, 49, 53, 101, 102}},
    // 5: rows by model contents
    {.when = [](const Rows& r) { return r.scratch().nodes == 0; }, .rows = {6}},
    {.when = [](const Rows& r) { return r.scratch().members == 0; }, .rows = {3, {20, 23}, 49, 53}},
    {.when =
         [](const Rows& r) {
             // The legend explains a diagram or colors; with graphics set to "None" there is
             // nothing for it to explain.
             return !r.scratch().filter->memberFilter().diagram && !r.scratch().filter->memberFilter().contour;
         },
     .rows = {23}},
    {.when = [](const Rows& r) { return r.scratch().filter->memberFilter().resultType == 0; }, .rows = {22, 23}},
    {.when = [](const Rows& r) { return r.scratch().cables == 0; }, .rows = {4, {28, 31}}},
    {.when = [](const Rows& r) { return r.scratch().plates == 0; }, .rows = {5, {24, 26}, 48}},
    {.when = [](const Rows& r) { return r.scratch().springs == 0; }, .rows = {8, 27}},
    {.when = [](const Rows& r) { return !r.scratch().anyLoads; }, .rows = {11}},
    {.when = [](const Rows& r) { return r.scratch().areas == 0; }, .rows = {10, {40, 42}}},
    {.when = [](const Rows& r) { return r.scratch().foundations == 0; }, .rows = {12}},
    {.when = [](const Rows& r) { return !r.scratch().nodalLoads; }, .rows = {130, 131}},
    {.when = [](const Rows& r) { return !r.scratch().memberLoads; }, .rows = {{132, 136}}},
    {.when = [](const Rows& r) { return !r.scratch().plateLoads; }, .rows = {137, 138}},
    {.when = [](const Rows& r) { return !r.scratch().movingLoads; }, .rows = {143}},
    {.when = [](const Rows& r) { return !r.scratch().areaLoads; }, .rows = {139, 140}},
    {.when = [](const Rows& r) { return !r.scratch().diaphragmLoads; }, .rows = {141}},
    {.when = [](const Rows& r) { return flagClear(r, W::showAreaLoads); }, .rows = {140}},
    {.when = [](const Rows& r) { return r.scratch().sides == 0; }, .rows = {142}},
    // 6: reactions
    {.when = [](const Rows& r) { return flagClear(r, W::showNodes); }, .rows = {32, 33, 39}},
    {.when = &reactionHidden<1, 33>, .rows = {33}},
    {.when = &reactionHidden<2, 34>, .rows = {34}},
    {.when = &reactionHidden<4, 35>, .rows = {35}},
    {.when = &reactionHidden<8, 36>, .rows = {36}},
    {.when = &reactionHidden<16, 37>, .rows = {37}},
    {.when = &reactionHidden<32, 38>, .rows = {38}},
    // 7: the kind of result case
    {.when = [](const Rows& r) { return kindOf(r.scratch()) == ercModeShape; },
     .rows = {{14, 16}, {20, 24}, 27, {29, 42}}},
    {.when = [](const Rows& r) { return ownerOf(r.scratch()) && ownerOf(r.scratch())->hasEnvelopeCase(); },
     .rows = {14, 16}},
    {.when = &staticKind, .rows = {15}},
    {.when = [](const Rows& r) { return staticKind(r) && steppedOwner(r); }, .rows = {14}},
    {.when = [](const Rows& r) { return staticKind(r) && !steppedOwner(r); }, .rows = {16}},
    {.when = [](const Rows& r) { return kindOf(r.scratch()) == ercResponse; }, .rows = {{14, 16}}},
    {.when = [](const Rows& r) { return kindOf(r.scratch()) == ercEnvelope || kindOf(r.scratch()) == ercTimeHistory; },
     .rows = {14, 16}},
    {.when = [](const Rows& r) { return kindOf(r.scratch()) == ercEnvelope; }, .rows = {15}, .show = true},
    {.when =
         [](const Rows& r) {
             // The envelope row makes sense for a time history while the present case is one of
             // the extremes. The rule just after it hides the row even then if the owner has
             // steps, and shows the "Time Step" row instead.
             const SWinView& v = r.scratch();
             return kindOf(v) == ercTimeHistory && !equal(v.resultCase->time(), kEnvelopeMaxResultTime)
                 && !equal(v.resultCase->time(), kEnvelopeMinResultTime);
         },
     .rows = {15}},
    {.when = [](const Rows& r) { return r.scratch().resultCase && ownerSteps(r); }, .rows = {15}},
    {.when = [](const Rows& r) { return r.scratch().resultCase && ownerSteps(r); }, .rows = {16}, .show = true},
    {.when = [](const Rows& r) { return r.scratch().resultCase && !ownerSteps(r); }, .rows = {16}},
    // 8: result drawing details
    {.when = [](const Rows& r) { return r.scratch().filter->plateFilter().resultType == 0; }, .rows = {26}},
    {.when = &plateResultOnPlane, .rows = {25}, .show = true},
    {.when = [](const Rows& r) { return !plateResultOnPlane(r); }, .rows = {25}},
    {.when = [](const Rows& r) { return r.scratch().filter->areaFilter().resultType == 0; }, .rows = {41, 42}},
    {.when = [](const Rows& r) { return flagClear(r, W::showPlates); }, .rows = {{24, 26}}},
    {.when = [](const Rows& r) { return flagClear(r, W::showAreas); }, .rows = {{40, 42}}},
    {.when = [](const Rows& r) { return flagClear(r, W::pictureView); }, .rows = {153}},
    // 9: window options and graphs
    {.when = [](const Rows& r) { return !isGraph(r.scratch()); }, .rows = {149, 151, 152}, .show = true},
    {.when = [](const Rows& r) { return !isGraph(r.scratch()); }, .rows = {148, 150, 155}},
    {.when = [](const Rows& r) { return isGraph(r.scratch()); }, .rows = {{151, 154}}},
    {.when = &graphCaseRowsShown, .rows = {{17, 38}}},
    {.when =
         [](const Rows& r) {
             // Without members the member list would hold just its extra line, which
             // chooseGraphMember refuses.
             return (typeIs<wtMemberGraph>(r) || typeIs<wtInfluenceGraph>(r)) && r.scratch().members == 0;
         },
     .rows = {71}},
    {.when = [](const Rows& r) { return typeIs<wtMemberGraph>(r) || typeIs<wtNodeGraph>(r); }, .rows = {73}},
    {.when = [](const Rows& r) { return typeIs<wtMemberGraph>(r) || typeIs<wtInfluenceGraph>(r); },
     .rows = {74, 75},
     .show = true},
    {.when =
         [](const Rows& r) {
             // The six plots belong to style 0; in the other styles their rows have no use and are
             // hidden.
             return (typeIs<wtMemberGraph>(r) || typeIs<wtInfluenceGraph>(r))
                 && r.scratch().filter->memberGraphStyle() != 0;
         },
     .rows = {{76, 81}}},
    {.when = &plotEmpty<0>, .rows = {{77, 81}}},
    {.when = &plotEmpty<1>, .rows = {{78, 81}}},
    {.when = &plotEmpty<2>, .rows = {{79, 81}}},
    {.when = &plotEmpty<3>, .rows = {{80, 81}}},
    {.when = &plotEmpty<4>, .rows = {81}},
    {.when = &nodePlotEmpty<0>, .rows = {{83, 87}}},
    {.when = &nodePlotEmpty<1>, .rows = {{84, 87}}},
    {.when = &nodePlotEmpty<2>, .rows = {{85, 87}}},
    {.when = &nodePlotEmpty<3>, .rows = {{86, 87}}},
    {.when = &nodePlotEmpty<4>, .rows = {87}},
    {.when = [](const Rows& r) { return typeIs<wtMemberGraph>(r) || typeIs<wtInfluenceGraph>(r); },
     .rows = {72, {82, 87}}},
    {.when = [](const Rows& r) { return typeIs<wtNodeGraph>(r) || typeIs<wtMultiInfluenceGraph>(r); },
     .rows = {71, 74, {76, 81}}},
    // 10
    {.when = [](const Rows& r) { return !typeIs<wtModel>(r) && !typeIs<wtResults>(r); }, .rows = {154}},
    {.when = [](const Rows&) { return true; }, .rows = {67}},
    // 11: hidden sections take their heading and rows
    {.when = [](const Rows& r) { return isGraph(r.scratch()); }, .rows = {{2, 12}}},
    {.when = &resultsSectionHidden, .rows = {{13, 42}}},
    {.when = [](const Rows& r) { return !typeIs<wtDesign>(r); }, .rows = {{43, 49}}},
    {.when =
         [](const Rows& r) { return r.scratch().members == 0 || isGraph(r.scratch()) || flagClear(r, W::showMembers); },
     .rows = {{50, 69}}},
    {.when = [](const Rows& r) { return !isGraph(r.scratch()); }, .rows = {{70, 87}}},
    {.when =
         [](const Rows& r) { return r.scratch().cables == 0 || isGraph(r.scratch()) || flagClear(r, W::showCables); },
     .rows = {{88, 97}}},
    {.when =
         [](const Rows& r) {
             // Plate elements only: meshed plates have no details of their own.
             return r.scratch().plateElements == 0 || isGraph(r.scratch()) || flagClear(r, W::showPlates);
         },
     .rows = {{98, 108}}},
    {.when = [](const Rows& r) { return r.scratch().nodes == 0 || isGraph(r.scratch()) || flagClear(r, W::showNodes); },
     .rows = {{109, 113}}},
    {.when =
         [](const Rows& r) {
             // The section goes with the "Spring Supports" switch, so unticking that row removes
             // these details at the next refresh.
             return r.scratch().springs == 0 || isGraph(r.scratch()) || flagClear(r, W::showSpringSupports);
         },
     .rows = {{114, 117}}},
    {.when =
         [](const Rows& r) {
             // Asks the filter whether areas can be shown instead of testing the showAreas switch
             // directly, unlike the neighbouring sections.
             return r.scratch().areas == 0 || isGraph(r.scratch()) || !r.scratch().filter->CanShowAreas();
         },
     .rows = {{118, 128}}},
    {.when =
         [](const Rows& r) {
             // study reads the separate kinds of load for a model window only, so the rows of this
             // section have their facts just there.
             const SWinView& v = r.scratch();
             return !typeIs<wtModel>(r) || !v.anyLoads || isGraph(v) || flagClear(r, W::showLoads);
         },
     .rows = {{129, 145}}},
    {.when = [](const Rows& r) { return isGraph(r.scratch()); }, .rows = {{146, 156}}},
};

// Binds rows and rules together for TInspectorRows. It refers to both arrays, so it has to come
// after them.
const TInspectorTable<SWinView> kTable{.rows = kRows, .hide = kRules, .defaultHelpId = CWinInspector::DefaultHelpId};

} // namespace

void CWinInspector::SetShiftQuery(bool (*query)())
{
    // Null puts the keyboard back, which keeps gShiftDown callable at all times. The setting holds
    // for all inspectors of this class until it is changed again.
    gShiftDown = query ? query : &shiftFromKeyboard;
}

// One empty view is loaded before the filter is set, since SetFilter writes into the view and
// works out the rows at once. With a null filter the row pass is skipped, and the public methods
// answer with empty values.
CWinInspector::CWinInspector(CWindowFilter* filter) : m_rows(kTable, gState)
{
    m_rows.beginLoad();
    m_rows.add(SWinView{});
    SetFilter(filter);
}

// Keeps the bare pointer and does not own it, so the filter must outlive its use here or be
// replaced by another call.
void CWinInspector::SetFilter(CWindowFilter* filter)
{
    m_rows.scratch().filter = filter;
    UpdateShownRows();
}

// Counts the model and reads the window's case for the rules.
void CWinInspector::study()
{
    SWinView& v = m_rows.scratch();
    CWindowFilter* f = v.filter;
    // Everything except the filter goes back to its default, so no count or case of an earlier
    // window or model survives into the next pass. A field that is not filled below therefore
    // keeps the default of SWinView. Requires a filter: UpdateShownRows has tested it.
    v = SWinView{};
    v.filter = f;
    v.windowType = f->windowType();
    v.members = theModel.elements(eeMember, EScope::All).size();
    v.nodes = theModel.nodes(EScope::All).size();
    v.plateElements = theModel.elements(eePlanar, EScope::All).size();
    v.springs = theModel.elements(eeSpring, EScope::All).size();
    v.cables = theModel.elements(eeCable, EScope::All).size();
    v.areas = theModel.areas(EScope::All).size();
    // Model objects are numbered from 1, so the loop includes v.areas itself.
    for (int i = 1; i <= v.areas; ++i)
        if (const CArea* area = theModel.area(i, EScope::All))
            v.meshedPlates += area->autoMeshPlateCount();
    // Real plate elements come first, and the plates of area meshes count only when there are
    // none. With no elements and two areas meshed into 40 and 60 plates, plates is 100 while
    // plateElements stays 0: the "Plates" row shows, but the "Plate Details" section does not.
    v.plates = v.plateElements > 0 ? v.plateElements : v.meshedPlates;
    v.foundations = theModel.foundations(EScope::All).size();
    v.diaphragms = theModel.rigidDiaphragms(EScope::All).size();
    v.sides = theModel.areaSides(EScope::All).size();
    // The project is asked whether the filter's load case is a valid service case; otherwise all
    // load facts stay at their defaults. anyLoads is set for all window types, the separate kinds
    // only for a model window.
    if (CServiceCase* sc = theProject.isValidServiceCase(f->loadCase())) {
        v.anyLoads = sc->loads() > 0 || sc->movingLoads() > 0;
        if (v.windowType == wtModel) {
            v.serviceCase = sc;
            v.nodalLoads = sc->nodalLoads() > 0;
            v.memberLoads = sc->elementLoads(eeMember) > 0;
            v.plateLoads = sc->elementLoads(eePlanar) > 0;
            v.areaLoads = sc->areaLoads() > 0;
            v.diaphragmLoads = sc->rigidDiaphragmLoads() > 0;
            v.movingLoads = sc->movingLoads() > 0;
        }
    }
    // This scan runs at each refresh, so it is limited to models of fewer than 1000 members. In a
    // larger model the five flags keep the defaults of SWinView. The flags must be cleared before
    // the loop, since it can only turn them on.
    if (v.windowType == wtModel && v.members < 1000) {
        v.taper = v.endZone = v.oneWay = v.offset = v.concrete = false;
        for (int i = 1; i <= v.members; ++i) {
            const auto* m = dynamic_cast<const CMember*>(theModel.element(eeMember, i, EScope::All));
            if (!m)
                continue;
            // Each flag is joined with "or": one member with the property is enough to keep its
            // row, and later members cannot clear it.
            v.taper = v.taper || m->isTapered();
            v.endZone = v.endZone || m->hasEndZone(-1);
            v.oneWay = v.oneWay || m->oneWayAction() != 0;
            v.offset = v.offset || m->hasCenterlineOffset();
            v.concrete = v.concrete || m->material().isConcrete();
        }
    }
    // resultCase and hasResults are set together, and only if the owner of the case is still valid
    // in the project. In model and design windows both stay unset, so ownerOf gives null and
    // kindOf gives -1 there.
    if (v.windowType == wtResults || isGraph(v)) {
        CResultCase* rc = f->resultCase();
        if (rc && theProject.isValid(rc->owner())) {
            v.resultCase = rc;
            v.hasResults = true;
        }
    }
    // A count of 0 makes the rules for an empty model hide the "Nodes" row and the "Node Details"
    // section in design windows, without rules of their own.
    if (v.windowType == wtDesign)
        v.nodes = 0;
    // Plot types that the structure does not offer are set to 0 here. This changes the filter
    // itself, not just the view, and must come before the rules, because plotEmpty reads the plots
    // from the filter.
    if (v.windowType == wtMemberGraph || v.windowType == wtInfluenceGraph)
        for (int p = 0; p < 6; ++p)
            if (theStructure.memberResultIndex(f->memberFilter().getPlotType(p)) < 0)
                f->memberFilter().setPlotType(p, 0);
}

// The facts must be gathered before the rules run, as the conditions read them from the scratch
// view. This is the single way to refresh, used after a new filter and after edits.
void CWinInspector::UpdateShownRows()
{
    if (!m_rows.scratch().filter)
        return;
    study();
    m_rows.UpdateShownRows();
}

QString CWinInspector::RowLabel(int row)
{
    return m_rows.RowLabel(row);
}

QString CWinInspector::RowValue(int row)
{
    const SWinView& v = m_rows.scratch();
    if (!v.filter || !m_rows.isRow(row))
        return {};
    // Without a result case the row follows its own switch. With one it follows the spring
    // reactions instead: the switch on and reactions off reads "Hidden", and reactions on reads
    // "Shown" even with the switch off.
    if (row == rowSpringSupports) {
        if (v.filter->flag(W::showSpringSupports) && !v.resultCase)
            return QStringLiteral("Shown");
        if (!v.filter->showSpringReactions())
            return QStringLiteral("Hidden");
        return v.resultCase ? QStringLiteral("Shown") : QStringLiteral("Hidden");
    }
    // A displaced shape needs results, so without a result case the row reads "No" even when the
    // switch is on.
    if (row == rowDisplaced)
        return !v.resultCase || !v.filter->flag(W::showDisplaced) ? QStringLiteral("No") : QStringLiteral("Yes");
    // The "Background Image" row has no text of its own, so its cell stays empty.
    if (row == 155)
        return {};
    return m_rows.RowValue(row);
}

int CWinInspector::DropCount(int row)
{
    // A negative count from the rows becomes 0, so callers can use the answer as a list length.
    return m_rows.scratch().filter ? std::max(m_rows.DropCount(row), 0) : 0;
}

int CWinInspector::DropCurrent(int row)
{
    return m_rows.scratch().filter ? m_rows.DropCurrent(row) : 0;
}

int CWinInspector::CheckState(int row)
{
    // Row 1 is the drawing mode list and has no box. A negative answer from the rows for a row
    // without a box also becomes 0, the same as unchecked.
    if (!m_rows.scratch().filter || row < 2 || row > rowCount)
        return 0;
    return std::max(m_rows.CheckState(row), 0);
}

bool CWinInspector::SetText(int row, const QString& text, QString& error)
{
    if (!m_rows.scratch().filter)
        return false;
    const bool taken = m_rows.SetText(row, text, error);
    // A refused text has changed nothing, so the rows are worked out again only after an accepted
    // one. The error text then comes from the row table.
    if (taken)
        UpdateShownRows();
    return taken;
}

bool CWinInspector::SelectDropItem(int row, int index)
{
    if (!m_rows.scratch().filter)
        return false;
    const bool taken = m_rows.SelectDropItem(row, index);
    // Done for a refused choice as well, so the view is read back from the filter either way.
    UpdateShownRows();
    return taken;
}

bool CWinInspector::SetCheck(int row, int state)
{
    SWinView& v = m_rows.scratch();
    // A hidden row cannot be switched, even if a caller still has its number from before a
    // refresh.
    if (!v.filter || !m_rows.IsRowShown(row))
        return false;
    // Shift-clicking an object kind shows that kind only.
    static const std::pair<int, int> quick[] = {
        {rowMembers, CWindowFilter::skMembers},        {rowCables, CWindowFilter::skCables},
        {rowPlates, CWindowFilter::skPlates},          {rowNodes, CWindowFilter::skNodes},
        {rowSpringSupports, CWindowFilter::skSprings}, {rowAreas, CWindowFilter::skAreas}};
    for (const auto& [r, kind] : quick) {
        // The row is compared first, so the keyboard is asked only for the six kinds listed. The
        // filter then sets all the switches for that kind, and the state passed in is ignored: a
        // shift-click on a ticked box also shows that kind alone.
        if (r == row && gShiftDown()) {
            v.filter->setQuick(kind);
            UpdateShownRows();
            return true;
        }
    }
    const bool taken = m_rows.SetCheck(row, state);
    // Rendered stress goes with picture view, so turning picture view off in a results window also
    // drops that result. It has to happen before the refresh, because the rules and the result
    // list both read the result type from the filter.
    if (taken && row == rowPictureView && state == 0 && v.windowType == wtResults
        && v.filter->memberFilter().resultType == emrRenderedStress)
        v.filter->memberFilter().resultType = emrNone;
    UpdateShownRows();
    return taken;
}

int CWinInspector::EllipsisPressed(int row)
{
    if (!m_rows.scratch().filter)
        return 2;
    // The answer of the row's own press function is dropped: the caller gets 2 for any row, as it
    // does without a filter.
    m_rows.EllipsisPressed(row);
    return 2;
}
