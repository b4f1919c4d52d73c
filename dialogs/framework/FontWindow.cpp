/*
 * Draws one sample line per font and reports which line was clicked. Labels and fonts are not
 * stored but fetched through the two callbacks, with line numbers from 0 to count - 1, whenever
 * the window paints, measures itself or looks up a point. The height of a line is its font height
 * plus 5 pixels, and painting and hit testing each work it out, so the two must stay in step. A
 * changed font therefore moves the clickable areas at once, but is seen only after the next
 * repaint.
 */
#include "dialogs/framework/FontWindow.h"

#include <QMouseEvent>
#include <QPainter>

// Both callbacks are called without a check for being empty, so they must be set and whatever they
// capture must outlive the window.
TFontWindow::TFontWindow(QWidget* parent, int count, std::function<QString(int)> label,
                         std::function<CBVFont(int)> font)
    : QWidget(parent), m_count(count), m_label(std::move(label)), m_font(std::move(font))
{
    setCursor(Qt::ArrowCursor);
    // The window takes the focus by the Tab key but not by a mouse click.
    setFocusPolicy(Qt::TabFocus);
    // This tells Qt that the window paints all its pixels itself, so Qt does not erase the
    // background first. paintEvent must go on filling the whole rectangle, or old pixels would
    // show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString TFontWindow::lineText(const QString& label, const CBVFont& font)
{
    // The two-argument arg fills %1 and %2 in one pass, so a "%2" inside the label is not replaced
    // by the face name. The size then fills %3.
    return QStringLiteral(" %1:   %2,  %3").arg(label, font.face).arg(font.size);
}

QFont TFontWindow::qfont(const CBVFont& font)
{
    QFont f(font.face);
    // Qt accepts only point sizes above zero, so a record with size 0 or less is drawn at 1 point.
    f.setPointSize(font.size > 0 ? font.size : 1);
    f.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    return f;
}

// Adds up the line heights from the top. Fonts 15 and 20 pixels high give steps of 20 and 25, so
// the bottoms are 20 and 45.
std::vector<int> TFontWindow::lineBottoms() const
{
    std::vector<int> bottoms;
    int y = 0;
    for (int i = 0; i < m_count; ++i) {
        // The metrics are taken for this window, so they follow its screen resolution as the
        // painter's do. The 5 must match the one in paintEvent.
        y += QFontMetrics(qfont(m_font(i)), this).height() + 5;
        bottoms.push_back(y);
    }
    return bottoms;
}

int TFontWindow::lineAt(const QPoint& point) const
{
    const std::vector<int> bottoms = lineBottoms();
    for (size_t i = 0; i < bottoms.size(); ++i)
        if (bottoms[i] > point.y())
            return int(i);
    return -1;
}

QSize TFontWindow::sizeHint() const
{
    int widest = 0;
    for (int i = 0; i < m_count; ++i)
        widest =
            std::max(widest, QFontMetrics(qfont(m_font(i)), this).horizontalAdvance(lineText(m_label(i), m_font(i))));
    const std::vector<int> bottoms = lineBottoms();
    // The 12 leaves room for the 3-pixel indent of the text and a margin on the right. With no
    // lines the hint is 12 by 4, since back() must not be called on an empty vector.
    return QSize(widest + 12, (bottoms.empty() ? 0 : bottoms.back()) + 4);
}

void TFontWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(245, 222, 179));
    painter.setPen(Qt::black);
    int top = 0;
    for (int i = 0; i < m_count; ++i) {
        // The record is fetched once per line, so the font used and the face and size written in
        // the text come from the same record.
        const CBVFont font = m_font(i);
        painter.setFont(qfont(font));
        // The step is measured after setFont, because it has to be the height of this line's font
        // and not of the one before.
        const int step = painter.fontMetrics().height() + 5;
        painter.drawText(QRect(3, top, width() - 3, step), Qt::AlignLeft | Qt::AlignVCenter,
                         lineText(m_label(i), font));
        top += step;
    }
}

void TFontWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int line = lineAt(event->position().toPoint());
    // A point below the last line gives -1 and is dropped. onPick is optional, and calling an
    // empty std::function would throw.
    if (line >= 0 && onPick)
        onPick(line);
}
