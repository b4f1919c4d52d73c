/*
 * Keeps a choice of cut views as pairs of kind and name, and tells whether an object is to be seen
 * through them. Names outlast the layer objects, which the manager may replace; resolved() turns
 * them into pointers and keeps these until the manager's generation moves or the entries change.
 * An object is visible when at least one of the chosen cut views contains it.
 */
#include "QMTData/LayerSet.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/LayerManager.h"
#include "QMTData/Project.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kVersion = 1;
constexpr std::uint32_t kMostEntries = 1000000;

} // namespace

int CLayerSet::find(const CLayer* layer) const
{
    if (!layer)
        return -1;
    // Matches by kind and name, not by address, so a cut view made again under the same name still
    // counts as included.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].kind == layer->kind() && m_entries[i].name == layer->name())
            return int(i);
    return -1;
}

bool CLayerSet::addLayer(const CLayer* layer)
{
    if (!layer || find(layer) >= 0)
        return false;
    m_entries.push_back({layer->kind(), layer->name()});
    // The manager's generation starts at 1 and grows, so 0 matches none and forces a new lookup.
    m_resolvedAt = 0;
    return true;
}

bool CLayerSet::removeLayer(const CLayer* layer)
{
    const int at = find(layer);
    if (at < 0)
        return false;
    m_entries.erase(m_entries.begin() + at);
    m_resolvedAt = 0;
    return true;
}

bool CLayerSet::isIncluded(const CLayer* layer) const
{
    return find(layer) >= 0;
}

void CLayerSet::renameLayer(int kind, const QString& from, const QString& to)
{
    for (Entry& e : m_entries)
        if (e.kind == kind && e.name == from)
            e.name = to;
    m_resolvedAt = 0;
}

const CLayer* CLayerSet::layer(int i) const
{
    if (i < 1 || i > layers())
        return nullptr;
    const Entry& e = m_entries[std::size_t(i - 1)];
    // Null also for a valid number when the manager has no cut view of that name now.
    return theLayerManager.findLayer(e.name, e.kind);
}

const QString& CLayerSet::layerName(int i) const
{
    static const QString none;
    return i >= 1 && i <= layers() ? m_entries[std::size_t(i - 1)].name : none;
}

const std::vector<const CLayer*>& CLayerSet::resolved() const
{
    if (m_resolvedAt != theLayerManager.generation()) {
        m_resolved.clear();
        // An entry without a cut view is passed over but kept, so it works again once one of that
        // name returns.
        for (const Entry& e : m_entries)
            if (const CLayer* l = theLayerManager.findLayer(e.name, e.kind))
                m_resolved.push_back(l);
        m_resolvedAt = theLayerManager.generation();
    }
    return m_resolved;
}

bool CLayerSet::isVisible(const CData& object) const
{
    if (m_ignore || m_entries.empty())
        return true;
    const std::vector<const CLayer*>& layers = resolved();
    // When none of the chosen cut views exists any more, everything is shown and not nothing.
    if (layers.empty())
        return true;
    const double tolerance = std::max(theProject.designCriteria().nodeTolerance(), TOLERANCE);
    // One cut view must hold the whole object: an element with one end in each of two chosen
    // views, and in neither entirely, is hidden.
    return std::any_of(layers.begin(), layers.end(), [&](const CLayer* l) { return l->contains(object, tolerance); });
}

void CLayerSet::write(obfstream& out) const
{
    out << kVersion << m_ignore << std::uint32_t(m_entries.size());
    // Entries for automatic cut views are saved too, though those views are not; they resolve once
    // the views have been generated.
    for (const Entry& e : m_entries)
        out << std::int32_t(e.kind) << e.name;
}

bool CLayerSet::read(ibfstream& in)
{
    std::uint16_t version = 0;
    bool ignore = true;
    std::uint32_t count = 0;
    in >> version >> ignore >> count;
    bool ok = in && version == kVersion && count <= kMostEntries;
    std::vector<Entry> entries;
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        std::int32_t kind = 0;
        QString name;
        in >> kind >> name;
        // lkAny is refused, as an entry has to name one list. A bad entry is still appended below,
        // but only to the local list, which is then dropped.
        ok = in && (kind == lkAuto || kind == lkCustom) && !name.isEmpty();
        entries.push_back({kind, name});
    }
    if (!ok) {
        in.setFailed();
        return false;
    }
    m_ignore = ignore;
    m_entries = std::move(entries);
    m_resolvedAt = 0;
    return true;
}
