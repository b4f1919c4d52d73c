#pragma once
// TDesignManager: the ordered list of design objects of one kind (design groups, design meshes,
// connection groups) that the group, mesh and connection managers share. It owns its objects,
// gives them out 1-based over all or the selected ones, finds them by name and position, and
// puts an object in at a position or takes it out with its position, so that an undo puts it
// back exactly where it was.
//
// Its record: a count, then each object's record and, when the record carries check results,
// each object's check results after it.
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/ObjectList.h"

#include <cstdint>
#include <memory>
#include <utility>

template <class T>
class TDesignManager
{
public:
    TDesignManager() = default;
    TDesignManager(const TDesignManager&) = delete;
    TDesignManager& operator=(const TDesignManager&) = delete;

    int count(bool selectedOnly) const { return m_list.count(selectedOnly); }
    T* at(int i, bool selectedOnly) const { return m_list.at(i, selectedOnly); }
    T* byName(const QString& name) const { return m_list.byName(name); }
    // 1-based position; 0 when the manager does not hold the object.
    int index(const T* object) const { return m_list.index(object); }
    bool contains(const T* object) const { return index(object) > 0; }
    // True when an object of the manager carries the identifier.
    bool holdsId(std::uint32_t id) const
    {
        for (const T* o : m_list)
            if (o->id() == id)
                return true;
        return false;
    }

    // Takes ownership of an object at the end; false (the caller keeps it) for null or an object
    // held already.
    bool add(T* object) { return insert(object, count(false) + 1); }
    // Takes ownership of an object before position (1-based; past the end appends).
    bool insert(T* object, int position)
    {
        if (!object || contains(object))
            return false;
        m_list.insert(object, position);
        ++m_generation;
        return true;
    }
    // Takes the object out (the caller owns it then); its former position, 0 when not held.
    int take(T* object)
    {
        const int at = m_list.take(object);
        if (at > 0)
            ++m_generation;
        return at;
    }
    void clear()
    {
        m_list.clear();
        ++m_generation;
    }
    void swap(TDesignManager& other)
    {
        std::swap(m_list, other.m_list);
        ++m_generation;
        ++other.m_generation;
    }
    void unSelectAll()
    {
        for (T* o : m_list)
            o->unSelect();
    }
    // Counts every addition and removal (see the managers' indexes).
    std::uint64_t generation() const { return m_generation; }

    void write(obfstream& out, bool withCheckResults) const
    {
        out << std::int32_t(count(false));
        for (const T* o : m_list) {
            o->write(out);
            if (withCheckResults)
                o->writeCheckResults(out);
        }
    }
    // Replaces the contents by those of the stream; on failure the manager is unchanged.
    bool read(ibfstream& in, bool withCheckResults)
    {
        std::int32_t n = 0;
        in >> n;
        if (!in || n < 0 || !in.canHold(n, 16)) {
            in.setFailed();
            return false;
        }
        CObjectList<T> staged;
        for (int i = 0; i < n; ++i) {
            auto o = std::make_unique<T>();
            if (!o->read(in) || (withCheckResults && !o->readCheckResults(in)))
                return false;
            if (staged.index(o.get()) == 0)
                staged.insert(o.release(), n + 1);
        }
        std::swap(m_list, staged);
        ++m_generation;
        return true;
    }
    bool isEqual(const TDesignManager& other) const
    {
        if (count(false) != other.count(false))
            return false;
        for (int i = 1; i <= count(false); ++i)
            if (!at(i, false)->isEqual(*other.at(i, false)))
                return false;
        return true;
    }

private:
    CObjectList<T> m_list;
    std::uint64_t m_generation = 0;
};
