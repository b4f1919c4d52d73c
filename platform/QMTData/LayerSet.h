#pragma once
// CLayerSet: the cut views one window shows, and whether it ignores them ("Show All"). The set
// names each cut view by its kind and name and finds it in the layer manager when asked, so a set
// whose cut view has gone simply no longer has it. A set that uses its cut views shows an object
// that lies in any of them; while none of its cut views exists it shows everything.
#include <QString>

#include <cstdint>
#include <vector>

class CData;
class CLayer;
class ibfstream;
class obfstream;

class CLayerSet
{
public:
    // The cut views are ignored (every object is shown).
    bool ignoreLayers() const { return m_ignore; }
    void setIgnoreLayers(bool ignore) { m_ignore = ignore; }

    // Adds a cut view; false for none or one the set holds already.
    bool addLayer(const CLayer* layer);
    // Takes a cut view out of the set; false when the set did not hold it.
    bool removeLayer(const CLayer* layer);
    void removeAllLayers() { m_entries.clear(), m_resolvedAt = 0; }
    bool isIncluded(const CLayer* layer) const;
    // A cut view of the set was renamed.
    void renameLayer(int kind, const QString& from, const QString& to);

    // The cut views named by the set (1 ... layers()); layer(i) is null when the manager no longer
    // has it.
    int layers() const { return int(m_entries.size()); }
    const CLayer* layer(int i) const;
    const QString& layerName(int i) const;

    // Whether a window with this set shows the object.
    bool isVisible(const CData& object) const;

    bool operator==(const CLayerSet& other) const { return m_ignore == other.m_ignore && m_entries == other.m_entries; }

    // The record: the ignore flag and the kind and name of each cut view. A damaged record fails
    // the stream and leaves the set alone.
    void write(obfstream& out) const;
    bool read(ibfstream& in);

private:
    struct Entry
    {
        int kind = 0;
        QString name;
        bool operator==(const Entry&) const = default;
    };
    int find(const CLayer* layer) const;
    // The cut views of the entries that exist, looked up again when the manager changed.
    const std::vector<const CLayer*>& resolved() const;

    bool m_ignore = true;
    std::vector<Entry> m_entries;
    mutable std::vector<const CLayer*> m_resolved;
    mutable std::uint64_t m_resolvedAt = 0;
};
