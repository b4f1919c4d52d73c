#pragma once
// CDataLinks: resolves the identifiers by which objects refer to each other in a stream.
//
// A reader opens a scope (a CDataLinks on the stack) before it reads a set of objects; every
// object read while the scope is open registers itself (CData::read does it), and a later object
// finds the objects it refers to by their identifiers. A reader may also add objects that are
// already in memory (a paste that refers to the model's nodes). Scopes nest: the innermost one is
// active, and find() looks through it and then the outer ones. Without an open scope add() does
// nothing and find() answers null.
#include <cstdint>
#include <unordered_map>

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

private:
    std::unordered_map<std::uint32_t, CData*> m_objects;
    CDataLinks* m_outer;
};
