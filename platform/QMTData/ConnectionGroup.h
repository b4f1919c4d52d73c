#pragma once
// CConnectionGroup: connections of one connection tool designed together by the connection design
// module. The group owns copies of its connections. Connections that no group holds wait on the
// class-wide waiting list, from which the connection-group wizard takes them.
//
// Copy flags (besides CData's 1 name, 2 disabled): 93 the connections (and the automatic flag).
// A normal copy takes everything.
#include "QMTData/Connection.h"

#include <memory>
#include <vector>

class CConnectionGroup : public CData
{
public:
    enum : int { flagConnections = 93 };

    explicit CConnectionGroup(const char* name = nullptr);
    CConnectionGroup(const CConnectionGroup& other);
    CConnectionGroup& operator=(const CConnectionGroup& other);
    ~CConnectionGroup() override;

    // The connection tool of the group (ETConnectionTool 0 or 1).
    int type() const { return m_tool; }
    void type(int tool);
    // The tool's name (ConnectionTypeName).
    QString typeName() const;

    int connectionCount() const { return int(m_connections.size()); }
    // Connection i (1-based); null outside.
    CConnection* connection(int i) const;
    // True when the group would take the connection: of the group's tool and not held yet.
    bool isConnectionValid(const CConnection& c) const;
    // Adds a copy of the connection; false when it is not valid for the group.
    bool addConnection(const CConnection& c, bool quiet = false);
    bool removeConnection(const CConnection& c);
    bool holdsConnection(const CConnection& c) const;
    // Toggles the selection of every connection of the group but one (null: all of them).
    void toggleSelectConnections(const CConnection* except = nullptr);

    // A group made by the program rather than by the user.
    bool isAutomatic() const { return m_automatic; }
    void setAutomatic(bool on) { m_automatic = on; }

    // The shape name of the connections' supporting member; empty without connections.
    QString memberShapeName() const;
    // True when the connections frame into the weak axis of their supporting member.
    bool isWeakAxisSupportMember() const { return m_weakAxis; }
    void setWeakAxisSupportMember(bool on) { m_weakAxis = on; }

    // Check results of the connection design: whether the design and its report are current.
    bool IsDesignValid() const { return m_designValid; }
    bool IsReportValid() const { return m_reportValid; }
    void setCheckResults(bool designValid, bool reportValid);
    void writeCheckResults(obfstream& out) const;
    bool readCheckResults(ibfstream& in);

    // --- the waiting list of connections no group holds (class-wide, 1-based)
    static int waitingListCount(bool selectedOnly);
    static CConnection* waitingListConnection(int i, bool selectedOnly);
    // Takes ownership; false for null or a connection on the list already.
    static bool addToWaitingList(CConnection* c);
    // Removes the entry and deletes it; false when it is not on the list.
    static bool removeFromWaitingList(const CConnection* c);
    // Takes the entry off the list and hands it over (null when it is not on the list); position
    // receives its 1-based place.
    static std::unique_ptr<CConnection> releaseFromWaitingList(const CConnection* c, int* position = nullptr);
    // Puts a connection back at a 1-based place (past the end: at the end); false for null or a
    // connection on the list already.
    static bool insertIntoWaitingList(std::unique_ptr<CConnection> c, int position);
    static void clearWaitingList();
    using WaitingList = std::vector<std::unique_ptr<CConnection>>;
    static void swapWaitingList(WaitingList& other);
    static void writeWaitingList(obfstream& out);
    static bool readWaitingList(ibfstream& in, WaitingList& list);
    static bool waitingListEquals(const WaitingList& other);

    CData* clone() const override { return new CConnectionGroup(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    // Field 14: the design status.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    void copyConnections(const CConnectionGroup& other);

    int m_tool = ectShear;
    std::vector<std::unique_ptr<CConnection>> m_connections;
    bool m_automatic = false;
    bool m_weakAxis = false;
    bool m_designValid = false;
    bool m_reportValid = false;

    static WaitingList smWaiting;
};
