#pragma once
// CGraphicsContourBar: the colour legend of one kind of result (members, cables, plates, area
// sides), drawn over the lower right of a graphic window. It owns the one-dimensional gradient
// texture with which the elements are coloured: eight bands from blue to red. Its two handles
// narrow the coloured range: bands outside them turn grey on the bar and on the model. The user
// drags the handles or the whole bar; a double click puts the handles back.
//
// Positions are window pixels with y running down. The bar lies at 0.65 to 0.95 of the window's
// width, 0.06 to 0.075 of the width above its bottom, moved by the dragged offset and by the extra
// offset that stacks several legends.
#include "QMTCore/Units.h"

#include <QString>

#include <array>

class CGLText;
class QPaintDevice;

struct SBarRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const SBarRect&) const = default;
};

class CGraphicsContourBar
{
public:
    enum ETPart : int { partLower = 0, partUpper = 1, partBar = 2, partNone = 3 };
    static constexpr int kBands = 8;
    // The band colours, left to right, and the grey of bands outside the handles.
    static const unsigned char kPalette[kBands][3];
    static constexpr unsigned char kGrey = 170;

    CGraphicsContourBar() = default;
    CGraphicsContourBar(int offsetX, int offsetY) : m_offset{offsetX, offsetY} {}
    virtual ~CGraphicsContourBar();
    CGraphicsContourBar(const CGraphicsContourBar&) = delete;
    CGraphicsContourBar& operator=(const CGraphicsContourBar&) = delete;

    void setRange(const QString& label, double minimum, double maximum);
    const QString& label() const { return m_label; }
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    // The running offset of stacked legends.
    void setExtraOffset(int x, int y) { m_extra = {x, y}; }
    const std::array<int, 2>& offset() const { return m_offset; }

    // The bar's strip and the panel around it (the area that hit tests use) for a window of that
    // size and the legend font's height in pixels, the panel reaching that many font heights above
    // and below the strip; place stores both.
    SBarRect barRect(int windowWidth, int windowHeight) const;
    void place(int windowWidth, int windowHeight, int fontPixels, int rows = 3);
    const SBarRect& bar() const { return m_bar; }
    const SBarRect& rectangle() const { return m_rect; }
    // How far place moved the panel in to keep it inside the window (pixels, right and down).
    const std::array<int, 2>& movedIn() const { return m_movedIn; }
    // The left and right ends of the title as last drawn (window pixels).
    const std::array<int, 2>& titleSpan() const { return m_title; }

    // Draws the panel, the coloured strip (texture coordinates start at the left, end at the
    // right), the ticks and the handles, in window coordinates.
    virtual void draw(const QPaintDevice* device, double textureStart, double textureEnd, int printScale);
    // The title with its unit and the five values under the bar.
    virtual void drawLabels(const QPaintDevice* device, ETUnit unit, int printScale, CGLText* text);
    // The five values under the bar, as drawn.
    QStringList valueTexts(ETUnit unit) const;
    // Every how many of the five values are written under the bar (1, 2 or 4) so that none
    // prints over its neighbour, for text of fontPixels high: a narrow legend keeps the middle
    // value and the extremes, then the extremes alone.
    int valueStep(ETUnit unit, int fontPixels) const;
    // The title with its unit's name (none for plain numbers).
    QString titleText(ETUnit unit) const;

    // The bar whose panel, grown by a tenth of its size on every side, holds the point (this, with
    // the part hit recorded) or null.
    CGraphicsContourBar* hitTest(int x, int y);
    int partAt(int x, int y) const;
    int dragPart() const { return m_dragPart; }
    void setDragPart(int part) { m_dragPart = part; }
    // Moves the part being dragged by the offset in pixels.
    void drag(int dx, int dy);
    void endDrag();
    void resetHandles();
    double lowerHandle() const { return m_handles[0]; }
    double upperHandle() const { return m_handles[1]; }
    void setHandles(double lower, double upper);

    // The coloured bands [lo, hi) that the handles keep.
    static void keptBands(double lower, double upper, int& lo, int& hi);
    // The eight band colours as the texture holds them (grey outside the handles).
    const std::array<unsigned char, kBands * 3>& colours() const { return m_colours; }
    // Starts colouring through the texture (built when missing).
    void bindTexture();
    void deleteTexture();
    void rebuildTexture();
    unsigned texture() const { return m_texture; }

    // The legend font's height in pixels on the device for the print scale.
    static int fontPixels(const QPaintDevice* device, int printScale);

protected:
    // Window coordinates (y down) for the 2-D drawing of a legend, without depth test or
    // lighting; everything is restored when it goes.
    class Window2D
    {
    public:
        Window2D();
        ~Window2D();
        Window2D(const Window2D&) = delete;
        Window2D& operator=(const Window2D&) = delete;
        int w = 0, h = 0;
    };
    // The colours of the kept bands, without touching OpenGL.
    void fillColours();
    // The panel: the object rectangle outlined and filled half-transparent grey.
    void drawPanel() const;
    // The strip's outline and its five ticks.
    void drawStripFrame() const;
    void drawHandles();
    void drawValues(const QPaintDevice* device, ETUnit unit, int printScale, CGLText* text) const;

    unsigned m_texture = 0;
    QString m_label;
    double m_min = 0.0, m_max = 0.0;
    std::array<int, 2> m_offset{0, 0};
    std::array<int, 2> m_extra{0, 0};
    SBarRect m_bar, m_rect;
    std::array<int, 2> m_movedIn{0, 0};
    int m_windowWidth = 0;
    std::array<int, 2> m_title{0, 0};
    std::array<double, 2> m_handles{0.0, 1.0};
    std::array<unsigned char, kBands * 3> m_colours{};
    bool m_blend = true;
    int m_dragPart = partNone;
};
