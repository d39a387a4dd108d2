// The conversations of the free data set, played on the talk host as a player
// reads them: for every selectable house of each scenario, every kind and
// variant the callers ask for, against every other house and with the court
// as the first and as the second key; and the screens of a left and a right
// speech.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/TouryouData.h"
#include "harness/Golden.h"
#include "harness/Sanitizer.h"
#include "harness/TalkHost.h"

namespace {

using testenv::TalkHost;

struct Player {
    int scenario, house;
};

using testenv::kSanitized;

// The selectable house heads (every one not marked "never") of each
// generated scenario, read from the house-head files. The sanitizer build,
// some twenty times slower, plays the first and the last of each scenario:
// the same code on the same records.
std::vector<Player> selectablePlayers()
{
    std::vector<Player> out;
    for (int s = 1; s <= 7; ++s) {
        std::vector<Player> scenario;
        char name[64];
        std::snprintf(name, sizeof name, "/DAT/SCEN_%02d/Master_%02d.dat", s, s);
        std::ifstream in(std::string(KADREL_GAME_DIR) + name, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::size_t at = sizeof(TouryouFileData); at + sizeof(TouryouFileData) <= bytes.size();
             at += sizeof(TouryouFileData)) {
            TouryouFileData h;
            std::memcpy(&h, bytes.data() + at, sizeof h);
            if (h.touryouNo > 0 && h.unlockCount != 99) scenario.push_back({s, h.touryouNo});
        }
        if (kSanitized && scenario.size() > 2) scenario.erase(scenario.begin() + 1, scenario.end() - 1);
        out.insert(out.end(), scenario.begin(), scenario.end());
    }
    return out;
}

class TalkDataSet : public ::testing::TestWithParam<Player> {};

// A played conversation: found, over by clicks, every speech with its box,
// its portrait and its names filled in; the player speaks on the left, the
// other side on the right (leftFace -1: the player does not speak).
void expectPlayed(const TalkHost::Played& p, int leftFace, int rightFace)
{
    EXPECT_GT(p.index, 0);
    EXPECT_TRUE(p.ended) << "not over after " << p.frames << " frames";
    EXPECT_FALSE(p.speeches.empty());
    for (const TalkHost::Speech& s : p.speeches) {
        SCOPED_TRACE("record " + std::to_string(s.index));
        EXPECT_EQ(s.face, s.window == 0 ? leftFace : rightFace);
        EXPECT_TRUE(s.box);
        if (s.expression > 0) {
            EXPECT_TRUE(s.portrait) << "portrait " << s.face << (s.window == 0 ? 'L' : 'R') << s.expression;
        }
        bool text = false;
        for (const std::string& l : s.lines) {
            EXPECT_EQ(l.find("@v"), std::string::npos) << l;
            text = text || !l.empty();
        }
        EXPECT_TRUE(text);
    }
}

TEST_P(TalkDataSet, EveryConversationPlaysOutByClicks)
{
    KADREL_REQUIRE_GAME_DATA();
    const Player player = GetParam();
    testenv::GameHarness h(800, 528, testenv::generatedGameDir());
    TalkHost host(h);
    ASSERT_TRUE(host.loadScenario(player.scenario));
    GGame& g = h.game();
    const int own = g.getTouryouBushidanNo(player.house);
    const int face = g.getBushidanData(own).pictureNo;
    ASSERT_GT(face, 0);
    auto play = [&](int key1, int key2, int kind, int variant, int left, int right) {
        SCOPED_TRACE("kind " + std::to_string(kind) + " variant " + std::to_string(variant) + " keys " +
                     std::to_string(key1) + ", " + std::to_string(key2));
        expectPlayed(host.play(key1, key2, kind, variant), left, right);
    };

    // Alliance, its break and vassalage, with every other house.
    for (int i = 1; i < g.getTouryouNum(); ++i) {
        const int other = g.getTouryouNoByIndex(i);
        if (other <= 0 || other == player.house) continue;
        const int band = g.getTouryouBushidanNo(other);
        const int otherFace = g.getBushidanData(band).pictureNo;
        for (int v = 0; v <= 4; ++v) play(own, band, 1, v, face, otherFace);
        play(own, band, 2, 0, face, otherFace);
        for (int v = 0; v <= 4; ++v) play(own, band, 3, v, face, otherFace);
    }
    // The court: fief, recognition, pursuit by result; imprisonment, after it, release.
    for (int kind : {4, 5, 6})
        for (int v = 1; v <= 4; ++v) play(own, 2000, kind, v, face, 2000);
    for (int kind : {7, 8, 9}) play(own, 2000, kind, 0, face, 2000);
    // The court's request of a march or raise names the house, and speaks alone.
    play(player.house, 2000, 50, 0, -1, 2000);
    // The intervention and the court's events, with the court first and second.
    for (int kind = 100; kind <= 115; ++kind) {
        if (kind == 115) {
            play(0, 0, 115, 0, -1, 2000); // the escape: no keys
            continue;
        }
        play(2000, own, kind, 0, face, 2000);
        play(own, 2000, kind, 0, face, 2000);
    }
    play(2000, own, 52, 0, face, 2000);
    play(own, 2000, 52, 0, face, 2000);
}

std::string playerName(const ::testing::TestParamInfo<Player>& info)
{
    return "Scenario" + std::to_string(info.param.scenario) + "House" + std::to_string(info.param.house);
}

INSTANTIATE_TEST_SUITE_P(Generated, TalkDataSet, ::testing::ValuesIn(selectablePlayers()), playerName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TalkDataSet);

TEST(TalkDataSetFiles, BothScenariosLoadWhole)
{
    KADREL_REQUIRE_GAME_DATA();
    testenv::GameHarness h(800, 528, testenv::generatedGameDir());
    TalkHost host(h);
    for (int s : {1, 2}) {
        EXPECT_TRUE(host.loadScenario(s)) << s;
        EXPECT_GT(h.game().getTalkMessCount(), 100) << s;
    }
}

// The screens of the alliance between 源 冬継 and 千葉 常恒: his speech on the
// left, then the answer on the right beside it.
TEST(TalkScreens, LeftAndRightSpeech)
{
    KADREL_REQUIRE_GAME_DATA();
    testenv::GameHarness harness(800, 528, testenv::generatedGameDir());
    TalkHost host(harness);
    ASSERT_TRUE(host.loadScenario(1));
    GGame& g = harness.game();
    ASSERT_GT(host.start(g.getTouryouBushidanNo(2), g.getTouryouBushidanNo(15), 1, 1), 0);
    harness.frames(6);     // the fade
    harness.click(10, 10); // everything shown
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "talk_left_800x528", g.graphics->backBuffer());
    harness.click(10, 10); // the answer
    harness.frames(6);
    harness.click(10, 10);
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "talk_right_800x528", g.graphics->backBuffer());
}

} // namespace
