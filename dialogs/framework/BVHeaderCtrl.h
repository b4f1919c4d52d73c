#pragma once
// The header of a CBVListCtrl: the user drags a column heading to another place and the header
// calls back once, with the column dragged and the column in front of which it was dropped
// (the column count when it was dropped right of the last one).
//
// A press on a heading (not on a divider: dividers resize as usual) arms it; a move of 6 pixels
// or more across starts the drag, during which a marker (a small triangle pointing at the
// bottom) shows where the column would go. Dropping it on its own left edge or on the left edge
// of its right neighbour changes nothing and does not call back. A drag never counts as a click
// on the heading.
#include <QHeaderView>
#include <QRect>
#include <QVector>
#include <functional>

class CBVHeaderCtrl : public QHeaderView
{
    Q_OBJECT

public:
    using Callback = std::function<void(int from, int to)>;

    explicit CBVHeaderCtrl(QWidget* parent = nullptr);
    CBVHeaderCtrl(QWidget* parent, Callback callback);

    void SetCallback(Callback callback) { m_callback = std::move(callback); }

    bool isPressed() const { return m_pressed; }
    bool isDragging() const { return m_dragging; }
    int dropIndex() const { return m_dropIndex; }
    // Where the drop marker was last drawn (empty when none).
    QRect markerRect() const { return m_marker; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The header item under x (0 at or left of the first; the count right of the last) and the
    // left edge of its span, from the widths taken when the drag started.
    int itemAt(int x, int* left) const;
    bool onDivider(int x, int section) const;

    bool m_pressed = false;
    bool m_dragging = false;
    QVector<int> m_widths;
    int m_fromColumn = -1;
    int m_dropIndex = -1;
    QRect m_marker;
    Callback m_callback;
    QPoint m_pressPoint;
};
