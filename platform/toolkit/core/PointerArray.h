#pragma once
// TPointerArray: a one-based, growable array of pointers that may own the objects it points to.
//
// The fields are public and in this order because the libraries pass the array across their
// interfaces and callers read the count directly. Element i (lower <= i < lower + count) lives in
// slot i - lower; the slots at and beyond count are never read. An owning array deletes its objects
// through their (virtual) destructors when it is emptied or destroyed. The slot block is not
// named "slots": Qt's keyword macro of that name would break every file that includes Qt first.
#include <climits>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

template <class T>
class TPointerArray
{
public:
    // What IndexOf and Find answer for a pointer that is not stored; never a valid index.
    static constexpr int absent = INT_MIN; // 0x80000000
    // Largest upper bound a growth step may reach.
    static constexpr std::int32_t maxUpper = INT_MAX - 1;

    std::int32_t ownsElements = 0; // 1: deletes its objects when emptied or destroyed
    std::int32_t lower = 1;        // index of the first element; always 1
    std::int32_t upper = 25;       // index of the last slot of the slot block
    std::int32_t growBy = 50;      // slots added when a full array receives another pointer
    std::int32_t count = 0;        // pointers stored
    T** slotBlock = nullptr;       // upper - lower + 1 slots, owned
    bool sorted = true;            // cleared by every append; nothing reads it

    // An empty array that does not own its elements.
    TPointerArray() { slotBlock = new T*[std::size_t(upper - lower + 1)]; }
    // An empty array that owns its elements when owns is nonzero.
    explicit TPointerArray(int owns) : ownsElements(owns ? 1 : 0)
    {
        slotBlock = new T*[std::size_t(upper - lower + 1)];
    }

    // Copying takes the other's bounds, ownership, count, growth step and sorted flag. An owning copy
    // holds copies of the other's objects (made with their clone() when they have one, otherwise
    // with their copy constructor), so the two arrays never delete the same object; a non-owning
    // copy holds the same pointers.
    TPointerArray(const TPointerArray& other) { copyFrom(other); }
    TPointerArray& operator=(const TPointerArray& other)
    {
        if (this != &other) {
            TPointerArray copy(other); // made first: a failed copy leaves this array as it was
            *this = std::move(copy);
        }
        return *this;
    }

    // Moving hands the slot block (and ownership of the objects) over; the source is left empty
    // without a block, and grows a new one on its next append.
    TPointerArray(TPointerArray&& other) noexcept { take(other); }
    TPointerArray& operator=(TPointerArray&& other) noexcept
    {
        if (this != &other) {
            Clear();
            delete[] slotBlock;
            take(other);
        }
        return *this;
    }

    ~TPointerArray()
    {
        RemoveAll(2);
        delete[] slotBlock;
    }

    // Appends p; a null pointer is refused (false, nothing changes).
    bool Add(T* p) { return p ? Append(p) : false; }

    // Appends p, null included; false (nothing changes) when the array is full and cannot grow.
    bool Append(T* p)
    {
        if (count >= capacity() && !Grow())
            return false;
        slotBlock[count] = p;
        ++count;
        sorted = false;
        return true;
    }

    // Enlarges the slot block by the growth step; false (block unchanged) when the step is 0 or the
    // upper bound is at its limit.
    bool Grow()
    {
        if (growBy <= 0)
            return false;
        const std::int64_t sum = std::int64_t(upper) + growBy;
        const std::int32_t newUpper = sum >= INT_MAX ? maxUpper : std::int32_t(sum);
        const std::int64_t newCapacity = std::int64_t(newUpper) - lower + 1;
        if (std::int64_t(newUpper) - lower >= INT_MAX || newCapacity <= capacity())
            return false;
        T** block = new T*[std::size_t(newCapacity)];
        for (std::int32_t i = 0; i < count; ++i)
            block[i] = slotBlock[i];
        delete[] slotBlock;
        slotBlock = block;
        upper = newUpper;
        return true;
    }

    // The element at index when lower <= index < lower + count, else null.
    T* GetAt(int index) const
    {
        if (index < lower || std::int64_t(index) >= std::int64_t(lower) + count)
            return nullptr;
        return slotBlock[index - lower];
    }
    T* operator[](int index) const { return GetAt(index); }

    // Index of the first slot holding p (null included), or absent.
    int IndexOf(const T* p) const
    {
        for (std::int32_t i = 0; i < count; ++i)
            if (slotBlock[i] == p)
                return lower + i;
        return absent;
    }

    // Index of p, or absent when p is null or not stored.
    int Find(const T* p) const { return p ? IndexOf(p) : absent; }

    // Empties the array, keeping the slot block. Mode 0 forgets the pointers, 1 deletes the objects
    // (even when the array does not own them), 2 does as the ownership says.
    void RemoveAll(int mode)
    {
        if (!slotBlock)
            return;
        if (mode == 2)
            mode = ownsElements;
        for (std::int32_t i = 0; i < count; ++i) {
            if (mode == 1)
                delete slotBlock[i];
            slotBlock[i] = nullptr;
        }
        count = 0;
    }

    // Empties the array as the ownership says.
    void Clear() { RemoveAll(2); }

    // Removes the first occurrence of p and deletes the object, whatever the ownership says; nothing
    // when p is null or not stored.
    void Delete(T* p)
    {
        if (!p)
            return;
        const int index = IndexOf(p);
        if (index == absent)
            return;
        removeSlot(index - lower);
        delete p;
    }

    // Removes the element at index (lower <= index < lower + count; nothing otherwise), deleting it
    // when the array owns its elements.
    void RemoveAt(int index)
    {
        if (index < lower || std::int64_t(index) >= std::int64_t(lower) + count)
            return;
        T* p = slotBlock[index - lower];
        removeSlot(index - lower);
        if (ownsElements)
            delete p;
    }

    std::int32_t capacity() const { return slotBlock ? upper - lower + 1 : 0; }

private:
    void removeSlot(std::int32_t position)
    {
        for (std::int32_t i = position; i + 1 < count; ++i)
            slotBlock[i] = slotBlock[i + 1];
        --count;
        slotBlock[count] = nullptr;
    }

    static T* copyElement(const T* p)
    {
        if (!p)
            return nullptr;
        if constexpr (requires { p->clone(); })
            return p->clone();
        else if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
            return new T(*p);
        else
            throw std::logic_error("TPointerArray: an owning copy needs copyable elements");
    }

    void copyFrom(const TPointerArray& other)
    {
        const std::int32_t n = other.capacity() > 0 ? other.capacity() : 1;
        auto block = std::make_unique<T*[]>(std::size_t(n));
        std::int32_t made = 0;
        try {
            for (; made < other.count; ++made)
                block[made] = other.ownsElements ? copyElement(other.slotBlock[made]) : other.slotBlock[made];
        } catch (...) {
            if (other.ownsElements)
                for (std::int32_t i = 0; i < made; ++i)
                    delete block[i];
            throw;
        }
        ownsElements = other.ownsElements;
        lower = other.lower;
        upper = other.slotBlock ? other.upper : other.lower;
        growBy = other.growBy;
        count = other.count;
        sorted = other.sorted;
        slotBlock = block.release();
    }

    void take(TPointerArray& other) noexcept
    {
        ownsElements = other.ownsElements;
        lower = other.lower;
        upper = other.upper;
        growBy = other.growBy;
        count = other.count;
        slotBlock = other.slotBlock;
        sorted = other.sorted;
        other.slotBlock = nullptr;
        other.count = 0;
        other.upper = other.lower - 1;
    }
};
