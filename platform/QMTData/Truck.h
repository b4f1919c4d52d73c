#pragma once
// CTruck: a truck of moving loads: its axle loads, kept in ascending order of offset from the
// first axle, and a uniform lane load, each acting along one direction (normally 2, Y). Type 0 is
// a truck of the user's; types 1 and 2 are the standard trucks (AASHTO HS20-44 and HS15-44).
#include <vector>

#include "QMTData/AxleLoad.h"
#include "QMTData/Data.h"
#include "QMTData/Direction.h"
#include "QMTData/LoadTypes.h"

class CTruck : public CData
{
public:
    // Copy flags (besides CData's): 1900 the axles and the lane load.
    enum : int { flagLoads = 1900 };

    explicit CTruck(ETTruck type = trUser);

    CData* clone() const override { return new CTruck(*this); }

    ETTruck type() const { return m_type; }
    // Makes the truck a standard truck of that type (name, axles and lane load), or an empty user
    // truck for type 0.
    void type(ETTruck type);

    int axleLoads() const { return int(m_axles.size()); }
    // Axle i from 1; null when out of range.
    const CAxleLoad* getAxleLoad(int i) const;
    // Adds an axle, keeping the axles in ascending order of offset.
    void addAxleLoad(double magnitude, double offset, int direction = edY);
    void removeAxleLoads() { m_axles.clear(); }
    // Distance from the first to the last axle.
    double length() const;

    double uniformLoad() const { return m_laneLoad; }
    void uniformLoad(double value, int direction = edY);
    ETDirection direction() const { return m_direction; }

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    ETTruck m_type = trUser;
    std::vector<CAxleLoad> m_axles;
    double m_laneLoad = 0.0;
    ETDirection m_direction = edY;
};
