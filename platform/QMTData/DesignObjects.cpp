/*
 * Saves, loads and exchanges the project's design objects as one set. Loading fills the staged
 * members first, and the open project changes only when adopt is called, so a damaged record
 * leaves it as it was.
 */
#include "QMTData/DesignObjects.h"

#include "QMTData/SharedRecords.h"

namespace {

constexpr int kVersion = 1;

} // namespace

CDesignObjects::CDesignObjects() = default;
CDesignObjects::~CDesignObjects() = default;

void CDesignObjects::write(obfstream& out, bool withCheckResults)
{
    // The groups' sections and materials are written once each.
    CSharedRecords shared;
    out << std::uint16_t(kVersion) << withCheckResults;
    theGroupManager.write(out, withCheckResults);
    theMeshManager.write(out, withCheckResults);
    theConnectionManager.write(out, withCheckResults);
    CConnectionGroup::writeWaitingList(out);
}

bool CDesignObjects::read(ibfstream& in)
{
    CSharedRecords shared;
    std::uint16_t version = 0;
    bool withCheckResults = false;
    in >> version >> withCheckResults;
    if (!in || version < 1 || version > kVersion) {
        in.setFailed();
        return false;
    }
    // The order must match write. The first failure stops the chain, so a set whose read failed
    // may be partly filled and must not be adopted.
    return groups.read(in, withCheckResults) && meshes.read(in, withCheckResults)
        && connections.read(in, withCheckResults) && CConnectionGroup::readWaitingList(in, waiting);
}

void CDesignObjects::adopt()
{
    // Swapping leaves the former objects in this set, so a second adopt would bring them back.
    theGroupManager.swap(groups);
    theMeshManager.swap(meshes);
    theConnectionManager.swap(connections);
    CConnectionGroup::swapWaitingList(waiting);
}

bool CDesignObjects::isEqualToOpen() const
{
    return groups.isEqual(theGroupManager) && meshes.isEqual(theMeshManager)
        && connections.isEqual(theConnectionManager) && CConnectionGroup::waitingListEquals(waiting);
}

void CDesignObjects::clearAll()
{
    theGroupManager.clear();
    theMeshManager.clear();
    theConnectionManager.clear();
    CConnectionGroup::clearWaitingList();
}
