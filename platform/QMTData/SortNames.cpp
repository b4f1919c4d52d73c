/*
 * Walks both names side by side, comparing digit runs as numbers and other characters by
 * case-folded code. The first real difference decides; smaller ones are only remembered in tie and
 * count when everything else is equal.
 */
#include "QMTData/SortNames.h"

namespace {

// The digits of a run with its leading zeros taken off.
QStringView significant(QStringView digits)
{
    // The last digit always stays, so "000" becomes "0".
    int i = 0;
    while (i + 1 < digits.size() && digits[i] == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

int sortNames(const QString& a, const QString& b)
{
    int i = 0, j = 0;
    int tie = 0; // decides names that are equal but for case or leading zeros
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            const QStringView da = significant(QStringView(a).mid(i, ei - i));
            const QStringView db = significant(QStringView(b).mid(j, ej - j));
            // Without leading zeros the longer run is the larger number. No conversion takes
            // place, so runs of any length cannot overflow.
            if (da.size() != db.size())
                return da.size() < db.size() ? -1 : 1;
            if (const int c = da.compare(db); c != 0)
                return sign(c);
            // "N02" against "N2" gives 1 here. Only the first such difference is kept.
            if (tie == 0)
                tie = sign((ei - i) - (ej - j)); // more leading zeros go after
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca.unicode() < cb.unicode() ? -1 : 1;
        if (tie == 0 && a[i] != b[j])
            tie = a[i].unicode() < b[j].unicode() ? -1 : 1;
        ++i;
        ++j;
    }
    // One name is the beginning of the other, and the shorter goes first whatever tie says.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return tie;
}
