#pragma once
// SRebarSet: a number of reinforcing bars of one size (an entry of RebarSizeName).
#include <QString>

struct SRebarSet
{
    int count = 0;
    int size = 0;

    // "4-#8"; with none (count not above 0) "-None-", or an empty text when emptyIfNone.
    QString text(bool emptyIfNone) const;
    bool operator==(const SRebarSet&) const = default;
};
