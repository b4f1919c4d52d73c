#pragma once
// CDesignCriteria: the project's design criteria: the vertical and north axes, the occupancy
// category, the static analysis method, the ASCE 7 wind and seismic data, the automatic design
// checks, the results the design exports, and the node tolerance. Lengths in inches.
//
// Copy flags (besides CData's): 700 the axes and the analysis settings (vertical and north axes,
// occupancy, static analysis, node tolerance, export results), 701 the wind data, 702 the seismic
// data, 703 the design-check settings.
#include <array>

#include "QMTData/Data.h"
#include "QMTData/LoadTypes.h"

class CDesignCriteria : public CData
{
public:
    enum : int { flagGeneral = 700, flagWind = 701, flagSeismic = 702, flagDesign = 703 };

    CDesignCriteria() = default;
    CData* clone() const override { return new CDesignCriteria(*this); }

    // Vertical axis 0 X, 1 Y, 2 Z; north one of the four horizontal directions.
    int getVerticalDirection() const { return m_vertical; }
    void setVerticalDirection(int axis);
    ETNorthDirection getNorthAxis() const { return m_north; }
    void setNorthAxis(int north);
    int occupancyCategory() const { return m_occupancy; }
    void setOccupancyCategory(int category);
    ETStaticAnalysisType staticAnalysisType() const { return m_staticAnalysis; }
    void setStaticAnalysisType(int type);
    // Nodes closer than this are one node; held from 0.001 to 36 inches.
    double nodeTolerance() const { return m_nodeTolerance; }
    void setNodeTolerance(double tolerance);

    // Wind (ASCE 7).
    double getGroundElevation() const { return m_groundElevation; }
    void setGroundElevation(double v) { m_groundElevation = v; }
    double getWindRoofHeight() const { return m_roofHeight; }
    void setWindRoofHeight(double v) { m_roofHeight = v; }
    double getWindSpeed() const { return m_windSpeed; } // miles per hour
    void setWindSpeed(double v) { m_windSpeed = v; }
    double getWindGustFactor() const { return m_gustFactor; }
    void setWindGustFactor(double v) { m_gustFactor = v; }
    bool isHurricaneProne() const { return m_hurricaneProne; }
    void setHurricaneProne(bool on) { m_hurricaneProne = on; }

    // Seismic (ASCE 7).
    double getSDS() const { return m_SDS; }
    void setSDS(double v) { m_SDS = v; }
    int seismicCategory() const { return m_seismicCategory; }
    void setSeismicCategory(int category);
    bool isSeismicTypeFive() const { return m_seismicTypeFive; }
    void setSeismicTypeFive(bool on) { m_seismicTypeFive = on; }
    double getOmega0(int axis) const;
    void setOmega0(int axis, double v);
    double seismicRho(int axis) const;
    void setSeismicRho(int axis, double v);

    // Design checks.
    bool autoCreateDesignGroups() const { return m_autoGroups; }
    void setAutoCreateDesignGroups(bool on) { m_autoGroups = on; }
    bool autoCreateStressCheckGroups() const { return m_autoStressChecks; }
    void setAutoCreateStressCheckGroups(bool on) { m_autoStressChecks = on; }
    bool autoCreateConnectionGroups() const { return m_autoConnections; }
    void setAutoCreateConnectionGroups(bool on) { m_autoConnections = on; }
    int designMode() const { return m_designMode; }
    void setDesignMode(int mode);
    bool useMetricRebar() const { return m_metricRebar; }
    void setUseMetricRebar(bool on) { m_metricRebar = on; }
    // Results the design works on: 0 the service cases, 1 the design combinations.
    int exportResultsType() const { return m_exportResults; }
    void setExportResultsType(int type);
    bool useCombinationsForDesign() const { return m_exportResults != 0; }
    // Results the connection design works on: 0 service, otherwise factored.
    int connectionResults = 0;

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    int m_vertical = 1;
    ETNorthDirection m_north = ndPlusX;
    int m_occupancy = 1;
    ETStaticAnalysisType m_staticAnalysis = saFirstOrder;
    double m_nodeTolerance = 0.01;
    double m_groundElevation = 0.0;
    double m_roofHeight = 0.0;
    double m_windSpeed = 115.0;
    double m_gustFactor = 0.85;
    bool m_hurricaneProne = false;
    double m_SDS = 0.0;
    int m_seismicCategory = 0;
    bool m_seismicTypeFive = false;
    std::array<double, 3> m_omega0{2.5, 2.5, 2.5};
    std::array<double, 3> m_rho{1.0, 1.0, 1.0};
    bool m_autoGroups = false;
    bool m_autoStressChecks = false;
    bool m_autoConnections = false;
    int m_designMode = 0;
    bool m_metricRebar = false;
    int m_exportResults = 0;
};
