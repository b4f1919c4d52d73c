/*
 * Keeps an owned list of data objects, addressed by positions from 1, with 0 meaning not found or
 * not added. add takes over the pointer it is given, while update stores a clone and leaves the
 * caller's object alone. The stream carries no kind for the items, so read needs m_factory to make
 * blank ones that match.
 */
#include "QMTData/SavedItems.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Data.h"
#include "QMTData/ObjectsEqual.h"

#include <cstdint>

namespace {
constexpr std::uint16_t kVersion = 1;
}

CSavedItems::CSavedItems(QString kindName) : m_kindName(std::move(kindName))
{
}
CSavedItems::~CSavedItems() = default;

CData* CSavedItems::item(int i) const
{
    return i >= 1 && i <= count() ? m_items[size_t(i - 1)].get() : nullptr;
}

int CSavedItems::indexOf(const CData* item) const
{
    if (!item)
        return 0;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item)
            return int(i) + 1;
    // The object itself is sought first, so this match by identifier serves copies held elsewhere;
    // the first of several equal identifiers wins.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->id() == item->id())
            return int(i) + 1;
    return 0;
}

int CSavedItems::add(CData* item)
{
    if (!item)
        return 0;
    m_items.emplace_back(item);
    return count();
}

bool CSavedItems::update(int i, const CData& item)
{
    if (i < 1 || i > count())
        return false;
    // The clone is made before the old item is destroyed; pointers got earlier from item(i) dangle
    // afterwards.
    m_items[size_t(i - 1)].reset(item.clone());
    return true;
}

bool CSavedItems::remove(int i)
{
    if (i < 1 || i > count())
        return false;
    m_items.erase(m_items.begin() + (i - 1));
    return true;
}

void CSavedItems::write(obfstream& out) const
{
    out << kVersion << std::int32_t(m_items.size());
    for (const auto& item : m_items)
        item->write(out);
}

bool CSavedItems::read(ibfstream& in)
{
    std::uint16_t version = 0;
    std::int32_t n = 0;
    in >> version >> n;
    if (!in || version < 1 || version > kVersion || n < 0 || !in.canHold(n, 8) || (n > 0 && !m_factory)) {
        in.setFailed();
        return false;
    }
    // Items gather in a local list, so a failed read leaves the present ones untouched.
    std::vector<std::unique_ptr<CData>> items;
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CData> item(m_factory());
        if (!item || !item->read(in)) {
            in.setFailed();
            return false;
        }
        items.push_back(std::move(item));
    }
    m_items = std::move(items);
    return true;
}

bool CSavedItems::isEqual(const CSavedItems& other) const
{
    return objectsEqual(m_items, other.m_items);
}
