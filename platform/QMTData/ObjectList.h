#pragma once
// CObjectList: an ordered list of model objects of one kind that owns them, with one-based access
// to all or to the selected objects, look-up by name and by object, insertion at a position and
// removal that hand an object out without destroying it.
//
// The position, selection and name indexes are built on demand and kept until the list changes or
// any object's selection or name changes (CData counts those changes), so loops of look-ups are
// cheap. A name index outlives the renaming of objects other lists hold: naming a node does not
// make the plates' index be built again; and it follows the renaming of its own objects one by one
// (a renaming of every node costs no rebuild per node).
//
// Taking objects out of the middle leaves holes and inserting in the middle is put off
// (SlotCounts.h), so that a run of them (a delete of part of a large model, its undo and redo)
// neither moves the objects nor rebuilds the position index for each one: the position index
// keeps its slots across holes, and the holes before a slot are counted to give its position. The
// list closes the holes and makes the insertions in one pass when it is next read in order, by
// position, by selection or by name.
#include "QMTData/Data.h"
#include "QMTData/SlotCounts.h"

#include <QHash>
#include <QString>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

template <class T>
class CObjectList
{
public:
    CObjectList() = default;
    CObjectList(const CObjectList&) = delete;
    CObjectList& operator=(const CObjectList&) = delete;
    CObjectList(CObjectList&&) noexcept = default;
    CObjectList& operator=(CObjectList&&) noexcept = default;
    ~CObjectList() { clear(); }

    int count(bool selectedOnly) const
    {
        if (!selectedOnly)
            return int(m_items.size() - m_holes + m_pending.size());
        return int(selected().size());
    }
    // Object i (1-based) of all or of the selected objects; null outside.
    T* at(int i, bool selectedOnly) const
    {
        settle();
        if (!selectedOnly)
            return i >= 1 && i <= int(m_items.size()) ? m_items[size_t(i - 1)] : nullptr;
        const auto& sel = selected();
        return i >= 1 && i <= int(sel.size()) ? m_items[sel[size_t(i - 1)]] : nullptr;
    }
    // 1-based position of the object; 0 when it is not in the list.
    int index(const T* object) const
    {
        if (!object)
            return 0;
        if (!m_pending.empty())
            settle();
        return position(static_cast<const CData*>(object));
    }
    // Whether the list holds the object (without making the insertions put off).
    bool contains(const T* object) const
    {
        const auto* data = static_cast<const CData*>(object);
        return object && (slotOf(data) != 0 || m_pendingObjects.count(data) != 0);
    }
    // The first object with that name (exact comparison); null when none.
    T* byName(const QString& name) const
    {
        const auto& names = nameIndex();
        auto it = names.constFind(name);
        return it == names.constEnd() ? nullptr : m_items[size_t(*it)];
    }
    // How many objects carry the name.
    int countNamed(const QString& name) const { return nameCounts().value(name, 0); }
    // The first object other than except that carries the name; null when none.
    T* otherByName(const QString& name, const T* except) const
    {
        T* first = byName(name);
        if (first != except || countNamed(name) < 2)
            return first != except ? first : nullptr;
        for (T* p : m_items)
            if (p != except && p->name() == name)
                return p;
        return nullptr;
    }
    // The first free name prefix + n, counting n up from the last name this list handed out.
    QString nextFreeName(const QString& prefix)
    {
        const auto& names = nameIndex();
        int& n = m_nextNumber[prefix];
        QString candidate;
        do
            candidate = prefix + QString::number(++n);
        while (names.contains(candidate));
        return candidate;
    }
    // Inserts the object before position (1-based; beyond the end appends); the list owns it.
    void insert(T* object, int position)
    {
        if (m_holes != 0 || !m_pending.empty() || (position >= 1 && position <= int(m_items.size()))) {
            // Put off: the positions are those of the list with the earlier insertions made.
            const int held = count(false);
            m_pending.emplace_back(object, position < 1 || position > held ? held + 1 : position);
            m_pendingObjects.insert(static_cast<const CData*>(object));
            m_selectionValid = false;
            m_namesValid = false;
        } else {
            // Asked before the object is held, so its own naming on the way in does not count.
            const bool namesWereCurrent = namesCurrent();
            m_items.push_back(object);
            appended(namesWereCurrent);
        }
    }
    // Hands the object out (the caller owns it); answers its former position, 0 when absent.
    int take(T* object)
    {
        if (!contains(object))
            return 0;
        settle(true);
        const auto* data = static_cast<const CData*>(object);
        const size_t slot = size_t(slotOf(data) - 1);
        if (m_holes == 0 && slot + 1 == m_items.size()) {
            takenLast(object);
            return int(slot) + 1;
        }
        if (m_holes == 0)
            m_live.fill(m_items.size());
        const int at = m_live.upTo(slot);
        m_items[slot] = nullptr;
        m_live.add(slot, -1);
        ++m_holes;
        m_positions.erase(data);
        m_selectionValid = false;
        m_namesValid = false;
        return at;
    }
    // Room for this many objects in all (a reader that knows its counts saves the growing).
    void reserve(size_t count)
    {
        m_items.reserve(count);
        if (!m_positionsDirty)
            m_positions.reserve(count);
    }
    void clear()
    {
        settle();
        for (T* p : m_items)
            delete p;
        m_items.clear();
        m_nextNumber.clear();
        changed();
    }

    auto begin() const
    {
        settle();
        return m_items.cbegin();
    }
    auto end() const
    {
        settle();
        return m_items.cend();
    }

private:
    // Closes the holes and makes the insertions put off (not the holes when only the insertions
    // are asked for), in one pass each.
    void settle(bool insertionsOnly = false) const
    {
        if (m_pending.empty() && (m_holes == 0 || insertionsOnly))
            return;
        if (m_holes != 0) {
            std::erase(m_items, nullptr);
            m_holes = 0;
            m_live.clear();
        }
        MakeInsertions(m_items, m_pending);
        m_pendingObjects.clear();
        m_positionsDirty = true;
    }
    void changed()
    {
        m_positionsDirty = true;
        m_selectionValid = false;
        m_namesValid = false;
    }
    // An object was appended: the indexes that are current take it in, so that a loop of additions
    // (a file read, a generator) costs no rebuild per object.
    void appended(bool namesWereCurrent)
    {
        const size_t i = m_items.size() - 1;
        T* object = m_items[i];
        if (!m_positionsDirty)
            m_positions[static_cast<const CData*>(object)] = int(i) + 1;
        if (m_selectionValid && m_selectionGeneration == CData::selectionGeneration()) {
            if (object->isSelected())
                m_selected.push_back(i);
        } else {
            m_selectionValid = false;
        }
        if (namesWereCurrent) {
            if (!m_names.contains(object->name()))
                m_names.insert(object->name(), int(i));
            ++m_nameCount[object->name()];
            m_indexedNames.push_back(object->name());
        } else {
            m_namesValid = false;
        }
    }
    // The last object was taken out (an undone addition): the current indexes let it go.
    void takenLast(T* object)
    {
        const size_t i = m_items.size() - 1;
        // Asked while the object is still held, so a rename of it since counts.
        const bool namesWereCurrent = namesCurrent();
        m_items.pop_back();
        if (!m_positionsDirty)
            m_positions.erase(static_cast<const CData*>(object));
        if (m_selectionValid && m_selectionGeneration == CData::selectionGeneration()) {
            if (!m_selected.empty() && m_selected.back() == i)
                m_selected.pop_back();
        } else {
            m_selectionValid = false;
        }
        if (namesWereCurrent) {
            auto it = m_names.find(object->name());
            if (it != m_names.end() && size_t(*it) == i)
                m_names.erase(it);
            if (--m_nameCount[object->name()] <= 0)
                m_nameCount.remove(object->name());
            m_indexedNames.pop_back();
        } else {
            m_namesValid = false;
        }
    }
    const std::vector<size_t>& selected() const
    {
        settle();
        if (!m_selectionValid || m_selectionGeneration != CData::selectionGeneration()) {
            m_selected.clear();
            for (size_t i = 0; i < m_items.size(); ++i)
                if (m_items[i]->isSelected())
                    m_selected.push_back(i);
            m_selectionGeneration = CData::selectionGeneration();
            m_selectionValid = true;
        }
        return m_selected;
    }
    // 1-based position of the object at that address among the objects in place (none put off);
    // 0 when it is not in the list. The address may be of an object destroyed since: it is only
    // compared.
    int position(const CData* object) const
    {
        const int slot = slotOf(object);
        return slot == 0 || m_holes == 0 ? slot : m_live.upTo(size_t(slot - 1));
    }
    // 1-based slot of the object at that address; 0 when it is not in a slot.
    int slotOf(const CData* object) const
    {
        if (m_positionsDirty) {
            m_positions.clear();
            for (size_t i = 0; i < m_items.size(); ++i)
                if (m_items[i])
                    m_positions[static_cast<const CData*>(m_items[i])] = int(i) + 1;
            m_positionsDirty = false;
        }
        auto it = m_positions.find(object);
        return it == m_positions.end() ? 0 : it->second;
    }
    // True when the name index holds every object under its present name: it was built at the
    // present name count, or every name change since then was of an object this list does not hold.
    bool namesCurrent() const
    {
        if (!m_namesValid)
            return false;
        const std::uint64_t now = CData::nameGeneration();
        for (std::uint64_t g = m_nameGeneration + 1; g <= now; ++g) {
            const CData* renamed = nullptr;
            if (!CData::renamedAt(g, renamed))
                return false;
            const int at = position(renamed);
            if (at != 0 && !followRename(size_t(at - 1)))
                return false;
        }
        m_nameGeneration = now;
        return true;
    }
    // The object at index i has been renamed: the index takes its new name. False when that needs
    // a rebuild (it was the first of several objects of its old name).
    bool followRename(size_t i) const
    {
        if (i >= m_indexedNames.size())
            return false;
        const QString old = m_indexedNames[i];
        const QString now = m_items[i]->name();
        if (old == now)
            return true;
        auto first = m_names.find(old);
        const bool wasFirst = first != m_names.end() && size_t(*first) == i;
        if (--m_nameCount[old] <= 0) {
            m_nameCount.remove(old);
            m_names.remove(old);
        } else if (wasFirst) {
            return false;
        }
        ++m_nameCount[now];
        auto it = m_names.find(now);
        if (it == m_names.end())
            m_names.insert(now, int(i));
        else if (size_t(*it) > i)
            *it = int(i);
        m_indexedNames[i] = now;
        return true;
    }
    const QHash<QString, int>& nameCounts() const
    {
        nameIndex();
        return m_nameCount;
    }
    const QHash<QString, int>& nameIndex() const
    {
        settle();
        if (!namesCurrent()) {
            m_names.clear();
            m_nameCount.clear();
            m_indexedNames.clear();
            m_indexedNames.reserve(m_items.size());
            for (T* p : m_items) {
                m_indexedNames.push_back(p->name());
                ++m_nameCount[p->name()];
            }
            for (int i = int(m_items.size()) - 1; i >= 0; --i)
                m_names.insert(m_items[size_t(i)]->name(), i); // the first of equal names wins
            m_nameGeneration = CData::nameGeneration();
            m_namesValid = true;
        }
        return m_names;
    }

    // The slots: null in a hole left by an object taken out of the middle.
    mutable std::vector<T*> m_items;
    mutable size_t m_holes = 0;
    mutable CSlotCounts m_live; // of the slots, while there are holes
    // The insertions put off, in order, each with its position when it was asked for.
    mutable std::vector<std::pair<T*, int>> m_pending;
    mutable std::unordered_set<const CData*> m_pendingObjects;
    QHash<QString, int> m_nextNumber;
    mutable std::unordered_map<const CData*, int> m_positions; // the 1-based slots
    mutable bool m_positionsDirty = true;
    mutable std::vector<size_t> m_selected;
    mutable std::uint64_t m_selectionGeneration = 0;
    mutable bool m_selectionValid = false;
    mutable QHash<QString, int> m_names;
    // How many objects carry each name, and the name each object is indexed under (by position).
    mutable QHash<QString, int> m_nameCount;
    mutable std::vector<QString> m_indexedNames;
    mutable std::uint64_t m_nameGeneration = 0;
    mutable bool m_namesValid = false;
};
