/*
 * Paints a blue to red legend with three marks in fixed-function OpenGL and supplies polygon
 * stipples. The draw step opens pixel coordinates, places the panel and derives the ramp and marks
 * from the placed strip. The label step reads that same stored strip, so it has to come after
 * drawing. The ramp is made of vertex colours, and the texture coordinates handed in are ignored.
 */
#include "graphics/GraphicsDesignContourBar.h"

#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLText.h"
#include "QMTData/ColorSection.h"
#include "QMTData/FontSection.h"
#include "QMTData/Ini.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>

namespace {
// 32 rows of 32 bits, each row's four bytes alike.
std::array<unsigned char, 128> stipple(const std::array<std::uint8_t, 4>& rows)
{
    std::array<unsigned char, 128> bits{};
    // The pattern repeats every four rows and every eight pixels: row 5 takes rows[1] and fills
    // bytes 20 to 23.
    for (int row = 0; row < 32; ++row)
        for (int b = 0; b < 4; ++b)
            bits[size_t(row * 4 + b)] = rows[size_t(row % 4)];
    return bits;
}

// Fills a rectangle in the current colour and polygon stipple, then draws two of its edges, which
// follow the line stipple instead. The caller sets both beforehand.
void box(int left, int top, int right, int bottom)
{
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(right, top);
    glVertex2i(right, bottom);
    glVertex2i(left, bottom);
    glEnd();
    // The upper and lower edges.
    glBegin(GL_LINES);
    glVertex2i(left, top);
    glVertex2i(right, top);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glEnd();
}
} // namespace

const unsigned char* CGraphicsDesignContourBar::sparseStipple()
{
    // Built at the first call and kept until the program ends, so the pointer stays valid and must
    // not be freed. Two of every 32 pixels are set.
    static const auto bits = stipple({0x88, 0x00, 0x00, 0x00});
    return bits.data();
}

const unsigned char* CGraphicsDesignContourBar::denseStipple()
{
    // Sets 28 of every 32 pixels, so small gaps remain in a nearly full fill.
    static const auto bits = stipple({0xFF, 0xDD, 0xFF, 0x77});
    return bits.data();
}

const unsigned char* CGraphicsDesignContourBar::hatchedStipple()
{
    static const auto bits = stipple({0xEE, 0x55, 0xBB, 0x55});
    return bits.data();
}

void CGraphicsDesignContourBar::draw(const QPaintDevice* device, double, double, int printScale)
{
    Window2D window;
    const int fh = fontPixels(device, printScale);
    place(window.w, window.h, fh, 4); // room for the marks and their captions above the strip
    drawPanel();
    // The ramp from blue to red.
    glBegin(GL_QUADS);
    // The current colour carries over to later vertices: red set for the upper right corner serves
    // the lower right too, and blue must be set again for the last corner.
    glColor3f(0, 0, 1);
    glVertex2i(m_bar.left, m_bar.top);
    glColor3f(1, 0, 0);
    glVertex2i(m_bar.right, m_bar.top);
    glVertex2i(m_bar.right, m_bar.bottom);
    glColor3f(0, 0, 1);
    glVertex2i(m_bar.left, m_bar.bottom);
    glEnd();
    drawStripFrame();

    // The three marks above the strip.
    const int s = int(0.05 * window.w);
    // The marks are one font height tall and end one font height above the strip: with fh 12 and
    // the strip's top at 500 they run from 476 to 488.
    const int top = m_bar.top - 2 * fh, bottom = m_bar.top - fh;
    glLineWidth(1.0f);
    glEnable(GL_POLYGON_STIPPLE);
    glEnable(GL_LINE_STIPPLE);
    // Each pattern bit covers four pixels, so the marks' edges become dashes four pixels long with
    // equal gaps.
    glLineStipple(4, 0xAAAA);
    glPolygonStipple(sparseStipple());
    glColor3f(0.25f, 0.25f, 0.25f);
    box(m_bar.left, top, m_bar.left + s, bottom);
    glPolygonStipple(hatchedStipple());
    glColor3f(0.0f, 0.5f, 0.5f);
    box(m_bar.right - s, top, m_bar.right, bottom);
    // Both stipples go off here so that the middle mark is solid.
    glDisable(GL_POLYGON_STIPPLE);
    glDisable(GL_LINE_STIPPLE);
    const int middle = (m_bar.left + m_bar.right) / 2;
    glColor3f(1.0f, 0.0f, 0.0f);
    box(middle - s / 2, top, middle + s / 2, bottom);
}

void CGraphicsDesignContourBar::drawLabels(const QPaintDevice* device, ETUnit unit, int printScale, CGLText* text)
{
    if (!text || !device)
        return;
    // The values under the strip and the captions of the marks; the marks stand where a title
    // would.
    drawValues(device, unit, printScale, text);
    const CBVFont& font = ini.font().font(kFontGraphicLegends);
    const COLORREF colour = InverseColor(ini.color().color(kColorWindowBackground));
    // Has to be the height that draw used, so both calls need the same device and print scale;
    // otherwise the captions shift against the marks.
    const int fh = fontPixels(device, printScale);
    // The captions sit above their marks.
    const int y = m_bar.top - 3 * fh;
    struct Caption
    {
        const char* text;
        int alignment;
        int x;
    };
    const Caption captions[] = {{"Ungrouped", CGLText::alignLeft, m_bar.left},
                                {"Failed", CGLText::alignCenter, (m_bar.left + m_bar.right) / 2},
                                {"Warning", CGLText::alignRight, m_bar.right}};
    for (const Caption& c : captions) {
        text->SetHAlignment(c.alignment);
        text->ClearText();
        text->AddLine(QString::fromLatin1(c.text));
        text->Draw(device, font.face, font.size, colour, c.x, y, 0.0, 1);
    }
    // The text object goes back to the caller empty and left-aligned, as the last caption would
    // otherwise leave its right alignment behind.
    text->ClearText();
    text->SetHAlignment(CGLText::alignLeft);
}
