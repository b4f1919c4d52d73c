/*
 * Records refusal reasons in a fixed ring and, when asked, joins the shared prefix with the first
 * reason found for the command.
 */
#include "shell/DisabledReasons.h"

#include "resources/Brevant10/Brevant10Module.h"
#include "shell/MainFrame.h"

namespace {

QString resourceString(UINT id)
{
    QString text;
    return Brevant10Module()->loadString(id, &text) ? text : QString();
}

} // namespace

void CDisabledReasons::record(UINT commandId, UINT stringId)
{
    m_slots[m_next] = {int(commandId), int(stringId)};
    // After slot 24 the index returns to 0, so the 26th record overwrites the first.
    m_next = (m_next + 1) % kSlots;
}

void CDisabledReasons::clear()
{
    m_slots.fill({-1, -1});
    m_next = 0;
}

QString CDisabledReasons::text(UINT commandId) const
{
    for (const auto& [command, reason] : m_slots) {
        if (command != int(commandId))
            continue;
        // A reason id of 0 or less gives no text.
        if (reason <= 0)
            return {};
        const QString prefix = resourceString(IDS_NOT_AVAILABLE_BECAUSE);
        const QString text = resourceString(UINT(reason));
        if (prefix.isEmpty() || text.isEmpty())
            return {};
        return prefix + text;
    }
    return {};
}
