#pragma once
// The context-help pop-up as tests look at it: its text, and closing it between cases.
#include "dialogs/framework/ContextHelp.h"
#include "dialogs/framework/ContextHelpPopup.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

namespace bvtest {

// The general text shown for a control that has no help of its own.
inline const QString kNoSpecificHelp = QStringLiteral(
    "Sorry!  There is no specific help available for this item.  Please choose Help | Help Contents from the menu "
    "and use the contents, index, or search capabilities for assistance.");

// Closes the pop-up and lets it be destroyed.
inline void closeContextHelp()
{
    if (QWidget* popup = ContextHelpWindow())
        popup->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The text of the last pop-up (empty when there is none).
inline QString shownHelp()
{
    auto* popup = qobject_cast<CContextHelpPopup*>(ContextHelpWindow());
    return popup ? popup->text() : QString();
}

} // namespace bvtest
