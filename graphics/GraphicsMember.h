#pragma once
// CGraphicsMember: the drawable line of a member in one result case: its axis at the result's
// stations, moved by the translations there times the distortion factor (the displacement scale
// it was built with), and, for contours, a texture coordinate per station. CGraphicsCable does
// the same for a cable, its stations evenly along its chord between its displaced nodes.
//
// Built once per result case and displacement scale and kept by the scene; the texture
// coordinates are set again whenever the shown result or its range changes.
#include "QMTCore/Point3D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CElement;
class CResult;
class CResultCase;

// The texture coordinate of a value in the colours' range from rangeMin (blue, 0) to rangeMax
// (red, 1), clamped to 0 .. 1. A range of no width colours every value red, unless the range is
// 0 (nothing acts), which colours blue.
double ContourCoordinate(double value, double rangeMin, double rangeMax);

class CGraphicsMember
{
public:
    // Without a result the member is its straight line between its nodes. maxPoints above 1
    // takes at most that many of the result's stations, evenly from end to end (large models,
    // where each member is a few pixels long).
    CGraphicsMember(const CElement& element, const CResultCase* resultCase, double distortion, int maxPoints = 0);
    virtual ~CGraphicsMember() = default;

    std::uint32_t elementId() const { return m_id; }
    double distortionFactor() const { return m_distortion; }
    bool hasResult() const { return m_hasResult; }
    const std::vector<CPoint3D>& points() const { return m_points; }
    // One per point while contours are on; empty otherwise.
    const std::vector<double>& textureCoords() const { return m_coords; }

    // Texture coordinates of the graph type's values at the stations in the range (rangeMin at
    // blue, rangeMax at red); contour off, or no result, clears them.
    void SetupTextureCoords(double rangeMin, double rangeMax, int graphType, const CResult* result, bool contour);
    // The value of the graph type at point k of the line (0-based).
    double pointValue(const CResult& result, int graphType, std::size_t k) const
    {
        return value(result, graphType, k < m_stations.size() ? m_stations[k] : int(k) + 1);
    }
    // Emits the line as segments into a running GL_LINES run, with its texture coordinates when
    // it has them.
    void Draw() const;

protected:
    // The value of the graph type at a station (1-based).
    virtual double value(const CResult& result, int graphType, int station) const;

    const CElement* element() const;
    std::uint32_t m_id = 0;
    double m_distortion = 0.0;
    bool m_hasResult = false;
    std::vector<CPoint3D> m_points;
    std::vector<int> m_stations; // the result location of each point
    std::vector<double> m_coords;
};

class CGraphicsCable : public CGraphicsMember
{
public:
    CGraphicsCable(const CElement& element, const CResultCase* resultCase, double distortion);

protected:
    double value(const CResult& result, int graphType, int station) const override;
};
