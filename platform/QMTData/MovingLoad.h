#pragma once
// CMovingLoad: a truck moving along one member of a chain of members; a moving-load case holds
// one per member of the chain, in travel order, all with the same truck. The path member is kept
// by identifier (see CLoad).
//
// Copy flags (besides CLoad's): 601 the truck, the direction and the reversible flag.
#include "QMTData/Load.h"
#include "QMTData/Truck.h"

class CMember;

class CMovingLoad : public CLoad
{
public:
    CMovingLoad() = default;
    CMovingLoad(const QString& name, const CMember& member, int direction = edY);

    CData* clone() const override { return new CMovingLoad(*this); }
    ETLoadKind loadKind() const override { return lkMoving; }

    CMember* member() const;
    void member(const CMember* member);
    void member(const CMember& member) { this->member(&member); }
    bool hasObject() const override { return member() != nullptr; }

    ETDirection direction() const { return m_direction; }
    void direction(int direction);
    const CTruck& truck() const { return m_truck; }
    void setTruck(const CTruck& truck) { m_truck = truck; }
    // The truck travels both ways.
    bool reversible() const { return m_reversible; }
    void setReversible(bool on) { m_reversible = on; }
    bool hasUniformLoad() const { return m_truck.uniformLoad() != 0.0; }
    double uniformLoad() const { return m_truck.uniformLoad(); }

    // Moving loads have no magnitude of their own: the truck's stays as it is.
    bool scaleMagnitude(double, double = 0.0) override { return false; }

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    // Fields: 0 the path member's name, 1 "Reversible" or "One Way", 2 the lane load, 3 the
    // truck's name, 7 axle a ("magnitude @ offset"). With showUnit (the fifth argument) 1 the
    // values carry their unit names.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    ETDirection m_direction = edY;
    CTruck m_truck{trHS20};
    bool m_reversible = false;
};
