/*
 * Holds what one window displays and converts that state to a stored record and back. Switches,
 * object kinds and node results are plain integers looked up in constant tables, so each table
 * must keep the order of its enumeration. The load case, members and node are kept as identifiers
 * and looked up again at each request, with 0 for none. Reading fills a separate filter and
 * assigns it to this one only after the whole record has passed its checks. The settings keep a
 * default filter as the same record, plus a few values beside it that override the record when a
 * new window's filter is made.
 */
#include "QMTData/WindowFilter.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/Structure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

// The order is that of ETWindowType: index 5, for instance, is wtNodeGraph and gives "Node Graph".
const char* const WindowTypeName[8] = {
    "Model View",   "Result View", "Design View",     "Report View",
    "Member Graph", "Node Graph",  "Influence Graph", "Multi-Influence",
};

namespace {

// The untagged record of the first version, and the tagged record that replaced it.
constexpr std::uint16_t kUntaggedVersion = 1;
constexpr std::uint16_t kTaggedVersion = 2;

// The tags of the record (0 ends it). A tag's bytes never change meaning; a new field gets a new
// tag.
enum : std::uint16_t {
    // The numbers identify fields and do not set their order: write() puts out tagLoadCase (17)
    // after tagLayers (19), and readTagged takes the fields as they come.
    tagEnd = 0,
    tagName = 1,
    tagWindowType = 2,
    tagDrawingMode = 3,
    tagColorMode = 4,
    tagSwitches = 5,
    tagMemberResults = 6,
    tagCableResults = 7,
    tagPlateResults = 8,
    tagAreaResults = 9,
    tagSpringResults = 10,
    tagUnity = 11,
    tagUserScale = 12,
    tagBackground = 13,
    tagNameFilters = 14,
    tagGraphs = 15,
    tagCamera = 16,
    tagLoadCase = 17,
    tagTitlePosition = 18,
    tagLayers = 19,
};

// The enumeration, these names and the defaults below all expand the same macro list, which is
// what keeps their indices equal. Each name is the identifier itself turned into text, so renaming
// a switch also changes what switchName returns.
const char* const kSwitchNames[] = {
#define BV_SWITCH_NAME(name, on) #name,
    BV_WINDOW_FILTER_SWITCHES(BV_SWITCH_NAME)
#undef BV_SWITCH_NAME
};
constexpr bool kSwitchDefaults[] = {
#define BV_SWITCH_DEFAULT(name, on) on,
    BV_WINDOW_FILTER_SWITCHES(BV_SWITCH_DEFAULT)
#undef BV_SWITCH_DEFAULT
};
// The constructor copies the whole defaults table into an array of kSwitches elements, so a longer
// table would write past its end.
static_assert(std::size(kSwitchDefaults) == CWindowFilter::kSwitches);

// The switch of each kind of setQuick and shows.
constexpr int kKindSwitch[CWindowFilter::skCount] = {
    CWindowFilter::showNodes,          CWindowFilter::showMembers, CWindowFilter::showPlates, CWindowFilter::showCables,
    CWindowFilter::showSpringSupports, CWindowFilter::showAreas,   CWindowFilter::showLoads,
};

// Rejects NaN as well as infinity. A test such as "above 0" alone would let positive infinity
// through.
bool finite(const std::array<double, 3>& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

} // namespace

// The member initializer leaves every switch off; the defaults of the macro list are put in here.
// Each filter that a reader fills starts this way, so a switch absent from a record keeps its
// default.
CWindowFilter::CWindowFilter()
{
    std::copy(std::begin(kSwitchDefaults), std::end(kSwitchDefaults), m_switches.begin());
}

const char* CWindowFilter::switchName(int sw)
{
    return sw >= 0 && sw < kSwitches ? kSwitchNames[sw] : "";
}

// An index out of range is ignored, and the tagged reader depends on that: it passes on whatever
// switch number the record holds.
void CWindowFilter::setFlag(int sw, bool on)
{
    if (sw >= 0 && sw < kSwitches)
        m_switches[size_t(sw)] = on;
}

bool CWindowFilter::shows(int kind) const
{
    return kind >= 0 && kind < skCount && flag(kKindSwitch[kind]);
}

// Reactions win when both are asked for: (true, true) stores reactions on and displacements off,
// while (false, true) stores displacements only.
void CWindowFilter::setSpringResults(bool reactions, bool displacements)
{
    m_springReactions = reactions;
    m_springDisplacements = displacements && !reactions;
}

// NaN and infinity leave the previous factor in place; zero and negative factors are accepted.
void CWindowFilter::SetUserScaleFactor(double factor)
{
    if (std::isfinite(factor))
        m_userScale = factor;
}

const CNameFilter& CWindowFilter::nameFilter(int which) const
{
    // The result is a reference, so the empty filter has to outlive the call; being static, one
    // object serves all such calls.
    static const CNameFilter empty;
    return which >= 0 && which < kNameFilters ? m_names[size_t(which)] : empty;
}

void CWindowFilter::setNameFilter(int which, const QString& text)
{
    if (which >= 0 && which < kNameFilters)
        m_names[size_t(which)].set(text);
}

// Sets the slot alone and leaves the switches as they are, so the kind is plotted only if its
// switch is on as well. setNodeGraphPlot changes both together.
void CWindowFilter::setNodePlot(int plot, int kind)
{
    if (plot >= 0 && plot < kNodePlots && kind >= 0 && kind < kNodeKinds)
        m_nodePlots[size_t(plot)] = kind;
}

namespace {
// Indexed by node result kind. Entry 0 is also what nodeKindSwitch falls back to for a kind out of
// range.
constexpr int kNodeKindSwitch[CWindowFilter::kNodeKinds] = {
    CWindowFilter::graphNoResults,     CWindowFilter::showReactionFX,     CWindowFilter::showReactionFY,
    CWindowFilter::showReactionFZ,     CWindowFilter::showReactionMX,     CWindowFilter::showReactionMY,
    CWindowFilter::showReactionMZ,     CWindowFilter::graphDisplacementX, CWindowFilter::graphDisplacementY,
    CWindowFilter::graphDisplacementZ, CWindowFilter::graphVelocityX,     CWindowFilter::graphVelocityY,
    CWindowFilter::graphVelocityZ,     CWindowFilter::graphAccelerationX, CWindowFilter::graphAccelerationY,
    CWindowFilter::graphAccelerationZ};
// One bit for each direction: 1, 2, 4 for X, Y, Z and 8, 16, 32 for the moments about them.
// Displacements, velocities and accelerations reuse 1, 2, 4, so kind 14 (AY) has direction 2, the
// same as kind 2 (FY).
constexpr int kNodeKindDirection[CWindowFilter::kNodeKinds] = {0, 1, 2, 4, 8, 16, 32, 1, 2, 4, 1, 2, 4, 1, 2, 4};
// Switches the user has not put in order: which ones get the places, and the order they show in.
constexpr int kNodeKindsChosen[] = {10, 11, 12, 13, 14, 15, 1, 2, 3, 4, 5, 6, 8, 9, 7};
constexpr int kNodeKindsShown[] = {8, 2, 6, 9, 3, 5, 1, 4, 7, 10, 11, 12, 13, 14, 15};
} // namespace

int CWindowFilter::nodeKindSwitch(int kind)
{
    return kNodeKindSwitch[kind > 0 && kind < kNodeKinds ? kind : 0];
}

int CWindowFilter::nodeKindDirection(int kind)
{
    return kind > 0 && kind < kNodeKinds ? kNodeKindDirection[kind] : 0;
}

bool CWindowFilter::nodeKindAvailable(int kind, bool timeStep)
{
    if (kind <= 0 || kind >= kNodeKinds)
        return false;
    // Kinds 10 to 15 are the velocities and accelerations; kind 9 still passes without a time
    // step. Kind 0 has been turned away above, so the structure is not asked about direction 0.
    return theStructure.canNodesDisplace(kNodeKindDirection[kind]) && (kind < 10 || timeStep);
}

// Works out the list afresh from slots and switches and stores nothing. With default switches,
// empty slots, no time step and a structure free in all directions, kinds 1 to 6 take the six
// places and DX (7), also on, finds no room; they are returned as 2, 6, 3, 5, 1, 4.
std::vector<int> CWindowFilter::nodeGraphPlots(bool timeStep) const
{
    std::vector<int> plots;
    // Captures plots by reference, so the last test sees the kinds already taken. It drops a kind
    // held by two slots, and later keeps slot kinds from being chosen a second time.
    auto plotted = [&](int kind) {
        return nodeKindAvailable(kind, timeStep) && flag(kNodeKindSwitch[kind])
            && std::find(plots.begin(), plots.end(), kind) == plots.end();
    };
    // Empty slots and slots whose kind is off or unavailable are skipped and the rest close up, so
    // a position in the result need not be the slot number.
    for (int kind : m_nodePlots)
        if (plotted(kind))
            plots.push_back(kind);
    // Choosing and ordering are separate passes: the first decides which kinds fit, the second
    // only arranges them. A single pass in display order would hand the last places to other
    // kinds.
    std::vector<int> others;
    for (int kind : kNodeKindsChosen)
        if (plots.size() + others.size() < size_t(kNodePlots) && plotted(kind))
            others.push_back(kind);
    for (int kind : kNodeKindsShown)
        if (std::find(others.begin(), others.end(), kind) != others.end())
            plots.push_back(kind);
    return plots;
}

// A plot number here is a position in the list nodeGraphPlots returns, which is what the user
// sees, and not a raw slot. All refusals come before the first change, so a false result leaves
// switches and slots untouched.
bool CWindowFilter::setNodeGraphPlot(int plot, int kind, bool timeStep)
{
    if (plot < 0 || plot >= kNodePlots || kind < 0 || kind >= kNodeKinds)
        return false;
    if (kind != 0 && !nodeKindAvailable(kind, timeStep))
        return false;
    std::vector<int> plots = nodeGraphPlots(timeStep);
    // Stays 0 when the plot lies past the last one shown, so there is no old switch to turn off.
    const int old = size_t(plot) < plots.size() ? plots[size_t(plot)] : 0;
    // Must come before the duplicate test, which would otherwise find the plot's own kind in the
    // list and refuse it. Clearing a plot that is already empty also ends here as a success.
    if (kind == old)
        return true;
    // Two plots of one kind would share one switch, and changing either plot would then turn off
    // both.
    if (kind != 0 && std::find(plots.begin(), plots.end(), kind) != plots.end())
        return false;
    if (old != 0)
        setFlag(kNodeKindSwitch[old], false);
    if (kind != 0)
        setFlag(kNodeKindSwitch[kind], true);
    // Clearing a plot moves the later ones up by one. In the example of six forces and moments
    // with DX switched on, clearing plot 0 leaves 6, 3, 5, 1, 4, and the next nodeGraphPlots adds
    // DX in the freed sixth place.
    if (size_t(plot) < plots.size()) {
        if (kind != 0)
            plots[size_t(plot)] = kind;
        else
            plots.erase(plots.begin() + plot);
    } else if (kind != 0) {
        // Cannot exceed six: plot is at most 5 and not below the list's size, so the list holds at
        // most five entries here.
        plots.push_back(kind);
    }
    // Clears the slots first because the new list may be shorter than the old one, and leftover
    // kinds would otherwise remain behind it. The slots now also hold kinds that had been shown
    // through their switches alone.
    m_nodePlots.fill(0);
    std::copy(plots.begin(), plots.end(), m_nodePlots.begin());
    return true;
}

CLoadCase* CWindowFilter::loadCase() const
{
    return m_loadCaseId ? theProject.loadCaseById(m_loadCaseId) : nullptr;
}

// Leaves the stored result case alone. If it belongs to another load case, resultCase() will not
// find it among the new case's results and answers null.
void CWindowFilter::setLoadCase(const CLoadCase* lc)
{
    m_loadCaseId = lc ? lc->id() : 0;
}

CResultCase* CWindowFilter::resultCase() const
{
    if (!m_resultCase)
        return nullptr;
    const CLoadCase* lc = loadCase();
    if (!lc)
        return nullptr;
    const CResultCaseList& results = lc->results();
    // The result list counts from 1 to count() inclusive.
    for (int k = 1, n = results.count(); k <= n; ++k)
        if (results.at(k) == m_resultCase)
            return m_resultCase;
    return nullptr;
}

CMember* CWindowFilter::member() const
{
    return modelLookup::member(m_memberId);
}

void CWindowFilter::setMember(const CMember* member)
{
    m_memberId = member ? member->id() : 0;
}

CMember* CWindowFilter::secondMember() const
{
    return modelLookup::member(m_secondMemberId);
}

void CWindowFilter::setSecondMember(const CMember* member)
{
    m_secondMemberId = member ? member->id() : 0;
}

CNode* CWindowFilter::node() const
{
    return modelLookup::node(m_nodeId);
}

void CWindowFilter::setNode(const CNode* node)
{
    m_nodeId = node ? node->id() : 0;
}

void CWindowFilter::setShow(int kind, bool show)
{
    if (kind >= 0 && kind < skCount)
        setFlag(kKindSwitch[kind], show);
}

void CWindowFilter::setQuick(int kind)
{
    if (kind < 0 || kind >= skCount)
        return;
    for (int k = 0; k < skCount; ++k)
        setShow(k, k == kind);
    // The supports have a switch outside kKindSwitch, so the loop does not reach it. Quick view of
    // plates, for example, turns plates on and the other six kinds and the supports off.
    setShowSupports(kind == skNodes);
}

// The type test treats the four structure types as one unbroken run of values and returns before
// any switch is cleared. The supports' switch is not touched here, unlike in setQuick and
// setNodeGraphDefaults.
void CWindowFilter::setStructureDefaults(int structureType)
{
    if (structureType < esPlaneTruss || structureType > esSpaceFrame)
        return;
    // The six object kinds; loads are not one of them.
    for (int k = skNodes; k <= skAreas; ++k)
        setShow(k, false);
    setShow(skNodes, true);
    setShow(skMembers, true);
    if (structureType == esSpaceTruss || structureType == esSpaceFrame)
        setShow(skPlates, true);
    if (structureType == esPlaneFrame)
        setShow(skAreas, true);
}

bool CWindowFilter::CanShowNodalLoads() const
{
    return CanShowLoads() && (flag(showNodalLoads) || flag(showSettlements));
}

bool CWindowFilter::CanShowMemberLoads() const
{
    return CanShowLoads()
        && (flag(showMemberPointLoads) || flag(showMemberUniformLoads) || flag(showMemberLinearLoads)
            || flag(showMemberThermalLoads) || flag(showIceWindLoads));
}

bool CWindowFilter::CanShowPlateLoads() const
{
    return CanShowLoads() && (flag(showPlatePressureLoads) || flag(showPlateThermalLoads));
}

// Changes only the seven kind switches and the supports; the switches that select forces,
// displacements and the other plotted results stay as they are.
void CWindowFilter::setNodeGraphDefaults()
{
    for (int k = 0; k < skCount; ++k)
        setShow(k, k == skNodes);
    setShowSupports(true);
}

void CWindowFilter::copyNodeFilter(const CWindowFilter& from)
{
    setShow(skNodes, from.shows(skNodes));
    setShowSupports(from.showsSupports());
}

void CWindowFilter::copyWindowFilter(const CWindowFilter& from, int flags)
{
    // Assigns the whole filter and then puts back what the other two groups own. A field added to
    // the class is therefore copied with the settings by default; one that belongs to the cases or
    // the camera must be saved and restored here and copied in its own group below.
    if (flags & copySettings) {
        // Everything but the cases, the graph's objects and the camera.
        const std::uint32_t loadCaseId = m_loadCaseId, memberId = m_memberId, secondId = m_secondMemberId,
                            nodeId = m_nodeId;
        CResultCase* const rc = m_resultCase;
        const Camera camera = m_camera;
        *this = from;
        m_loadCaseId = loadCaseId, m_memberId = memberId, m_secondMemberId = secondId, m_nodeId = nodeId;
        m_resultCase = rc;
        m_camera = camera;
    }
    if (flags & copyCamera)
        m_camera = from.m_camera;
    if (flags & copyCases) {
        m_loadCaseId = from.m_loadCaseId;
        m_resultCase = from.m_resultCase;
        m_memberId = from.m_memberId;
        m_secondMemberId = from.m_secondMemberId;
        m_nodeId = from.m_nodeId;
    }
}

// ---------------------------------------------------------------------------------------------
// The record

namespace {

// Writes one tagged field: the tag, the length of its bytes, the bytes.
template <class F>
void tagged(obfstream& out, std::uint16_t tag, F&& fill)
{
    // The field is first written to a stream of its own, because its length has to precede its
    // bytes and is known only once they exist.
    obfstream field;
    fill(field);
    const QByteArray bytes = field.data();
    out << tag << std::uint32_t(bytes.size());
    out.write(bytes.constData(), bytes.size());
}

void writePoint(obfstream& out, const std::array<double, 3>& p)
{
    out << p[0] << p[1] << p[2];
}

void readPoint(ibfstream& in, std::array<double, 3>& p)
{
    in >> p[0] >> p[1] >> p[2];
}

} // namespace

// The values inside a field carry no tags, so their order must match the corresponding case of
// readTagged. The automatic displacement scale is not among the fields and is back at 1 in a
// filter that has been read.
void CWindowFilter::write(obfstream& out) const
{
    out << kTaggedVersion;
    tagged(out, tagName, [&](obfstream& f) { f << m_name; });
    tagged(out, tagWindowType, [&](obfstream& f) { f << std::int32_t(m_windowType); });
    tagged(out, tagDrawingMode, [&](obfstream& f) { f << std::int32_t(m_drawingMode); });
    tagged(out, tagColorMode, [&](obfstream& f) { f << std::int32_t(m_colorMode); });
    tagged(out, tagSwitches, [&](obfstream& f) {
        // Each switch under its place in the list, so a reader takes the ones it knows.
        f << std::uint16_t(kSwitches);
        for (int i = 0; i < kSwitches; ++i)
            f << std::uint16_t(i) << m_switches[size_t(i)];
    });
    tagged(out, tagMemberResults, [&](obfstream& f) {
        f << std::int32_t(m_member.resultType) << std::int32_t(m_member.graphType) << m_member.diagram
          << m_member.contour << std::int32_t(m_member.sections) << std::int32_t(m_member.m_graphStyle);
        for (int p : m_member.m_plots)
            f << std::int32_t(p);
    });
    tagged(out, tagCableResults, [&](obfstream& f) {
        f << std::int32_t(m_cable.resultType) << std::int32_t(m_cable.graphType) << m_cable.diagram << m_cable.contour
          << std::int32_t(m_cable.sections);
    });
    tagged(out, tagPlateResults, [&](obfstream& f) {
        f << std::int32_t(m_plate.resultType) << std::int32_t(m_plate.graphType) << m_plate.plane[0] << m_plate.plane[1]
          << m_plate.plane[2] << m_plate.global << m_plate.principal;
    });
    tagged(out, tagAreaResults,
           [&](obfstream& f) { f << std::int32_t(m_area.resultType) << std::int32_t(m_area.resultKind); });
    tagged(out, tagSpringResults, [&](obfstream& f) { f << m_springReactions << m_springDisplacements; });
    tagged(out, tagUnity, [&](obfstream& f) { f << m_unityValues << m_unityMaxInGroup; });
    tagged(out, tagUserScale, [&](obfstream& f) { f << m_userScale; });
    tagged(out, tagBackground, [&](obfstream& f) { f << m_backgroundImage; });
    // Each text goes under its filter's index, as with the switches, so the reader can pass over
    // an index it has no filter for.
    tagged(out, tagNameFilters, [&](obfstream& f) {
        f << std::uint16_t(kNameFilters);
        for (int i = 0; i < kNameFilters; ++i)
            f << std::uint16_t(i) << m_names[size_t(i)].list();
    });
    tagged(out, tagGraphs, [&](obfstream& f) {
        f << m_graphStartOffset << m_influenceDistance;
        for (int p : m_nodePlots)
            f << std::int32_t(p);
    });
    tagged(out, tagCamera, [&](obfstream& f) {
        f << m_camera.valid;
        writePoint(f, m_camera.angles);
        f << m_camera.zoom;
        writePoint(f, m_camera.panCentre);
        writePoint(f, m_camera.extents);
    });
    tagged(out, tagTitlePosition, [&](obfstream& f) { f << std::int32_t(m_titleX) << std::int32_t(m_titleY); });
    tagged(out, tagLayers, [&](obfstream& f) { m_layers.write(f); });
    tagged(out, tagLoadCase, [&](obfstream& f) {
        // Looks the case up instead of writing m_loadCaseId directly: the identifier of a case
        // that has gone would be a link to nothing, and reading would refuse the whole record for
        // it.
        const CLoadCase* lc = loadCase();
        f << (lc ? lc->id() : std::uint32_t(0));
    });
    // The reader's loop succeeds only at this tag, so a record cut off between two fields is still
    // recognised as incomplete.
    out << std::uint16_t(tagEnd);
}

bool CWindowFilter::read(ibfstream& in)
{
    std::uint16_t version = 0;
    in >> version;
    const bool ok = in
        && (version == kUntaggedVersion     ? readUntagged(in)
                : version == kTaggedVersion ? readTagged(in)
                                            : false);
    // An implausible value can come from bytes that were read without error, so the stream has to
    // be failed explicitly for the caller to notice.
    if (!ok)
        in.setFailed();
    return ok;
}

// This record has neither tags nor lengths, so the sequence of reads is itself the format.
// Whatever it does not hold, such as the camera's extents or the name filters, stays at its
// default.
bool CWindowFilter::readUntagged(ibfstream& in)
{
    CWindowFilter f;
    std::int32_t type = 0, style = 0;
    in >> f.m_name >> type;
    // The flags are stored in ETShowKind order, which makes the numbering of that enumeration part
    // of the old format.
    std::array<bool, skCount> shown{};
    for (bool& s : shown)
        in >> s;
    bool supports = true;
    in >> supports >> style >> f.m_camera.valid;
    readPoint(in, f.m_camera.angles);
    in >> f.m_camera.zoom;
    readPoint(in, f.m_camera.panCentre);
    std::uint32_t caseId = 0;
    in >> caseId;
    for (int k = 0; k < skCount; ++k)
        f.setShow(k, shown[size_t(k)]);
    f.setShowSupports(supports);
    bool plausible = type >= wtModel && type <= wtMultiInfluenceGraph && style >= 0 && std::isfinite(f.m_camera.zoom)
        && f.m_camera.zoom > 0 && finite(f.m_camera.angles) && finite(f.m_camera.panCentre);
    // 0 means that no case was stored. Any other identifier must resolve, or the whole record is
    // refused and not just its case.
    if (caseId != 0) {
        const CLoadCase* lc = CDataLinks::findAs<CLoadCase>(caseId);
        plausible = plausible && lc;
        f.setLoadCase(lc);
    }
    if (!in || !plausible)
        return false;
    f.m_windowType = type;
    f.setMemberGraphStyle(style);
    *this = f;
    return true;
}

// Each field is cut out by its length and parsed from a stream of its own, so a field that is
// unknown or longer than expected cannot shift the start of the next one. Values may be stored in
// f before they are judged, since f is dropped on any failure.
bool CWindowFilter::readTagged(ibfstream& in)
{
    CWindowFilter f;
    bool plausible = true;
    for (;;) {
        std::uint16_t tag = tagEnd;
        in >> tag;
        if (!in)
            return false;
        if (tag == tagEnd)
            break;
        std::uint32_t length = 0;
        in >> length;
        // Compared with the bytes that are left before anything is allocated; a damaged length
        // could otherwise ask for up to 4 GB.
        if (!in || length > in.remaining())
            return false;
        QByteArray bytes(qsizetype(length), Qt::Uninitialized);
        in.read(bytes.data(), length);
        ibfstream field(bytes);
        // Fresh for each field, so no value carries over from the one before.
        std::int32_t a = 0, b = 0, c = 0, d = 0;
        switch (tag) {
        case tagName:
            field >> f.m_name;
            break;
        case tagWindowType:
            field >> a;
            plausible = plausible && a >= wtModel && a <= wtMultiInfluenceGraph;
            f.m_windowType = a;
            break;
        case tagDrawingMode:
            field >> a;
            plausible = plausible && a >= 0 && a <= 4;
            f.m_drawingMode = a;
            break;
        case tagColorMode:
            field >> a;
            plausible = plausible && a >= 0 && a <= 2;
            f.m_colorMode = a;
            break;
        case tagSwitches: {
            std::uint16_t count = 0;
            field >> count;
            // Testing the field as well ends the loop at the first failed read, whatever count a
            // damaged record claims.
            for (int i = 0; i < count && field; ++i) {
                std::uint16_t which = 0;
                bool on = false;
                field >> which >> on;
                f.setFlag(which, on); // a switch this program does not know is passed over
            }
            break;
        }
        case tagMemberResults:
            field >> a >> b >> f.m_member.diagram >> f.m_member.contour >> c >> d;
            f.m_member.resultType = a, f.m_member.graphType = b, f.m_member.sections = c;
            f.m_member.m_graphStyle = d;
            for (int& p : f.m_member.m_plots) {
                field >> a;
                p = a;
            }
            plausible = plausible && c >= 0 && d >= 0;
            break;
        case tagCableResults:
            field >> a >> b >> f.m_cable.diagram >> f.m_cable.contour >> c;
            f.m_cable.resultType = a, f.m_cable.graphType = b, f.m_cable.sections = c;
            plausible = plausible && c >= 0;
            break;
        case tagPlateResults:
            field >> a >> b >> f.m_plate.plane[0] >> f.m_plate.plane[1] >> f.m_plate.plane[2] >> f.m_plate.global
                >> f.m_plate.principal;
            f.m_plate.resultType = a, f.m_plate.graphType = b;
            break;
        case tagAreaResults:
            field >> a >> b;
            f.m_area.resultType = a, f.m_area.resultKind = b;
            break;
        case tagSpringResults:
            field >> f.m_springReactions >> f.m_springDisplacements;
            break;
        case tagUnity:
            field >> f.m_unityValues >> f.m_unityMaxInGroup;
            break;
        case tagUserScale:
            field >> f.m_userScale;
            plausible = plausible && std::isfinite(f.m_userScale) && f.m_userScale > 0;
            break;
        case tagBackground:
            field >> f.m_backgroundImage;
            break;
        case tagNameFilters: {
            std::uint16_t count = 0;
            field >> count;
            for (int i = 0; i < count && field; ++i) {
                std::uint16_t which = 0;
                QString text;
                field >> which >> text;
                f.setNameFilter(which, text);
            }
            break;
        }
        case tagGraphs:
            field >> f.m_graphStartOffset >> f.m_influenceDistance;
            for (int& p : f.m_nodePlots) {
                field >> a;
                // An unknown kind only empties its slot, whereas the checks on the other values
                // refuse the record. The limit 15 is kNodeKinds - 1.
                p = a >= 0 && a <= 15 ? a : 0;
            }
            plausible = plausible && std::isfinite(f.m_graphStartOffset) && std::isfinite(f.m_influenceDistance);
            break;
        case tagCamera:
            field >> f.m_camera.valid;
            readPoint(field, f.m_camera.angles);
            field >> f.m_camera.zoom;
            readPoint(field, f.m_camera.panCentre);
            readPoint(field, f.m_camera.extents);
            // Checked even when the camera is marked as not valid. A filter without a camera
            // passes because its defaults, zoom 1 and extents of 50, satisfy the tests.
            plausible = plausible && std::isfinite(f.m_camera.zoom) && f.m_camera.zoom > 0 && finite(f.m_camera.angles)
                && finite(f.m_camera.panCentre) && finite(f.m_camera.extents) && f.m_camera.extents[0] > 0
                && f.m_camera.extents[1] > 0 && f.m_camera.extents[2] > 0;
            break;
        case tagTitlePosition:
            field >> a >> b;
            // A block far off any screen is a damaged record.
            plausible = plausible && std::abs(a) <= 100000 && std::abs(b) <= 100000;
            f.m_titleX = a, f.m_titleY = b;
            break;
        case tagLayers:
            f.m_layers.read(field);
            break;
        case tagLoadCase: {
            std::uint32_t caseId = 0;
            field >> caseId;
            if (caseId != 0) {
                const CLoadCase* lc = CDataLinks::findAs<CLoadCase>(caseId);
                plausible = plausible && lc;
                f.setLoadCase(lc);
            }
            break;
        }
        default:
            // A field of a later program: passed over.
            break;
        }
        // Tested after each field, so reading stops at the first one that is too short or
        // implausible.
        if (!field || !plausible)
            return false;
    }
    *this = f;
    return true;
}

// The stored record comes first and the separate preferences go on top; in the reverse order the
// record would overwrite them. A record that does not read leaves the built-in defaults as the
// base.
CWindowFilter CWindowFilter::preferred()
{
    CWindowFilter f;
    const CFilterSection& prefs = ini.filter();
    if (!prefs.defaultFilter.isEmpty()) {
        CDataLinks scope;
        ibfstream in(prefs.defaultFilter);
        CWindowFilter stored;
        if (stored.read(in))
            f = stored;
    }
    f.setFlag(showTitle, prefs.showTitle);
    f.setFlag(flyByTips, prefs.showDataTips);
    f.setFlag(showUnits, prefs.showUnits);
    f.setFlag(showAxes, prefs.showAxes);
    f.setDrawingMode(prefs.drawMode);
    f.m_member.sections = prefs.resultPoints;
    f.m_cable.sections = prefs.resultPoints;
    return f;
}

// The four switches, the drawing mode and the member sections go out twice, inside the record and
// as separate preferences. preferred() lets the separate values win, so a later change to a
// preference takes effect without rewriting the record.
void CWindowFilter::updateIni() const
{
    CFilterSection& prefs = ini.filter();
    obfstream out;
    write(out);
    prefs.defaultFilter = out.data();
    prefs.showTitle = flag(showTitle);
    prefs.showDataTips = flag(flyByTips);
    prefs.showUnits = flag(showUnits);
    prefs.showAxes = flag(showAxes);
    // A mode outside 0 to 4 leaves the earlier preference in place.
    if (m_drawingMode >= 0 && m_drawingMode <= 4)
        prefs.drawMode = m_drawingMode;
    // Accepts 5 to 25, both included; a count of 30 keeps the earlier preference. Only the
    // members' count is stored, and preferred() gives it to the cables too.
    if (m_member.sections >= 5 && m_member.sections <= 25)
        prefs.resultPoints = m_member.sections;
}
