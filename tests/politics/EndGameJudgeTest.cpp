// The ending judge over a small world: three land provinces, the capital and
// a sea area; the player (1), the 平 house (2), the 藤原 house (3) and house 4.
#include "app/GDebugLog.h"
#include "app/WinMain.h"
#include "data/AccessorFixture.h"
#include "data/EventTables.h"
#include "data/WorldFixture.h"
#include "platform/Cp932.h"
#include "platform/SjLiteral.h"
#include "support/DebugLogFolder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks which ending GSceneBase::chkEndGameJudge returns and which house it stores in
// gameState.endingTouryouNo, for condition records placed in the global resConditionList. A record
// is built from index and value pairs, and the fixture supplies a small world whose statistics the
// records are tested against. The world and the list are global state, so the table test rebuilds
// the world before each case, then applies the case's change, then judges. The later tests call
// the comparison, friendship and largest-power helpers directly and read the judge's trace back
// from its log.
ResConditionData condition(std::initializer_list<std::pair<int, int>> fields)
{
    // Starting from zero matters: a comparison code of 0 leaves its test out, so fields that a
    // case does not name test nothing.
    auto r = zeroRecord<ResConditionData>();
    for (auto [k, v] : fields) r.value[k] = static_cast<std::int16_t>(v);
    return r;
}

} // namespace

class EndGameJudge : public RootWorld {
protected:
    EndGameJudge() { buildWorld(); }
    // The record list is global and outlives the fixture, so it is emptied here rather than left
    // for the next test.
    ~EndGameJudge() override { resConditionList.clear(); }

    // Share sums that result: house 1 has 5 + 8 at sea = 13, house 2 has 3, house 3 has 8, and
    // house 4 has 8 + 8 in the capital = 16. Replaces the whole world, so changes made to houses
    // or provinces beforehand are lost.
    void buildWorld()
    {
        auto sea = makeCountry(4, 8, {{14, 8}});
        sea.seaArea = 1;
        setCountries({
            makeCountry(1, 8, {{16, 8}}), // the capital: its holder counts, not its shares
            makeCountry(2, 8, {{11, 5}}), // the player's, dominant and majority
            makeCountry(3, 8, {{12, 3}}), // 平 dominant, no majority
            sea,                          // the player's shares at sea count nowhere
            makeCountry(5, 8, {{15, 8}}), // 藤原
            makeCountry(6, 8, {{13, 8}}), // house 4
        });
        countries->setYamashiroCountryNo(1);
        auto own = band(11, "主", "君", 1);
        // Fields 14 and 15 of the statistics case compare with this 40.
        own.bandPrestige = 40;
        setBands({own, band(12, "平", "某", 2), band(13, "四", "某", 4), band(14, "海", "某", 1),
                  band(15, "藤原", "某", 3), band(16, "山", "某", 4)});
        setHouses({house(1, 11), house(2, 12), house(3, 15), house(4, 13)});
        chara->heikeTouryouNo = 2;
        chara->fujiwaraTouryouNo = 3;
        gameState.playerBossNo = 1;
        // As holder of the capital, 平 gains a province both dominant and majority. With province
        // 3, dominant only, that makes the 2/1 the statistics case expects.
        gameState.yamashiroHoldTouryou = 2;
        gameState.nowYear = 1190;
    }

    // Works on a copy of the house, so the write back is what makes the change count. Status 2 is
    // the fallen state in these tests.
    void setHouseStatus(int no, int status)
    {
        TouryouData t = chara->getTouryouData(no);
        t.status = status;
        chara->setTouryouData(no, t);
    }
};

TEST_F(EndGameJudge, ConditionTable)
{
    using Setup = std::function<void()>;
    const Setup none = [] {};
    // The setup runs on the freshly built world; ending is the expected return value and
    // endingTouryou the house expected in gameState.
    struct Case {
        const char* name;
        Setup setup;
        std::vector<ResConditionData> records;
        int ending;
        int endingTouryou;
    };
    // Field 0 is the record's number, 1 the subject whose house is stored, 26 the ending returned.
    // Most statistics take two fields, a value and then a comparison code: {2, 2}, {3, 1} compares
    // 平's 2 dominant provinces with 2 and passes. Where a case pairs endings 5 and 6, the first
    // record has to fail and the second to pass, so a 6 proves both the rejection and that the
    // search went on. Fields 18 to 21 hold a choice of 1 or 2 without a code.
    const std::vector<Case> cases = {
        {"no test set passes at once", none, {condition({{0, 1}, {1, 1}, {26, 7}})}, 7, 1},
        {"an empty list never ends", none, {}, 0, 0},
        {"records numbered 0 or below are skipped",
         none,
         {condition({{0, 0}, {26, 5}}), condition({{0, -1}, {26, 6}}), condition({{0, 2}, {1, 2}, {26, 8}})},
         8,
         1},
        {"the first passing record ends the search even with 0",
         none,
         {condition({{0, 1}, {1, 1}, {26, 0}}), condition({{0, 2}, {1, 1}, {26, 9}})},
         0,
         0},
        {"subject 3 names no house", none, {condition({{0, 1}, {1, 3}, {26, 4}})}, 4, 0},
        {"subject 4 names the 平 house", none, {condition({{0, 1}, {1, 4}, {26, 4}})}, 4, 2},
        {"statistics of the start: 平 2/1, own 1/1, allies 0/0, 3 hostile",
         none,
         {condition({{0, 1},   {2, 2},  {3, 1},  {4, 1},  {5, 1}, // 平 dominant, majority
                     {6, 1},   {7, 1},  {8, 1},  {9, 1},          // own (the sea area counts nowhere)
                     {10, 0},  {11, 1}, {12, 0}, {13, 1},         // allies
                     {14, 40}, {15, 1},                           // own band's prestige
                     {16, 0},  {17, 1}, {22, 3}, {23, 1}, {26, 3}})},
         3,
         0},
        {"a code below 1 skips its test",
         none,
         {condition({{0, 1}, {2, 99}, {3, 0}, {6, 99}, {7, -1}, {26, 5}})},
         5,
         0},
        {"a code above 5 never passes",
         none,
         {condition({{0, 1}, {2, 0}, {3, 6}, {26, 5}}), condition({{0, 2}, {26, 6}})},
         6,
         0},
        {"a vassal's province counts for the player's side, not the allies",
         [this] { chara->setTouryouVassal(1, 4); },
         {condition({{0, 1}, {6, 2}, {7, 1}, {8, 2}, {9, 1}, {10, 0}, {11, 1}, {22, 2}, {23, 1}, {26, 3}})},
         3,
         0},
        {"an ally's province counts for the allies",
         [this] { chara->setTouryouAlly(1, 4); },
         {condition({{0, 1},
                     {6, 1},
                     {7, 1},
                     {10, 1},
                     {11, 1},
                     {12, 1},
                     {13, 1},
                     {16, 1},
                     {17, 1},
                     {22, 2},
                     {23, 1},
                     {26, 3}})},
         3,
         0},
        {"the capital counts through its holder",
         [] { gameState.yamashiroHoldTouryou = 1; },
         {condition({{0, 1}, {18, 1}, {26, 5}}), condition({{0, 2}, {18, 2}, {6, 2}, {7, 1}, {8, 2}, {9, 1}, {26, 6}})},
         6,
         0},
        {"the capital held by the player's vassal is held by his side",
         [this] {
             // The holder must be a house other than the player's own, so that only the vassal tie
             // can make field 18's value 2 pass.
             chara->setTouryouVassal(1, 4);
             gameState.yamashiroHoldTouryou = 4;
         },
         {condition({{0, 1}, {18, 2}, {26, 5}})},
         5,
         0},
        {"the capital held by another house",
         none,
         {condition({{0, 1}, {18, 2}, {26, 5}}), condition({{0, 2}, {18, 1}, {26, 6}})},
         6,
         0},
        {"other capital values test nothing", none, {condition({{0, 1}, {18, 3}, {19, -1}, {26, 5}})}, 5, 0},
        {"平 destroyed",
         [this] { setHouseStatus(2, 2); },
         {condition({{0, 1}, {20, 2}, {26, 5}}), condition({{0, 2}, {20, 1}, {1, 1}, {26, 1}})},
         1,
         1},
        {"平 alive", none, {condition({{0, 1}, {20, 1}, {26, 5}}), condition({{0, 2}, {20, 2}, {26, 6}})}, 6, 0},
        {"no 藤原 house counts as not destroyed",
         [this] { chara->fujiwaraTouryouNo = 0; },
         {condition({{0, 1}, {21, 1}, {26, 5}}), condition({{0, 2}, {21, 2}, {26, 6}})},
         6,
         0},
        {"藤原 destroyed",
         [this] { setHouseStatus(3, 2); },
         {condition({{0, 1}, {21, 2}, {26, 5}}), condition({{0, 2}, {21, 1}, {22, 2}, {23, 1}, {26, 6}})},
         6,
         0},
        {"the year applies from its value on",
         none,
         {condition({{0, 1}, {25, 1191}, {26, 5}}), condition({{0, 2}, {25, 1190}, {26, 6}})},
         6,
         0},
        {"the required house number",
         none,
         {condition({{0, 1}, {24, 2}, {26, 5}}), condition({{0, 2}, {24, 1}, {26, 6}})},
         6,
         0},
        {"largest power: house 4 with 16 shares (the capital's too) before the player's 13",
         none,
         {condition({{0, 1}, {19, 2}, {26, 5}}), condition({{0, 2}, {19, 1}, {26, 6}})},
         6,
         0},
        {"largest power: a tie goes to the lower number",
         [this] {
             // Slot 0 of province 2 holds the player's band 11. Raising it from 5 to 8 lifts him
             // from 13 to 16, level with house 4, so that only the order of numbers decides.
             auto c = game->getCountryData(2);
             c.bushidanSlot[0].share = 8; // 8 + 8 at sea, as many as house 4
             game->setCountryData(2, c);
         },
         {condition({{0, 1}, {19, 1}, {26, 5}}), condition({{0, 2}, {19, 2}, {26, 6}})},
         6,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the setup, which it would otherwise undo, and clears what the previous
        // case changed.
        buildWorld();
        c.setup();
        resConditionList = c.records;
        // No case expects 99, so an expected 0 shows that the judge wrote the field even when no
        // ending was found.
        gameState.endingTouryouNo = 99;
        EXPECT_EQ(GSceneBase::chkEndGameJudge(), c.ending);
        EXPECT_EQ(gameState.endingTouryouNo, c.endingTouryou);
    }
}

TEST_F(EndGameJudge, EndingCheckKeyNamesTheEndingWithoutTestingRecords)
{
    // This record has no test set and passes whenever it is consulted: 999 with house 2 therefore
    // means that the records decided, not the key.
    resConditionList = {condition({{0, 1}, {1, 4}, {26, 999}})};
    game->EndingCheckMode = 1;
    // Key 3 reads entry 2, as the table counts from 0.
    game->endingFileNoFunc[2] = 5;
    struct Case {
        std::uint8_t hook;
        int key;
        int ending;
        int endingTouryou;
    };
    // Only the first case takes the key's ending, with the player's house 1. A key without an
    // ending set here, a hook of 0 or key 10 falls back to the record.
    for (const Case& c : {Case{1, 3, 5, 1}, Case{1, 4, 999, 2}, Case{0, 3, 999, 2}, Case{1, 10, 999, 2}}) {
        SCOPED_TRACE(c.key);
        game->fkeyHook = c.hook;
        game->fkeyNo = c.key;
        EXPECT_EQ(GSceneBase::chkEndGameJudge(), c.ending);
        EXPECT_EQ(gameState.endingTouryouNo, c.endingTouryou);
    }
    // The same hook and key that gave 5 above now have no effect, since the mode is off.
    game->EndingCheckMode = 0;
    game->fkeyHook = 1;
    game->fkeyNo = 3;
    EXPECT_EQ(GSceneBase::chkEndGameJudge(), 999);
}

TEST_F(EndGameJudge, CompSignCodes)
{
    struct Case {
        int actual, code, reference;
        bool passes;
    };
    // Each code from 1 to 5 is tried at the bound and one step beside it: code 2 accepts 3 against
    // 3 but not 2, code 4 accepts 4 but not 3. Codes outside that range fail even for equal
    // numbers, whereas in a record a code below 1 skips the test.
    for (const Case& c :
         {Case{3, 1, 3, true}, Case{4, 1, 3, false}, Case{3, 2, 3, true}, Case{2, 2, 3, false}, Case{3, 3, 3, true},
          Case{4, 3, 3, false}, Case{4, 4, 3, true}, Case{3, 4, 3, false}, Case{2, 5, 3, true}, Case{3, 5, 3, false},
          Case{3, 0, 3, false}, Case{3, 6, 3, false}, Case{3, -1, 3, false}}) {
        EXPECT_EQ(GSceneBase::chkCompSign(c.actual, c.code, c.reference), c.passes)
            << c.actual << " code " << c.code << " " << c.reference;
    }
}

TEST_F(EndGameJudge, FriendHouses)
{
    setHouses({house(1), house(2), house(3), house(4), house(5)});
    chara->setTouryouAlly(1, 2);   // 2 allied with 1
    chara->setTouryouVassal(2, 3); // 3 serves 2, the ally of 1
    chara->setTouryouVassal(4, 5); // 5 serves 4
    struct Case {
        int a, b;
        bool friendly;
    };
    // Friendship works in both directions and through one house between: 3 reaches 1 by way of 2.
    // A number without a house is no friend even of itself, as 9 and 9 show.
    for (const Case& c : {Case{1, 1, true}, Case{1, 2, true}, Case{1, 3, true}, Case{1, 4, false}, Case{1, 5, false},
                          Case{2, 3, true}, Case{3, 2, true}, Case{4, 5, true}, Case{9, 9, false}, Case{0, 1, false}}) {
        EXPECT_EQ(GSceneBase::chkFriendTouryou(c.a, c.b), c.friendly) << c.a << " " << c.b;
    }
    setHouseStatus(2, 2); // the ally that 3 serves falls: its relations stay, but it no longer links 3 to 1
    EXPECT_FALSE(GSceneBase::chkFriendTouryou(1, 3));
    // A direct tie still counts although house 2 has fallen; only its role as a link between
    // others ends.
    EXPECT_TRUE(GSceneBase::chkFriendTouryou(1, 2));
}

TEST_F(EndGameJudge, LargestPower)
{
    EXPECT_EQ(GSceneBase::getSaidaiTouryou(), 4); // 16 shares, the capital's slots included
    // A fallen house drops out although its bands keep their 16 shares, leaving the player's 13 as
    // the largest.
    setHouseStatus(4, 2);
    EXPECT_EQ(GSceneBase::getSaidaiTouryou(), 1); // 13, the sea area's included

    setCountries({});
    EXPECT_EQ(GSceneBase::getSaidaiTouryou(), 1); // all at 0: the lowest living number
    // House 4 fell above, so this leaves no house alive.
    for (int no : {1, 2, 3}) setHouseStatus(no, 2);
    EXPECT_EQ(GSceneBase::getSaidaiTouryou(), 5); // nobody: the size of the house table

    // Under event control the preset number is returned as it stands, here house 3 although it has
    // fallen.
    game->eventControlMode = 1;
    game->evControlSaidaiTouryou = 3;
    EXPECT_EQ(GSceneBase::getSaidaiTouryou(), 3);
}

TEST_F(EndGameJudge, TheTraceGoesToTheEndingJudgesLog)
{
    const testenv::DebugLogFolder logs(*game, "judge");
    game->endGameJudgeInfoDispMode = 1;
    {
        // The inner block ends the log's life before its file is read below.
        GDebugLog log(game.get());
        pDebugLog = &log;
        // The zeroed record has number 0 and is passed over. The second asks for at least 1
        // dominant province of the player's, which he has, so the trace shows 1 >= 1 and ending 7.
        resConditionList = {zeroRecord<ResConditionData>(), condition({{0, 1}, {1, 1}, {6, 1}, {7, 2}, {26, 7}})};
        EXPECT_EQ(GSceneBase::chkEndGameJudge(), 7);
        // The global pointer must be cleared before the log it points to goes out of scope.
        pDebugLog = nullptr;
    }
    const std::string text = logs.text("★debLogEndJudge.txt");
    // The fixture's names are plain bytes.
    const std::string header = std::string("【エンディング判定処理】Ｐ棟梁："_sj) + "主君" + ", 敵対勢力数=3"_sj;
    EXPECT_NE(text.find(header), std::string::npos);
    // Each piece is searched for by itself, so their order in the log is not checked. The text is
    // Shift-JIS and is converted only for the failure message.
    for (const char* line :
         {"　　　優勢国数：平家=2, 自勢力=1, 同盟=0"_sj, "　　≪レコード001≫平家の優勢国数"_sj,
          "　　　　★条件未設定★"_sj, "　　　　基準値=1, 比較記号=以上( >= ), 比較値=1"_sj,
          "　　≪レコード001≫特定年以降=0, 現在年=1190"_sj,
          "　　≪レコード001≫終了判定条件を満たしている：ファイル番号=7"_sj, "【エンディング判定終了】7\r\n"_sj})
        EXPECT_NE(text.find(line), std::string::npos) << plat::sjisToUtf8(line);
    EXPECT_EQ(text.find("≪レコード000≫"_sj), std::string::npos); // the placeholder is not tested
}
