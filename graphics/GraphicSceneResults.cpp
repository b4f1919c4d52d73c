// The result side of CGraphicScene: result ranges and result graphics, the members and cables on
// their displaced shape with their contours, the nodes' displacements and reactions, unity-check
// colours and the legend bars.
#include "graphics/DrawnLine.h"
#include "graphics/GraphicScene.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignSection.h"
#include "QMTData/FontSection.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>

// Prepares and draws what result and design windows show, with the scene's own filter copy as the
// shared input. A refresh asks whether the stored key still matches. If not, it works out the
// value ranges, member pass first because that pass also makes or fetches the displaced graphics
// for cables, and then sets the texture coordinates. Drawing methods and legends read those ranges
// and graphics later, so they rely on a refresh having run. Long builds may let the user interface
// run, so a building flag stops a second build and a cancelled one leaves the earlier graphics in
// place.
bool CGraphicScene::shownResultGraphics(CLoadCase*& lc, CResultCase*& rc, double& internalScale) const
{
    // The output arguments are written only when the answer is true; on each false return the
    // caller's values stay as they were.
    if (!m_keep.rc || !theProject.isValid(m_keep.loadCase))
        return false;
    // Only a case still in the project (its pointer is compared, never followed before).
    bool found = false;
    for (int i = 1; const CResultCase* c = theProject.resultCase(i); ++i)
        found = found || c == m_keep.rc;
    // Only after the search has matched the pointer to a listed case may isValid() be called on
    // it. Testing validity first could follow a pointer to a case that has been deleted.
    if (!found || !m_keep.rc->isValid())
        return false;
    lc = m_keep.loadCase;
    rc = m_keep.rc;
    internalScale = m_keep.internalScale;
    return true;
}

namespace {
// The ends of a filter's pair in the scene's order: the one of larger magnitude first; ends of
// equal magnitude keep the filter's order.
template <std::size_t N>
void storeRange(std::array<double, N>& ranges, int kind, std::pair<double, double> pair)
{
    // Each kind owns two neighbouring slots: kind 0 has 0 and 1, kind 3 has 6 and 7. For kind 1
    // and the pair (2, -5), the magnitude 5 beats 2, so slot 2 gets -5 and slot 3 gets 2. Code
    // that needs the pair the other way round passes the odd slot first.
    const auto [a, b] = pair;
    if (std::abs(b) <= std::abs(a))
        ranges[size_t(2 * kind)] = a, ranges[size_t(2 * kind + 1)] = b;
    else
        ranges[size_t(2 * kind)] = b, ranges[size_t(2 * kind + 1)] = a;
}
} // namespace

// Copies the filter, so the changes for a mode shape touch the scene's copy and not the caller's.
// With the result types at zero, memberContourOn() and cableContourOn() also answer false for that
// copy.
void CGraphicScene::setFilter(const CWindowFilter& filter)
{
    m_filter = filter;
    const CResultCase* rc = m_filter.resultCase();
    if (m_filter.windowType() == wtResults && rc && rc->type() == ercModeShape) {
        // Mode shapes have no result values to colour.
        m_filter.memberFilter().resultType = 0;
        m_filter.memberFilter().graphType = 0;
        m_filter.cableFilter().resultType = 0;
        m_filter.cableFilter().graphType = 0;
        m_filter.plateFilter().resultType = 0;
        m_filter.areaFilter().resultType = 0;
    }
}

// Decides both whether members are drawn with the contour texture and whether their legend appears
// and can be hit, so drawing, legend and hit test agree. The case pointer is tested before its
// type is read, since a result window may have no case.
bool CGraphicScene::memberContourOn() const
{
    const CResultCase* rc = m_filter.resultCase();
    return m_filter.windowType() == wtResults && m_filter.memberFilter().resultType != 0 && rc
        && rc->type() != ercModeShape && m_filter.memberFilter().contour;
}

bool CGraphicScene::cableContourOn() const
{
    const CResultCase* rc = m_filter.resultCase();
    return m_filter.windowType() == wtResults && m_filter.cableFilter().resultType != 0 && rc
        && rc->type() != ercModeShape && m_filter.cableFilter().contour;
}

// Gives the place where a node is drawn: its model coordinates plus its displacement times the
// display scale. Outside result windows, with no case, with a zero scale or without a result for
// the node, the model coordinates come back unchanged. Reaction glyphs and displacement texts use
// it too, so they follow the displaced joint.
CPoint3D CGraphicScene::nodePosition(const CNode& node) const
{
    CPoint3D p(node.x(), node.y(), node.z());
    const CResultCase* rc = m_filter.resultCase();
    if (m_filter.windowType() != wtResults || !rc)
        return p;
    const double scale = displacementScale();
    if (scale == 0.0)
        return p;
    if (const CResult* r = rc->result(&node)) {
        p.x += r->displacement(edX, 0) * scale;
        p.y += r->displacement(edY, 0) * scale;
        p.z += r->displacement(edZ, 0) * scale;
    }
    return p;
}

// Chooses a scale that draws the largest translation at one twentieth of the model's longest side.
// With a longest side of 1000 and a largest translation of 2, it is 0.05 * 1000 / 2 = 25, so that
// translation is drawn 50 long. Wherever no such scale can be worked out the answer is 1.0, the
// true displacement.
double CGraphicScene::displacedShapeScale(const CResultCase* rc)
{
    double lo[3], hi[3];
    if (!rc || !rc->isValid() || !theModel.boundingBox(lo, hi))
        return 1.0;
    const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    // The largest translation anywhere: a member between nodes that hardly move (a beam between
    // supports) can sag far more than any node, and its stations are drawn displaced too.
    double largest = 0.0;
    for (int i = 0; i < rc->results(); ++i) {
        const CResult* r = rc->resultAt(i);
        if (!r)
            continue;
        // A node keeps its translation at location 0, while an element's stations count from 1 up
        // to and including locations(). Nodes therefore skip the station loop.
        if (r->isNode()) {
            largest = std::max(largest, r->globalDisplacement(0).length());
            continue;
        }
        for (int loc = 1, n = r->locations(); loc <= n; ++loc)
            largest = std::max(largest, r->globalDisplacement(loc).length());
    }
    // The comparisons are negated so that a NaN also falls back to 1.0. The finite test covers a
    // translation so tiny that the division overflows, which would otherwise send the displaced
    // points to infinity.
    if (!(largest > 0.0) || !(size > 0.0) || !std::isfinite(size / largest))
        return 1.0;
    return 0.05 * size / largest;
}

// ---------------------------------------------------------------------------------------------
// Ranges and result graphics

CGraphicScene::ResultsKey CGraphicScene::resultsKey() const
{
    // Collects everything the ranges and colours depend on, so that comparing two keys tells
    // whether a refresh has work to do. A new setting that affects the ranges or the contours has
    // to be added here, or a change to it would leave the old ones on show.
    ResultsKey key;
    key.windowType = m_filter.windowType();
    key.rc = m_filter.resultCase();
    key.valid = key.rc && key.rc->isValid();
    // The case's values as they are now: results taken again replace them.
    if (key.valid) {
        key.layout = key.rc->layout();
        // The arrays are identified by their addresses, not by their contents, which keeps the
        // comparison cheap however large the case is. For an invalid case the layout and addresses
        // are left at their initial state.
        key.values = {key.rc->values().nodeDisplacement.data(), key.rc->values().memberEndForce.data(),
                      key.rc->values().stationForce.data(), key.rc->values().cableForce.data(),
                      key.rc->values().plateForce.data()};
    }
    key.model = m_modelGeneration;
    key.scale = displacementScale();
    key.highlight = m_filter.flag(CWindowFilter::highlightReport);
    // A change of selection matters only while the report highlight greys the unselected elements.
    // Without the highlight the generation is held at 0, so that selecting something does not make
    // the results stale.
    key.selection = key.highlight ? CData::selectionGeneration() : 0;
    key.member = m_filter.memberFilter();
    key.cable = m_filter.cableFilter();
    key.plate = m_filter.plateFilter();
    key.area = m_filter.areaFilter();
    // The filters' own ranges are what a refresh computes, not what it depends on.
    key.member.SetResultRange(0.0, 0.0);
    // Each range is set to the same 0 to 0 in the key's copies, so two keys differ only in real
    // settings. The scene's own filter keeps its ranges.
    key.cable.SetResultRange(0.0, 0.0);
    key.plate.SetResultRange(0.0, 0.0);
    key.area.SetResultRange(0.0, 0.0);
    return key;
}

// Answers true when the stored key still matches, and then puts the known ranges back into the
// filter copy. That is needed because setFilter() may just have replaced the copy with one
// carrying other ranges.
bool CGraphicScene::keepRangesIfCurrent()
{
    if (!m_resultsKeySet || !(resultsKey() == m_resultsKey))
        return false;
    // Nothing changed: the filter copy gets the ranges it had.
    m_filter.memberFilter().SetResultRange(m_resultRanges[1], m_resultRanges[0]);
    // The slots go in as odd, then even, because the stored pair has the end of larger magnitude
    // first. A stored cable pair of -5 and 2 is handed back as (2, -5).
    m_filter.cableFilter().SetResultRange(m_resultRanges[3], m_resultRanges[2]);
    m_filter.plateFilter().SetResultRange(m_resultRanges[5], m_resultRanges[4]);
    m_filter.areaFilter().SetResultRange(m_resultRanges[7], m_resultRanges[6]);
    return true;
}

// Brings the results up to date before they are used, at the cost of one key comparison when
// nothing has changed. It passes the scene's own filter, which refreshResultRanges() recognises by
// address and does not copy again.
void CGraphicScene::refreshResultsIfStale()
{
    // A picture drawn while a build's progress lets the user interface run keeps what it has.
    if (m_keep.building)
        return;
    if (!keepRangesIfCurrent())
        refreshResultRanges(m_filter);
}

// Takes over the filter and remakes ranges, graphics and contours where the key no longer matches.
// False means one thing only: the user cancelled the build. True also covers the cases where
// nothing had to be done or a build is already running.
bool CGraphicScene::refreshResultRanges(const CWindowFilter& filter)
{
    if (&filter != &m_filter)
        setFilter(filter);
    if (m_keep.building)
        return true; // asked again while a build's progress runs: the build in hand decides
    // Made already from what they depend on (a step to another case tells the view of it more
    // than once): each is a pass over every result of the case, so they stay.
    if (keepRangesIfCurrent()) {
        // The request for a progress dialog holds for one refresh. It is dropped here as well as
        // after a build, or a later refresh that nobody asked to show progress would open the
        // dialog.
        m_keep.progress = false;
        return true;
    }
    ++m_rangeRefreshes;
    // Remembers the ranges from before the passes. They are compared at the end to decide whether
    // the drawn passes must be made again.
    const std::array<double, 8> ranges = m_resultRanges;
    // Has to run before the cable pass: a rebuild in here replaces the lists of both members and
    // cables, and refreshCableRange() then sets the contours on the new cable graphics.
    refreshMemberRange();
    m_keep.progress = false;
    // Reads the cancel flag and clears it in one step, so one cancelled build cannot make the next
    // refresh report a cancel too.
    if (std::exchange(m_keep.cancelled, false)) {
        m_resultsKeySet = false; // the member range was made for the case whose build was cancelled
        return false;
    }
    refreshCableRange();
    refreshPlateRange();
    refreshAreaSideRange();
    // The passes are built again only when the results they show or their ranges changed: a
    // refresh of a model window (its filter told again) leaves a large model's passes as they are.
    const ResultsKey key = resultsKey();
    // The stamp is what tells a change to those who hold drawn passes. The ranges are compared as
    // well as the key because a first or equal-looking key alone does not show that the values
    // came out the same.
    if (!m_resultsKeySet || !(key == m_resultsKey) || ranges != m_resultRanges)
        ++m_resultsStamp;
    m_resultsKey = key;
    m_resultsKeySet = true;
    return true;
}

// Makes the displaced graphics of all members and cables for one case and scale, in one of two
// ways: by taking back a set kept from earlier, or by building a new one. New graphics are
// collected in local lists and put in place only when complete, so a cancel leaves the current set
// untouched. The lists own their graphics, and sets are moved between them, not copied.
void CGraphicScene::buildResultGraphics(const CResultCase* rc, double scale)
{
    const int members = theModel.elements(eeMember, EScope::All).size();
    const int cables = theModel.elements(eeCable, EScope::All).size();
    // What the graphics are made for, as the build starts: the user interface that runs while its
    // progress shows may change the filter or the model before it ends.
    CLoadCase* const forLoadCase = m_filter.loadCase();
    CResultCase* const forCase = m_filter.resultCase();
    const double forInternalScale = m_filter.internalScaleFactor();
    const std::uint64_t forModel = m_modelGeneration;
    // The current graphics go to the front of those kept, unless they are of the model as it was.
    auto keepCurrent = [&] {
        // A set made from an earlier model generation is not worth keeping, since its shapes no
        // longer fit the model. It is simply cleared below, as is a set with no case recorded.
        if (m_graphicsModel == m_modelGeneration && m_keep.rc) {
            KeptGraphics k;
            k.loadCase = m_keep.loadCase;
            k.rc = m_keep.rc;
            k.internalScale = m_keep.internalScale;
            k.scale = m_graphicsScale;
            k.model = m_graphicsModel;
            k.members = std::move(m_memberResults);
            k.cables = std::move(m_cableResults);
            m_keep.kept.push_front(std::move(k));
        }
        // After the moves the vectors are in an unspecified state, and without the moves they
        // still hold old graphics. Clearing gives empty lists in both cases.
        m_memberResults.clear();
        m_cableResults.clear();
    };
    auto becomeCurrent = [&](std::vector<std::unique_ptr<CGraphicsMember>>&& m,
                             std::vector<std::unique_ptr<CGraphicsMember>>&& c) {
        // The outgoing set must be put away first, while the scene's case, scale and model fields
        // still describe it. Overwriting them earlier would file the old graphics under the new
        // case.
        keepCurrent();
        m_memberResults = std::move(m);
        m_cableResults = std::move(c);
        m_graphicsCase = rc;
        m_graphicsScale = scale;
        m_graphicsModel = forModel;
        m_keep.loadCase = forLoadCase;
        m_keep.rc = forCase;
        m_keep.internalScale = forInternalScale;
        // Drops kept sets of other model generations before counting, so that useless ones do not
        // push out good ones. New sets enter at the front, so trimming from the back removes the
        // one that stopped being current longest ago.
        m_keep.kept.remove_if([this](const KeptGraphics& k) { return k.model != m_modelGeneration; });
        while (int(m_keep.kept.size()) > kKeptResultCases)
            m_keep.kept.pop_back();
    };
    // A kept set fits only with the same case, exactly the same scale, the present model
    // generation and matching element counts. The counts matter because the lists are read by
    // element number.
    for (auto it = m_keep.kept.begin(); it != m_keep.kept.end(); ++it)
        if (it->rc == rc && it->scale == scale && it->model == m_modelGeneration && int(it->members.size()) == members
            && int(it->cables.size()) == cables) {
            // The set is moved out and its entry erased before it becomes current, because
            // becomeCurrent() adds to and trims this same list. The return must follow at once, as
            // the erased iterator cannot be advanced.
            KeptGraphics found = std::move(*it);
            m_keep.kept.erase(it);
            becomeCurrent(std::move(found.members), std::move(found.cables));
            return;
        }

    ++m_resultBuilds;
    // The progress, with its cancel, only where the user interface may run meanwhile.
    const bool progress = m_keep.progress && members + cables > 10;
    // From here the user interface may run (the dialog lets it as it opens): a picture it draws
    // meanwhile must not start this build again.
    m_keep.building = progress;
    if (progress) {
        StartProgressDialog(QStringLiteral("Creating Displaced Graphics Model"), true, true, true);
        // Each element moves the bar by an equal share: 150 members and 50 cables give steps of
        // 1/200 = 0.005. The divisor cannot be zero, since progress needs more than 10 elements.
        SetProgressDialogIncrement(1.0 / double(members + cables));
    }
    bool cancelled = false;
    // A large model takes five points of each member's line (and draws fewer where they make no
    // difference: see DrawnLine.h).
    const int points = members > kManyMembers ? 5 : 0;
    std::vector<std::unique_ptr<CGraphicsMember>> builtMembers, builtCables;
    builtMembers.reserve(size_t(members));
    for (int i = 1; i <= members && !cancelled; ++i) {
        // Cancel is asked for before each element. When it comes, the element in hand is still
        // built and the loop condition then ends this loop and skips the cables.
        cancelled = progress && IncrementProgressDialog(0, QStringLiteral("Members..."));
        const CElement* e = theModel.element(eeMember, i, EScope::All);
        // A missing element still gets an entry, a null one. This keeps element i at position i -
        // 1, which all readers of the list depend on, and those readers test for null.
        builtMembers.push_back(e ? std::make_unique<CGraphicsMember>(*e, rc, scale, points) : nullptr);
    }
    builtCables.reserve(size_t(cables));
    for (int i = 1; i <= cables && !cancelled; ++i) {
        cancelled = progress && IncrementProgressDialog(0, QStringLiteral("Cables..."));
        const CElement* e = theModel.element(eeCable, i, EScope::All);
        builtCables.push_back(e ? std::make_unique<CGraphicsCable>(*e, rc, scale) : nullptr);
    }
    // The flag is lowered on the cancelled path as well as the completed one; left set, it would
    // make every later refresh return without doing anything.
    m_keep.building = false;
    if (progress)
        KillProgressDialog();
    // Handed on through m_keep because this method returns nothing. refreshMemberRange() looks at
    // it and refreshResultRanges() clears it. On a cancel the partly filled local lists are
    // destroyed here.
    m_keep.cancelled = cancelled;
    if (!cancelled)
        becomeCurrent(std::move(builtMembers), std::move(builtCables));
}

// Element numbers start at 1 while the list starts at 0. An index outside the list gives null, as
// does an element that had no graphics made. The scene keeps ownership, and the pointer lasts only
// until the next set of graphics replaces this one.
const CGraphicsMember* CGraphicScene::resultGraphics(int kind, int index) const
{
    const auto& list = kind == eeCable ? m_cableResults : m_memberResults;
    return index >= 1 && index <= int(list.size()) ? list[size_t(index - 1)].get() : nullptr;
}

// Sets the member range, makes sure that the displaced graphics fit the case, and then colours
// them. The steps depend on each other: the contours need both the range and graphics of the same
// case. Nothing happens outside a result window or without a case.
void CGraphicScene::refreshMemberRange()
{
    const CResultCase* rc = m_filter.resultCase();
    if (!rc || m_filter.windowType() != wtResults)
        return;
    // The filter's SetResultRange(rc) does two things at once: it sets the range in the scene's
    // filter copy and returns it for the ordered slots.
    storeRange(m_resultRanges, 0, m_filter.memberFilter().SetResultRange(rc));
    // The range of the other extreme is worked out on a copy of the filter, so it does not
    // overwrite the range just set for the case on show.
    CMemberFilter other = m_filter.memberFilter();
    storeRange(m_otherRanges, 0, other.SetResultRange(otherExtreme()));
    const double scale = displacementScale();
    // The graphics depend on case, scale and model, not on the chosen result type. Switching from
    // one member result to another therefore keeps the shapes and only redoes the texture
    // coordinates below.
    if (m_graphicsCase != rc || m_graphicsScale != scale || m_graphicsModel != m_modelGeneration
        || int(m_memberResults.size()) != theModel.elements(eeMember, EScope::All).size()
        || int(m_cableResults.size()) != theModel.elements(eeCable, EScope::All).size()) {
        buildResultGraphics(rc, scale);
        // After a cancel the lists still belong to the earlier case, so colouring them with this
        // case's results would mix the two.
        if (m_keep.cancelled)
            return;
    }
    const bool contour = memberContourOn();
    const int type = m_filter.memberFilter().GetGraphType();
    // Runs for graphics taken back from the kept sets as well as for new ones, since their texture
    // coordinates may date from another range or result type. With the contour off the call is
    // still made, so the graphics learn of that too.
    for (size_t i = 0; i < m_memberResults.size(); ++i) {
        CGraphicsMember* g = m_memberResults[i].get();
        const CElement* e = theModel.element(eeMember, int(i) + 1, EScope::All);
        if (g && e)
            g->SetupTextureCoords(m_resultRanges[1], m_resultRanges[0], type, rc->result(e), contour);
    }
}

// Does for cables what the member pass does, but never builds: it trusts the cable list left by
// refreshMemberRange(). Called alone after a change of case, it would colour shapes of the earlier
// case.
void CGraphicScene::refreshCableRange()
{
    const CResultCase* rc = m_filter.resultCase();
    if (!rc || m_filter.windowType() != wtResults)
        return;
    // Kind 1 fills slots 2 and 3, the pair that the cable legend and the texture coordinates below
    // read.
    storeRange(m_resultRanges, 1, m_filter.cableFilter().SetResultRange(rc));
    CCableFilter other = m_filter.cableFilter();
    storeRange(m_otherRanges, 1, other.SetResultRange(otherExtreme()));
    const bool contour = cableContourOn();
    const int type = m_filter.cableFilter().GetGraphType();
    for (size_t i = 0; i < m_cableResults.size(); ++i) {
        CGraphicsMember* g = m_cableResults[i].get();
        const CElement* e = theModel.element(eeCable, int(i) + 1, EScope::All);
        if (g && e)
            g->SetupTextureCoords(m_resultRanges[3], m_resultRanges[2], type, rc->result(e), contour);
    }
}

// Plates keep only their range: their colours are worked out while they are drawn.
void CGraphicScene::refreshPlateRange()
{
    const CResultCase* rc = m_filter.resultCase();
    if (!rc || m_filter.windowType() != wtResults)
        return;
    // Kind 2 fills slots 4 and 5, which the plate legend shows and keepRangesIfCurrent() restores.
    storeRange(m_resultRanges, 2, m_filter.plateFilter().SetResultRange(rc));
}

// Area sides keep only their range, as plates do.
void CGraphicScene::refreshAreaSideRange()
{
    const CResultCase* rc = m_filter.resultCase();
    if (!rc || m_filter.windowType() != wtResults)
        return;
    // Kind 3 fills the last two slots, 6 and 7, so the four kinds together use all eight values of
    // the array.
    storeRange(m_resultRanges, 3, m_filter.areaFilter().SetResultRange(rc));
}

// ---------------------------------------------------------------------------------------------
// Members and cables in result windows

void CGraphicScene::drawUndisplaced(int kind, double repeat)
{
    // Draws members or cables at their model positions, as dashes made in one of two ways. A
    // positive repeat spaces the dashes by a texture in model lengths; otherwise the line stipple
    // spaces them in window pixels.
    const CNameFilter& names =
        m_filter.nameFilter(kind == eeMember ? CWindowFilter::memberNameFilter : CWindowFilter::cableNameFilter);
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const bool textured = repeat > 0.0;
    glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
    if (!textured) {
        // 16 pixels drawn, 16 left out (kDashPixels).
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(2, 0x00FF);
    }
    glBegin(GL_LINES);
    const int n = theModel.elements(kind, EScope::All).size();
    for (int i = 1; i <= n; ++i) {
        const CElement* e = theModel.element(kind, i, EScope::All);
        const CNode* a = e ? e->node(1) : nullptr;
        const CNode* b = e ? e->node(2) : nullptr;
        // With the report highlight on, unselected elements are left out altogether here rather
        // than greyed.
        if (!a || !b || !m_filter.isVisible(e) || !names.passes(e->name()) || (highlight && !e->isSelected()))
            continue;
        SetGLColor(objectColor(e, kind == eeMember));
        if (kind == eeCable) {
            // GL_LINES takes vertices in pairs, so each inner point of the cable's curve is given
            // twice. A shape of 3 points yields 2 segments from 4 vertices; a shape of fewer than
            // 2 points draws nothing.
            const std::vector<CPoint3D> shape = CableShape(*static_cast<const CCable*>(e), kCableSegments);
            for (size_t k = 0; k + 1 < shape.size(); ++k)
                glVertex3d(shape[k].x, shape[k].y, shape[k].z),
                    glVertex3d(shape[k + 1].x, shape[k + 1].y, shape[k + 1].z);
            continue;
        }
        if (textured)
            glTexCoord1d(0.0);
        glVertex3d(a->x(), a->y(), a->z());
        // The coordinate at the far end is the member's length in repeats. A member 120 long with
        // a repeat of 40 runs from 0 to 3 and shows the pattern three times. It starts again from
        // 0 at each member.
        if (textured)
            glTexCoord1d(CPoint3D(a->x(), a->y(), a->z()).distance_to(CPoint3D(b->x(), b->y(), b->z())) / repeat);
        glVertex3d(b->x(), b->y(), b->z());
    }
    glEnd();
    if (!textured)
        glDisable(GL_LINE_STIPPLE);
}

void CGraphicScene::drawResultElements(int kind, int pickKind, bool picking)
{
    // Draws the displaced graphics in up to four runs, because line width and texturing cannot be
    // changed between glBegin and glEnd. An element that passes the filters fits exactly one run,
    // by its selection and whether it is coloured. With the contour off the two textured runs are
    // skipped and everything falls into the plain ones.
    const auto& list = kind == eeMember ? m_memberResults : m_cableResults;
    const CNameFilter& names =
        m_filter.nameFilter(kind == eeMember ? CWindowFilter::memberNameFilter : CWindowFilter::cableNameFilter);
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const bool contour = kind == eeMember ? memberContourOn() : cableContourOn();
    const float width = std::max(1.0f, ini.graphics().lineWidth);
    // Elements may have been added since the graphics were made, so the loop stops at the shorter
    // of the two counts and never reads past the list.
    const int n = std::min(theModel.elements(kind, EScope::All).size(), int(list.size()));
    const double tolerance =
        kind == eeMember ? ResultLineTolerance(m_camera, theModel.elements(kind, EScope::All).size()) : 0.0;
    // Runs: textured (by selection), then plain (by selection); a plain run turns the texture off.
    for (int run = 0; run < 4; ++run) {
        const bool textured = run < 2;
        const bool selectedRun = run % 2 == 1;
        if (textured && !contour)
            continue;
        // Selected elements are drawn at double width, except under the report highlight, where
        // the greyed unselected ones already set them apart.
        glLineWidth(selectedRun && !highlight ? 2 * width : width);
        if (!picking && contour && !textured)
            glDisable(GL_TEXTURE_1D);
        if (!picking)
            glBegin(GL_LINES);
        for (int i = 1; i <= n; ++i) {
            const CElement* e = theModel.element(kind, i, EScope::All);
            const CGraphicsMember* g = list[size_t(i - 1)].get();
            // An element without a result (added after the analysis) is its plain undisplaced line.
            if (!e || !g || e->isSelected() != selectedRun || !m_filter.isVisible(e) || !names.passes(e->name()))
                continue;
            // Three things give an element its contour colours: the contour is on, it has texture
            // coordinates, and it is not greyed by the highlight. If one is missing it goes to a
            // plain run.
            const bool coloured = contour && !g->textureCoords().empty() && !(highlight && !e->isSelected());
            if (coloured != textured)
                continue;
            if (picking) {
                // The box starts inside out, so the first point sets both corners. It surrounds
                // the displaced points, not the model line, because that is where the element is
                // seen and clicked.
                double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
                for (const CPoint3D& p : g->points()) {
                    lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y), lo[2] = std::min(lo[2], p.z);
                    hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y), hi[2] = std::max(hi[2], p.z);
                }
                if (!mayHit(lo, hi, width))
                    continue;
                // A pick name may not be loaded between glBegin and glEnd. Each element therefore
                // has its own pair when picking, while normal drawing shares one pair for the
                // whole run.
                glLoadName(PickName(pickKind, i));
                glBegin(GL_LINES);
                DrawResultLine(*g, tolerance);
                glEnd();
                continue;
            }
            if (coloured)
                glColor3f(1.0f, 1.0f, 1.0f);
            else if (contour)
                // Not coloured by its result: its kind's colour, not the white that the texture
                // would tint.
                SetGLColor(selectionColor(kind == eeMember ? kColorMembers : kColorCables, e->isSelected()));
            else
                SetGLColor(objectColor(e, false));
            DrawResultLine(*g, tolerance);
        }
        if (!picking)
            glEnd();
        // Gives back the texturing that was turned off for this run, so the caller finds the state
        // it set up before the call.
        if (!picking && contour && !textured)
            glEnable(GL_TEXTURE_1D);
    }
    // A selected run may have left the double width in force; what is drawn next should start from
    // the normal one.
    glLineWidth(width);
}

// ---------------------------------------------------------------------------------------------
// Unity-check colours

CGraphicScene::SUnityColor CGraphicScene::UnityColor(bool grouped, bool checksValid, double u, bool message,
                                                     double limit)
{
    // The tests run from the least known to the most: not grouped, not checked, over the limit,
    // within the limit. Each returns at once, so a message can change the stipple only of a member
    // that has a unity value.
    SUnityColor c;
    if (!grouped) {
        c.rgba = {0.25f, 0.25f, 0.25f, 1.0f};
        c.stipple = 1;
        return c;
    }
    // Written as a negated comparison so that zero, negative values and NaN all count as not
    // checked.
    if (!checksValid || !(u > 0.0)) {
        c.rgba = {0.5f, 0.5f, 0.5f, 1.0f};
        return c;
    }
    // Set before the limit is tested, so a member over the limit keeps the message's stipple along
    // with its red.
    if (message)
        c.stipple = 2;
    if (u > limit) {
        c.rgba = {1.0f, 0.0f, 0.0f, 1.0f};
        return c;
    }
    // Within the limit the colour goes from blue to green as the value rises. With a limit of 1.0,
    // a value of 0.25 gives green 0.25 and blue 0.75. A value equal to the limit is not over it,
    // and gives full green with no blue.
    const double v = limit > 1.0 ? u / limit : u;
    c.rgba = {0.0f, float(v), float(std::clamp(limit - v, 0.0, 1.0)), 1.0f};
    return c;
}

// The report highlight comes first: an unselected member takes the unhighlighted colour whatever
// its group says. Otherwise the group decides, and the colour itself comes from UnityColor().
CGraphicScene::SUnityColor CGraphicScene::memberUnityColor(const CMember& member) const
{
    if (m_filter.flag(CWindowFilter::highlightReport) && !member.isSelected()) {
        const COLORREF c = ini.color().color(kColorUnHighlighted);
        SUnityColor u;
        u.rgba = {GetRValue(c) / 255.0f, GetGValue(c) / 255.0f, GetBValue(c) / 255.0f, 1.0f};
        return u;
    }
    const int index = theGroupManager.isMemberGrouped(&member);
    // Group numbers start at 1, so a smaller index means that the member is in no group and no
    // group is looked up. The null test below also covers a number that yields no group.
    const CDesignGroup* group = index >= 1 ? theGroupManager.group(index, false) : nullptr;
    // Groups keep whether their checks are valid but no unity value yet: a grouped member shows
    // as not checked.
    return UnityColor(index >= 1, group && group->areUnityChecksValid(), 0.0, false, ini.design().unityLimit);
}

// Draws members in their unity-check colours, in one pass for each stipple value. Picking needs no
// colours, so it goes through the ordinary line drawing with the member pick names.
void CGraphicScene::drawDesignMembers(bool picking)
{
    if (picking) {
        drawLineElements(eeMember, pickMember, true);
        return;
    }
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::memberNameFilter);
    const float width = std::max(1.0f, ini.graphics().lineWidth);
    const int n = theModel.elements(eeMember, EScope::All).size();
    // Colours are worked out once and read in all three passes. The extra entry leaves position 0
    // unused, so an element's number is its index.
    std::vector<SUnityColor> colours(size_t(n) + 1);
    for (int i = 1; i <= n; ++i)
        if (const auto* m = static_cast<const CMember*>(theModel.element(eeMember, i, EScope::All)))
            colours[size_t(i)] = memberUnityColor(*m);
    glLineWidth(width);
    glLineStipple(4, 0xAAAA);
    // Stipple state cannot change between glBegin and glEnd, so members are sorted by pass: 0
    // draws solid lines before any stipple is enabled, then 1 and 2 draw with it. Starting at
    // another value would leave the solid ones to be drawn stippled.
    for (int stipple = 0; stipple < 3; ++stipple) {
        if (stipple) {
            glEnable(GL_LINE_STIPPLE);
            glEnable(GL_POLYGON_STIPPLE);
            glPolygonStipple(stipple == 1 ? CGraphicsDesignContourBar::sparseStipple()
                                          : CGraphicsDesignContourBar::denseStipple());
        }
        glBegin(GL_LINES);
        for (int i = 1; i <= n; ++i) {
            const auto* m = static_cast<const CMember*>(theModel.element(eeMember, i, EScope::All));
            if (!m || !m->node(1) || !m->node(2) || colours[size_t(i)].stipple != stipple
                || !lineElementShown(*m, names))
                continue;
            glColor4fv(colours[size_t(i)].rgba.data());
            // Called between glBegin and glEnd, so it may only give vertices and other calls that
            // GL allows there.
            emitMemberLine(*m);
        }
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_POLYGON_STIPPLE);
}

// ---------------------------------------------------------------------------------------------
// Legends

QString CGraphicScene::memberLegendTitle(ETUnit* unit) const
{
    // The type is checked against the size of the name table before it is used as an index;
    // outside it the title has no result name. The unit is optional, and callers that want only
    // the title pass null.
    const int type = m_filter.memberFilter().resultType;
    if (unit)
        *unit = ETUnit(MemberResultUnit(type));
    return QStringLiteral("Member: ")
        + QString::fromLatin1(type >= 0 && type < emrCount ? MemberResultsName[type] : "");
}

// Works as the member title does, with the cable tables: a type outside them leaves the name
// empty, and a null unit is skipped.
QString CGraphicScene::cableLegendTitle(ETUnit* unit) const
{
    const int type = m_filter.cableFilter().resultType;
    if (unit)
        *unit = ETUnit(CableResultUnit(type));
    return QStringLiteral("Cable: ") + QString::fromLatin1(type >= 0 && type < ecrCount ? CableResultsName[type] : "");
}

QString CGraphicScene::plateLegendTitle(ETUnit* unit) const
{
    // The unit of the quantity the plate result type shows.
    const int type = m_filter.plateFilter().resultType;
    // The numbers in the switch are the same ones that index PlateResultsName below. A result type
    // added to that table therefore needs its case here too, or the legend shows its values as
    // plain numbers.
    ETUnit u = unNumber;
    switch (type) {
    case 1:
    case 19:
    case 20:
    case 22:
        u = unSmallLength;
        break; // displacements, thickness
    case 2:
    case 3:
    case 4:
        u = unMomentPerLength;
        break;
    case 5:
    case 6:
    case 16:
    case 17:
    case 18:
        u = unForcePerLength;
        break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 21:
        u = unStress;
        break;
    case 15:
        u = unAngle;
        break;
    default:
        u = unNumber;
        break; // strains
    }
    if (unit)
        *unit = u;
    return QStringLiteral("Plate: ") + QString::fromLatin1(type >= 0 && type < eprCount ? PlateResultsName[type] : "");
}

QString CGraphicScene::areaSideLegendTitle(ETUnit* unit) const
{
    const CAreaFilter& f = m_filter.areaFilter();
    const int type = f.resultType, sub = f.resultKind;
    ETUnit u = unNumber;
    // The result kind decides between a total and a distributed unit: kind 2 gives a force or
    // moment, the others the same per length. Type 2 with kind 1 is thus shown in force per
    // length, type 4 with kind 2 in moment.
    if (type >= 1 && type <= 3)
        u = sub == 2 ? unForce : unForcePerLength;
    else if (type == 4)
        u = sub == 2 ? unMoment : unMomentPerLength;
    if (unit)
        *unit = u;
    // Values outside the tables fall back to the first name instead of reading past the end.
    // Result types count from 1 and the long names from 0, so type 4 reads entry 3.
    const QString subName = QString::fromLatin1(AreaSubResultNames[sub >= 0 && sub < 3 ? sub : 0]);
    const QString longName = QString::fromLatin1(AreaResultLongNames[type >= 1 && type <= 4 ? type - 1 : 0]);
    return QStringLiteral("Area Side: ") + subName + QLatin1Char(' ') + longName;
}

// Tells whether the plate legend has anything to describe. Plates of the model itself are enough,
// without looking at their visibility; otherwise a mesh counts only if the filter shows areas and
// their meshed plates.
bool CGraphicScene::platesShown() const
{
    if (theModel.elements(eePlanar, EScope::All).size() > 0)
        return true;
    // The mesh data is read under its lock. The answer is stored first and returned after the
    // unlock, so there is no way out that leaves the data locked.
    theModel.meshed_lockData();
    const bool meshed =
        theModel.meshed_planars() > 0 && m_filter.CanShowAreas() && m_filter.flag(CWindowFilter::showMeshedPlates);
    theModel.meshed_unlockData();
    return meshed;
}

// Answers true at the first shown area that has a mesh of its own or plates in the model. The
// legend and its hit test both ask this.
bool CGraphicScene::areaSidesShown() const
{
    if (!m_filter.CanShowAreas() || !m_filter.flag(CWindowFilter::showAreaSides))
        return false;
    // Areas meshed for the analysis, or whose mesh became plates of the model (the plates' owners,
    // gathered once: this is asked every frame).
    std::unordered_set<std::uint32_t> owners;
    bool gathered = false;
    for (const CArea* area : theModel.areas(EScope::All)) {
        if (!area || !isShownArea(area))
            continue;
        if (area->generatesPlates())
            return true;
        // The owners are gathered only when a shown area without its own plates turns up, and then
        // once per call. After that each area costs a single lookup instead of a pass over every
        // plate.
        if (!gathered) {
            for (const CElement* e : theModel.elements(eePlanar, EScope::All))
                if (const std::uint32_t owner = static_cast<const CPlanar*>(e)->areaOwner())
                    owners.insert(owner);
            gathered = true;
        }
        if (owners.count(area->id()))
            return true;
    }
    return false;
}

// Stacks the legends of a result window upwards in the order member, cable, plate, area side, or
// draws the single unity bar of a design window. Each bar appears only if its switch and its
// contour are both on. The rectangles are appended to m_legendRects, which is not cleared here.
void CGraphicScene::drawLegend(double scale)
{
    trace("drawLegend");
    if (!m_device)
        return;
    // Labels keep clear of the legends drawn (the panels, in window pixels).
    const auto legendDrawn = [this](const SBarRect& r) {
        if (r.width() > 0 && r.height() > 0)
            m_legendRects.emplace_back(r.left, r.top, r.width(), r.height());
    };
    // Rounded to a whole number and kept at 1 or more: a scale of 2.6 gives 3, and 0.3 gives 1
    // instead of 0.
    const int printScale = std::max(1, int(std::lround(scale)));
    int running = 0;
    // Sets up, draws and labels one bar, then raises the base for the next. The bar's rectangle is
    // read after drawing, since the drawing may move it. If a first bar 200 high was not moved,
    // the next one gets an offset of -200, which is upwards in window pixels.
    auto show = [&](CGraphicsContourBar& bar, const QString& title, ETUnit unit, double first, double second) {
        bar.setRange(title, second, first);
        bar.setExtraOffset(0, -running);
        bar.draw(m_device, 0.0, 1.0, printScale);
        bar.drawLabels(m_device, unit, printScale, m_text);
        // The next legend stands on this one where it was drawn (moved up in a small window).
        running += bar.rectangle().height() - bar.movedIn()[1];
        legendDrawn(bar.rectangle());
    };
    if (m_filter.windowType() == wtResults && m_filter.resultCase()) {
        ETUnit unit = unNumber;
        if (m_filter.flag(CWindowFilter::showMemberLegend) && memberContourOn()) {
            const QString title = memberLegendTitle(&unit);
            show(m_memberBar, title, unit, m_resultRanges[0], m_resultRanges[1]);
        }
        if (m_filter.flag(CWindowFilter::showCableLegend) && cableContourOn()
            && theModel.elements(eeCable, EScope::All).size()) {
            const QString title = cableLegendTitle(&unit);
            show(m_cableBar, title, unit, m_resultRanges[2], m_resultRanges[3]);
        }
        if (m_filter.flag(CWindowFilter::showPlateLegend) && plateContourOn() && platesShown()) {
            const QString title = plateLegendTitle(&unit);
            show(m_plateBar, title, unit, m_resultRanges[4], m_resultRanges[5]);
        }
        if (m_filter.flag(CWindowFilter::showAreaSideLegend) && areaSideContourOn() && areaSidesShown()) {
            const QString title = areaSideLegendTitle(&unit);
            show(m_areaSideBar, title, unit, m_resultRanges[6], m_resultRanges[7]);
        }
    } else if (m_filter.windowType() == wtDesign && m_filter.flag(CWindowFilter::showUnityLegend)) {
        // The unity bar always runs from 0 to the design limit, independent of the members'
        // values, and stands alone, so it needs no offset.
        m_designBar.setRange(QStringLiteral("Unity Check Values"), 0.0, ini.design().unityLimit);
        m_designBar.setExtraOffset(0, 0);
        m_designBar.draw(m_device, 0.0, 1.0, printScale);
        m_designBar.drawLabels(m_device, unNumber, printScale, m_text);
        legendDrawn(m_designBar.rectangle());
    }
}

// Finds the legend under a window point, or null. Its conditions repeat those of drawLegend(), so
// a bar that is not on show cannot be hit; a change to one must be made in the other. Where bars
// overlap, the first in drawing order wins.
CGraphicsContourBar* CGraphicScene::legendBarAt(int x, int y)
{
    if (m_filter.windowType() == wtResults && m_filter.resultCase()) {
        if (m_filter.flag(CWindowFilter::showMemberLegend) && memberContourOn())
            if (CGraphicsContourBar* bar = m_memberBar.hitTest(x, y))
                return bar;
        if (m_filter.flag(CWindowFilter::showCableLegend) && cableContourOn()
            && theModel.elements(eeCable, EScope::All).size())
            if (CGraphicsContourBar* bar = m_cableBar.hitTest(x, y))
                return bar;
        if (m_filter.flag(CWindowFilter::showPlateLegend) && plateContourOn() && platesShown())
            if (CGraphicsContourBar* bar = m_plateBar.hitTest(x, y))
                return bar;
        if (m_filter.flag(CWindowFilter::showAreaSideLegend) && areaSideContourOn() && areaSidesShown())
            if (CGraphicsContourBar* bar = m_areaSideBar.hitTest(x, y))
                return bar;
    } else if (m_filter.windowType() == wtDesign && m_filter.flag(CWindowFilter::showUnityLegend)) {
        return m_designBar.hitTest(x, y);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Displacements and reactions at nodes

QString CGraphicScene::displacementText(const CNode& node, const CResult& r) const
{
    // A node has a displacement worth writing only if it can move in at least one direction that
    // the structure uses. One that is held in all of them gets an empty text, which the caller
    // takes as no label.
    const bool free = (node.isFree(edX) && theStructure.usesCoordinate(0))
        || (node.isFree(edY) && theStructure.usesCoordinate(1)) || (node.isFree(edZ) && theStructure.usesCoordinate(2));
    if (!free)
        return {};
    const bool units = m_filter.flag(CWindowFilter::showUnits);
    auto value = [&](int dir) {
        double d = r.displacement(dir, 0);
        // Tiny values are set to exactly zero, so that -0.0004 is not written as a minus sign
        // before zeros. The comparison is made on the stored value, before Units::show() formats
        // it.
        if (std::abs(d) < 0.001)
            d = 0.0;
        return Units::show(unSmallLength, d, units);
    };
    if (theStructure.planar)
        return QStringLiteral("(%1, %2)").arg(value(edX), value(edY));
    return QStringLiteral("(%1, %2, %3)").arg(value(edX), value(edY), value(edZ));
}

// Lists the reaction components to draw at a node, in the order of the table below: forces first,
// then moments. The list is empty when nothing qualifies.
std::vector<CGraphicScene::SReaction> CGraphicScene::reactions(const CNode& node, const CResult& r) const
{
    struct Component
    {
        int direction;
        const char* prefix;
        ETUnit unit;
        CWindowFilter::ETSwitch show;
    };
    static const Component kComponents[] = {
        {edX, "FX = ", unForce, CWindowFilter::showReactionFX},
        {edY, "FY = ", unForce, CWindowFilter::showReactionFY},
        {edZ, "FZ = ", unForce, CWindowFilter::showReactionFZ},
        {edRX, "MX = ", unMoment, CWindowFilter::showReactionMX},
        {edRY, "MY = ", unMoment, CWindowFilter::showReactionMY},
        {edRZ, "MZ = ", unMoment, CWindowFilter::showReactionMZ},
    };
    std::vector<SReaction> out;
    const bool units = m_filter.flag(CWindowFilter::showUnits);
    for (const Component& c : kComponents) {
        // The component is read twice with a different last argument. This reading decides the
        // sign and whether it is worth showing, and is stored in value; the other one below serves
        // only the text.
        const double value = r.force(c.direction, 0, false);
        // A component is kept only if the node is fixed in that direction, the value is more than
        // numerical noise, and its switch is on.
        if (!node.isFixed(c.direction) || std::abs(value) <= TOLERANCE || !m_filter.flag(c.show))
            continue;
        out.push_back({c.direction, value,
                       QString::fromLatin1(c.prefix) + Units::show(c.unit, r.force(c.direction, 0, true), units)});
    }
    return out;
}

// Draws displacement texts and reactions for the visible nodes. It does nothing while the view is
// being moved interactively, and all tests that can end it come before StartSolidDrawing(), so
// that the call is always matched by EndSolidDrawing().
void CGraphicScene::drawNodeResults()
{
    trace("drawNodeResults");
    const CResultCase* rc = m_filter.resultCase();
    if (!(m_filter.CanShowReactions() || m_filter.CanShowDisplacements()) || m_interactive
        || theModel.nodes(EScope::All).size() == 0 || !rc || m_filter.windowType() != wtResults)
        return;
    StartSolidDrawing(gLoadPolygonOffset);
    DisableGLLighting();
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::nodeNameFilter);
    const int n = theModel.nodes(EScope::All).size();
    for (int i = 1; i <= n; ++i) {
        const CNode* node = theModel.node(i, EScope::All);
        if (!node || !m_filter.isVisible(node) || !names.passes(node->name()))
            continue;
        const CResult* r = rc->result(node);
        if (!r)
            continue; // nothing to show without a result
        // The name carries the node's own number, so a click on a reaction glyph picks its node.
        if (m_picking)
            glLoadName(PickName(pickNode, i));
        drawNodeResult(*node, *r);
    }
    EndSolidDrawing();
}

void CGraphicScene::drawNodeResult(const CNode& node, const CResult& r)
{
    const CPoint3D p = nodePosition(node);
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const COLORREF glyph = highlight && !node.isSelected() ? ini.color().color(kColorUnHighlighted)
                                                           : ini.color().color(kColorNodalSupports);
    SetGLColor(glyph);
    ApplyAmbientGLMaterial(glyph);
    // No text is made while picking, so labels play no part in what is hit. The projected node
    // position below is worked out only when there is text, and is meaningful only if nodeShown is
    // true.
    const bool text = m_device && m_text->isEnabled() && !m_picking;
    CPoint3D nodeWindow;
    const bool nodeShown = text && GetScreenPtFrom3DPoint(p, &nodeWindow);
    if (m_filter.CanShowDisplacements() && nodeShown) {
        const QString line = displacementText(node, r);
        if (!line.isEmpty()) {
            // The text starts to the right of the node by twice the point size, so that it does
            // not cover the node's own mark.
            const QPointF at(int(nodeWindow.x) + int(std::lround(2 * ini.graphics().pointSize)), int(nodeWindow.y));
            label({QStringList{line}, at, 0.0, CGLText::alignLeft, ini.color().color(kColorNodes)}, 0.0, false,
                  CLabelLayout::Slide{{1.0, 0.0}, 60.0, false, true});
        }
    }
    if (!m_filter.CanShowReactions())
        return;
    const double size = ini.graphics().arrowSize;
    const float width = std::max(1.0f, ini.graphics().lineWidth);
    const COLORREF colour = ini.color().color(kColorNodalLoads);
    struct Label
    {
        QString text;
        double value;
        CPoint3D window;
    };
    std::vector<Label> labels;
    // The window rectangle around points of the current frame.
    const auto bounds = [](std::initializer_list<CPoint3D> points) {
        QRectF r;
        for (const CPoint3D& q : points) {
            CPoint3D w;
            if (GetScreenPtFrom3DPoint(q, &w))
                r = r.isNull() ? QRectF(w.x, w.y, 0, 0) : r.united(QRectF(w.x, w.y, 0, 0));
        }
        return r;
    };
    // The glyphs are drawn about the origin, so the frame is moved to the displaced joint. Each
    // reaction then has its own push and pop, or its rotations would add to those of the one
    // before.
    glPushMatrix();
    glTranslated(p.x, p.y, p.z);
    for (const SReaction& reaction : reactions(node, r)) {
        glPushMatrix();
        const bool negative = reaction.value < 0.0;
        // Relies on the order of the directions: the three rotations come after the three
        // translations.
        const bool moment = reaction.direction >= edRX;
        // An arrow is drawn along x and a moment about z, so FX and MZ need no turn. The others
        // turn that axis onto their own: 90 degrees about z takes x to y for FY, and 90 degrees
        // about y takes z to x for MX.
        switch (reaction.direction) {
        case edY:
            glRotated(90.0, 0, 0, 1);
            break;
        case edZ:
            glRotated(-90.0, 0, 1, 0);
            break;
        case edRX:
            glRotated(90.0, 0, 1, 0);
            break;
        case edRY:
            glRotated(-90.0, 1, 0, 0);
            break;
        default:
            break;
        }
        // The flips by sign: forces turn about z when negative, MX and MZ about y when negative,
        // MY about z when positive and about y otherwise.
        if (reaction.direction == edRY) {
            if (negative)
                glRotated(180.0, 0, 1, 0);
            else
                glRotated(180.0, 0, 0, 1);
        } else if (negative) {
            // GL applies these turns in the glyph's own, already rotated frame. A negative FX
            // turns half round about z, so its tail moves from -size to +size on x and the arrow
            // points the other way. A moment is turned about y instead, because a turn about its
            // own z axis would not reverse it.
            if (moment)
                glRotated(180.0, 0, 1, 0);
            else
                glRotated(180.0, 0, 0, 1);
        }
        SetGLColor(colour);
        if (moment)
            DrawSolidMomentArrow(size, width, true);
        else
            DrawLineArrow(size, width, true, true);
        if (text) {
            // The glyph is a symbol the labels keep clear of: the arrow with its head, or the
            // moment's arc (radius 0.4 of the size) with its head.
            const double r0 = 0.4 * size, h = 0.125 * size;
            const QRectF glyphBox = moment
                ? bounds({CPoint3D(r0, 0, 0), CPoint3D(-r0, 0, 0), CPoint3D(0, r0, 0), CPoint3D(0, -r0, 0),
                          CPoint3D(0.7 * r0, 0.7 * r0, 0), CPoint3D(-0.7 * r0, -0.7 * r0, 0), CPoint3D(0, 0, 0)})
                : bounds({CPoint3D(0, 0, 0), CPoint3D(-size, 0, 0), CPoint3D(-2 * h, h, 0), CPoint3D(-2 * h, -h, 0),
                          CPoint3D(-2 * h, 0, h), CPoint3D(-2 * h, 0, -h)});
            labelObstacle(glyphBox.adjusted(-1, -1, 1, 1));
            CPoint3D window;
            // The tail is projected here, while the reaction's rotation is still in force; after
            // the pop the same point would land elsewhere. A tail that cannot be projected gets no
            // label.
            if (GetScreenPtFrom3DPoint(moment ? CPoint3D(-0.5 * size, 0.5 * size, 0) : CPoint3D(-size, 0, 0), &window))
                labels.push_back({reaction.label, reaction.value, window});
        }
        glPopMatrix();
    }
    glPopMatrix();
    // Each reaction's label stands at its glyph's tail and moves away from the joint when its place
    // is taken; reactions, like the members' extremes, are placed before every other label.
    for (const Label& l : labels) {
        QPointF away(l.window.x - nodeWindow.x, l.window.y - nodeWindow.y);
        // A glyph seen end-on has its tail almost on the node, which leaves no usable direction.
        // Below one pixel, or with the node not on screen, the label moves to the right instead.
        if (!nodeShown || std::hypot(away.x(), away.y()) < 1.0)
            away = QPointF(1.0, 0.0);
        label({QStringList{l.text}, QPointF(int(l.window.x), int(l.window.y)), 0.0, CGLText::alignLeft, colour},
              std::abs(l.value), true, CLabelLayout::Slide{away, 150.0, false, true});
    }
}
