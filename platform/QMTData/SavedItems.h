#pragma once
// CSavedItems: the project's list of saved objects of one kind (saved reports, saved views). It
// owns its objects, writes them with the project and reads them back through a factory that the
// library of that kind installs (it makes an empty object to read into). A project that holds
// saved objects of a kind whose factory is not installed cannot be read.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CData;
class ibfstream;
class obfstream;

class CSavedItems
{
public:
    using Factory = std::function<CData*()>;

    explicit CSavedItems(QString kindName);
    ~CSavedItems();
    CSavedItems(const CSavedItems&) = delete;
    CSavedItems& operator=(const CSavedItems&) = delete;

    void setFactory(Factory factory) { m_factory = std::move(factory); }
    bool hasFactory() const { return bool(m_factory); }
    const Factory& factory() const { return m_factory; }
    const QString& kindName() const { return m_kindName; }

    int count() const { return int(m_items.size()); }
    // Item i from 1; null when out of range.
    CData* item(int i) const;
    // Position from 1 of an item, or of the item with the same identifier; 0 when none.
    int indexOf(const CData* item) const;
    // Takes ownership and answers the new item's position (0 for a null item).
    int add(CData* item);
    // Replaces item i by a copy of item; false when out of range.
    bool update(int i, const CData& item);
    // Removes and deletes item i; false when out of range.
    bool remove(int i);
    void clear() { m_items.clear(); }
    // Exchanges the items (not the factories) with another list.
    void swapItems(CSavedItems& other) { m_items.swap(other.m_items); }

    void write(obfstream& out) const;
    // Replaces the items by those of the stream; on failure nothing changes and the stream fails.
    bool read(ibfstream& in);
    bool isEqual(const CSavedItems& other) const;

private:
    QString m_kindName;
    Factory m_factory;
    std::vector<std::unique_ptr<CData>> m_items;
};
