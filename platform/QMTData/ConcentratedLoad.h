#pragma once
// CConcentratedLoad: what nodal loads and area-side loads share: a force or moment, or an imposed
// settlement or rotation (the type), along or about one global direction, with one magnitude.
// A negative magnitude reverses the load.
#include "QMTData/Load.h"

class CConcentratedLoad : public CLoad
{
public:
    CConcentratedLoad() = default;
    explicit CConcentratedLoad(const QString& name) : CLoad(name) {}

    ETNodalLoad type() const { return m_type; }
    void type(int type);
    ETDirection direction() const { return m_direction; }
    // Only a single direction bit is taken.
    void direction(int direction);
    double magnitude(ETPosition = 0) const { return m_magnitude; }
    void magnitude(double value, ETPosition) { m_magnitude = value; }
    // A value without its position is a mistake (it would read as a getter call).
    void magnitude(double) const = delete;

    bool scaleMagnitude(double factor, double add = 0.0) override;

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    ETNodalLoad m_type = nlLoad;
    ETDirection m_direction = edY;
    double m_magnitude = 0.0;
};
