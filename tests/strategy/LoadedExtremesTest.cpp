// The main map and the turn with values that only a damaged save can bring,
// at the ends of the int range: the frame right after the load still draws,
// the next one shows the game as the clamps leave it, and a turn passes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/GGame.h"
#include "gfx/GGraphics.h"
#include "platform/BackBuffer.h"
#include "strategy/TurnFixture.h"

namespace {

using turntest::PlayersTurn;

class LoadedExtremes : public PlayersTurn {
protected:
    LoadedExtremes() { quietWorld = true; }
    std::vector<std::uint32_t> screen()
    {
        const plat::BackBuffer& b = game().graphics->backBuffer();
        return {b.pixels(), b.pixels() + static_cast<std::size_t>(b.width()) * b.height()};
    }
    // The status bar's strip of the last frame.
    std::vector<std::uint32_t> statusBar()
    {
        const plat::BackBuffer& b = game().graphics->backBuffer();
        return {b.pixels(), b.pixels() + static_cast<std::size_t>(b.width()) * 32};
    }
    void setTempPrestige(int value)
    {
        setHouse(gameState.playerBossNo, [value](TouryouData& t) { t.tempPrestige = value; });
    }
};

TEST_F(LoadedExtremes, AScrollPositionAtTheIntsEndsDrawsAndTheNextFrameShowsTheMapAtTheLimit)
{
    struct Case {
        std::int32_t x, y, wantX, wantY;
    };
    const Case cases[] = {
        {INT32_MAX, INT32_MAX, 1088, 496},
        {INT32_MIN, INT32_MIN, 0, 0},
        {INT32_MAX, INT32_MIN, 1088, 0},
        {INT32_MIN, INT32_MAX, 0, 496},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // The map as a player sees it at the limit.
        gameState.mapScrollX = c.wantX;
        gameState.mapScrollY = c.wantY;
        h->frames();
        const std::vector<std::uint32_t> atLimit = screen();

        // The frame drawn right after a load over the map, before any clamp.
        gameState.mapScrollX = c.x;
        gameState.mapScrollY = c.y;
        main().draw();
        // The next frame clamps first and draws the map again.
        h->frames();
        EXPECT_EQ(gameState.mapScrollX, c.wantX);
        EXPECT_EQ(gameState.mapScrollY, c.wantY);
        EXPECT_TRUE(screen() == atLimit) << "the map at the limit is drawn again";
        EXPECT_TRUE(playersTurn());
    }
}

TEST_F(LoadedExtremes, TheLowestTemporaryPrestigeAnIntHoldsDrawsAsItsNeighbour)
{
    // Its magnitude is one past the highest int: the status bar shows what
    // the highest shows, in the negative sign and digits.
    setTempPrestige(INT32_MIN + 1);
    h->frames();
    const std::vector<std::uint32_t> neighbour = statusBar();
    setTempPrestige(-3);
    h->frames();
    ASSERT_FALSE(statusBar() == neighbour) << "the digits show in the status bar";

    setTempPrestige(INT32_MIN);
    h->frames();
    EXPECT_TRUE(statusBar() == neighbour);
    EXPECT_TRUE(playersTurn());
}

TEST_F(LoadedExtremes, AnArmyAtTheIntsEndsGoesThroughATurn)
{
    // Standing still all turn, its lowest morale rises to the floor at the
    // turn's end; at the next turn start its unit's troops add up to the
    // highest int, no further.
    CorpsData army = turntest::makeArmy(turntest::kPlayer, 1, {11, 12, 13});
    UnitData& u = army.unit[0];
    u.bandSlot[0].troops = u.bandSlot[1].troops = INT32_MAX;
    u.bandSlot[0].morale = u.bandSlot[1].morale = INT32_MIN;
    army.commanderSlot.bushidanNo = 11;
    army.commanderSlot.morale = INT32_MIN;
    game().addCorps(army);

    ASSERT_TRUE(runUntil([] { return gameState.turnState == 0; }, 300));
    CorpsData a = game().getCorpsDataByIndex(0);
    EXPECT_EQ(+a.unit[0].bandSlot[0].morale, 10);
    EXPECT_EQ(+a.unit[0].bandSlot[1].morale, 10);
    EXPECT_EQ(+a.commanderSlot.morale, 10);

    h->frames(2); // the turn start: its event phase, then the upkeep
    ASSERT_EQ(gameState.turnState, 1);
    h->frames(); // state 1
    h->frames(); // the refresh
    a = game().getCorpsDataByIndex(0);
    EXPECT_EQ(+a.unit[0].troopTotal, INT32_MAX);
}

} // namespace
