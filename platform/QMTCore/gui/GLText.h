#pragma once
// Text over an OpenGL picture. CGLText keeps lines of text and draws them at a window point in
// the current context: CGLTextureText from a glyph atlas painted by QPainter (one textured quad
// per character), CGLOutlineText from the glyphs' outlines tessellated into display lists (exact
// at any size, heavier to build). CGraphicsText is the movable title block of a graphic window.
//
// The device given to the draw operations is the paint device whose resolution turns point sizes
// into pixels (the view on screen, the printer when printing); null uses 96 dots per inch.
// Fonts (atlases, display lists) belong to the context that was current when they were made:
// ClearFonts drops them (call it with that context current) so they are rebuilt for another.
#include "toolkit/core/WinTypes.h"

#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPaintDevice;

class CGLText
{
public:
    // Horizontal alignment: the point is the left end, the right end or the middle of each line.
    enum : int { alignLeft = 0, alignRight = 1, alignCenter = 2 };

    virtual ~CGLText();

    void Enable() { m_enabled = true; }
    void Disable() { m_enabled = false; }
    bool isEnabled() const { return m_enabled; }

    void ClearText() { m_lines.clear(); }
    void AddLine(const QString& line) { m_lines.push_back(line); }
    const QStringList& lines() const { return m_lines; }

    void SetHAlignment(int alignment) { m_alignment = alignment; }
    int hAlignment() const { return m_alignment; }
    // The opacity of the text (1 opaque).
    void SetTransparency(float alpha) { m_alpha = alpha; }
    // Printing: sizes are in points of the printer, so the model's text keeps its size on paper.
    void SetPrintScale(int scale) { m_printScale = scale > 0 ? scale : 1; }
    int printScale() const { return m_printScale; }

    // Draws the lines with their tops from the window point (x right, y down), turned by angle
    // (radians, counter-clockwise) about it; centred text is centred on the point both ways.
    // Nothing while disabled, without lines, or with a size below 1. lit: 1 draws on top of the
    // model (depth test off), 0 keeps the depth test.
    void Draw(const QPaintDevice* device, const QString& face, int size, COLORREF colour, int x, int y, double angle,
              int onTop = 1);
    // Draws the lines in the plane z = 0 of the current model-view matrix at its origin, each line
    // size model units high, x along x and up along y; centred text is centred both ways. The
    // depth test stays on. Nothing while disabled, without lines, or with a size below 1.
    void Draw3D(const QPaintDevice* device, const QString& face, int size, COLORREF colour);
    // The box the lines take at the point (same rules as Draw, angle 0).
    QRect boundingRect(const QPaintDevice* device, const QString& face, int size, int x, int y) const;
    // The same about the point, measured with the font the text is drawn in (which it makes when
    // it has none yet: call it with the context current that draws the text).
    QRectF localBox(const QPaintDevice* device, const QString& face, int size);

    // Drops the fonts (needs the context they were made in; without one they are forgotten).
    virtual void ClearFonts() = 0;

    // A font made for a face and a pixel size.
    struct Face
    {
        virtual ~Face() = default;
        // Width of a line in pixels.
        virtual double advance(const QString& line) const = 0;
        // Draws the line with its baseline at the origin, x right, y up, in pixels.
        virtual void drawLine(const QString& line) = 0;
        // Appends the corners drawLine draws for the line, mapped by the affine matrix m (x' = m0 x
        // + m2 y + m4, y' = m1 x + m3 y + m5), each corner as x, y, s, t and the colour's four
        // floats: four corners a quad. False when the face draws otherwise (nothing appended).
        virtual bool appendQuads(const QString& line, const double m[6], const float colour[4],
                                 std::vector<float>& out) const
        {
            return false;
        }
        // Draws quads appended by appendQuads with the face's glyphs, in the current matrices.
        virtual void drawQuads(const std::vector<float>& corners) {}
        double ascent = 0, descent = 0, lineSpacing = 0;
    };

protected:
    virtual std::unique_ptr<Face> makeFace(const QString& face, int pixelSize) = 0;
    Face* face(const QPaintDevice* device, const QString& faceName, int size);
    static int pixelSize(const QPaintDevice* device, int pointSize);
    void dropFaces()
    {
        flushBatch();
        m_faces.clear();
    }

private:
    friend class CGLTextBatch;
    // Draws the text an open batch (CGLTextBatch) gathered, now.
    void flushBatch();
    // Runs draw with the window's projection (pixels, y up) and the state text is drawn in; onTop:
    // the depth test off.
    static void drawInWindow(const int viewport[4], bool onTop, const std::function<void()>& draw);

    QStringList m_lines;
    int m_alignment = alignLeft;
    float m_alpha = 1.0f;
    int m_printScale = 1;
    bool m_enabled = true;
    std::map<std::pair<QString, int>, std::unique_ptr<Face>> m_faces;
    // An open batch: the quads of text drawn on top, of one face and one viewport, not drawn yet.
    int m_batches = 0;
    Face* m_batchFace = nullptr;
    int m_batchViewport[4] = {0, 0, 0, 0};
    std::vector<float> m_batch;
};

// While one lives, the text its renderer draws on top of the model (Draw with onTop 1) in a texture
// font is gathered and drawn in one go when it ends (or before text of another font, or text drawn
// otherwise, or a change of fonts), in the order it came: a pass of thousands of labels is a few
// draws rather than a draw and its state changes per label. Open one only around drawing that
// puts nothing but such text into the picture, as the text lands after anything drawn meanwhile.
// Batches nest; the outermost draws.
class CGLTextBatch
{
public:
    explicit CGLTextBatch(CGLText* text) : m_text(text)
    {
        if (m_text)
            ++m_text->m_batches;
    }
    ~CGLTextBatch()
    {
        if (m_text && --m_text->m_batches == 0)
            m_text->flushBatch();
    }
    CGLTextBatch(const CGLTextBatch&) = delete;
    CGLTextBatch& operator=(const CGLTextBatch&) = delete;

private:
    CGLText* m_text;
};

class CGLTextureText : public CGLText
{
public:
    void ClearFonts() override { dropFaces(); }

protected:
    std::unique_ptr<Face> makeFace(const QString& face, int pixelSize) override;
};

class CGLOutlineText : public CGLText
{
public:
    void ClearFonts() override { dropFaces(); }

protected:
    std::unique_ptr<Face> makeFace(const QString& face, int pixelSize) override;
};

// The renderer the setting "Use Texture Fonts" asks for.
std::unique_ptr<CGLText> MakeGLText(bool textureFonts);

// The title block: lines drawn at a window position the user can drag, kept inside the window.
class CGraphicsText
{
public:
    explicit CGraphicsText(bool textureFonts = true) : m_text(MakeGLText(textureFonts)) {}

    void Empty()
    {
        m_text->ClearText();
        m_box = QRect();
    }
    void AddLine(const QString& line) { m_text->AddLine(line); }
    const QStringList& lines() const { return m_text->lines(); }
    bool isEmpty() const { return m_text->lines().isEmpty(); }

    void SetPosition(int x, int y) { m_x = x, m_y = y; }
    int x() const { return m_x; }
    int y() const { return m_y; }

    // The window rectangle of the block at its position (withFrame: a few pixels of margin).
    void UpdateBoundingBox(bool withFrame, const QPaintDevice* device, int size, const QString& face);
    const QRect& boundingBox() const { return m_box; }
    bool PointIsOver(int x, int y) const { return m_box.contains(x, y); }

    // Draws the block at the position, moved inside rect when it would leave it.
    void DrawText2D(const QPaintDevice* device, const QString& face, int size, COLORREF colour, int x, int y,
                    double angle, const QRect& rect);
    void ClearFonts() { m_text->ClearFonts(); }
    CGLText& renderer() { return *m_text; }

private:
    std::unique_ptr<CGLText> m_text;
    int m_x = 10, m_y = 10;
    QRect m_box;
};
