#pragma once
// The plain Windows types and message bases the program is written against.
#include <cstdint>

using UINT = unsigned int;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;
using DWORD_PTR = std::uintptr_t;

// A point in screen or client pixels.
struct POINT
{
    long x = 0;
    long y = 0;
};

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// The window messages the program sends itself beside its private ones.
constexpr UINT WM_CLOSE = 0x0010;

constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// 0x00BBGGRR, as the colour settings store them.
constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c)
{
    return int(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c)
{
    return int((c >> 16) & 0xFF);
}
