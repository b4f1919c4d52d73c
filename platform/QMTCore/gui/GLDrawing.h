#pragma once
// The OpenGL helpers of the graphic views: drawing states (solid faces pushed back by a polygon
// offset so wire-frame edges win depth ties), colours, transparency, lighting, a few shapes, a
// tessellated polygon (holes allowed), a flat face, and the projections between model points
// and window points. Every function works on the current context; none keeps state of its own.
#include "QMTCore/Point3D.h"
#include "toolkit/core/WinTypes.h"

#include <vector>

// Colours (COLORREF, red in the low byte).
COLORREF InverseColor(COLORREF c);
// Half-way to white; half-way to black.
COLORREF LightenColor(COLORREF c);
COLORREF DarkenColor(COLORREF c);
void SetGLColor(COLORREF c, float alpha = 1.0f);
// The colour as ambient and diffuse material (lit drawing).
void ApplyAmbientGLMaterial(COLORREF c, float alpha = 1.0f);

// Clears colour and depth with the colour (0..1 floats).
void ClearGLBG(float r, float g, float b);
void ApplyDefaultGLLight();
void DisableGLLighting();
// Smooth lines and points.
void EnableGLAA();
void EnableGLTransparency();
void DisableGLTransparency();

// Faces drawn between Start/EndSolidDrawing are pushed back in depth by the offset (plus one
// unit) so lines drawn over them at the same depth stay in front.
void StartSolidDrawing(double offset);
void EndSolidDrawing();
// Polygons drawn as their outlines until EndWireframeDrawing.
void StartWireframeDrawing(float lineWidth);
void EndWireframeDrawing();

// Shapes (model units).
// The box of half sizes ex, ey, ez about the origin, filled or as its twelve edges.
void DrawBox(double ex, double ey, double ez, bool wire);
// A four-sided pyramid with its apex at the origin and its square base (half size halfBase)
// height below it along -y, filled (with normals) or as its edges.
void DrawPyramid(double halfBase, double height, bool wire);
// An arrow along x of the length, lines of the width in pixels. toOrigin: the head is at the
// origin and the tail at -length; else the tail is at the origin and the head at +length. head:
// with its head. A negative length lies on the other side and points towards -x.
void DrawLineArrow(double length, float width, bool toOrigin, bool head);
// The arrow of a turn about z: three quarters of a circle of radius 0.4 length in the xy plane,
// with a head at its end (turning positive about z), centred on the origin; toOrigin places the
// circle at -0.5 length along x instead, clear of the node's own point. A negative length turns
// the other way.
void DrawLineMomentArrow(double length, float width, bool toOrigin);
// Lines between pairs of end points, of the width in pixels.
void DrawLineSegments(const std::vector<CPoint3D>& segments, float width);
// The same two arrows as pairs of line end points (appended to out), for drawing many in one run.
void LineArrowSegments(double length, bool toOrigin, bool head, std::vector<CPoint3D>& out);
void LineMomentArrowSegments(double length, bool toOrigin, std::vector<CPoint3D>& out);
// Lines in runs of one width each, every end point with its colour, drawn from vertex arrays: what
// a batch (below) gathered, kept to be drawn again frame after frame. A display list would hold
// them too, but a software renderer compiles a list of a million line ends slowly and in much
// memory, where arrays are drawn as they stand.
class CGLLineRuns
{
public:
    // Draws the runs in the coordinates of the current model-view matrix (one glDrawArrays per
    // width and block); the current colour and line width are left as they were.
    void draw() const;
    bool empty() const { return m_runs.empty(); }
    void clear() { m_runs.clear(); }

private:
    friend class CGLSegmentBatch;
    struct Run
    {
        float width = 1.0f;
        // x, y, z, red, green, blue, alpha per end point, in blocks of a fixed capacity.
        std::vector<std::vector<float>> blocks;
    };
    std::vector<Run> m_runs;
};

// While one lives, the lines of the glyphs drawn (DrawLineArrow, DrawLineMomentArrow,
// DrawLineSegments, DrawLines) are gathered instead of drawn: in the coordinates of the model-view
// matrix the batch began with, in their colour and width. They are drawn when it ends, one run of
// lines per width, with the matrix back where it began; or, given runs to keep them in, handed to
// those (replacing what they held) and not drawn: their owner draws them, outside any display
// list being compiled. A pass of a hundred thousand glyphs is so a few long runs rather than a run
// per glyph. Batches nest; the innermost gathers. The matrix is read as lines are added: a batch
// that draws does so at once or into a list compiled and executed (GL_COMPILE_AND_EXECUTE), never
// into one compiled only.
class CGLSegmentBatch
{
public:
    explicit CGLSegmentBatch(CGLLineRuns* keep = nullptr);
    ~CGLSegmentBatch();
    CGLSegmentBatch(const CGLSegmentBatch&) = delete;
    CGLSegmentBatch& operator=(const CGLSegmentBatch&) = delete;

    // Gathers the pairs of end points as they would be drawn now (current matrix and colour).
    void add(const std::vector<CPoint3D>& pairs, float width);
    // The same in the colour given (red, green, blue, alpha).
    void add(const std::vector<CPoint3D>& pairs, float width, const float colour[4]);
    // The batch gathering now; null when lines are drawn at once.
    static CGLSegmentBatch* active();

private:
    double m_start[16];   // the model-view matrix at the start (column-major)
    double m_inverse[16]; // and its inverse
    bool m_invertible = false;
    CGLLineRuns m_lines;
    CGLLineRuns* m_keep = nullptr;
    CGLSegmentBatch* m_outer = nullptr;
};

// Polygon offsets of the solid passes: members (and supports), plates, areas, loads.
extern const double gMemberPolygonOffset;
extern const double gPlatePolygonOffset;
extern const double gAreaPolygonOffset;
extern const double gLoadPolygonOffset;
// The three axes from the origin, length long, red x, green y, blue z, with letters at the tips
// scaled by sx, sy, sz.
void DrawOriginArrows(double length, double sx, double sy, double sz);

// A polygon of one outer contour and any number of holes, tessellated by GLU (odd winding: a
// contour inside another is a hole). Draw() fills it in the plane of its points.
class CGLTessellatedPolygon
{
public:
    void addContour(const std::vector<CPoint3D>& points) { m_contours.push_back(points); }
    void clear() { m_contours.clear(); }
    bool isEmpty() const { return m_contours.empty(); }
    // Fills the polygon; false when GLU fails (nothing drawn then).
    bool Draw() const;
    // The fill as separate triangles (three points each, appended to out), drawn by nobody;
    // false when GLU fails.
    bool Triangles(std::vector<CPoint3D>& out) const;

private:
    bool tessellate(std::vector<CPoint3D>* triangles) const;
    std::vector<std::vector<CPoint3D>> m_contours;
};

// A flat convex face with its normal (for lighting), filled or as its outline.
class CGLFace
{
public:
    CGLFace() = default;
    explicit CGLFace(std::vector<CPoint3D> points) : m_points(std::move(points)) {}
    const std::vector<CPoint3D>& points() const { return m_points; }
    CVector3D normal() const;
    void Draw(bool wire) const;

private:
    std::vector<CPoint3D> m_points;
};

// Model point -> window point (x right, y down from the top, z depth 0..1) with the current
// matrices and viewport; false when the point cannot be projected.
bool GetScreenPtFrom3DPoint(const CPoint3D& model, CPoint3D* window);
// Window point (y down) at depth z (0 near, 1 far) -> model point; false when the matrices
// cannot be inverted.
bool Get3DPointFromScreen(double x, double y, double z, CPoint3D* model);

// Result colours: a one-dimensional texture of n RGB bands (3 bytes each, left to right).
// With blend the colours run smoothly from band to band, else each band is flat. The texture is
// made when texture is 0 (its name is written back), else refilled.
void SetupGradientTexture(unsigned& texture, const unsigned char* colours, int n, bool blend);
// Colours what follows through the texture (coordinates by glTexCoord1d, 0 at the first band,
// 1 at the last), drawn in white and unlit; until EndGLTextureMode.
void StartGLGradientTexture(unsigned texture, bool blend);
void EndGLTextureMode();
// Dashed lines without line stipple: a one-dimensional texture of one repeat of the dash, opaque
// white over its first half and clear over the second (made when texture is 0, its name written
// back). Between StartGLDashTexture and EndGLDashTexture lines keep their colours and are drawn
// only where their texture coordinate (in repeats, glTexCoord1d) lies in the first half of a
// repeat. A software renderer splits a stippled line into its dashes one pixel at a time for
// every frame; a textured one is one line.
void SetupDashTexture(unsigned& texture);
void StartGLDashTexture(unsigned texture);
void EndGLDashTexture();
// A turn about z as a flat ribbon of three quarters of a circle of radius 0.4 length, with a
// filled head, centred on the origin (toOrigin: at -0.5 length along x), with its middle line
// drawn width pixels wide.
void DrawSolidMomentArrow(double length, float width, bool toOrigin);
