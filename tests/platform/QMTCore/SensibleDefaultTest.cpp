/*
 * Sets a unit style, asks SensibleDefault for a value and compares it with the shown text parsed
 * by Units::parse under that same style. The style is shared state, so it has to be set before
 * both calls, and the fixture resets it around each test.
 */
#include "QMTCore/SensibleDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class SensibleDefaultTest : public testing::Test
{
protected:
    void SetUp() override { Units::resetToDefaults(); }
    void TearDown() override { Units::resetToDefaults(); }
};

} // namespace

// A sensible default takes the US or the metric value by the unit the style shows, and is a round
// number (three significant digits) of that unit.
TEST_F(SensibleDefaultTest, RoundNumbersOfTheUnitShown)
{
    struct Case
    {
        int style;
        ETUnit kind;
        double us, metric; // internal units
        const char* shown;
    };
    // Lengths are in inches and pressures in kips per square inch: 100 * psf is 0.1 / 144 =
    // 0.00069444, which style 1 must round to 0.000694.
    const double foot = 12.0, metre = 1 / 0.0254;
    const double psf = 0.1 / 144 / 100, kPa = 1 / 4.4482216152605 / (metre * metre);
    const Case cases[] = {
        {0, unLength, foot, metre, "1 ft"},
        {1, unLength, foot, metre, "12 in"},
        {4, unLength, foot, metre, "1 m"},
        {5, unLength, 2 * foot, 2 * metre, "2000 mm"},
        {0, unPressure, 100 * psf, 5 * kPa, "0.1 ksf"},
        {1, unPressure, 100 * psf, 5 * kPa, "0.000694 ksi"},
        {3, unPressure, 100 * psf, 5 * kPa, "0.694 psi"},
        {4, unPressure, 100 * psf, 5 * kPa, "5 kPa"},
        {8, unPressure, 100 * psf, 5 * kPa, "510 kgf/m^2"},
        {6, unPressure, 100 * psf, 5 * kPa, "5000 Pa"},
        {0, unLength, 0.0, 0.0, "0 ft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Units::setStyle(c.style);
        const double v = SensibleDefault(c.kind, c.us, c.metric);
        const double expected = Units::parse(c.kind, QString::fromLatin1(c.shown));
        // Relative above 1, absolute below: an unrounded 0.00069444 would miss 0.000694 by 4.4e-7
        // and fail.
        EXPECT_NEAR(v, expected, 1e-12 * std::max(1.0, std::abs(expected)));
    }
    Units::setStyle(0);
    EXPECT_TRUE(IsUSCustomaryUnit(unPressure));
    // Time has no US unit, so the answer is false even under a US style.
    EXPECT_FALSE(IsUSCustomaryUnit(unTime));
    Units::setStyle(4);
    EXPECT_FALSE(IsUSCustomaryUnit(unLength));
}
