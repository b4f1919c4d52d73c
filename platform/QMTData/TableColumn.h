#pragma once
// CTableColumn: one column of a report table: the field it shows (ETField), its two heading lines
// (the heading, which the user may change, and the unit), its width in characters, the unit kind
// of its values, its sort direction and its decimal places.
#include "QMTData/ReportCodes.h"

#include <QString>

class CTableColumn
{
public:
    int field = 0;
    QString heading1, heading2;
    int width = 0;
    int unit = 26; // ETUnit of the values (unNumber: plain numbers and texts)
    int sort = 0;  // 0 ascending, 1 descending
    // Decimal places of the values; -1 the unit's current ones.
    int decimals = -1;

    // The field's own heading; a column whose heading differs has a custom heading.
    QString standardHeading() const { return FieldHeading(field); }
    bool hasCustomHeading() const { return heading1 != standardHeading(); }
    // 0 names and texts (no decimals), 2 numbers.
    int kind() const { return FieldIsText(field) ? 0 : 2; }
    bool isNumeric() const { return kind() > 1; }

    bool operator==(const CTableColumn&) const = default;
};
