#pragma once
// A colour swatch of the Name Colors preference page: the row's colour over the whole window,
// outlined in black. A left-button release reports the row.
#include "toolkit/core/WinTypes.h"

#include <QWidget>
#include <functional>

class TObjectColorWindow : public QWidget
{
    Q_OBJECT

public:
    // color is read each time the swatch paints.
    TObjectColorWindow(QWidget* parent, int row, std::function<COLORREF()> color);

    int row() const { return m_row; }
    std::function<void(int row)> onPick;

    QSize sizeHint() const override { return QSize(48, 18); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_row;
    std::function<COLORREF()> m_color;
};
