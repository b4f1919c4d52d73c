#pragma once
// CPlanarLoad: a load on a plate element: a uniform pressure, a pressure at each corner node, a
// hydrostatic pressure from a fluid level and density along a global axis, a pressure varying
// linearly along a global axis between two coordinates, a temperature change in the plate's
// plane or a temperature gradient through its thickness. Pressures act normal to the plate in
// its local system; a negative value reverses them. The two across-the-mesh types keep their
// definition and work out the pressure at each corner from the plate's node positions.
//
// Copy flags: those of CLoad (602 the type, 605 the magnitudes and every definition behind them).
#include <array>

#include "QMTData/ElementLoad.h"

class CPlanar;

class CPlanarLoad : public CElementLoad
{
public:
    CPlanarLoad() = default;
    explicit CPlanarLoad(const QString& name) : CElementLoad(name) {}

    CData* clone() const override { return new CPlanarLoad(*this); }
    ETLoadKind loadKind() const override { return lkPlanar; }
    ETElement elementKind() const override { return eePlanar; }

    CPlanar* planar() const;
    void planar(const CPlanar& plate);
    void planar(const CPlanar* plate);
    bool hasObject() const override { return planar() != nullptr; }
    // A load made for a plate that is not one of the model's (a plate of an area's mesh, kept by
    // whoever made the load, which outlives it): planar() answers that plate.
    void onMeshPlate(const CPlanar* plate) { m_meshPlate = plate; }

    ETPlanarLoad type() const { return m_type; }
    void type(int type);
    // Pressure (or temperature) at corner position 0 to 3. A uniform load answers the same value
    // at every corner; the across-the-mesh types answer the pressure worked out for the corner.
    double magnitude(ETPosition position = 0) const;
    void magnitude(double value, ETPosition position);
    void magnitude(double) const = delete;
    bool isUniform() const { return m_uniform; }
    void setUniform(bool on);

    // Hydrostatic pressure: zero at the fluid level and above it, (level - coordinate) * density
    // below it, along global axis 0 X, 1 Y, 2 Z. Makes the load hydrostatic.
    void setHydrostatic(int axis, double density, double level);
    // Pressure varying linearly from startPressure at startCoordinate to endPressure at
    // endCoordinate along a global axis (held beyond the two). Makes the load linear across mesh.
    void setLinearVarying(int axis, double startPressure, double endPressure, double startCoordinate,
                          double endCoordinate);
    void setThermalIncrease(double change);
    void setThermalGradient(double gradient);

    int axis() const { return m_axis; }
    double fluidLevel() const { return m_level; }
    double density() const { return m_density; }
    double startCoordinate() const { return m_startCoordinate; }
    double endCoordinate() const { return m_endCoordinate; }
    double startPressure() const { return m_startPressure; }
    double endPressure() const { return m_endPressure; }

    bool scaleMagnitude(double factor, double add = 0.0) override;

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    // Fields: 3 the plate's name, 4 the type's name, 5 the pressure at the first corner.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    // Pressure of the across-the-mesh definition at a corner (0 when the plate has no such node).
    double meshPressure(ETPosition position) const;

    const CPlanar* m_meshPlate = nullptr;
    ETPlanarLoad m_type = plUniform;
    std::array<double, 4> m_magnitudes{};
    bool m_uniform = true;
    int m_axis = 1;
    double m_level = 0.0;
    double m_density = 0.0;
    double m_startCoordinate = 0.0;
    double m_endCoordinate = 0.0;
    double m_startPressure = 0.0;
    double m_endPressure = 0.0;
};
