#pragma once
// The sample area of the Default Colors preference page: every colour's label written in its own
// colour, in two columns (the first `leftCount` entries on the left). A label whose colour equals
// the background is written in the inverse of the background so it stays readable. A left-button
// release over a label reports that entry; a release below a column's last label reports nothing.
#include "toolkit/core/WinTypes.h"

#include <QWidget>
#include <functional>
#include <vector>

class TColorWindow : public QWidget
{
    Q_OBJECT

public:
    // count entries, labels and colours read through the callbacks each time the window paints.
    TColorWindow(QWidget* parent, int count, int leftCount, std::function<QString(int)> label,
                 std::function<COLORREF(int)> color);

    // The background the labels are drawn on.
    static constexpr COLORREF kBackground = RGB(255, 255, 255);

    // The entry under a point of the window, or -1.
    int entryAt(const QPoint& point) const;
    // The bottom edge of every row of a column (0 left, 1 right), as last laid out.
    const std::vector<int>& rowBottoms(int column) const { return m_bottoms[column]; }
    // The colour a label is written in.
    static COLORREF labelColor(COLORREF color);

    // A label was chosen.
    std::function<void(int entry)> onPick;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont labelFont() const;
    void layoutRows();

    int m_count;
    int m_leftCount;
    std::function<QString(int)> m_label;
    std::function<COLORREF(int)> m_color;
    std::vector<int> m_bottoms[2];
};
