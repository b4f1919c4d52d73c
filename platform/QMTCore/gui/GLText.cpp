/*
 * Draws blocks of text lines with Qt fonts through OpenGL, at a window position or in the model's
 * own units. A block asks for a face by name and pixel size; faces are made on first use and kept
 * in m_faces. One kind of face draws textured quads from an atlas of characters, the other fills
 * character outlines kept in display lists. Draw() places each line by the face's measures and
 * either draws it at once or, while a batch is open, gathers its quads until the face or viewport
 * changes. Making and drawing faces needs a current context; boundingRect() does not.
 */
#include "QMTCore/gui/GLText.h"

#include "QMTCore/gui/GLDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QOpenGLContext>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Both kinds of face and boundingRect() take their font from here, so measured and drawn text use
// the same one. The size is held at 1 or more because Qt rejects a pixel size of zero or less.
QFont fontOf(const QString& face, int pixelSize)
{
    QFont font(face.isEmpty() ? QStringLiteral("Sans Serif") : face);
    font.setPixelSize(std::max(1, pixelSize));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The characters of the atlas: Latin-1 from the blank on; others are drawn as '?'.
constexpr int kFirstChar = 32;
// The range holds 224 characters, which at 16 to a row fill 14 rows. Widening it enlarges the
// advance table and the atlas with it.
constexpr int kLastChar = 255;
constexpr int kColumns = 16;

// A face whose characters lie in one texture, in equal cells, so a whole line or a whole batch
// needs a single texture binding. It is laid out for one pixel size.
class TextureFace : public CGLText::Face
{
public:
    // Measures every character first, since the widest one sets the cell width, then paints the
    // atlas with Qt and uploads it. The context that will draw the text must be current.
    TextureFace(const QString& face, int pixelSize) : m_font(fontOf(face, pixelSize)), m_metrics(m_font)
    {
        ascent = m_metrics.ascent();
        descent = m_metrics.descent();
        lineSpacing = m_metrics.lineSpacing();
        double widest = 1;
        for (int c = kFirstChar; c <= kLastChar; ++c) {
            m_advance[c - kFirstChar] = m_metrics.horizontalAdvance(QChar(c));
            widest = std::max(widest, m_advance[c - kFirstChar]);
        }
        // The two extra pixels leave a clear border of one pixel round each glyph, which is
        // painted one pixel in from the cell's corner. forEachQuad() takes the same pixel off
        // again.
        m_cellW = int(std::ceil(widest)) + 2;
        m_cellH = int(std::ceil(ascent + descent)) + 2;
        // Division rounded up: (255 - 32 + 16) / 16 = 14.
        const int rows = (kLastChar - kFirstChar + kColumns) / kColumns;
        QImage atlas(m_cellW * kColumns, m_cellH * rows, QImage::Format_RGBA8888);
        atlas.fill(Qt::transparent);
        {
            // The painter lives in a block of its own so that it has finished with the image
            // before the pixels are read for the upload.
            QPainter painter(&atlas);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(m_font);
            // White, so that modulating with the current colour gives exactly that colour and the
            // atlas supplies only the coverage in its alpha.
            painter.setPen(Qt::white);
            for (int c = kFirstChar; c <= kLastChar; ++c) {
                const int i = c - kFirstChar;
                // Column is i % 16 and row i / 16: 'A' (65) has i = 33 and goes to column 1, row
                // 2. drawText() takes the baseline, hence the ascent added to the top of the cell.
                painter.drawText(QPointF((i % kColumns) * m_cellW + 1, (i / kColumns) * m_cellH + 1 + ascent),
                                 QString(QChar(c)));
            }
        }
        m_atlasW = atlas.width();
        m_atlasH = atlas.height();
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        // Without filtering, glyphs set on whole pixels are copied texel for pixel and stay sharp;
        // Draw() rounds its line positions for this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        // Rows of four-byte pixels are multiples of 4 bytes, so this alignment matches QImage's
        // scan lines whatever value was set before.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_atlasW, m_atlasH, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.constBits());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~TextureFace() override
    {
        // OpenGL calls need a current context; without one the texture name is just dropped.
        if (m_texture && QOpenGLContext::currentContext())
            glDeleteTextures(1, &m_texture);
    }
    // Adds the single advances without kerning, the same steps by which forEachQuad() moves on, so
    // alignment fits what is drawn.
    double advance(const QString& line) const override
    {
        double w = 0;
        for (QChar ch : line)
            w += m_advance[index(ch)];
        return w;
    }
    // A character's quad: its place on the line, the glyph's baseline at y 0, and its cell in the
    // atlas.
    struct Quad
    {
        double left, right, top, bottom, u0, u1, v0, v1;
    };
    // Calls visit once per character, blanks included, and moves on by the advance rather than the
    // cell width. Neighbouring quads therefore overlap, which blending hides because the cells are
    // clear round the glyphs.
    template <class Visit>
    void forEachQuad(const QString& line, Visit visit) const
    {
        // The top of the cell lies one border pixel above the ascent. With ascent 12 and descent 3
        // the cell is 17 high and reaches from 13 down to -4.
        const double top = 1 + ascent, bottom = top - m_cellH;
        double x = 0;
        for (QChar ch : line) {
            const int i = index(ch);
            visit(Quad{x - 1, x - 1 + m_cellW, top, bottom, double((i % kColumns) * m_cellW) / m_atlasW,
                       double((i % kColumns + 1) * m_cellW) / m_atlasW, double((i / kColumns) * m_cellH) / m_atlasH,
                       double((i / kColumns + 1) * m_cellH) / m_atlasH});
            x += m_advance[i];
        }
    }
    void drawLine(const QString& line) override
    {
        if (!m_texture)
            return;
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBegin(GL_QUADS);
        forEachQuad(line, [](const Quad& q) {
            // The image's first row was uploaded at v = 0, so v0, the upper edge of the cell,
            // belongs to the top of the quad.
            glTexCoord2d(q.u0, q.v0), glVertex2d(q.left, q.top);
            glTexCoord2d(q.u1, q.v0), glVertex2d(q.right, q.top);
            glTexCoord2d(q.u1, q.v1), glVertex2d(q.right, q.bottom);
            glTexCoord2d(q.u0, q.v1), glVertex2d(q.left, q.bottom);
        });
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    // Appends four corners per character, each as eight floats: x, y, s, t, red, green, blue,
    // alpha. The matrix m holds two columns and a shift, x' = m[0]x + m[2]y + m[4]. A false
    // result, given before anything is appended, tells Draw() to draw the line itself.
    bool appendQuads(const QString& line, const double m[6], const float colour[4],
                     std::vector<float>& out) const override
    {
        if (!m_texture)
            return false;
        const auto corner = [&](double x, double y, double s, double t) {
            out.insert(out.end(),
                       {float(m[0] * x + m[2] * y + m[4]), float(m[1] * x + m[3] * y + m[5]), float(s), float(t),
                        colour[0], colour[1], colour[2], colour[3]});
        };
        forEachQuad(line, [&](const Quad& q) {
            corner(q.left, q.top, q.u0, q.v0);
            corner(q.right, q.top, q.u1, q.v0);
            corner(q.right, q.bottom, q.u1, q.v1);
            corner(q.left, q.bottom, q.u0, q.v1);
        });
        return true;
    }
    void drawQuads(const std::vector<float>& corners) override
    {
        if (!m_texture || corners.empty())
            return;
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Saves the caller's array pointers and enabled arrays, which glPushAttrib() does not
        // cover.
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        // A normal array left enabled by the caller would be read for these corners too, perhaps
        // past its end.
        glDisableClientState(GL_NORMAL_ARRAY);
        // Must agree with the layout written by appendQuads(): position at float 0, texture at 2,
        // colour at 4.
        constexpr GLsizei kStride = 8 * sizeof(float);
        glVertexPointer(2, GL_FLOAT, kStride, corners.data());
        glTexCoordPointer(2, GL_FLOAT, kStride, corners.data() + 2);
        glColorPointer(4, GL_FLOAT, kStride, corners.data() + 4);
        glDrawArrays(GL_QUADS, 0, GLsizei(corners.size() / 8));
        glPopClientAttrib();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }

private:
    // Gives a valid cell for any input: 'é' (233) is 201, and a character outside the range takes
    // the '?' at 31. A character stored as a surrogate pair counts as two.
    static int index(QChar ch)
    {
        const int c = ch.unicode();
        return (c >= kFirstChar && c <= kLastChar ? c : '?') - kFirstChar;
    }

    QFont m_font;
    QFontMetricsF m_metrics;
    double m_advance[kLastChar - kFirstChar + 1] = {};
    int m_cellW = 1, m_cellH = 1, m_atlasW = 1, m_atlasH = 1;
    GLuint m_texture = 0;
};

// A face that fills the outlines of its characters as polygons, each prepared when first drawn.
// Its edges are geometry, not texels, so they stay clean when scaled or turned.
class OutlineFace : public CGLText::Face
{
public:
    OutlineFace(const QString& face, int pixelSize) : m_font(fontOf(face, pixelSize)), m_metrics(m_font)
    {
        ascent = m_metrics.ascent();
        descent = m_metrics.descent();
        lineSpacing = m_metrics.lineSpacing();
    }
    ~OutlineFace() override
    {
        // Deleting lists needs a current context, as with the atlas texture.
        if (!QOpenGLContext::currentContext())
            return;
        for (const auto& [ch, glyph] : m_glyphs)
            if (glyph.list)
                glDeleteLists(glyph.list, 1);
    }
    double advance(const QString& line) const override { return m_metrics.horizontalAdvance(line); }
    void drawLine(const QString& line) override
    {
        // Each character shifts the matrix by its advance; the push and pop keep these shifts from
        // reaching the next line.
        glPushMatrix();
        for (QChar ch : line) {
            const Glyph& g = glyph(ch);
            if (g.list)
                glCallList(g.list);
            else
                g.polygon.Draw(); // could not be compiled: drawn as it is
            glTranslated(g.advance, 0, 0);
        }
        glPopMatrix();
    }

private:
    struct Glyph
    {
        // Zero when the character has no list, as for a blank or after a failed compilation.
        GLuint list = 0;
        CGLTessellatedPolygon polygon;
        double advance = 0;
    };
    const Glyph& glyph(QChar ch)
    {
        auto found = m_glyphs.find(ch.unicode());
        if (found != m_glyphs.end())
            return found->second;
        // The entry is made before it is filled, so a blank, which has no contours, is remembered
        // too and later calls find its advance at once. References into an unordered_map stay
        // valid when more characters are added.
        Glyph& g = m_glyphs[ch.unicode()];
        g.advance = m_metrics.horizontalAdvance(ch);
        QPainterPath path;
        path.addText(0, 0, m_font, QString(ch));
        // Qt's y runs down; the glyph is drawn with y up.
        for (const QPolygonF& contour : path.toSubpathPolygons()) {
            std::vector<CPoint3D> points;
            points.reserve(size_t(contour.size()));
            for (const QPointF& p : contour)
                points.emplace_back(p.x(), -p.y(), 0.0);
            // All contours go into one polygon: under the odd winding rule the inner contour of an
            // 'o' becomes its hole.
            g.polygon.addContour(points);
        }
        if (g.polygon.isEmpty())
            return g;
        g.list = glGenLists(1);
        if (g.list) {
            // Compiled only, not executed: drawLine() calls the list itself, so the first use does
            // not draw the glyph twice.
            glNewList(g.list, GL_COMPILE);
            const bool ok = g.polygon.Draw();
            glEndList();
            if (!ok) {
                glDeleteLists(g.list, 1);
                g.list = 0;
            }
        }
        return g;
    }

    QFont m_font;
    QFontMetricsF m_metrics;
    std::unordered_map<char16_t, Glyph> m_glyphs;
};

} // namespace

// The faces go with the object and delete their textures and lists only if a context is current
// then.
CGLText::~CGLText() = default;

int CGLText::pixelSize(const QPaintDevice* device, int pointSize)
{
    // OpenGL draws in device pixels: a screen with a device pixel ratio of 2 takes fonts of twice
    // as many pixels for the same size on the screen.
    const double dpi = device ? device->logicalDpiY() * device->devicePixelRatioF() : 96.0;
    // A point is 1/72 inch: 12 points at 96 dpi make 16 pixels, and 32 at a device pixel ratio of
    // 2.
    return std::max(1, int(std::lround(pointSize * dpi / 72.0)));
}

// The pointer stays owned by m_faces. The size is divided by the print scale in whole numbers, so
// 30 at scale 4 asks for 7 points. A face not yet in the map is made here, which needs the current
// context for a textured one.
CGLText::Face* CGLText::face(const QPaintDevice* device, const QString& faceName, int size)
{
    const int pixels = pixelSize(device, std::max(1, size / m_printScale));
    auto& slot = m_faces[{faceName, pixels}];
    if (!slot)
        slot = makeFace(faceName, pixels);
    return slot.get();
}

// The block in window coordinates with y down, before any rotation. (x, y) is the top left corner,
// the top right one when aligned right, or the middle when centred: a block of 80 by 30 centred on
// (100, 50) starts at (60, 35). Fractions are widened outwards to whole pixels.
QRect CGLText::boundingRect(const QPaintDevice* device, const QString& faceName, int size, int x, int y) const
{
    if (m_lines.isEmpty() || size < 1)
        return {};
    // Measured with a font of its own, so no context is needed.
    const QFontMetricsF metrics(fontOf(faceName, pixelSize(device, std::max(1, size / m_printScale))));
    double width = 0;
    for (const QString& line : m_lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const double height = metrics.lineSpacing() * (m_lines.size() - 1) + metrics.ascent() + metrics.descent();
    double left = x, top = y;
    if (m_alignment == alignRight)
        left -= width;
    else if (m_alignment == alignCenter)
        left -= width / 2, top -= height / 2;
    return QRectF(left, top, width, height).toAlignedRect();
}

// The same box relative to the anchor, y down, but measured with the face that draws. It may have
// to make that face, so unlike boundingRect() it needs a current context.
QRectF CGLText::localBox(const QPaintDevice* device, const QString& faceName, int size)
{
    if (m_lines.isEmpty() || size < 1)
        return {};
    Face* f = face(device, faceName, size);
    if (!f)
        return {};
    double width = 0;
    for (const QString& line : m_lines)
        width = std::max(width, f->advance(line));
    const double height = f->lineSpacing * double(m_lines.size() - 1) + f->ascent + f->descent;
    const double left = m_alignment == alignRight ? -width : m_alignment == alignCenter ? -width / 2 : 0.0;
    const double top = m_alignment == alignCenter ? -height / 2 : 0.0;
    return QRectF(left, top, width, height);
}

// Runs draw() in a frame where one unit is one pixel and y runs up from the bottom of the
// viewport, then restores matrices and attributes. The matrix mode is not among the saved
// attributes and is left at model-view. Without onTop the caller's depth test stays as it is.
void CGLText::drawInWindow(const int viewport[4], bool onTop, const std::function<void()>& draw)
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_DEPTH_BUFFER_BIT
                 | GL_POLYGON_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (onTop)
        glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw();
    // glPopMatrix() works on the current matrix mode, so draw() has to leave model-view selected
    // and its own pushes balanced.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void CGLText::flushBatch()
{
    if (m_batch.empty() || !m_batchFace) {
        m_batch.clear();
        return;
    }
    // The face is cleared first, so the batch counts as closed and the next block starts a new
    // one. The stored viewport is used because the current one may already have changed.
    Face* f = std::exchange(m_batchFace, nullptr);
    drawInWindow(m_batchViewport, true, [&] { f->drawQuads(m_batch); });
    m_batch.clear();
}

// Draws the block at (x, y), y down from the top of the viewport, turned by angle in radians,
// anticlockwise when positive. Text on top may be gathered by an open batch; other text is drawn
// at once, since a batch is always drawn without the depth test.
void CGLText::Draw(const QPaintDevice* device, const QString& faceName, int size, COLORREF colour, int x, int y,
                   double angle, int onTop)
{
    if (!m_enabled || m_lines.isEmpty() || size < 1)
        return;
    Face* f = face(device, faceName, size);
    if (!f)
        return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double height = f->lineSpacing * (m_lines.size() - 1) + f->ascent + f->descent;
    const double top = m_alignment == alignCenter ? height / 2 : 0.0;
    // Gathered by an open batch: the corners in window coordinates as the matrices below would
    // place them.
    if (m_batches > 0 && onTop) {
        // A batch has one texture and one projection, so a change of either draws what is waiting
        // first; blocks keep their order.
        if (m_batchFace != f || !std::equal(viewport, viewport + 4, m_batchViewport))
            flushBatch();
        const float rgba[4] = {float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                               float((colour >> 16) & 0xFF) / 255.0f, m_alpha};
        const double c = std::cos(angle), s = std::sin(angle);
        const size_t before = m_batch.size();
        bool gathered = true;
        for (qsizetype i = 0; i < m_lines.size() && gathered; ++i) {
            const double w = f->advance(m_lines[i]);
            const double left = m_alignment == alignRight ? -w : m_alignment == alignCenter ? -w / 2 : 0.0;
            const double lx = std::round(left), ly = std::round(top - f->ascent - f->lineSpacing * double(i));
            // The translation to the anchor, the rotation and the line's shift in one matrix. With
            // angle 0, viewport height 600, anchor (100, 50) and ascent 12, the first left-aligned
            // line has its baseline origin at (100, 538), 12 below the anchor's 550.
            const double m[6] = {c, s, -s, c, x + c * lx - s * ly, viewport[3] - y + s * lx + c * ly};
            gathered = f->appendQuads(m_lines[i], m, rgba, m_batch);
        }
        if (gathered) {
            m_batchFace = f;
            std::copy(viewport, viewport + 4, m_batchViewport);
            return;
        }
        // Lines of this block already gathered are taken out, or they would be drawn twice.
        // Flushing the earlier blocks before drawing this one keeps later text above earlier text.
        m_batch.resize(before); // this face draws by itself
        flushBatch();
    }
    drawInWindow(viewport, onTop != 0, [&] {
        SetGLColor(colour, m_alpha);
        glTranslated(x, viewport[3] - y, 0);
        glRotated(angle * 180.0 / M_PI, 0, 0, 1);
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const double w = f->advance(m_lines[i]);
            const double left = m_alignment == alignRight ? -w : m_alignment == alignCenter ? -w / 2 : 0.0;
            glPushMatrix();
            // Rounded as in the batch branch, so a block lands on the same pixels either way.
            glTranslated(std::round(left), std::round(top - f->ascent - f->lineSpacing * double(i)), 0);
            f->drawLine(m_lines[i]);
            glPopMatrix();
        }
    });
}

// Draws the block in the current model-view frame with y up, from the origin, size being the
// height of one line (ascent plus descent) in model units. The depth test is left alone, so model
// faces can hide the text.
void CGLText::Draw3D(const QPaintDevice* device, const QString& faceName, int size, COLORREF colour)
{
    if (!m_enabled || m_lines.isEmpty() || size < 1)
        return;
    // The glyphs are made at about the size they take on the screen, then scaled to the model's
    // units (glyphs made much larger and shrunk lose their thin strokes).
    GLdouble mv[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    double pixels = 24.0;
    // Projects a segment of the text's height to learn how many pixels it covers; if either end
    // cannot be projected, 24 pixels are assumed.
    if (gluProject(0, 0, 0, mv, proj, viewport, &x0, &y0, &z0) == GL_TRUE
        && gluProject(0, size, 0, mv, proj, viewport, &x1, &y1, &z1) == GL_TRUE)
        pixels = std::hypot(x1 - x0, y1 - y0);
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    // 40 pixels at 96 dpi ask for 30 points. Whole points from 4 to 72 also limit how many faces
    // zooming can add to m_faces.
    const int points = std::clamp(int(std::lround(pixels * 72.0 / dpi)), 4, 72);
    Face* f = face(device, faceName, points);
    // The height is the divisor of the scale below.
    if (!f || !(f->ascent + f->descent > 0))
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetGLColor(colour, m_alpha);
    glPushMatrix();
    // From glyph pixels to model units: a size of 500 with a glyph height of 20 scales by 25. Line
    // positions are not rounded here, since a unit is no longer a screen pixel.
    const double scale = double(size) / (f->ascent + f->descent);
    glScaled(scale, scale, scale);
    const double height = f->lineSpacing * (m_lines.size() - 1) + f->ascent + f->descent;
    const double top = m_alignment == alignCenter ? height / 2 : 0.0;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const double w = f->advance(m_lines[i]);
        const double left = m_alignment == alignRight ? -w : m_alignment == alignCenter ? -w / 2 : 0.0;
        glPushMatrix();
        glTranslated(left, top - f->ascent - f->lineSpacing * double(i), 0);
        f->drawLine(m_lines[i]);
        glPopMatrix();
    }
    glPopMatrix();
    glPopAttrib();
}

std::unique_ptr<CGLText::Face> CGLTextureText::makeFace(const QString& face, int pixelSize)
{
    return std::make_unique<TextureFace>(face, pixelSize);
}

std::unique_ptr<CGLText::Face> CGLOutlineText::makeFace(const QString& face, int pixelSize)
{
    return std::make_unique<OutlineFace>(face, pixelSize);
}

std::unique_ptr<CGLText> MakeGLText(bool textureFonts)
{
    if (textureFonts)
        return std::make_unique<CGLTextureText>();
    return std::make_unique<CGLOutlineText>();
}

// ---------------------------------------------------------------------------------------------

void CGraphicsText::UpdateBoundingBox(bool withFrame, const QPaintDevice* device, int size, const QString& face)
{
    m_box = m_text->boundingRect(device, face, size, m_x, m_y);
    // An empty box stays empty; widening it would give a block without text a frame of 6 by 6.
    if (withFrame && !m_box.isEmpty())
        m_box.adjust(-3, -3, 3, 3);
}

void CGraphicsText::DrawText2D(const QPaintDevice* device, const QString& face, int size, COLORREF colour, int x, int y,
                               double angle, const QRect& rect)
{
    // A block dragged (or a window shrunk) past the edge comes back inside where it fits.
    const QRect box = m_text->boundingRect(device, face, size, x, y);
    if (!box.isEmpty() && rect.isValid()) {
        // The upper limit is applied first and the lower one last, so a block wider than the
        // rectangle keeps its left edge visible. In a rectangle 800 wide from 0, right() is 799,
        // and a block 100 wide asked for at 750 moves to 699.
        x = std::max(rect.left(), std::min(x, rect.right() - box.width()));
        y = std::max(rect.top(), std::min(y, rect.bottom() - box.height()));
    }
    m_text->Draw(device, face, size, colour, x, y, angle, 1);
}
