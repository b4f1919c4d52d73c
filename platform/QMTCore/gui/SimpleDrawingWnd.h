#pragma once
// A plain child window that leaves its painting to a drawer: the owner creates it over a part of
// its dialog, hands it a CSimpleDrawer and repaints it when what the drawer shows changes. The
// window clears itself to white and calls the drawer with a painter and its client rectangle; a
// window without a drawer stays white.
//
//     m_drawing.Create(rect, this, 9876);
//     m_drawing.SetDrawer(&m_drawer);
#include <QRect>
#include <QWidget>

class QPainter;

class CSimpleDrawer
{
public:
    virtual ~CSimpleDrawer() = default;
    // Paints into rect (the window's client rectangle).
    virtual void Draw(QPainter& dc, const QRect& rect) = 0;
};

class CSimpleDrawingWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CSimpleDrawingWnd(QWidget* parent = nullptr);

    // Places the window at rect of parent (parent's coordinates), visible, with the control id.
    bool Create(const QRect& rect, QWidget* parent, int id);
    void SetDrawer(CSimpleDrawer* drawer);
    CSimpleDrawer* drawer() const { return m_drawer; }
    // The drawing at the window's present size, as the window paints it.
    QImage render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paint(QPainter& dc) const;

    CSimpleDrawer* m_drawer = nullptr;
};
