/*
 * Holds the fixed texts that name load cases, loads and design settings, and sorts load-source
 * codes into groups. A caller reads a table by using the code itself as the row number, with no
 * range check in between. The group tests further down compare the same codes as plain numbers.
 * The order of the rows in LoadSourceName, the numbers in those tests and the codes kept by
 * callers therefore have to change together.
 */
#include "QMTData/LoadTypes.h"

// A row holds up to 32 characters and the terminating zero. The compiler refuses a surplus row or
// a longer text, but a dropped row still compiles: later names move up by one and the last row
// becomes an empty text.
const char LoadSourceName[kLoadSources][33] = {
    "Dead Load",               // 0
    "Live Load",               // 1
    "Roof Live Load",          // 2
    "Snow Load",               // 3
    "Rain Load",               // 4
    "Ice Load",                // 5
    "Fluid Load",              // 6
    "Lateral Earth Pressure",  // 7
    "Self-Straining Load",     // 8
    "Flood Load",              // 9
    "Wind +X",                 // 10
    "Wind -X",                 // 11
    "Wind +Y",                 // 12
    "Wind -Y",                 // 13
    "Wind +Z",                 // 14
    "Wind -Z",                 // 15
    "Skewed Wind +X+Y",        // 16
    "Skewed Wind +X-Y",        // 17
    "Skewed Wind -X+Y",        // 18
    "Skewed Wind -X-Y",        // 19
    "Skewed Wind +Y+Z",        // 20
    "Skewed Wind +Y-Z",        // 21
    "Skewed Wind -Y+Z",        // 22
    "Skewed Wind -Y-Z",        // 23
    "Skewed Wind +Z+X",        // 24
    "Skewed Wind +Z-X",        // 25
    "Skewed Wind -Z+X",        // 26
    "Skewed Wind -Z-X",        // 27
    "Seismic +X",              // 28
    "Seismic -X",              // 29
    "Seismic +Y",              // 30
    "Seismic -Y",              // 31
    "Seismic +Z",              // 32
    "Seismic -Z",              // 33
    "Superimposed Dead Load",  // 34
    "Collateral Dead Load",    // 35
    "Reducible Live Load",     // 36
    "Storage Live Load",       // 37
    "Parking Live Load",       // 38
    "Assembly Live Load",      // 39
    "Crane Vertical Load",     // 40
    "Crane Lateral Load",      // 41
    "Crane Longitudinal Load", // 42
    "Impact Load",             // 43
    "Construction Load",       // 44
    "Drifting Snow Load",      // 45
    "Unbalanced Snow Load",    // 46
    "Ponding Load",            // 47
    "Wind on Ice +X",          // 48
    "Wind on Ice -X",          // 49
    "Wind on Ice +Y",          // 50
    "Wind on Ice -Y",          // 51
    "Wind on Ice +Z",          // 52
    "Wind on Ice -Z",          // 53
    "Vertical Seismic",        // 54
    "Notional Load +X",        // 55
    "Notional Load -X",        // 56
    "Notional Load +Y",        // 57
    "Notional Load -Y",        // 58
    "Notional Load +Z",        // 59
    "Notional Load -Z",        // 60
    "Temperature Rise",        // 61
    "Temperature Fall",        // 62
    "Settlement",              // 63
    "Prestress",               // 64
    "Blast Load",              // 65
    "Vehicle Load",            // 66
    "User Defined",            // 67
    "Other",                   // 68
};

const char LoadCaseName[kLoadCaseKinds][21] = {
    "Service Case", "Building Code Comb.", "Factored Comb.", "Mode Shape", "Response Spectrum", "Superposition",
};

// The row is the ETCombination value, so cmbService (2) shows "Service (ASD)".
const char CombinationName[kCombinationKinds][21] = {
    "None", "Strength (LRFD)", "Service (ASD)", "Deflection", "Other",
};

const char SeismicCombinationName[3][21] = {"Not Seismic", "Seismic", "Overstrength"};

const char DeflectionCaseTypeName[kDeflectionCaseTypes][21] = {
    "Total",
    "Live",
    "Wind",
    "Seismic Drift",
};

const char NotionalLoadTypeName[kNotionalLoadTypes][21] = {"None", "Gravity", "Lateral"};

// Several names share a line here, so count across when adding one: the first line holds kinds 0
// to 3, the second 4 to 7, and mlFractionalPoints (8) stands alone.
const char MemberLoadTypeName[kMemberLoadTypes][25] = {
    "Single Point",           "Uniform",          "Linear",     "Temp. Change",
    "Temp. Gradient",         "Wind (+ice area)", "Ice Weight", "Evenly Spaced Points",
    "Fractional Span Points",
};

// "Hydrostatic(mesh)" has 17 characters and fills its row exactly with the terminating zero; a
// longer name needs a wider array here and in the header.
const char PlanarLoadTypeName[kPlanarLoadTypes][18] = {
    "Uniform", "Linear", "Hydrostatic(mesh)", "Linear(mesh)", "Temp. Change", "Temp. Gradient",
};

const char AxisName[3][3] = {"X", "Y", "Z"};

// Indexed by ETForcingFunction, not by ETTimeHistory, whose file kinds lie 2 higher:
// thFileAcceleration (3) belongs to row 1.
const char ForcingFunctionName[3][21] = {"Force", "Acceleration", "Displacement"};

const char TruckName[3][33] = {"User Truck", "HS20-44 (AASHTO)", "HS15-44 (AASHTO)"};

const char windAreaNames[7][15] = {
    "Windward Wall", "Leeward Wall", "Side Wall", "Flat Roof", "Windward Roof", "Leeward Roof", "Parapet",
};

const char WindCategoryNames[3][15] = {"Exposure B", "Exposure C", "Exposure D"};

const char EnclosureNames[2][21] = {"Partially Enclosed", "Enclosed"};

const char StaticAnalysisTypeNames[3][25] = {"First Order", "P-Delta", "Second Order"};

const char RiskNames[4][25] = {"Category I", "Category II", "Category III", "Category IV"};

const char SeismicCategoryNames[6][15] = {"A", "B", "C", "D", "E", "F"};

const char DesignModeNames[3][25] = {"Design", "Check Only", "Suppressed"};

const char ExportDesignResultTypeNames[2][25] = {"Service Results", "Factored Results"};

// ETLoadSource is a plain int, so the compiler keeps no range. Codes 0 to 68 pass, -1 and 69 fail;
// an unchecked code must pass here before it indexes LoadSourceName.
bool IsValidLoadSource(ETLoadSource source)
{
    return source >= 0 && source < kLoadSources;
}

// Code 0 and the six seismic directions 28 to 33 pass. Superimposed and collateral dead load (34,
// 35) and vertical seismic (54) answer false.
bool CanHaveSelfWeight(ETLoadSource source)
{
    return source == lsDead || (source >= 28 && source <= 33);
}

// Codes 10 to 15 are the axis directions and 16 to 27 the skewed ones. Wind on ice (48 to 53) is
// not counted here but in IsIceSource.
bool IsWindSource(ETLoadSource source)
{
    return source >= 10 && source <= 27;
}

bool IsIceSource(ETLoadSource source)
{
    return source == 5 || (source >= 48 && source <= 53);
}

// The first range spans wind and seismic because their codes adjoin at 27 and 28. Code 54,
// vertical seismic, lies between the other two ranges and answers false, while 53 and 55 answer
// true.
bool IsDirectionalSource(ETLoadSource source)
{
    return (source >= 10 && source <= 33) || (source >= 48 && source <= 53) || (source >= 55 && source <= 60);
}

// The validity test is needed because the exclusions alone would let -1 or 70 through. Code 15
// passes, 16 to 27 fail and 28 passes again.
bool IsASCE7Source(ETLoadSource source)
{
    return IsValidLoadSource(source) && !(source >= 16 && source <= 27) && source != 67 && source != 68;
}
