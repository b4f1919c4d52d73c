#pragma once
// The natural order of names, as every list of names sorts them: runs of digits compare by their
// value, so "N2" comes before "N10"; the rest compares without regard to case ("dead" beside
// "Dead"). Names that differ only in case, or in leading zeros, still get a fixed order.
#include <QString>

// Negative when a goes before b, 0 when they are the same text, positive otherwise.
int sortNames(const QString& a, const QString& b);
