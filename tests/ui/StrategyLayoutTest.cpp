/*
 * Pins strategyLayout to fixed numbers: sampled rows are compared by index, four rows must have
 * zero width, and the entire table must have scale 100 and reserved 0, so a row inserted or
 * dropped in the middle shows up as a mismatch.
 */
#include "ui/StrategyLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(StrategyLayout, RowsAsGiven)
{
    struct Row {
        int i, x, y, w, h, sx, sy;
    };
    const Row rows[] = {
        {0, 0, 0, 1024, 1024, 0, 0},   {1, 1024, 0, 864, 1024, 0, 0},  {3, 0, 0, 512, 168, 0, 128},
        {4, 512, 0, 288, 72, 0, 296},  {8, 732, 4, 16, 24, 0, 64},     {13, 372, 4, 96, 24, 0, 96},
        {17, 748, 4, 12, 24, 0, 0},    {23, 660, 4, 12, 24, 120, 260}, {25, 128, 64, 512, 64, 0, 0},
        {26, 640, 64, 160, 64, 0, 64}, {33, 62, 0, 16, 16, 0, 272},    {37, 512, 0, 256, 512, 0, 0},
        {39, 10, 4, 236, 128, 4, 4},   {40, 182, 40, 400, 32, 0, 0},
    };
    for (const Row& r : rows) {
        const ButtonLayoutData& d = strategyLayout[r.i];
        EXPECT_EQ(d.x, r.x) << r.i;
        EXPECT_EQ(d.y, r.y) << r.i;
        EXPECT_EQ(d.w, r.w) << r.i;
        EXPECT_EQ(d.h, r.h) << r.i;
        EXPECT_EQ(d.srcX, r.sx) << r.i;
        EXPECT_EQ(d.srcY, r.sy) << r.i;
    }
    // For these four the width alone is compared here; the loop below still holds them to scale
    // 100.
    for (int unused : {9, 18, 19, 20}) EXPECT_EQ(strategyLayout[unused].w, 0) << unused;
    for (const ButtonLayoutData& d : strategyLayout) {
        EXPECT_EQ(d.scale, 100);
        EXPECT_EQ(d.reserved, 0);
    }
}

} // namespace
