// The battle object's warrior figures: which picture a band's morale and
// army set give, loaded from the generated game folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "app/GGame.h"
#include "data/GameState.h"
#include "gfx/GSprite.h"
#include "harness/GameHarness.h"
#include "military/GStrategyBattleMain.h"

namespace {

// Do the two pictures hold the same pixels (and both hold some)?
bool samePicture(const GSprite* a, const GSprite* b)
{
    if (!a || !b || !a->texture || !b->texture) return false;
    const plat::Texture& ta = *a->texture;
    const plat::Texture& tb = *b->texture;
    if (ta.width() != tb.width() || ta.height() != tb.height()) return false;
    for (int y = 0; y < ta.height(); ++y)
        for (int x = 0; x < ta.width(); ++x)
            if (ta.row(y)[x] != tb.row(y)[x]) return false;
    return true;
}

TEST(GStrategyBattleMain, LandFiguresByMoraleAndSet)
{
    KADREL_REQUIRE_GAME_DATA();
    testenv::GameHarness h(800, 528, testenv::generatedGameDir());
    ASSERT_TRUE(h.game().startupOk);
    GStrategyBattleMain battle(&h.game());

    struct Case {
        int morale, figure; // "GRP\BattleWarriorLand01<figure>.kds"
    };
    const Case cases[] = {{100, 1}, {81, 1}, {80, 2}, {61, 2}, {60, 3}, {31, 3}, {30, 4}, {0, 4}, {-5, 4}};
    for (const Case& c : cases) {
        char name[48];
        std::snprintf(name, sizeof name, "GRP\\BattleWarriorLand01%02d.kds", c.figure);
        const GSprite expected(&h.game(), name);
        EXPECT_TRUE(samePicture(battle.getWarriorImage(false, c.morale, 0), &expected)) << c.morale;
    }
    // The second army's set and the sea pictures are other pictures; a set
    // outside 0..1 has none.
    EXPECT_NE(battle.getWarriorImage(false, 90, 1), nullptr);
    EXPECT_NE(battle.getWarriorImage(false, 90, 1), battle.getWarriorImage(false, 90, 0));
    EXPECT_NE(battle.getWarriorImage(true, 90, 0), nullptr);
    EXPECT_NE(battle.getWarriorImage(true, 90, 0), battle.getWarriorImage(false, 90, 0));
    EXPECT_EQ(battle.getWarriorImage(true, 90, 0), battle.getWarriorImage(true, 10, 0));
    EXPECT_EQ(battle.getWarriorImage(false, 90, 2), nullptr);
    EXPECT_EQ(battle.getWarriorImage(true, 90, -1), nullptr);
}

// The object is made at the main scene's first entry: a game loaded from the
// start menu keeps what its save said of 冬継 attacking 藤原.
TEST(GStrategyBattleMain, TheFirstEntryKeepsALoadedGamesCourtMemory)
{
    KADREL_REQUIRE_GAME_DATA();
    testenv::GameHarness h(800, 528, testenv::generatedGameDir());
    ASSERT_TRUE(h.game().startupOk);
    for (int previous : {int(SCENE_TOURYOU_SELECT), int(SCENE_LOAD), -1}) {
        SCOPED_TRACE(previous);
        gameState.fuyutsuguAttackedFujiwara = 1;
        h.game().prevSceneNo = previous;
        GStrategyBattleMain made(&h.game());
        EXPECT_EQ(+gameState.fuyutsuguAttackedFujiwara, previous == SCENE_LOAD ? 1 : 0);
    }
    gameState = GameState{};
}

} // namespace
