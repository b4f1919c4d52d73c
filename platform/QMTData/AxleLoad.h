#pragma once
// CAxleLoad: one axle of a truck: its load (negative acts along -Y, downwards) and its offset from
// the truck's first axle.
class CAxleLoad
{
public:
    CAxleLoad() = default;
    CAxleLoad(double magnitude, double offset) : magnitude(magnitude), offset(offset) {}
    virtual ~CAxleLoad() = default;
    CAxleLoad(const CAxleLoad&) = default;
    CAxleLoad& operator=(const CAxleLoad&) = default;
    bool operator==(const CAxleLoad&) const = default;

    double magnitude = 0.0;
    double offset = 0.0;
};
