// The debug switch file and the test-environment file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "harness/TempEnv.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"

namespace {

std::string fixture(const char* name) { return std::string(KADREL_TEST_DATA) + "/" + name; }

// Each test gets its own temporary folders, so a switch file written by one test is not found by
// the next.
class DebugSwitches : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setMessageBoxHeadless(true);
        // Must be set before a game is built, because the constructor looks for the switch files
        // in this folder too.
        envPath = env.envGamePath();
        std::filesystem::create_directories(env.env());
    }
    // Building the game is left to each test and not done in SetUp: the constructor reads the
    // files, so they must be in place first.
    std::unique_ptr<GGame> makeGame() { return std::make_unique<GGame>(nullptr, 800, 528); }
    testenv::TempEnv env;
};

TEST_F(DebugSwitches, EveryKeyOfTheTableFromTheFile)
{
    std::filesystem::copy_file(fixture("debugSwitches.txt"), env.game() / "★debugFile707.txt");
    // Seeding with another number first shows that the draws checked at the end come from the
    // file's seed and not from the state before construction.
    plat::randSeed(99);
    auto game = makeGame();
    EXPECT_EQ(game->debugFileOn, 1);
    EXPECT_EQ(game->debugFileHere, 1);
    EXPECT_EQ(game->AIDspBossThinkInfo, 1);
    EXPECT_EQ(game->AIDspThinkOverRunInfo, 1);
    EXPECT_EQ(game->AIDspThinkMy2ElseFriendlyLevel, 0);
    EXPECT_EQ(game->AIDspThinkPredictionRatio, 2);
    EXPECT_EQ(game->outputBattleInfo, 1);
    EXPECT_EQ(game->targetLostCorpsMessAll, 1);
    EXPECT_EQ(game->outputEventInfo, 1);
    EXPECT_EQ(game->EndingCheckMode, 1);
    EXPECT_EQ(game->outbreakRevoltOfTakamaru, 1);
    EXPECT_EQ(game->ErrorCheckDivideNumInCountry, 1);
    EXPECT_EQ(game->allTouryouSelectMode, 1);
    EXPECT_EQ(game->endGameJudgeInfoDispMode, 1);
    // The forcing keys need eventControlMode.
    EXPECT_EQ(game->eventControlMode, 0);
    // Stays 0 because eventControlMode is off; the next test reads such a key with the mode on.
    EXPECT_EQ(game->endingFileNoFunc[2], 0);
    EXPECT_EQ(game->evControlYamashiroHold, 0);
    // The hooks start clear.
    EXPECT_EQ(game->fkeyHook, 0);
    EXPECT_EQ(game->revoltKeyHit, 0);
    // The fixed seed is set during construction.
    EXPECT_EQ(game->fixRandSeed, 1);
    EXPECT_EQ(game->fixRandSeedValue, 1234);
    // The exact draws in order also show that construction takes no random number after it sets
    // the seed, since an extra draw would shift all three.
    EXPECT_EQ(plat::randNext(), 4068);
    EXPECT_EQ(plat::randNext(), 213);
    EXPECT_EQ(plat::randNext(), 12761);
}

TEST_F(DebugSwitches, EventControlModeTurnsOnTheForcingKeys)
{
    auto game = makeGame();
    // The game was built without a switch file, so the values below come from this direct read
    // alone.
    game->readDebugSwitchKeys(fixture("debugSwitchesEventControl.txt"));
    EXPECT_EQ(game->eventControlMode, 1);
    EXPECT_EQ(game->endingFileNoFunc[0], 11);
    EXPECT_EQ(game->endingFileNoFunc[1], 0);
    EXPECT_EQ(game->endingFileNoFunc[2], 5);
    // Negative values are kept as they are, neither clamped nor turned into 0.
    EXPECT_EQ(game->endingFileNoFunc[8], -2);
    EXPECT_EQ(game->evControlYamashiroHold, 4);
    EXPECT_EQ(game->evControlSaidaiTouryou, 6);
    EXPECT_EQ(game->fixRandSeed, 0);
}

TEST_F(DebugSwitches, UnreadableValuesGiveZero)
{
    auto game = makeGame();
    // Calls the reader directly, so only the parsing of values is tested here and not the search
    // for the file.
    game->readDebugSwitchKeys(fixture("debugSwitchesCorrupt.txt"));
    EXPECT_EQ(game->AIDspBossThinkInfo, 0);
    EXPECT_EQ(game->outputBattleInfo, 0);
    EXPECT_EQ(game->fixRandSeed, 0);
    EXPECT_EQ(game->fixRandSeedValue, 0);
    EXPECT_EQ(game->eventControlMode, 0);
    EXPECT_EQ(game->endingFileNoFunc[0], 0);
}

TEST_F(DebugSwitches, WithoutAFileEverySwitchIsZero)
{
    // SetUp creates the environment folder but puts nothing in it, so both places are searched in
    // vain.
    auto game = makeGame();
    EXPECT_EQ(game->debugFileOn, 0);
    EXPECT_EQ(game->debugFileHere, 0);
    EXPECT_EQ(game->testEnvOn, 0);
    EXPECT_EQ(game->EndingCheckMode, 0);
}

TEST_F(DebugSwitches, FileInTheEnvironmentFolder)
{
    // Only the environment folder holds a file here, so the search has to go past the game folder.
    testenv::TempEnv::writeText(env.env() / "★debugFile707.txt", "[System]\nEndingCheckMode=1\n");
    auto game = makeGame();
    EXPECT_EQ(game->debugFileOn, 1);
    // This flag is set only for a file in the current folder, which tells the two places apart
    // while debugFileOn is 1 for both.
    EXPECT_EQ(game->debugFileHere, 0);
    EXPECT_EQ(game->EndingCheckMode, 1);
    // The stored path holds Shift-JIS bytes, hence the converted literal here and the plain one
    // for the file system above.
    EXPECT_EQ(game->debugFilePath, envPath + "\\" + std::string("★debugFile707.txt"_sj));
}

TEST_F(DebugSwitches, KeysComeFromTheFileThatWasFound)
{
    // The current folder's file wins, and its keys are the ones read.
    testenv::TempEnv::writeText(env.game() / "★debugFile707.txt", "[System]\noutputEventInfo=1\n");
    // The two files set different keys, so the checks can tell which one was read.
    testenv::TempEnv::writeText(env.env() / "★debugFile707.txt", "[System]\nEndingCheckMode=1\n");
    auto game = makeGame();
    EXPECT_EQ(game->debugFileHere, 1);
    EXPECT_EQ(game->outputEventInfo, 1);
    // Set only in the environment folder's file: 0 shows that the two files are not merged.
    EXPECT_EQ(game->EndingCheckMode, 0);
}

TEST_F(DebugSwitches, TestEnvironmentFile)
{
    // Both keys sit in the environment folder's own file, under the same section name as the debug
    // switches.
    testenv::TempEnv::writeText(env.env() / "■カドレルテスト環境.txt",
                                "[System]\nBattleSeasonFix=3\nBtlBackCountryFix=41\n");
    auto game = makeGame();
    EXPECT_EQ(game->testEnvOn, 1);
    EXPECT_EQ(game->BattleSeasonFix, 3);
    EXPECT_EQ(game->BtlBackCountryFix, 41);
    // The two files are independent: finding this one does not switch the debug file on.
    EXPECT_EQ(game->debugFileOn, 0);
}

} // namespace
