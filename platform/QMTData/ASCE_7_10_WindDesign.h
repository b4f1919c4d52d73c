#pragma once
// The ASCE 7-10 wind criteria of a wind or ice service case (directional procedure): the
// building's exposure, enclosure and plan dimensions, and the advanced settings of the
// topographic effect, the large-volume reduction and the air density. Lengths in inches, areas in
// square inches, volumes in cubic inches, the air density as a unit weight in kip/in^3.
class ibfstream;
class obfstream;

class CASCE_7_10_WindDesign
{
public:
    // Exposure category 0 to 2 (B, C, D) and enclosure class 0 partially enclosed, 1 enclosed.
    int exposureCategory = 1;
    int enclosure = 1;
    double projectedWidth = 0.0; // B, the width normal to the wind
    double sideLength = 0.0;     // L, the length along the wind
    // Sign of the internal pressure coefficient: -1 inward, 0 none, +1 outward.
    double internalPressure = 1.0;
    // The roof pressures use the second value of the standard's pairs.
    bool roofSecondValue = false;

    double Kd = 0.85; // directionality factor
    bool topographicEffects = false;
    int hillShape = 0; // 0 2-D escarpment, 1 2-D ridge, 2 3-D axisymmetric hill
    double H = 0.0;    // height of the hill or escarpment
    double Lh = 0.0;   // distance upwind of the crest to half the height
    double x = 0.0;    // distance from the crest to the site: negative upwind, positive downwind
    bool largeVolumeReduction = false;
    double Vi = 0.0;  // unpartitioned internal volume
    double Aog = 0.0; // total area of openings
    bool airDensityAdjustment = false;
    double airDensity = 0.0;

    bool operator==(const CASCE_7_10_WindDesign&) const = default;

    // The multipliers of the topographic factor at height z above ground; all 0 where the hill
    // or escarpment has no effect (topographic effects off, H/Lh below 0.2, or H below 60 ft in
    // exposure B and below 15 ft in C and D).
    struct TopographicFactors
    {
        double K1 = 0.0, K2 = 0.0, K3 = 0.0;
        double Kzt = 1.0; // (1 + K1 K2 K3)^2
    };
    TopographicFactors topographicFactors(double z) const;
    // Topographic factor Kzt at height z above ground (1 without topographic effects).
    double Kzt(double z) const { return topographicFactors(z).Kzt; }
    // Velocity pressure exposure coefficient Kz at height z (the standard's 15 ft minimum).
    double Kz(double z) const;
    // Reduction factor Ri of the internal pressure of a large partially enclosed volume (1 else).
    double Ri() const;
    // Coefficient of the velocity pressure formula qz = c * Kz * Kzt * Kd * V^2 (psf, mph).
    double velocityPressureCoefficient() const;
    // Internal pressure coefficient GCpi with its sign (0 when the sign is none).
    double GCpi() const;

    void write(obfstream& out) const;
    // Reads what write() wrote; a failed stream or an out-of-range value leaves the stream failed.
    void read(ibfstream& in);
};
