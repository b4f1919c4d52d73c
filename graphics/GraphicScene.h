#pragma once
// CGraphicScene: draws a graphic window's model into the current OpenGL context. Its view copies
// its camera and window filter into it before every pass; the routines then read the scene alone.
// Four passes share the routines: the screen pass (drawAll), the print pass, the pick pass and the
// members-only pick pass, each in a fixed order.
//
// The heavy routines (nodes, members, cables) are compiled into display lists and replayed while
// nothing they draw changes; they are rebuilt when the model changes (invalidate, called by the
// view), when the filter, the selection, the drawing sizes or colours change, never when the view
// only turns or zooms. A list that cannot be made is drawn directly.
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLText.h"
#include "QMTData/ColorSection.h"
#include "QMTData/WindowFilter.h"
#include "graphics/GraphicsDesignContourBar.h"
#include "graphics/GraphicsMember.h"
#include "graphics/LabelPass.h"
#include "graphics/PickNameTable.h"
#include "graphics/ViewCamera.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CArea;
class CConnection;
class CConnectionGroup;
class CDesignMesh;
class CElement;
class CLoadCase;
class CMember;
class CPlanar;
class CRigidDiaphragm;
class CSpring;
class CNode;
class CResult;
class CResultCase;
class QPaintDevice;
namespace ShapeDB {
class CShape;
}

// The glyph of a node's support by its fixity (ETDirection bits): none for a free node; in a
// rendered view a flat box for a fixed node and a pyramid on a box for a pinned one; otherwise one
// arrow per fixed direction (line arrows for the translations, turn arrows for the rotations).
enum ETSupportGlyph : int { sgNone = 0, sgBox, sgPyramid, sgArrows };
ETSupportGlyph SupportGlyph(int fixity, bool rendered);

class CGraphicScene
{
public:
    // The text renderer follows the setting "Use Texture Fonts" as it is now.
    CGraphicScene();
    ~CGraphicScene();
    CGraphicScene(const CGraphicScene&) = delete;
    CGraphicScene& operator=(const CGraphicScene&) = delete;

    // Copies the view's filter; a mode-shape case in a result window shows no result colours, so
    // the copy's result types are 0 then.
    void setFilter(const CWindowFilter& filter);
    const CWindowFilter& filter() const { return m_filter; }
    void setCamera(const CViewCamera& camera) { m_camera = camera; }
    const CViewCamera& camera() const { return m_camera; }
    const QPaintDevice* device() const { return m_device; }

    CGLText& text() { return *m_text; }

    // --- Labels. The labels of a screen or print picture are placed together at its end so that
    // none covers another, the symbols they name, the legends or the reserved blocks.
    // Blocks of the window that labels keep clear of (the title block, the view cube), in the
    // window pixels of the picture.
    void setReservedAreas(std::vector<QRectF> areas) { m_reserved = std::move(areas); }
    // A label of the picture: handed to the open label pass, or drawn at once without one.
    // rank orders labels that would collide (the larger stays), keep puts it before all others.
    // Answers the label's number in the pass (-1 when drawn at once or not at all).
    int label(const CLabelPass::SLabel& label, double rank, bool keep, const CLabelLayout::Slide& slide,
              QRectF local = QRectF());
    // The slide of a label that may move along its own line (turned by angle) both ways and stand
    // beside it.
    static CLabelLayout::Slide slideAlongText(double angle, double length = 80.0);
    // A symbol of the picture that labels keep clear of (nothing without an open pass).
    void labelObstacle(const QRectF& rect);
    // The label pass of the last picture: the boxes drawn and how many were left out.
    const CLabelPass& labelPass() const { return m_labelPass; }
    bool usesTextureFonts() const { return m_text == &m_textureText; }
    CGraphicsText& labelText() { return m_labelText; }
    void clearFonts();
    void enableText() { m_text->Enable(); }
    void disableText() { m_text->Disable(); }
    void beginInteractiveDrawing();
    void endInteractiveDrawing();
    bool interactiveDrawing() const { return m_interactive; }
    double displacementScale() const;
    // Minimum and maximum of the shown result: members, cables, plates, area sides.
    std::array<double, 8>& resultRanges() { return m_resultRanges; }

    // --- results (result windows)
    // Copies the view's filter, then the ranges of member, cable, plate and area-side results of
    // the result case, each as (the end of larger magnitude, the other end), and the members' and
    // cables' texture coordinates. The passes do it themselves whenever the case, the shown
    // results, the displacement scale or the model changed since; never per frame. Asked again
    // with none of that changed, it keeps them.
    bool refreshResultRanges(const CWindowFilter& filter);
    void refreshMemberRange();
    void refreshCableRange();
    void refreshPlateRange();
    void refreshAreaSideRange();
    // How often the result graphics were built and their ranges refreshed.
    int resultBuilds() const { return m_resultBuilds; }
    int rangeRefreshes() const { return m_rangeRefreshes; }
    // The result graphics of a member or cable (1-based index in its kind), or null.
    const CGraphicsMember* resultGraphics(int kind, int index) const;
    // The displaced members and cables of the result cases shown before the current one are kept
    // (at most kKeptResultCases of them, of the model as it is now): going back to one of them
    // builds nothing. Building the graphics of another case shows the "Creating Displaced
    // Graphics Model" progress ("Members...", then "Cables...") when more than 10 objects are to
    // be built and the scene was asked to show it; a cancel there leaves the scene's graphics as
    // they were, and refreshResultRanges answers false. A picture drawn while that progress lets
    // the user interface run keeps what it has.
    static constexpr int kKeptResultCases = 4;
    // Whether the next building of result graphics shows its progress (and may be cancelled).
    void setResultGraphicsProgress(bool withProgress) { m_keep.progress = withProgress; }
    // The case whose graphics are the current ones (of the model as it is now), with the load
    // case and the internal scale factor of the filter they were made for; false when there is
    // none.
    bool shownResultGraphics(CLoadCase*& lc, CResultCase*& rc, double& internalScale) const;
    // How many cases besides the current one have their graphics kept.
    int keptResultGraphics() const { return int(m_keep.kept.size()); }
    bool memberContourOn() const;
    bool cableContourOn() const;
    // Plates are coloured by their result: a result window, a plate result, not a mode shape.
    bool plateContourOn() const;
    // Whether the window has plates to colour: plates of the model, or the meshed plates of its
    // areas where they are shown.
    bool platesShown() const;
    // Area-side contours: a results window's area result type on a case that is no mode shape.
    bool areaSideContourOn() const;
    // Whether the window draws the sides of some meshed area.
    bool areaSidesShown() const;
    // The position of a node in this window: moved by its displacement times the displacement
    // scale in a result window.
    CPoint3D nodePosition(const CNode& node) const;
    // The displacement scale that draws the case's largest translation as a twentieth of the
    // model's size (1 without translations).
    static double displacedShapeScale(const CResultCase* rc);

    // The colour of a member in a design window by its design group's unity check u against the
    // limit L (RGBA); stipple says which stipple it takes: 0 none, 1 sparse (ungrouped),
    // 2 dense (a failed or flagged check).
    struct SUnityColor
    {
        std::array<float, 4> rgba{};
        int stipple = 0;
    };
    static SUnityColor UnityColor(bool grouped, bool checksValid, double u, bool message, double limit);
    // The unity colour of a member; under highlighting an unselected member is "Un-Highlighted".
    SUnityColor memberUnityColor(const CMember& member) const;

    // The unity colour of a plate of own colour in a design window: a plate of no design mesh keeps
    // its colour (stipple -1: the stipples as they are); under highlighting an unselected plate is
    // "Un-Highlighted".
    SUnityColor plateUnityColor(const CPlanar& plate, COLORREF own) const;

    // The label lines of an area and of a plate by the filter's switches (besides the name): at
    // most two lines of at most 256 characters, the pieces joined by a space.
    QStringList areaLabelText(const CArea& area) const;
    QStringList plateLabelText(const CPlanar& plate) const;
    // Every line of a plate's label in this window (none: no label): model windows the name and
    // the values of the switches, result windows the name, design windows (with the plate unity
    // switch) the same as model windows with the design mesh's name in place of the first line
    // when the mesh-name switch is on and the mesh's name passes the mesh filter.
    QStringList plateLabelLines(const CPlanar& plate) const;
    // The label lines of a spring: name and stiffness in a model window, its force or displacement
    // in a result window.
    QStringList springLabel(const CSpring& spring) const;
    // Where a design group member's brace marks go at one brace location, as fractions of its
    // length, by the brace type: none unbraced; bays of at most lu; the fractions given; one mark at
    // 0.4 (continuous); third, quarter or mid points; at the member's nodes between its ends.
    static std::vector<double> BracePoints(int type, double length, double lu, const std::vector<double>& fractions,
                                           const std::vector<double>& nodes);
    // The origin, axes (rows) and thickness of a design mesh: its area's, or its plates' mean
    // centre and first plate's; false when it has no plate to take them from.
    static bool meshFrame(const CDesignMesh& mesh, double origin[3], double axes[3][3], double& thickness);

    // --- member details: end releases, result diagrams and their extreme labels
    // The marks of a member's end releases and semi-rigid ends, for marks of the size (model
    // units): a ring in the plane of each released or semi-rigid rotation (about local x, y or z),
    // a diamond in the plane of local x and each released translation (local y for the axial
    // force), a little way in from the end; none for a member without length.
    struct SReleaseMark
    {
        int end = 1;
        int direction = 0; // ETDirection bit
        bool semiRigid = false;
        CPoint3D centre;
        CPoint3D u, v; // the unit vectors of the mark's plane
        double radius = 0.0;
    };
    static std::vector<SReleaseMark> ReleaseMarks(const CMember& member, double size);
    // The same at the ends the member is drawn between (off its nodes).
    static std::vector<SReleaseMark> ReleaseMarks(const CMember& member, double size, const CPoint3D ends[2]);
    // A member's depth along its length for its taper, over a drawn length: at the points where
    // it changes (length fractions from 0 to 1) the depth as a fraction of the depth at node 1;
    // a haunch keeps the section's top where it is. One piece of depth 1 for an untapered member.
    struct STaperProfile
    {
        int count = 2;
        double x[6] = {0.0, 1.0};
        double scale[6] = {1.0, 1.0};
        bool haunch = false;
        bool tapered = false;
    };
    static STaperProfile TaperProfile(const CMember& member, double length);
    // Where a member result's diagram stands off the member: 1 along local y, 2 along local z;
    // and its sign: moments on the tension side, everything else along the axis as it is.
    static int DiagramAxis(int memberResultType);
    static double DiagramSign(int memberResultType);
    // Whether the window draws member (cable) results as diagrams: a result window, a result type
    // and its diagram switch, not a mode shape.
    bool memberDiagramOn() const;
    bool cableDiagramOn() const;
    // The model length per unit of the shown result at which its diagram is drawn (the largest
    // value of the case a tenth of the model's size); 0 when there is nothing to draw.
    double diagramScale(int kind) const;
    // The diagram of a member or cable (1-based index in its kind) at each of its result points:
    // the point on the element, the diagram's tip and the value.
    struct SDiagramPoint
    {
        CPoint3D base, tip;
        double value = 0.0;
    };
    std::vector<SDiagramPoint> diagramPoints(int kind, int index) const;
    // The same at a scale already worked out (diagramScale walks the whole model: loops over the
    // elements work it out once).
    std::vector<SDiagramPoint> diagramPoints(int kind, int index, double scale) const;
    // The same for another result case of the window's load case (the other extreme of an
    // envelope), on the element's points as the window's case draws them.
    std::vector<SDiagramPoint> diagramPoints(int kind, int index, double scale, const CResultCase* rc) const;
    // With an envelope shown (a result case of kind ercEnvelope), its other extreme: the minimum
    // while the maximum is shown and the other way round; null otherwise. Diagrams and extreme
    // labels show both extremes; colours show the window's own.
    const CResultCase* otherExtreme() const;
    // The extreme labels of a member or cable: its largest and smallest value where they are not
    // zero (one label when they are at the same point), at the diagram's tip or on the element.
    struct SExtremeLabel
    {
        CPoint3D at;
        double value = 0.0;
        QString text;
        // The element's axis (its ends as drawn) and where along it (0 to 1) the value stands;
        // extreme: the element's larger value, which is never left out for want of room.
        CPoint3D start, end;
        double position = 0.0;
        bool extreme = false;
    };
    std::vector<SExtremeLabel> extremeLabels(int kind, int index) const;
    std::vector<SExtremeLabel> extremeLabels(int kind, int index, double scale) const;
    // The extreme labels of members (cables) the last frame had room for, in the order drawn.
    const std::vector<SExtremeLabel>& drawnExtremeLabels(int kind) const;

    // The legend texts of a result window: the member, cable, plate and area-side titles and
    // their unit kinds.
    QString memberLegendTitle(ETUnit* unit) const;
    QString cableLegendTitle(ETUnit* unit) const;
    QString plateLegendTitle(ETUnit* unit) const;
    QString areaSideLegendTitle(ETUnit* unit) const;
    // The legend bars, and the one under a window point (the part hit recorded) or null.
    CGraphicsContourBar& memberBar() { return m_memberBar; }
    CGraphicsContourBar& cableBar() { return m_cableBar; }
    CGraphicsContourBar& plateBar() { return m_plateBar; }
    CGraphicsContourBar& areaSideBar() { return m_areaSideBar; }
    CGraphicsDesignContourBar& designBar() { return m_designBar; }
    CGraphicsContourBar* legendBarAt(int x, int y);
    // The text lines of a node's result: its displacements (two values in a planar structure;
    // none when the node is fixed in every translation the structure uses), and its reactions
    // with their arrows' directions (ETDirection) and signs.
    QString displacementText(const CNode& node, const CResult& result) const;
    struct SReaction
    {
        int direction = 0;
        double value = 0.0;
        QString label;
    };
    std::vector<SReaction> reactions(const CNode& node, const CResult& result) const;

    // The colour of entry of the colour settings for an object of that selection state: the
    // inverse when selected (selectedColor); under highlighting the selected keep it and the
    // others take "Un-Highlighted".
    COLORREF selectionColor(int entry, bool selected) const;
    // The colour of a selected object whose own colour is own: its inverse, made visible
    // (visibleSelection): black nodes, whose inverse is the white of the default background,
    // are drawn in "Selected Wireframe".
    COLORREF selectedColor(COLORREF own) const;
    // wanted when it stands out from the window background and from the object's own colour;
    // otherwise the first of "Selected Wireframe", the inverse of the background, red, green and
    // blue that does. A selected object never vanishes nor looks unselected.
    COLORREF visibleSelection(COLORREF wanted, COLORREF own) const;
    // The colour of an element in this window (0 for none): by colour mode, kind, contours,
    // selection and highlighting; wire asks for the outline colour.
    COLORREF objectColor(const CElement* element, bool wire) const;
    // The label lines of a node by the filter's node label switches: name, coordinates (two in a
    // planar structure), translational and rotational mass.
    QStringList nodeLabel(const class CNode& node) const;
    // The label lines of a member and of a cable by the filter's label switches: in a model window
    // name, design group, section, material, then one line of values (orientation, length,
    // weight, one-way action, stiffness factors; a cable's catenary and straight length and
    // weight); in a result window the name alone; in a design window name and design group.
    QStringList memberLabel(const CMember& member) const;
    QStringList cableLabel(const class CCable& cable) const;
    // Where the member's ends are: its nodes, moved by its centreline offsets (along its local y
    // and z) while the filter shows them and the structure is not a truss. False without both
    // nodes.
    bool offsetEnds(const CMember& member, CPoint3D ends[2]) const;
    // Where the member is drawn: its offset ends, each a tenth of the length in towards the
    // middle while members are shown shrunk (not in result windows).
    bool memberEnds(const CMember& member, CPoint3D ends[2]) const;
    bool membersShrunk() const;
    // The hanging shape of a cable: segments + 1 points from node 1 to node 2 on its catenary
    // (on its chord when it is taut); empty without both nodes.
    static std::vector<CPoint3D> CableShape(const class CCable& cable, int segments);
    // The segments a cable is drawn with.
    static constexpr int kCableSegments = 16;
    // The elements of a pass of lines in one of its lists: a large model's pass is handed to the
    // driver in parts (passBreak).
    static constexpr int kPassPart = 8192;
    // The radius a cable's section is drawn with: half the diameter of a round section, else
    // half its width, else that of a round bar of its area; 0 when it has none.
    static double CableRadius(const class CCable& cable);
    // A cable's local axes (rows x, y, z): x along its chord from node 1, y in the upright plane
    // through x, z square to both (an upright cable's z along the next global axis after the
    // upright one); the global axes for a cable of no length.
    static void CableAxes(const class CCable& cable, double m[3][3]);

    // The case whose loads the window shows: the filter's load case when it is a service case that
    // is still one of the project's; null otherwise.
    class CServiceCase* serviceCase() const;

    // The passes; each does nothing without a device.
    void drawAll(const QPaintDevice* device);
    void drawForPrint(const QPaintDevice* device, int printScale);
    void drawForPick(const QPaintDevice* device);
    void drawMembersForPick(const QPaintDevice* device);
    void drawBanner();

    // The routines, in the screen pass's order.
    void drawNodes();
    void drawMeshedNodes();
    void drawNodeResults();
    void drawSupports();
    void drawMeshedSupports();
    void drawFoundations();
    void drawSprings();
    void drawRigidDiaphragms();
    void drawAreas();
    void drawAreaVertices();
    void drawAreaSides();
    void drawPlates();
    void drawMeshedPlates();
    void drawMeshAxes();
    void drawMembers();
    void drawCables();
    void drawNodalLoads();
    void drawMemberLoads();
    void drawPlateLoads();
    void drawMovingLoads();
    void drawAreaLoads();
    void drawAreaSideLoads();
    void drawRigidDiaphragmLoads();
    void drawBracing();
    void drawConnections();
    void drawLegend(double scale);

    // The model changed: every compiled pass is built again at its next use.
    void invalidate()
    {
        ++m_modelGeneration;
        m_pickNames.clear();
    }
    // True when the passes were last built from the open project as it is now: nothing changed
    // the model since (a project opened under its first window, drawn as the window opened).
    bool drawsCurrentProject() const;
    // The names of the pick passes that do not fit a pick name's own fields (stable until the
    // model changes).
    CPickNameTable& pickNames() { return m_pickNames; }
    const CPickNameTable& pickNames() const { return m_pickNames; }
    // Drops the compiled passes (the context they live in must be current, or gone).
    void releaseCompiled();
    // How often compiled passes were built and replayed since the scene was made.
    int rebuilds() const { return m_rebuilds; }
    int replays() const { return m_replays; }

    // Test and diagnostics seams: the routines record their names into the trace as they run; the
    // pick pass can skip its culling.
    void setTrace(std::vector<std::string>* trace) { m_trace = trace; }
    void setPickCulling(bool on) { m_pickCulling = on; }
    // Test seam: labels drawn where they stand, none placed or left out (the picture as it was
    // before labels were placed).
    void setLabelPlacement(bool on) { m_placeLabels = on; }

private:
    enum ETCompiled : int {
        cpNodes = 0,
        cpMembers,
        cpCables,
        cpSupports,
        cpNodalLoads,
        cpMemberLoads,
        cpPlateLoads,
        cpAreaLoads,
        cpAreaSideLoads,
        cpDiaphragmLoads,
        cpMembersUndisplaced,
        cpCablesUndisplaced,
        cpAreas,
        cpAreaVertices,
        cpAreaSides,
        cpPlatesWire,
        cpPlates,
        cpMeshedPlatesWire,
        cpMeshedPlates,
        cpMeshedNodes,
        cpMeshAxes,
        cpSprings,
        cpDiaphragms,
        cpConnections,
        cpBracing,
        cpFoundations,
        cpReleases,
        cpMemberDiagrams,
        cpCableDiagrams,
        cpMemberAxes,
        cpCableAxes,
        kCompiled
    };
    struct Compiled
    {
        unsigned list = 0;
        // The lists after the first, where the routine split the pass (passBreak).
        std::vector<unsigned> parts;
        std::uint64_t stamp = 0;
        double key = 0; // what this pass alone depends on (a glyph size)
        // The lines its routine gathered to keep (keptLines), drawn after the lists.
        CGLLineRuns lines;
    };
    // What the compiled passes depend on besides the model generation.
    struct DrawState
    {
        CWindowFilter filter;
        std::uint64_t model = 0, selection = 0, names = 0, results = 0;
        // The project drawn (each project read or made anew has an identifier of its own).
        std::uint32_t project = 0;
        // The cut views' regions (the filter names them only).
        std::uint64_t layers = 0;
        float lineWidth = 0, pointSize = 0;
        std::array<COLORREF, 6> colours{};
        int vertical = 1;
        bool operator==(const DrawState&) const = default;
    };

    void trace(const char* routine);
    // Routines 2 to 26 of the screen pass (nodes to connections).
    void drawModelRoutines();
    // Replays pass, rebuilding it first when the draw state changed since it was built.
    // key: a value the pass alone depends on; a change rebuilds only this pass.
    // Each list of a pass is handed to the driver (glFlush) as soon as it is replayed: a
    // renderer that draws on threads of its own (a software one) draws it while the next one
    // is sent, rather than the whole frame after the last.
    void drawCompiled(ETCompiled pass, const std::function<void()>& draw, double key = 0);
    // Called by a routine between two of its glBegin/glEnd blocks: while its pass is compiled,
    // the pass goes on in a list of its own from here (one more hand-over per frame); else
    // nothing.
    void passBreak();
    // Where a routine's batch of lines keeps them while its pass is compiled (null otherwise: the
    // batch draws them): drawn from arrays after the pass's lists, now and at every replay, not
    // compiled into a list.
    CGLLineRuns* keptLines() const { return m_keptLines; }
    static void deleteLists(Compiled& c);
    void updateStamp();
    void drawNodeGeometry(bool picking);
    // One support glyph at the node (the current colour and drawing state), wire in the
    // outline pass.
    void drawSupportGlyph(const class CNode& node, double size, bool rendered, bool wire) const;
    void drawSupportGeometry();
    // The node labels, beside each node's point (not compiled: they face the window).
    void drawNodeLabels();
    // The rings around scissor nodes, facing the window (not compiled: they turn with it).
    void drawScissorRings();
    // Member or cable labels along each element's drawn line (not compiled).
    void drawLineLabels(int kind);
    // Whether a member or cable of the model window is drawn at all (rigid links have a switch).
    bool lineElementShown(const CElement& element, const CNameFilter& names) const;
    // Emits a cable's section along its hanging shape as lit triangles into a running
    // GL_TRIANGLES run.
    static void emitCableTube(const class CCable& cable, double radius);
    // A section's solid over a unit length along local x: triangles, each corner with its point
    // (local x, y, z) and its face's normal.
    struct SectionMesh
    {
        const ShapeDB::CShape* shape = nullptr;
        std::vector<float> corners; // x, y, z, nx, ny, nz per corner
        // The edges of the solid: pairs of end points (x, y, z) of the outlines at both ends and
        // of the lengthwise edges at the outlines' corners.
        std::vector<float> edges;
        float top = 0; // the highest local y of the outlines
        // The box around the outlines: local y and z.
        float lo[2] = {0, 0}, hi[2] = {0, 0};
    };
    // The mesh of the member's section, or null when it has none (no shape geometry, a rigid
    // link or drag strut, no length): the member is then a line.
    const SectionMesh* sectionMesh(const CMember& member);
    // Emits the member's solid as triangles into a running GL_TRIANGLES run, along its drawn
    // line (memberEnds).
    void emitMemberSolid(const CMember& member, const SectionMesh& mesh) const;
    // Emits the member's solid edges into a running GL_LINES run.
    void emitMemberEdges(const CMember& member, const SectionMesh& mesh) const;
    // The member's taper as drawn: none while the filter hides tapers.
    STaperProfile memberProfile(const CMember& member, double length) const;
    // Emits a tapered member's outline in elevation (in the plane of its local x and y) into a
    // running GL_LINES run; nothing for a member of no taper.
    void emitTaperOutline(const CMember& member) const;
    // Emits a member's line into a running GL_LINES run: its drawn line and, when it is drawn
    // off its nodes, the short links from each node to its end.
    void emitMemberLine(const CMember& member) const;
    // A load pass: its drawing state around the loads 1 to count() (counted again after each), the
    // glyphs compiled on screen and named one by one in a pick, and the value labels placed every
    // frame. one(index, parts) draws a load; colour and pick name are its own.
    void drawLoadPass(ETCompiled pass, const std::function<int()>& count,
                      const std::function<void(int index, int parts)>& one, bool wireState = false);
    // What the load passes depend on besides the draw state: drawing sizes and load colours.
    double loadPassKey() const;
    // A key of drawing sizes and colour entries (a hash exact in a double).
    static double passKey(std::initializer_list<float> sizes, std::initializer_list<int> colourEntries);
    // Sets the colour (and ambient material) of a load of the kind's colour entry and selection
    // state; without the highlight rule only the selection inverts it.
    void setLoadColor(int entry, bool selected, bool highlightRule = true) const;
    void drawLineElements(int kind, int pickKind, bool picking);
    // The members' end zones over their lines or, for solids, around their sections.
    void drawEndZones(const CNameFilter& names, bool solids);
    // The local axes of the members or cables at the middle of each (model and design windows).
    void drawLocalAxes(int kind);
    void drawLocalAxesGeometry(int kind);
    // --- planar kinds, springs, diaphragms, connections and bracing
    // What these passes depend on besides the draw state: sizes (with sized: the zoom's symbol,
    // arrow and brace sizes too) and colours.
    double planarPassKey(bool sized) const;
    bool isShownArea(const CArea* area) const;
    void drawArea(const CArea& area, bool wire);
    void drawAreaChain(const CArea& area, int number, bool corridor, bool wire);
    void drawAreaGeometry();
    void drawAreaLabels();
    // Plates of the model or meshed plates: outlines (solid false) or the filled plates.
    void drawPlateKind(bool meshed, bool solid);
    void drawPlateOutlines(bool meshed);
    void drawPlateSolids(bool meshed);
    void drawPlateLabels(bool meshed);
    CPoint3D springPosition(const CSpring& spring) const;
    void drawSpringGeometry();
    void drawSpringLabels();
    void drawDiaphragm(const CRigidDiaphragm& diaphragm) const;
    void drawDiaphragmGeometry();
    static COLORREF connectionColor(const CConnectionGroup* group);
    void drawConnection(const CConnection& connection, const CConnectionGroup* group, bool selected);
    void drawConnectionGeometry();
    void drawBraceMark(const CMember& member, int location, double offset, double size, bool both) const;
    // Foundations as slabs under their nodes: the outlines (wire) or the faces.
    void drawFoundationGeometry(bool wire);
    // The end-release marks of the members (model and design windows).
    void drawReleaseMarks();
    void drawReleaseGeometry();
    // Result diagrams along the members or cables, and their extreme labels.
    void drawDiagramGeometry(int kind);
    void drawExtremeLabels(int kind);
    void drawBracingGeometry();
    // Result windows: the members or cables on their displaced shape, coloured by their result
    // when contours are on; the undisplaced shape dashed.
    void drawResultElements(int kind, int pickKind, bool picking);
    // The undisplaced lines, dashed: by line stipple, or with a repeat (model units, see
    // UndisplacedDashRepeat) by texture coordinates for the dash texture.
    void drawUndisplaced(int kind, double repeat);
    // Design windows: the members in their unity-check colours.
    void drawDesignMembers(bool picking);
    // Refreshes the ranges when what they depend on changed since they were last made.
    void refreshResultsIfStale();
    // When nothing the ranges depend on changed since they were made, gives the filter copy the
    // ranges and answers true.
    bool keepRangesIfCurrent();
    void buildResultGraphics(const CResultCase* rc, double scale);
    void drawNodeResult(const CNode& node, const CResult& result);
    // Members or cables: compiled on screen, named one by one in a pick.
    void drawLineKind(int kind, int pass, int pickKind);
    // Whether an object with these model-space bounds, grown by glyph pixels, can meet the pick
    // rectangle (always true without culling or outside a pick).
    bool mayHit(const double lo[3], const double hi[3], double glyphPixels) const;
    // The same for an object inside the hull of count points (a node is one point, a line two).
    bool mayHitHull(const double (*points)[3], int count, double glyphPixels) const;
    void loadCullMatrix();

    const QPaintDevice* m_device = nullptr;
    CWindowFilter m_filter;
    CViewCamera m_camera;
    CGLText* m_text = nullptr;
    CGLTextureText m_textureText;
    CGLOutlineText m_outlineText;
    CGraphicsText m_labelText;
    std::array<double, 8> m_resultRanges{};
    // The member and cable ranges of the other extreme of an envelope (otherExtreme), as in
    // m_resultRanges; zeros without one.
    std::array<double, 4> m_otherRanges{};
    CGraphicsContourBar m_memberBar;
    unsigned m_dashTexture = 0; // the undisplaced lines' dash, in the view's context
    CGraphicsContourBar m_cableBar{0, -45};
    CGraphicsContourBar m_plateBar{0, -45};
    CGraphicsContourBar m_areaSideBar{0, -45};
    CGraphicsDesignContourBar m_designBar;
    // The result graphics of the members and cables (by 1-based index less one) of one case at
    // one displacement scale, and what the ranges were last made from.
    std::vector<std::unique_ptr<CGraphicsMember>> m_memberResults, m_cableResults;
    const CResultCase* m_graphicsCase = nullptr;
    double m_graphicsScale = 0.0;
    std::uint64_t m_graphicsModel = ~std::uint64_t(0);
    // The graphics of a case shown before, and the filter's case they were made for.
    struct KeptGraphics
    {
        CLoadCase* loadCase = nullptr;
        CResultCase* rc = nullptr;
        double internalScale = 1.0;
        double scale = 0.0;
        std::uint64_t model = 0;
        std::vector<std::unique_ptr<CGraphicsMember>> members, cables;
    };
    struct ResultGraphicsKeep
    {
        std::list<KeptGraphics> kept; // the most recent first
        // The filter's case the current graphics were made for.
        CLoadCase* loadCase = nullptr;
        CResultCase* rc = nullptr;
        double internalScale = 1.0;
        bool progress = false;  // the next build shows its progress
        bool building = false;  // a build's progress lets the user interface run
        bool cancelled = false; // the last build was cancelled
    };
    ResultGraphicsKeep m_keep;
    struct ResultsKey
    {
        const CResultCase* rc = nullptr;
        const void* layout = nullptr;
        std::array<const double*, 5> values{};
        std::uint64_t model = 0, selection = 0;
        double scale = 0.0;
        bool valid = false, highlight = false;
        CMemberFilter member;
        CCableFilter cable;
        CPlateFilter plate;
        CAreaFilter area;
        int windowType = 0;
        bool operator==(const ResultsKey&) const = default;
    };
    ResultsKey resultsKey() const;
    ResultsKey m_resultsKey;
    bool m_resultsKeySet = false;
    std::uint64_t m_resultsStamp = 0;
    int m_resultBuilds = 0;
    int m_rangeRefreshes = 0;
    bool m_interactive = false;

    bool m_picking = false;
    bool m_pickCulling = true;
    double m_cull[16] = {};
    double m_cullPixelW = 0, m_cullPixelH = 0;

    std::array<Compiled, kCompiled> m_compiled{};
    Compiled* m_compiling = nullptr; // the pass whose list is open
    CGLLineRuns* m_keptLines = nullptr;
    DrawState m_drawState;
    std::uint64_t m_stamp = 1;
    std::uint64_t m_modelGeneration = 0;
    std::vector<SectionMesh> m_sectionMeshes;
    double m_sectionStep = 0; // the arc step the meshes were made with
    int m_supportsDrawn = 0;  // glyphs in the supports pass when it was last built
    int m_releasesDrawn = 0;  // marks in the releases pass when it was last built
    // The extreme labels of members and cables as last made, and the draw state they were made in.
    std::vector<SExtremeLabel> m_extremeLabels[2];
    std::uint64_t m_extremeLabelsStamp[2] = {0, 0};
    // Each cached label's box about its point, measured once for the font in use (its face and
    // size in m_extremeLabelsFont).
    std::vector<QRect> m_extremeLabelBoxes[2];
    std::vector<SExtremeLabel> m_drawnExtremeLabels[2];
    QString m_extremeLabelsFont[2];
    int m_rebuilds = 0;
    int m_replays = 0;
    std::vector<std::string>* m_trace = nullptr;
    CPickNameTable m_pickNames;
    // The labels of the picture being drawn, the blocks they keep clear of and the legends drawn.
    CLabelPass m_labelPass;
    bool m_placeLabels = true;
    std::vector<QRectF> m_reserved;
    std::vector<QRectF> m_legendRects;
    // The extreme labels handed to the pass: their numbers there, and their kind and place in
    // the cache, so the labels drawn are known when the pass ends.
    struct PendingExtreme
    {
        int label = -1;
        int kind = 0;
        size_t index = 0;
    };
    std::vector<PendingExtreme> m_pendingExtremes;
    void beginLabels();
    void finishLabels();
};
