// The ending judge at the turn start: the time limit, an ending with its
// unlocks and both settings files, and the failures of those writes.
#include "strategy/TurnFixture.h"

#include <filesystem>

#include "data/SysInfoData.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"

using namespace turntest;

namespace {

// 平 destroyed and the capital held by the player's side: ending 1.
std::vector<ResConditionData> heikeFallsList()
{
    // The judged entry sits at index 1 behind a zeroed one, and the tests expect endingFileNo 1
    // when it is met.
    return {zeroed<ResConditionData>(), condition({{0, 1}, {1, 1}, {18, 2}, {20, 1}, {26, 1}})};
}

// The bytes are copied only when the file has exactly the struct's size. A missing or short file
// gives a zeroed struct, so a check for a count of 1 fails on it instead of reading half-filled
// data.
SysInfo02Data readProgressFile(const std::filesystem::path& env)
{
    SysInfo02Data d{};
    const auto bytes = testenv::TempEnv::read(env / "sysInfo02.dat");
    if (bytes.size() == sizeof d) std::memcpy(&d, bytes.data(), sizeof d);
    return d;
}

// Both the whole text and the caption "Error" must match, so two messages that share an error code
// but name different files are told apart.
bool recorded(const char* text)
{
    for (const auto& m : plat::recordedMessages())
        if (m.text == text && m.caption == "Error") return true;
    return false;
}

} // namespace

class TurnEnding : public TurnGame {
protected:
    // Set in the constructor, which runs before SetUp, and still in force when a test calls
    // TearDown and SetUp by hand.
    TurnEnding() { quietWorld = true; }
    // The next turn start with these conditions, 平 destroyed and the capital the player's.
    void reachEnding(int endingCountBefore)
    {
        // The changes must follow start(), which sets up the game they alter. Recorded messages
        // are cleared last, so what a test finds afterwards was raised on the way to the
        // chronicle. A failed ASSERT leaves this helper alone; the calling test still goes on to
        // its own checks.
        start();
        game().sysInfo02.endingCount[0] = static_cast<std::int16_t>(endingCountBefore);
        resConditionList = heikeFallsList();
        setHouse(game().getHeikeTouryouNo(), [](TouryouData& t) { t.status = 2; });
        gameState.yamashiroHoldTouryou = kPlayer;
        plat::clearRecordedMessages();
        ASSERT_TRUE(runUntil([&] { return game().sceneNo == SCENE_CHRONICLE; }, 300));
    }
};

TEST_F(TurnEnding, NoSelectableHouseEndsAtItsFirstTurnStart)
{
    h->frames();
    for (int index = 0; index < 7; ++index) {
        const SysScenarioData s = game().getSysScenarioDataByIndex(index);
        if (s.scenarioNo <= 0) continue;
        game().startMenu->initScen(index);
        for (int i = 0; i < game().getTouryouNum(); ++i) {
            const TouryouData t = game().getTouryouDataByIndex(i);
            if (t.touryouNo <= 0 || !t.selectable) continue;
            gameState.playerBossNo = t.touryouNo;
            game().initNewGame();
            // An empty condition list would make the judge's 0 below meaningless, so it stops the
            // test.
            ASSERT_FALSE(resConditionList.empty()) << "scenario " << s.scenarioNo << " has no ending conditions";
            EXPECT_EQ(GSceneBase::chkEndGameJudge(), 0) << "scenario " << s.scenarioNo << " house " << t.touryouNo;
        }
    }
}

TEST_F(TurnEnding, TheTimeLimitEndsTheGameWithItsMessage)
{
    // The scenario's own conditions: ten years on, the player's side dominates two provinces, not three.
    start();
    // Premise of the test: with three provinces the scenario's own conditions could be met, and
    // the turn start would not come to the time limit.
    ASSERT_LT(game().getTouryouVassalDominantCountryNum(kPlayer), 3);
    gameState.nowYear = static_cast<std::int16_t>(gameState.startDate[0] + 10);
    ASSERT_TRUE(runUntil([] { return gameState.menuMode == 9; }, 300));
    EXPECT_EQ(gameState.endingFileNo, 999);
    EXPECT_EQ(gameState.turnState, 0);
    EXPECT_EQ(boxLine(0), "源冬継は"_sj);
    EXPECT_EQ(boxLine(1), "規定年数までに"_sj);
    EXPECT_EQ(boxLine(2), "勝利できませんでした。"_sj);
    EXPECT_EQ(GMessageBox::kind, MSGBOX_ONE_BUTTON);
    EXPECT_EQ(game().sizePinned, 1);
    h->frames(5); // nothing moves while the message waits
    EXPECT_EQ(gameState.menuMode, 9);
    EXPECT_EQ(game().sceneNo, SCENE_STRATEGY);
    h->click(400, 310); // its button
    h->frames();
    EXPECT_EQ(game().sceneNo, SCENE_START_MENU);
    EXPECT_EQ(game().sizePinned, 0);
}

TEST_F(TurnEnding, AnEndingCountsUnlocksWritesBothFilesAndOpensTheChronicle)
{
    reachEnding(0);
    EXPECT_EQ(gameState.endingFileNo, 1);
    EXPECT_EQ(gameState.endingTouryouNo, kPlayer);
    EXPECT_EQ(+game().sysInfo02.endingCount[0], 1);
    const SysInfo02Data file = readProgressFile(h->env().env());
    EXPECT_EQ(+file.endingCount[0], 1);
    for (int i = 0; i < game().getTouryouNum(); ++i) {
        const TouryouData t = game().getTouryouDataByIndex(i);
        if (t.touryouNo <= 0) continue;
        // A house whose unlockCount is 1 opens with this first ending. Its progress entry is found
        // by house number less one: house 5 is read at selectTable[0][4]. Houses that wait for a
        // higher count must still be closed.
        const bool unlockedNow = t.unlockCount == 1;
        if (unlockedNow) {
            EXPECT_TRUE(t.selectable && t.unlocked) << "house " << t.touryouNo;
            EXPECT_EQ(+file.selectTable[0][t.touryouNo - 1], 2) << "house " << t.touryouNo;
        } else if (t.unlockCount != 0) {
            EXPECT_FALSE(t.selectable) << "house " << t.touryouNo;
        }
    }
    EXPECT_EQ(gameState.endDate[0], gameState.nowYear);
    EXPECT_EQ(gameState.endDate[1], gameState.nowMonth);
    EXPECT_EQ(gameState.endDate[2], gameState.nowDay);
    EXPECT_EQ(game().sizePinned, 1);
    EXPECT_TRUE(plat::recordedMessages().empty());
}

TEST_F(TurnEnding, TheCounterStopsAtTen)
{
    // The game is torn down and set up again for each pair, so the count of the first run cannot
    // leak into the second. 9 rises to 10, and 10 stays 10 both in memory and in the file.
    for (auto [before, after] : {std::pair{9, 10}, std::pair{10, 10}}) {
        SCOPED_TRACE(before);
        TearDown();
        SetUp();
        reachEnding(before);
        EXPECT_EQ(+game().sysInfo02.endingCount[0], after);
        EXPECT_EQ(+readProgressFile(h->env().env()).endingCount[0], after);
    }
}

TEST_F(TurnEnding, AProgressFileThatCannotBeWrittenIsReportedAndTheChronicleFollows)
{
    const auto progress = h->env().env() / "sysInfo02.dat";
    // The file has to go first, because create_directory cannot make a folder where a file of that
    // name stands.
    std::filesystem::remove(progress);
    std::filesystem::create_directory(progress); // no write replaces a folder, not even as root
    reachEnding(0);
    EXPECT_TRUE(recorded("【ErrorCode 701】選択可能棟梁情報ファイルの保存に失敗しました！"_sj));
    EXPECT_FALSE(recorded("【ErrorCode 701】システム情報ファイルの保存に失敗しました！"_sj));
    EXPECT_EQ(+game().sysInfo02.endingCount[0], 1); // kept in memory
    EXPECT_EQ(game().sceneNo, SCENE_CHRONICLE);
}

TEST_F(TurnEnding, ScenarioAndHouseNumbersOutsideTheProgressTableUnlockNothingThere)
{
    start();
    resConditionList = heikeFallsList();
    setHouse(game().getHeikeTouryouNo(), [](TouryouData& t) { t.status = 2; });
    gameState.yamashiroHoldTouryou = kPlayer;
    // A house numbered past the table's twenty, waiting for the first ending.
    TouryouData stray = game().getTouryouData(5);
    // A copy of house 5 under a number whose column would be 24, past the twenty. It is stored by
    // table index, in the last slot.
    stray.touryouNo = 25;
    stray.unlockCount = 1;
    stray.status = 2;
    game().setTouryouDataByIndex(game().getTouryouNum() - 1, stray);
    const SysInfo02Data before = game().sysInfo02;
    // Both files are removed so that finding them after the ending proves they were written, even
    // though scenario 8 changes no byte of the progress data.
    std::filesystem::remove(h->env().env() / "sysInfo02.dat");
    std::filesystem::remove(h->env().env() / "sysInfo.dat");

    gameState.nowScenarioNo = 8;
    ASSERT_TRUE(runUntil([&] { return game().sceneNo == SCENE_CHRONICLE; }, 300));
    EXPECT_EQ(std::memcmp(&game().sysInfo02, &before, sizeof before), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(h->env().env() / "sysInfo.dat"));
    EXPECT_TRUE(std::filesystem::is_regular_file(h->env().env() / "sysInfo02.dat"));

    // In scenario 1 the stray house is unlocked but writes no entry.
    TearDown();
    SetUp();
    start();
    resConditionList = heikeFallsList();
    setHouse(game().getHeikeTouryouNo(), [](TouryouData& t) { t.status = 2; });
    gameState.yamashiroHoldTouryou = kPlayer;
    game().setTouryouDataByIndex(game().getTouryouNum() - 1, stray);
    const SysInfo02Data row = game().sysInfo02;
    ASSERT_TRUE(runUntil([&] { return game().sceneNo == SCENE_CHRONICLE; }, 300));
    // With twenty columns, a write to column 24 of row 0 would land on column 4 of row 1. That is
    // why the row after scenario 1's is compared.
    EXPECT_EQ(std::memcmp(game().sysInfo02.selectTable[1], row.selectTable[1], sizeof row.selectTable[1]), 0);
    EXPECT_TRUE(game().getTouryouDataByIndex(game().getTouryouNum() - 1).selectable);
}

TEST_F(TurnEnding, TheEndingCheckKeysNameTheEndingOfTheNextTurnStart)
{
    start();
    game().EndingCheckMode = 1;
    // The table counts from 0 and fkeyNo from 1, so F3 gives fkeyNo 3 and picks index 2, the 7
    // stored here. F5 is pressed first and F3 then replaces it: the last key decides.
    game().endingFileNoFunc[2] = 7;
    ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 200, false));
    // The function keys set the hook instead of their commands: F5 ends no turn.
    h->key(plat::VK_F1 + 4);
    h->frames();
    EXPECT_EQ(gameState.turnState, 4);
    EXPECT_EQ(game().fkeyNo, 5);
    h->key(plat::VK_F1 + 2);
    h->frames();
    EXPECT_EQ(gameState.phaseNo, -1); // no diplomacy either
    EXPECT_EQ(game().fkeyNo, 3);
    h->click(576, 48); // ターン終了
    ASSERT_TRUE(runUntil([&] { return game().sceneNo == SCENE_CHRONICLE; }, 300, false));
    EXPECT_EQ(gameState.endingFileNo, 7);
    EXPECT_EQ(gameState.endingTouryouNo, kPlayer);
}
