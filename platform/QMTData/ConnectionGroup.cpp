/*
 * Manages two kinds of connection lists: the copies each group owns, and one static waiting list
 * shared by the whole class. Groups recognise a connection by its id, because they hold copies,
 * while the waiting list recognises it by address, because it holds the very object handed in.
 * Both lists stream through the same helpers, a count followed by the connections. The design and
 * report flags travel separately through writeCheckResults() and readCheckResults(), which must
 * run after read(), since read() clears them.
 */
#include "QMTData/ConnectionGroup.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DesignNames.h"
#include "QMTData/Member.h"

#include <algorithm>

CConnectionGroup::WaitingList CConnectionGroup::smWaiting;

namespace {

constexpr int kVersion = 1;

// Reads a count followed by that many connections.
bool readConnections(ibfstream& in, std::vector<std::unique_ptr<CConnection>>& list)
{
    std::int32_t count = 0;
    in >> count;
    // The count is checked before the list is touched, so a bad count leaves the caller's list as
    // it was.
    if (!in || count < 0 || !in.canHold(count, 16)) {
        in.setFailed();
        return false;
    }
    // From here on a failure leaves the list with only the connections read so far.
    list.clear();
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<CConnection>();
        if (!c->read(in))
            return false;
        list.push_back(std::move(c));
    }
    return in.good();
}

void writeConnections(obfstream& out, const std::vector<std::unique_ptr<CConnection>>& list)
{
    out << std::int32_t(list.size());
    for (const auto& c : list)
        c->write(out);
}

bool sameConnections(const std::vector<std::unique_ptr<CConnection>>& a,
                     const std::vector<std::unique_ptr<CConnection>>& b)
{
    // The four-iterator form also compares lengths, and the order counts: the same connections in
    // another order are not equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x->isEqual(*y); });
}

} // namespace

CConnectionGroup::CConnectionGroup(const char* name)
{
    CData::name(name);
}

CConnectionGroup::CConnectionGroup(const CConnectionGroup& other)
    : CData(other), m_tool(other.m_tool), m_automatic(other.m_automatic), m_weakAxis(other.m_weakAxis),
      m_designValid(other.m_designValid), m_reportValid(other.m_reportValid)
{
    // The list holds unique_ptr and cannot be copied by the compiler, so each connection is
    // duplicated here.
    copyConnections(other);
}

CConnectionGroup& CConnectionGroup::operator=(const CConnectionGroup& other)
{
    // Needed because copyConnections() clears this group's list first; on self-assignment that
    // would empty the source too.
    if (this == &other)
        return *this;
    CData::operator=(other);
    m_tool = other.m_tool;
    m_automatic = other.m_automatic;
    m_weakAxis = other.m_weakAxis;
    m_designValid = other.m_designValid;
    m_reportValid = other.m_reportValid;
    copyConnections(other);
    return *this;
}

CConnectionGroup::~CConnectionGroup() = default;

void CConnectionGroup::copyConnections(const CConnectionGroup& other)
{
    m_connections.clear();
    for (const auto& c : other.m_connections)
        m_connections.push_back(std::make_unique<CConnection>(*c));
}

void CConnectionGroup::type(int tool)
{
    // Only the tool changes; connections already held stay, and checkIntegrity() reports those
    // that no longer match.
    if (tool == ectShear || tool == ectMoment)
        m_tool = tool;
}

QString CConnectionGroup::typeName() const
{
    // m_tool is a usable index because type() and read() let only 0 and 1 through.
    return QString::fromLatin1(ConnectionTypeName[m_tool]);
}

CConnection* CConnectionGroup::connection(int i) const
{
    // Place 1 is element 0, so 0 and negative numbers give null as well as those past the end.
    return i >= 1 && i <= connectionCount() ? m_connections[size_t(i - 1)].get() : nullptr;
}

bool CConnectionGroup::holdsConnection(const CConnection& c) const
{
    return std::any_of(m_connections.begin(), m_connections.end(),
                       [&](const auto& own) { return own->id() == c.id(); });
}

bool CConnectionGroup::isConnectionValid(const CConnection& c) const
{
    return c.connectionTool() == m_tool && !holdsConnection(c);
}

bool CConnectionGroup::addConnection(const CConnection& c, bool)
{
    if (!isConnectionValid(c))
        return false;
    m_connections.push_back(std::make_unique<CConnection>(c));
    // The copy starts unselected, whatever the state of the connection it was made from.
    m_connections.back()->unSelect();
    return true;
}

bool CConnectionGroup::removeConnection(const CConnection& c)
{
    // Matched by id, so the caller may pass its own copy rather than the object the group holds.
    auto it =
        std::find_if(m_connections.begin(), m_connections.end(), [&](const auto& own) { return own->id() == c.id(); });
    if (it == m_connections.end())
        return false;
    m_connections.erase(it);
    return true;
}

QString CConnectionGroup::memberShapeName() const
{
    // The first connection whose member can still be found decides; those whose member is gone are
    // passed over.
    for (const auto& c : m_connections)
        if (const CMember* m = c->member())
            return m->property(1).name();
    return {};
}

void CConnectionGroup::setCheckResults(bool designValid, bool reportValid)
{
    m_designValid = designValid;
    m_reportValid = reportValid;
}

void CConnectionGroup::writeCheckResults(obfstream& out) const
{
    out << m_designValid << m_reportValid;
}

bool CConnectionGroup::readCheckResults(ibfstream& in)
{
    bool design = false, report = false;
    in >> design >> report;
    // Both flags are taken over together, or neither when the stream has failed.
    if (in)
        setCheckResults(design, report);
    return in.good();
}

int CConnectionGroup::waitingListCount(bool selectedOnly)
{
    if (!selectedOnly)
        return int(smWaiting.size());
    return int(std::count_if(smWaiting.begin(), smWaiting.end(), [](const auto& c) { return c->isSelected(); }));
}

CConnection* CConnectionGroup::waitingListConnection(int i, bool selectedOnly)
{
    // The count goes down only for entries that pass the filter. With entries 1 and 3 selected, i
    // = 2 and selectedOnly returns entry 3. An i below 1 finds nothing.
    for (const auto& c : smWaiting)
        if ((!selectedOnly || c->isSelected()) && --i == 0)
            return c.get();
    return nullptr;
}

bool CConnectionGroup::addToWaitingList(CConnection* c)
{
    // A second unique_ptr to the same object would delete it twice, hence the check by address.
    // Ownership passes only when true is returned; otherwise the caller's pointer is not taken.
    if (!c || std::any_of(smWaiting.begin(), smWaiting.end(), [c](const auto& own) { return own.get() == c; }))
        return false;
    smWaiting.emplace_back(c);
    return true;
}

bool CConnectionGroup::removeFromWaitingList(const CConnection* c)
{
    auto it = std::find_if(smWaiting.begin(), smWaiting.end(), [c](const auto& own) { return own.get() == c; });
    if (it == smWaiting.end())
        return false;
    // Erasing the entry deletes the connection, so pointers to it are invalid afterwards. Use
    // releaseFromWaitingList() to keep the object alive.
    smWaiting.erase(it);
    return true;
}

std::unique_ptr<CConnection> CConnectionGroup::releaseFromWaitingList(const CConnection* c, int* position)
{
    auto it = std::find_if(smWaiting.begin(), smWaiting.end(), [c](const auto& own) { return own.get() == c; });
    if (it == smWaiting.end())
        return nullptr;
    // The place is worked out before the erase, while the iterator is still valid. Element 2 is
    // reported as place 3, which insertIntoWaitingList() accepts to restore the order.
    if (position)
        *position = int(it - smWaiting.begin()) + 1;
    std::unique_ptr<CConnection> out = std::move(*it);
    smWaiting.erase(it);
    return out;
}

bool CConnectionGroup::insertIntoWaitingList(std::unique_ptr<CConnection> c, int position)
{
    const CConnection* raw = c.get();
    if (!raw || std::any_of(smWaiting.begin(), smWaiting.end(), [raw](const auto& own) { return own.get() == raw; }))
        return false;
    // Converts the 1-based place to an offset within the list. With three entries, place 1 gives
    // 0, place 9 gives 3 (the end), and 0 or less gives 0.
    const auto at = std::clamp<std::ptrdiff_t>(position - 1, 0, std::ptrdiff_t(smWaiting.size()));
    smWaiting.insert(smWaiting.begin() + at, std::move(c));
    return true;
}

void CConnectionGroup::clearWaitingList()
{
    smWaiting.clear();
}

void CConnectionGroup::swapWaitingList(WaitingList& other)
{
    // Exchanges the contents without copying; the caller then owns the former entries.
    smWaiting.swap(other);
}

void CConnectionGroup::writeWaitingList(obfstream& out)
{
    writeConnections(out, smWaiting);
}

bool CConnectionGroup::readWaitingList(ibfstream& in, WaitingList& list)
{
    // Fills the caller's list, not the shared one, so the current entries survive a failed read.
    // swapWaitingList() can then put the new list in place.
    return readConnections(in, list);
}

bool CConnectionGroup::waitingListEquals(const WaitingList& other)
{
    return sameConnections(smWaiting, other);
}

void CConnectionGroup::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CConnectionGroup*>(&src);
    // Copying from itself would clear the connections before they could be duplicated.
    if (!s || s == this)
        return;
    if (isCopyNormal()) {
        m_tool = s->m_tool;
        m_weakAxis = s->m_weakAxis;
        m_designValid = s->m_designValid;
        m_reportValid = s->m_reportValid;
    }
    // Tested apart from the normal copy, so this flag can bring the connections over without the
    // tool or the check results.
    if (copies(flagConnections)) {
        copyConnections(*s);
        m_automatic = s->m_automatic;
    }
}

bool CConnectionGroup::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CConnectionGroup*>(&other);
    return o && CData::isEqual(other) && m_tool == o->m_tool && m_automatic == o->m_automatic
        && m_weakAxis == o->m_weakAxis && m_designValid == o->m_designValid && m_reportValid == o->m_reportValid
        && sameConnections(m_connections, o->m_connections);
}

QString CConnectionGroup::checkIntegrity() const
{
    if (name().trimmed().isEmpty())
        return QStringLiteral("A connection group needs a name.");
    // Possible after type() has changed the tool of a group that already held connections.
    for (const auto& c : m_connections)
        if (c->connectionTool() != m_tool)
            return QStringLiteral("Connection group %1 holds a connection of another type.").arg(name());
    return {};
}

QString CConnectionGroup::list(int field, int a, int b, int c, int d) const
{
    if (field == 14)
        return m_designValid ? QStringLiteral("Designed") : QStringLiteral("Not Designed");
    return CData::list(field, a, b, c, d);
}

void CConnectionGroup::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_tool) << m_automatic << m_weakAxis;
    writeConnections(out, m_connections);
}

bool CConnectionGroup::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t tool = 0;
    bool automatic = false, weak = false;
    in >> tool >> automatic >> weak;
    if (!in || (tool != ectShear && tool != ectMoment)) {
        in.setFailed();
        return false;
    }
    // Read into a local list so that this group's own fields change only once everything has been
    // read. The base data has already been replaced by then.
    std::vector<std::unique_ptr<CConnection>> connections;
    if (!readConnections(in, connections))
        return false;
    m_tool = tool;
    m_automatic = automatic;
    m_weakAxis = weak;
    m_connections = std::move(connections);
    // write() does not store the check results, so a group just read counts as not designed until
    // readCheckResults() sets them.
    m_designValid = m_reportValid = false;
    return true;
}

void CConnectionGroup::toggleSelectConnections(const CConnection* except)
{
    // The exception is compared by address, so it must be a pointer obtained from this group, not
    // the connection it was copied from.
    for (int i = 1; i <= connectionCount(); ++i)
        if (CConnection* c = connection(i); c != except)
            c->toggleSelect();
}
