#pragma once
// The grammar behind Units::parse: quantities with unit suffixes, compound feet-inch forms and
// plain arithmetic expressions. It knows unit names and their dimensions; which unit a kind is
// shown in is Units' business and comes in as the display factor.
#include "QMTCore/Units.h"

#include <QString>
#include <array>
#include <numbers>

// How many of each unit make one internal unit (inch, kip, radian, degree F).
namespace UnitFactor {
constexpr double ft = 1.0 / 12.0;
constexpr double mm = 25.4;
constexpr double cm = 2.54;
constexpr double m = 0.0254;
constexpr double lb = 1000.0;
constexpr double N = 4448.2216152605;
constexpr double kN = N / 1000.0;
constexpr double kgf = N / 9.80665;
constexpr double tf = kgf / 1000.0;
constexpr double deg = 180.0 / std::numbers::pi;
constexpr double degC = 5.0 / 9.0;
} // namespace UnitFactor

class CUnitParser
{
public:
    // Exponents of length, force, time, angle and temperature.
    using Dimension = std::array<int, 5>;

    struct Result
    {
        double value = 0.0; // internal units
        ETUnitError error = ueNone;
        QString detail; // the offending piece of text, for the message
        int position = -1; // where in the text a plain-number expression went wrong (0-based), else -1
    };

    // The dimension of a kind as its display units have it (masses as weights).
    static Dimension kindDimension(ETUnit kind);
    // Resolves a unit name ("kip-ft", "kN/m^2", "ft", "\"") into its dimension and the number of
    // it in one internal unit of that dimension. False for an unknown name.
    static bool resolveUnit(const QString& name, Dimension& dim, double& factor);

    // Reads a quantity of a kind other than plain numbers. displayFactor converts internal
    // values to numbers typed without a unit; leadingFix applies a leading minus to the whole
    // first compound quantity.
    static Result parseQuantity(ETUnit kind, const QString& text, double displayFactor, bool leadingFix);
    // Reads a plain-number expression.
    static Result parseExpression(const QString& text);
};
