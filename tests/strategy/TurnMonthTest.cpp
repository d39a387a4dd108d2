// A month of the campaign headless: three turns, every house in order, the
// generator's draws and a repeatable run.
#include "strategy/TurnFixture.h"

#include <map>

#include "data/SaveFile.h"

using namespace turntest;

namespace {

std::vector<int> livingInTableOrder(GGame& g)
{
    std::vector<int> v;
    for (int i = 0; i < g.getTouryouNum(); ++i) {
        const TouryouData t = g.getTouryouDataByIndex(i);
        if (t.touryouNo > 0 && t.status < 2) v.push_back(t.touryouNo);
    }
    return v;
}

template <typename T> void append(std::string& out, const T& v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Every record and every saved value of the process-wide state.
std::string dumpWorld(GGame& g)
{
    std::string out;
    for (int i = 0; i < g.getCountryNum(); ++i) append(out, g.getCountryDataByIndex(i));
    for (int i = 0; i < g.getBushidanNum(); ++i) append(out, g.getBushidanDataByIndex(i));
    for (int i = 0; i < g.getTouryouNum(); ++i) append(out, g.getTouryouDataByIndex(i));
    for (int i = 0; i < g.getCorpsNum(); ++i) append(out, g.getCorpsDataByIndex(i));
    const GameState& s = gameState;
    for (auto v : {s.turnState, s.phaseNo, s.turnInMonth, s.nowScenarioNo, s.playerBossNo, s.nowBossNo, s.bossOrderPos,
                   s.endingFileNo, s.endingTouryouNo, s.yamashiroHoldTouryou, s.emperorJailer, s.randSeed, s.mapScrollX,
                   s.mapScrollY, s.playerShareTotal})
        append(out, v);
    for (auto v : {s.nowYear, s.nowMonth, s.nowDay, s.startDate[0], s.startDate[1], s.startDate[2], s.endDate[0],
                   s.endDate[1], s.endDate[2]})
        append(out, v);
    append(out, s.emperorImprisoned);
    append(out, s.fuyutsuguAttackedFujiwara);
    for (int b : s.bossOrder) append(out, b);
    append(out, plat::randState());
    return out;
}

} // namespace

TEST_F(TurnGame, AMonthPassesInThreeTurnsWithEveryLivingHouseActingOnce)
{
    // The draws pinned are the turn's own; the houses' thinking would add its own.
    setQuietWorld(true);
    start();
    const int startYear = gameState.nowYear, startMonth = gameState.nowMonth;
    EXPECT_EQ(gameState.turnInMonth, 0);
    std::vector<int> thirds;
    for (int turn = 0; turn < 3; ++turn) {
        // The turn start has run in the first frame of the turn; the order is this turn's.
        ASSERT_TRUE(runUntil([] { return gameState.turnState != 0; }, 50));
        const std::vector<int> order = gameState.bossOrder;
        const std::uint32_t afterTurnStart = plat::randState();
        thirds.push_back(gameState.turnInMonth);
        std::map<int, int> acted;
        int lastPos = 0, frames = 0;
        while (gameState.turnState != 0 && frames++ < 300) {
            if (gameState.turnState == 4 && gameState.bossOrderPos != lastPos) {
                lastPos = gameState.bossOrderPos;
                ++acted[gameState.nowBossNo];
            }
            passiveFrame();
        }
        ASSERT_EQ(gameState.turnState, 0) << "the turn did not end within 300 frames";
        std::map<int, int> once;
        for (int b : order) once[b] = 1;
        EXPECT_EQ(acted, once) << "turn " << turn;

        // The draws of the turn: the player's reseed, then the shuffle of the
        // order at the end of the turn (kept although the next turn start makes its own).
        Lcg lcg{afterTurnStart};
        lcg.state = static_cast<std::uint32_t>(lcg.draw());
        EXPECT_EQ(gameState.randSeed, static_cast<int>(lcg.state));
        std::vector<int> discarded = livingInTableOrder(game());
        lcg.shuffle(discarded);
        EXPECT_EQ(plat::randState(), lcg.state) << "turn " << turn;
        EXPECT_EQ(gameState.bossOrder, discarded);

        // The next turn start shuffles the table order again once its event
        // phase is over; the phase's own draws come first.
        ASSERT_TRUE(runUntil([this] { return main().strategyEvent->state == 3; }, 50));
        ASSERT_EQ(gameState.turnState, 0);
        lcg.state = plat::randState();
        std::vector<int> next = livingInTableOrder(game());
        lcg.shuffle(next);
        h->frames();
        EXPECT_EQ(gameState.bossOrder, next);
        EXPECT_EQ(plat::randState(), lcg.state);
    }
    thirds.push_back(gameState.turnInMonth);
    EXPECT_EQ(thirds, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(gameState.nowMonth, startMonth + 1);
    EXPECT_EQ(gameState.nowYear, startYear);
    EXPECT_EQ(gameState.nowDay, 1);
}

TEST_F(TurnGame, DecemberTurnsIntoJanuaryOfTheNextYear)
{
    start();
    gameState.nowMonth = 12;
    gameState.nowDay = 3;
    gameState.turnInMonth = 2;
    const int year = gameState.nowYear;
    ASSERT_TRUE(runToNextTurn());
    EXPECT_EQ(gameState.nowYear, year + 1);
    EXPECT_EQ(gameState.nowMonth, 1);
    EXPECT_EQ(gameState.nowDay, 1);
    EXPECT_EQ(gameState.turnInMonth, 0);
}

TEST(TurnMonth, TwoRunsGiveTheSameWorld)
{
    KADREL_REQUIRE_GAME_DATA();
    struct Result {
        std::string world;
        std::vector<std::uint8_t> save;
    };
    struct Run : TurnGame {
        void TestBody() override {}
        // A month played, then saved at a local time of the run's own.
        Result month(int minute)
        {
            SetUp();
            start();
            for (int turn = 0; turn < 3; ++turn) runToNextTurn();
            Result r{dumpWorld(game()), {}};
            clock_.local.minute = minute;
            EXPECT_TRUE(writeSaveGame(saveFilePath(1)));
            r.save = testenv::TempEnv::read(h->env().env() / "SAV" / "saveDat001.sav");
            TearDown();
            return r;
        }
    };
    Result first = Run{}.month(10);
    Result second = Run{}.month(11);
    ASSERT_FALSE(first.world.empty());
    EXPECT_TRUE(first.world == second.world) << "the runs differ";

    // The saves differ in their time only.
    ASSERT_GT(first.save.size(), sizeof(SaveHeader));
    EXPECT_NE(first.save, second.save);
    EXPECT_TRUE(withoutSaveTime(first.save) == withoutSaveTime(second.save)) << "the saves differ";
}
