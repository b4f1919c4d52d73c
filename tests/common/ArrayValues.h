#pragma once
// Arrays of values for tests: a CTArray from a list, and the values of a CTArray as a vector that
// GoogleTest compares and prints.
#include "toolkit/core/TArray.h"

#include <initializer_list>
#include <vector>

namespace bvtest {

template <class T>
CTArray<T> arrayOf(std::initializer_list<T> values)
{
    CTArray<T> a;
    for (const T& v : values)
        a.Add(v);
    return a;
}

template <class T>
std::vector<T> valuesOf(const CTArray<T>& a)
{
    std::vector<T> out;
    for (int i = a.lower; i < a.lower + a.count; ++i)
        out.push_back(a[i]);
    return out;
}

} // namespace bvtest
