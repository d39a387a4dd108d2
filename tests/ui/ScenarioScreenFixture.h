#pragma once
// Scenario 1 started as in ScenarioOneTest, with the back buffer open for
// inspection; pictures set in place of the root's are cleared at the end.
#include <algorithm>
#include <cstdint>

#include "gfx/GGraphics.h"
#include "ui/DrawHelpers.h"
#include "ui/ScenarioOneFixture.h"

class ScenarioScreenTest : public ScenarioOneTest {
protected:
    void TearDown() override
    {
        clearDrawHelperPictures();
        ScenarioOneTest::TearDown();
    }
    std::uint32_t at(int x, int y) { return game().graphics->backBuffer().pixel(x, y); }
    // The back buffer all opaque black.
    void clear()
    {
        auto& bb = game().graphics->backBuffer();
        std::fill(bb.pixels(), bb.pixels() + bb.width() * bb.height(), 0xFF000000u);
    }
    // Does the w x h box at (x, y) hold a pixel of that colour?
    bool holds(int x, int y, int w, int hgt, std::uint32_t colour)
    {
        for (int j = y; j < y + hgt; ++j)
            for (int i = x; i < x + w; ++i)
                if (at(i, j) == colour) return true;
        return false;
    }
};
