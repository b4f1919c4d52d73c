#pragma once
// CWindowFilter: what one window shows. Its window type (model, result and design views, reports
// and the four kinds of graph), the load case and result case shown, the member, second member
// and node of a graph window, the display switches (one bool each, listed below), the drawing
// tool and colour mode, how member, cable, plate and area results are drawn, the name filters of
// the object kinds, the settings of the graphs and the camera of a saved view. Every window keeps
// its own filter; the main frame keeps the prototypes new windows start from. The filter's layer
// set (the cut views it shows) decides which objects are visible at all.
//
// The filter refers to the load case, members and node of the open project by their identifiers
// and looks them up each time it is asked, so a filter whose case or object has gone from the
// project simply has none (no dangling pointer). The result case is one of the load case's own
// result sets and is answered only while that case still holds it.
//
// The filter's record (saved views, window layouts, the default filter of the settings) is
// tagged: a field is written under a tag of its own with the length of its bytes, so a reader
// passes over the tags it does not know and leaves the fields it finds no tag for at their
// defaults. New fields get new tags; the record's version stays. The older untagged record still
// reads.
#include "QMTData/AreaFilter.h"
#include "QMTData/CableFilter.h"
#include "QMTData/LayerSet.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/NameFilter.h"
#include "QMTData/PlateFilter.h"
#include "QMTData/Structure.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class CData;
class CLoadCase;
class ibfstream;
class obfstream;
class CMember;
class CNode;
class CResultCase;

// The kinds of window a filter belongs to.
enum ETWindowType : int {
    wtModel = 0,
    wtResults = 1,
    wtDesign = 2,
    wtReport = 3,
    wtMemberGraph = 4,
    wtNodeGraph = 5,
    wtInfluenceGraph = 6,
    wtMultiInfluenceGraph = 7,
};
// The names of the window types (window titles and tab captions), indexed by ETWindowType.
extern const char* const WindowTypeName[8];

// The display switches: name and default. The record stores each under its place in this list,
// so new switches are added at the end only.
#define BV_WINDOW_FILTER_SWITCHES(X)                                                                                      \
    X(showMembers, true)                                                                                                  \
    X(showCables, true) X(showPlates, true) X(showNodes, true) X(showSupports, true) X(showSpringSupports, true) X(       \
        showRigidDiaphragms, true) X(showAreas, true) X(showLoads, true) X(showFoundations, true)                         \
        X(showDisplaced, true) X(showUndisplaced, true) X(showMemberExtremeLabels, true) X(showMemberLegend, true) X(     \
            showPlateLegend, true) X(showCableExtremeLabels, true) X(showCableLegend, true) X(showReactions, false)       \
            X(showReactionFX, true) X(showReactionFY, true) X(showReactionFZ, true) X(showReactionMX,                     \
                                                                                      true) X(showReactionMY, true)       \
                X(showReactionMZ, true) X(showNodeDisplacements, false) X(showAreaSideLegend, true) X(                    \
                    showDesignedShape,                                                                                    \
                    false) X(showUnityLegend,                                                                             \
                             true) X(toggleGroups,                                                                        \
                                     false) X(showMeshLocalAxes, false)                                                   \
                    X(showSteelConnections, true) X(showMemberNames, false) X(showGroupNames, false) X(                   \
                        showMemberProperty,                                                                               \
                        false) X(showMemberMaterial,                                                                      \
                                 false) X(showMemberOrientation, false)                                                   \
                        X(showMemberLocalAxes, false) X(showMemberEndReleases, true) X(showOneWayAction, true) X(         \
                            showMemberTaper, true) X(showMemberEndZone,                                                   \
                                                     true) X(showCenterlineOffset, true)                                  \
                            X(showMemberLength, false) X(showMemberWeight, false) X(shrinkMembers, false) X(              \
                                showIFactors,                                                                             \
                                false) X(showBraceLocations,                                                              \
                                         true) X(showRigidLinks, true)                                                    \
                                X(showCableNames, false) X(showCableProperty, false) X(showCableMaterial, false) X(       \
                                    showCableLocalAxes,                                                                   \
                                    false) X(showCatenaryLength, false)                                                   \
                                    X(showStraightLength, false) X(showCableWeight, false) X(showPlateNames, false) X(    \
                                        showDesignMeshNames,                                                              \
                                        false) X(showPlateThickness,                                                      \
                                                 false) X(showPlateMaterial, false)                                       \
                                        X(showPlateLocalAxes, false) X(showPlateArea, false) X(showPlateWeight, false) X( \
                                            shrinkPlates,                                                                 \
                                            false) X(showNodeNames,                                                       \
                                                     false) X(showNodeLocation, false)                                    \
                                            X(showNodeMass, false) X(showSpringNames, false) X(                           \
                                                showSpringStiffness,                                                      \
                                                false) X(showAreaNames,                                                   \
                                                         false) X(showAreaThickness, false)                               \
                                                X(showAreaMaterial, false) X(showSpanAxes, true) X(                       \
                                                    showAreaSize,                                                         \
                                                    false) X(showAreaWeight, false)                                       \
                                                    X(shrinkAreas, true) X(showAreaSides, false) X(                       \
                                                        showAreaVertices,                                                 \
                                                        false) X(showNodalLoads,                                          \
                                                                 true) X(showSettlements,                                 \
                                                                         true) X(showMemberPointLoads,                    \
                                                                                 true) X(showMemberUniformLoads, true)    \
                                                        X(showMemberLinearLoads, true) X(showMemberThermalLoads, true) X( \
                                                            showIceWindLoads,                                             \
                                                            true) X(showPlatePressureLoads, true)                         \
                                                            X(showPlateThermalLoads, true) X(showAreaLoads, true) X(      \
                                                                showGeneratedLoads,                                       \
                                                                false) X(showDiaphragmLoads,                              \
                                                                         true) X(showSideLoads, true)                     \
                                                                X(showMovingLoads, true) X(showLoadValues, true) X(       \
                                                                    showLoadsOnHidden, false) X(showTitle, true)          \
                                                                    X(showUnits, true) X(showAxes, true) X(               \
                                                                        zoomNormalOnRotate,                               \
                                                                        false) X(pictureView,                             \
                                                                                 false) X(highlightReport, false)         \
                                                                        X(wireFrameOverlay,                               \
                                                                          false) X(flyByTips,                             \
                                                                                   true) X(graphDisplacementX,            \
                                                                                           true) X(graphDisplacementY,    \
                                                                                                   false)                 \
                                                                            X(graphDisplacementZ,                         \
                                                                              false) X(graphVelocityX,                    \
                                                                                       false) X(graphVelocityY, false)    \
                                                                                X(graphVelocityZ, false) X(               \
                                                                                    graphAccelerationX,                   \
                                                                                    false) X(graphAccelerationY,          \
                                                                                             false)                       \
                                                                                    X(graphAccelerationZ, false) X(       \
                                                                                        graphNoResults,                   \
                                                                                        false) X(showMeshedPlates,        \
                                                                                                 true) X(showMeshText,    \
                                                                                                         false)           \
                                                                                        X(showPlateUnityChecks, true) X(  \
                                                                                            showDesignThickness,          \
                                                                                            false)                        \
                                                                                            X(showMemberDesignLegend,     \
                                                                                              true)                       \
                                                                                                X(showLoadCaseName,       \
                                                                                                  true)

class CWindowFilter
{
public:
    // The object kinds with a display switch (the kind numbers of setQuick).
    enum ETShowKind : int { skNodes = 0, skMembers, skPlates, skCables, skSprings, skAreas, skLoads, skCount };
    // The field groups that copyWindowFilter copies.
    enum : int { copySettings = 1, copyCamera = 2, copyCases = 4 };
    // The display switches (flag, setFlag).
#define BV_SWITCH_ENUM(name, on) name,
    enum ETSwitch : int { BV_WINDOW_FILTER_SWITCHES(BV_SWITCH_ENUM) kSwitches };
#undef BV_SWITCH_ENUM
    // The seven name filters (nameFilter).
    enum ETNameFilter : int {
        memberNameFilter = 0,
        cableNameFilter,
        plateNameFilter,
        designMeshFilter,
        nodeNameFilter,
        springNameFilter,
        areaNameFilter,
        kNameFilters
    };

    // The camera of a saved view: the visible volume, the three view angles (radians), the zoom
    // and the pan centre.
    struct Camera
    {
        bool valid = false;
        std::array<double, 3> angles{};
        double zoom = 1.0;
        std::array<double, 3> panCentre{};
        std::array<double, 3> extents{50.0, 50.0, 50.0};
        bool operator==(const Camera&) const = default;
    };

    // A default filter: a model window without case, member or node, the switches at their
    // defaults, member graph style 0, no camera.
    CWindowFilter();
    explicit CWindowFilter(int windowType) : CWindowFilter()
    {
        m_windowType = windowType;
    }

    // Makes this a default filter (as constructed).
    void reset()
    {
        *this = CWindowFilter();
    }

    // The name of a saved view; a window's filter carries the name of the saved view it was saved
    // as or last took (empty: none).
    const QString& name() const
    {
        return m_name;
    }
    void setName(const QString& name)
    {
        m_name = name;
    }

    int windowType() const
    {
        return m_windowType;
    }
    void setWindowType(int type)
    {
        m_windowType = type;
    }

    // The drawing tool of a model view: 0 none, 1 members, 2 plates, 3 cables, 4 areas.
    int drawingMode() const
    {
        return m_drawingMode;
    }
    void setDrawingMode(int mode)
    {
        m_drawingMode = mode;
    }
    // Colours of the objects: 0 default, 1 by name, 2 by material.
    int colorMode() const
    {
        return m_colorMode;
    }
    void setColorMode(int mode)
    {
        m_colorMode = mode;
    }

    // The display switches; a switch out of range reads false and is not set.
    bool flag(int sw) const
    {
        return sw >= 0 && sw < kSwitches && m_switches[size_t(sw)];
    }
    void setFlag(int sw, bool on);
    // The name of a switch as the record and the inspector know it (empty out of range).
    static const char* switchName(int sw);

    // The load case shown: the project's case of the recorded identifier, or null.
    CLoadCase* loadCase() const;
    std::uint32_t loadCaseId() const
    {
        return m_loadCaseId;
    }
    void setLoadCase(const CLoadCase* lc);
    // The result case shown: null unless the load case shown still holds it.
    CResultCase* resultCase() const;
    void setResultCase(CResultCase* rc)
    {
        m_resultCase = rc;
    }

    // The member (or first member) and the second member of a member or influence graph; the node
    // of a node graph. Each is the model's object of the recorded identifier, or null.
    CMember* member() const;
    void setMember(const CMember* member);
    CMember* secondMember() const;
    void setSecondMember(const CMember* member);
    CNode* node() const;
    void setNode(const CNode* node);

    // Display switches of the object kinds; supports go with the nodes unless set apart.
    bool shows(int kind) const;
    void setShow(int kind, bool show);
    bool showsSupports() const
    {
        return flag(showSupports);
    }
    void setShowSupports(bool show)
    {
        setFlag(showSupports, show);
    }
    // Shows only one kind (nodes with their supports); a kind out of range changes nothing.
    void setQuick(int kind);

    // The switches a new project's windows start with, by the structure type: no object kind
    // shown, then nodes and members for the four types, plates too for the space types and areas
    // too for plane frames; the loads switch stays as it is. Another type leaves the switches as
    // they are.
    void setStructureDefaults(int structureType);
    // The node graph's own switches: the nodes and their supports, nothing else.
    void setNodeGraphDefaults();
    // Takes the node switches (nodes and supports) of another filter.
    void copyNodeFilter(const CWindowFilter& from);

    // How results are drawn, by object kind.
    CMemberFilter& memberFilter()
    {
        return m_member;
    }
    const CMemberFilter& memberFilter() const
    {
        return m_member;
    }
    CCableFilter& cableFilter()
    {
        return m_cable;
    }
    const CCableFilter& cableFilter() const
    {
        return m_cable;
    }
    CPlateFilter& plateFilter()
    {
        return m_plate;
    }
    const CPlateFilter& plateFilter() const
    {
        return m_plate;
    }
    CAreaFilter& areaFilter()
    {
        return m_area;
    }
    const CAreaFilter& areaFilter() const
    {
        return m_area;
    }
    // Spring results: reactions or displacements (at most one).
    bool showSpringReactions() const
    {
        return m_springReactions;
    }
    bool showSpringDisplacements() const
    {
        return m_springDisplacements;
    }
    void setSpringResults(bool reactions, bool displacements);
    // Design view: unity values shown, and only the worst of each group.
    bool showUnityValues() const
    {
        return m_unityValues;
    }
    bool unityMaxInGroup() const
    {
        return m_unityMaxInGroup;
    }
    void setUnityValues(bool shown, bool maxInGroup)
    {
        m_unityValues = shown, m_unityMaxInGroup = maxInGroup;
    }

    // The displacement scale the user asked for (a factor on the automatic one, above 0). An
    // animation swings it through 0 and below for its frames (any finite value is taken; the
    // user's entry and the file's record are kept above 0 where they are read).
    double userScaleFactor() const
    {
        return m_userScale;
    }
    void SetUserScaleFactor(double factor);
    // The automatic displacement scale of the results shown.
    double internalScaleFactor() const
    {
        return m_internalScale;
    }
    void SetInternalScaleFactor(double factor)
    {
        m_internalScale = factor;
    }

    // The full path of the window's background picture (empty: none).
    const QString& backgroundImage() const
    {
        return m_backgroundImage;
    }
    void setBackgroundImage(const QString& path)
    {
        m_backgroundImage = path;
    }

    // The name filters; an index out of range gives a shared empty filter.
    const CNameFilter& nameFilter(int which) const;
    void setNameFilter(int which, const QString& text);

    // Graphs: where along the first member an influence graph starts, how far a moving load's
    // influence reaches, and the node graph's six plots (node result kinds 0 to 15).
    double graphStartOffset() const
    {
        return m_graphStartOffset;
    }
    void setGraphStartOffset(double offset)
    {
        m_graphStartOffset = offset;
    }
    double influenceDistance() const
    {
        return m_influenceDistance;
    }
    void setInfluenceDistance(double distance)
    {
        m_influenceDistance = distance;
    }
    // Node graphs. A node result kind is 1 to 15: forces and moments FX, FY, FZ, MX, MY, MZ (1 to
    // 6), displacements DX, DY, DZ (7 to 9), velocities VX, VY, VZ (10 to 12) and accelerations
    // AX, AY, AZ (13 to 15); 0 is none. A kind is plotted while its switch is on; the six plot
    // slots keep the order the user gave the plots.
    static constexpr int kNodeKinds = 16;
    static constexpr int kNodePlots = 6;
    // The switch of a kind (graphNoResults for 0 and kinds out of range) and the direction bit it
    // reads (0 for none).
    static int nodeKindSwitch(int kind);
    static int nodeKindDirection(int kind);
    // Whether a node graph can show the kind: the structure lets nodes move in its direction, and
    // velocities and accelerations need a time-step case.
    static bool nodeKindAvailable(int kind, bool timeStep);
    // The kinds a node graph plots, in plot order, at most six: first the kinds of the plot
    // slots whose switch is on, in slot order; then, while there is room, the other switches that
    // are on, chosen velocities and accelerations first, then forces, moments and displacements
    // (FX to MZ, DY, DZ, DX), and shown in the order DY, FY, MZ, DZ, FZ, MY, FX, MX, DX, VX to AZ.
    // Kinds the graph cannot show are left out.
    std::vector<int> nodeGraphPlots(bool timeStep) const;
    // Makes plot (0 to 5) show kind (0: no plot): its old kind's switch goes off and the new
    // one's on, and the slots take the plots in their order, so that every other plot keeps its
    // place. A plot past the last one becomes the next plot. False, and nothing changes, for a
    // plot or kind out of range, a kind the graph cannot show, or a kind another plot shows.
    bool setNodeGraphPlot(int plot, int kind, bool timeStep);
    int nodePlot(int plot) const
    {
        return plot >= 0 && plot < kNodePlots ? m_nodePlots[size_t(plot)] : 0;
    }
    void setNodePlot(int plot, int kind);

    // The style of member graphs (which diagrams they draw).
    int memberGraphStyle() const
    {
        return m_member.getMemberGraphStyle();
    }
    void setMemberGraphStyle(int style)
    {
        m_member.setMemberGraphStyle(style);
    }
    // The style that suits the structure type and the framing type of the member shown (-1: no
    // member): trusses 0, frames 4 (3 for a member of framing type 10); other types keep theirs.
    void setDefaultMemberGraphStyle(int structureType, int framingType = -1)
    {
        m_member.setDefaultMemberGraphStyle(structureType, framingType);
    }

    // What the scene may draw: the kind's switch (supports: the nodes' or their own, foundations
    // their own) and, for the object kinds, a model or result window.
    bool CanShowNodes() const
    {
        return shows(skNodes);
    }
    bool CanShowSupports() const
    {
        return flag(showSupports);
    }
    bool CanShowFoundations() const
    {
        return flag(showFoundations);
    }
    bool CanShowMembers() const
    {
        return shows(skMembers);
    }
    bool CanShowCables() const
    {
        return shows(skCables);
    }
    bool CanShowPlates() const
    {
        return shows(skPlates);
    }
    bool CanShowAreas() const
    {
        return shows(skAreas);
    }
    bool CanShowSprings() const
    {
        return shows(skSprings);
    }
    bool CanShowLoads() const
    {
        return shows(skLoads);
    }
    // The load kinds: the loads' switch and the kind's own (nodal loads: forces or settlements;
    // member loads: any of their five type switches; plate loads: pressures or thermal).
    bool CanShowNodalLoads() const;
    bool CanShowMemberLoads() const;
    bool CanShowPlateLoads() const;
    bool CanShowMovingLoads() const
    {
        return CanShowLoads() && flag(showMovingLoads);
    }
    bool CanShowAreaLoads() const
    {
        return CanShowLoads() && flag(showAreaLoads);
    }
    bool CanShowAreaSideLoads() const
    {
        return CanShowLoads() && flag(showSideLoads);
    }
    bool CanShowRigidDiaphragmLoads() const
    {
        return CanShowLoads() && flag(showDiaphragmLoads);
    }
    bool CanShowReactions() const
    {
        return flag(showReactions);
    }
    bool CanShowDisplacements() const
    {
        return flag(showNodeDisplacements);
    }
    // Whether an object is shown at all: it is not null and lies in one of the window's cut views
    // (every object does while the window ignores its cut views).
    bool isVisible(const CData* object) const
    {
        return object && m_layers.isVisible(*object);
    }

    // The cut views the window shows.
    CLayerSet& layerSet()
    {
        return m_layers;
    }
    const CLayerSet& layerSet() const
    {
        return m_layers;
    }

    // Where the title block stands (window pixels from the top left).
    int titleX() const
    {
        return m_titleX;
    }
    int titleY() const
    {
        return m_titleY;
    }
    void setTitlePosition(int x, int y)
    {
        m_titleX = x, m_titleY = y;
    }

    const Camera& camera() const
    {
        return m_camera;
    }
    void setCamera(const Camera& camera)
    {
        m_camera = camera;
    }

    // Copies the groups of another filter that the flags name: copySettings the name, the window
    // type and every display setting (switches, tool, colour mode, result drawing, name filters,
    // graph settings); copyCamera the camera; copyCases the load and result case and the graph's
    // member, second member and node.
    void copyWindowFilter(const CWindowFilter& from, int flags);

    // The filter new graphic windows start with: the default filter of the settings (its stored
    // record, or the built-in defaults when there is none or it does not read) with the window
    // settings of the filter preferences (title, data tips, units, axes, drawing tool and result
    // display points).
    static CWindowFilter preferred();
    // Makes this filter the one new windows start with: its record and its window settings go
    // into the settings (written with them).
    void updateIni() const;

    // A saved view's record: everything but the result case and the graph's members and node; the
    // load case as a link (resolved through the active CDataLinks scope on reading, so the cases
    // must be read first). read() fails the stream, and leaves the filter alone, for an implausible
    // or cut record, a version it does not know, or a link to no load case.
    void write(obfstream& out) const;
    bool read(ibfstream& in);

    bool operator==(const CWindowFilter&) const = default;

private:
    bool readUntagged(ibfstream& in);
    bool readTagged(ibfstream& in);

    QString m_name;
    int m_windowType = wtModel;
    int m_drawingMode = 0;
    int m_colorMode = 0;
    std::uint32_t m_loadCaseId = 0;
    // Compared by address only, never followed unless the load case still holds it.
    CResultCase* m_resultCase = nullptr;
    std::uint32_t m_memberId = 0;
    std::uint32_t m_secondMemberId = 0;
    std::uint32_t m_nodeId = 0;
    std::array<bool, kSwitches> m_switches{};
    CMemberFilter m_member;
    CCableFilter m_cable;
    CPlateFilter m_plate;
    CAreaFilter m_area;
    bool m_springReactions = true;
    bool m_springDisplacements = false;
    bool m_unityValues = true;
    bool m_unityMaxInGroup = false;
    double m_userScale = 1.0;
    double m_internalScale = 1.0;
    QString m_backgroundImage;
    std::array<CNameFilter, kNameFilters> m_names{};
    double m_graphStartOffset = 0.0;
    double m_influenceDistance = 0.0;
    std::array<int, 6> m_nodePlots{};
    Camera m_camera;
    int m_titleX = 10;
    int m_titleY = 10;
    CLayerSet m_layers;
};
