#pragma once
// The bookkeeping of an ordered list that leaves holes where objects were taken out of the middle
// and puts off insertions in the middle, so that a run of them (a delete of part of a large model,
// its undo and redo) costs no pass over the whole list for each object; the list closes its holes
// and makes the insertions in one pass when it is next read in order.
//
// CSlotCounts: how many of a row of slots hold an object (a Fenwick tree): the position of a slot
// among the objects and the slot of the n-th object, each in steps that grow with the logarithm of
// the slots. MakeInsertions: the insertions put off made in one pass.
#include <cstddef>
#include <utility>
#include <vector>

class CSlotCounts
{
public:
    // Every one of count slots holds an object.
    void fill(std::size_t count)
    {
        m_tree.assign(count + 1, 0);
        for (std::size_t i = 1; i <= count; ++i) {
            m_tree[i] += 1;
            if (const std::size_t up = i + lowest(i); up <= count)
                m_tree[up] += m_tree[i];
        }
    }
    // The slot (0-based) gains (1) or loses (-1) its object.
    void add(std::size_t slot, int delta)
    {
        for (std::size_t i = slot + 1; i < m_tree.size(); i += lowest(i))
            m_tree[i] += delta;
    }
    // The objects in the slots before slot and in it: the 1-based position of an object in slot.
    int upTo(std::size_t slot) const
    {
        int n = 0;
        for (std::size_t i = slot + 1; i > 0; i -= lowest(i))
            n += m_tree[i];
        return n;
    }
    // The slot of the n-th object (n from 1 to the objects held).
    std::size_t nth(int n) const
    {
        std::size_t at = 0;
        std::size_t step = 1;
        while (step * 2 < m_tree.size())
            step *= 2;
        for (; step > 0; step /= 2)
            if (at + step < m_tree.size() && m_tree[at + step] < n) {
                at += step;
                n -= m_tree[at];
            }
        return at;
    }
    void clear() { m_tree.clear(); }

private:
    static std::size_t lowest(std::size_t i) { return i & (~i + 1); }

    std::vector<int> m_tree;
};

// Makes the insertions put off, in one pass, into items (without holes): each pair is an object
// and its 1-based position among the items with the earlier insertions made (at most one past
// their end). Each insertion, from the last, takes the free place of its position among those the
// later ones left; the items fill the others in their order.
template <class P>
void MakeInsertions(std::vector<P>& items, std::vector<std::pair<P, int>>& pending)
{
    if (pending.empty())
        return;
    const std::size_t total = items.size() + pending.size();
    std::vector<P> merged(total);
    std::vector<bool> placed(total, false);
    CSlotCounts free;
    free.fill(total);
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        const std::size_t slot = free.nth(it->second);
        merged[slot] = std::move(it->first);
        placed[slot] = true;
        free.add(slot, -1);
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < total; ++i)
        if (!placed[i])
            merged[i] = std::move(items[next++]);
    items = std::move(merged);
    pending.clear();
}
