/*
 * Draws a colour legend over the OpenGL window in pixel coordinates: a translucent panel, a
 * gradient strip with two handles, and the title and values around it. draw() places the strip and
 * panel and keeps their rectangles, which labels and mouse handling then read, so it has to come
 * before them. A mouse action runs from hitTest(), which notes the part that was hit, through
 * drag(), which moves the panel or a handle, to endDrag(), which rebuilds the texture. Bands
 * outside the handles turn grey in that texture, which is also rebuilt when the blend setting
 * changes.
 */
#include "graphics/GraphicsContourBar.h"

#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLText.h"
#include "QMTData/ColorSection.h"
#include "QMTData/FontSection.h"
#include "QMTData/GraphicsSection.h"
#include "QMTData/Ini.h"

#include <QFont>
#include <QFontMetrics>
#include <QOpenGLContext>
#include <QPaintDevice>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

const unsigned char CGraphicsContourBar::kPalette[kBands][3] = {
    {0, 0, 255}, {0, 96, 255}, {0, 160, 255}, {0, 160, 64}, {0, 255, 0}, {255, 255, 0}, {255, 204, 0}, {255, 0, 0},
};

// A texture name can be deleted only while a context is current, so without one no GL call is
// made.
CGraphicsContourBar::~CGraphicsContourBar()
{
    if (QOpenGLContext::currentContext())
        deleteTexture();
}

void CGraphicsContourBar::setRange(const QString& label, double minimum, double maximum)
{
    m_label = label;
    m_min = minimum;
    m_max = maximum;
}

// The height above the window's bottom edge also comes from the width, so the strip keeps its
// proportions. With no offsets a window of 1000 by 800 gives left 650, right 950, top 725 and
// bottom 740.
SBarRect CGraphicsContourBar::barRect(int w, int h) const
{
    const int dx = m_offset[0] + m_extra[0], dy = m_offset[1] + m_extra[1];
    SBarRect r;
    r.left = std::int16_t(int(0.65 * w + dx));
    r.right = std::int16_t(int(0.95 * w + dx));
    r.top = std::int16_t(int(h - 0.075 * w + dy));
    r.bottom = std::int16_t(int(h - 0.06 * w + dy));
    return r;
}

void CGraphicsContourBar::place(int w, int h, int font, int rows)
{
    m_bar = barRect(w, h);
    const int side = m_bar.width() / 10;
    // The panel reaches a tenth of the strip's width past each end and the given number of text
    // rows above and below it.
    m_rect = {m_bar.left - side, m_bar.top - rows * font, m_bar.right + side, m_bar.bottom + rows * font};
    // A window too small for the panel where it belongs (or a panel dragged past an edge) has it
    // moved in, so that its values are not cut off; its left and top edges win where it cannot
    // fit at all.
    const auto inside = [](int low, int high, int size) {
        // In a window 1000 wide, a panel from 700 to 1010 is moved by 999 - 1010 = -11. The left
        // or top edge is tested after that shift, so it has the last word.
        int d = high > size - 1 ? size - 1 - high : 0;
        if (low + d < 0)
            d = -low;
        return d;
    };
    m_movedIn = {inside(m_rect.left, m_rect.right, w), inside(m_rect.top, m_rect.bottom, h)};
    // Strip and panel move together; the dragged offsets stay as they are, and the shift is worked
    // out anew at each placing.
    for (SBarRect* r : {&m_bar, &m_rect}) {
        r->left += m_movedIn[0];
        r->right += m_movedIn[0];
        r->top += m_movedIn[1];
        r->bottom += m_movedIn[1];
    }
    m_windowWidth = w;
}

// Converts points to pixels at 72 points to the inch: 9 points at 96 dpi give 12 pixels, and a
// print scale of 2 makes that 6. Without a device 96 dpi is assumed.
int CGraphicsContourBar::fontPixels(const QPaintDevice* device, int printScale)
{
    const int size = ini.font().font(kFontGraphicLegends).size;
    const double dpi = device ? device->logicalDpiY() * device->devicePixelRatioF() : 96.0;
    const int pixels = int(std::lround(double(size) * dpi / 72.0));
    return pixels / std::max(1, printScale);
}

// Turns the handle fractions into a half-open range of bands, lo up to but not including hi. With
// eight bands, 0.3 and 0.7 give 2 and 5, so bands 2, 3 and 4 keep their colour. Handles within one
// band would give an empty range, which is widened to one band: 0.5 and 0.55 both give 4, and lo
// drops to 3.
void CGraphicsContourBar::keptBands(double lower, double upper, int& lo, int& hi)
{
    lo = std::clamp(int(kBands * lower), 0, kBands - 1);
    hi = int(kBands * upper);
    if (hi < 0)
        hi = 1;
    if (hi > kBands)
        hi = kBands;
    if (lo >= hi) {
        if (lo >= 1)
            lo = lo - 1;
        else if (hi >= kBands)
            hi = kBands, lo = 0;
        else
            hi = hi + 1;
    }
}

void CGraphicsContourBar::fillColours()
{
    int lo = 0, hi = kBands;
    keptBands(m_handles[0], m_handles[1], lo, hi);
    // Everything starts grey, so only the bands between the handles need to be written.
    m_colours.fill(kGrey);
    for (int band = lo; band < hi; ++band)
        for (int c = 0; c < 3; ++c)
            m_colours[size_t(band * 3 + c)] = kPalette[band][c];
}

void CGraphicsContourBar::rebuildTexture()
{
    fillColours();
    // Remembering the setting the texture was made with lets draw() and bindTexture() notice a
    // later change.
    m_blend = ini.graphics().blendResultColors;
    if (!QOpenGLContext::currentContext()) {
        // Made again at the next use, in the context that draws it.
        m_texture = 0;
        return;
    }
    // The old texture is released before its name is overwritten; afterwards nothing would refer
    // to it.
    deleteTexture();
    SetupGradientTexture(m_texture, m_colours.data(), kBands, m_blend);
}

void CGraphicsContourBar::deleteTexture()
{
    if (m_texture) {
        const GLuint name = m_texture;
        glDeleteTextures(1, &name);
    }
    // Zero stands for no texture and makes the next bindTexture() build one.
    m_texture = 0;
}

// Leaves texturing switched on; the caller ends it with EndGLTextureMode(), as draw() does.
void CGraphicsContourBar::bindTexture()
{
    if (!m_texture || m_blend != ini.graphics().blendResultColors)
        rebuildTexture();
    StartGLGradientTexture(m_texture, m_blend);
}

// Only stores the positions; the strip's colours follow at the next rebuildTexture(). Crossed
// handles are pulled apart, so 0.6 and 0.4 become 0.39 and 0.4.
void CGraphicsContourBar::setHandles(double lower, double upper)
{
    lower = std::max(0.0, lower);
    upper = std::min(1.0, upper);
    if (lower > upper)
        lower = upper - 0.01;
    if (upper < lower)
        upper = lower + 0.01;
    m_handles = {lower, upper};
}

void CGraphicsContourBar::resetHandles()
{
    m_handles = {0.0, 1.0};
    rebuildTexture();
}

int CGraphicsContourBar::partAt(int x, int y) const
{
    const int w = m_bar.width(), h = m_bar.height();
    const int d = int(0.75 * h);
    // The lower handle is tried first and wins where the two overlap. A point on neither handle
    // counts as the bar, which moves the whole panel.
    for (int part : {partLower, partUpper}) {
        const int xh = int(m_bar.left + w * m_handles[size_t(part)]);
        // The box surrounds the triangle that drawHandles() draws, plus the strip above it. For a
        // strip 20 high it reaches 15 to each side and 15 below, before it is grown by a fifth for
        // easier picking.
        SBarRect r{xh - d, m_bar.top, xh + d, m_bar.bottom + d};
        const int gx = r.width() / 5, gy = r.height() / 5;
        r = {r.left - gx, r.top - gy, r.right + gx, r.bottom + gy};
        if (r.contains(x, y))
            return part;
    }
    return partBar;
}

// Tests against the panel as last placed, grown by a tenth on each side. A hit also records the
// part that drag() will move; a miss leaves the recorded part alone.
CGraphicsContourBar* CGraphicsContourBar::hitTest(int x, int y)
{
    const int gx = m_rect.width() / 10, gy = m_rect.height() / 10;
    const SBarRect grown{m_rect.left - gx, m_rect.top - gy, m_rect.right + gx, m_rect.bottom + gy};
    if (!grown.contains(x, y))
        return nullptr;
    m_dragPart = partAt(x, y);
    return this;
}

void CGraphicsContourBar::drag(int dx, int dy)
{
    switch (m_dragPart) {
    case partLower:
    case partUpper: {
        const int w = std::max(1, m_bar.width());
        // Pixels become a fraction of the strip: 30 pixels on a strip 300 wide move a handle by
        // 0.1. The limits below then stop it 0.05 short of the other handle.
        const double v = std::clamp(double(dx) / w + m_handles[size_t(m_dragPart)], 0.0, 1.0);
        if (m_dragPart == partLower)
            m_handles[0] = std::min(v, m_handles[1] - 0.05);
        else
            m_handles[1] = std::max(v, m_handles[0] + 0.05);
        break;
    }
    case partBar:
        m_offset[0] += dx;
        m_offset[1] += dy;
        break;
    default:
        break;
    }
}

// drag() leaves the texture alone, so the bands take their new colours here, when the handle is
// let go.
void CGraphicsContourBar::endDrag()
{
    rebuildTexture();
    m_dragPart = partNone;
}

// Sets up pixel drawing for as long as the object lives; the destructor puts the former state
// back, so it must stay in scope until the last 2D call.
CGraphicsContourBar::Window2D::Window2D()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    w = viewport[2], h = viewport[3];
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT
                 | GL_POLYGON_STIPPLE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Bottom and top are swapped so that y grows downwards from the upper edge, as the rectangles
    // here expect.
    gluOrtho2D(0, w, h, 0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_1D);
    // In a wireframe view the panel and strip would otherwise come out as bare outlines.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// Undoes the constructor's pushes. The matrix mode is not among the saved attributes, so the
// model-view matrix is left as the current one.
CGraphicsContourBar::Window2D::~Window2D()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

namespace {

// Derived from the inverse of the background, so the lines stand out on light and dark windows
// alike.
COLORREF panelColour()
{
    return LightenColor(InverseColor(ini.color().color(kColorWindowBackground)));
}

void outline(const SBarRect& r)
{
    glBegin(GL_LINE_LOOP);
    glVertex2i(r.left, r.top);
    glVertex2i(r.right, r.top);
    glVertex2i(r.right, r.bottom);
    glVertex2i(r.left, r.bottom);
    glEnd();
}

void fill(const SBarRect& r)
{
    glBegin(GL_QUADS);
    glVertex2i(r.left, r.top);
    glVertex2i(r.right, r.top);
    glVertex2i(r.right, r.bottom);
    glVertex2i(r.left, r.bottom);
    glEnd();
}
} // namespace

void CGraphicsContourBar::drawPanel() const
{
    glLineWidth(2.0f);
    SetGLColor(panelColour());
    outline(m_rect);
    EnableGLTransparency();
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    fill(m_rect);
    DisableGLTransparency();
}

void CGraphicsContourBar::drawHandles()
{
    // Brings the stored positions back into range and order before they are drawn, which is why
    // this method is not const.
    setHandles(m_handles[0], m_handles[1]);
    const int h = m_bar.height();
    for (double handle : m_handles) {
        const double x = m_bar.left + m_bar.width() * handle;
        const double y = m_bar.bottom;
        // The tip touches the strip's lower edge; a strip 20 high gets a triangle 15 high and 30
        // wide.
        const double below = y + 0.75 * h, half = 0.75 * h;
        glColor3f(0.5f, 0.5f, 0.5f);
        glBegin(GL_TRIANGLES);
        glVertex2d(x, y);
        glVertex2d(x + half, below);
        glVertex2d(x - half, below);
        glEnd();
        SetGLColor(panelColour());
        glBegin(GL_LINE_LOOP);
        glVertex2d(x, y);
        glVertex2d(x + half, below);
        glVertex2d(x - half, below);
        glEnd();
    }
}

void CGraphicsContourBar::draw(const QPaintDevice* device, double start, double end, int printScale)
{
    if (m_blend != ini.graphics().blendResultColors)
        rebuildTexture();
    Window2D window;
    place(window.w, window.h, fontPixels(device, printScale));
    drawPanel();
    // White leaves the strip's colours unchanged where the texture is multiplied by the current
    // colour.
    glColor3f(1.0f, 1.0f, 1.0f);
    bindTexture();
    glBegin(GL_QUADS);
    // The given coordinates belong to the left and right ends, and OpenGL interpolates between
    // them; swapping start and end mirrors the strip.
    glTexCoord1d(start);
    glVertex2i(m_bar.left, m_bar.top);
    glTexCoord1d(end);
    glVertex2i(m_bar.right, m_bar.top);
    glVertex2i(m_bar.right, m_bar.bottom);
    glTexCoord1d(start);
    glVertex2i(m_bar.left, m_bar.bottom);
    glEnd();
    // Texturing has to end before the frame and handles, which are drawn in plain colours.
    EndGLTextureMode();
    drawStripFrame();
    drawHandles();
}

void CGraphicsContourBar::drawStripFrame() const
{
    glLineWidth(2.0f);
    SetGLColor(panelColour());
    outline(m_bar);
    glBegin(GL_LINES);
    // Five marks cut the strip into quarters, at the same places where drawValues() centres its
    // numbers.
    for (int i = 0; i <= 4; ++i) {
        const double x = m_bar.left + m_bar.width() * i / 4.0;
        glVertex2d(x, m_bar.top);
        glVertex2d(x, m_bar.bottom);
    }
    glEnd();
}

// Five evenly spaced values from minimum to maximum: -10 and 30 give -10, 0, 10, 20 and 30.
QStringList CGraphicsContourBar::valueTexts(ETUnit unit) const
{
    QStringList values;
    for (int i = 0; i <= 4; ++i)
        values << Units::report(unit, m_min + (m_max - m_min) * i / 4.0, 6, -1, false);
    return values;
}

QString CGraphicsContourBar::titleText(ETUnit unit) const
{
    const QString name = Units::showUnit(unit);
    return name.isEmpty() ? m_label : m_label + QStringLiteral(" (%1)").arg(name);
}

// Finds which values fit side by side: 1 shows all five, 2 the ends and the middle, 4 the ends
// alone. With a strip 300 wide and a space of 4 pixels the room is 71, so a widest text of 60
// gives 1, one of 100 gives 2 and one of 150 gives 4.
int CGraphicsContourBar::valueStep(ETUnit unit, int fontPixels) const
{
    QFont measured(ini.font().font(kFontGraphicLegends).face);
    // QFont accepts only a pixel size above zero, and a large print scale can bring the computed
    // one down to 0.
    measured.setPixelSize(std::max(1, fontPixels));
    const QFontMetrics metrics(measured);
    int widest = 0;
    for (const QString& v : valueTexts(unit))
        widest = std::max(widest, metrics.horizontalAdvance(v.trimmed()));
    const double room = m_bar.width() / 4.0 - metrics.horizontalAdvance(QLatin1Char(' '));
    return widest <= room ? 1 : widest <= 2 * room ? 2 : 4;
}

// Uses the strip position and window width kept by the last draw(), so it belongs after it.
void CGraphicsContourBar::drawLabels(const QPaintDevice* device, ETUnit unit, int printScale, CGLText* text)
{
    if (!text || !device)
        return;
    const CBVFont& font = ini.font().font(kFontGraphicLegends);
    const COLORREF colour = InverseColor(ini.color().color(kColorWindowBackground));
    const int fh = fontPixels(device, printScale);
    text->SetHAlignment(CGLText::alignCenter);
    text->ClearText();
    const QString title = titleText(unit);
    text->AddLine(title);
    // Centred over the bar, but moved in to stay whole in the window where it is wider than the
    // room the panel leaves it.
    QFont measured(font.face);
    measured.setPixelSize(std::max(1, fh));
    const int half = (QFontMetrics(measured).horizontalAdvance(title) + 1) / 2;
    int centre = (m_bar.left + m_bar.right) / 2;
    if (m_windowWidth > 0) {
        // The right edge is applied first and the left edge second, so a title too wide for both
        // keeps its start visible. With a window of 400, a strip centre of 320 and a half width of
        // 100 the centre moves to 298. The left limit never pushes the title beyond the strip's
        // own centre.
        centre = std::min(centre, m_windowWidth - 2 - half);
        centre = std::max(centre, std::min(2 + half, (m_bar.left + m_bar.right) / 2));
    }
    // Keeps the title's horizontal extent as it was finally placed.
    m_title = {centre - half, centre + half};
    text->Draw(device, font.face, font.size, colour, centre, int(m_bar.top - 1.5 * fh), 0.0, 1);
    drawValues(device, unit, printScale, text);
}

void CGraphicsContourBar::drawValues(const QPaintDevice* device, ETUnit unit, int printScale, CGLText* text) const
{
    const CBVFont& font = ini.font().font(kFontGraphicLegends);
    const COLORREF colour = InverseColor(ini.color().color(kColorWindowBackground));
    const int fh = fontPixels(device, printScale);
    text->SetHAlignment(CGLText::alignCenter);
    const QStringList values = valueTexts(unit);
    const int step = valueStep(unit, fh);
    for (int i = 0; i <= 4; i += step) {
        text->ClearText();
        text->AddLine(values[i]);
        text->Draw(device, font.face, font.size, colour, int(m_bar.left + i * m_bar.width() / 4.0),
                   m_bar.bottom + 2 * fh, 0.0, 1);
    }
    // The text object belongs to the caller, so it is handed back empty and left-aligned.
    text->ClearText();
    text->SetHAlignment(CGLText::alignLeft);
}
