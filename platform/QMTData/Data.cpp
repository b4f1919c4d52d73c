/*
 * Gives the objects of the model their common identity: an id, an owner, a name and the selected
 * and disabled states, with assignment, flagged copying and stream input and output. Several
 * things are shared by all objects: the id counter, the set of copy flags, the name prefixes and a
 * short log of renamings. Setting a name raises a global count, and renamedAt tells which object a
 * given count belongs to. The copy flags stay in force until changed, so callers set them before
 * copying.
 */
#include "QMTData/Data.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"

#include <algorithm>
#include <vector>

namespace {

// Starts at 1 because 0 is no valid id; read rejects it.
std::uint32_t gNextId = 1;

// The marked copy-flag groups, kept sorted; there are rarely more than a handful.
std::vector<int>& copyFlags()
{
    static std::vector<int> flags;
    return flags;
}

constexpr int kDataVersion = 1;
constexpr int kMaxPrefixLength = 50;

const char* defaultPrefix(int kind)
{
    switch (kind) {
    case pkNode:
        return "N";
    case pkMember:
        return "M";
    case pkArea:
        return "A";
    case pkAreaSide:
        return "AS";
    case pkRigidDiaphragm:
        return "RD";
    case pkFoundation:
        return "F";
    case pkSpring:
        return "S";
    case pkPlanar:
        return "P";
    case pkCable:
        return "C";
    default:
        return "";
    }
}

} // namespace

std::uint64_t CData::smNameGeneration = 0;

namespace {
// The last renamed objects, by the name count their change reached.
constexpr std::uint64_t kRenameLogSize = 256;
const CData* gRenamed[kRenameLogSize] = {};
} // namespace

void CData::noteRenamed()
{
    ++smNameGeneration;
    // The log is a ring: count 1000 goes to slot 1000 % 256 = 232, overwriting count 744.
    gRenamed[smNameGeneration % kRenameLogSize] = this;
}

bool CData::renamedAt(std::uint64_t generation, const CData*& object)
{
    // At count 1000 the oldest entry still held is 745. False means the log cannot answer for that
    // count, so the caller cannot learn from it which object changed.
    if (generation == 0 || generation > smNameGeneration || smNameGeneration - generation >= kRenameLogSize)
        return false;
    object = gRenamed[generation % kRenameLogSize];
    return true;
}
std::uint64_t CData::smSelectionGeneration = 0;

QString smPrefix[pkCount];

namespace {
// Fills the prefix table before first use.
struct PrefixInit
{
    // This must stay below the definition of smPrefix, as statics of one source file are
    // constructed in order of definition.
    PrefixInit() { resetPrefixes(); }
} gPrefixInit;
} // namespace

void resetPrefixes()
{
    for (int k = 0; k < pkCount; ++k)
        smPrefix[k] = QString::fromLatin1(defaultPrefix(k));
}

void smartPrefix(int kind, const QString& prefix)
{
    if (kind < 0 || kind >= pkCount)
        return;
    QString p = prefix.left(kMaxPrefixLength);
    qsizetype end = p.size();
    // Trailing digits are cut off, so "Beam12" sets "Beam". A text of digits only leaves nothing,
    // and the old prefix stays.
    while (end > 0 && p.at(end - 1).isDigit())
        --end;
    p.truncate(end);
    if (!p.isEmpty())
        smPrefix[kind] = p;
}

CData::CData() : m_id(gNextId++)
{
}

CData::CData(const QString& name) : m_name(name), m_id(gNextId++)
{
}

CData::~CData() = default;

CData& CData::operator=(const CData& other)
{
    if (this == &other)
        return *this;
    // Only a real change of name is logged, so assigning an equal name does not raise the count.
    if (m_name != other.m_name) {
        m_name = other.m_name;
        noteRenamed();
    }
    // The id is taken over too, so both objects then share it until newId is called on one.
    m_id = other.m_id;
    m_owner = other.m_owner;
    setSelected(other.m_selected);
    m_disabled = other.m_disabled;
    return *this;
}

void CData::name(const QString& text)
{
    m_name = text;
    noteRenamed();
}

void CData::name(const char* text)
{
    name(text ? QString::fromUtf8(text) : QString());
}

QString CData::namePrefix() const
{
    qsizetype end = m_name.size();
    while (end > 0 && m_name.at(end - 1).isDigit())
        --end;
    return m_name.left(end);
}

void CData::newId()
{
    m_id = gNextId++;
    onIdChanged();
}

void CData::reserveId(std::uint32_t id)
{
    // Keeps later ids clear of one read from a file: with the counter at 10, id 40 moves it to 41.
    if (id >= gNextId)
        gNextId = id + 1;
}

void CData::copy(const CData& src)
{
    if (copies(flagName) && m_name != src.m_name)
        name(src.m_name);
    if (copies(flagDisabled))
        m_disabled = src.m_disabled;
}

bool CData::isEqual(const CData& other) const
{
    return m_name == other.m_name && m_id == other.m_id && m_owner == other.m_owner && m_selected == other.m_selected
        && m_disabled == other.m_disabled;
}

QString CData::checkIntegrity() const
{
    return {};
}

QString CData::list(int field, int, int, int, int) const
{
    return field == 1 ? m_name : QString();
}

void CData::write(obfstream& out) const
{
    // read takes the fields in this same order, so a change here needs one there and a higher
    // version.
    writeVersion(out, kDataVersion);
    out << m_id << m_owner << m_name << m_selected << m_disabled;
}

bool CData::read(ibfstream& in)
{
    if (!readVersion(in, kDataVersion))
        return false;
    std::uint32_t id = 0;
    QString text;
    bool selected = false;
    in >> id >> m_owner >> text >> selected >> m_disabled;
    setSelected(selected);
    if (!in || id == 0) {
        in.setFailed();
        return false;
    }
    // The id and name are in place before the object is handed to the links.
    m_id = id;
    reserveId(id);
    name(text);
    CDataLinks::add(this);
    return true;
}

void CData::resetCopyFlags()
{
    copyFlags().clear();
}

std::vector<int> CData::copyFlagSet()
{
    return copyFlags();
}

void CData::setCopyFlagSet(const std::vector<int>& flags)
{
    auto& set = copyFlags();
    set = flags;
    // The lookups are binary searches, which need the flags sorted; duplicates go so that
    // countSetFlags is right and one erase clears a flag.
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
}

void CData::setCopyFlag(int flagId, bool on)
{
    auto& flags = copyFlags();
    // The position found also serves as the place to insert, which keeps the order.
    auto it = std::lower_bound(flags.begin(), flags.end(), flagId);
    const bool present = it != flags.end() && *it == flagId;
    if (on && !present)
        flags.insert(it, flagId);
    else if (!on && present)
        flags.erase(it);
}

bool CData::isCopyFlagSet(int flagId)
{
    const auto& flags = copyFlags();
    return std::binary_search(flags.begin(), flags.end(), flagId);
}

int CData::countSetFlags()
{
    return int(copyFlags().size());
}

int CData::flaggedDirections(int firstFlag)
{
    int dirs = 0;
    // Bit d stands for flag firstFlag + d: with the first and third of the six set, the result is
    // 1 + 4 = 5.
    for (int d = 0; d < 6; ++d)
        if (isCopyFlagSet(firstFlag + d))
            dirs |= 1 << d;
    return dirs;
}

void CData::writeVersion(obfstream& out, int version)
{
    out << std::uint16_t(version);
}

int CData::readVersion(ibfstream& in, int newest)
{
    std::uint16_t version = 0;
    in >> version;
    // Valid versions start at 1, so the 0 returned on failure doubles as false.
    if (!in || version < 1 || version > newest) {
        in.setFailed();
        return 0;
    }
    return version;
}
