#pragma once
// CTArray: a one-based (by default), growable array of values with a lower and an upper index
// bound, a fixed growth step and an element count.
//
// The fields are public and in this order because the libraries pass the array across their
// interfaces and callers read the lower bound and the count directly. Element i (lower <= i <= upper)
// lives in slot i - lower; the elements added so far occupy lower .. lower + count - 1. Any index
// outside lower .. upper refers to one shared default element of the element type (a
// value-initialised T, constructed on first use), so an out-of-range read never touches foreign
// memory. Element types only need to be default-constructible and copy-assignable.
#include <climits>
#include <cstdint>
#include <memory>

template <class T>
class CTArray
{
public:
    std::int32_t lower = 1;  // index of the first storage slot
    std::int32_t upper = 5;  // index of the last storage slot; capacity = upper - lower + 1
    std::int32_t growBy = 5; // slots added by one growth step (below 1: the array never grows)
    std::int32_t count = 0;  // elements added so far
    T* data = nullptr;       // capacity slots, owned

    // Largest upper bound a growth step may reach.
    static constexpr std::int32_t maxUpper = INT_MAX - 1;

    CTArray() : data(allocate(capacity())) {}

    // An array with other bounds (for example 0 .. 36 with grow-by 0 for a fixed table of 37
    // entries). An upper bound below lower - 1 is taken as lower - 1 (no slots), so the capacity is
    // never negative.
    CTArray(std::int32_t lowerBound, std::int32_t upperBound, std::int32_t grow)
        : lower(lowerBound), upper(upperBound < lowerBound ? lowerBound - 1 : upperBound), growBy(grow)
    {
        if (std::int64_t(upper) - lower + 1 > INT_MAX)
            upper = std::int32_t(std::int64_t(lower) + INT_MAX - 1);
        data = allocate(capacity());
    }

    CTArray(const CTArray& other) : lower(other.lower), upper(other.upper), growBy(other.growBy), count(other.count)
    {
        std::unique_ptr<T[]> block(allocate(capacity() > 1 ? capacity() : 1));
        copyElements(other, block.get());
        data = block.release();
    }

    // Copies bounds, growth step, count and the elements. The new storage is obtained before the
    // old one is given up, so a failed allocation leaves the target as it was.
    CTArray& operator=(const CTArray& other)
    {
        if (this == &other)
            return *this;
        std::unique_ptr<T[]> block(allocate(other.capacity()));
        copyElements(other, block.get());
        RemoveAll();
        delete[] data;
        lower = other.lower;
        upper = other.upper;
        growBy = other.growBy;
        count = other.count;
        data = block.release();
        return *this;
    }

    ~CTArray()
    {
        RemoveAll();
        delete[] data;
    }

    // Forgets the elements; bounds, growth step and storage stay, so the next Add starts again at
    // the lower bound.
    void RemoveAll() { count = 0; }

    // Appends a copy of value; returns its index (lower + the count before the call), or 0 when the
    // array is full and cannot grow (nothing is added then).
    int Add(const T& value)
    {
        if (count >= capacity() && !Grow())
            return 0;
        data[count] = value;
        ++count;
        return lower + (count - 1);
    }

    // The element at index when lower <= index <= upper (tested against the upper bound, not the
    // count); for any other index the shared default element of T.
    T& operator[](int index)
    {
        if (index < lower || index > upper || !data)
            return defaultElement();
        return data[std::int64_t(index) - lower];
    }
    const T& operator[](int index) const { return const_cast<CTArray&>(*this)[index]; }

    // Enlarges the storage by one growth step; false (and nothing changes) when the step is below 1
    // or the upper bound is already at its limit.
    bool Grow()
    {
        if (growBy < 1)
            return false;
        const std::int64_t sum = std::int64_t(upper) + growBy;
        const std::int32_t newUpper = sum >= INT_MAX ? maxUpper : std::int32_t(sum);
        const std::int64_t newCapacity = std::int64_t(newUpper) - lower + 1;
        if (newCapacity <= capacity() || newCapacity > INT_MAX)
            return false;
        std::unique_ptr<T[]> block(allocate(std::int32_t(newCapacity)));
        for (std::int32_t i = 0; i < count; ++i)
            block[i] = data[i];
        delete[] data;
        data = block.release();
        upper = newUpper;
        return true;
    }

    std::int32_t capacity() const { return upper - lower + 1; }

    // The one element every out-of-range access of this element type refers to.
    static T& defaultElement()
    {
        static T element{};
        return element;
    }

private:
    static T* allocate(std::int32_t n) { return new T[n > 0 ? std::size_t(n) : 0](); }

    void copyElements(const CTArray& other, T* block) const
    {
        for (std::int32_t i = 0; i < other.count; ++i)
            block[i] = other.data[i];
    }
};
