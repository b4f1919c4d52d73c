#pragma once
// A click with the left button at pos of widget (its own coordinates), pressed and released as
// the user's mouse would: in "What's This?" mode it is a help-mode click.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace bvtest {

inline void clickAt(QWidget* widget, const QPoint& pos)
{
    const QPoint global = widget->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace bvtest
