// Numbers written to significant digits: the text std::to_chars gives in its general format, for
// the values a results file holds and for the edges (ties, powers of ten, rounding up to the next
// power, the smallest and largest doubles).
#include "QMTCore/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string written(double value, int digits)
{
    char buffer[40];
    return std::string(buffer, WriteSignificant(buffer, value, digits));
}

std::string expected(double value, int digits)
{
    char buffer[40];
    return std::string(
        buffer, std::to_chars(buffer, buffer + 40, value == 0 ? 0.0 : value, std::chars_format::general, digits).ptr);
}

} // namespace

TEST(NumberText, TheTextsOfTheEdges)
{
    struct Case
    {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {0.0, 10, "0"},
        {-0.0, 10, "0"},
        {1.0, 10, "1"},
        {-3.0, 10, "-3"},
        {0.0125, 10, "0.0125"},
        {1.5e-5, 10, "1.5e-05"},
        {0.0001, 10, "0.0001"},
        {1e12, 10, "1e+12"},
        {9999999999.0, 10, "9999999999"},
        {99999999995.0, 10, "1e+11"}, // rounds up to the next power of ten
        {0.99999999996, 10, "1"},
        {123.456789012345, 10, "123.456789"},
        {-0.0009876543210987, 10, "-0.0009876543211"},
        {2.5, 1, "2"}, // an exact tie rounds to even
        {3.5, 1, "4"},
        {1.25e300, 10, "1.25e+300"},
        {4.9406564584124654e-324, 10, "4.940656458e-324"},
        {0.1, 17, "0.10000000000000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.value, c.digits), c.text) << c.value;
        EXPECT_EQ(written(c.value, c.digits), expected(c.value, c.digits)) << c.value;
    }
    EXPECT_EQ(written(std::nan(""), 10), expected(std::nan(""), 10));
    EXPECT_EQ(written(-INFINITY, 10), expected(-INFINITY, 10));
}

TEST(NumberText, RandomValuesReadAsToCharsWritesThem)
{
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 200000; ++i) {
        // Results of every size, numbers with few decimals (ties after rounding), and any bits.
        const double result = unit(random) * std::pow(10.0, std::floor(unit(random) * 30));
        const double decimals = std::round(unit(random) * 1e6) / std::pow(10.0, int(std::abs(unit(random)) * 12));
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        for (const double v : {result, decimals, any})
            for (const int digits : {3, 10, 12, 15})
                ASSERT_EQ(written(v, digits), expected(v, digits)) << v << " to " << digits << " digits";
    }
    for (int e = -1074; e < 1024; ++e)
        for (const double v : {std::ldexp(1.0, e), std::ldexp(1.5, e), std::ldexp(-1.75, e)})
            ASSERT_EQ(written(v, 10), expected(v, 10)) << v;
    for (int k = -30; k <= 30; ++k)
        for (int m = 1; m <= 200; ++m) {
            const double p = std::pow(10.0, k);
            for (const double v : {m * p, 0.5 * m * p, 9.9999999995 * p, 9.99999999949 * p})
                ASSERT_EQ(written(v, 10), expected(v, 10)) << v;
        }
}
