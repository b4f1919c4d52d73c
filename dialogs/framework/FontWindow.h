#pragma once
// The sample area of the Fonts preference page: one line per font, " label:   face,  size",
// written in that font on a wheat background. A left-button release over a line reports it; a
// release below the last line reports nothing.
#include "QMTData/BVFont.h"

#include <QWidget>
#include <functional>
#include <vector>

class TFontWindow : public QWidget
{
    Q_OBJECT

public:
    // count lines; labels and fonts read through the callbacks each time the window paints.
    TFontWindow(QWidget* parent, int count, std::function<QString(int)> label, std::function<CBVFont(int)> font);

    // The text of a line.
    static QString lineText(const QString& label, const CBVFont& font);
    // The font a record stands for.
    static QFont qfont(const CBVFont& font);

    // The line under a point of the window, or -1.
    int lineAt(const QPoint& point) const;
    // The bottom edge of every line, as last laid out.
    std::vector<int> lineBottoms() const;

    std::function<void(int line)> onPick;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_count;
    std::function<QString(int)> m_label;
    std::function<CBVFont(int)> m_font;
};
