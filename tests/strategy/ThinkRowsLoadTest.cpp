// The free data set's think rows as the game reads them: each scenario's
// file loads whole, and a save of another scenario loaded over the map
// brings that scenario's rows.
#include "strategy/TurnFixture.h"

#include <cstring>
#include <vector>

#include "frontend/GLoadMenu.h"
#include "frontend/GSaveMenu.h"
#include "harness/TempEnv.h"

using namespace turntest;

namespace {

constexpr int kMenuSave = 2, kMenuLoad = 3;

// The rows of a scenario's file in the game folder, read as raw bytes.
std::vector<std::uint8_t> thinkFileBytes(int scenarioNo)
{
    char name[64];
    std::snprintf(name, sizeof name, "DAT/SCEN_%02d/ComPtnData%02d.dat", scenarioNo, scenarioNo);
    return testenv::TempEnv::read(testenv::generatedGameDir() / name);
}

std::vector<std::uint8_t> rowBytes(const std::vector<ComPtnData>& rows)
{
    std::vector<std::uint8_t> b(rows.size() * sizeof(ComPtnData));
    if (!b.empty()) std::memcpy(b.data(), rows.data(), b.size());
    return b;
}

} // namespace

class ThinkRowsLoad : public TurnGame {
protected:
    // A click on slot panel k (0..4) of the save or load screen.
    void clickPanel(int k) { h->click(4 + 160 * k + 77, 48 + 212); }
};

TEST_F(ThinkRowsLoad, EachScenariosFileLoadsWhole)
{
    start(0);
    GStrategyComThink& think = *main().comThink;
    for (int s : {1, 2}) {
        SCOPED_TRACE("scenario " + std::to_string(s));
        const auto file = thinkFileBytes(s);
        ASSERT_FALSE(file.empty());
        EXPECT_TRUE(think.loadComPtnData(s));
        EXPECT_EQ(think.comPtnList.size() * sizeof(ComPtnData), file.size());
        EXPECT_EQ(rowBytes(think.comPtnList), file);
    }
}

TEST_F(ThinkRowsLoad, ASaveOfScenarioTwoLoadedOverScenarioOneBringsItsRows)
{
    start(1);
    ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 200, false));
    ASSERT_EQ(rowBytes(main().comThink->comPtnList), thinkFileBytes(2)) << "the entry read scenario 2's rows";
    chooseFromMenu(kMenuSave);
    ASSERT_EQ(gameState.menuMode, 5);
    clickPanel(0);
    ASSERT_EQ(game().saveMenu->state, GSaveMenu::STATE_CHOOSE);
    h->key(plat::VK_ESCAPE);
    h->frames();
    ASSERT_EQ(gameState.menuMode, 0);

    game().reqSceneNo = SCENE_START_MENU;
    h->frames(2);
    start(0);
    ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 200));
    ASSERT_EQ(rowBytes(main().comThink->comPtnList), thinkFileBytes(1));
    ASSERT_NE(thinkFileBytes(1), thinkFileBytes(2));
    chooseFromMenu(kMenuLoad);
    ASSERT_EQ(gameState.menuMode, 6);
    clickPanel(0);
    ASSERT_EQ(gameState.nowScenarioNo, 2);
    EXPECT_EQ(rowBytes(main().comThink->comPtnList), thinkFileBytes(2));
}

// The quiet world of the tests holds through a new entry into the main scene
// and a load over the map, both of which read the rows again.
TEST_F(ThinkRowsLoad, AQuietWorldStaysQuietThroughEntriesAndLoads)
{
    setQuietWorld(true);
    start(1);
    ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 200, false));
    EXPECT_TRUE(main().comThink->comPtnList.empty());
    chooseFromMenu(kMenuSave);
    clickPanel(0);
    ASSERT_EQ(game().saveMenu->state, GSaveMenu::STATE_CHOOSE);
    h->key(plat::VK_ESCAPE);
    h->frames();

    game().reqSceneNo = SCENE_START_MENU;
    h->frames(2);
    start(0);
    ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 200, false));
    EXPECT_TRUE(main().comThink->comPtnList.empty());
    chooseFromMenu(kMenuLoad);
    clickPanel(0);
    ASSERT_EQ(gameState.nowScenarioNo, 2);
    EXPECT_TRUE(main().comThink->comPtnList.empty());
}
