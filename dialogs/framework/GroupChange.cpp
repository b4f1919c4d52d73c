/*
 * Keeps a change group of the dialogs' controller open for the lifetime of an object, so that
 * leaving the scope closes it, also on an early return or an exception.
 */
#include "dialogs/framework/GroupChange.h"

#include "dialogs/framework/DialogController.h"

// m_open is kept so that the destructor ends a group only if one was started here.
CGroupChange::CGroupChange(const QString& label, bool open) : m_open(open)
{
    if (m_open)
        DialogController().startGroupChange(label);
}

CGroupChange::~CGroupChange()
{
    if (m_open)
        DialogController().endGroupChange();
}
