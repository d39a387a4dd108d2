// The house-head selection driven through the whole game, headless, in the
// generated game folder with scenario 1 started: which houses may be chosen,
// the capital's holder, the walk past provinces that may not be, the
// confirmation box with yes, no and Esc, the close request, a house whose own
// band is broken, and the main game it opens; with its screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "app/WinMain.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "frontend/GStartMenu.h"
#include "frontend/GTouryouSelect.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "harness/GameHarness.h"
#include "harness/Golden.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"
#include "strategy/GStrategyMain.h"
#include "ui/GMessageBox.h"

namespace {

using testenv::GameHarness;

struct Point {
    int x, y;
};

class TouryouSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KADREL_REQUIRE_GAME_DATA();
        gameState = GameState{};
    }
    void TearDown() override
    {
        h.reset();
        plat::setClock(nullptr);
        gameState = GameState{};
    }
    // The root at that size with scenario 1 started and the selection entered.
    void start(int w = 800, int hgt = 528)
    {
        h = std::make_unique<GameHarness>(w, hgt, testenv::generatedGameDir());
        ASSERT_TRUE(game().startupOk);
        h->frames(2);
        game().startMenu->initScen(0);
        h->frames(2);
        ASSERT_EQ(game().sceneNo, SCENE_TOURYOU_SELECT);
    }
    GGame& game() { return h->game(); }
    GTouryouSelect& sel() { return *game().touryouSelect; }

    // A point on a province's overview picture: its mask bit nearest the square's centre.
    Point pointOn(int countryNo)
    {
        const CountryPictData p = game().getCountryPictData(countryNo);
        const GSprite* mask = game().getWideCountryMaskImage(countryNo);
        EXPECT_TRUE(mask && !mask->maskBits.empty()) << countryNo;
        const int side = p.widePos[2];
        Point best{-1, -1};
        int bestDist = 1 << 30;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (mask && mask->maskBit(x, y)) {
                    const int d = (2 * x - side) * (2 * x - side) + (2 * y - side) * (2 * y - side);
                    if (d < bestDist) bestDist = d, best = {x, y};
                }
        return {GSceneBase::dialogX + p.widePos[0] + best.x, GSceneBase::dialogY + p.widePos[1] + best.y};
    }
    void hover(int countryNo)
    {
        const Point pt = pointOn(countryNo);
        h->mouse(pt.x, pt.y);
        h->frames();
    }
    // The first land province (not the capital) whose house is `bossNo`; 0 none.
    int provinceOf(int bossNo)
    {
        for (int i = 1; i < game().getCountryNum(); ++i) {
            const CountryData c = game().getCountryDataByIndex(i);
            if (c.countryNo > 0 && c.countryNo != game().getYamashiroCountryNo() &&
                game().getCountryDominantTouryou(c.countryNo) == bossNo)
                return c.countryNo;
        }
        return 0;
    }
    void setChoice(int bossNo, bool selectable, bool unlocked, int status = 0)
    {
        TouryouData t = game().getTouryouData(bossNo);
        t.selectable = selectable;
        t.unlocked = unlocked;
        t.status = status;
        game().setTouryouData(bossNo, t);
    }
    // The first house with a province of its own besides the capital's holder.
    int someHouse(int skip = 0)
    {
        for (int i = 1; i < game().getTouryouNum(); ++i) {
            const int no = game().getTouryouNoByIndex(i);
            if (no > 0 && no != skip && no != gameState.yamashiroHoldTouryou && provinceOf(no) > 0) return no;
        }
        return 0;
    }
    static Point centre(const GButton& b)
    {
        return {b.baseX + b.offsetX + b.layout->w / 2, b.baseY + b.offsetY + b.layout->h / 2};
    }
    // Clicks a province of the house and expects the confirmation box.
    void openBoxFor(int bossNo)
    {
        const Point pt = pointOn(provinceOf(bossNo));
        h->click(pt.x, pt.y);
        ASSERT_EQ(sel().state, 1);
        ASSERT_TRUE(GMessageBox::isOpen());
    }

    std::unique_ptr<GameHarness> h;
    plat::FakeClock clock;
};

TEST_F(TouryouSelectTest, PointingAtAProvinceNamesItsHouseAndTheCapitalItsHolder)
{
    start();
    const int a = someHouse(), b = someHouse(a);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    setChoice(a, true, false);
    setChoice(b, true, false);
    const int p = provinceOf(a);
    hover(p);
    EXPECT_EQ(sel().hoveredCountryNo, p);
    EXPECT_EQ(sel().hoveredTouryouNo, a);
    // Off the map nothing is hovered.
    h->mouse(2, 2);
    h->frames();
    EXPECT_EQ(sel().hoveredCountryNo, 0);
    EXPECT_EQ(sel().hoveredTouryouNo, 0);

    // The capital shows its holder: the game's, or the debug switches'.
    const int capital = game().getYamashiroCountryNo();
    gameState.yamashiroHoldTouryou = a;
    hover(capital);
    EXPECT_EQ(sel().hoveredTouryouNo, a);
    game().eventControlMode = 1;
    game().evControlYamashiroHold = b;
    hover(capital);
    EXPECT_EQ(sel().hoveredCountryNo, capital);
    EXPECT_EQ(sel().hoveredTouryouNo, b);
}

TEST_F(TouryouSelectTest, OnlyLivingSelectableOrUnlockedHousesMayBeChosen)
{
    start();
    const int a = someHouse();
    const int p = provinceOf(a);
    struct Case {
        const char* name;
        bool selectable, unlocked, all;
        int status;
        bool choosable;
    };
    const Case cases[] = {
        {"neither", false, false, false, 0, false},
        {"selectable", true, false, false, 0, true},
        {"unlocked", false, true, false, 0, true},
        {"every house by the debug switch", false, false, true, 1, true},
        {"destroyed although unlocked", false, true, false, 2, false},
        {"destroyed, with the debug switch", true, true, true, 2, false},
    };
    for (const Case& c : cases) {
        setChoice(a, c.selectable, c.unlocked, c.status);
        game().allTouryouSelectMode = c.all;
        hover(p);
        EXPECT_EQ(sel().hoveredTouryouNo, c.choosable ? a : 0) << c.name;
        EXPECT_EQ(GTouryouSelect::chkChoosable(a), c.choosable) << c.name;
        // A click on a house that may not be chosen opens nothing.
        if (!c.choosable) {
            const Point pt = pointOn(p);
            h->click(pt.x, pt.y);
            EXPECT_EQ(sel().state, 0) << c.name;
        }
    }
}

TEST_F(TouryouSelectTest, AProvinceThatMayNotBeChosenIsPassedOverInTheWalk)
{
    start();
    // Province m (earlier in the table, its house not choosable) is laid over
    // a point of province n (later, choosable).
    int m = 0, n = 0;
    for (int i = 1; i < game().getCountryNum() && !n; ++i) {
        const int no = game().getCountryDataByIndex(i).countryNo;
        const int owner = GTouryouSelect::getCountryTouryou(no);
        if (!m && owner > 0 && no != game().getYamashiroCountryNo())
            m = no;
        else if (m && owner > 0 && owner != GTouryouSelect::getCountryTouryou(m))
            n = no;
    }
    ASSERT_TRUE(m > 0 && n > 0);
    const int houseM = GTouryouSelect::getCountryTouryou(m), houseN = GTouryouSelect::getCountryTouryou(n);
    setChoice(houseM, false, false);
    setChoice(houseN, true, false);
    const Point target = pointOn(n);
    // One mask bit of m onto the target point.
    const GSprite* maskM = game().getWideCountryMaskImage(m);
    int bx = -1, by = -1;
    for (int y = 0; y < maskM->maskHeight && bx < 0; ++y)
        for (int x = 0; x < maskM->maskWidth && bx < 0; ++x)
            if (maskM->maskBit(x, y)) bx = x, by = y;
    std::vector<CountryPictData> list;
    for (int i = 0; i < game().getCountryPictNum(); ++i) {
        CountryPictData p = game().getCountryPictDataByIndex(i);
        if (p.countryNo == m) {
            p.widePos[0] = static_cast<std::int16_t>(target.x - GSceneBase::dialogX - bx);
            p.widePos[1] = static_cast<std::int16_t>(target.y - GSceneBase::dialogY - by);
        }
        list.push_back(p);
    }
    game().setCountryPictList(list);
    h->mouse(target.x, target.y);
    h->frames();
    EXPECT_EQ(sel().hoveredCountryNo, n);
    EXPECT_EQ(sel().hoveredTouryouNo, houseN);
    setChoice(houseM, true, false);
    h->frames();
    EXPECT_EQ(sel().hoveredCountryNo, m) << "the walk stops at the first choosable province";
}

TEST_F(TouryouSelectTest, NoOrEscInTheBoxGoesBackToPickingAndEscLeaves)
{
    start();
    const int a = someHouse();
    setChoice(a, true, false);
    openBoxFor(a);
    const BushidanData band = game().getTouryouBushidanData(a);
    EXPECT_EQ(std::string(GMessageBox::lines[0]),
              fieldString(band.familyName) + fieldString(band.givenName) + "で開始します"_sj);
    EXPECT_EQ(std::string(GMessageBox::lines[1]), std::string("よろしいですか？"_sj));
    EXPECT_EQ(GMessageBox::kind, MSGBOX_TWO_BUTTONS_ALT);

    // No with the mouse.
    const Point no = centre(GMessageBox::secondButton);
    h->click(no.x, no.y);
    EXPECT_EQ(sel().state, 0);
    EXPECT_FALSE(GMessageBox::isOpen());
    EXPECT_EQ(gameState.playerBossNo, 0);
    EXPECT_EQ(game().sceneNo, SCENE_TOURYOU_SELECT);

    // Esc in the box answers no; it does not leave the selection.
    openBoxFor(a);
    h->key(plat::VK_ESCAPE);
    h->frames(2);
    EXPECT_EQ(sel().state, 0);
    EXPECT_EQ(game().sceneNo, SCENE_TOURYOU_SELECT);
    EXPECT_EQ(gameState.playerBossNo, 0);

    // Esc while picking: back to the start menu; so does the back button at the dialog's offset.
    h->key(plat::VK_ESCAPE);
    h->frames(2);
    EXPECT_EQ(game().sceneNo, SCENE_START_MENU);
    game().startMenu->initScen(0);
    h->frames(2);
    ASSERT_EQ(game().sceneNo, SCENE_TOURYOU_SELECT);
    const Point back = centre(sel().backButton);
    EXPECT_EQ(back.x, 16 + 624 + 64);
    h->click(back.x, back.y);
    h->frames();
    EXPECT_EQ(game().sceneNo, SCENE_START_MENU);
}

TEST_F(TouryouSelectTest, YesStartsTheMainGameOnTheHomeProvince)
{
    clock.seconds = 1234567;
    plat::setClock(&clock);
    start();
    const int a = someHouse();
    setChoice(a, true, false);
    openBoxFor(a);
    gameState.turnState = 7;
    gameState.phaseNo = 3;
    gameState.menuMode = 4;
    const std::uint32_t randBefore = plat::randState();
    // The debug log says that the computer houses have no think patterns yet.
    game().debugFileOn = 1;
    delete game().debugLog;
    game().debugLog = new GDebugLog(&game());
    pDebugLog = game().debugLog;
    const Point yes = centre(GMessageBox::firstButton);
    h->mouse(yes.x, yes.y);
    h->frames();
    h->mouse(yes.x, yes.y, true);
    h->frames();
    h->mouse(yes.x, yes.y);
    h->frames();
    EXPECT_EQ(game().chosenTouryouNo, a);
    EXPECT_EQ(gameState.playerBossNo, a);
    EXPECT_EQ(gameState.turnState, 0);
    EXPECT_EQ(gameState.phaseNo, -1);
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(gameState.randSeed, 1234567);
    EXPECT_EQ(gameState.nowBossNo, 0);
    EXPECT_EQ(game().sizePinned, 1);
    EXPECT_GT(game().getTalkMessCount(), 1) << "the scenario's conversations were loaded";
    EXPECT_NE(plat::randState(), randBefore) << "the turn order was shuffled";
    EXPECT_TRUE(game().getPlayerFaceSprite());
    // Every living house in the order.
    std::vector<int> order(gameState.bossOrder.begin(), gameState.bossOrder.end()), living;
    std::sort(order.begin(), order.end());
    for (int i = 1; i < game().getTouryouNum(); ++i) {
        const TouryouData t = game().getTouryouDataByIndex(i);
        if (t.touryouNo > 0 && t.status < 2) living.push_back(t.touryouNo);
    }
    std::sort(living.begin(), living.end());
    EXPECT_EQ(order, living);

    // The main map opens centred on the home province (within the limits).
    EXPECT_EQ(game().reqSceneNo, SCENE_STRATEGY);
    h->frames();
    EXPECT_EQ(game().sceneNo, SCENE_STRATEGY);
    const CountryPictData home = game().getCountryPictData(game().getTouryouData(a).homeCountry);
    const int wantX = std::clamp(home.zoomPos[0] - (800 - home.zoomPos[2]) / 2, 0, 1888 - 800);
    const int wantY = std::clamp(home.zoomPos[1] - (528 - home.zoomPos[2]) / 2, 0, 1024 - 528);
    EXPECT_EQ(gameState.mapScrollX, wantX);
    EXPECT_EQ(gameState.mapScrollY, wantY);
    GStrategyMain& main = *game().strategyMain;
    EXPECT_TRUE(main.strategyRaise && main.strategyMarch && main.strategyBattle && main.comThink &&
                main.lordInfoWindow && main.hqMapWindow);
    EXPECT_EQ(main.talk, game().talk);
    ASSERT_TRUE(main.hqMapPicture);
    EXPECT_TRUE(main.hqMapPicture->texture);
    EXPECT_GT(gameState.playerShareTotal, 0);
    const auto log = plat::readFile(game().debugLog->logPath(0));
    ASSERT_TRUE(log);
    EXPECT_EQ(std::string(log->begin(), log->end()).find("■思考パターンデータファイル読み込みエラー！！"_sj),
              std::string::npos)
        << "the scenario's think rows are read";

    // The close box asks on the main map too; Esc answers no and the map stays.
    h->closeBox();
    h->frames();
    EXPECT_EQ(game().closeReqState, 2);
    EXPECT_TRUE(GMessageBox::isOpen());
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(game().closeReq, 0);
    EXPECT_EQ(game().sceneNo, SCENE_STRATEGY);

    // The commander picture of a house for the army card, replaced by the next.
    game().loadCommanderImage(a);
    ASSERT_TRUE(game().commanderImage);
    EXPECT_TRUE(game().commanderImage->texture);
    game().loadCommanderImage(99);
    ASSERT_TRUE(game().commanderImage);
    EXPECT_FALSE(game().commanderImage->texture) << "no picture for a house without one";
}

TEST_F(TouryouSelectTest, CloseRequestAsksAndIsDroppedWhileTheBoxIsOpen)
{
    start();
    h->closeBox();
    h->frames();
    EXPECT_EQ(game().closeReqState, 2);
    EXPECT_EQ(std::string(GMessageBox::lines[0]), std::string("ゲームを終了します。"_sj));
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(game().closeReq, 0);
    EXPECT_EQ(game().sceneNo, SCENE_TOURYOU_SELECT) << "Esc answered the question, not the selection";

    const int a = someHouse();
    setChoice(a, true, false);
    openBoxFor(a);
    h->closeBox();
    h->frames();
    EXPECT_EQ(game().closeReq, 0);
    EXPECT_EQ(sel().state, 1);
    EXPECT_EQ(GMessageBox::lines[0], fieldString(game().getTouryouBushidanData(a).familyName) +
                                         fieldString(game().getTouryouBushidanData(a).givenName) + "で開始します"_sj);
    h->key(plat::VK_ESCAPE);
    h->frames();

    h->closeBox();
    h->frames();
    h->key(plat::VK_RETURN);
    h->frames(3);
    EXPECT_TRUE(game().quitFlag);
}

TEST_F(TouryouSelectTest, AHouseWhoseOwnBandIsBrokenOpensNothing)
{
    start();
    // The debug log is written once the switch file is on.
    game().debugFileOn = 1;
    delete game().debugLog;
    game().debugLog = new GDebugLog(&game());
    pDebugLog = game().debugLog;
    const int a = someHouse();
    setChoice(a, true, false);
    TouryouData t = game().getTouryouData(a);
    const int ownBand = t.ownBushidanNo;
    t.ownBushidanNo = 0;
    game().setTouryouData(a, t);
    const Point pt = pointOn(provinceOf(a));
    h->click(pt.x, pt.y);
    EXPECT_EQ(sel().state, 0);
    EXPECT_FALSE(GMessageBox::isOpen());
    const auto log = plat::readFile(game().debugLog->logPath(0));
    ASSERT_TRUE(log);
    char want[128];
    std::snprintf(want, sizeof want, "★棟梁家当主の武士団情報が不正 棟梁番号:%d 棟梁家名:%s%s 武士団番号:0"_sj, a,
                  fieldString(t.familyName).c_str(), fieldString(t.givenName).c_str());
    EXPECT_NE(std::string(log->begin(), log->end()).find(want), std::string::npos);

    // A band that is not active (latent, or off stage) is refused silently.
    t.ownBushidanNo = static_cast<std::int16_t>(ownBand);
    game().setTouryouData(a, t);
    for (int variant = 0; variant < 2; ++variant) {
        BushidanData b = game().getBushidanData(ownBand);
        const BushidanData kept = b;
        if (variant == 0)
            b.latent = 1;
        else
            b.status = 0;
        game().setBushidanData(ownBand, b);
        h->click(pt.x, pt.y);
        EXPECT_EQ(sel().state, 0) << variant;
        game().setBushidanData(ownBand, kept);
    }
}

TEST_F(TouryouSelectTest, Screens)
{
    // The selection with a hovered house, then the first frame of the main map, at two sizes.
    for (const auto& size : {std::make_pair(800, 528), std::make_pair(1024, 768)}) {
        SCOPED_TRACE(std::to_string(size.first));
        plat::randSeed(5);
        start(size.first, size.second);
        const int a = someHouse();
        setChoice(a, true, false);
        const std::string suffix = size.first == 800 ? "" : "_1024x768";
        if (size.first == 800) {
            hover(provinceOf(a));
            h->frames();
            testenv::expectGoldenScreen(KADREL_TEST_DATA, "touryou_select_hover", game().graphics->backBuffer());
        }
        openBoxFor(a);
        h->key(plat::VK_RETURN);
        h->frames(2);
        ASSERT_EQ(game().sceneNo, SCENE_STRATEGY);
        testenv::expectGoldenScreen(KADREL_TEST_DATA, "main_map_first" + suffix, game().graphics->backBuffer());
        h.reset();
        gameState = GameState{};
    }
}

} // namespace
