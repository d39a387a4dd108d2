/*
 * Checks the debug log against two temporary folders, one standing in for the environment folder
 * and one for the current directory. The fixture points the global `envPath`, the working
 * directory and the clock at test values and puts them back afterwards. Switches on the game
 * object are set before the log is constructed, because construction already creates files. Tests
 * then write lines to log 0 or 1 and read the files back byte for byte.
 */
#include "app/GDebugLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/SjLiteral.h"
#include "platform/TempDir.h"

namespace {

struct DebugLogTest : ::testing::Test {
    testutil::TempDir env, cwd;
    // Member initialisers run before the constructor body, so both saved values are taken while
    // the process is still in its original state.
    std::string oldCwd = std::filesystem::current_path().string();
    std::string oldEnv = envPath;
    plat::FakeClock clock;
    GGame game{nullptr, 800, 528};

    DebugLogTest()
    {
        envPath = env.path();
        std::filesystem::current_path(cwd.path());
        plat::clearPathCache();
        clock.local = {2026, 12, 17, 14, 5, 9};
        plat::setClock(&clock);
    }
    // The body runs before the members go, so the global clock pointer is dropped and the working
    // directory left while `clock` and `cwd` still exist.
    ~DebugLogTest() override
    {
        plat::setClock(nullptr);
        std::filesystem::current_path(oldCwd);
        envPath = oldEnv;
    }
    static bool exists(const std::string& p) { return std::filesystem::exists(p); }
};

} // namespace

TEST_F(DebugLogTest, WithoutTheSwitchFileNothingIsWritten)
{
    GDebugLog log(&game);
    // A log that is switched off still reports true; false is kept for a write that failed.
    EXPECT_TRUE(log.write("line", 0));
    EXPECT_TRUE(log.write("line", 1));
    EXPECT_TRUE(std::filesystem::is_empty(env.path()));
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
}

TEST_F(DebugLogTest, LinesAreTimestampedAndAppendedAcrossRuns)
{
    game.debugFileOn = 1;
    {
        GDebugLog log(&game);
        EXPECT_TRUE(exists(env / "★debugLog.txt")) << "created empty at start";
        EXPECT_EQ(testutil::readText(env / "★debugLog.txt"), "");
        EXPECT_TRUE(log.write("first", 0));
    }
    // Only the second moves, from 9 to 10, so each stamp shows which log object wrote its line,
    // and the second construction must not empty the file.
    clock.local.second = 10;
    GDebugLog again(&game);
    // The inner newline stays a bare \n; only the end of the entry gets \r\n.
    EXPECT_TRUE(again.write("two\nlines", 0));
    EXPECT_EQ(testutil::readText(env / "★debugLog.txt"),
              "2026/12/17 14:05:09 first\r\n2026/12/17 14:05:10 two\nlines\r\n");
}

TEST_F(DebugLogTest, SwitchFileInTheCurrentFolderPutsTheLogsThere)
{
    game.debugFileOn = 1;
    game.debugFileHere = 1;
    game.endGameJudgeInfoDispMode = 1;
    GDebugLog log(&game);
    EXPECT_TRUE(exists(cwd / "★debugLog.txt"));
    EXPECT_TRUE(exists(cwd / "★debLogEndJudge.txt"));
    EXPECT_TRUE(log.write("judge", 1));
    EXPECT_EQ(testutil::readText(cwd / "★debLogEndJudge.txt"), "2026/12/17 14:05:09 judge\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(env.path()));
}

TEST_F(DebugLogTest, EndingJudgeLogIsCreatedByItsFirstWriteWhenItsSwitchIsOff)
{
    game.debugFileOn = 1;
    GDebugLog log(&game);
    EXPECT_FALSE(exists(env / "★debLogEndJudge.txt"));
    EXPECT_TRUE(log.write("late", 1));
    EXPECT_EQ(testutil::readText(env / "★debLogEndJudge.txt"), "2026/12/17 14:05:09 late\r\n");
}

TEST_F(DebugLogTest, TimeStringNeedsRoomForItsTerminator)
{
    GDebugLog log(&game);
    clock.local = {2027, 1, 2, 3, 4, 5};
    char buf[32];
    EXPECT_EQ(log.getTimeStr(buf, sizeof buf), 20u);
    EXPECT_STREQ(buf, "2027/01/02 03:04:05 ");
    char small[20] = "untouched";
    EXPECT_EQ(log.getTimeStr(small, sizeof small), 0u);
    EXPECT_STREQ(small, "untouched");
    // The stamp is 10 characters of date, a space, 8 of time and a space: 20, so 21 bytes is the
    // smallest buffer that works.
    char exact[21];
    EXPECT_EQ(log.getTimeStr(exact, sizeof exact), 20u);
}

TEST_F(DebugLogTest, UnwritableLogReportsFailure)
{
    game.debugFileOn = 1;
    envPath = env / "no/such/folder";
    GDebugLog log(&game);
    EXPECT_FALSE(log.write("lost", 0));
}

TEST_F(DebugLogTest, DeepEnvironmentFolderStillGetsItsLogs)
{
    // A documents folder deep enough that the logs' paths pass 260 bytes.
    std::filesystem::path deep = env.path();
    // Each level adds at least 28 characters with its separator, so twelve pass 300 wherever the
    // temporary root lies.
    for (int i = 0; i < 12; ++i) deep /= "a-rather-long-folder-name-" + std::to_string(i);
    std::filesystem::create_directories(deep);
    envPath = deep.string();
    ASSERT_GT(envPath.size(), 300u);
    game.debugFileOn = 1;
    game.endGameJudgeInfoDispMode = 1;
    GDebugLog log(&game);
    // The log's own path uses a backslash and the game's text encoding, yet the file must turn up
    // under the host's path below.
    EXPECT_EQ(log.logPath(0), envPath + "\\" + "★debugLog.txt"_sj);
    EXPECT_TRUE(log.write("deep", 0));
    EXPECT_TRUE(log.write("judge", 1));
    EXPECT_EQ(testutil::readText(deep / "★debugLog.txt"), "2026/12/17 14:05:09 deep\r\n");
    EXPECT_EQ(testutil::readText(deep / "★debLogEndJudge.txt"), "2026/12/17 14:05:09 judge\r\n");
}
