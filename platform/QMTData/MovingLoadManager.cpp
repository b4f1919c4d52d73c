/*
 * Owns the project's trucks in order, stores them with the stepping count, and passes influence
 * questions on to an installed source. The four public influence functions check their member or
 * node and hand over to influenceAt, which obtains the values for all stations of the loaded
 * member and returns one. NaN means no answer throughout. The source is static, shared by all
 * managers, and InfluenceScope makes it forget its answers at both ends of a run of questions.
 */
#include "QMTData/MovingLoadManager.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/InfluenceSource.h"
#include "QMTData/ObjectsEqual.h"
#include "QMTData/Truck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
constexpr std::uint16_t kVersion = 1;
constexpr int kDefaultStepping = 10;
} // namespace

CMovingLoadManager::CMovingLoadManager() = default;
CMovingLoadManager::~CMovingLoadManager() = default;

CTruck* CMovingLoadManager::truck(int i) const
{
    // Truck numbers start at 1 and vector indices at 0: with three trucks, 1 to 3 give indices 0
    // to 2, while 0 and 4 give null.
    return i >= 1 && i <= truckCount() ? m_trucks[size_t(i - 1)].get() : nullptr;
}

CTruck* CMovingLoadManager::truck(const QString& name) const
{
    // Names are not kept unique by addTruck; when two trucks share one, the earlier is returned.
    for (const auto& t : m_trucks)
        if (t->name() == name)
            return t.get();
    return nullptr;
}

bool CMovingLoadManager::addTruck(CTruck* t)
{
    // The same pointer held twice would be deleted twice, so a truck already in the list is
    // refused.
    if (!t || std::any_of(m_trucks.begin(), m_trucks.end(), [t](const auto& p) { return p.get() == t; }))
        return false;
    m_trucks.emplace_back(t);
    return true;
}

bool CMovingLoadManager::removeTruck(int i)
{
    if (i < 1 || i > truckCount())
        return false;
    // Erasing deletes the truck, so pointers to it become invalid, and later trucks move down one
    // number: after removing 2, the former 3 is 2.
    m_trucks.erase(m_trucks.begin() + (i - 1));
    return true;
}

void CMovingLoadManager::removeAllTrucks()
{
    m_trucks.clear();
}

void CMovingLoadManager::setSteppingPoints(int points)
{
    // Out-of-range values are pulled to the nearest limit: 0 becomes 1 and 5000 becomes 1000.
    m_steppingPoints = std::clamp(points, 1, 1000);
}

void CMovingLoadManager::clear()
{
    m_trucks.clear();
    m_steppingPoints = kDefaultStepping;
}

void CMovingLoadManager::write(obfstream& out) const
{
    out << kVersion << std::int32_t(m_steppingPoints) << std::int32_t(m_trucks.size());
    for (const auto& t : m_trucks)
        t->write(out);
}

bool CMovingLoadManager::read(ibfstream& in)
{
    std::uint16_t version = 0;
    std::int32_t stepping = 0, count = 0;
    in >> version >> stepping >> count;
    // The header is checked before any truck is built. Unlike the setter, a stepping outside 1 to
    // 1000 is not clamped here but fails the stream.
    if (!in || version < 1 || version > kVersion || stepping < 1 || stepping > 1000 || count < 0
        || !in.canHold(count, 16)) {
        in.setFailed();
        return false;
    }
    // Trucks are collected in a local list and moved into place only once the stream has proved
    // good, so a failed read leaves the present trucks and stepping untouched.
    std::vector<std::unique_ptr<CTruck>> trucks;
    for (int i = 0; i < count && in; ++i) {
        auto t = std::make_unique<CTruck>();
        if (t->read(in))
            trucks.push_back(std::move(t));
    }
    if (!in)
        return false;
    m_trucks = std::move(trucks);
    m_steppingPoints = stepping;
    return true;
}

bool CMovingLoadManager::isEqual(const CMovingLoadManager& other) const
{
    return m_steppingPoints == other.m_steppingPoints && objectsEqual(m_trucks, other.m_trucks);
}

// ---------------------------------------------------------------------------------------------
// Influence lines

double CMovingLoadManager::influenceAt(int response, const CMember* member, const CNode* node, double distance,
                                       int direction, const CMember* loaded, int station) const
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    const int stations = std::max(1, m_steppingPoints);
    // Only the source, the loaded member and the station are checked here; the public callers have
    // already refused a null member or node.
    if (!s_influence || !loaded || station < 1 || station > stations)
        return none;
    std::vector<double> values;
    // The source must deliver exactly one value per station, otherwise the index below could run
    // past the end. With 10 stations, station 10 reads values[9].
    if (!s_influence->influence(CInfluenceSource::ETResponse(response), member, node, distance, direction, *loaded,
                                stations, values)
        || int(values.size()) != stations)
        return none;
    return values[size_t(station - 1)];
}

double CMovingLoadManager::memberDisplacementInfluence(const CMember* member, double distance, int direction,
                                                       const CMember* loaded, int station, bool magnitude) const
{
    if (!member)
        return std::numeric_limits<double>::quiet_NaN();
    const double v =
        influenceAt(CInfluenceSource::irMemberDisplacement, member, nullptr, distance, direction, loaded, station);
    // std::abs keeps NaN as NaN, so a missing answer stays recognisable.
    return magnitude ? std::abs(v) : v;
}

double CMovingLoadManager::memberForceInfluence(const CMember* member, double distance, int direction,
                                                const CMember* loaded, int station) const
{
    if (!member)
        return std::numeric_limits<double>::quiet_NaN();
    return influenceAt(CInfluenceSource::irMemberForce, member, nullptr, distance, direction, loaded, station);
}

double CMovingLoadManager::nodalDisplacementInfluence(const CNode* node, int direction, const CMember* loaded,
                                                      int station) const
{
    if (!node)
        return std::numeric_limits<double>::quiet_NaN();
    // A node has no position along a member, so the distance is passed as 0.0.
    return influenceAt(CInfluenceSource::irNodeDisplacement, nullptr, node, 0.0, direction, loaded, station);
}

double CMovingLoadManager::nodalForceInfluence(const CNode* node, int direction, const CMember* loaded,
                                               int station) const
{
    if (!node)
        return std::numeric_limits<double>::quiet_NaN();
    return influenceAt(CInfluenceSource::irNodeReaction, nullptr, node, 0.0, direction, loaded, station);
}

CMovingLoadManager::InfluenceScope::InfluenceScope(const std::vector<const CMember*>& loaded)
{
    if (!s_influence)
        return;
    // Answers kept from before are dropped first, so that the scope does not start with values
    // from an earlier state of the model. An empty list prepares nothing in advance.
    s_influence->forget();
    if (!loaded.empty())
        s_influence->prepare(loaded, std::max(1, theMovingLoadManager.steppingPoints()));
}

CMovingLoadManager::InfluenceScope::~InfluenceScope()
{
    // The source is tested again because it can be replaced or removed while the scope is open.
    // Closing an inner scope also drops what an outer one had kept.
    if (s_influence)
        s_influence->forget();
}
