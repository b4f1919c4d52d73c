#pragma once
// CDataLinks: resolves the identifiers by which objects refer to each other in a stream.
//
// A reader opens a scope (a CDataLinks on the stack) before it reads a set of objects; every
// object read while the scope is open registers itself (CData::read does it), and a later object
// finds the objects it refers to by their identifiers. A reader may also add objects that are
// already in memory (a paste that refers to the model's nodes). Scopes nest: the innermost one is
// active, and find() looks through it and then the outer ones. Without an open scope add() does
// nothing and find() answers null.
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CData;

class CDataLinks
{
public:
    CDataLinks();
    ~CDataLinks();
    CDataLinks(const CDataLinks&) = delete;
    CDataLinks& operator=(const CDataLinks&) = delete;

    // Registers an object in the active scope under its identifier.
    static void add(CData* object);
    // The object with identifier id, or null (also for 0).
    static CData* find(std::uint32_t id);
    // The object with identifier id when it is a T, or null.
    template <class T>
    static T* findAs(std::uint32_t id)
    {
        return dynamic_cast<T*>(find(id));
    }

    // Writes a list of links as a count and the objects' identifiers.
    template <class T>
    static void writeLinks(obfstream& out, const std::vector<T*>& objects)
    {
        out << std::int32_t(objects.size());
        for (const T* o : objects)
            out << o->id();
    }
    // Reads a list written by writeLinks; fails the stream for a count the data cannot hold or an
    // identifier that no object of type T has.
    template <class T>
    static bool readLinks(ibfstream& in, std::vector<T*>& objects)
    {
        objects.clear();
        std::int32_t count = 0;
        in >> count;
        if (count < 0 || !in.canHold(count, 4))
            in.setFailed();
        for (int i = 0; in && i < count; ++i) {
            std::uint32_t id = 0;
            in >> id;
            T* o = findAs<T>(id);
            if (!o)
                in.setFailed();
            else
                objects.push_back(o);
        }
        return in.good();
    }
    // True when both lists link the same objects (by identifier) in the same order.
    template <class T>
    static bool sameLinks(const std::vector<T*>& a, const std::vector<T*>& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i]->id() != b[i]->id())
                return false;
        return true;
    }

private:
    std::unordered_map<std::uint32_t, CData*> m_objects;
    CDataLinks* m_outer;
};
