#pragma once
// CLabelLayout: where the text labels of one picture go, so that no label covers another or the
// symbols they name. The drawing passes hand in the labels (a box at its own place, how far it may
// slide and which way) and the symbols to keep clear (supports, reaction glyphs, the title block,
// the legends); place() then takes the labels in order of rank, the ones never to be left out
// first, the larger values before the smaller, and gives each the nearest of its places that is
// free: its own, then steps along its slide, on the line and on either side of it.
// A label with no free place is left out, so of two values that would collide the smaller goes; a
// label that may be left out tries its nearest places only, one never to be left out all of them.
//
// The boxes may be turned (a label along a slanted member). What is taken is kept in a grid of
// buckets over the window, so a label is tested against its neighbours only: placing n labels
// costs about n times the candidates tried, not n squared.
//
// Window coordinates: pixels, x to the right, y down.
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <vector>

class CLabelLayout
{
public:
    // A rectangle turned by an angle: its centre, the unit vector along its width (its height runs
    // along the vector turned a quarter clockwise, window y down) and its half sizes.
    struct Box
    {
        QPointF centre;
        QPointF along{1.0, 0.0};
        double halfWidth = 0.0, halfHeight = 0.0;

        // The box of a text whose window point and alignment are as the text renderer takes them
        // (CGLText::Draw): local is the text's rectangle about the point in its own frame (x along
        // the text, y down), angle counter-clockwise on the screen in radians.
        static Box ofText(const QPointF& point, const QRectF& local, double angle);
        static Box ofRect(const QRectF& r);
        QRectF bounds() const;
        QPointF across() const { return {-along.y(), along.x()}; }
        Box moved(const QPointF& by) const
        {
            Box b = *this;
            b.centre += by;
            return b;
        }
        // Whether the boxes overlap (touching edges do not), by their separating axes.
        bool intersects(const Box& other) const;
    };

    // How a label may leave its own place: slide along a window direction (a unit vector) by steps
    // up to a length, one way or both, and stand to either side of that line.
    struct Slide
    {
        QPointF direction{1.0, 0.0};
        double length = 0.0;
        bool bothWays = true;
        bool sideways = true;
    };

    // A new picture in a window of that size; everything taken before is forgotten.
    void begin(const QRectF& window);
    // A symbol or block that labels keep clear of.
    void addObstacle(const Box& box);
    void addObstacle(const QRectF& rect) { addObstacle(Box::ofRect(rect)); }
    // A label at its own place; rank orders the labels (larger first), keep puts it before every
    // label without it. The answer numbers the label for placed().
    int add(const Box& home, double rank, bool keep, const Slide& slide);
    int labels() const { return int(m_labels.size()); }

    // Places the labels. A label whose own place lies outside the window is left out.
    void place();
    // Whether label i found room, and where its box went (the move from its own place).
    bool isPlaced(int i) const { return m_labels[size_t(i)].placed; }
    QPointF offset(int i) const { return m_labels[size_t(i)].offset; }
    Box placedBox(int i) const { return m_labels[size_t(i)].home.moved(m_labels[size_t(i)].offset); }
    // The moves tried of a label, the shortest first (its own place, no move, before all).
    std::vector<QPointF> candidates(int i) const;

    // The size of a bucket of the grid (pixels).
    static constexpr double kCell = 32.0;

private:
    struct Label
    {
        Box home;
        Slide slide;
        double rank = 0.0;
        bool keep = false;
        bool placed = false;
        QPointF offset;
    };
    // Whether a box is free of everything taken (its centre in the window).
    bool isFree(const Box& box);
    void take(const Box& box);
    template <typename F>
    void forCells(const QRectF& r, F&& each) const;
    // Each move of a label to try, the shortest first, at most limit of them, until each says no.
    template <typename F>
    void forMoves(const Label& label, size_t limit, F&& each) const;

    QRectF m_window;
    int m_columns = 1, m_rows = 1;
    std::vector<Box> m_taken;
    std::vector<QRectF> m_takenBounds;
    std::vector<std::vector<std::uint32_t>> m_cells;
    std::vector<Label> m_labels;
    // The boxes already looked at in this test (a box lies in several buckets).
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_stamp = 0;
};
