#pragma once
// CDisabledReasons: the ring of reasons why commands are disabled. A command's update that
// disables it records the reason's string id; the status bar and the toolbar tips then say
// "Not available because " and that reason. The ring holds the last 25 records, so a reason
// recorded long ago (by a bar updated since) is no longer said.
#include "toolkit/core/WinTypes.h"

#include <QString>
#include <array>
#include <utility>

class CDisabledReasons
{
public:
    static constexpr int kSlots = 25;

    CDisabledReasons() { clear(); }

    void record(UINT commandId, UINT stringId);
    void clear();
    // "Not available because " and the reason of the lowest-numbered slot that holds the command;
    // empty when it holds none.
    QString text(UINT commandId) const;

private:
    std::array<std::pair<int, int>, kSlots> m_slots{};
    int m_next = 0;
};
