// The module's random sequence: seed 0 at load, the multiplier, reals and integers below N.
#include "ui/audition/RandomSource.h"

#include <gtest/gtest.h>

namespace {

const double TwoTo32 = 4294967296.0;

// Run in a process of its own, before anything has drawn from the module's sequence.
TEST(RandomSourceAtLoad, ModuleSequenceStartsFromSeedZero)
{
    TRandomSource reals = RandomSource;
    EXPECT_NEAR(reals.Real(), 0.00000000023, 0.000000000005);
    EXPECT_NEAR(reals.Real(), 0.0313799, 0.00000005);
    EXPECT_NEAR(reals.Real(), 0.8610485, 0.00000005);
    TRandomSource integers = RandomSource;
    EXPECT_EQ(integers.Below(10), 0u);
    EXPECT_EQ(integers.Below(10), 0u);
    EXPECT_EQ(integers.Below(10), 8u);
}

TEST(RandomSource, RealsAreTheSeedsOverTwoTo32)
{
    TRandomSource r;
    // Seeds 1, 134775813 + 1, and the first to wrap past 2^32.
    EXPECT_EQ(r.Real(), 1 / TwoTo32);
    EXPECT_EQ(r.Real(), 134775814 / TwoTo32);
    EXPECT_EQ(r.Real(), 3698175007.0 / TwoTo32);
    EXPECT_EQ(r.Real(), 870078620.0 / TwoTo32);
}

TEST(RandomSource, IntegersBelowNAreTheUpperHalfOfTheSeedTimesN)
{
    struct Case {
        uint32_t n, expected;
    };
    // Third seed 3698175007: a 32-bit product would overflow for each of these.
    for (Case c : {Case{10, 8}, Case{32768, 28214}, Case{3, 2}, Case{0xFFFFFFFFu, 3698175006u}}) {
        TRandomSource r;
        r.Below(c.n);
        r.Below(c.n);
        EXPECT_EQ(r.Below(c.n), c.expected) << "below " << c.n;
    }
}

TEST(RandomSource, BelowZeroIsZeroAndStillAdvances)
{
    TRandomSource r;
    EXPECT_EQ(r.Below(0), 0u);
    EXPECT_EQ(r.Real(), 134775814 / TwoTo32);
}

}  // namespace
