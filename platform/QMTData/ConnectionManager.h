#pragma once
// CConnectionManager (theConnectionManager): the connection groups of the project, in order.
#include "QMTData/ConnectionGroup.h"
#include "QMTData/DesignManager.h"

class CConnectionManager : public TDesignManager<CConnectionGroup>
{
public:
    int groups(bool selectedOnly) const { return count(selectedOnly); }
    CConnectionGroup* group(int i, bool selectedOnly) const { return at(i, selectedOnly); }
    CConnectionGroup* group(const QString& name) const { return byName(name); }
    // The group that holds the connection; null for none.
    CConnectionGroup* findGroup(const CConnection& c) const;
    // The i-th (1-based) connection held by any group, over all or the selected connections.
    CConnection* groupedConnection(int i, bool selectedOnly) const;
};

extern CConnectionManager& theConnectionManager; // a member of the model state, QMTData/ModelState.h
