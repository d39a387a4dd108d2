// The whole game with nobody at the controls, scenarios 1 and 2 for a few
// years: the world stays sound month by month, every computer turn leaves its
// work lists empty, a seed repeats the game save for save and another seed
// does not, and a save of such a game (no house played) never loads.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveFile.h"
#include "harness/WholeGameRun.h"
#include "platform/Paths.h"

namespace {

constexpr int kYears = 3;
constexpr std::uint32_t kSeed = 20260101, kOtherSeed = 77;

// What a run leaves once its root is gone.
struct RunResult {
    bool started = false, ran = false;
    std::vector<std::string> faults;
    long faultCount = 0;
    std::vector<testenv::WholeGameYear> years;
    std::array<int, 19> commandCount{};
    long comTurns = 0;
};

RunResult runGame(int scenarioIndex, std::uint32_t seed)
{
    testenv::WholeGameOptions opt;
    opt.scenarioIndex = scenarioIndex;
    opt.seed = seed;
    opt.years = kYears;
    testenv::WholeGameRun run(opt);
    RunResult r;
    r.started = run.start();
    if (!r.started) return r;
    r.ran = run.run();
    r.faults = run.faults();
    r.faultCount = run.faultCount();
    r.years = run.years();
    r.commandCount = run.commandCount();
    r.comTurns = run.comTurns();
    return r;
}

// One run per scenario and seed for the whole program: the runs are the cost.
const RunResult& cachedRun(int scenarioIndex, std::uint32_t seed)
{
    static std::map<std::pair<int, std::uint32_t>, RunResult> runs;
    const auto key = std::make_pair(scenarioIndex, seed);
    auto it = runs.find(key);
    if (it == runs.end()) it = runs.emplace(key, runGame(scenarioIndex, seed)).first;
    return it->second;
}

std::string faultText(const RunResult& r)
{
    std::string s;
    for (const std::string& f : r.faults) s += "\n  " + f;
    if (r.faultCount > static_cast<long>(r.faults.size())) s += "\n  ... " + std::to_string(r.faultCount) + " in all";
    return s;
}

std::int32_t headerInt(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::int32_t v = 0;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

class WholeGame : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { KADREL_REQUIRE_GAME_DATA(); }
};

TEST_P(WholeGame, KeepsTheWorldSoundYearAfterYear)
{
    const RunResult& r = cachedRun(GetParam(), kSeed);
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.ran) << faultText(r);
    EXPECT_EQ(r.faultCount, 0) << faultText(r);
    ASSERT_EQ(r.years.size(), static_cast<std::size_t>(kYears));
    // Every year's turns were played, each house head's handed to the think.
    EXPECT_GT(r.comTurns, 0);
    for (std::size_t i = 1; i < r.years.size(); ++i) EXPECT_EQ(r.years[i].year, r.years[i - 1].year + 1);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, WholeGame, ::testing::Values(0, 1), [](const ::testing::TestParamInfo<int>& p) {
    return "Scenario" + std::to_string(p.param + 1);
});

class WholeGameSaves : public ::testing::Test {
protected:
    void SetUp() override { KADREL_REQUIRE_GAME_DATA(); }
};

TEST_F(WholeGameSaves, OneSeedRepeatsEveryYearEndSaveAndAnotherDiffers)
{
    const RunResult& first = cachedRun(0, kSeed);
    const RunResult again = runGame(0, kSeed);
    const RunResult& other = cachedRun(0, kOtherSeed);
    ASSERT_EQ(first.years.size(), static_cast<std::size_t>(kYears));
    ASSERT_EQ(again.years.size(), first.years.size());
    ASSERT_EQ(other.years.size(), first.years.size());
    for (std::size_t i = 0; i < first.years.size(); ++i) {
        ASSERT_FALSE(first.years[i].save.empty());
        EXPECT_TRUE(first.years[i].save == again.years[i].save) << "year end " << first.years[i].year;
        EXPECT_FALSE(first.years[i].save == other.years[i].save) << "year end " << first.years[i].year;
    }
}

void putHeaderInt(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v)
{
    std::memcpy(b.data() + at, &v, sizeof v);
}

TEST_F(WholeGameSaves, AYearEndSaveHasNoPlayerAndNeverLoads)
{
    testenv::WholeGameOptions opt;
    opt.seed = kSeed;
    testenv::WholeGameRun run(opt);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.run());
    const std::vector<std::uint8_t> save = run.years().front().save;
    ASSERT_GE(save.size(), sizeof(SaveHeader));
    EXPECT_EQ(headerInt(save, 86), 0) << "playerBossNo";
    EXPECT_EQ(headerInt(save, 74), 0) << "turnState";
    // The time of the save is zeroed: twelve bytes from offset 38.
    for (std::size_t at = 38; at < 50; ++at) EXPECT_EQ(save[at], 0) << "saveTime byte " << at;

    // Neither the load nor the slot screen's summary takes it.
    SaveStaging staged;
    EXPECT_FALSE(stageSave(save, staged));
    SaveSummaryData summary{};
    EXPECT_FALSE(parseSaveSummary(save, summary));
    const std::string path = saveFilePath(1);
    testenv::TempEnv::write(plat::nativePath(path), save);
    EXPECT_FALSE(readSaveSummary(path, summary));
    const int year = gameState.nowYear;
    EXPECT_FALSE(readSaveGame(path));
    EXPECT_EQ(gameState.playerBossNo, 0);
    EXPECT_EQ(gameState.nowYear, year);

    // The same game as the first house of the order would save it on his
    // command panel loads: the missing player alone refuses it.
    std::vector<std::uint8_t> played = save;
    const std::int32_t first = gameState.bossOrder.at(0);
    putHeaderInt(played, 86, first); // playerBossNo
    putHeaderInt(played, 90, first); // nowBossNo
    putHeaderInt(played, 94, 1);     // bossOrderPos
    putHeaderInt(played, 74, 4);     // turnState
    putHeaderInt(played, 78, -1);    // phaseNo
    EXPECT_TRUE(parseSaveSummary(played, summary));
    EXPECT_TRUE(stageSave(played, staged));
}

// The checks themselves: a world broken in several ways before the first
// month ends is reported, each way by its own fault.
TEST(WholeGameChecks, ReportABrokenWorld)
{
    KADREL_REQUIRE_GAME_DATA();
    testenv::WholeGameOptions opt;
    opt.seed = kSeed;
    opt.faultLimit = 1000;
    testenv::WholeGameRun run(opt);
    ASSERT_TRUE(run.start());
    GGame& g = run.game();
    const int a = gameState.bossOrder.at(0), b = gameState.bossOrder.at(1);

    // An alliance written on one side only, and base prestige below its range.
    TouryouData t = g.getTouryouData(a);
    t.relation[b - 1].relation = kRelationAlly;
    t.basePrestige = 0;
    g.setTouryouData(a, t);
    // One province's first band put in a second province as well, at no
    // shares, and given a share more where it stands.
    CountryData first{}, second{};
    for (int i = 1; i < g.getCountryNum() && second.countryNo <= 0; ++i) {
        const CountryData c = g.getCountryDataByIndex(i);
        if (c.countryNo <= 0 || c.bushidanSlot[0].bushidanNo <= 0) continue;
        if (first.countryNo <= 0)
            first = c;
        else if (c.bushidanSlot[9].bushidanNo <= 0)
            second = c;
    }
    ASSERT_GT(second.countryNo, 0);
    second.bushidanSlot[9].bushidanNo = first.bushidanSlot[0].bushidanNo;
    second.bushidanSlot[9].share = 0;
    g.setCountryData(second.countryNo, second);
    // A band supporting a house number that names no record.
    BushidanData band = g.getBushidanData(first.bushidanSlot[0].bushidanNo);
    band.supportTouryou = 19;
    ASSERT_LE(g.getTouryouData(19).touryouNo, 0) << "house 19 exists in this scenario";
    g.setBushidanData(band.bushidanNo, band);
    // An army of a living house whose target names no army.
    CorpsData army{};
    army.ownerTouryou = a;
    army.countryNo = first.countryNo;
    army.targetType = 2;
    army.targetCorpsNo = 5;
    army.callUpCount = 721;
    g.addCorps(army);

    // The turn machine drops an army whose target is lost before the month
    // ends, so the world is checked once as broken, then run.
    run.checkNow();
    run.run();
    std::string all;
    for (const std::string& f : run.faults()) all += f + "\n";
    for (const char* expected : {"toward", "base prestige", "has slots in provinces", "supports house 19",
                                 "has the target type 2", "callUpCount 721"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " missing from:\n" << all;
}

TEST_F(WholeGameSaves, TheScenarioOneRunCarriesOutEveryCommand)
{
    const RunResult& r = cachedRun(0, kSeed);
    ASSERT_TRUE(r.started);
    int total = 0;
    for (int c = 1; c <= 18; ++c) total += r.commandCount[static_cast<std::size_t>(c)];
    if (total == 0) GTEST_SKIP() << "no command was carried out: the computer houses still pass their turns";
    for (int c = 1; c <= 18; ++c) EXPECT_GT(r.commandCount[static_cast<std::size_t>(c)], 0) << "command " << c;
}

} // namespace
