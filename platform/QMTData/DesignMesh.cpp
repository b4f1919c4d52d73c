/*
 * Keeps a design mesh as either a list of plate identifiers or one parent area, with its plane,
 * design parameters and check flag. The plane is worked out when the first plate or the area is
 * given and is then stored, not derived again on request. Plates are looked up in the model at
 * each call, and those not found are skipped. Material and thickness come from the area when there
 * is one, otherwise from the plates. Code that changes the plates or the area must also step
 * smMembership.
 */
#include "QMTData/DesignMesh.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Area.h"
#include "QMTData/DataLinks.h"
#include "QMTData/DesignNames.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"

#include <algorithm>
#include <cmath>

std::uint64_t CDesignMesh::smMembership = 0;

namespace {

constexpr int kVersion = 1;

// The plane of a set of points: XY when all share z, YZ when all share x, ZX when all share y.
int planeOf(const std::vector<const CCoordinate*>& points, double* perpendicular)
{
    // Without points *perpendicular is not written, so the caller's value stays.
    if (points.empty())
        return empSkew;
    auto all = [&](auto coord) {
        const double first = coord(points.front());
        return std::all_of(points.begin(), points.end(), [&](const CCoordinate* p) { return equal(coord(p), first); });
    };
    auto set = [&](double v, int plane) {
        if (perpendicular)
            *perpendicular = v;
        return plane;
    };
    // The first match wins when points fit several planes: a single point (1, 2, 3) gives XY at 3.
    // Points that all have z = 10 give XY with a perpendicular of 10.
    if (all([](const CCoordinate* p) { return p->z(); }))
        return set(points.front()->z(), empXY);
    if (all([](const CCoordinate* p) { return p->x(); }))
        return set(points.front()->x(), empYZ);
    if (all([](const CCoordinate* p) { return p->y(); }))
        return set(points.front()->y(), empZX);
    return set(0.0, empSkew);
}

} // namespace

CDesignMesh::CDesignMesh(const char* name)
{
    CData::name(name);
}

void CDesignMesh::designType(int type)
{
    // Another type is ignored and the present one stays.
    if (IsPlateDesign(type))
        m_designType = type;
}

int CDesignMesh::plates() const
{
    return int(std::count_if(m_plates.begin(), m_plates.end(),
                             [](std::uint32_t id) { return modelLookup::planar(id) != nullptr; }));
}

CPlanar* CDesignMesh::plate(int i) const
{
    if (i < 1)
        return nullptr;
    // i falls only for plates found in the model, so the numbers run from 1 to plates() without
    // gaps.
    for (std::uint32_t id : m_plates)
        if (CPlanar* p = modelLookup::planar(id); p && --i == 0)
            return p;
    return nullptr;
}

bool CDesignMesh::holdsPlate(const CPlanar* plate) const
{
    // Looks at the raw identifiers, so a plate that is out of the model for now is still held.
    return plate && std::find(m_plates.begin(), m_plates.end(), plate->id()) != m_plates.end();
}

bool CDesignMesh::addPlate(const CPlanar* plate)
{
    // A mesh takes its plates from an area or from this list, not from both, so one with an area
    // refuses.
    if (!plate || m_area != 0 || holdsPlate(plate))
        return false;
    // Must run before push_back, while the count is still 0. Later plates are not compared with
    // this plane here; ArePlatesAValidMesh() makes that test.
    if (plates() == 0)
        m_plane = FindMeshPlane(*plate, &m_perpendicular);
    m_plates.push_back(plate->id());
    ++smMembership;
    return true;
}

bool CDesignMesh::removePlate(const CPlanar* plate)
{
    if (!plate)
        return false;
    auto it = std::find(m_plates.begin(), m_plates.end(), plate->id());
    if (it == m_plates.end())
        return false;
    m_plates.erase(it);
    ++smMembership;
    return true;
}

bool CDesignMesh::hasSelectedPlates() const
{
    for (std::uint32_t id : m_plates)
        if (CPlanar* p = modelLookup::planar(id); p && p->isSelected())
            return true;
    return false;
}

CArea* CDesignMesh::areaParent() const
{
    return m_area ? modelLookup::area(m_area) : nullptr;
}

// Clears the plates even for a null area, which leaves the mesh with neither; the old plane and
// perpendicular then stay.
void CDesignMesh::setAreaParent(const CArea* area)
{
    m_area = area ? area->id() : 0;
    m_plates.clear();
    if (area) {
        std::vector<const CCoordinate*> points;
        for (int i = 1; i <= area->boundary().points(); ++i)
            points.push_back(area->boundary().point(i));
        m_plane = planeOf(points, &m_perpendicular);
    }
    ++smMembership;
}

int CDesignMesh::FindMeshPlane(const CPlanar& plate, double* perpendicular)
{
    std::vector<const CCoordinate*> points;
    // Empty node slots are skipped, so the plane rests on the nodes that are present.
    for (int i = 1; i <= plate.nodeSlots(); ++i)
        if (const CNode* n = plate.node(i))
            points.push_back(n);
    return planeOf(points, perpendicular);
}

bool CDesignMesh::ArePlatesAValidMesh(const std::vector<const CPlanar*>& plates, QString* message)
{
    auto refuse = [message](const QString& why) {
        if (message)
            *message = why;
        return false;
    };
    // Comes first because the code below dereferences every plate.
    if (std::find(plates.begin(), plates.end(), nullptr) != plates.end())
        return refuse(QStringLiteral("A plate is missing."));
    // No plate or a single one is accepted, even a skew one.
    if (plates.size() <= 1)
        return true;
    double at = 0.0;
    const int plane = FindMeshPlane(*plates.front(), &at);
    // The first plate is compared with itself, which does no harm. The skew test is needed because
    // all skew plates report 0.0 and would seem to match. XY plates at z = 0 and z = 3 share a
    // plane kind but are refused for their perpendicular.
    for (const CPlanar* p : plates) {
        double other = 0.0;
        if (plane == empSkew || FindMeshPlane(*p, &other) != plane || !equal(other, at))
            return refuse(QStringLiteral("The plates do not all lie in one XY, YZ or ZX plane."));
    }
    return true;
}

CMaterial CDesignMesh::material() const
{
    if (const CArea* a = areaParent())
        return a->meshMaterial();
    if (const CPlanar* p = plate(1))
        return p->material();
    return CMaterial();
}

bool CDesignMesh::hasDesignChanged() const
{
    // Out-of-date checks answer false even when the thickness differs; thicknessDiffersFromModel()
    // tells that case.
    return m_unityChecksValid && thicknessDiffersFromModel();
}

bool CDesignMesh::thicknessDiffersFromModel() const
{
    const double t = m_parameters.designDetails().designThickness();
    if (const CArea* a = areaParent())
        return !equal(a->meshThickness(), t);
    // One differing plate is enough. A mesh without plates in the model answers false.
    for (int i = 1; i <= plates(); ++i)
        if (!equal(plate(i)->thickness(), t))
            return true;
    return false;
}

void CDesignMesh::writeCheckResults(obfstream& out) const
{
    out << m_unityChecksValid;
}

bool CDesignMesh::readCheckResults(ibfstream& in)
{
    bool valid = false;
    in >> valid;
    // A failed read keeps the old flag. Call this after read(), which resets it.
    if (in)
        m_unityChecksValid = valid;
    return in.good();
}

void CDesignMesh::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CDesignMesh*>(&src);
    if (!s || s == this)
        return;
    if (isCopyNormal()) {
        m_designType = s->m_designType;
        m_unityChecksValid = s->m_unityChecksValid;
    }
    if (copies(flagPlates)) {
        // These four go together, since the plane and perpendicular describe these plates or this
        // area.
        m_plates = s->m_plates;
        m_area = s->m_area;
        m_plane = s->m_plane;
        m_perpendicular = s->m_perpendicular;
        ++smMembership;
    }
    m_parameters.copy(s->m_parameters);
}

bool CDesignMesh::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CDesignMesh*>(&other);
    return o && CData::isEqual(other) && m_designType == o->m_designType && m_plates == o->m_plates
        && m_area == o->m_area && m_plane == o->m_plane && m_perpendicular == o->m_perpendicular
        && m_parameters.isEqual(o->m_parameters) && m_unityChecksValid == o->m_unityChecksValid;
}

QString CDesignMesh::checkIntegrity() const
{
    if (name().trimmed().isEmpty())
        return QStringLiteral("A design mesh needs a name.");
    if (!IsPlateDesign(m_designType))
        return QStringLiteral("Design mesh %1 needs a plate design type.").arg(name());
    return {};
}

QString CDesignMesh::list(int field, int a, int b, int c, int d) const
{
    if (field == 13) {
        static const char* const kPlanes[4] = {"XY", "YZ", "ZX", "SKEW"};
        // The stored plane is the index into this table, so the names must keep the order of the
        // plane values; one outside 0 .. 3 shows as SKEW.
        return QString::fromLatin1(kPlanes[m_plane >= 0 && m_plane <= 3 ? m_plane : 3]);
    }
    // A skew mesh has no common coordinate, so the field stays blank.
    if (field == 14)
        return m_plane == empSkew ? QString() : QString::number(m_perpendicular, 'g', 6);
    return CData::list(field, a, b, c, d);
}

void CDesignMesh::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_designType) << std::int32_t(m_plates.size());
    for (std::uint32_t id : m_plates)
        out << id;
    // An area of 0 means the mesh has no parent area.
    out << m_area << std::int32_t(m_plane) << m_perpendicular;
    m_parameters.write(out);
}

bool CDesignMesh::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t type = 0, count = 0;
    in >> type >> count;
    // The count is tested before it sizes the vector below.
    if (!in || !IsPlateDesign(type) || count < 0 || !in.canHold(count, 4)) {
        in.setFailed();
        return false;
    }
    std::vector<std::uint32_t> ids(size_t(count), 0);
    for (std::uint32_t& id : ids) {
        in >> id;
        if (!CDataLinks::findAs<CPlanar>(id))
            in.setFailed(); // a plate that is not in the stream's model
    }
    std::uint32_t area = 0;
    std::int32_t plane = 0;
    double perpendicular = 0.0;
    in >> area >> plane >> perpendicular;
    // Also catches a failure set in the loop above, and refuses a record with both an area and
    // plates, as addPlate() and setAreaParent() keep the two apart.
    if (!in || (area != 0 && !CDataLinks::findAs<CArea>(area)) || (area != 0 && !ids.empty()) || plane < 0
        || plane > empSkew || !std::isfinite(perpendicular)) {
        in.setFailed();
        return false;
    }
    CCoslParameters parameters;
    if (!parameters.read(in))
        return false;
    // Assigned only now that the parameters have been read too, so a bad record leaves these
    // fields unchanged.
    m_designType = type;
    m_plates = std::move(ids);
    m_area = area;
    m_plane = plane;
    m_perpendicular = perpendicular;
    m_parameters = parameters;
    m_unityChecksValid = false;
    ++smMembership;
    return in.good();
}

void CDesignMesh::toggleSelectPlates(const CPlanar* except)
{
    // With a null except every plate in the model is toggled.
    for (int i = 1; i <= plates(); ++i)
        if (CPlanar* p = plate(i); p != except)
            p->toggleSelect();
}
