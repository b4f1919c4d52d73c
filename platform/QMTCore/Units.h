#pragma once
// Values in the user's units. The model holds every value in internal units (lengths in inches,
// forces in kips, time in seconds, angles in radians, masses in kip*s^2/in, temperature changes
// in degrees F); Units converts them to the units of the current unit style for display and
// reads typed text back into internal units. Nothing here changes a stored value: conversion
// happens only when a value is shown or parsed.
//
// A unit style picks one display unit for every unit kind. Styles 0 to 9 are fixed US customary
// and metric sets; style 10 is the custom style, whose unit of each kind the user chooses
// (customizeDialog, setCustomUnit).
//
// Parsing accepts a number with an optional unit suffix in any known unit of the kind ("3 m" in
// a field shown in feet), compound feet-inch forms (12'6", 12' 6-1/2", 5 ft 3 in), sums and
// differences of such quantities (10 ft - 6 in), and for plain numbers (kind 26) arithmetic
// expressions with + - * / ^, parentheses, PI and the functions SIN COS TAN COTAN ASIN ACOS ATAN
// EXP LOG (natural) SQRT (angles in radians). A number without a unit is in the current
// display unit of the kind.
#include <QString>

#include <functional>
#include <span>

// The unit kinds of the value fields.
enum ETUnit : int {
    unAcceleration = 0,
    unAngle = 1,
    unSectionArea = 2,   // also the area of plates
    unArea = 3,          // areas of the building (openings, floors)
    unWeightDensity = 4, // also the soil modulus (force per length cubed)
    unForce = 5,
    unMomentOfInertia = 6,
    unSmallLength = 7,    // section sizes, thicknesses, offsets, displacements
    unLength = 8,         // coordinates, distances
    unForcePerLength = 9, // also displacement-spring stiffness
    unMomentPerLength = 10,
    unMass = 11, // shown and entered as a weight (force units)
    unMoment = 12,
    unPressure = 13,
    unRotationalMass = 14, // shown and entered as weight times length squared
    unRotationalStiffness = 15,
    unSectionModulus = 16,
    unWarpingConstant = 17,
    unStress = 18, // also moduli of elasticity
    unTemperatureChange = 19,
    unTemperatureGradient = 20,
    unThermalCoefficient = 21,
    unTime = 22,
    unVelocity = 23,
    unVolume = 24,
    unFrequency = 25,
    unNumber = 26, // plain number: expressions are accepted
};
constexpr int UnitKindCount = 27;

// Which values a field accepts.
enum ETUnitRange : int {
    urAny = 0,         // any finite value
    urSigned = 1,      // magnitudes that may be negative (at most MaxSignedMagnitude either way)
    urNonNegative = 2, // zero or positive
    urPositive = 3,    // above zero
};

// Why a text was refused (0: it was not).
enum ETUnitError : int {
    ueNone = 0,
    ueEmpty = 1,       // no text
    ueSyntax = 2,      // not a number or expression
    ueUnknownUnit = 3, // a unit name that no unit has
    ueWrongUnit = 4,   // a unit of another kind of quantity
    ueNegative = 5,    // below zero where zero or more is required
    ueNotPositive = 6, // zero or below where a positive value is required
    ueOutOfRange = 7,  // outside the limits asked for
    ueMath = 8,        // division by zero, a function outside its domain, an overflow
};

// Whether a text shows the unit's name after the value.
using ETShowUnit = bool;

// How showFormat writes a value: bit values that may be combined.
enum ETShowFormat : int {
    sfNumber = 0, // the number alone, with the decimal places asked for
    sfUnit = 1,   // followed by the unit's name
    sfTrim = 2,   // trailing zeros of the decimals (and a bare decimal point) removed
};

// One display unit: the kind it belongs to, its name, and how many of it make one internal unit
// (display value = internal value * factor). Units of mass kinds include the acceleration of
// gravity, since masses are shown as weights.
struct UnitInfo
{
    ETUnit kind;
    const char* name;
    double factor;
    int decimalShift; // added to the program's decimal places for this unit
};

constexpr int UnitStyleCount = 11;
constexpr int CustomUnitStyle = 10;

// The short names of the unit styles, for the unit lists of the command bars.
extern const char* const UnitStyleShortName[UnitStyleCount];

class Units
{
public:
    // The table of every display unit, grouped by kind.
    static const std::span<const UnitInfo> UnitArray;

    // Largest magnitude (internal units) that range kind 1 accepts.
    static constexpr double MaxSignedMagnitude = 1.0e15;
    // Acceleration of gravity in inches per second squared.
    static constexpr double Gravity = 9.80665 / 0.0254;

    // ---- formatting ------------------------------------------------------------------------
    // The value in the current unit of the kind, with the current decimal places, followed by
    // " " and the unit's name when showUnit is set.
    static QString show(ETUnit kind, double value, ETShowUnit showUnit = true);
    // The same for reports: the number right-aligned in at least width characters (width 0 or
    // below: no padding), with the given decimal places (-1: the current ones).
    static QString report(ETUnit kind, double value, int width = -1, int decimals = -1, ETShowUnit showUnit = true);
    // The value written as format says (ETShowFormat bits), decimals -1 meaning the current ones.
    static QString showFormat(ETUnit kind, double value, int format, int decimals = -1);
    // The name of the current unit of the kind ("ft", "kip-ft", "" for plain numbers).
    static QString showUnit(ETUnit kind);
    // A description of the kind for messages ("length", "moment of inertia").
    static QString kindName(ETUnit kind);

    // Internal value -> number in the current unit, rounded to decimals when decimals >= 0.
    static double displayValue(ETUnit kind, double value, int decimals = -1);
    // Number in the current unit -> internal value.
    static double internalValue(ETUnit kind, double displayValue);

    // ---- parsing ---------------------------------------------------------------------------
    // Reads text as a value of the kind, checks it against the range kind and returns it in
    // internal units. On a refusal the result is 0.0, error (and lastParseError) tell why and
    // lastParseMessage says it in words.
    static double parse(ETUnit kind, const QString& text, ETUnitError& error, ETUnitRange range = urAny);
    static double parse(ETUnit kind, const QString& text);
    // Reads text as a value of the kind that must lie between min and max (internal units).
    static double parseRange(ETUnit kind, const QString& text, double min, double max);
    static ETUnitError lastParseError();
    static QString lastParseMessage();
    // The leading-minus correction: a minus before a compound quantity (-12' 6", -5 ft 3 in)
    // negates the whole quantity. Suppressed, it applies to the first part only.
    static void suppressLeadingNegativeFix(bool suppress);
    static bool isLeadingNegativeFixSuppressed();

    // ---- the unit style ---------------------------------------------------------------------
    static int currentStyle();
    // Makes style 0 to 10 current; false (nothing changes) for any other number. With notify
    // set, the style listeners are told.
    static bool setStyle(int style, bool notify = true);
    // Index into UnitArray of the unit that the current style (or a given style) uses for the kind.
    static int currentUnit(ETUnit kind);
    static int styleUnit(int style, ETUnit kind);
    // The program's decimal places (0 to 7). Units whose values run large or small shift them.
    static int decimalPlaces();
    static bool setDecimalPlaces(int places, bool notify = true);
    // The decimal places that the current unit of the kind is shown with.
    static int decimalPlaces(ETUnit kind);

    // The custom style: its unit for a kind is any unit of that kind in UnitArray.
    static bool setCustomUnit(ETUnit kind, int unitIndex);
    static void resetCustomStyle(int fromStyle);

    // The customisation: opens the dialog that the GUI library installs (setCustomizeHandler).
    // Returns 1 when the user chose OK, 2 when cancelled or when no dialog is installed.
    static int customizeDialog();
    static void setCustomizeHandler(std::function<int()> handler);

    // Listeners told after the style, the custom units or the decimal places change.
    static int addStyleListener(std::function<void()> listener);
    static void removeStyleListener(int id);

    // The style, decimal places and custom units as one line of text, and back (project files
    // and settings keep it). restoreState refuses a malformed text and changes nothing.
    static QString saveState();
    static bool restoreState(const QString& state);

    // Back to style 0, three decimal places, the custom style as style 0, the correction on.
    static void resetToDefaults();
};
