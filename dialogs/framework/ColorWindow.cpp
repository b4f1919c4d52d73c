/*
 * Draws coloured labels in two columns and turns a mouse release into the index of the entry under
 * it. layoutRows stores the row bottoms that entryAt searches, while paintEvent works out the row
 * positions itself, so both must keep the same font and the same step of text height plus 2.
 */
#include "dialogs/framework/ColorWindow.h"

#include "toolkit/CommonDialogs.h"

#include <QMouseEvent>
#include <QPainter>

TColorWindow::TColorWindow(QWidget* parent, int count, int leftCount, std::function<QString(int)> label,
                           std::function<COLORREF(int)> color)
    : QWidget(parent), m_count(count), m_leftCount(leftCount), m_label(std::move(label)), m_color(std::move(color))
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
    // With this attribute Qt does not erase the background first, so paintEvent has to fill the
    // whole window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    layoutRows();
}

QFont TColorWindow::labelFont() const
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setWeight(QFont::DemiBold); // 600
    return font;
}

void TColorWindow::layoutRows()
{
    const int step = QFontMetrics(labelFont(), this).height() + 2;
    const int counts[2] = {m_leftCount, m_count - m_leftCount};
    for (int c = 0; c < 2; ++c) {
        m_bottoms[c].resize(size_t(std::max(counts[c], 0)));
        for (size_t r = 0; r < m_bottoms[c].size(); ++r)
            m_bottoms[c][r] = int(r + 1) * step;
    }
}

QSize TColorWindow::sizeHint() const
{
    const QFontMetrics metrics(labelFont(), this);
    int widest = 0;
    for (int i = 0; i < m_count; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_label(i)));
    const int rows = std::max(m_leftCount, m_count - m_leftCount);
    return QSize(2 * (widest + 12), rows * (metrics.height() + 2) + 4);
}

COLORREF TColorWindow::labelColor(COLORREF color)
{
    // White is 0x00FFFFFF; the mask drops the top byte that the inversion sets, which leaves
    // black.
    return color == kBackground ? (~kBackground & 0x00FFFFFFu) : color;
}

// A bottom edge belongs to the next row: with bottoms 18, 36 and 54, y = 17 is row 0 and y = 18 is
// row 1. In the right column with m_leftCount 10, that row 1 is entry 11.
int TColorWindow::entryAt(const QPoint& point) const
{
    const int column = point.x() < width() / 2 ? 0 : 1;
    const std::vector<int>& bottoms = m_bottoms[column];
    for (size_t r = 0; r < bottoms.size(); ++r)
        if (bottoms[r] > point.y())
            return column == 0 ? int(r) : m_leftCount + int(r);
    return -1;
}

void TColorWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromRef(kBackground));
    painter.setFont(labelFont());
    const int step = painter.fontMetrics().height() + 2;
    for (int i = 0; i < m_count; ++i) {
        const bool left = i < m_leftCount;
        const int row = left ? i : i - m_leftCount;
        const int x = left ? 2 : width() / 2 + 1;
        painter.setPen(QColorFromRef(labelColor(m_color(i))));
        painter.drawText(QRect(x, row * step, width() - x, step), Qt::AlignLeft | Qt::AlignVCenter, m_label(i));
    }
}

// Row heights depend on the font, not on the size. What a resize moves is the column boundary,
// which entryAt and paintEvent take from width() each time.
void TColorWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

void TColorWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int entry = entryAt(event->position().toPoint());
    if (entry >= 0 && onPick)
        onPick(entry);
}
