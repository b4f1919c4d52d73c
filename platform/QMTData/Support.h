#pragma once
// CSupport: the fixity of a support, one ETDirection bit per fixed direction (the support code).
#include "QMTData/Direction.h"

class obfstream;
class ibfstream;

class CSupport
{
public:
    CSupport() = default;
    explicit CSupport(int code) : m_code(code & edAll) {}

    int code() const { return m_code; }
    void code(int c) { m_code = c & edAll; }
    // Fixes or frees every direction of the bit set dirs.
    void fixSupport(int dirs) { m_code |= dirs & edAll; }
    void freeSupport(int dirs) { m_code &= ~dirs & edAll; }
    // True when every direction of dirs is fixed (free).
    bool isFixed(int dirs) const { return dirs != 0 && (m_code & dirs) == (dirs & edAll); }
    bool isFree(int dirs) const { return (m_code & dirs) == 0; }
    // Fixed in the three translations and free in the rotations.
    bool isPinned() const { return m_code == edTranslations; }

    // Takes the fixity of the directions dirs from src; the others stay.
    void takeDirections(const CSupport& src, int dirs) { m_code = (m_code & ~dirs) | (src.m_code & dirs); }

    bool operator==(const CSupport&) const = default;

    void write(obfstream& out) const;
    // Fails the stream for a code outside 0 .. 63.
    bool read(ibfstream& in);

private:
    int m_code = 0;
};
