#pragma once
// Ranges over the model's lists, for range-for:
//     for (CNode* n : theModel.nodes(EScope::Selected)) use(n);
// walks the selected nodes in model order exactly as node(i, true) for i = 1, 2, ... would: each
// step asks the list for the next position and the walk ends at the first that gives no object.
// A body that changes the model or the selection therefore walks what an index loop would; as
// with any walk, a body that removes objects from the list walked skips some.
// size() is the count (nodes(true) in the index style); it and empty() are compiled with the model
// (Model.cpp) for the model's lists, so that a count needs no more than the class's declaration.
#include "QMTData/ObjectList.h"

#include <iterator>

// Which objects of a list a range walks or a count counts.
enum class EScope {
    All,
    Selected,
};

template <class T>
class TModelRange
{
public:
    TModelRange(const CObjectList<T>& list, EScope scope) : m_list(&list), m_selected(scope == EScope::Selected) {}

    class iterator
    {
    public:
        iterator(const CObjectList<T>* list, bool selected, int i)
            : m_list(list), m_selected(selected), m_i(i), m_current(list->at(i, selected))
        {
        }
        T* operator*() const { return m_current; }
        iterator& operator++()
        {
            m_current = m_list->at(++m_i, m_selected);
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return m_current == nullptr; }

    private:
        const CObjectList<T>* m_list;
        bool m_selected;
        int m_i;
        T* m_current;
    };

    iterator begin() const { return iterator(m_list, m_selected, 1); }
    std::default_sentinel_t end() const { return {}; }
    int size() const;
    bool empty() const;

private:
    const CObjectList<T>* m_list;
    bool m_selected;
};
