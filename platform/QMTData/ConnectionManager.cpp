/*
 * Searches the connections of the project's groups, either for the group holding a given
 * connection or for the connection at a running number across the groups.
 */
#include "QMTData/ConnectionManager.h"

CConnectionGroup* CConnectionManager::findGroup(const CConnection& c) const
{
    for (int i = 1; i <= groups(false); ++i)
        if (group(i, false)->holdsConnection(c))
            return group(i, false);
    return nullptr;
}

CConnection* CConnectionManager::groupedConnection(int i, bool selectedOnly) const
{
    for (int g = 1; g <= groups(false); ++g) {
        const CConnectionGroup* group = this->group(g, false);
        for (int k = 1; k <= group->connectionCount(); ++k) {
            CConnection* c = group->connection(k);
            // The number runs on from group to group: with groups of 2 and 3 connections, i = 4
            // returns the second of the second group.
            if ((!selectedOnly || c->isSelected()) && --i == 0)
                return c;
        }
    }
    return nullptr;
}
