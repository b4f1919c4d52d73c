#pragma once
// CRigidDiaphragmLoad: three forces and three moments on a rigid diaphragm, acting at a location
// node that lies in the diaphragm's plane. Both the diaphragm and the node are kept by identifier.
//
// Copy flags (besides CLoad's): 601 the diaphragm, 605 the six magnitudes, 1600 the location node.
#include <array>
#include <cstdint>

#include "QMTData/Load.h"

class CNode;
class CRigidDiaphragm;

class CRigidDiaphragmLoad : public CLoad
{
public:
    enum : int { flagDiaphragm = 601, flagLocation = 1600 };

    CRigidDiaphragmLoad() = default;
    explicit CRigidDiaphragmLoad(const QString& name) : CLoad(name) {}

    CData* clone() const override { return new CRigidDiaphragmLoad(*this); }
    ETLoadKind loadKind() const override { return lkRigidDiaphragm; }

    CRigidDiaphragm* diaphragm() const;
    void diaphragm(const CRigidDiaphragm* diaphragm);
    void diaphragm(const CRigidDiaphragm& diaphragm) { this->diaphragm(&diaphragm); }
    CNode* location() const;
    void location(const CNode* node);
    void location(const CNode& node) { location(&node); }
    bool hasObject() const override { return diaphragm() != nullptr; }

    // Magnitude along or about direction 1, 2, 4, 8, 16 or 32 (0 for another code).
    double rdl_magnitude(int direction) const;
    void rdl_magnitude(double value, int direction);
    void rdl_magnitude(double) const = delete;

    bool scaleMagnitude(double factor, double add = 0.0) override;

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    // Fields: 3 the diaphragm's name, 4 the location node's name.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    std::uint32_t m_locationId = 0;
    std::array<double, 6> m_magnitudes{};
};
