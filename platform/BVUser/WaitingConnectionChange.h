#pragma once
// A connection taken off the waiting list of connections no group holds (a group took a copy of
// it). Undo puts it back in its place; redo takes it off again. The change holds the connection
// while it is off the list.
#include "BVUser/Change.h"
#include "QMTData/ConnectionGroup.h"

#include <memory>

class CWaitingConnectionChange : public CChange
{
public:
    CWaitingConnectionChange(std::unique_ptr<CConnection> taken, int position)
        : m_connection(taken.get()), m_held(std::move(taken)), m_position(position)
    {
    }

    void undo() override { CConnectionGroup::insertIntoWaitingList(std::move(m_held), m_position); }
    void redo() override { m_held = CConnectionGroup::releaseFromWaitingList(m_connection, &m_position); }
    ETChangeCode code() const override { return ccRemove; }

private:
    const CConnection* m_connection;
    std::unique_ptr<CConnection> m_held;
    int m_position;
};
