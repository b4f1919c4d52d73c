#pragma once
// True when two lists of owned objects hold equal objects (CData::isEqual) in the same order.
#include <memory>
#include <vector>

template <class A, class B>
bool objectsEqual(const std::vector<std::unique_ptr<A>>& a, const std::vector<std::unique_ptr<B>>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i]->isEqual(*b[i]))
            return false;
    return true;
}
