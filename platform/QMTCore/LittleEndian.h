#pragma once
// The byte order of the binary streams: every integer and floating-point value is stored
// little-endian, whatever the machine, so project files and clipboard data move between machines.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace littleEndian {

// Stores the sizeof(T) bytes of v, least significant first.
template <class T>
requires std::is_integral_v<T>
inline void store(T v, unsigned char* out)
{
    auto u = static_cast<std::make_unsigned_t<T>>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out[i] = static_cast<unsigned char>(u & 0xFFu);
        if constexpr (sizeof(T) > 1)
            u = static_cast<decltype(u)>(u >> 8);
    }
}

// The value whose bytes, least significant first, are in[0 .. sizeof(T) - 1].
template <class T>
requires std::is_integral_v<T>
inline T load(const unsigned char* in)
{
    std::make_unsigned_t<T> u = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) {
        if constexpr (sizeof(T) > 1)
            u = static_cast<decltype(u)>(u << 8);
        u = static_cast<decltype(u)>(u | in[i]);
    }
    return static_cast<T>(u);
}

} // namespace littleEndian
