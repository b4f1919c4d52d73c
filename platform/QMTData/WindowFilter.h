#pragma once
// CWindowFilter: what one window shows. Its window type (model, result and design views, reports
// and the four kinds of graph), the load case and result case shown, the member, second member
// and node of a graph window, the display switches of the object kinds, the style of member
// graphs and the camera of a saved view. Every window keeps its own filter; the main frame keeps
// the prototypes new windows start from.
//
// The filter refers to the load case, members and node of the open project by their identifiers
// and looks them up each time it is asked, so a filter whose case or object has gone from the
// project simply has none (no dangling pointer). The result case is one of the load case's own
// result sets and is answered only while that case still holds it.
#include "QMTData/Structure.h"

#include <QString>
#include <array>
#include <cstdint>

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

class CWindowFilter
{
public:
    // The object kinds with a display switch (the kind numbers of setQuick).
    enum ETShowKind : int { skNodes = 0, skMembers, skPlates, skCables, skSprings, skAreas, skLoads, skCount };
    // The field groups that copyWindowFilter copies.
    enum : int { copySettings = 1, copyCamera = 2, copyCases = 4 };

    // The camera of a saved view: the three view angles (radians), the zoom and the pan centre.
    struct Camera
    {
        bool valid = false;
        std::array<double, 3> angles{};
        double zoom = 1.0;
        std::array<double, 3> panCentre{};
        bool operator==(const Camera&) const = default;
    };

    // A default filter: a model window without case, member or node, every kind shown, member
    // graph style 0, no camera.
    CWindowFilter() = default;
    explicit CWindowFilter(int windowType) : m_windowType(windowType) {}

    // Makes this a default filter (as constructed).
    void reset() { *this = CWindowFilter(); }

    // The name of a saved view; a window's filter carries the name of the saved view it was saved
    // as or last took (empty: none).
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    int windowType() const { return m_windowType; }
    void setWindowType(int type) { m_windowType = type; }

    // The drawing tool of a model view: 0 none, 1 members, 2 plates, 3 cables, 4 areas.
    int drawingMode() const { return m_drawingMode; }
    void setDrawingMode(int mode) { m_drawingMode = mode; }

    // The load case shown: the project's case of the recorded identifier, or null.
    CLoadCase* loadCase() const;
    std::uint32_t loadCaseId() const { return m_loadCaseId; }
    void setLoadCase(const CLoadCase* lc);
    // The result case shown: null unless the load case shown still holds it.
    CResultCase* resultCase() const;
    void setResultCase(CResultCase* rc) { m_resultCase = rc; }

    // The member (or first member) and the second member of a member or influence graph; the node
    // of a node graph. Each is the model's object of the recorded identifier, or null.
    CMember* member() const;
    void setMember(const CMember* member);
    CMember* secondMember() const;
    void setSecondMember(const CMember* member);
    CNode* node() const;
    void setNode(const CNode* node);

    // Display switches of the object kinds; supports go with the nodes unless set apart.
    bool shows(int kind) const { return kind >= 0 && kind < skCount && m_show[size_t(kind)]; }
    void setShow(int kind, bool show);
    bool showsSupports() const { return m_showSupports; }
    void setShowSupports(bool show) { m_showSupports = show; }
    // Shows only one kind (nodes with their supports); a kind out of range changes nothing.
    void setQuick(int kind);

    // The switches a new project's windows start with, by the structure type: nothing shown, then
    // nodes and members for the four types, plates too for the space types and areas too for
    // plane frames. Another type leaves the switches as they are.
    void setStructureDefaults(int structureType);
    // The node graph's own switches: the nodes and their supports, nothing else.
    void setNodeGraphDefaults();
    // Takes the node switches (nodes and supports) of another filter.
    void copyNodeFilter(const CWindowFilter& from);

    // The style of member graphs (which diagrams they draw).
    int memberGraphStyle() const { return m_graphStyle; }
    void setMemberGraphStyle(int style) { m_graphStyle = style; }
    // The style that suits the structure type and the framing type of the member shown (-1: no
    // member): trusses 0, frames 4 (3 for a member of framing type 10); other types keep theirs.
    void setDefaultMemberGraphStyle(int structureType, int framingType = -1);

    const Camera& camera() const { return m_camera; }
    void setCamera(const Camera& camera) { m_camera = camera; }

    // Copies the groups of another filter that the flags name: copySettings the name, the window
    // type, the display switches and the graph style; copyCamera the camera; copyCases the load and result
    // case and the graph's member, second member and node.
    void copyWindowFilter(const CWindowFilter& from, int flags);

    // A saved view's record: everything but the result case and the graph's members and node; the
    // load case as a link (resolved through the active CDataLinks scope on reading, so the cases
    // must be read first). read() fails the stream, and leaves the filter alone, for an implausible
    // record or a link to no load case.
    void write(obfstream& out) const;
    bool read(ibfstream& in);

    bool operator==(const CWindowFilter&) const = default;

private:
    QString m_name;
    int m_windowType = wtModel;
    int m_drawingMode = 0;
    std::uint32_t m_loadCaseId = 0;
    // Compared by address only, never followed unless the load case still holds it.
    CResultCase* m_resultCase = nullptr;
    std::uint32_t m_memberId = 0;
    std::uint32_t m_secondMemberId = 0;
    std::uint32_t m_nodeId = 0;
    std::array<bool, skCount> m_show{true, true, true, true, true, true, true};
    bool m_showSupports = true;
    int m_graphStyle = 0;
    Camera m_camera;
};
