#pragma once
// CAreaLoad: a pressure on an area that the analysis turns into member loads or plate loads:
// uniform (with its own pressure on the area's corridors), varying linearly along a global axis
// between two points, or an ASCE 7 wind pressure worked out from the load's wind surface, the
// case's wind criteria and the project's design criteria. The area is kept by identifier.
//
// The three magnitude points carry a position (x, y, z) and the pressure there (w): a uniform
// load has its pressure in the first; a linear load varies from the first point to the second.
//
// Copy flags (besides CLoad's): 601 everything but the case and the area, 602 and 605 the type,
// the pressures and the linear variation, 603 the direction and the projected flag, 3101 members
// or plates, 3102 the wind surface, the roof angle and the outward answer.
#include <array>
#include <cstdint>
#include <memory>

#include <QString>

#include "QMTCore/Vector3D.h"
#include "QMTData/Load.h"

class CArea;

class CAreaLoad : public CLoad
{
public:
    enum ETAreaLoadType { altUniform = 0, altLinear = 1, altWind = 2 };
    enum : int { flagDirection = 603, flagPlacement = 3101, flagWindSurface = 3102 };
    // Tolerance of the geometric tests of area loads (inches).
    static constexpr double ALTOL = 1.0e-4;

    CAreaLoad();
    explicit CAreaLoad(const QString& name);

    CData* clone() const override { return new CAreaLoad(*this); }
    ETLoadKind loadKind() const override { return lkArea; }

    CArea* area() const;
    void area(const CArea& area);
    void area(const CArea* area);
    bool hasObject() const override { return area() != nullptr; }
    // Unit normal of the area's plane (zero when there is no area).
    CVector3D areaNormal() const;

    ETAreaLoadType loadType() const { return m_type; }
    void loadType(int type);
    const CVector3D& loadDirection() const { return m_direction; }
    void loadDirection(const CVector3D& direction);

    void getMagnitudes(CVector3D points[3]) const;
    void setMagnitudes(const CVector3D points[3]);
    // Pressure at a magnitude point (position 0 is the uniform pressure).
    double magnitude(ETPosition position = 0) const;
    void magnitude(double value, ETPosition position);
    void magnitude(double) const = delete;
    // Pressure at a point of the area: the uniform pressure, or the linear variation there.
    double magnitudeAtPoint(double x, double y, double z) const;
    // Pressure at boundary point i (from 1) of the area; 0 without an area or out of range.
    double nodeChainMagnitude(int i) const;
    // The member and plate loads generated from the load (index from 0), as the analysis makes
    // them: loads on the members that carry the area, or pressures on the plates of its mesh when
    // the area is meshed and the load goes to plates. They are made when asked for and kept until
    // the load, its area, the members or the mesh change. Not up to date (none to show) while they
    // cannot be made: an area that cannot carry the load, or a mesh being made.
    bool generatedLoadsAreUpToDate() const;
    int generatedMemberLoadCount() const;
    class CMemberLoad* generatedMemberLoad(int i) const;
    int generatedPlanarLoadCount() const;
    class CPlanarLoad* generatedPlanarLoad(int i) const;
    double corridorMagnitude() const { return m_corridor; }
    void corridorMagnitude(double value) { m_corridor = value; }

    bool onProjectedArea() const { return m_projected; }
    void onProjectedArea(bool on) { m_projected = on; }
    // True: the analysis loads the area's plates; false: its members.
    bool loadPlates() const { return m_plates; }
    void loadPlates(bool on) { m_plates = on; }
    bool areaNormalIsOutward() const { return m_outward; }
    void areaNormalIsOutward(bool on) { m_outward = on; }
    // Wind surface 0 to 6 (windAreaNames) and roof angle (radians): the slope of the area's plane,
    // or the stored angle while the load has no area.
    int windSurface() const { return m_windSurface; }
    void windSurface(int surface);
    double theta() const { return planeSlope(); }
    void theta(double angle) { m_theta = angle; }
    // The angle the area's plane makes with the horizontal.
    double planeSlope() const;

    // Directions the load may act in: the global axes that do not lie in the area's plane and are
    // not its normal, then the area's normal.
    int directionAxisCount() const;
    QString directionAxisName(int i) const;
    CVector3D directionAxisDirection(int i) const;
    // Index of the offered direction along v (either sense), -1 when none; the angle between them
    // goes to angle when given.
    int directionAxisIndex(const CVector3D& v, double* angle = nullptr) const;
    // Axes a linear variation may run along: the global axes with a part in the area's plane.
    int linearAxisCount() const;
    QString linearAxisName(int i) const;
    CVector3D linearAxisDirection(int i) const;
    int linearAxisIndex(const CVector3D& v) const;

    // ASCE 7-10 wind pressures on the area (kip/in^2, positive pressing on the surface from
    // outside): the external pressure of the surface and the internal pressure of the enclosure.
    // Both are 0 when the load's case is not a wind case.
    void setupWindPressures(double& external, double& internal) const;
    QString getWindDescription(bool showUnits) const;

    bool scaleMagnitude(double factor, double add = 0.0) override;
    // Makes the direction and the linear axis ones the area offers.
    void chooseGoodDirections();

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    // Fields: 3 the area's name, 4 the type, 5 the uniform pressure.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    // The global axes (0 X, 1 Y, 2 Z) offered as directions and as linear axes.
    std::array<int, 3> offeredDirections(int& count) const;
    std::array<int, 3> offeredLinearAxes(int& count) const;

    struct SGenerated;
    // The generated loads are those of the state whose fingerprint they carry.
    std::uint64_t generationFingerprint() const;

    // Shared between copies: it is only ever replaced, never changed.
    mutable std::shared_ptr<const SGenerated> m_generated;
    ETAreaLoadType m_type = altUniform;
    CVector3D m_direction{0.0, -1.0, 0.0};
    std::array<CVector3D, 3> m_points{};
    double m_corridor = 0.0;
    bool m_projected = false;
    bool m_plates = false;
    bool m_outward = true;
    int m_windSurface = 0;
    double m_theta = 0.0;
};
