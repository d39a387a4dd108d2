// The raise phase played on the map of scenario 1 as 源冬継 (house 2): the
// target, the province where the army gathers, the provinces called up, the
// answers a province a frame and their count-up, the hand-off to the
// organisation; the cancel question and the declined questions, nobody
// answering, the capital's defence, the choice panel of a province where an
// army stands, and the cloistered emperor's request.
#include "strategy/TurnFixture.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "data/DataText.h"
#include "data/MessData.h"
#include "harness/Golden.h"
#include "platform/SjLiteral.h"
#include "strategy/GTalk.h"
#include "ui/DrawHelpers.h"
#include "ui/UiRig.h"

using namespace turntest;

namespace {

// Provinces of scenario 1 as the player finds them.
constexpr int kCapital = 1; // 山城, held by 平 (house 1)
constexpr int kIzu = 13;    // 伊豆: the player's bands 2, 16, 51, 52 and the neutral 53
constexpr int kSagami = 15; // 相模: bands of 平 and one of the player's
constexpr int kAwa = 17;    // 安房: the player's 66 and the neutral 67, 68
constexpr int kHeike = 1;
constexpr int kAlly = 15; // allied with the player
constexpr int kEnemy = 3;
const int kIzuBands[] = {2, 16, 51, 52, 53};
const int kAwaBands[] = {66, 67, 68};

AcceptMessData answer(int kind, int band, const char* line)
{
    AcceptMessData m{};
    m.kind = static_cast<std::int16_t>(kind);
    m.bushidanNo = static_cast<std::int16_t>(band);
    std::memcpy(m.text[0], line, std::min(std::strlen(line), kMessLineSize - 1));
    return m;
}

std::vector<int> numbers(const std::vector<CountryData>& list)
{
    std::vector<int> v;
    for (const CountryData& c : list) v.push_back(c.countryNo);
    return v;
}

std::uint32_t stateAfter(std::uint32_t seed, int n)
{
    plat::randSeed(seed);
    for (int i = 0; i < n; ++i) plat::randNext();
    return plat::randState();
}

// The frame on which the count-up of n answers ends: answers show one every
// 15 frames, over at most half x 30 frames.
int countUpEnd(int n)
{
    const int half = n >= 2 ? n / 2 : n;
    for (int f = 1;; ++f)
        if (f > half * 30 || f / 15 >= n) return f;
}

} // namespace

class RaisePhase : public PlayersTurn {
protected:
    // A quiet world: the player's raise is pinned on the world as the scenario starts it.
    RaisePhase() { quietWorld = true; }
    void SetUp() override
    {
        PlayersTurn::SetUp();
        if (IsSkipped()) return;
        // Own answers of two bands, three of another, and answers for any band.
        acceptMessList = {AcceptMessData{},
                          answer(1, 2, "冬継参る"_sj),
                          answer(1, 16, "鷹丸参上"_sj),
                          answer(1, 51, "一"_sj),
                          answer(1, 51, "二"_sj),
                          answer(1, 51, "三"_sj),
                          answer(1, 0, "応じよう"_sj),
                          answer(1, 0, "馳せ参じる"_sj)};
    }
    void TearDown() override
    {
        acceptMessList.clear();
        PlayersTurn::TearDown();
    }

    GStrategyRaise& raise() { return *main().strategyRaise; }

    // Scrolls the map so that a province the raise may pick now lies under
    // the centre of the button; the pointer is left away from it.
    bool scrollUnder(const GButton& button)
    {
        const bool placed = TurnGame::scrollUnder(button, raise().candidateList) > 0;
        h->mouse(0, 0);
        h->frames();
        return placed;
    }

    void setBand(int no, const std::function<void(BushidanData&)>& change)
    {
        BushidanData b = game().getBushidanData(no);
        change(b);
        game().setBushidanData(no, b);
    }
    // Bands answer for sure (goodwill 95 toward the player) or are never asked.
    void answering(int no, bool answers)
    {
        setBand(no, [answers](BushidanData& b) {
            b.supportTouryou = kPlayer;
            b.goodwill[kPlayer - 1] = answers ? 95 : 0;
            b.noCallUp = answers ? 0 : 1;
        });
    }

    // F1, the target, yes; the gathering province, yes.
    void chooseTargetAndProvince(int target, int raiseAt)
    {
        press(plat::VK_F1);
        ASSERT_EQ(raise().raiseState, 1);
        clickProvince(target);
        ASSERT_EQ(raise().raiseState, 2);
        enter();
        ASSERT_EQ(raise().raiseState, 9);
        clickProvince(raiseAt);
        ASSERT_EQ(raise().raiseState, 10);
        enter();
        ASSERT_EQ(raise().raiseState, 11);
    }
    // ... then the provinces called up and the command confirmed.
    void command(int target, int raiseAt, std::initializer_list<int> callUps)
    {
        chooseTargetAndProvince(target, raiseAt);
        for (int p : callUps) clickProvince(p);
        enter();
        ASSERT_EQ(raise().raiseState, 13);
        enter();
        ASSERT_EQ(raise().raiseState, 18);
    }
    // Frames until the state leaves `state`; the frames it took.
    int framesIn(int state, int budget = 400)
    {
        int n = 0;
        while (raise().raiseState == state && n < budget) {
            h->frames();
            ++n;
        }
        return n;
    }
};

TEST_F(RaisePhase, FromTheTargetToTheOrganisation)
{
    press(plat::VK_F1);
    EXPECT_EQ(gameState.phaseNo, 0);
    EXPECT_EQ(raise().screenMode, 1);
    // The root's six pictures of the organisation, taken at the start.
    EXPECT_EQ(raise().boardPicture, game().getPicture("GRP\\OrganizedBoard.kds"));
    EXPECT_EQ(raise().armyNumberPicture, game().getPicture("GRP\\OrganizedArmyNumber.kds"));
    EXPECT_TRUE(raise().selectListPicture);
    EXPECT_EQ(raise().decideButton.getState(), BTN_INACTIVE);

    clickProvince(kSagami);
    EXPECT_EQ(raise().raiseState, 2);
    EXPECT_EQ(raise().raiseTargetType, kTargetCountry);
    EXPECT_EQ(raise().raiseTargetCountryNo, kSagami);
    EXPECT_EQ(boxLine(0), "相模国侵攻の為の"_sj);
    EXPECT_EQ(boxLine(1), "軍勢を調えます。"_sj);
    enter();
    // 平 holds the capital: no request of the court.
    EXPECT_EQ(raise().raiseState, 9);
    EXPECT_EQ(raise().screenMode, 2);
    EXPECT_EQ(numbers(raise().candidateList), (std::vector<int>{kIzu, kAwa}));

    clickProvince(kIzu);
    EXPECT_EQ(raise().raiseState, 10);
    EXPECT_EQ(boxLine(0), "伊豆国で軍編成します。"_sj);
    enter();
    EXPECT_EQ(raise().raiseState, 11);
    EXPECT_EQ(raise().screenMode, 4);
    EXPECT_EQ(raise().raiseCountryNo, kIzu);

    // Three call-ups; a second click takes 伊豆 out and the others move up.
    for (int p : {kIzu, kSagami, kAwa}) clickProvince(p);
    EXPECT_EQ(numbers(raise().callUpCountryList), (std::vector<int>{kIzu, kSagami, kAwa}));
    clickProvince(kIzu);
    EXPECT_EQ(numbers(raise().callUpCountryList), (std::vector<int>{kSagami, kAwa}));
    enter();
    EXPECT_EQ(raise().raiseState, 13);
    EXPECT_EQ(boxLine(0), "動員命令を確定します。"_sj);
    gameState.callUpTable[700].bushidanNo = 99; // the last command's answers
    raise().callUpTroops = 5;
    enter();
    EXPECT_EQ(raise().raiseState, 18);
    EXPECT_EQ(+gameState.callUpTable[700].bushidanNo, 0);
    EXPECT_EQ(raise().callUpTroops, 0);
    EXPECT_EQ(+raise().newCorps.ownerTouryou, kPlayer);
    EXPECT_EQ(+raise().newCorps.callUpCountryNum, 2);

    // One province a frame, in the order of the clicks: 相模 first.
    h->frames();
    EXPECT_EQ(raise().provinceIndex, 1);
    EXPECT_EQ(+game().getCountryData(kSagami).callUpOrder, 1);
    EXPECT_EQ(+game().getCountryData(kAwa).callUpOrder, 0);
    const int fromSagami = raise().callUpCount;
    h->frames();
    EXPECT_EQ(raise().provinceIndex, 2);
    EXPECT_EQ(+game().getCountryData(kAwa).callUpOrder, 2);
    EXPECT_EQ(raise().raiseState, 18);
    const int n = raise().callUpCount;
    ASSERT_GE(n, 1) << "手塚時長 (goodwill 94) answers for sure";
    // One answer for each entry, in entry order; an own answer where there is one.
    ASSERT_EQ(raise().answerMessList.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const CallUpData& e = gameState.callUpTable[i];
        EXPECT_EQ(+e.countryNo, i < fromSagami ? kSagami : kAwa);
        const std::string first(messLine(raise().answerMessList[static_cast<std::size_t>(i)].text[0]));
        EXPECT_FALSE(first.empty());
    }
    EXPECT_EQ(+gameState.callUpTable[n].bushidanNo, 0);

    // The frame after the last province: the count-up.
    h->frames();
    EXPECT_EQ(raise().raiseState, 19);
    EXPECT_EQ(raise().screenMode, 5);
    EXPECT_EQ(raise().cancelButton.getState(), BTN_INACTIVE);
    const int steps = raise().callUpTroops / 30;
    EXPECT_EQ(raise().resultRate, steps > 0 ? std::max(1, raise().resultHalf * 30 / steps) : 1);
    EXPECT_EQ(framesIn(19), countUpEnd(n));

    // The army stands, its supporters who stayed at home left, and the organisation takes over.
    EXPECT_EQ(raise().raiseState, GStrategyRaise::kOrganize);
    EXPECT_EQ(raise().screenMode, 6);
    EXPECT_EQ(raise().organizeMode, GStrategyRaise::kModeNone);
    EXPECT_EQ(raise().viewOnly, 0);
    ASSERT_EQ(game().getCorpsNum(), 1);
    EXPECT_EQ(raise().organizeCorpsNo, 1);
    const CorpsData army = game().getCorpsDataByIndex(0);
    EXPECT_EQ(+army.ownerTouryou, kPlayer);
    EXPECT_EQ(+army.countryNo, kIzu);
    EXPECT_EQ(+army.targetType, kTargetCountry);
    EXPECT_EQ(+army.targetCountryNo, kSagami);
    EXPECT_EQ(+army.raiseCountry, kIzu);
    EXPECT_EQ(+army.raiseTargetCountry, kSagami);
    EXPECT_EQ(+army.callUpCount, n);
    EXPECT_EQ(+army.bushidanNum, raise().callUpAskedNum);
    EXPECT_EQ(+army.capitalDefence, 0);
    EXPECT_TRUE(raise().answerMessList.empty());
    EXPECT_TRUE(raise().candidateList.empty());
    for (int band : kAwaBands) {
        bool answered = false;
        for (int i = 0; i < n; ++i) answered = answered || gameState.callUpTable[i].bushidanNo == band;
        const int support = game().getBushidanData(band).supportTouryou;
        if (answered) {
            EXPECT_EQ(support, kPlayer) << band;
        } else {
            EXPECT_NE(support, kPlayer) << band;
        }
    }

    // A commander-in-chief from the first row, the finish question answered
    // yes: the army is organised, its entries written back, and the turn ends.
    h->frames();
    clickButton(raise().commanderButton);
    EXPECT_EQ(raise().organizeMode, GStrategyRaise::kModeCommander);
    ASSERT_FALSE(gameState.organizeList.empty());
    const int chosen = gameState.organizeList[0].bushidanNo;
    h->click(raise().listX + 100, raise().listY + 28 + 8);
    EXPECT_EQ(+game().getCorpsDataByIndex(0).commander, 0) << "nothing is stored before the finish";
    finishOrganisation();
    EXPECT_EQ(raise().raiseState, GStrategyRaise::kDone);
    const CorpsData organised = game().getCorpsDataByIndex(0);
    EXPECT_EQ(+organised.organised, 1);
    EXPECT_EQ(+organised.commander, chosen);
    for (int i = 0; i < n; ++i) EXPECT_EQ(+organised.callUp[i].bushidanNo, +gameState.callUpTable[i].bushidanNo);
    EXPECT_EQ(gameState.actionDone, 1);
    EXPECT_TRUE(runUntil([] { return gameState.nowBossNo != kPlayer || gameState.turnState != 4; }, 20));
}

TEST_F(RaisePhase, TheCountUpEndsWithTheLastAnswer)
{
    const int bands[] = {2, 16, 51, 52, 53, 66, 67, 68};
    const std::vector<std::pair<int, int>> cases = {{1, 15}, {5, 61}, {6, 90}};
    for (auto [answers, end] : cases) {
        SCOPED_TRACE(answers);
        for (int i = 0; i < 8; ++i) answering(bands[i], i < answers);
        game().clearCorpsList();
        command(kSagami, kIzu, {kIzu, kAwa});
        EXPECT_EQ(framesIn(18), 3);
        ASSERT_EQ(raise().raiseState, 19);
        EXPECT_EQ(raise().callUpCount, answers);
        EXPECT_EQ(framesIn(19), end);
        EXPECT_EQ(countUpEnd(answers), end);
        // Back on the panel without the organisation; the provinces may be called up again.
        gameState.phaseNo = -1;
        gameState.menuMode = 0;
        raise().raiseState = GStrategyRaise::kDone;
        for (int p : {kIzu, kAwa}) {
            CountryData c = game().getCountryData(p);
            c.callUp[kPlayer - 1].done = 0;
            game().setCountryData(p, c);
        }
    }
}

TEST_F(RaisePhase, TheAnswersStandBesideTheShareIconsOfTheirBands)
{
    // 源冬継 in slot 0 (3 shares) and 源鷹丸 in slot 1 answer in 伊豆.
    for (int b : kIzuBands) answering(b, b == 2 || b == 16);
    for (int b : kAwaBands) answering(b, false);
    command(kSagami, kIzu, {kIzu});
    framesIn(18);
    ASSERT_EQ(raise().raiseState, 19);
    ASSERT_EQ(raise().callUpCount, 2);
    auto speech = uitest::sheet(*game().graphics, 256, 64, true);
    auto counter = uitest::sheet(*game().graphics, 256, 128, true);
    setDrawHelperPicture("GRP\\PopWin01.kds", speech.get());
    setDrawHelperPicture("GRP\\GetCounterBoard.kds", counter.get());
    h->frames(16); // both answers are out
    ASSERT_EQ(raise().raiseState, 19);
    const CountryPictData p = game().getCountryPictData(kIzu);
    const int x = p.zoomPos[0] - gameState.mapScrollX + p.shareOfs[0],
              y = p.zoomPos[1] - gameState.mapScrollY + p.shareOfs[1];
    const plat::BackBuffer& bb = game().graphics->backBuffer();
    EXPECT_EQ(bb.pixel(x + 2, y + 60), uitest::coord(2, 60));
    EXPECT_EQ(bb.pixel(x + 23, y + 60), uitest::coord(23, 60));
    // 源鷹丸's frame, 8 pixels a share further, lies over the first.
    EXPECT_EQ(bb.pixel(x + 24 + 2, y + 60), uitest::coord(2, 60));
    EXPECT_EQ(bb.pixel(x + 24 + 191, y + 60), uitest::coord(191, 60));
    // The counter in the top right corner.
    EXPECT_EQ(bb.pixel(clientW - 200 + 2, 32 + 2), uitest::coord(2, 2));
    clearDrawHelperPictures();
}

TEST_F(RaisePhase, ASeededRaiseDrawsAsWorkedOut)
{
    // Five answering bands in 伊豆, none asked in 安房: a roll and a correction
    // for each band, then the answers: one own record (冬継, 鷹丸) takes no
    // draw, three own records (51) and the answers for any band (52, 53) one.
    for (int b : kIzuBands) answering(b, true);
    for (int b : kAwaBands) answering(b, false);
    chooseTargetAndProvince(kSagami, kIzu);
    clickProvince(kIzu);
    clickProvince(kAwa);
    enter();
    ASSERT_EQ(raise().raiseState, 13);
    constexpr std::uint32_t kRaiseSeed = 4242;
    plat::randSeed(kRaiseSeed);
    enter();
    EXPECT_EQ(framesIn(18), 3);
    EXPECT_EQ(raise().callUpCount, 5);
    EXPECT_EQ(raise().callUpAskedNum, 5);
    EXPECT_EQ(plat::randState(), stateAfter(kRaiseSeed, 5 * 2 + 3));
    const std::vector<std::string> expected = {"冬継参る"_sj, "鷹丸参上"_sj};
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(std::string(messLine(raise().answerMessList[static_cast<std::size_t>(i)].text[0])), expected[i]);
    // The count-up draws nothing.
    framesIn(19);
    EXPECT_EQ(plat::randState(), stateAfter(kRaiseSeed, 5 * 2 + 3));
}

TEST_F(RaisePhase, CancelOrNoReturnsToTheChoice)
{
    // The cancel question from each choice, answered no, returns there.
    press(plat::VK_F1);
    for (int state : {1, 9, 11}) {
        SCOPED_TRACE(state);
        if (state == 9) {
            clickProvince(kSagami);
            esc(); // no to the target: the target choice again
            EXPECT_EQ(raise().raiseState, 1);
            EXPECT_EQ(raise().raiseTargetCountryNo, 0);
            clickProvince(kSagami);
            enter();
        } else if (state == 11) {
            clickProvince(kIzu);
            esc(); // no to the province
            EXPECT_EQ(raise().raiseState, 9);
            EXPECT_EQ(raise().raiseCountryNo, 0);
            clickProvince(kIzu);
            enter();
        }
        ASSERT_EQ(raise().raiseState, state);
        esc();
        EXPECT_EQ(raise().raiseState, 16);
        EXPECT_EQ(raise().boxOpen, 1);
        EXPECT_EQ(boxLine(0), "軍編成コマンドを中止します。"_sj);
        esc();
        EXPECT_EQ(raise().raiseState, state);
        EXPECT_EQ(raise().boxOpen, 0);
    }
    // 決定 with nothing chosen: the notice, then the choice again.
    enter();
    EXPECT_EQ(raise().raiseState, 14);
    EXPECT_EQ(boxLine(0), "動員先が選択されていません"_sj);
    enter();
    EXPECT_EQ(raise().raiseState, 11);
    EXPECT_FALSE(GMessageBox::isOpen());
    // No to the confirmation.
    clickProvince(kAwa);
    enter();
    EXPECT_EQ(raise().raiseState, 13);
    esc();
    EXPECT_EQ(raise().raiseState, 11);
    EXPECT_EQ(numbers(raise().callUpCountryList), (std::vector<int>{kAwa}));

    // Yes to the cancel question: back on the panel, nothing spent.
    esc();
    enter();
    EXPECT_EQ(gameState.phaseNo, -1);
    EXPECT_EQ(gameState.actionDone, 0);
    EXPECT_TRUE(raise().candidateList.empty());
    h->frames();
    EXPECT_EQ(gameState.turnState, 4);
    EXPECT_EQ(game().getCorpsNum(), 0);
}

TEST_F(RaisePhase, AButtonOverAProvinceActsAlone)
{
    // 中止 over a target, then 決定 over a province that may be called up:
    // each button acts, the province beneath is not picked. A band of the
    // player in provinces across the map, so that one can lie under 決定.
    for (int p = 1; p < game().getCountryNum(); ++p) {
        const int b = game().getCountryData(p).bushidanSlot[0].bushidanNo;
        if (b > 0 && p != kSagami) setBand(b, [](BushidanData& r) { r.supportTouryou = kPlayer; });
    }
    press(plat::VK_F1);
    ASSERT_TRUE(scrollUnder(raise().cancelButton));
    clickButton(raise().cancelButton);
    EXPECT_EQ(raise().raiseState, 16);
    EXPECT_EQ(boxLine(0), "軍編成コマンドを中止します。"_sj);
    EXPECT_EQ(raise().raiseTargetCountryNo, 0);
    EXPECT_EQ(raise().raiseTargetType, 0);
    esc();
    ASSERT_EQ(raise().raiseState, 1);

    clickProvince(kSagami);
    enter();
    clickProvince(kIzu);
    enter();
    ASSERT_EQ(raise().raiseState, 11);
    ASSERT_TRUE(scrollUnder(raise().decideButton));
    clickButton(raise().decideButton);
    EXPECT_EQ(raise().raiseState, 14);
    EXPECT_TRUE(raise().callUpCountryList.empty());
}

TEST_F(RaisePhase, NobodyAnsweringSpendsTheTurnAndRaisesNothing)
{
    for (int b : kIzuBands) setBand(b, [](BushidanData& r) { r.noCallUp = 1; });
    for (int b : kAwaBands) setBand(b, [](BushidanData& r) { r.noCallUp = 1; });
    command(kSagami, kIzu, {kIzu, kAwa});
    EXPECT_EQ(framesIn(18), 3);
    EXPECT_EQ(raise().raiseState, 17);
    EXPECT_EQ(boxLine(0), "軍勢の求めに誰も"_sj);
    EXPECT_EQ(boxLine(1), "応じませんでした。"_sj);
    EXPECT_EQ(raise().callUpAskedNum, 0);
    enter();
    EXPECT_EQ(raise().raiseState, GStrategyRaise::kDone);
    EXPECT_EQ(gameState.actionDone, 1);
    EXPECT_FALSE(GMessageBox::isOpen());
    EXPECT_TRUE(raise().callUpCountryList.empty());
    EXPECT_EQ(game().getCorpsNum(), 0);
    // Nobody was released: the player's supporters keep their support.
    EXPECT_EQ(+game().getBushidanData(51).supportTouryou, kPlayer);
    EXPECT_EQ(+game().getBushidanData(66).supportTouryou, kPlayer);
    h->frames();
    EXPECT_EQ(gameState.turnState, 5);
}

TEST_F(RaisePhase, RaisedInTheCapitalAgainstItTheArmyDefendsIt)
{
    gameState.yamashiroHoldTouryou = kPlayer;
    gameState.emperorImprisoned = 1; // no request of the court
    const CountryData capital = game().getCountryData(kCapital);
    for (const CountryBushidanSlotData& s : capital.bushidanSlot)
        if (s.bushidanNo > 0) setBand(s.bushidanNo, [](BushidanData& b) { b.supportTouryou = kPlayer; });
    answering(2, true);
    press(plat::VK_F1);
    clickProvince(kCapital);
    EXPECT_EQ(boxLine(0), "山城国平定の為の"_sj);
    enter();
    ASSERT_EQ(raise().raiseState, 9);
    clickProvince(kCapital);
    enter();
    ASSERT_EQ(raise().raiseState, 11);
    clickProvince(kCapital); // may be called up, and gives nobody
    clickProvince(kIzu);
    EXPECT_EQ(numbers(raise().callUpCountryList), (std::vector<int>{kCapital, kIzu}));
    enter();
    enter();
    EXPECT_EQ(+raise().newCorps.targetType, kTargetCapitalDefence);
    EXPECT_EQ(+raise().newCorps.capitalDefence, 1);
    h->frames();
    EXPECT_EQ(raise().callUpCount, 0);
    EXPECT_EQ(raise().callUpAskedNum, 0);
    framesIn(18);
    framesIn(19);
    ASSERT_EQ(game().getCorpsNum(), 1);
    const CorpsData army = game().getCorpsDataByIndex(0);
    EXPECT_EQ(+army.targetType, kTargetCapitalDefence);
    EXPECT_EQ(+army.capitalDefence, 1);
    EXPECT_EQ(+army.countryNo, kCapital);
    for (int i = 0; i < raise().callUpCount; ++i) EXPECT_EQ(+gameState.callUpTable[i].countryNo, kIzu);
}

TEST_F(RaisePhase, WhereAnArmyStands)
{
    // An enemy army in 伊豆, a target only because of it: the army alone.
    game().addCorps(makeArmy(kEnemy, kIzu, {20}));
    // An army of 平 in 相模, a target anyway: the province or the army.
    game().addCorps(makeArmy(kHeike, kSagami, {21}));
    // An allied army in 安房: its province is a target like any other.
    game().addCorps(makeArmy(kAlly, kAwa, {22}));
    press(plat::VK_F1);
    EXPECT_EQ(raise().corpsCountryList, (std::vector<std::int32_t>{kIzu, kAwa}));

    clickProvince(kIzu);
    ASSERT_EQ(raise().raiseState, 3);
    EXPECT_EQ(raise().raiseTargetCorpsNo, 1);
    EXPECT_EQ(raise().provinceButton.getState(), BTN_INACTIVE);
    EXPECT_EQ(raise().panelX, (clientW - 192) / 2);
    EXPECT_EQ(raise().provinceButton.offsetY, (clientH - 128) / 2);
    clickButton(raise().provinceButton);
    EXPECT_EQ(raise().raiseState, 3) << "the province button is inactive";
    clickButton(raise().armyButton);
    EXPECT_EQ(raise().raiseState, 4);
    EXPECT_EQ(boxLine(0), "伊豆国にいる"_sj);
    EXPECT_EQ(boxLine(1), fieldFullName(game().getTouryouBushidanData(kEnemy)) + "の軍を"_sj);
    EXPECT_EQ(boxLine(2), "迎え撃つ軍勢を調えますか？"_sj);
    enter();
    EXPECT_EQ(raise().raiseState, 9);
    EXPECT_EQ(raise().raiseTargetType, kTargetCorps);
    EXPECT_EQ(raise().raiseTargetCorpsNo, 1);
    EXPECT_EQ(raise().raiseTargetCountryNo, 0);

    esc();
    enter();
    press(plat::VK_F1);
    // The province chosen on the panel keeps the army standing there.
    clickProvince(kSagami);
    ASSERT_EQ(raise().raiseState, 3);
    EXPECT_EQ(raise().provinceButton.getState(), BTN_NORMAL);
    clickButton(raise().backButton);
    EXPECT_EQ(raise().raiseState, 1);
    EXPECT_EQ(raise().raiseTargetCorpsNo, 0);
    clickProvince(kSagami);
    clickButton(raise().provinceButton);
    EXPECT_EQ(raise().raiseState, 2);
    EXPECT_EQ(raise().raiseTargetType, kTargetCountry);
    EXPECT_EQ(raise().raiseTargetCountryNo, kSagami);
    EXPECT_EQ(raise().raiseTargetCorpsNo, 2);
    esc();
    EXPECT_EQ(raise().raiseState, 1);
    EXPECT_EQ(raise().raiseTargetCorpsNo, 0);

    // An ally's army is no foe: its province is a target of its own.
    clickProvince(kAwa);
    EXPECT_EQ(raise().raiseState, 2);
    EXPECT_EQ(boxLine(0), "安房国平定の為の"_sj);
}

TEST_F(RaisePhase, TheTargetsOffered)
{
    ASSERT_EQ(game().getCountryDominantTouryou(kSagami), kHeike);
    struct Case {
        const char* name;
        std::function<void()> setup;
        bool sagamiOffered;
    };
    const std::vector<Case> cases = {
        {"平's province", [] {}, true},
        {"an ally's province", [this] { game().setTouryouAlly(kPlayer, kHeike); }, false},
        // A vassal's bands are no foes, another house's band there is.
        {"a vassal's province", [this] { game().setTouryouVassal(kPlayer, kHeike); }, false},
        {"a vassal's province with a band of another house",
         [this] {
             game().setTouryouVassal(kPlayer, kHeike);
             setBand(57, [](BushidanData& b) { b.supportTouryou = kEnemy; });
         },
         true},
        {"the province of a living ally's vassal", [this] { game().setTouryouVassal(kAlly, kHeike); }, false},
        {"aimed at by an army of the player",
         [this] {
             CorpsData c = makeArmy(kPlayer, kIzu);
             c.targetType = kTargetCountry;
             c.targetCountryNo = kSagami;
             game().addCorps(c);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().clearCorpsList();
        game().clearTouryouRelation(kPlayer, kHeike);
        game().clearTouryouRelation(kHeike, kPlayer);
        game().clearTouryouRelation(kAlly, kHeike);
        game().clearTouryouRelation(kHeike, kAlly);
        setBand(57, [](BushidanData& b) { b.supportTouryou = kHeike; });
        c.setup();
        raise().init();
        const std::vector<int> offered = numbers(raise().candidateList);

        EXPECT_EQ(std::find(offered.begin(), offered.end(), kSagami) != offered.end(), c.sagamiOffered);
    }
}

class CourtRequest : public RaisePhase {
protected:
    void SetUp() override
    {
        RaisePhase::SetUp();
        if (IsSkipped()) return;
        // The player holds the capital; 平, who holds 相模, stands high with the court.
        gameState.yamashiroHoldTouryou = kPlayer;
        setHouse(kHeike, [](TouryouData& t) { t.basePrestige = 100; });
        tempPrestige = game().getTouryouData(kPlayer).tempPrestige;
    }
    // F1, 相模, yes: the court's talk; read through to its question.
    void askedByTheCourt()
    {
        press(plat::VK_F1);
        clickProvince(kSagami);
        enter();
        ASSERT_EQ(raise().raiseState, 5);
        for (int i = 0; i < 300 && raise().raiseState == 5; ++i) enter();
        ASSERT_EQ(raise().raiseState, 6);
        EXPECT_EQ(boxLine(0), "朧川法皇の要請を"_sj);
        EXPECT_FALSE(game().talk->over) << "the talk is closed once over";
        EXPECT_EQ(game().talk->currentIndex, 0);
    }
    int tempPrestige = 0;
};

TEST_F(CourtRequest, RefusedItCostsTenAndTheRaiseGoesOn)
{
    askedByTheCourt();
    esc();
    EXPECT_EQ(raise().raiseState, 8);
    EXPECT_EQ(+game().getTouryouData(kPlayer).tempPrestige, tempPrestige - 10);
    EXPECT_EQ(boxLine(0), fieldFullName(game().getTouryouBushidanData(kPlayer)) + "は"_sj);
    EXPECT_EQ(boxLine(1), "威信が１０下がりました。"_sj);
    enter();
    EXPECT_EQ(raise().raiseState, 9);
    EXPECT_FALSE(GMessageBox::isOpen());

    // Another request in the same game plays the talk again.
    esc();
    enter();
    ASSERT_EQ(gameState.phaseNo, -1);
    press(plat::VK_F1);
    clickProvince(kSagami);
    enter();
    ASSERT_EQ(raise().raiseState, 5);
    h->frames();
    EXPECT_EQ(raise().raiseState, 5);
    EXPECT_FALSE(game().talk->over);
    EXPECT_GT(game().talk->currentIndex, 0);
}

TEST_F(CourtRequest, AcceptedTheHouseRests)
{
    askedByTheCourt();
    enter();
    EXPECT_EQ(raise().raiseState, 7);
    h->frames();
    EXPECT_EQ(gameState.phaseNo, -1);
    EXPECT_FALSE(game().chkTouryouActionable(kPlayer));
    EXPECT_EQ(gameState.actionDone, 0);
    EXPECT_EQ(game().getCorpsNum(), 0);
    std::vector<int> active;
    main().setPhaseCommandState();
    for (GButton& b : main().phaseCommandButton) active.push_back(b.getState() == BTN_INACTIVE ? 0 : 1);
    EXPECT_EQ(active, (std::vector<int>{0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(gameState.turnState, 4);
}

// The raise as a player sees it: the provinces called up with their order
// numbers on the map, then the answers counting up over it.
class RaiseScreen : public RaisePhase {
protected:
    void shots(const std::string& size)
    {
        chooseTargetAndProvince(kSagami, kIzu);
        for (int p : {kSagami, kAwa}) clickProvince(p);
        h->mouse(0, 0);
        h->frames(2);
        ASSERT_EQ(raise().raiseState, 11);
        testenv::expectGoldenScreen(KADREL_TEST_DATA, "raise_callup_marks_" + size, game().graphics->backBuffer());

        enter();
        enter();
        ASSERT_EQ(raise().raiseState, 18);
        ASSERT_TRUE(runUntil([this] { return raise().raiseState == 19; }, 10, false));
        h->frames(8);
        ASSERT_EQ(raise().raiseState, 19);
        testenv::expectGoldenScreen(KADREL_TEST_DATA, "raise_countup_" + size, game().graphics->backBuffer());
    }
};

TEST_F(RaiseScreen, MarksAndCountUp800x528) { shots("800x528"); }

class LargeRaiseScreen : public RaiseScreen {
protected:
    LargeRaiseScreen()
    {
        clientW = 1024;
        clientH = 768;
    }
};

TEST_F(LargeRaiseScreen, MarksAndCountUp1024x768) { shots("1024x768"); }
