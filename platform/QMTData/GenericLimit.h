#pragma once
// CGenericLimit: one stress limit of a generic stress check: whether the stress is checked, the
// tension limit and the compression limit (negative), in ksi.
struct CGenericLimit
{
    int check = 1;
    double tension = 20.0;
    double compression = -20.0;

    bool operator==(const CGenericLimit&) const = default;
};
