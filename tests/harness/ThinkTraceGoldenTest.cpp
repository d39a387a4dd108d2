// The think trace of scenario 1 of the free data set: the first search of
// every house at a fixed seed, compared with a stored text (UTF-8, without
// the log's time stamps). KADREL_UPDATE_GOLDEN=1 rewrites it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/GDebugLog.h"
#include "com/GStrategyComThink.h"
#include "harness/GameHarness.h"
#include "platform/Cp932.h"
#include "platform/Random.h"
#include "strategy/GStrategyMain.h"
#include "support/DebugLogFolder.h"

namespace {

constexpr std::uint32_t kSeed = 20261219;
constexpr std::size_t kStampLength = 20; // "YYYY/MM/DD hh:mm:ss "

// The log's lines from byte `from` on, without their time stamps, in UTF-8.
std::string linesFrom(const std::string& log, std::size_t from)
{
    std::string out;
    while (from < log.size()) {
        // A last line without its CRLF is still taken: end becomes the log's size, and from then
        // lands two past it, which ends the loop.
        std::size_t end = log.find("\r\n", from);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(from, end - from);
        // The stamp is cut from the CP932 bytes, before the conversion. A line of 25 bytes keeps
        // its last 5; one of 20 or fewer becomes an empty line rather than being dropped.
        out += plat::sjisToUtf8(line.size() > kStampLength ? line.substr(kStampLength) : std::string()) + "\n";
        from = end + 2;
    }
    return out;
}

TEST(ThinkTraceGolden, FirstSearchOfEveryHouseOfScenario1)
{
    testenv::GameHarness h(800, 528, KADREL_GAME_DIR);
    ASSERT_TRUE(h.hasRoot() && h.game().startupOk);
    ASSERT_TRUE(h.startGame(0, 2, 20260101));
    GGame& game = h.game();
    GStrategyComThink& think = *game.strategyMain->comThink;
    ASSERT_FALSE(think.comPtnList.empty());

    const testenv::DebugLogFolder logs(game, "think-golden");
    game.AIDspBossThinkInfo = 1;
    GDebugLog* const kept = pDebugLog;
    std::string actual;
    {
        GDebugLog log(&game);
        pDebugLog = &log;
        // Seeded once for the whole loop, not per house: random draws made in one house's think
        // carry over to the next, so the order of the houses is part of the stored result.
        plat::randSeed(kSeed);
        for (int i = 0; i < game.getTouryouNum(); ++i) {
            const int bossNo = game.getTouryouNoByIndex(i);
            if (bossNo <= 0) continue;
            // The log file grows over all houses; its size in bytes before the think marks where
            // this house's lines begin.
            const std::size_t before = logs.text("★debugLog.txt").size();
            int pos = 0;
            const int command = think.getThinkCommand(bossNo, &pos);
            char head[96];
            std::snprintf(head, sizeof head, "== house %d: command %d, next row %d, rows %zu ==\n", bossNo, command,
                          pos, think.comPtnList.size());
            actual += head + linesFrom(logs.text("★debugLog.txt"), before);
        }
        // The global must let go of the local log before the block ends and destroys it.
        pDebugLog = kept;
    }
    game.AIDspBossThinkInfo = 0;

    const std::string dir = std::string(KADREL_TEST_DATA) + "/golden/";
    const std::string path = dir + "think_scenario1.txt";
    const char* update = std::getenv("KADREL_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the stored text, and the test then returns without
    // comparing.
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // A stored file that cannot be opened reads as empty, so any trace then counts as a difference
    // and is written out below.
    const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (stored != actual) {
        std::ofstream(dir + "think_scenario1.actual.txt", std::ios::binary) << actual;
        ADD_FAILURE() << "the think trace differs from " << path << "; actual written beside it"
                      << " (KADREL_UPDATE_GOLDEN=1 rewrites)";
    }
}

} // namespace
