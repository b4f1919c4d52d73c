#include "graphics/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

double dot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// The half extent of a box along a unit axis.
double radius(const CLabelLayout::Box& b, const QPointF& axis)
{
    return b.halfWidth * std::abs(dot(b.along, axis)) + b.halfHeight * std::abs(dot(b.across(), axis));
}

// A label slides by at most this many steps each way, so that a crowded picture costs a bounded
// number of tries per label.
constexpr int kMaxSteps = 12;
// The least step of a slide and the gap kept beside the line (pixels).
constexpr double kMinStep = 4.0;
constexpr double kGap = 2.0;
// The places a label that may be left out tries.
constexpr size_t kNearMoves = 9;

} // namespace

CLabelLayout::Box CLabelLayout::Box::ofText(const QPointF& point, const QRectF& local, double angle)
{
    Box b;
    b.along = QPointF(std::cos(angle), -std::sin(angle));
    const QPointF down = b.across();
    const QPointF c = local.center();
    b.centre = point + b.along * c.x() + down * c.y();
    b.halfWidth = 0.5 * local.width();
    b.halfHeight = 0.5 * local.height();
    return b;
}

CLabelLayout::Box CLabelLayout::Box::ofRect(const QRectF& r)
{
    Box b;
    b.centre = r.center();
    b.halfWidth = 0.5 * r.width();
    b.halfHeight = 0.5 * r.height();
    return b;
}

QRectF CLabelLayout::Box::bounds() const
{
    const double rx = radius(*this, QPointF(1.0, 0.0)), ry = radius(*this, QPointF(0.0, 1.0));
    return QRectF(centre.x() - rx, centre.y() - ry, 2.0 * rx, 2.0 * ry);
}

bool CLabelLayout::Box::intersects(const Box& other) const
{
    const QPointF d = other.centre - centre;
    for (const QPointF& axis : {along, across(), other.along, other.across()})
        if (std::abs(dot(d, axis)) >= radius(*this, axis) + radius(other, axis) - 1e-9)
            return false;
    return true;
}

void CLabelLayout::begin(const QRectF& window)
{
    m_window = window;
    m_columns = std::max(1, int(std::ceil(window.width() / kCell)));
    m_rows = std::max(1, int(std::ceil(window.height() / kCell)));
    // The buckets keep their storage from one picture to the next.
    m_cells.resize(size_t(m_columns) * size_t(m_rows));
    for (auto& cell : m_cells)
        cell.clear();
    m_taken.clear();
    m_takenBounds.clear();
    m_labels.clear();
    m_seen.clear();
    m_stamp = 0;
}

template <typename F>
void CLabelLayout::forCells(const QRectF& r, F&& each) const
{
    const int c0 = std::max(0, int(std::floor((r.left() - m_window.left()) / kCell)));
    const int c1 = std::min(m_columns - 1, int(std::floor((r.right() - m_window.left()) / kCell)));
    const int r0 = std::max(0, int(std::floor((r.top() - m_window.top()) / kCell)));
    const int r1 = std::min(m_rows - 1, int(std::floor((r.bottom() - m_window.top()) / kCell)));
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            if (!each(size_t(row) * size_t(m_columns) + size_t(column)))
                return;
}

void CLabelLayout::take(const Box& box)
{
    const auto index = std::uint32_t(m_taken.size());
    const QRectF bounds = box.bounds();
    m_taken.push_back(box);
    m_takenBounds.push_back(bounds);
    m_seen.push_back(0);
    forCells(bounds, [&](size_t cell) {
        m_cells[cell].push_back(index);
        return true;
    });
}

void CLabelLayout::addObstacle(const Box& box)
{
    if (box.bounds().intersects(m_window))
        take(box);
}

int CLabelLayout::add(const Box& home, double rank, bool keep, const Slide& slide)
{
    Label label;
    label.home = home;
    label.rank = rank;
    label.keep = keep;
    label.slide = slide;
    const double n = std::hypot(slide.direction.x(), slide.direction.y());
    label.slide.direction = n > 0.0 ? slide.direction / n : QPointF(1.0, 0.0);
    m_labels.push_back(label);
    return int(m_labels.size()) - 1;
}

template <typename F>
void CLabelLayout::forMoves(const Label& label, size_t limit, F&& each) const
{
    const QPointF dir = label.slide.direction;
    const QPointF side(-dir.y(), dir.x());
    // A step of half the label's own extent along the slide, and a side offset of its whole extent
    // across it: the box then clears the line it stood on.
    const double step = std::max(kMinStep, radius(label.home, dir));
    const double aside = 2.0 * radius(label.home, side) + kGap;
    const int steps = std::min(kMaxSteps, int(label.slide.length / step));
    // The moves along the line by length, then each again to either side; the two runs grow with
    // the length along the line, so merging them gives every move in order of its length.
    const auto along = [&](int n) { // n-th move along the line: 0, +1, -1, +2, -2 ... steps
        const int k = label.slide.bothWays ? (n + 1) / 2 : n;
        const int sign = label.slide.bothWays && n % 2 == 0 ? -1 : 1;
        return sign * k * step;
    };
    const int lineMoves = label.slide.bothWays ? 2 * steps + 1 : steps + 1;
    const int sideMoves = label.slide.sideways ? 2 * lineMoves : 0;
    int a = 0, b = 0;
    size_t given = 0;
    while ((a < lineMoves || b < sideMoves) && given < limit) {
        const double sa = a < lineMoves ? along(a) : 0.0;
        const double sb = b < sideMoves ? along(b / 2) : 0.0;
        const bool fromLine = b >= sideMoves || (a < lineMoves && sa * sa <= sb * sb + aside * aside);
        const QPointF move = fromLine ? dir * sa : dir * sb + side * (b % 2 == 0 ? aside : -aside);
        fromLine ? ++a : ++b;
        ++given;
        if (!each(move))
            return;
    }
}

std::vector<QPointF> CLabelLayout::candidates(int i) const
{
    std::vector<QPointF> out;
    forMoves(m_labels[size_t(i)], size_t(-1), [&](const QPointF& move) {
        out.push_back(move);
        return true;
    });
    return out;
}

bool CLabelLayout::isFree(const Box& box)
{
    if (!m_window.contains(box.centre))
        return false;
    const QRectF bounds = box.bounds();
    ++m_stamp;
    bool free = true;
    forCells(bounds, [&](size_t cell) {
        for (std::uint32_t index : m_cells[cell]) {
            if (m_seen[index] == m_stamp)
                continue;
            m_seen[index] = m_stamp;
            if (m_takenBounds[index].intersects(bounds) && m_taken[index].intersects(box)) {
                free = false;
                return false;
            }
        }
        return true;
    });
    return free;
}

void CLabelLayout::place()
{
    std::vector<size_t> order(m_labels.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Label& la = m_labels[a];
        const Label& lb = m_labels[b];
        if (la.keep != lb.keep)
            return la.keep;
        return la.rank > lb.rank;
    });
    for (size_t i : order) {
        Label& label = m_labels[i];
        label.placed = false;
        if (!m_window.contains(label.home.centre))
            continue;
        // A label that may be left out tries its nearest places only: in a crowded picture most
        // labels find no room, and they must not cost the whole search.
        forMoves(label, label.keep ? size_t(-1) : kNearMoves, [&](const QPointF& offset) {
            const Box box = label.home.moved(offset);
            if (!isFree(box))
                return true;
            take(box);
            label.placed = true;
            label.offset = offset;
            return false;
        });
    }
}
