/*
 * Owns two lists of cut views, the automatic and the user's, and hands out plain pointers to them
 * by number or name. The automatic list comes from the sorted node coordinates: a flat box at each
 * distinct level and a volume between neighbouring levels. Each change made here raises the
 * generation, which CLayerSet compares to learn that its kept pointers are out of date, so a held
 * cut view must be changed through the manager and not directly. Only the user's list is scaled,
 * saved and loaded.
 */
#include "QMTData/LayerManager.h"

#include "QMTCore/Units.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"

#include <algorithm>
#include <array>

const char* const str_auto_plane[3] = {"X Plane", "Y Plane", "Z Plane"};
const char* const str_auto_volume[3] = {"X Volume", "Y Volume", "Z Volume"};

namespace {

constexpr std::uint16_t kVersion = 1;
// More cut views than this in a record is a damaged record.
constexpr std::uint32_t kMostLayers = 1000000;

double coordinate(const CPoint3D& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

void setCoordinate(CPoint3D& p, int axis, double v)
{
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
}

// The distinct levels of the values, lowest first: values closer than the tolerance to the lowest
// of a run are one level (at that lowest value).
std::vector<double> levels(std::vector<double> values, double tolerance)
{
    std::sort(values.begin(), values.end());
    std::vector<double> out;
    // Each value is compared with the lowest of its run, not with its neighbour, so a chain of
    // close values cannot merge without end: 0, 0.004, 0.008 and 3 with tolerance 0.005 give the
    // levels 0, 0.008 and 3.
    for (double v : values)
        if (out.empty() || v - out.back() > tolerance)
            out.push_back(v);
    return out;
}

} // namespace

CLayerManager::CLayerManager() = default;
CLayerManager::~CLayerManager() = default;

int CLayerManager::layers(int kind) const
{
    if (kind == lkAuto)
        return int(m_auto.size());
    if (kind == lkCustom)
        return int(m_custom.size());
    return int(m_auto.size() + m_custom.size());
}

CLayer* CLayerManager::layer(int i, int kind) const
{
    if (i < 1)
        return nullptr;
    const std::size_t at = std::size_t(i - 1);
    if (kind == lkAuto)
        return at < m_auto.size() ? m_auto[at].get() : nullptr;
    if (kind == lkCustom)
        return at < m_custom.size() ? m_custom[at].get() : nullptr;
    if (at < m_auto.size())
        return m_auto[at].get();
    // The numbering runs on from the automatic list into the user's: with 5 automatic and 2
    // custom, number 6 is the first custom one and number 8 gives null. The subtraction cannot
    // wrap, as smaller indices have returned above.
    return at - m_auto.size() < m_custom.size() ? m_custom[at - m_auto.size()].get() : nullptr;
}

CLayer* CLayerManager::findLayer(const QString& name, int kind) const
{
    auto in = [&](const std::vector<std::unique_ptr<CLayer>>& list) -> CLayer* {
        for (const auto& l : list)
            if (l->name() == name)
                return l.get();
        return nullptr;
    };
    if (kind == lkAuto)
        return in(m_auto);
    if (kind == lkCustom)
        return in(m_custom);
    // Names are unique only within a kind, so both lists may hold this one; the user's wins.
    CLayer* found = in(m_custom);
    return found ? found : in(m_auto);
}

bool CLayerManager::holds(const CLayer* layer) const
{
    if (!layer)
        return false;
    auto in = [&](const std::vector<std::unique_ptr<CLayer>>& list) {
        // Compares addresses only and never looks into the layer asked about.
        return std::any_of(list.begin(), list.end(), [&](const auto& l) { return l.get() == layer; });
    };
    return in(m_auto) || in(m_custom);
}

bool CLayerManager::renameLayer(CLayer* layer, const QString& name)
{
    // The holds test comes first because the next step reads the layer's kind. A CLayerSet that
    // names this cut view is not told: its entry needs CLayerSet::renameLayer too, or it no longer
    // finds the view.
    if (!holds(layer) || name.trimmed().isEmpty())
        return false;
    if (CLayer* other = findLayer(name, layer->kind()); other && other != layer)
        return false;
    layer->setName(name);
    ++m_generation;
    return true;
}

void CLayerManager::setCutPlane(CLayer* layer, const CCutPlane& plane)
{
    if (!holds(layer))
        return;
    layer->setCutPlane(plane);
    ++m_generation;
}

void CLayerManager::generateAutoLayers()
{
    // Built aside and compared by name, kind and plane. When nothing differs the old objects stay,
    // so pointers to them and the generation remain good. The sizes are compared first because
    // this form of std::equal reads as many items from the second list as the first one has.
    std::vector<std::unique_ptr<CLayer>> layers = autoLayers();
    // The same layers as before are no change: the views that show them are not drawn anew.
    const bool same = layers.size() == m_auto.size()
        && std::equal(layers.begin(), layers.end(), m_auto.begin(),
                      [](const std::unique_ptr<CLayer>& a, const std::unique_ptr<CLayer>& b) { return *a == *b; });
    if (same)
        return;
    m_auto = std::move(layers);
    ++m_generation;
}

std::vector<std::unique_ptr<CLayer>> CLayerManager::autoLayers() const
{
    std::vector<std::unique_ptr<CLayer>> out;
    const int count = theModel.nodes(EScope::All).size();
    if (count < 1)
        return out;
    CAABB bounds;
    std::array<std::vector<double>, 3> values;
    for (int i = 1; i <= count; ++i) {
        const CNode* node = theModel.node(i, EScope::All);
        if (!node)
            continue;
        const CPoint3D p{node->x(), node->y(), node->z()};
        bounds.extend(p);
        for (int axis = 0; axis < 3; ++axis)
            values[std::size_t(axis)].push_back(coordinate(p, axis));
    }
    // Still empty when no number gave a node; there is then no box to cut.
    if (bounds.isEmpty())
        return out;
    // TOLERANCE is the floor, so a very small node tolerance does not split one level into many.
    const double tolerance = std::max(theProject.designCriteria().nodeTolerance(), TOLERANCE);
    const CPoint3D centre = bounds.Center();
    const std::array<double, 3> size{bounds.Width(), bounds.Height(), bounds.Depth()};
    // A box across the whole model, from a to b along the axis.
    auto slab = [&](int axis, double a, double b) {
        // Across the other two axes the box keeps the model's full size. Between levels 0 and 3
        // along Z the centre lies at 1.5 and the depth is 3; a plane at level 3 has a and b equal,
        // hence centre 3 and depth 0, and only the tolerance given to contains lends it thickness.
        CPoint3D c = centre;
        setCoordinate(c, axis, (a + b) / 2);
        std::array<double, 3> s = size;
        s[std::size_t(axis)] = b - a;
        return CCutPlane(COrientedBox(c, s[0], s[1], s[2], CPoint3D{}));
    };
    auto length = [](double v) { return Units::show(unLength, v); };
    std::array<std::vector<double>, 3> axisLevels;
    for (int axis = 0; axis < 3; ++axis)
        axisLevels[std::size_t(axis)] = levels(values[std::size_t(axis)], tolerance);
    // All planes come before all volumes, which fixes the numbers seen through layer(). The names
    // carry the length as shown in the current unit, so generating after a change of unit can give
    // other names, under which older CLayerSet entries find nothing.
    for (int axis = 0; axis < 3; ++axis)
        for (double level : axisLevels[std::size_t(axis)])
            out.push_back(std::make_unique<CLayer>(
                QStringLiteral("%1 at %2").arg(QLatin1String(str_auto_plane[axis]), length(level)),
                slab(axis, level, level), lkAuto));
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<double>& l = axisLevels[std::size_t(axis)];
        // Starts at the second level, as each volume reaches back to the one before: levels 0, 3
        // and 6 give 0 to 3 and 3 to 6, a single level gives none.
        for (std::size_t i = 1; i < l.size(); ++i)
            out.push_back(std::make_unique<CLayer>(
                QStringLiteral("%1 %2 to %3").arg(QLatin1String(str_auto_volume[axis]), length(l[i - 1]), length(l[i])),
                slab(axis, l[i - 1], l[i]), lkAuto));
    }
    return out;
}

bool CLayerManager::addLayer(int kind, std::unique_ptr<CLayer>& layer)
{
    // All refusals come before the move, so the caller's pointer is emptied only on success. The
    // kind is checked here because list() takes anything but lkAuto for custom.
    if (!layer || (kind != lkAuto && kind != lkCustom) || layer->name().trimmed().isEmpty()
        || findLayer(layer->name(), kind))
        return false;
    layer->setKind(kind);
    list(kind).push_back(std::move(layer));
    ++m_generation;
    return true;
}

bool CLayerManager::addCustomViewVolume(std::unique_ptr<CLayer>& layer)
{
    return addLayer(lkCustom, layer);
}

std::unique_ptr<CLayer> CLayerManager::removeLayer(CLayer* layer, bool del)
{
    for (auto* l : {&m_auto, &m_custom}) {
        auto it = std::find_if(l->begin(), l->end(), [&](const auto& p) { return p.get() == layer; });
        if (it == l->end())
            continue;
        // Moved out before the erase, which would otherwise delete the cut view. With del set the
        // result is null even when it was found.
        std::unique_ptr<CLayer> out = std::move(*it);
        l->erase(it);
        ++m_generation;
        if (del)
            out.reset();
        return out;
    }
    return nullptr;
}

void CLayerManager::scale(double factor)
{
    // Centre and size both grow: factor 2 turns centre (1, 2, 3) and width 4 into (2, 4, 6) and 8.
    // The automatic cut views keep their old places until they are generated again.
    for (const auto& l : m_custom) {
        COrientedBox box = l->cutPlane().box();
        const CPoint3D c = box.Center();
        box.setCenter(CPoint3D{c.x * factor, c.y * factor, c.z * factor});
        box.setSize(box.Width() * factor, box.Height() * factor, box.Depth() * factor);
        box.init_planes();
        l->setCutPlane(CCutPlane(box));
    }
    ++m_generation;
}

void CLayerManager::clear()
{
    ++m_generation;
    m_auto.clear();
    m_custom.clear();
}

void CLayerManager::adopt(CLayerManager& other)
{
    // Counts on from this manager's own number; taking over the other's could repeat one at which
    // a CLayerSet has already looked up its pointers.
    ++m_generation;
    m_auto.clear();
    m_custom = std::move(other.m_custom);
    other.clear();
}

void CLayerManager::write(obfstream& out) const
{
    out << kVersion << std::uint32_t(m_custom.size());
    for (const auto& l : m_custom)
        l->write(out);
}

bool CLayerManager::read(ibfstream& in)
{
    std::uint16_t version = 0;
    std::uint32_t count = 0;
    in >> version >> count;
    bool ok = in && version == kVersion && count <= kMostLayers;
    std::vector<std::unique_ptr<CLayer>> custom;
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        // A new layer is lkCustom by default, which fits, as only the user's cut views are
        // written.
        auto layer = std::make_unique<CLayer>();
        ok = layer->read(in);
        if (ok)
            custom.push_back(std::move(layer));
    }
    if (!ok) {
        in.setFailed();
        return false;
    }
    // Replaced only once every record has been read; the old custom layers are deleted here, so
    // pointers to them end.
    m_custom = std::move(custom);
    ++m_generation;
    return true;
}
