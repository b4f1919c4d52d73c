// Large blocks on huge pages behave as malloc and calloc do.
#include "QMTEngineering/fea/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

// Takes sizes on both sides of kLargeBlock, from a single byte to several large blocks, through
// allocate and then allocateZeroed. Each block is released with std::free, so both functions must
// return pointers that free accepts.
TEST(HugePages, BlocksOfEverySizeAreUsableAndZeroedWhenAskedFor)
{
    for (std::size_t bytes : {std::size_t(1), std::size_t(4096), CHugePages::kLargeBlock - 8, CHugePages::kLargeBlock,
                              3 * CHugePages::kLargeBlock + 123}) {
        auto* p = static_cast<unsigned char*>(CHugePages::allocate(bytes));
        ASSERT_NE(p, nullptr) << bytes;
        // Only blocks from kLargeBlock upwards must start on a 2 MiB boundary (2 << 20 bytes);
        // smaller ones need only be usable.
        if (bytes >= CHugePages::kLargeBlock)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (std::size_t(2) << 20), 0u) << bytes;
        p[0] = 1;
        p[bytes - 1] = 2;
        std::free(p);

        auto* z = static_cast<unsigned char*>(CHugePages::allocateZeroed(bytes, 1));
        ASSERT_NE(z, nullptr) << bytes;
        bool zero = true;
        // Reading every 997th byte keeps the large sizes quick; the last byte, which the stride
        // can step over, is checked separately below.
        for (std::size_t i = 0; i < bytes; i += 997)
            zero = zero && z[i] == 0;
        EXPECT_TRUE(zero && z[bytes - 1] == 0) << bytes;
        std::free(z);
    }
    // A count times size that does not fit gives nothing, as calloc does.
    EXPECT_EQ(CHugePages::allocateZeroed(std::size_t(1) << 62, 8), nullptr);
}

TEST(HugePages, AdviceKeepsTheValues)
{
    std::vector<double> v;
    const std::size_t n = 3 * CHugePages::kLargeBlock / sizeof(double);
    v.reserve(n);
    CHugePages::advise(v.data(), n * sizeof(double));
    // The reserved capacity already holds n values, so assign does not reallocate and fills the
    // very block that was advised while still empty.
    v.assign(n, 1.5);
    CHugePages::advise(v.data(), n * sizeof(double)); // memory already in use
    EXPECT_EQ(v.front(), 1.5);
    EXPECT_EQ(v.back(), 1.5);
    CHugePages::advise(nullptr, n);
}
