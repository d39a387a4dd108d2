// A computer house head's turn over fixture rows: which commands are carried
// out, which let the search go on, the boxes they open and the draws they take.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SearchWorld.h"
#include "app/GDebugLog.h"
#include "platform/Random.h"
#include "support/DebugLogFolder.h"
#include "support/RandomSteps.h"
#include "ui/GMessageBox.h"

namespace {

using namespace searchworld;

// Cases without a rule run on this seed itself; those with one count upwards from it until the
// roll comes out as wanted. The same number is later handed to drawsSince as a generator state, so
// counting relies on the state right after randSeed being the seed.
constexpr std::uint32_t kSeed = 20260301;

// Own prestige (50) at least 1 holds: a row that fires with no list.
const Cond kHolds{1, 0, 9, 2, 1};
// Filter 1 over any house head, item 28 (not recognised): every house head, own included.
const Cond kEveryHouse{2, 0, 28, 0, 0};
// Own's allies; own's armies (morale at least 0); hostile armies aimed at own's provinces.
const Cond kOwnAllies{1, 0, 29, 0, 0};
// In this world the list holds one army, house 1's at index 1 (band 11, morale 80).
const Cond kOwnArmies{1, 0, 16, 2, 0};
// Here that is house 2's army at index 0, which is aimed at province 2.
const Cond kArmiesAtOwn{1, 0, 19, 0, 0};
// Own's dominant provinces (1, 2).
const Cond kOwnProvinces{1, 0, 3, 0, 0};

// Puts the think type last so that most rows can leave it out; rate and kind keep thinkRow's
// defaults of 100 and 1. A row meant for a changed type has to name it, as the rows of type 5 do
// after command 13.
ComPtnData row(const Cond& major, std::initializer_list<Cond> filters, int command, int p1 = 0, int p2 = 0,
               int type = kThinkType)
{
    return thinkRow(type, major, filters, command, p1, p2);
}

// A row that releases the cloistered emperor: seen carried out, the search
// went on past the rows before it.
const ComPtnData kRelease = row(kHolds, {}, 11);

// The search world with names on the houses and a fourth house, 北一 (band
// 50 in province 6), that nobody is bound to.
class TurnWorld : public SearchWorld {
public:
    using RootWorld::game;
    using SearchWorld::army;
    using SearchWorld::think;
    TurnWorld()
    {
        // setBands and setHouses are handed whole lists, so the base world's records are read back
        // first and the new band and house are added at the end.
        std::vector<BushidanData> bands;
        for (int i = 1; i < game->getBushidanNum(); ++i) bands.push_back(game->getBushidanDataByIndex(i));
        bands.push_back(band(50, "北"_sj, "一"_sj, 4));
        setBands(bands);
        std::vector<TouryouData> houses;
        // The band each house head is tied to, by house number less one. The names the tests look
        // for come from these bands: house 1 reads 源一 from band 10, house 4 reads 北一 from band 50.
        const int own[] = {10, 20, 30, 50};
        for (int no = 1; no <= 4; ++no) {
            // Houses 1 to 3 keep their base records, and with them the alliance 1–3 and the
            // friendliness values; house 4 has no record yet and is built new.
            TouryouData t = no <= 3 ? game->getTouryouData(no) : house(4);
            t.thinkType = kThinkType;
            t.ownBushidanNo = static_cast<std::int16_t>(own[no - 1]);
            houses.push_back(t);
        }
        setHouses(houses);
        CountryData c6 = game->getCountryData(6);
        // Slot 0 already holds the neutral band 40 with share 5, so the new band takes slot 1; 5 +
        // 3 stays within the province's 10 shares.
        c6.bushidanSlot[1].bushidanNo = 50;
        c6.bushidanSlot[1].share = 3;
        game->setCountryData(6, c6);
        // The message box is static and outlives a world: a box left open by an earlier case would
        // make the isOpen check of the next one meaningless.
        GMessageBox::close();
    }
    ~TurnWorld() override { GMessageBox::close(); }
    // The base is a gtest fixture, whose TestBody is pure virtual. The empty override lets a test
    // create a TurnWorld as a plain local, which is how the case loop gets a fresh world per case.
    void TestBody() override {}
};

// Points the global pDebugLog at its own log for as long as it lives. The destructor sets null and
// does not restore an earlier pointer, so two writers must not overlap.
struct LogWriter {
    explicit LogWriter(GGame* game) : log(game) { pDebugLog = &log; }
    ~LogWriter() { pDebugLog = nullptr; }
    GDebugLog log;
};

// One turn: the rows, the world they meet and what must be left afterwards. A null setUp, rule or
// check is skipped; ruleSucceeds and drawsBefore are read just when a rule is given.
struct Case {
    const char* name;
    std::vector<ComPtnData> rows;
    std::function<void(TurnWorld&)> setUp;
    // The rule roll of the case (diplomacy or court) and the outcome wanted:
    // the seed is chosen so that the roll comes out so after `drawsBefore` draws.
    std::function<int(GGame&)> rule;
    bool ruleSucceeds;
    // Draws the turn takes before it reaches the rule's roll. In the command 13 case two rows roll
    // their rate first, so the rule is tried from the third draw on.
    int drawsBefore;
    int thinkDraws; // rate rolls and picks, besides the rule's own draws
    std::function<void(TurnWorld&)> check;
    std::vector<std::string> box; // empty: no box opened
    std::vector<std::string> traced, notTraced;
};

// Replays the rule from the chosen seed to count its own draws, so the table need not state them.
// The starting state is taken after the skipped draws, which therefore don't count. The rule runs
// on the very world the turn will use, so it must not change it.
int drawsOf(GGame& g, const std::function<int(GGame&)>& rule, std::uint32_t seed, int before)
{
    plat::randSeed(seed);
    for (int i = 0; i < before; ++i) plat::randNext();
    const std::uint32_t from = plat::randState();
    rule(g);
    return testenv::drawsSince(from);
}

TEST(ComTurn, CommandsCarriedOutOrPassedOn)
{
    const auto released = [](TurnWorld&) { EXPECT_EQ(gameState.emperorImprisoned, 0); };
    // Gives kRelease something to undo: when the flag is 0 after the turn, the search got as far
    // as that row. The state is global, so the game passed in goes unused.
    const auto imprisoned = [](GGame& g) {
        (void)g;
        gameState.emperorImprisoned = 1;
        gameState.emperorJailer = 2;
    };
    const Case cases[] = {
        {"no rows",
         {},
         nullptr,
         nullptr,
         false,
         0,
         0,
         nullptr,
         {},
         {"　　★★実行すべきコマンドがみつからなかった"_sj},
         {}},
        {"13 changes the type; the next row of the new type fires and a failed court roll ends",
         {row(kHolds, {}, 13, 5), row(kHolds, {}, 8, 0, 0, 5), row(kHolds, {}, 10, 0, 0, 5)},
         [](TurnWorld& w) { w.game->setHeikeTouryouNo(2); }, // the 平 holder of the capital refuses
         [](GGame& g) { return g.calcCourtResult(1, 5, 0); },
         false,
         2,
         2,
         [](TurnWorld& w) {
             // Type 5 is the first parameter of command 13. The third row would imprison the
             // emperor, so the 0 below shows that the failed court roll ended the turn before it.
             EXPECT_EQ(w.game->getTouryouData(1).thinkType, 5);
             EXPECT_FALSE(w.game->getTouryouData(1).recognised);
             EXPECT_EQ(gameState.emperorImprisoned, 0);
         },
         {},
         {"　◆コマンド：13:思考種別を変更, 位置(1)→05:上洛状態"_sj, "　◆コマンド：08:朝廷→公認, 位置(2)"_sj},
         {"10:朝廷→幽閉"_sj}},
        {"10 with the emperor imprisoned goes on",
         {row(kHolds, {}, 10), kRelease},
         [imprisoned](TurnWorld& w) { imprisoned(*w.game); },
         nullptr,
         false,
         0,
         2,
         [](TurnWorld&) {
             EXPECT_EQ(gameState.emperorImprisoned, 0);
             EXPECT_EQ(gameState.emperorJailer, 0);
         },
         {},
         {},
         {}},
        {"11 with the emperor free goes on",
         {row(kHolds, {}, 11), row(kHolds, {}, 10)},
         nullptr,
         nullptr,
         false,
         0,
         2,
         [](TurnWorld&) {
             // The second row did this: own as jailer proves that the search went past the
             // release, which had nobody to free.
             EXPECT_EQ(gameState.emperorImprisoned, 1);
             EXPECT_EQ(gameState.emperorJailer, kOwn);
         },
         {},
         {},
         {}},
        {"4 passes over own, the player and an ally",
         {row(kHolds, {kEveryHouse}, 4)},
         [](TurnWorld&) { gameState.playerBossNo = 2; },
         [](GGame& g) { return g.calcDiplomacyResult(1, 4, 1); },
         true,
         1,
         1,
         [](TurnWorld& w) {
             // House 1 is own, 2 the player and 3 already an ally, which leaves 4. An alliance is
             // stored as 1 on both sides.
             EXPECT_EQ(w.game->getTouryouRelation(1, 4), 1);
             EXPECT_EQ(w.game->getTouryouRelation(4, 1), 1);
         },
         {"源一は"_sj, "北一と"_sj, "同盟を結びました。"_sj},
         {"　　交渉候補数 = 4"_sj, "　　　　(3)藤一は既に同盟している棟梁"_sj, "　　◎交渉成功：(1)源一 → (4)北一"_sj},
         {}},
        {"4 after a failed roll ends",
         {row(kHolds, {kEveryHouse}, 4), kRelease},
         [imprisoned](TurnWorld& w) {
             gameState.playerBossNo = 2;
             imprisoned(*w.game);
         },
         [](GGame& g) { return g.calcDiplomacyResult(1, 4, 1); },
         false,
         1,
         1,
         [](TurnWorld& w) {
             EXPECT_EQ(w.game->getTouryouRelation(1, 4), 0);
             // Still imprisoned: a failed negotiation uses up the turn, so kRelease was not
             // reached.
             EXPECT_EQ(gameState.emperorImprisoned, 1);
         },
         {},
         {"　　×交渉失敗：(1)源一 → (4)北一"_sj},
         {}},
        {"6 passes over own, 平 and the player",
         {row(kHolds, {kEveryHouse}, 6)},
         [](TurnWorld& w) {
             w.game->setHeikeTouryouNo(2);
             gameState.playerBossNo = 3;
         },
         [](GGame& g) { return g.calcDiplomacyResult(1, 4, 3); },
         true,
         1,
         1,
         [](TurnWorld& w) {
             // The two sides differ here: 2 stands with the house that submitted, 3 with the one
             // it serves.
             EXPECT_EQ(w.game->getTouryouRelation(4, 1), 2);
             EXPECT_EQ(w.game->getTouryouRelation(1, 4), 3);
         },
         {"北一は"_sj, "源一に"_sj, "臣従しました。"_sj},
         {"　　交渉：(1)源一 → (4)北一"_sj},
         {}},
        {"6 with nobody suitable goes on",
         {row(kHolds, {kEveryHouse}, 6), kRelease},
         [imprisoned](TurnWorld& w) {
             w.game->setHeikeTouryouNo(2);
             gameState.playerBossNo = 3;
             w.game->setTouryouVassal(2, 4); // 北一 serves 平一
             imprisoned(*w.game);
         },
         nullptr,
         false,
         0,
         2,
         released,
         {},
         {},
         {}},
        {"5 breaks the first alliance without a roll",
         {row(kOwnAllies, {}, 5)},
         nullptr,
         nullptr,
         false,
         0,
         1,
         [](TurnWorld& w) { EXPECT_EQ(w.game->getTouryouRelation(1, 3), 0); },
         {"源一は"_sj, "藤一との"_sj, "同盟を破棄しました。"_sj},
         {"　　破棄対象候補数 = 1"_sj, "　　破棄対象候補棟梁：(3)藤一"_sj},
         {}},
        {"9 passes over own and an enemy of the court",
         {row(kHolds, {kEveryHouse}, 9)},
         [](TurnWorld& w) {
             TouryouData t = w.game->getTouryouData(1);
             t.basePrestige = 90;
             w.game->setTouryouData(1, t);
             w.game->setTouryouCourtEnemy(2, true);
         },
         [](GGame& g) { return g.calcCourtResult(1, 6, 3); },
         true,
         1,
         1,
         [](TurnWorld& w) {
             // Of the four listed, 1 is own and 2 is already an enemy of the court, so 3 is the
             // first that can be named.
             EXPECT_EQ(w.game->getTouryouPursuitTarget(1), 3);
             EXPECT_TRUE(w.game->getTouryouData(3).courtEnemy);
         },
         {},
         {"　＜追討対象棟梁リストアップ数 = 4＞"_sj},
         {}},
        {"18 without a province goes on at once",
         {row(kHolds, {}, 18, 30, 0), kRelease},
         [imprisoned](TurnWorld& w) { imprisoned(*w.game); },
         nullptr,
         false,
         0,
         2,
         released,
         {},
         {"　　★★必須の目標国が未設定！(0)"_sj},
         {"【コマンド】18:"_sj}},
        {"7 without candidate provinces goes on without a roll",
         {row(kHolds, {}, 7), kRelease},
         [imprisoned](TurnWorld& w) { imprisoned(*w.game); },
         nullptr,
         false,
         0,
         2,
         released,
         {},
         {"　＜知行対象国リストアップ数 = 0＞"_sj},
         {}},
        {"7 gives the first province not yet own's fief",
         {row(kOwnProvinces, {}, 7)},
         nullptr,
         [](GGame& g) { return g.calcCourtResult(1, 4, 0); },
         true,
         1,
         1,
         [](TurnWorld& w) {
             // Province 1 was own's fief from the start, so the grant went to province 2, the next
             // on the list.
             EXPECT_EQ(w.game->getCountryData(1).fiefTouryou, 1);
             EXPECT_EQ(w.game->getCountryData(2).fiefTouryou, 1);
         },
         {},
         {},
         {}},
        {"2 with defence armies only goes on",
         {row(kOwnArmies, {}, 2), kRelease},
         [imprisoned](TurnWorld& w) {
             CorpsData a = w.game->getCorpsDataByIndex(1);
             // Type 3 marks a defence army. It is own's sole army, so dropping it empties the
             // march list.
             a.targetType = 3;
             w.game->setCorpsDataByIndex(1, a);
             w.think->moveDestNo = 99;
             imprisoned(*w.game);
         },
         nullptr,
         false,
         0,
         2,
         [](TurnWorld& w) {
             EXPECT_EQ(gameState.emperorImprisoned, 0);
             EXPECT_EQ(w.think->moveDestNo, 99); // no march was started
         },
         {},
         {"　＜進軍対象軍リストアップ数 = 1＞"_sj, "　★防衛軍を外したらリストが空になった！"_sj},
         {"○進軍処理○"_sj}},
        {"14 drops an army own already counters",
         {row(kArmiesAtOwn, {}, 14, 30), kRelease},
         [imprisoned](TurnWorld& w) {
             // The helper sets an aim at a province; the next two lines turn it into an aim at
             // army number 1. Army numbers start at 1, so that is house 2's army at index 0.
             CorpsData counter = TurnWorld::army(1, 1, 0, 11, 70);
             counter.targetType = 2;
             counter.targetCorpsNo = 1;
             w.game->addCorps(counter);
             imprisoned(*w.game);
         },
         nullptr,
         false,
         0,
         2,
         released,
         {},
         {"　＜カウンター対象軍リストアップ数 = 1＞"_sj},
         {"【コマンド】軍に対する挙兵"_sj}},
        {"3 disbands and the search goes on",
         {row(kOwnArmies, {}, 3), kRelease},
         [imprisoned](TurnWorld& w) { imprisoned(*w.game); },
         nullptr,
         false,
         0,
         2,
         [](TurnWorld& w) {
             EXPECT_EQ(w.game->getCorpsNum(), 1);
             EXPECT_EQ(w.game->getCorpsDataByIndex(0).ownerTouryou, 2);
             EXPECT_EQ(gameState.emperorImprisoned, 0);
         },
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurnWorld w;
        testenv::DebugLogFolder log(*w.game, "com-turn");
        w.game->AIDspBossThinkInfo = 1;
        w.think->comPtnList = c.rows;
        // Has to run before the seed search, because the rule's result is worked out from the
        // world as the case sets it up.
        if (c.setUp) c.setUp(w);
        std::uint32_t seed = kSeed;
        int ruleDraws = 0;
        if (c.rule) {
            int tries = 0;
            for (;; ++seed, ++tries) {
                // Stops the search when the roll cannot come out as wanted, for instance if its
                // chance is 0 or 100 percent.
                ASSERT_LT(tries, 5000) << "no seed gives the roll wanted";
                plat::randSeed(seed);
                for (int i = 0; i < c.drawsBefore; ++i) plat::randNext();
                if ((c.rule(*w.game) == 1) == c.ruleSucceeds) break;
            }
            ruleDraws = drawsOf(*w.game, c.rule, seed, c.drawsBefore);
        }
        // The trial rolls have moved the generator on, so it goes back to the chosen seed before
        // the real turn.
        plat::randSeed(seed);
        {
            const LogWriter writer(w.game.get());
            w.think->procBossThink(kOwn);
        }
        // An exact count, so that one draw too many or too few shows up even when the outcome is
        // right. Each row whose conditions hold costs a rate roll, also when its command is then
        // passed over: hence 2 for a passed-over row followed by kRelease.
        EXPECT_EQ(testenv::drawsSince(seed), c.thinkDraws + ruleDraws);
        if (c.check) c.check(w);
        EXPECT_EQ(GMessageBox::isOpen(), !c.box.empty());
        EXPECT_EQ(w.think->msgPending, c.box.empty() ? 0 : 1);
        for (std::size_t i = 0; i < c.box.size(); ++i) EXPECT_EQ(GMessageBox::lines[i], c.box[i]);
        if (!c.box.empty()) {
            EXPECT_EQ(GMessageBox::kind, MSGBOX_NO_BUTTON);
        }
        // A turn's end leaves nothing of the search behind.
        EXPECT_TRUE(w.think->countryList.empty());
        EXPECT_TRUE(w.think->touryouList.empty());
        EXPECT_TRUE(w.think->corpsList.empty());
        EXPECT_TRUE(w.think->callUpCountries.empty());
        EXPECT_TRUE(w.think->comGeneralList.empty());
        EXPECT_TRUE(gameState.comOrganizeTable.empty());
        const std::string text = log.text("★debugLog.txt");
        for (const std::string& t : c.traced) EXPECT_NE(text.find(t), std::string::npos) << t;
        for (const std::string& t : c.notTraced) EXPECT_EQ(text.find(t), std::string::npos) << t;
    }
}

// Without the think trace the turn leaves no panel up and no trace text.
TEST(ComTurn, WithoutTheTraceNothingWaits)
{
    TurnWorld w;
    w.think->comPtnList = {kRelease};
    gameState.emperorImprisoned = 1;
    plat::randSeed(kSeed);
    w.think->procBossThink(kOwn);
    EXPECT_EQ(gameState.emperorImprisoned, 0);
    EXPECT_EQ(w.think->thinkInfoShown, 0);
    EXPECT_EQ(w.think->thinkBossNo, 0);
    EXPECT_EQ(w.think->thinkCommandLine[0], '\0');
}

// With the trace on, the call after a think only waits: it thinks nothing
// until a left release or Enter takes the panel down.
TEST(ComTurn, TheTracePanelWaitsForTheReleaseOrEnter)
{
    TurnWorld w;
    testenv::DebugLogFolder log(*w.game, "com-turn-wait");
    w.game->AIDspBossThinkInfo = 1;
    w.think->comPtnList = {row(kHolds, {}, 10)};
    const LogWriter writer(w.game.get());
    plat::randSeed(kSeed);
    w.think->procBossThink(kOwn);
    EXPECT_EQ(w.think->thinkInfoShown, 1);
    EXPECT_EQ(w.think->thinkBossNo, kOwn);
    EXPECT_EQ(w.think->thinkCommand, 10);
    EXPECT_EQ(std::string(w.think->thinkBossLine), "■棟梁：源一, 思考：02:勢力拡大"_sj);
    // Frees the emperor by hand, so that another think would show itself by imprisoning him again.
    gameState.emperorImprisoned = 0;

    GSceneBase::prevLButton = 1;
    GSceneBase::lButton = 1; // held, not released
    w.think->procBossThink(kOwn);
    EXPECT_EQ(w.think->thinkInfoShown, 1);
    EXPECT_EQ(gameState.emperorImprisoned, 0); // no think
    // Previous state down and current state up make a release. This call takes the panel down and
    // returns without thinking.
    GSceneBase::lButton = 0;
    w.think->procBossThink(kOwn);
    EXPECT_EQ(w.think->thinkInfoShown, 0);
    EXPECT_EQ(gameState.emperorImprisoned, 0);
    // Clears the release, so that further down Enter alone can be what closes the second panel.
    GSceneBase::prevLButton = 0;
    // Three calls so far but a single rate roll, the one of the first think.
    EXPECT_EQ(testenv::drawsSince(kSeed), 1);

    w.think->procBossThink(kOwn); // thinks again
    EXPECT_EQ(gameState.emperorImprisoned, 1);
    GSceneBase::keyEnter = 1;
    w.think->procBossThink(kOwn);
    GSceneBase::keyEnter = 0;
    EXPECT_EQ(w.think->thinkInfoShown, 0);
    EXPECT_NE(log.text("★debugLog.txt").find("　★★ 思考情報表示確認！！"_sj), std::string::npos);
}

// A think type from a save outside the name table still names itself.
TEST(ComTurn, AnUnknownThinkTypeIsNamedByItsNumber)
{
    TurnWorld w;
    testenv::DebugLogFolder log(*w.game, "com-turn-type");
    w.game->AIDspBossThinkInfo = 1;
    TouryouData t = w.game->getTouryouData(kOwn);
    t.thinkType = 4000;
    w.game->setTouryouData(kOwn, t);
    // The row carries type 4000 as well, since rows are matched by the house head's type. Its
    // first parameter, -7, is the new type and has no name either.
    w.think->comPtnList = {row(kHolds, {}, 13, -7, 0, 4000)};
    const LogWriter writer(w.game.get());
    w.think->procBossThink(kOwn);
    // The line keeps the type the think began with, though the record already holds -7.
    EXPECT_EQ(std::string(w.think->thinkBossLine), "■棟梁：源一, 思考：??:4000"_sj);
    EXPECT_EQ(w.game->getTouryouData(kOwn).thinkType, -7);
    EXPECT_NE(log.text("★debugLog.txt").find("→??:-7"_sj), std::string::npos);
}

} // namespace
