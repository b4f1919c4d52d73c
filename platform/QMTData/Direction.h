#pragma once
// The six directions as bit codes (ETDirection) and their 0-based order.
//
// Bits: 1 along X, 2 along Y, 4 along Z, 8 about X, 16 about Y, 32 about Z; 63 all six. For member
// quantities the same bits name the local axes x, y, z. The 0-based order d = 0 .. 5 (X, Y, Z
// displacement, then X, Y, Z rotation) maps to the bits by IntToETDir.
enum ETDirection : int {
    edNone = 0,
    edX = 1,
    edY = 2,
    edZ = 4,
    edRX = 8,
    edRY = 16,
    edRZ = 32,
    edTranslations = 7,
    edRotations = 56,
    edAll = 63
};

// The direction bit of 0-based direction d (0 .. 5); edNone outside.
inline int IntToETDir(int d)
{
    return d >= 0 && d < 6 ? 1 << d : edNone;
}

// The 0-based order of a single direction bit; -1 for anything else.
inline int ETDirToInt(int dir)
{
    for (int d = 0; d < 6; ++d)
        if (dir == 1 << d)
            return d;
    return -1;
}

// The names of the local directions x, y, z, rx, ry, rz, in the 0-based order.
inline constexpr const char* LocalDirName[6] = {"x", "y", "z", "rx", "ry", "rz"};
