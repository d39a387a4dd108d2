/*
 * Checks the generator against fixed numbers: each test seeds first, since the state carries over
 * between calls, and the order of the draws then decides what each expectation must be.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, SeedOneGivesTheKnownSequence)
{
    plat::randSeed(1);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(plat::randNext());
    EXPECT_EQ(got, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(Random, SeedRepeatsAndRangeAndPercentUseOneDrawEach)
{
    plat::randSeed(1234);
    int a = plat::randNext(), b = plat::randNext(), c = plat::randNext();
    EXPECT_EQ(a, 4068);
    EXPECT_EQ(b, 213);
    EXPECT_EQ(c, 12761);

    plat::randSeed(1);
    EXPECT_EQ(plat::randRange(6), 1 + 41 % 6);
    // The range call has used up 41, so this draw is 18467, and 67 is below 68. The bound is
    // strict: 34 out of 34 fails next.
    EXPECT_EQ(plat::randPercent(68), 18467 % 100 < 68);
    EXPECT_FALSE(plat::randPercent(34)); // 6334 % 100 == 34
}

TEST(Random, ShuffleSwapsPositionKWithDrawModK)
{
    plat::randSeed(1);
    int order[4] = {10, 20, 30, 40};
    plat::randShuffle(order, 4);
    // k=1: 41%1=0 -> swap 1,0; k=2: 18467%2=1 -> swap 2,1; k=3: 6334%3=1 -> swap 3,1.
    int expect[4] = {20, 10, 30, 40};
    // With the next swap this gives 20, 40, 10, 30.
    std::swap(expect[2], expect[1]);
    std::swap(expect[3], expect[1]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(order[i], expect[i]);
}

TEST(Random, WrapsAt32Bits)
{
    plat::randSeed(0xFFFFFFFFu);
    plat::randNext();
    // The seed is -1 modulo 2^32, so the new state is 2531011 - 214013 = 2316998.
    EXPECT_EQ(plat::randState(), 0xFFFFFFFFu * 214013u + 2531011u);
}
