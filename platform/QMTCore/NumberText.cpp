#include "QMTCore/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Powers of ten that a double holds exactly (5^22 < 2^53).
constexpr int kExactPowers = 22;

struct Tables
{
    double power[kExactPowers + 1] = {};
    char pairs[200] = {};
    constexpr Tables()
    {
        double p = 1;
        for (int i = 0; i <= kExactPowers; ++i, p *= 10)
            power[i] = p;
        for (int i = 0; i < 100; ++i) {
            pairs[2 * i] = char('0' + i / 10);
            pairs[2 * i + 1] = char('0' + i % 10);
        }
    }
};
constexpr Tables t;

char* slow(char* out, double value, int digits)
{
    return std::to_chars(out, out + 32, value, std::chars_format::general, digits).ptr;
}

// Writes the count digits of n (exactly count of them) at out.
void writeDigits(char* out, std::uint64_t n, int count)
{
    const char* pairs = t.pairs;
    char* p = out + count;
    while (count >= 2) {
        p -= 2;
        std::memcpy(p, pairs + 2 * (n % 100), 2);
        n /= 100;
        count -= 2;
    }
    if (count)
        *--p = char('0' + n);
}

} // namespace

char* WriteSignificant(char* out, double value, int digits)
{
    if (value == 0) { // and -0
        *out = '0';
        return out + 1;
    }
    if (!std::isfinite(value) || digits < 1 || digits > 12)
        return slow(out, value, digits);
    const double magnitude = std::fabs(value);
    // The decimal exponent: magnitude lies in [10^e, 10^(e+1)). The binary exponent gives it to
    // within one.
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binary = int(bits >> 52) - 1023;
    int e = binary >= 0 ? binary * 78913 >> 18 : -((-binary * 78913 + (1 << 18) - 1) >> 18); // floor(binary log10 2)
    // The value scaled to digits digits before the point by an exact power of ten (with one
    // rounding), or by two for the smallest values (tiny remainders of sums, common in results:
    // two roundings); values beyond those powers take the exact way.
    int shift = digits - 1 - e;
    if (shift - 1 < -kExactPowers || shift + 1 > 2 * kExactPowers || binary <= -1022)
        return slow(out, value, digits);
    const auto scale = [magnitude](int s) {
        if (s > kExactPowers)
            return magnitude * t.power[kExactPowers] * t.power[s - kExactPowers];
        return s >= 0 ? magnitude * t.power[s] : magnitude / t.power[-s];
    };
    double scaled = scale(shift);
    const double low = t.power[digits - 1];
    if (scaled < low) { // the exponent was one too high
        --e;
        scaled = scale(++shift);
    } else if (scaled >= low * 10) { // one too low
        ++e;
        scaled = scale(--shift);
    }
    // The scaling rounds at most twice, by at most a unit in the last place in all (below 10^12
    // that is under 2.5 10^-4): a value that near a tie takes the exact way.
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-3)
        return slow(out, value, digits);
    std::uint64_t n = std::uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
    if (n >= std::uint64_t(low * 10)) { // rounded up to the next power of ten
        n /= 10;
        ++e;
    }
    // Trailing zeros go.
    int count = digits;
    while (count > 1 && n % 10 == 0) {
        n /= 10;
        --count;
    }
    char* p = out;
    if (value < 0)
        *p++ = '-';
    if (e < -4 || e >= digits) {
        // d.ddde-05
        char buffer[20];
        writeDigits(buffer, n, count);
        *p++ = buffer[0];
        if (count > 1) {
            *p++ = '.';
            std::memcpy(p, buffer + 1, size_t(count - 1));
            p += count - 1;
        }
        *p++ = 'e';
        *p++ = e < 0 ? '-' : '+';
        const int a = e < 0 ? -e : e;
        if (a >= 100) {
            *p++ = char('0' + a / 100);
            std::memcpy(p, t.pairs + 2 * (a % 100), 2);
        } else {
            std::memcpy(p, t.pairs + 2 * a, 2);
        }
        return p + 2;
    }
    if (e < 0) {
        // 0.000ddd
        *p++ = '0';
        *p++ = '.';
        for (int i = -1; i > e; --i)
            *p++ = '0';
        writeDigits(p, n, count);
        return p + count;
    }
    // ddd.ddd or ddd
    const int before = e + 1;
    if (count <= before) {
        writeDigits(p, n, count);
        p += count;
        for (int i = count; i < before; ++i)
            *p++ = '0';
        return p;
    }
    char buffer[20];
    writeDigits(buffer, n, count);
    std::memcpy(p, buffer, size_t(before));
    p += before;
    *p++ = '.';
    std::memcpy(p, buffer + before, size_t(count - before));
    return p + (count - before);
}
