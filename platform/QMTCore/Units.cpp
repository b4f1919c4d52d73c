/*
 * Turns internal values (inch, kip, radian, degree F) into numbers and text in the user's chosen
 * units, and typed text back into internal values. One table of units drives both directions: the
 * current style picks a table row for each kind, and that row's factor multiplies on the way out
 * and divides on the way in. Parsing leaves the grammar to CUnitParser, then applies the range
 * rules here and records an error code and message that belong to the calling thread. Style,
 * decimal places, custom units and listeners sit in one shared state object. Changes to style or
 * decimals can notify listeners, and the state can be saved to a string and restored from it.
 */
#include "QMTCore/Units.h"

#include "QMTCore/UnitParser.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace {

using namespace UnitFactor;
// In in/s^2, as the "g" row shows. Mass rows multiply by it because a mass is displayed as its
// weight: internal kip-s^2/in times in/s^2 gives kip.
constexpr double G = Units::Gravity;

// Each row holds kind, name, how many of the unit make one internal unit, and a shift to the
// user's decimal places. For example, 30 in times ft (1/12) shows as 2.5 ft. A row's position is
// the unit index that styles, custom units and UnitArray work with. A name may recur under another
// kind, as "in^2" does, but must be unique within its kind because findUnit stops at the first
// match.
constexpr UnitInfo unitTable[] = {
    {unAcceleration, "ft/s^2", ft, 0},
    {unAcceleration, "in/s^2", 1.0, 0},
    {unAcceleration, "m/s^2", m, 0},
    {unAcceleration, "mm/s^2", mm, 0},
    {unAcceleration, "g", 1.0 / G, 1},

    {unAngle, "deg", deg, 0},
    {unAngle, "rad", 1.0, 1},

    {unSectionArea, "in^2", 1.0, 0},
    {unSectionArea, "mm^2", mm* mm, -2},
    {unSectionArea, "cm^2", cm* cm, 0},

    {unArea, "ft^2", ft* ft, 0},
    {unArea, "in^2", 1.0, 0},
    {unArea, "m^2", m* m, 0},
    {unArea, "mm^2", mm* mm, -2},
    {unArea, "cm^2", cm* cm, -1},

    {unWeightDensity, "kcf", 1.0 / (ft * ft * ft), 1},
    {unWeightDensity, "kip/in^3", 1.0, 4},
    {unWeightDensity, "pcf", lb / (ft * ft * ft), 0},
    {unWeightDensity, "pci", lb, 1},
    {unWeightDensity, "kN/m^3", kN / (m * m * m), 0},
    {unWeightDensity, "N/m^3", N / (m * m * m), -2},
    {unWeightDensity, "kgf/m^3", kgf / (m * m * m), -2},
    {unWeightDensity, "tf/m^3", tf / (m * m * m), 0},

    {unForce, "kip", 1.0, 0},
    {unForce, "lb", lb, -1},
    {unForce, "kN", kN, 0},
    {unForce, "N", N, -2},
    {unForce, "kgf", kgf, -1},
    {unForce, "tf", tf, 0},

    {unMomentOfInertia, "in^4", 1.0, 0},
    {unMomentOfInertia, "mm^4", mm* mm* mm* mm, -3},
    {unMomentOfInertia, "cm^4", cm* cm* cm* cm, -1},

    {unSmallLength, "in", 1.0, 0},
    {unSmallLength, "mm", mm, -1},
    {unSmallLength, "cm", cm, 0},
    {unSmallLength, "ft", ft, 1},
    {unSmallLength, "m", m, 1},

    {unLength, "ft", ft, 0},
    {unLength, "in", 1.0, 0},
    {unLength, "m", m, 0},
    {unLength, "mm", mm, -1},
    {unLength, "cm", cm, 0},

    {unForcePerLength, "kip/ft", 1.0 / ft, 0},
    {unForcePerLength, "kip/in", 1.0, 1},
    {unForcePerLength, "lb/ft", lb / ft, -1},
    {unForcePerLength, "lb/in", lb, 0},
    {unForcePerLength, "kN/m", kN / m, 0},
    {unForcePerLength, "kN/mm", kN / mm, 2},
    {unForcePerLength, "N/m", N / m, -2},
    {unForcePerLength, "N/mm", N / mm, 0},
    {unForcePerLength, "kgf/m", kgf / m, -1},
    {unForcePerLength, "tf/m", tf / m, 0},

    {unMomentPerLength, "kip-ft/ft", 1.0, 0},
    {unMomentPerLength, "kip-in/in", 1.0, 0},
    {unMomentPerLength, "lb-ft/ft", lb, -1},
    {unMomentPerLength, "lb-in/in", lb, -1},
    {unMomentPerLength, "kN-m/m", kN, 0},
    {unMomentPerLength, "kN-mm/mm", kN, 0},
    {unMomentPerLength, "N-m/m", N, -2},
    {unMomentPerLength, "N-mm/mm", N, -2},
    {unMomentPerLength, "kgf-m/m", kgf, -1},
    {unMomentPerLength, "tf-m/m", tf, 0},

    {unMass, "kip", G, 0},
    {unMass, "lb", lb* G, -1},
    {unMass, "kN", kN* G, 0},
    {unMass, "N", N* G, -2},
    {unMass, "kgf", kgf* G, -1},
    {unMass, "tf", tf* G, 0},

    {unMoment, "kip-ft", ft, 0},
    {unMoment, "kip-in", 1.0, 0},
    {unMoment, "lb-ft", lb* ft, -1},
    {unMoment, "lb-in", lb, -1},
    {unMoment, "kN-m", kN* m, 0},
    {unMoment, "kN-mm", kN* mm, -1},
    {unMoment, "N-m", N* m, -1},
    {unMoment, "N-mm", N* mm, -3},
    {unMoment, "kgf-m", kgf* m, -1},
    {unMoment, "tf-m", tf* m, 0},
    {unMoment, "kN-cm", kN* cm, 0},

    {unPressure, "ksf", 1.0 / (ft * ft), 0},
    {unPressure, "ksi", 1.0, 2},
    {unPressure, "psf", lb / (ft * ft), -1},
    {unPressure, "psi", lb, 0},
    {unPressure, "kPa", kN / (m * m), 0},
    {unPressure, "Pa", N / (m * m), -2},
    {unPressure, "kgf/m^2", kgf / (m * m), -1},
    {unPressure, "tf/m^2", tf / (m * m), 0},
    {unPressure, "MPa", N / (mm * mm), 2},

    {unRotationalMass, "kip-ft^2", G* ft* ft, 0},
    {unRotationalMass, "kip-in^2", G, 0},
    {unRotationalMass, "lb-ft^2", G* lb* ft* ft, -1},
    {unRotationalMass, "lb-in^2", G* lb, -1},
    {unRotationalMass, "kN-m^2", G* kN* m* m, 0},
    {unRotationalMass, "kN-mm^2", G* kN* mm* mm, -3},
    {unRotationalMass, "N-m^2", G* N* m* m, -1},
    {unRotationalMass, "N-mm^2", G* N* mm* mm, -3},
    {unRotationalMass, "kgf-m^2", G* kgf* m* m, -1},
    {unRotationalMass, "tf-m^2", G* tf* m* m, 0},

    {unRotationalStiffness, "kip-ft/rad", ft, 0},
    {unRotationalStiffness, "kip-in/rad", 1.0, 0},
    {unRotationalStiffness, "lb-ft/rad", lb* ft, -1},
    {unRotationalStiffness, "lb-in/rad", lb, -1},
    {unRotationalStiffness, "kN-m/rad", kN* m, 0},
    {unRotationalStiffness, "kN-mm/rad", kN* mm, -1},
    {unRotationalStiffness, "N-m/rad", N* m, -1},
    {unRotationalStiffness, "N-mm/rad", N* mm, -3},
    {unRotationalStiffness, "kgf-m/rad", kgf* m, -1},
    {unRotationalStiffness, "tf-m/rad", tf* m, 0},
    {unRotationalStiffness, "kip-ft/deg", ft / deg, 0},
    {unRotationalStiffness, "kN-m/deg", kN* m / deg, 0},

    {unSectionModulus, "in^3", 1.0, 0},
    {unSectionModulus, "mm^3", mm* mm* mm, -3},
    {unSectionModulus, "cm^3", cm* cm* cm, -1},

    {unWarpingConstant, "in^6", 1.0, 0},
    {unWarpingConstant, "mm^6", mm* mm* mm* mm* mm* mm, -3},
    {unWarpingConstant, "cm^6", cm* cm* cm* cm* cm* cm, -1},

    {unStress, "ksi", 1.0, 0},
    {unStress, "psi", lb, -1},
    {unStress, "ksf", 1.0 / (ft * ft), 0},
    {unStress, "MPa", N / (mm * mm), 0},
    {unStress, "kPa", kN / (m * m), -1},
    {unStress, "GPa", kN / (mm * mm), 2},
    {unStress, "kgf/cm^2", kgf / (cm * cm), -1},
    {unStress, "kN/cm^2", kN / (cm * cm), 0},
    {unStress, "tf/m^2", tf / (m * m), -1},

    {unTemperatureChange, "degF", 1.0, 0},
    {unTemperatureChange, "degC", degC, 0},

    {unTemperatureGradient, "degF/in", 1.0, 0},
    {unTemperatureGradient, "degF/ft", 1.0 / ft, 0},
    {unTemperatureGradient, "degC/mm", degC / mm, 2},
    {unTemperatureGradient, "degC/cm", degC / cm, 1},
    {unTemperatureGradient, "degC/m", degC / m, 0},

    {unThermalCoefficient, "/degF", 1.0, 0},
    {unThermalCoefficient, "/degC", 1.0 / degC, 0},

    {unTime, "s", 1.0, 0},
    {unTime, "ms", 1000.0, -2},
    {unTime, "min", 1.0 / 60.0, 1},

    {unVelocity, "ft/s", ft, 0},
    {unVelocity, "in/s", 1.0, 0},
    {unVelocity, "m/s", m, 0},
    {unVelocity, "mm/s", mm, -1},

    {unVolume, "ft^3", ft* ft* ft, 0},
    {unVolume, "in^3", 1.0, 0},
    {unVolume, "m^3", m* m* m, 0},
    {unVolume, "mm^3", mm* mm* mm, -3},
    {unVolume, "cm^3", cm* cm* cm, -1},

    {unFrequency, "Hz", 1.0, 0},

    {unNumber, "", 1.0, 0},
};

// The unit of each kind in the fixed styles, by name; rows in ETUnit order, columns the styles
// kip-ft, kip-in, lb-ft, lb-in, kN-m, kN-mm, N-m, N-mm, kgf-m, tonnef-m.
constexpr int FixedStyles = 10;
// Each name must match a unitTable row of the same kind exactly. A misspelt one resolves to -1,
// which currentInfo would then use as a table index.
constexpr const char* styleTable[UnitKindCount][FixedStyles] = {
    {"ft/s^2", "in/s^2", "ft/s^2", "in/s^2", "m/s^2", "mm/s^2", "m/s^2", "mm/s^2", "m/s^2", "m/s^2"},
    {"deg", "deg", "deg", "deg", "deg", "deg", "deg", "deg", "deg", "deg"},
    {"in^2", "in^2", "in^2", "in^2", "mm^2", "mm^2", "mm^2", "mm^2", "cm^2", "cm^2"},
    {"ft^2", "in^2", "ft^2", "in^2", "m^2", "mm^2", "m^2", "mm^2", "m^2", "m^2"},
    {"kcf", "kip/in^3", "pcf", "pci", "kN/m^3", "kN/m^3", "N/m^3", "kN/m^3", "kgf/m^3", "tf/m^3"},
    {"kip", "kip", "lb", "lb", "kN", "kN", "N", "N", "kgf", "tf"},
    {"in^4", "in^4", "in^4", "in^4", "mm^4", "mm^4", "mm^4", "mm^4", "cm^4", "cm^4"},
    {"in", "in", "in", "in", "mm", "mm", "mm", "mm", "cm", "cm"},
    {"ft", "in", "ft", "in", "m", "mm", "m", "mm", "m", "m"},
    {"kip/ft", "kip/in", "lb/ft", "lb/in", "kN/m", "kN/mm", "N/m", "N/mm", "kgf/m", "tf/m"},
    {"kip-ft/ft", "kip-in/in", "lb-ft/ft", "lb-in/in", "kN-m/m", "kN-mm/mm", "N-m/m", "N-mm/mm", "kgf-m/m", "tf-m/m"},
    {"kip", "kip", "lb", "lb", "kN", "kN", "N", "N", "kgf", "tf"},
    {"kip-ft", "kip-in", "lb-ft", "lb-in", "kN-m", "kN-mm", "N-m", "N-mm", "kgf-m", "tf-m"},
    {"ksf", "ksi", "psf", "psi", "kPa", "kPa", "Pa", "kPa", "kgf/m^2", "tf/m^2"},
    {"kip-ft^2", "kip-in^2", "lb-ft^2", "lb-in^2", "kN-m^2", "kN-mm^2", "N-m^2", "N-mm^2", "kgf-m^2", "tf-m^2"},
    {"kip-ft/rad", "kip-in/rad", "lb-ft/rad", "lb-in/rad", "kN-m/rad", "kN-mm/rad", "N-m/rad", "N-mm/rad", "kgf-m/rad",
     "tf-m/rad"},
    {"in^3", "in^3", "in^3", "in^3", "mm^3", "mm^3", "mm^3", "mm^3", "cm^3", "cm^3"},
    {"in^6", "in^6", "in^6", "in^6", "mm^6", "mm^6", "mm^6", "mm^6", "cm^6", "cm^6"},
    {"ksi", "ksi", "psi", "psi", "MPa", "MPa", "MPa", "MPa", "kgf/cm^2", "kgf/cm^2"},
    {"degF", "degF", "degF", "degF", "degC", "degC", "degC", "degC", "degC", "degC"},
    {"degF/in", "degF/in", "degF/in", "degF/in", "degC/mm", "degC/mm", "degC/mm", "degC/mm", "degC/cm", "degC/cm"},
    {"/degF", "/degF", "/degF", "/degF", "/degC", "/degC", "/degC", "/degC", "/degC", "/degC"},
    {"s", "s", "s", "s", "s", "s", "s", "s", "s", "s"},
    {"ft/s", "in/s", "ft/s", "in/s", "m/s", "mm/s", "m/s", "mm/s", "m/s", "m/s"},
    {"ft^3", "in^3", "ft^3", "in^3", "m^3", "mm^3", "m^3", "mm^3", "m^3", "m^3"},
    {"Hz", "Hz", "Hz", "Hz", "Hz", "Hz", "Hz", "Hz", "Hz", "Hz"},
    {"", "", "", "", "", "", "", "", "", ""},
};

// Per kind: its label (lists, dialogs), the quantity that messages name, and the same with an
// article. Section sizes and section areas are lengths and areas to the user typing them.
struct KindText
{
    // What kindName returns. It can be narrower than the wording in messages: "section dimension"
    // here is "length" there.
    const char* name;
    // Completes the wrong-unit message, "... is not a unit of length."
    const char* quantity;
    // Completes the syntax message, "Unable to read ... as a length."
    const char* withArticle;
};

// Indexed directly by kind, so the rows must stay in ETUnit order.
constexpr KindText kindTexts[UnitKindCount] = {
    {"acceleration", "acceleration", "an acceleration"},
    {"angle", "angle", "an angle"},
    {"section area", "area", "an area"},
    {"area", "area", "an area"},
    {"weight density", "weight density", "a weight density"},
    {"force", "force", "a force"},
    {"moment of inertia", "moment of inertia", "a moment of inertia"},
    {"section dimension", "length", "a length"},
    {"length", "length", "a length"},
    {"force per length", "force per length", "a force per length"},
    {"moment per length", "moment per length", "a moment per length"},
    {"mass", "mass", "a mass"},
    {"moment", "moment", "a moment"},
    {"pressure", "pressure", "a pressure"},
    {"rotational mass", "rotational mass", "a rotational mass"},
    {"rotational stiffness", "rotational stiffness", "a rotational stiffness"},
    {"section modulus", "section modulus", "a section modulus"},
    {"warping constant", "warping constant", "a warping constant"},
    {"stress", "stress", "a stress"},
    {"temperature change", "temperature change", "a temperature change"},
    {"temperature gradient", "temperature gradient", "a temperature gradient"},
    {"thermal coefficient", "thermal coefficient", "a thermal coefficient"},
    {"time", "time", "a time"},
    {"velocity", "velocity", "a velocity"},
    {"volume", "volume", "a volume"},
    {"frequency", "frequency", "a frequency"},
    {"number", "number", "a number"},
};

// The base count before a unit's own shift; also what resetToDefaults goes back to.
constexpr int DefaultDecimals = 3;
// Limits the user's setting, not the final count: 7 places plus the +4 shift of kip/in^3 gives 11.
constexpr int MaxDecimals = 7;

// The kind takes part in the match because names such as "ksi" and "in^3" appear under two kinds
// with different rows. The comparison is case-sensitive.
int findUnit(ETUnit kind, const QString& name)
{
    for (int i = 0; i < int(std::size(unitTable)); ++i)
        if (unitTable[i].kind == kind && name == QLatin1String(unitTable[i].name))
            return i;
    // restoreState relies on -1 to reject unit names it does not know.
    return -1;
}

// Unit indexes of the fixed styles, resolved once from the names above.
const std::array<std::array<int, UnitKindCount>, FixedStyles>& fixedStyles()
{
    // Built on the first call, and the language makes that initialization happen once even with
    // several threads. The table is turned from [kind][style] into [style][kind] so that a whole
    // style can be copied into State::custom with one assignment.
    static const auto table = [] {
        std::array<std::array<int, UnitKindCount>, FixedStyles> t{};
        for (int s = 0; s < FixedStyles; ++s)
            for (int k = 0; k < UnitKindCount; ++k)
                t[s][k] = findUnit(ETUnit(k), QLatin1String(styleTable[k][s]));
        return t;
    }();
    return table;
}

struct State
{
    // A column of styleTable, or CustomUnitStyle to use the custom array instead.
    int style = 0;
    int decimals = DefaultDecimals;
    // Holds unitTable indexes, one per kind. It keeps its content while a fixed style is in force,
    // so switching back to the custom style brings the same units back.
    std::array<int, UnitKindCount> custom = fixedStyles()[0];
    // Holds the opposite of the parser's leadingFix argument; parse negates it.
    bool suppressFix = false;
    std::function<int()> customize;
    // Keyed by the id handed out on registration. The map is ordered and ids rise, so listeners
    // are called in the order they were added.
    std::map<int, std::function<void()>> listeners;
    // Only counts up, so the id of a removed listener is not handed out again.
    int nextListener = 1;
};

// A function-local static is created on first use, so other static initializers can call Units
// without depending on the order in which files are initialized. All threads share this one
// object, unlike the last error.
State& state()
{
    static State s;
    return s;
}

// Callers change the state first, so listeners that read it see the new values. Because of the
// copy, a listener removed during the round is still called if its turn has not come, and one
// added during it waits for the next round.
void notifyListeners()
{
    // A listener may remove itself while being told: walk a copy.
    const auto listeners = state().listeners;
    // Calling an empty std::function throws, so empty entries are skipped.
    for (const auto& [id, listener] : listeners)
        if (listener)
            listener();
}

// Kept per thread: the outcome of a parse must be asked for on the thread that ran it, and a parse
// on another thread does not overwrite it.
thread_local ETUnitError lastError = ueNone;
thread_local QString lastMessage;

// Keeps every table lookup by kind in bounds. An unknown kind is treated as a plain number, with
// factor 1 and no unit.
ETUnit validKind(ETUnit kind)
{
    return kind >= 0 && kind < UnitKindCount ? kind : unNumber;
}

// The reference points into the constant table, so it stays valid after a style change but then
// still describes the old unit.
const UnitInfo& currentInfo(ETUnit kind)
{
    return unitTable[Units::currentUnit(validKind(kind))];
}

// Expects a value already converted to the display unit. Thermal coefficients are so small that
// fixed notation would lose them: 6.5e-6 with three decimals would read 0.000, but in exponent
// form it reads 6.500e-06.
QString formatNumber(ETUnit kind, double display, int decimals, bool trim)
{
    QString text;
    if (kind == unThermalCoefficient && display != 0.0 && std::isfinite(display))
        text = QString::number(display, 'e', decimals);
    else
        text = QString::number(display, 'f', decimals);
    // Without a decimal point the trailing zeros are significant: trimming 100 would leave 1.
    if (trim && text.contains(QLatin1Char('.'))) {
        // The exponent is set aside so that only the mantissa loses zeros: 6.500e-06 splits into
        // 6.500 and e-06, and is joined again as 6.5e-06.
        const int e = text.indexOf(QLatin1Char('e'));
        QString mantissa = e < 0 ? text : text.left(e);
        const QString exponent = e < 0 ? QString() : text.mid(e);
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        // 12.000 has become "12." by now, and the bare point goes too.
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
        text = mantissa + exponent;
    }
    // A value that rounds to zero is shown without a sign.
    if (text.startsWith(QLatin1Char('-'))) {
        // For example, -0.0004 with three decimals arrives as -0.000 and leaves as 0.000.
        bool allZero = true;
        for (QChar c : text.mid(1)) {
            // Only mantissa digits decide; a nonzero digit in the exponent does not make the value
            // nonzero.
            if (c == QLatin1Char('e'))
                break;
            if (c.isDigit() && c != QLatin1Char('0'))
                allZero = false;
        }
        if (allZero)
            text.remove(0, 1);
    }
    return text;
}

QString withUnit(ETUnit kind, const QString& number, bool showUnit)
{
    const char* name = currentInfo(kind).name;
    if (!showUnit || !*name)
        return number;
    return number + QLatin1Char(' ') + QLatin1String(name);
}

// Code and message are written together so that they describe the same parse. Passing ueNone with
// an empty message clears what an earlier failure left.
void setError(ETUnitError error, const QString& message)
{
    lastError = error;
    lastMessage = message;
}

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Indexes kindTexts without a check, so the kind must have been through validKind. The caller's
// text is used for syntax and math errors, the parser's detail for unit errors.
QString errorMessage(ETUnit kind, const QString& text, const CUnitParser::Result& r)
{
    const KindText& k = kindTexts[kind];
    switch (r.error) {
    case ueNone:
        return {};
    case ueEmpty:
        return QStringLiteral("Please enter a value.");
    case ueSyntax:
        // Both arguments go in one arg call, which replaces the markers in a single pass. With
        // chained calls, a "%2" typed by the user would itself be replaced.
        return QStringLiteral("Unable to read %1 as %2.").arg(quoted(text.trimmed()), QLatin1String(k.withArticle));
    case ueUnknownUnit:
        return QStringLiteral("%1 is not a known unit.").arg(quoted(r.detail));
    case ueWrongUnit:
        return QStringLiteral("%1 is not a unit of %2.").arg(quoted(r.detail), QLatin1String(k.quantity));
    case ueMath:
        return QStringLiteral("Unable to work out %1 (%2).").arg(quoted(text.trimmed()), r.detail);
    // The range errors have no text here because parse and parseRange write their own.
    default:
        break;
    }
    return {};
}

// The limits come in internal units and are shown in the user's current unit. For a length in the
// kip-ft style, 0 and 120 read "0 ft" and "10 ft".
QString rangeMessage(ETUnit kind, double min, double max)
{
    return QStringLiteral("Please enter a value between %1 and %2.")
        .arg(Units::showFormat(kind, min, sfUnit | sfTrim, 6), Units::showFormat(kind, max, sfUnit | sfTrim, 6));
}

} // namespace

// Same order as the columns of styleTable, with Custom after the fixed styles. saveState writes
// the style as this index, so reordering would change the meaning of saved settings.
const char* const UnitStyleShortName[UnitStyleCount] = {
    "kip-ft", "kip-in", "lb-ft", "lb-in", "kN-m", "kN-mm", "N-m", "N-mm", "kgf-m", "tonnef-m", "Custom",
};

// Exposes the table itself, so positions in it are the same indexes that currentUnit returns and
// setCustomUnit accepts.
const std::span<const UnitInfo> Units::UnitArray{unitTable};

// The -1 asks showFormat for the decimal places of the kind's current unit; zeros are not trimmed.
QString Units::show(ETUnit kind, double value, ETShowUnit showUnit)
{
    return showFormat(kind, value, showUnit ? sfUnit : sfNumber, -1);
}

// The width covers the number alone and the unit follows it, so numbers line up in a column: width
// 8 turns 12.500 into two spaces and 12.500, then the unit. Zeros are kept so that decimal points
// align too. A number longer than the width is not cut.
QString Units::report(ETUnit kind, double value, int width, int decimals, ETShowUnit showUnit)
{
    kind = validKind(kind);
    if (decimals < 0)
        decimals = decimalPlaces(kind);
    QString number = formatNumber(kind, value * currentInfo(kind).factor, decimals, false);
    if (width > 0)
        number = number.rightJustified(width, QLatin1Char(' '));
    return withUnit(kind, number, showUnit);
}

// A negative decimals argument means the count for the kind's current unit. 30 in shown in feet
// with three places gives 2.500, or 2.5 with sfTrim.
QString Units::showFormat(ETUnit kind, double value, int format, int decimals)
{
    kind = validKind(kind);
    if (decimals < 0)
        decimals = decimalPlaces(kind);
    const QString number = formatNumber(kind, value * currentInfo(kind).factor, decimals, format & sfTrim);
    return withUnit(kind, number, format & sfUnit);
}

QString Units::showUnit(ETUnit kind)
{
    return QLatin1String(currentInfo(kind).name);
}

QString Units::kindName(ETUnit kind)
{
    return QLatin1String(kindTexts[validKind(kind)].name);
}

double Units::displayValue(ETUnit kind, double value, int decimals)
{
    const double v = value * currentInfo(kind).factor;
    if (decimals < 0 || !std::isfinite(v))
        return v;
    // Capped at 15 because a double carries only about that many significant decimal digits.
    const double scale = std::pow(10.0, std::min(decimals, 15));
    if (std::abs(v * scale) > 1e15)
        return v; // already beyond the precision asked for
    return std::round(v * scale) / scale;
}

// The inverse of displayValue without rounding. Conversion is a pure scale with no offset, which
// suits temperature changes: 10 degC divided by 5/9 gives 18 degF.
double Units::internalValue(ETUnit kind, double displayValue)
{
    return displayValue / currentInfo(kind).factor;
}

// Returns 0.0 on failure, which is also a legitimate value, so callers must look at the error
// argument. It is set on every path, success included.
double Units::parse(ETUnit kind, const QString& text, ETUnitError& error, ETUnitRange range)
{
    kind = validKind(kind);
    // Plain numbers have no unit to resolve and go to the expression grammar. Other kinds pass the
    // current factor, so a number typed without a unit is read in the unit the user sees.
    const CUnitParser::Result r = kind == unNumber
        ? CUnitParser::parseExpression(text)
        : CUnitParser::parseQuantity(kind, text, currentInfo(kind).factor, !state().suppressFix);
    if (r.error != ueNone) {
        setError(r.error, errorMessage(kind, text, r));
        error = r.error;
        return 0.0;
    }
    // From here on the text was readable, and only the range can refuse it. The tests work on the
    // internal value, so the outcome does not depend on the unit typed.
    ETUnitError refusal = ueNone;
    QString message;
    switch (range) {
    // Signed values are limited by magnitude, in internal units; the message converts the limit
    // for display.
    case urSigned:
        if (std::abs(r.value) > MaxSignedMagnitude) {
            refusal = ueOutOfRange;
            message = rangeMessage(kind, -MaxSignedMagnitude, MaxSignedMagnitude);
        }
        break;
    case urNonNegative:
        if (r.value < 0.0) {
            refusal = ueNegative;
            message = QStringLiteral("Please enter a value of zero or more.");
        }
        break;
    case urPositive:
        if (r.value <= 0.0) {
            refusal = ueNotPositive;
            message = QStringLiteral("Please enter a value greater than zero.");
        }
        break;
    default:
        break;
    }
    // Runs on success as well, which clears the error of an earlier parse.
    setError(refusal, message);
    error = refusal;
    return refusal == ueNone ? r.value : 0.0;
}

// For callers that do not take the error directly: lastParseError tells a typed zero from a
// failure.
double Units::parse(ETUnit kind, const QString& text)
{
    ETUnitError error = ueNone;
    return parse(kind, text, error, urAny);
}

// The limits are in internal units and min must not exceed max, as std::clamp requires. A failed
// parse keeps the error that parse recorded.
double Units::parseRange(ETUnit kind, const QString& text, double min, double max)
{
    ETUnitError error = ueNone;
    const double v = parse(kind, text, error, urAny);
    if (error != ueNone)
        return 0.0;
    // A value typed in another unit may land a rounding error beyond a limit it equals.
    const double slack = 1e-9 * std::max({std::abs(min), std::abs(max), 1e-300});
    // The slack is a billionth of the larger limit: with a maximum of 120 it is 1.2e-7, so
    // 120.00000001 passes. The 1e-300 keeps it above zero when both limits are zero.
    if (v < min - slack || v > max + slack) {
        // The inner parse succeeded and recorded ueNone, so the refusal has to be recorded here.
        setError(ueOutOfRange, rangeMessage(validKind(kind), min, max));
        return 0.0;
    }
    // Pulls a value admitted by the slack back onto the limit, so callers get nothing outside min
    // to max.
    return std::clamp(v, min, max);
}

ETUnitError Units::lastParseError()
{
    return lastError;
}

QString Units::lastParseMessage()
{
    return lastMessage;
}

// Applies from the next quantity parsed. It is not part of saveState, and resetToDefaults turns it
// off again.
void Units::suppressLeadingNegativeFix(bool suppress)
{
    state().suppressFix = suppress;
}

bool Units::isLeadingNegativeFixSuppressed()
{
    return state().suppressFix;
}

int Units::currentStyle()
{
    return state().style;
}

// An unknown style returns false and changes nothing. With notify set, listeners are called even
// if the style is the same as before.
bool Units::setStyle(int style, bool notify)
{
    if (style < 0 || style >= UnitStyleCount)
        return false;
    state().style = style;
    if (notify)
        notifyListeners();
    return true;
}

int Units::currentUnit(ETUnit kind)
{
    return styleUnit(state().style, kind);
}

// An unknown style falls back to style 0, kip-ft, so the result is always a usable row.
int Units::styleUnit(int style, ETUnit kind)
{
    kind = validKind(kind);
    // Has to come before the range check, which would otherwise turn the custom style into style
    // 0.
    if (style == CustomUnitStyle)
        return state().custom[kind];
    if (style < 0 || style >= FixedStyles)
        style = 0;
    return fixedStyles()[style][kind];
}

int Units::decimalPlaces()
{
    return state().decimals;
}

// Refuses a count outside 0 to MaxDecimals instead of clamping it, leaving the old setting and
// calling no listener.
bool Units::setDecimalPlaces(int places, bool notify)
{
    if (places < 0 || places > MaxDecimals)
        return false;
    state().decimals = places;
    if (notify)
        notifyListeners();
    return true;
}

// Adds the shift of the current unit to the user's setting so that precision stays similar across
// units. At the default of 3, a moment of inertia in mm^4 (shift -3) gets 0 places and one in in^4
// gets 3. The clamp stops a setting of 1 with shift -3 from going negative, which the formatting
// functions would take as a request for the default.
int Units::decimalPlaces(ETUnit kind)
{
    return std::clamp(state().decimals + currentInfo(kind).decimalShift, 0, 12);
}

// Changes only the stored custom choice. It neither switches to the custom style nor calls
// listeners, so callers do that through setStyle once their choices are made.
bool Units::setCustomUnit(ETUnit kind, int unitIndex)
{
    // The kind must match as well as the range; otherwise a force, say, could be shown with the
    // factor and name of a length.
    if (kind < 0 || kind >= UnitKindCount || unitIndex < 0 || unitIndex >= int(UnitArray.size())
        || UnitArray[unitIndex].kind != kind)
        return false;
    state().custom[kind] = unitIndex;
    return true;
}

// Gives the custom style a fixed style as its starting point. The custom style itself is not a
// valid source and falls back to style 0. Listeners are not told.
void Units::resetCustomStyle(int fromStyle)
{
    if (fromStyle < 0 || fromStyle >= FixedStyles)
        fromStyle = 0;
    state().custom = fixedStyles()[fromStyle];
}

int Units::customizeDialog()
{
    // Called through a copy, so the handler may replace or clear itself through
    // setCustomizeHandler while it runs.
    const std::function<int()> handler = state().customize;
    // With no handler set, the result is 2.
    return handler ? handler() : 2;
}

void Units::setCustomizeHandler(std::function<int()> handler)
{
    state().customize = std::move(handler);
}

// Keep the returned id, as it is the only way to remove the listener again. Listeners take no
// arguments and must read the new settings from Units.
int Units::addStyleListener(std::function<void()> listener)
{
    const int id = state().nextListener++;
    state().listeners[id] = std::move(listener);
    return id;
}

// An id that is not registered has no effect.
void Units::removeStyleListener(int id)
{
    state().listeners.erase(id);
}

// Custom units are stored by name, so a saved string survives rows being added to or moved within
// unitTable. The format relies on unit names containing neither ";" nor "|".
QString Units::saveState()
{
    QStringList custom;
    for (int k = 0; k < UnitKindCount; ++k)
        custom << QLatin1String(UnitArray[state().custom[k]].name);
    return QStringLiteral("style=%1;decimals=%2;custom=%3")
        .arg(state().style)
        .arg(state().decimals)
        .arg(custom.join(QLatin1Char('|')));
}

// Everything is read into locals first, so a string that fails anywhere leaves the current
// settings as they were. The three items may come in any order, and a repeated one takes its last
// value.
bool Units::restoreState(const QString& text)
{
    // The -1 values mark items not yet seen; the final range check then also rejects a string that
    // lacks them.
    int style = -1, decimals = -1;
    std::array<int, UnitKindCount> custom{};
    bool haveCustom = false;
    for (const QString& item : text.split(QLatin1Char(';'))) {
        // An item without "=" is refused, which includes the empty item after a trailing ";".
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            return false;
        const QString key = item.left(eq).trimmed();
        const QString value = item.mid(eq + 1);
        bool ok = true;
        if (key == QLatin1String("style")) {
            style = value.toInt(&ok);
        } else if (key == QLatin1String("decimals")) {
            decimals = value.toInt(&ok);
        } else if (key == QLatin1String("custom")) {
            const QStringList names = value.split(QLatin1Char('|'));
            // The names are matched to kinds by position alone, so the count must be exact.
            if (names.size() != UnitKindCount)
                return false;
            for (int k = 0; k < UnitKindCount; ++k) {
                // Looked up within its own kind, so a known unit in the wrong position is refused
                // too.
                custom[k] = findUnit(ETUnit(k), names[k]);
                if (custom[k] < 0)
                    return false;
            }
            haveCustom = true;
        } else {
            return false;
        }
        if (!ok)
            return false;
    }
    if (style < 0 || style >= UnitStyleCount || decimals < 0 || decimals > MaxDecimals || !haveCustom)
        return false;
    // All three settings are in place before the single notification, so no listener sees a
    // mixture of old and new.
    State& s = state();
    s.style = style;
    s.decimals = decimals;
    s.custom = custom;
    notifyListeners();
    return true;
}

// Listeners and the customize handler stay registered, and listeners are not told of the reset.
// The last error is cleared only for the calling thread.
void Units::resetToDefaults()
{
    State& s = state();
    s.style = 0;
    s.decimals = DefaultDecimals;
    s.custom = fixedStyles()[0];
    s.suppressFix = false;
    lastError = ueNone;
    lastMessage.clear();
}
