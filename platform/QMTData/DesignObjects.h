#pragma once
// CDesignObjects: the design objects of a project as one set: design groups, design meshes,
// connection groups and the connections waiting for a group. A reader fills a staged set and
// puts it in place of the open project's (theGroupManager, theMeshManager, theConnectionManager
// and the waiting list) only when everything was read.
//
// Record: uint16 version, bool whether check results follow each object, then the groups, the
// meshes, the connection groups (each as TDesignManager writes them) and the waiting list, in one
// scope of CSharedRecords (each distinct section and material written once).
// The members, plates and areas the objects refer to must be registered in the active CDataLinks
// scope when the record is read.
#include "QMTData/ConnectionManager.h"
#include "QMTData/GroupManager.h"
#include "QMTData/MeshManager.h"

class CDesignObjects
{
public:
    CDesignObjects();
    ~CDesignObjects();
    CDesignObjects(const CDesignObjects&) = delete;
    CDesignObjects& operator=(const CDesignObjects&) = delete;

    // Writes the open project's design objects; withCheckResults adds their check results.
    static void write(obfstream& out, bool withCheckResults);
    // Reads a record into this set; false (the stream failed) for a damaged one.
    bool read(ibfstream& in);
    // Puts this set in place of the open project's design objects (this set takes the old ones).
    void adopt();
    // True when this set holds the same objects as the open project.
    bool isEqualToOpen() const;
    // Forgets every design object of the open project (a new project).
    static void clearAll();

    CGroupManager groups;
    CMeshManager meshes;
    CConnectionManager connections;
    CConnectionGroup::WaitingList waiting;
};
