#pragma once
// The loads that act along one member in one load case, in the member's local axes: point forces
// and moments, forces and moments distributed linearly over part of the span, and a temperature
// change and gradients over the deformable part. Positions are distances from the member's start.
// Everything is kept exactly, so resultants over any part of the span are exact.
#include <Eigen/Core>

#include <vector>

class CSpanLoads
{
public:
    void addPoint(double s, const Eigen::Vector3d& value, bool moment);
    // Varies linearly from q1 at s1 to q2 at s2 (s1 < s2).
    void addDistributed(double s1, double s2, const Eigen::Vector3d& q1, const Eigen::Vector3d& q2, bool moment);
    // Temperature change, and gradients (degrees per length) along local y and z.
    void addThermal(double change, double gradientY, double gradientZ);
    // Adds every load of other times factor (the loads of a factored sum of cases).
    void addScaled(const CSpanLoads& other, double factor);
    // Adds the loads of other that act on [lo, hi), shifted to start there (a point load at hi
    // too when last is set), and its temperature loads: the loads of one part of a longer span.
    void addPart(const CSpanLoads& other, double lo, double hi, bool last);

    bool empty() const { return mPoints.empty() && mLines.empty() && !hasThermal(); }
    bool hasThermal() const { return mChange != 0.0 || mGradY != 0.0 || mGradZ != 0.0; }
    bool hasDistributed() const { return !mLines.empty(); }
    double temperatureChange() const { return mChange; }
    double gradientY() const { return mGradY; }
    double gradientZ() const { return mGradZ; }

    // Force and moment about the point 'about' on the member's axis of the loads between lo and hi.
    // Point loads exactly at lo or hi count when the matching flag is set.
    void resultant(double lo, double hi, bool withLo, bool withHi, double about, Eigen::Vector3d& force,
                   Eigen::Vector3d& moment) const;
    // Positions strictly inside (lo, hi) where a load starts, ends or acts, appended unsorted.
    void breakpoints(double lo, double hi, std::vector<double>& out) const;

    // The point loads and the distributed loads (q1 + slope (s - s1) over [s1, s2]) as they are kept.
    struct Point
    {
        double s;
        Eigen::Vector3d value;
        bool moment;
    };
    struct Line
    {
        double s1, s2;
        Eigen::Vector3d q1, slope;
        bool moment;
    };
    const std::vector<Point>& points() const { return mPoints; }
    const std::vector<Line>& lines() const { return mLines; }

private:
    std::vector<Point> mPoints;
    std::vector<Line> mLines;
    double mChange = 0.0, mGradY = 0.0, mGradZ = 0.0;
};
