// Thirty turns of scenario 1 as the Heike house from one seed, played three
// times: twice as they are and once with the event manager's trace on. The
// transcript (every message box and every conversation, in order) and the
// tables at the end are the same each time: the game depends on its seed
// alone, and the trace writes its log without drawing or changing anything.
#include "strategy/TurnFixture.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/GDebugLog.h"
#include "strategy/GTalk.h"

using namespace turntest;

namespace {

constexpr int kHeike = 1; // 平 of scenario 1
constexpr int kTurns = 30;

struct Played {
    std::vector<std::string> transcript;
    std::vector<std::uint8_t> bands, houses, provinces;
    std::uint32_t randState = 0;
    std::uintmax_t traceBytes = 0;
};

template <typename T> void append(std::vector<std::uint8_t>& out, const T& r)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    out.insert(out.end(), p, p + sizeof r);
}

} // namespace

class TurnDeterminism : public TurnGame {
protected:
    bool talkRunning()
    {
        const GTalk& t = *game().talk;
        return t.currentIndex > 0 && !t.over;
    }

    static std::string date()
    {
        char b[48];
        std::snprintf(b, sizeof b, "%d/%d/%d ", gameState.nowYear, gameState.nowMonth, gameState.turnInMonth);
        return b;
    }

    // What opened since the last frame: a box (its kind and lines), a conversation.
    void note(Played& run)
    {
        const bool open = GMessageBox::isOpen();
        std::string box;
        if (open)
            box = "box " + std::to_string(GMessageBox::kind) + " [" + boxLine(0) + "][" + boxLine(1) + "][" +
                  boxLine(2) + "]";
        if (open && box != lastBox_) run.transcript.push_back(date() + box);
        lastBox_ = box;
        const GTalk& t = *game().talk;
        if (t.currentIndex > 0 && t.currentIndex != lastTalk_) {
            const int kind = t.talkMessList[static_cast<std::size_t>(t.currentIndex)].kind;
            run.transcript.push_back(date() + "talk " + std::to_string(kind) + " " + std::to_string(t.firstKey) + " " +
                                     std::to_string(t.secondKey));
        }
        lastTalk_ = t.currentIndex;
    }

    // One frame of a player who lets the game run: boxes as passiveFrame
    // answers them (questions "no"), a conversation read on by Enter.
    void frame(Played& run)
    {
        note(run);
        if (!GMessageBox::isOpen() && talkRunning()) {
            press(plat::VK_RETURN);
            return;
        }
        passiveFrame();
    }

    Played play(bool trace)
    {
        Played run;
        lastBox_.clear();
        lastTalk_ = 0;
        h.reset();
        gameState = GameState{};
        h = std::make_unique<testenv::GameHarness>(clientW, clientH, testenv::generatedGameDir());
        EXPECT_TRUE(h->hasRoot());
        if (!h->hasRoot()) return run;
        GMessageBox::close();
        if (trace) {
            game().debugFileOn = 1;
            game().outputEventInfo = 1;
            delete game().debugLog;
            game().debugLog = new GDebugLog(&game());
            pDebugLog = game().debugLog;
        }
        EXPECT_TRUE(h->startGame(0, kHeike, kSeed));
        EXPECT_EQ(game().getHeikeTouryouNo(), kHeike);
        for (int turn = 0; turn < kTurns; ++turn) {
            const auto now = [] { return std::tuple(gameState.turnInMonth, gameState.nowMonth, gameState.nowYear); };
            const auto start = now();
            int f = 0;
            for (; f < 3000 && now() == start && game().sceneNo == SCENE_STRATEGY; ++f) frame(run);
            EXPECT_NE(now(), start) << "turn " << turn << " did not end (" << date() << ")";
            if (now() == start) break;
        }
        for (int i = 0; i < game().getBushidanNum(); ++i) append(run.bands, game().getBushidanDataByIndex(i));
        for (int i = 0; i < game().getTouryouNum(); ++i) append(run.houses, game().getTouryouDataByIndex(i));
        for (int i = 0; i < game().getCountryNum(); ++i) append(run.provinces, game().getCountryDataByIndex(i));
        run.randState = plat::randState();
        std::error_code ec;
        run.traceBytes = std::filesystem::file_size(h->env().env() / "★debugLog.txt", ec);
        if (ec) run.traceBytes = 0;
        return run;
    }

    std::string lastBox_;
    int lastTalk_ = 0;
};

TEST_F(TurnDeterminism, ThirtyTurnsAsHeikeAreTheSameEachTimeAndWithTheEventTrace)
{
    KADREL_REQUIRE_GAME_DATA();
    const Played first = play(false);
    const Played second = play(false);
    const Played traced = play(true);
    // The turns really had events and boxes to tell, and the trace wrote.
    EXPECT_GT(first.transcript.size(), 10u);
    EXPECT_GT(traced.traceBytes, 0u);
    EXPECT_EQ(first.traceBytes, 0u);
    for (const Played* r : {&second, &traced}) {
        EXPECT_EQ(r->transcript, first.transcript);
        EXPECT_TRUE(r->bands == first.bands);
        EXPECT_TRUE(r->houses == first.houses);
        EXPECT_TRUE(r->provinces == first.provinces);
        EXPECT_EQ(r->randState, first.randState);
    }
}
