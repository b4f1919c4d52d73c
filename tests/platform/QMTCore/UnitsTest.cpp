/*
 * These tests check the conversion between text a user types and values in fixed internal units
 * such as inches and kips, in both directions. Parsing reads a number, expression or quantity,
 * applies the named unit or else the current style's unit, and records an error code and message
 * that can be asked for afterwards. Showing divides the value back into the style's unit and
 * rounds it to the current decimal places. The style, custom units, decimal places, last error and
 * handlers are static state of Units, shared by the whole program, so the tests run on a fixture
 * that resets it. Style 0 shows feet and kips, style 4 metres and kilonewtons.
 */
#include "QMTCore/Units.h"
#include "QMTCore/UnitParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

// The reset runs on both sides: before, so a test does not depend on what ran earlier, and after,
// so a style or precision set by a test does not reach the next one. Listeners and the customize
// handler are taken out by the tests that install them.
class UnitsTest : public testing::Test
{
protected:
    void SetUp() override { Units::resetToDefaults(); }
    void TearDown() override { Units::resetToDefaults(); }
};

// Finds a unit's position in the table of all kinds, which is the index setCustomUnit expects.
// Kind and name must both match; the result is -1 when no entry does.
int unitIndex(ETUnit kind, const char* name)
{
    for (int i = 0; i < int(Units::UnitArray.size()); ++i)
        if (Units::UnitArray[i].kind == kind && QLatin1String(Units::UnitArray[i].name) == QLatin1String(name))
            return i;
    return -1;
}

} // namespace

// Every display unit's name reads back through the parser as that unit: the names the program
// shows are names it accepts, with the factor the table gives.
TEST_F(UnitsTest, EveryDisplayUnitParsesAsItself)
{
    for (const UnitInfo& u : Units::UnitArray) {
        // Plain numbers have no unit name to append, so there is nothing to read back.
        if (u.kind == unNumber)
            continue;
        SCOPED_TRACE(u.name);
        ETUnitError error = ueNone;
        const double v = Units::parse(u.kind, QStringLiteral("2 ") + QLatin1String(u.name), error);
        ASSERT_EQ(error, ueNone) << Units::lastParseMessage().toStdString();
        // The factor is the number of display units in one internal unit. For feet it is 1/12: "2
        // ft" parses to 24 inches, and 24 / 12 gives 2 again.
        EXPECT_NEAR(v * u.factor, 2.0, 1e-9);
    }
}

TEST_F(UnitsTest, EveryStyleHasAUnitOfEachKind)
{
    std::set<std::string> names;
    for (int style = 0; style < UnitStyleCount; ++style) {
        // A null name would be undefined behaviour when turned into the std::string below, so the
        // test stops here instead.
        ASSERT_NE(UnitStyleShortName[style], nullptr);
        names.insert(UnitStyleShortName[style]);
        for (int k = 0; k < UnitKindCount; ++k) {
            // The returned index is checked before it is used on the table, and the entry must be
            // of the kind asked for.
            const int index = Units::styleUnit(style, ETUnit(k));
            ASSERT_GE(index, 0) << "style " << style << " kind " << k;
            EXPECT_EQ(Units::UnitArray[index].kind, k);
        }
    }
    // A set drops duplicates, so it comes out smaller than the number of styles if two share a
    // short name.
    EXPECT_EQ(names.size(), size_t(UnitStyleCount));
}

// What is shown reads back as the same value (to the shown precision), and showing it again
// gives the same text, in every style, for every kind, with and without the unit's name.
TEST_F(UnitsTest, ShowThenParseRoundTripsInEveryStyle)
{
    const double values[] = {0.0, 1.0, -2.5, 1234.5678, 0.00317, -98765.4321};
    for (int style = 0; style < UnitStyleCount; ++style) {
        Units::setStyle(style);
        for (int k = 0; k < UnitKindCount; ++k) {
            const ETUnit kind = ETUnit(k);
            for (double v : values) {
                // Without the unit's name the text is read in the current style's unit, so this
                // also checks that show and parse agree on that unit.
                for (bool withUnit : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "style " << style << " kind " << k << " value " << v);
                    const QString shown = Units::show(kind, v, withUnit);
                    ETUnitError error = ueNone;
                    const double back = Units::parse(kind, shown, error);
                    ASSERT_EQ(error, ueNone) << shown.toStdString() << ": " << Units::lastParseMessage().toStdString();
                    // Rounding may change the value once, when it is first shown. Showing the
                    // parsed value again must not move it further.
                    EXPECT_EQ(Units::show(kind, back, withUnit), shown);
                    // One step is the last shown decimal, 0.001 at three places, and rounding is
                    // off by at most half of that. Thermal coefficients are shown with an
                    // exponent, so their rounding error grows with the value and the tolerance is
                    // relative. The small additions cover floating-point noise and the value 0.
                    const double step = std::pow(10.0, -Units::decimalPlaces(kind));
                    const double display = Units::displayValue(kind, v);
                    const double tolerance = kind == unThermalCoefficient ? std::abs(display) * step : step / 2;
                    EXPECT_NEAR(Units::displayValue(kind, back), display, tolerance * 1.0001 + 1e-12);
                }
            }
        }
    }
}

TEST_F(UnitsTest, ConvertsBetweenUnits)
{
    struct Case
    {
        int style;
        ETUnit kind;
        const char* text;
        double internal;
    };
    const double g = Units::Gravity;
    // A bare number takes the style's unit, so "12.5" is 150 inches in style 0 and "2" is 2 metres
    // in style 4, while a named unit overrides the style. A mass given in kip is a weight and is
    // divided by gravity. A temperature change only scales, by 1.8 and with no offset of 32, so 9
    // degC is 16.2; a coefficient per degree goes the other way, 11.7e-6 / 1.8 = 6.5e-6.
    const Case cases[] = {
        {0, unLength, "3 m", 3 / 0.0254},
        {0, unLength, "12.5", 150.0},
        {4, unLength, "2", 2 / 0.0254},
        {4, unLength, "10 ft", 120.0},
        {0, unSmallLength, "25.4 mm", 1.0},
        {0, unForce, "4.4482216152605 kN", 1.0},
        {0, unForce, "500 lb", 0.5},
        {4, unForce, "1", 1 / 4.4482216152605},
        {0, unMoment, "1 kN-m", 1 / 4.4482216152605 / 0.0254},
        {0, unMoment, "2", 24.0},
        {0, unStress, "250 MPa", 250 / 6.894757293168361},
        {0, unStress, "36000 psi", 36.0},
        {0, unPressure, "100 psf", 0.1 / 144},
        {0, unForcePerLength, "1.2 klf", 0.1},
        {0, unWeightDensity, "490 pcf", 0.49 / 1728},
        {0, unAngle, "90", std::numbers::pi / 2},
        {0, unAngle, "0.5 rad", 0.5},
        {0, unMass, "386.08858267716535 kip", 1.0},
        {0, unMass, "2 kip*s^2/in", 2.0},
        {0, unRotationalMass, "1 kip-in^2", 1 / g},
        {0, unRotationalStiffness, "1 kip-ft", 12.0},
        {0, unRotationalStiffness, "1 kip-in/deg", 180 / std::numbers::pi},
        {0, unTemperatureChange, "9 degC", 16.2},
        {0, unThermalCoefficient, "11.7e-6 /degC", 6.5e-6},
        {0, unTime, "1.5 min", 90.0},
        {0, unAcceleration, "1 g", g},
        {0, unVelocity, "1 ft/s", 12.0},
        {0, unVolume, "1 m^3", 1 / (0.0254 * 0.0254 * 0.0254)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Units::setStyle(c.style);
        ETUnitError error = ueNone;
        const double v = Units::parse(c.kind, QString::fromUtf8(c.text), error);
        ASSERT_EQ(error, ueNone) << Units::lastParseMessage().toStdString();
        // The tolerance is relative for large values, such as about 61024 cubic inches in a cubic
        // metre, and absolute below 1.
        EXPECT_NEAR(v, c.internal, 1e-9 * std::max(1.0, std::abs(c.internal)));
    }
}

TEST_F(UnitsTest, ReadsFeetInchForms)
{
    struct Case
    {
        const char* text;
        double inches;
    };
    // A dash joins or subtracts depending on how it is written. In 12'-6" and 6-1/2 it joins the
    // parts, giving 144 + 6 and 6.5, but in "10 ft - 6 in" it subtracts and gives 114. A bare
    // number after feet counts as inches, and two single quotes stand for the inch mark. "10 -
    // 1/2" has no unit, so it is 9.5 feet, also 114.
    const Case cases[] = {
        {"12'6\"", 150.0},      {"12' 6\"", 150.0},
        {"12'-6\"", 150.0},     {"12' 6-1/2\"", 150.5},
        {"12' 6 1/2\"", 150.5}, {"12' 6", 150.0},
        {"5 ft 3 in", 63.0},    {"5 ft 3-1/4 in", 63.25},
        {"1/2\"", 0.5},         {"12''", 12.0},
        {"3/4 ft", 9.0},        {"10 ft - 6 in", 114.0},
        {"10 - 1/2", 114.0},    {"3 m + 20 cm", 3.2 / 0.0254},
        {"-12' 6\"", -150.0},   {"+2'", 24.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ETUnitError error = ueNone;
        EXPECT_NEAR(Units::parse(unLength, QString::fromUtf8(c.text), error), c.inches, 1e-9);
        EXPECT_EQ(error, ueNone) << Units::lastParseMessage().toStdString();
    }
}

// The leading-minus correction: a minus before a compound quantity negates all of it; suppressed,
// only the first part.
TEST_F(UnitsTest, LeadingMinusCoversTheCompoundUnlessSuppressed)
{
    EXPECT_DOUBLE_EQ(Units::parse(unLength, QStringLiteral("-12' 6\"")), -150.0);
    // With the correction off, the minus applies to the feet only: -144 + 6 = -138.
    Units::suppressLeadingNegativeFix(true);
    EXPECT_TRUE(Units::isLeadingNegativeFixSuppressed());
    EXPECT_DOUBLE_EQ(Units::parse(unLength, QStringLiteral("-12' 6\"")), -138.0);
    // Plain expressions are arithmetic either way.
    EXPECT_DOUBLE_EQ(Units::parse(unNumber, QStringLiteral("-3+5")), 2.0);
    // The switch is shared state, so it is turned back before the last check, which needs the
    // normal mode.
    Units::suppressLeadingNegativeFix(false);
    EXPECT_DOUBLE_EQ(Units::parse(unNumber, QStringLiteral("-3+5")), 2.0);
}

TEST_F(UnitsTest, EvaluatesPlainNumberExpressions)
{
    struct Case
    {
        const char* text;
        double value;
    };
    const double pi = std::numbers::pi;
    // Powers bind tighter than a leading minus, so -2^2 is -4, and they group from the right:
    // 2^3^2 is 2^9 = 512. Subtraction and division group from the left. Functions work in radians,
    // accept either case and need no brackets before a plain number, as in COS0 and SQRT9. LOG is
    // the natural logarithm, the inverse of EXP.
    const Case cases[] = {
        {"2*3.5+1", 8.0},  {" 7 ", 7.0},        {"1e3", 1000.0},      {"(1+2)*3", 9.0},        {"10-4-3", 3.0},
        {"8/4/2", 1.0},    {"-2^2", -4.0},      {"2^3^2", 512.0},     {"2^-1", 0.5},           {"2*-3", -6.0},
        {"PI/2", pi / 2},  {"SIN(PI/2)", 1.0},  {"sin(pi/6)*2", 1.0}, {"COS0", 1.0},           {"COTAN(PI/4)", 1.0},
        {"ATAN(1)*4", pi}, {"ASIN(1)", pi / 2}, {"ACOS(1)", 0.0},     {"SQRT(16)+SQRT9", 7.0}, {"LOG(EXP(2))", 2.0},
        {"TAN(0)", 0.0},   {"15", 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ETUnitError error = ueNone;
        EXPECT_NEAR(Units::parse(unNumber, QString::fromUtf8(c.text), error), c.value, 1e-12);
        EXPECT_EQ(error, ueNone) << Units::lastParseMessage().toStdString();
    }
}

TEST_F(UnitsTest, MalformedInputGivesAMessageAndNoValue)
{
    struct Case
    {
        ETUnit kind;
        const char* text;
        ETUnitError error;
        // Only this part of the message has to be present, so the wording around it may change.
        const char* inMessage;
    };
    // The error kind separates text that cannot be read, a word that is no unit, a real unit of
    // the wrong quantity, and a sum that has no result. "12 6" is refused because nothing marks
    // the first number as feet, and 2PI because multiplication must be written out. 10^400 is
    // beyond the range of a double and counts as an overflow.
    const Case cases[] = {
        {unLength, "", ueEmpty, "Please enter a value."},
        {unLength, "   ", ueEmpty, "Please enter a value."},
        {unLength, "abc", ueSyntax, "as a length"},
        {unLength, "12..5", ueSyntax, "\"12..5\""},
        {unLength, "12 6", ueSyntax, "as a length"},
        {unLength, "5 ft abc", ueSyntax, "as a length"},
        {unLength, "-", ueSyntax, "as a length"},
        {unLength, "5 ft +", ueSyntax, "as a length"},
        {unLength, "5 furlongs", ueUnknownUnit, "\"furlongs\" is not a known unit."},
        {unLength, "5 kip", ueWrongUnit, "\"kip\" is not a unit of length."},
        {unAngle, "3 ft", ueWrongUnit, "not a unit of angle"},
        {unForce, "2'", ueWrongUnit, "not a unit of force"},
        {unLength, "1/0 in", ueMath, "division by zero"},
        {unNumber, "(1+2", ueSyntax, "as a number"},
        {unNumber, "2*", ueSyntax, "as a number"},
        {unNumber, "5 ft", ueSyntax, "as a number"},
        {unNumber, "2PI", ueSyntax, "as a number"},
        {unNumber, "FOO(2)", ueSyntax, "as a number"},
        {unNumber, "1/0", ueMath, "division by zero"},
        {unNumber, "SQRT(-1)", ueMath, "SQRT"},
        {unNumber, "LOG(0)", ueMath, "LOG"},
        {unNumber, "10^400", ueMath, "overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ETUnitError error = ueNone;
        // A failed parse returns 0.0, which is also a valid value, so callers must look at the
        // error to tell the two apart.
        EXPECT_EQ(Units::parse(c.kind, QString::fromUtf8(c.text), error), 0.0);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Units::lastParseError(), c.error);
        EXPECT_TRUE(Units::lastParseMessage().contains(QString::fromUtf8(c.inMessage)))
            << Units::lastParseMessage().toStdString();
    }
    // A good parse clears the last error.
    Units::parse(unLength, QStringLiteral("1"));
    EXPECT_EQ(Units::lastParseError(), ueNone);
    EXPECT_TRUE(Units::lastParseMessage().isEmpty());
}

TEST_F(UnitsTest, HostileTextIsRefusedWithoutCrashing)
{
    ETUnitError error = ueNone;
    // One level of nesting per character would exhaust the stack of a recursive parser with no
    // depth limit. Both long inputs must end as ordinary syntax errors.
    Units::parse(unNumber, QString(100000, QLatin1Char('(')) + QStringLiteral("1"), error);
    EXPECT_EQ(error, ueSyntax);
    Units::parse(unNumber, QString(100000, QLatin1Char('-')) + QStringLiteral("1"), error);
    EXPECT_EQ(error, ueSyntax);
    // Five thousand nines read as a number too large for a double, so this is a math error and not
    // a syntax error.
    Units::parse(unLength, QString(5000, QLatin1Char('9')), error);
    EXPECT_EQ(error, ueMath);
    Units::parse(unLength, QStringLiteral("1 ") + QString(5000, QLatin1Char('m')), error);
    EXPECT_EQ(error, ueUnknownUnit);
}

TEST_F(UnitsTest, RangeKindsRefuseWhatTheyExclude)
{
    struct Case
    {
        ETUnit kind;
        const char* text;
        ETUnitRange range;
        ETUnitError error;
    };
    // The range applies to the worked-out value, not to the text: "3-3" has no minus in front but
    // gives 0, which urPositive refuses. "-0" counts as zero and passes urNonNegative. Even
    // urSigned has a limit on size, which -1e16 exceeds.
    const Case cases[] = {
        {unLength, "-5", urAny, ueNone},
        {unLength, "-5", urSigned, ueNone},
        {unNumber, "-1e16", urSigned, ueOutOfRange},
        {unLength, "-1", urNonNegative, ueNegative},
        {unLength, "0", urNonNegative, ueNone},
        {unLength, "-0", urNonNegative, ueNone},
        {unLength, "0", urPositive, ueNotPositive},
        {unLength, "-0.5", urPositive, ueNotPositive},
        {unLength, "0.001 in", urPositive, ueNone},
        {unNumber, "3-3", urPositive, ueNotPositive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ETUnitError error = ueNone;
        const double v = Units::parse(c.kind, QString::fromUtf8(c.text), error, c.range);
        EXPECT_EQ(error, c.error);
        // A value outside the range is not handed back: the result is 0.0, as for unreadable text,
        // and a message is set.
        if (c.error != ueNone) {
            EXPECT_EQ(v, 0.0);
            EXPECT_FALSE(Units::lastParseMessage().isEmpty());
        }
    }
    // 0.0 and -0.0 compare equal, so only the sign bit shows that the minus was dropped.
    EXPECT_FALSE(std::signbit(Units::parse(unLength, QStringLiteral("-0"))));
}

TEST_F(UnitsTest, ParseRangeChecksLimitsInInternalUnits)
{
    EXPECT_EQ(Units::parseRange(unNumber, QStringLiteral("150"), 1.0, 300.0), 150.0);
    EXPECT_EQ(Units::lastParseError(), ueNone);

    // The value is readable but below the lower limit, so it is replaced by 0.0, which here lies
    // outside the permitted range itself.
    EXPECT_EQ(Units::parseRange(unNumber, QStringLiteral("0.5"), 1.0, 300.0), 0.0);
    EXPECT_EQ(Units::lastParseError(), ueOutOfRange);
    EXPECT_EQ(Units::lastParseMessage(), QStringLiteral("Please enter a value between 1 and 300."));

    // Unreadable text reports a syntax error and not a range error, as there is no value to
    // compare.
    EXPECT_EQ(Units::parseRange(unNumber, QStringLiteral("x"), 1.0, 300.0), 0.0);
    EXPECT_EQ(Units::lastParseError(), ueSyntax);

    // Limits are shown in the user's unit: 36 in is 3 ft.
    Units::parseRange(unSmallLength, QStringLiteral("40"), 0.001, 36.0);
    // The limits appear with their unit and without trailing zeros.
    EXPECT_EQ(Units::lastParseMessage(), QStringLiteral("Please enter a value between 0.001 in and 36 in."));

    // A limit typed in another unit is not lost to the conversion's rounding.
    EXPECT_DOUBLE_EQ(Units::parseRange(unStress, QStringLiteral("689.4757293168361 MPa"), 0.0001, 100.0), 100.0);
    EXPECT_EQ(Units::lastParseError(), ueNone);
}

TEST_F(UnitsTest, FormatsWithDecimalPlacesAndUnits)
{
    EXPECT_EQ(Units::show(unLength, 150.0), QStringLiteral("12.500 ft"));
    EXPECT_EQ(Units::show(unLength, 150.0, false), QStringLiteral("12.500"));
    EXPECT_EQ(Units::show(unNumber, 2.0), QStringLiteral("2.000"));
    // The value rounds to zero, and the minus sign is dropped so that "-0.000" never appears here.
    EXPECT_EQ(Units::show(unLength, -0.0001), QStringLiteral("0.000 ft"));
    EXPECT_EQ(Units::show(unAngle, std::numbers::pi), QStringLiteral("180.000 deg"));
    EXPECT_EQ(Units::show(unThermalCoefficient, 6.5e-6), QStringLiteral("6.500e-06 /degF"));
    EXPECT_EQ(Units::showUnit(unLength), QStringLiteral("ft"));
    EXPECT_EQ(Units::showUnit(unNumber), QString());
    // The arguments after the value are the width, the decimal places and whether to add the unit.
    // "12.5" is padded on the left to 8 characters; below, width 0 adds no padding and -1 takes
    // the current decimal places.
    EXPECT_EQ(Units::report(unForce, 12.5, 8, 1, false), QStringLiteral("    12.5"));
    EXPECT_EQ(Units::report(unForce, 12.5, 0, -1, true), QStringLiteral("12.500 kip"));
    EXPECT_EQ(Units::showFormat(unLength, 150.0, sfUnit | sfTrim, -1), QStringLiteral("12.5 ft"));
    // 144 inches are exactly 12 feet, so trimming removes the decimal point along with the zeros.
    EXPECT_EQ(Units::showFormat(unLength, 144.0, sfTrim, -1), QStringLiteral("12"));
    EXPECT_EQ(Units::showFormat(unLength, 150.0, sfNumber, 1), QStringLiteral("12.5"));

    EXPECT_TRUE(Units::setDecimalPlaces(1));
    EXPECT_EQ(Units::show(unLength, 150.0), QStringLiteral("12.5 ft"));
    // Refused settings change nothing, so the precision stays at 1.
    EXPECT_FALSE(Units::setDecimalPlaces(8));
    EXPECT_FALSE(Units::setDecimalPlaces(-1));
    EXPECT_EQ(Units::decimalPlaces(), 1);

    EXPECT_DOUBLE_EQ(Units::displayValue(unLength, 150.0), 12.5);
    // 100 / 12 = 8.333..., rounded here to the two places asked for.
    EXPECT_DOUBLE_EQ(Units::displayValue(unLength, 100.0, 2), 8.33);
    EXPECT_DOUBLE_EQ(Units::internalValue(unLength, 12.5), 150.0);

    Units::setStyle(4);
    EXPECT_EQ(Units::showUnit(unLength), QStringLiteral("m"));
    // The single decimal place set above still holds after the change of style: one kip is 4.448
    // kN and shows as 4.4.
    EXPECT_EQ(Units::show(unForce, 1.0), QStringLiteral("4.4 kN"));
    EXPECT_DOUBLE_EQ(Units::internalValue(unLength, 0.0254), 1.0);
}

TEST_F(UnitsTest, StylesCustomUnitsAndListeners)
{
    int told = 0;
    const int id = Units::addStyleListener([&told] { ++told; });
    EXPECT_TRUE(Units::setStyle(5));
    EXPECT_EQ(Units::currentStyle(), 5);
    EXPECT_EQ(told, 1);
    // The second argument switches the style without telling the listeners, so the count stays at
    // 1.
    EXPECT_TRUE(Units::setStyle(6, false));
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(Units::setStyle(11));
    EXPECT_FALSE(Units::setStyle(-1));
    EXPECT_EQ(Units::currentStyle(), 6);

    // The custom style starts as kip-ft; any unit of a kind may be chosen for it.
    EXPECT_TRUE(Units::setStyle(CustomUnitStyle));
    EXPECT_EQ(Units::showUnit(unLength), QStringLiteral("ft"));
    EXPECT_TRUE(Units::setCustomUnit(unLength, unitIndex(unLength, "mm")));
    // The index is valid but belongs to a force, so it is refused for a length. The next call goes
    // past the end of the table.
    EXPECT_FALSE(Units::setCustomUnit(unLength, unitIndex(unForce, "kN")));
    EXPECT_FALSE(Units::setCustomUnit(unLength, 100000));
    EXPECT_EQ(Units::showUnit(unLength), QStringLiteral("mm"));
    EXPECT_EQ(Units::showUnit(unForce), QStringLiteral("kip"));
    // A bare number now reads in the chosen millimetres: 25.4 mm is 1 inch.
    EXPECT_DOUBLE_EQ(Units::parse(unLength, QStringLiteral("25.4")), 1.0);
    // Refills the custom style from style 4, which replaces the millimetres chosen above with
    // metres.
    Units::resetCustomStyle(4);
    EXPECT_EQ(Units::showUnit(unLength), QStringLiteral("m"));

    Units::removeStyleListener(id);
    Units::setStyle(0);
    // The second call came from switching to the custom style. Changing or refilling its units
    // while it was current told nobody, nor did the style change after the listener was removed.
    EXPECT_EQ(told, 2);
}

TEST_F(UnitsTest, CustomizeDialogGoesThroughTheInstalledHandler)
{
    // With no handler installed, customizeDialog returns 2.
    Units::setCustomizeHandler({});
    EXPECT_EQ(Units::customizeDialog(), 2);
    // The handler does its own work on Units, and its return value is passed through to the
    // caller.
    Units::setCustomizeHandler([] {
        Units::setStyle(CustomUnitStyle);
        return 1;
    });
    EXPECT_EQ(Units::customizeDialog(), 1);
    EXPECT_EQ(Units::currentStyle(), CustomUnitStyle);
    // The handler is shared state, so it is removed here and does not outlive the test.
    Units::setCustomizeHandler({});
}

TEST_F(UnitsTest, StateRoundTripsAndMalformedStateChangesNothing)
{
    Units::setCustomUnit(unForce, unitIndex(unForce, "kN"));
    Units::setStyle(CustomUnitStyle);
    Units::setDecimalPlaces(5);
    const QString saved = Units::saveState();

    // The reset makes sure that the checks below see values brought back by restoreState and not
    // ones still in place.
    Units::resetToDefaults();
    ASSERT_TRUE(Units::restoreState(saved));
    EXPECT_EQ(Units::currentStyle(), CustomUnitStyle);
    EXPECT_EQ(Units::decimalPlaces(), 5);
    EXPECT_EQ(Units::showUnit(unForce), QStringLiteral("kN"));
    EXPECT_EQ(Units::saveState(), saved);

    Units::resetToDefaults();
    const QString before = Units::saveState();
    QString badUnit = saved;
    // kN-m is a known unit but measures moment, so it cannot stand in the place of a force.
    badUnit.replace(QStringLiteral("|kN|"), QStringLiteral("|kN-m|"));
    // Several of these texts differ from a good one in a single entry, and the good one holds a
    // style and precision other than the defaults. Applying the valid entries before finding the
    // bad one would therefore show in the comparison: a state is restored whole or not at all.
    for (const QString& bad : {QString(), QStringLiteral("style=99;decimals=3;custom=x"), badUnit,
                               QString(saved).replace(QStringLiteral("decimals=5"), QStringLiteral("decimals=x")),
                               saved + QStringLiteral(";colour=red")}) {
        EXPECT_FALSE(Units::restoreState(bad)) << bad.toStdString();
        EXPECT_EQ(Units::saveState(), before);
    }
}

TEST_F(UnitsTest, MessagesNameTheQuantityTheUserTypes)
{
    Units::parse(unSmallLength, QStringLiteral("2 kip"));
    // The message speaks of a length, although the kind's own name, checked last, is "section
    // dimension".
    EXPECT_EQ(Units::lastParseMessage(), QStringLiteral("\"kip\" is not a unit of length."));
    Units::parse(unSectionArea, QStringLiteral("x"));
    // The article has to suit the quantity: "an area", but "a length".
    EXPECT_EQ(Units::lastParseMessage(), QStringLiteral("Unable to read \"x\" as an area."));
    EXPECT_EQ(Units::kindName(unSmallLength), QStringLiteral("section dimension"));
}
