#pragma once
// CNormalCopy: while it lives, no copy flag is marked (a copy or modify takes every field); the
// caller's marked flags come back when it goes.
#include "QMTData/Data.h"

#include <vector>

class CNormalCopy
{
public:
    CNormalCopy() : m_flags(CData::copyFlagSet()) { CData::resetCopyFlags(); }
    ~CNormalCopy() { CData::setCopyFlagSet(m_flags); }
    CNormalCopy(const CNormalCopy&) = delete;
    CNormalCopy& operator=(const CNormalCopy&) = delete;

private:
    std::vector<int> m_flags;
};
