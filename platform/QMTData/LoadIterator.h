#pragma once
// CLoadIterator: walks the loads of one kind of a service case in the case's order, all or the
// selected ones only; the typed iterators (CNodalLoadIterator, CElementLoadIterator, ...) build on
// it.     for (CNodalLoadIterator it(sc, true); it; ++it) use(*it);
// A null case gives nothing. The case must not change while an iterator walks it.
#include "QMTData/LoadTypes.h"

class CLoad;
class CServiceCase;

class CLoadIterator
{
public:
    CLoadIterator(const CServiceCase* sc, ETLoadKind kind, bool selectedOnly = false);
    explicit operator bool() const { return m_current != nullptr; }
    CLoad* current() const { return m_current; }
    CLoadIterator& operator++();
    void reset();

private:
    void advance();

    const CServiceCase* m_case;
    ETLoadKind m_kind;
    bool m_selectedOnly;
    int m_index = 0;
    CLoad* m_current = nullptr;
};

// The iterator over the loads of one kind, answering them as their own class T.
template <class T, ETLoadKind Kind>
class TLoadKindIterator : public CLoadIterator
{
public:
    explicit TLoadKindIterator(const CServiceCase* sc, bool selectedOnly = false)
        : CLoadIterator(sc, Kind, selectedOnly)
    {
    }
    T* operator*() const { return static_cast<T*>(current()); }
    TLoadKindIterator& operator++()
    {
        CLoadIterator::operator++();
        return *this;
    }
};
