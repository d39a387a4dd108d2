// A computer house head raising an army: the refusals, the province where
// the army gathers, the provinces called up and the draws, the announcement.
//
// Map: 1 - 2 - 3 - 4 - 5 - 6, and the capital 7 beside 2.
//   1: A 2 of 10       2: A 6 + 2 (majority)   3: V 4 (A's vassal)
//   4: B 6             5: B 5                  6: C 3 (A's ally)
//   7: A 3, held by A
// Every band of A and V holds them in goodwill 99, so each answers a call-up.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "com/GStrategyComThink.h"
#include "data/AccessorFixture.h"
#include "data/GameState.h"
#include "military/GStrategyRaise.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "strategy/GStrategyMain.h"
#include "support/RandomSteps.h"
#include "ui/GMessageBox.h"

namespace {

// House numbers count from 1, so the arrays kept per house, goodwill and callUp, are indexed with
// the number less 1.
constexpr int kA = 1, kB = 2, kC = 3, kV = 4;
constexpr int kCapital = 7;
constexpr std::uint32_t kSeed = 20260211;

// The fixture keeps strategyMain in a smart pointer of its own and lends the game a bare pointer
// to it. The destructor has to take that pointer back.
class ComRaise : public RootWorld {
protected:
    ComRaise()
    {
        main = std::make_unique<GStrategyMain>(game.get());
        main->strategyRaise = new GStrategyRaise(game.get());
        game->strategyMain = main.get();
        think = std::make_unique<GStrategyComThink>(game.get());
        setHouses({house(kA, 11), house(kB, 21), house(kC, 31), house(kV, 41)});
        game->setTouryouAlly(kA, kC);
        game->setTouryouVassal(kA, kV);
        std::vector<BushidanData> bands;
        const auto add = [&](int no, const char* family, const char* given, int support, int share, int home) {
            BushidanData b = band(no, family, given, support, home);
            b.initShare = static_cast<std::int16_t>(share);
            b.share = b.initShare;
            // The goodwill toward A and V is set for all bands, whichever house they support, so
            // no call-up here depends on a band refusing.
            b.goodwill[kA - 1] = b.goodwill[kV - 1] = 99;
            bands.push_back(b);
        };
        add(11, "源"_sj, "冬"_sj, kA, 2, 1);
        add(12, "源"_sj, "二"_sj, kA, 2, 2);
        add(13, "源"_sj, "三"_sj, kA, 6, 2);
        add(14, "源"_sj, "四"_sj, kA, 3, kCapital);
        add(21, "平"_sj, "清"_sj, kB, 6, 4);
        add(22, "平"_sj, "二"_sj, kB, 5, 5);
        add(31, "藤"_sj, "原"_sj, kC, 3, 6);
        add(41, "望"_sj, "月"_sj, kV, 4, 3);
        setBands(bands);
        const char* names[] = {"甲"_sj, "乙"_sj, "丙"_sj, "丁"_sj, "戊"_sj, "己"_sj, "庚"_sj};
        const std::vector<std::vector<int>> links = {{2}, {1, 3, kCapital}, {2, 4}, {3, 5}, {4, 6}, {5}, {2}};
        // Shares repeat those given to add() and must match them. In province 2 bands 13 and 12
        // hold 6 + 2 = 8 of 10, while the other provinces are only partly held.
        const std::vector<std::vector<std::pair<int, int>>> slots = {
            {{11, 2}}, {{13, 6}, {12, 2}}, {{41, 4}}, {{21, 6}}, {{22, 5}}, {{31, 3}}, {{14, 3}}};
        std::vector<CountryData> list;
        for (int no = 1; no <= 7; ++no) {
            CountryData c = country(no, names[no - 1]);
            c.divideNum = 10;
            for (std::size_t i = 0; i < links[no - 1].size(); ++i)
                c.neighbor[i].countryNo = static_cast<std::int16_t>(links[no - 1][i]);
            for (std::size_t i = 0; i < slots[no - 1].size(); ++i) {
                c.bushidanSlot[i].bushidanNo = static_cast<std::int16_t>(slots[no - 1][i].first);
                c.bushidanSlot[i].share = static_cast<std::int16_t>(slots[no - 1][i].second);
            }
            list.push_back(c);
        }
        setCountries(list);
        countries->setYamashiroCountryNo(kCapital);
        gameState.yamashiroHoldTouryou = kA;
        GMessageBox::close();
        plat::randSeed(kSeed);
    }
    ~ComRaise() override
    {
        GMessageBox::close();
        // Runs before the members are destroyed. think goes while the game and main still exist,
        // and the game's pointer is cleared before main is freed, so it is not left dangling.
        think.reset();
        game->strategyMain = nullptr;
    }

    // An army of owner standing in a province, aimed at another.
    static CorpsData standing(int owner, int at, int targetType = 1, int targetCountry = 0, int targetCorps = 0)
    {
        // Such an army has no troops, units or commander. It is there to occupy a province or to
        // be a target, and is not meant to fight.
        auto c = zeroRecord<CorpsData>();
        c.ownerTouryou = owner;
        c.countryNo = at;
        c.targetType = targetType;
        c.targetCountryNo = targetCountry;
        c.targetCorpsNo = targetCorps;
        return c;
    }
    // The first draw after the seed, modulo 4.
    static int firstDrawMod4()
    {
        // Seeds before the peek and again after it, so the caller's next draw is the very one
        // reported. Any draw between this call and the raise would spoil the prediction.
        plat::randSeed(kSeed);
        const int d = plat::randNext() % 4;
        plat::randSeed(kSeed);
        return d;
    }
    // No province remembers an earlier call-up (a repeat would cost goodwill).
    void freshCallUps()
    {
        for (int no = 1; no <= 7; ++no) {
            CountryData c = game->getCountryData(no);
            // Clears the marks of all houses in the province. The record is a copy, so it has to
            // be written back.
            std::memset(c.callUp, 0, sizeof c.callUp);
            game->setCountryData(no, c);
        }
    }
    // A new army is appended, so it is the last in the table. The table must not be empty, or the
    // index would be -1.
    CorpsData last() { return game->getCorpsDataByIndex(game->getCorpsNum() - 1); }
    // Gives an empty string when the box is closed, so text left over in the static lines cannot
    // pass for a new message.
    static std::string boxLine(int i) { return GMessageBox::isOpen() ? GMessageBox::lines[i] : ""; }

    std::unique_ptr<GStrategyMain> main;
    std::unique_ptr<GStrategyComThink> think;
};

TEST_F(ComRaise, EachRefusalMakesNothing)
{
    struct Case {
        const char* what;
        std::vector<CorpsData> armies;
        int target, type;
        int holder = kA;
    };
    const CorpsData enemy = standing(kB, 5, 1, 1);
    const CorpsData ally = standing(kC, 6, 1, 4);
    // B's armies standing in every free province A holds.
    const std::vector<CorpsData> crowded = {enemy, standing(kB, 1), standing(kB, 2), standing(kB, kCapital)};
    // The target is a province for types 1 and 3 and an army number for types 2, 5 and 6. The
    // entry countered already has A's army 2 aimed at army 1, so a second one against it is
    // refused.
    const Case cases[] = {
        {"a province of an ally", {}, 6, 1},
        {"an army of an ally", {ally}, 1, 2},
        {"a province aimed at already", {standing(kA, 1, 1, 4)}, 4, 1},
        {"by the shortest way, aimed at already", {standing(kA, 1, 4, 4)}, 4, 1},
        {"no free province of A", crowded, 5, 1},
        {"an army countered already", {enemy, standing(kA, 2, 2, 0, 1)}, 1, 2},
        {"no free province around the army", crowded, 1, 5},
        {"no free province around the army by sea", crowded, 1, 6},
        {"a defence of no province", {}, 0, 3},
        {"a defence of a province without a record", {}, 9, 3},
        {"a defence of the capital held by B", {}, kCapital, 3, kB},
        {"a defence of a province dominated by B", {}, 4, 3},
        {"a defence where an army stands", {standing(kB, kCapital)}, kCapital, 3},
        {"no such type", {}, 4, 0},
        {"no such type either", {}, 4, 7},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        chara->setCorpsList(t.armies);
        gameState.yamashiroHoldTouryou = t.holder;
        // Plants a number in the middle of the table. Finding it gone proves the clearing happens
        // even when the raise is turned down at once.
        gameState.callUpTable[5].bushidanNo = 99;
        think->msgPending = 0;
        EXPECT_FALSE(think->procRaiseCorps(kA, t.target, 2, t.type));
        EXPECT_EQ(game->getCorpsNum(), static_cast<int>(t.armies.size()));
        EXPECT_EQ(+gameState.callUpTable[5].bushidanNo, 0) << "the call-up table is emptied first";
        EXPECT_EQ(+think->msgPending, 0);
        EXPECT_FALSE(GMessageBox::isOpen());
    }
}

TEST_F(ComRaise, ARelationWithTheTargetRefusesBeforeAnyDraw)
{
    const std::uint32_t before = plat::randState();
    // Province 6 is held by A's ally C. The refusal has to come before the draw that decides how
    // many provinces to call up, or the random sequence would shift.
    EXPECT_FALSE(think->procRaiseCorps(kA, 6, 2, 1));
    EXPECT_EQ(testenv::drawsSince(before), 0);
}

TEST_F(ComRaise, TheRaiseProvince)
{
    struct Case {
        const char* what;
        std::vector<CorpsData> armies;
        int target, type, raised;
    };
    const CorpsData atOne = standing(kB, 5, 1, 1);   // B's army in 5, aimed at 1
    const CorpsData atThree = standing(kB, 5, 1, 3); // aimed at V's province
    // A owns 1, 2 and 7. For target 4 province 2 is two steps away and the others three, so 2 is
    // taken. With 2 occupied, 1 and 7 are equally near and 1 is chosen. Type 2 also accepts the
    // vassal's province 3 when the enemy aims at it.
    const Case cases[] = {
        {"type 1: the nearest free province of A around the target", {}, 4, 1, 2},
        {"type 1: the target itself", {}, 2, 1, 2},
        {"type 1: the target taken, the nearest beside it", {standing(kB, 2)}, 2, 1, 1},
        {"type 2: the province the army is aimed at", {atOne}, 1, 2, 1},
        {"type 2: the province aimed at is a vassal's", {atThree}, 1, 2, 3},
        {"type 2: the province aimed at is taken", {atOne, standing(kB, 1)}, 1, 2, 2},
        {"type 5: always the nearest around the army", {atOne}, 1, 5, 2},
        {"type 6: always the nearest around the army", {atOne}, 1, 6, 2},
        {"type 3: the capital", {}, kCapital, 3, kCapital},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        chara->setCorpsList(t.armies);
        // The cases call on the same provinces again and again; marks from the previous case would
        // lower the goodwill the answers rest on.
        freshCallUps();
        // A base of 10 exceeds the four provinces available, so all of them are called whatever
        // the draw gives.
        ASSERT_TRUE(think->procRaiseCorps(kA, t.target, 10, t.type));
        ASSERT_EQ(game->getCorpsNum(), static_cast<int>(t.armies.size()) + 1);
        const CorpsData c = last();
        EXPECT_EQ(+c.ownerTouryou, kA);
        EXPECT_EQ(+c.countryNo, t.raised);
        EXPECT_EQ(+c.raiseCountry, t.raised);
        EXPECT_EQ(+c.targetType, t.type);
        const bool byArmy = t.type == 2 || t.type == 5 || t.type == 6;
        // One target field is filled and the other stays 0. For the types aimed at an army,
        // raiseTargetCountry is 5, where that army stands, and not the province it is heading for.
        EXPECT_EQ(+c.targetCountryNo, byArmy ? 0 : t.target);
        EXPECT_EQ(+c.targetCorpsNo, byArmy ? t.target : 0);
        EXPECT_EQ(+c.raiseTargetCountry, byArmy ? 5 : t.target);
        EXPECT_EQ(+c.capitalDefence, t.type == 3 ? 1 : 0);
        EXPECT_EQ(+c.organised, 0);
        EXPECT_GT(+c.commander, 0) << "organised by the table";
        EXPECT_GT(+c.unit[0].commander, 0);
        EXPECT_EQ(+think->msgPending, 1);
        think->msgPending = 0;
    }
}

// Provinces called up best first by their expected troops: 2 (2880), 3 (800),
// 1 (400), then the capital, which never gives any.
TEST_F(ComRaise, TheProvincesCalledUpTheCutAndTheDraws)
{
    const int d = firstDrawMod4();
    struct Case {
        int base, provinces, answers;
        std::vector<int> order;
    };
    // The number of provinces is the base plus the first draw modulo 4. Subtracting d cancels the
    // draw: with d = 3 a base of 1 - 3 = -2 still gives one province. Base 10 gives at least 10
    // and is cut to the four there are. The capital adds no answer, so the count stays at 4.
    for (const Case& t : {Case{1 - d, 1, 2, {2}}, Case{2 - d, 2, 3, {2, 3}}, Case{3 - d, 3, 4, {2, 3, 1}},
                          Case{10, 4, 4, {2, 3, 1, kCapital}}}) {
        SCOPED_TRACE(t.base);
        chara->setCorpsList({});
        freshCallUps();
        // d holds only for the first draw after this seed, and the previous round has moved the
        // generator on.
        plat::randSeed(kSeed);
        ASSERT_TRUE(think->procRaiseCorps(kA, 4, t.base, 1));
        // One draw for the count; two predictions of each comparison, two
        // draws for every band asked in them (3 x 4 bands over the sort);
        // two for every band that answers.
        EXPECT_EQ(testenv::drawsBetween(kSeed, plat::randState()), 1 + 2 * 3 * 4 + 2 * t.answers);
        const CorpsData c = last();
        EXPECT_EQ(+c.callUpCountryNum, t.provinces);
        EXPECT_EQ(+c.callUpCount, t.answers);
        EXPECT_EQ(+think->answerCount, t.answers);
        std::vector<int> order;
        for (const CountryData& k : think->callUpCountries) order.push_back(+k.countryNo);
        EXPECT_EQ(order, t.order);
        // The called-up provinces keep their position in the command.
        for (std::size_t i = 0; i < t.order.size(); ++i) {
            if (t.order[i] == kCapital) continue;
            // The order is stored counting from 1, so the best province, 2, gets 1 and province 3
            // gets 2.
            EXPECT_EQ(+game->getCountryData(t.order[i]).callUpOrder, static_cast<int>(i) + 1);
            EXPECT_EQ(+game->getCountryData(t.order[i]).callUp[kA - 1].done, 1);
        }
        EXPECT_EQ(+c.callUp[0].bushidanNo, 13);
        EXPECT_EQ(+c.callUp[0].countryNo, 2);
        // The army's copy of the call-up table; the organisation wrote each
        // answering band's unit into it.
        for (int i = 0; i < kCorpsCallUpNum; ++i) {
            // The army's entry has its unit number while the shared table still has 0. The number
            // is checked and then zeroed in a local copy, so that the rest can be compared byte
            // for byte, unused entries included.
            CallUpData copy = c.callUp[i];
            EXPECT_EQ(+copy.unitNo, i < t.answers ? 1 : 0) << i;
            copy.unitNo = 0;
            EXPECT_EQ(std::memcmp(&copy, &gameState.callUpTable[i], sizeof copy), 0) << i;
        }
        EXPECT_TRUE(gameState.comOrganizeTable.empty());
    }
}

TEST_F(ComRaise, OneAnswerIsRefusedButTheCallUpStands)
{
    // Province 2 keeps one band, and is the only one called up.
    CountryData p2 = game->getCountryData(2);
    // Takes band 12 out of the province, leaving 13 as the one band that can answer.
    p2.bushidanSlot[1] = {};
    game->setCountryData(2, p2);
    const int d = firstDrawMod4();
    // Two answers were enough for an army in the test above, and one is not. Unlike the earlier
    // refusals this one comes after the call-up, so the table stays filled and the province stays
    // marked, which makes a repeat costly.
    EXPECT_FALSE(think->procRaiseCorps(kA, 4, 1 - d, 1));
    EXPECT_EQ(+think->answerCount, 1);
    EXPECT_EQ(game->getCorpsNum(), 0);
    EXPECT_EQ(+gameState.callUpTable[0].bushidanNo, 13);
    EXPECT_EQ(+game->getCountryData(2).callUp[kA - 1].done, 1);
    EXPECT_EQ(+think->msgPending, 0);
    EXPECT_FALSE(GMessageBox::isOpen());
}

TEST_F(ComRaise, TheAnnouncementByType)
{
    struct Case {
        const char* what;
        std::vector<CorpsData> armies;
        int target, type;
        const char* line1;
        const char* line2;
    };
    // The first line names A's head and the province of the raise, the second the purpose. Against
    // an army it names the head of the house that owns it, band 21. Types 2 and 5 differ only in
    // where they raise: province 1, which the enemy aims at, or 2, nearest to him.
    const Case cases[] = {
        {"type 1 aimed elsewhere", {}, 4, 1, "源冬が乙で"_sj, "丁をめざし"_sj},
        {"type 1 raised in its target", {}, 2, 1, "源冬が乙で"_sj, "乙平定の為の"_sj},
        {"type 2", {standing(kB, 5, 1, 1)}, 1, 2, "源冬が甲で"_sj, "平清を迎え撃つ"_sj},
        {"type 5", {standing(kB, 5, 1, 1)}, 1, 5, "源冬が乙で"_sj, "平清を迎え撃つ"_sj},
        {"type 3", {}, kCapital, 3, "源冬が庚で"_sj, "庚を守る為の"_sj},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        chara->setCorpsList(t.armies);
        freshCallUps();
        ASSERT_TRUE(think->procRaiseCorps(kA, t.target, 10, t.type));
        ASSERT_TRUE(GMessageBox::isOpen());
        EXPECT_EQ(GMessageBox::kind, MSGBOX_NO_BUTTON);
        EXPECT_EQ(boxLine(0), t.line1);
        EXPECT_EQ(boxLine(1), t.line2);
        EXPECT_EQ(boxLine(2), "軍勢を調えました。"_sj);
        // Closed after each case, so that the next check for an open box proves a new announcement
        // and not the old one.
        GMessageBox::close();
    }
}

} // namespace
