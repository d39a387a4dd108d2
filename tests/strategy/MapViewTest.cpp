// The main scene's turn order and map view on a small world of its own: the
// shuffle's draws, the scroll limits and centring, the three ways of
// scrolling, picking a province by the visible part of its mask, the
// mini-map, the marks of one province and of the armies, and the
// system-menu frame. Pictures are coordinate sheets, so a drawn pixel tells
// which part of which sheet was drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "data/AccessorFixture.h"
#include "data/CountryPictures.h"
#include "platform/Random.h"
#include "strategy/GStrategyMain.h"
#include "support/RandomSteps.h"
#include "ui/DrawHelpers.h"
#include "ui/UiRig.h"

using uitest::coord;

namespace {

// The placement of a province: its main-map square, mini-map square and offsets.
CountryPictData placement(int no, int x, int y, int side)
{
    auto p = zeroRecord<CountryPictData>();
    p.countryNo = static_cast<std::int16_t>(no);
    p.zoomPos[0] = static_cast<std::int16_t>(x);
    p.zoomPos[1] = static_cast<std::int16_t>(y);
    p.zoomPos[2] = static_cast<std::int16_t>(side);
    p.hqPos[0] = static_cast<std::int16_t>(x / 8);
    p.hqPos[1] = static_cast<std::int16_t>(y / 8);
    p.hqPos[2] = 8;
    p.markOfs[0] = 4, p.markOfs[1] = 6;
    p.shareOfs[0] = 2, p.shareOfs[1] = 40;
    p.lordOfs[0] = 10, p.lordOfs[1] = 3;
    return p;
}

class MapViewTest : public RootWorld {
protected:
    MapViewTest()
    {
        scene = std::make_unique<GStrategyMain>(game.get());
        game->strategyMain = scene.get();
        pGraphics = &rig.graphics;
        GSceneBase::mouseX = GSceneBase::mouseY = GSceneBase::prevMouseX = GSceneBase::prevMouseY = 0;
        clearInput();
        GStrategyMain::mapDragFlag = 0;
    }
    ~MapViewTest() override
    {
        // The province table frees the pictures it was given.
        clearDrawHelperPictures();
        game->strategyMain = nullptr;
        scene.reset();
        pGraphics = nullptr;
        clearInput();
    }
    static void clearInput()
    {
        using B = GSceneBase;
        B::mouseMove = 0;
        B::lButton = B::rButton = B::prevLButton = B::prevRButton = B::lButtonHold = B::rButtonHold = 0;
        B::keyUp = B::keyDown = B::keyLeft = B::keyRight = 0;
    }
    // One snapshot: the pointer moved from its last place to (x, y), buttons as given now and before.
    static void input(int x, int y, bool left, bool prevLeft, bool right = false, bool prevRight = false)
    {
        using B = GSceneBase;
        B::prevMouseX = B::mouseX;
        B::prevMouseY = B::mouseY;
        B::mouseX = x;
        B::mouseY = y;
        B::mouseMove = B::mouseX != B::prevMouseX || B::mouseY != B::prevMouseY;
        B::lButton = left, B::prevLButton = prevLeft, B::lButtonHold = left && prevLeft;
        B::rButton = right, B::prevRButton = prevRight, B::rButtonHold = right && prevRight;
    }
    void scroll(int x, int y)
    {
        gameState.mapScrollX = x;
        gameState.mapScrollY = y;
    }
    // A province picture with a hit mask of side x side whose bits `on` sets.
    std::unique_ptr<GSprite> maskSprite(int side, bool (*on)(int, int), bool withTexture = true)
    {
        auto s = std::make_unique<GSprite>(nullptr, "");
        s->graphics = &rig.graphics;
        if (withTexture) s->texture = plat::Texture::create(side, side, plat::PixelFormat::A8R8G8B8).release();
        s->maskWidth = s->maskHeight = side;
        s->maskBits.assign(static_cast<std::size_t>(side / 8) * side, 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (on(x, y)) s->maskBits[static_cast<std::size_t>(y) * (side / 8) + x / 8] |= 0x80 >> (x % 8);
        return s;
    }
    void setPlacements(std::vector<CountryPictData> list)
    {
        list.insert(list.begin(), zeroRecord<CountryPictData>());
        countries->setCountryPictList(std::move(list));
    }
    // A band on stage supporting a house, and a province whose only slot it holds.
    static CountryData provinceHeldBy(int no, int bandNo, int share)
    {
        CountryData c = country(no, "国");
        c.bushidanSlot[0].bushidanNo = static_cast<std::int16_t>(bandNo);
        c.bushidanSlot[0].share = static_cast<std::int16_t>(share);
        return c;
    }

    uitest::Rig rig;
    std::unique_ptr<GStrategyMain> scene;
};

// ---- the turn order

int drawsBetween(std::uint32_t from, std::uint32_t to) { return testenv::drawsBetween(from, to, 99); }

TEST_F(MapViewTest, TurnOrderDrawsOncePerLivingHouseAfterTheFirst)
{
    struct Case {
        const char* name;
        std::vector<int> status; // houses 1..n in table order
        int draws;
        std::vector<int> fixedOrder; // expected whatever the seed, when given
    };
    const Case cases[] = {
        {"one house: no draw", {0}, 0, {1}},
        {"two houses: always reversed", {0, 1}, 1, {2, 1}},
        {"five houses", {0, 0, 1, 0, 0}, 4, {}},
        {"the destroyed left out", {0, 2, 0, 3, 0}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TouryouData> list;
        for (std::size_t i = 0; i < c.status.size(); ++i) {
            TouryouData t = house(static_cast<int>(i) + 1);
            t.status = c.status[i];
            list.push_back(t);
        }
        setHouses(list);
        for (std::uint32_t seed : {1u, 77u, 123456789u}) {
            gameState.nowBossNo = 3;
            gameState.bossOrderPos = 2;
            plat::randSeed(seed);
            scene->makeTouryouOrder();
            EXPECT_EQ(drawsBetween(seed, plat::randState()), c.draws);
            EXPECT_EQ(gameState.nowBossNo, 0);
            EXPECT_EQ(gameState.bossOrderPos, 0);
            std::vector<int> sorted(gameState.bossOrder.begin(), gameState.bossOrder.end());
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> living;
            for (std::size_t i = 0; i < c.status.size(); ++i)
                if (c.status[i] < 2) living.push_back(static_cast<int>(i) + 1);
            EXPECT_EQ(sorted, living);
            if (!c.fixedOrder.empty()) {
                EXPECT_EQ(std::vector<int>(gameState.bossOrder.begin(), gameState.bossOrder.end()), c.fixedOrder);
            }
            // The same seed gives the same order.
            const std::vector<std::int32_t> first = gameState.bossOrder;
            plat::randSeed(seed);
            scene->makeTouryouOrder();
            EXPECT_EQ(gameState.bossOrder, first);
        }
    }
}

// ---- limits and centring

TEST_F(MapViewTest, ScrollStaysWithinTheMapAtEveryClientSize)
{
    struct Case {
        int clientW, clientH, x, y, wantX, wantY;
    };
    const Case cases[] = {
        {800, 528, -5, -9, 0, 0},
        {800, 528, 2000, 2000, 1088, 496},
        {800, 528, 1088, 496, 1088, 496},
        {800, 528, 500, 300, 500, 300},
        {1888, 1024, 40, 40, 0, 0},
        {1024, 768, 1000, 300, 864, 256},
        // Loaded positions at the ints' ends.
        {800, 528, INT32_MAX, INT32_MAX, 1088, 496},
        {800, 528, INT32_MIN, INT32_MIN, 0, 0},
        {1888, 1024, INT32_MAX, INT32_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        game->clientW = c.clientW;
        game->clientH = c.clientH;
        scroll(c.x, c.y);
        int x = -1, y = -1;
        scene->calcMapScrollLimit(x, y);
        EXPECT_EQ(x, c.wantX) << c.clientW << " " << c.x;
        EXPECT_EQ(y, c.wantY) << c.clientH << " " << c.y;
        EXPECT_EQ(gameState.mapScrollX, c.wantX);
        EXPECT_EQ(gameState.mapScrollY, c.wantY);
    }
}

TEST_F(MapViewTest, CentringOnAProvinceStopsAtTheMapsEdges)
{
    setPlacements({placement(1, 100, 100, 64), placement(2, 1800, 900, 80), placement(3, 900, 500, 64)});
    struct Case {
        int no, x, y;
    };
    // Centre of the square minus half the client area, clamped to 0..1088 x 0..496.
    for (const Case& c : {Case{1, 0, 0}, Case{2, 1088, 496}, Case{3, 900 - 368, 500 - 232}, Case{9, 0, 0}}) {
        int x = -1, y = -1;
        scene->setMapCenterCountry(x, y, c.no);
        EXPECT_EQ(x, c.x) << c.no;
        EXPECT_EQ(y, c.y) << c.no;
        EXPECT_EQ(gameState.mapScrollX, c.x);
        EXPECT_EQ(gameState.mapScrollY, c.y);
    }
}

// ---- scrolling

TEST_F(MapViewTest, ArrowKeysStepFortyEightAndStopAtTheLimits)
{
    struct Case {
        const char* name;
        int x, y;
        std::uint8_t up, down, left, right;
        int wantX, wantY;
    };
    const Case cases[] = {
        {"up from 20 stops at 0", 500, 20, 1, 0, 0, 0, 500, 0},
        {"up at 0 changes nothing", 500, 0, 1, 0, 0, 0, 500, 0},
        {"down", 500, 100, 0, 1, 0, 0, 500, 148},
        {"down near the bottom", 500, 470, 0, 1, 0, 0, 500, 496},
        {"left", 30, 100, 0, 0, 1, 0, 0, 100},
        {"right at the edge", 1088, 100, 0, 0, 0, 1, 1088, 100},
        {"up is taken before the others", 500, 100, 1, 1, 1, 1, 500, 52},
        {"left before right", 500, 100, 0, 0, 1, 1, 452, 100},
    };
    for (const Case& c : cases) {
        scroll(c.x, c.y);
        input(400, 200, false, false);
        GSceneBase::keyUp = c.up, GSceneBase::keyDown = c.down;
        GSceneBase::keyLeft = c.left, GSceneBase::keyRight = c.right;
        scene->corpsCardShown = 1;
        EXPECT_TRUE(scene->calcMapScroll()) << c.name;
        EXPECT_EQ(gameState.mapScrollX, c.wantX) << c.name;
        EXPECT_EQ(gameState.mapScrollY, c.wantY) << c.name;
        EXPECT_EQ(scene->corpsCardShown, 0) << c.name << ": the army card closes";
    }
    // No key, no drag: nothing scrolls and nothing is hovered.
    clearInput();
    input(400, 200, false, false);
    scene->hoveredCountryNo = 5;
    scene->corpsCardShown = 1;
    EXPECT_FALSE(scene->calcMapScroll());
    EXPECT_EQ(scene->hoveredCountryNo, 0);
    EXPECT_EQ(scene->corpsCardShown, 1);
}

TEST_F(MapViewTest, MiniMapDragMovesEightTimesAndARightDragFollowsTheMouse)
{
    scroll(400, 200);
    scene->calcHqMapViewRect();
    // The plate's drawing area starts at (800 - 256 + 10, 528 - 132 + 4); the rectangle is the view / 8.
    EXPECT_EQ(scene->hqViewRect[0], 554 + 50);
    EXPECT_EQ(scene->hqViewRect[1], 400 + 25);
    EXPECT_EQ(scene->hqViewRect[2], 604 + 100);
    EXPECT_EQ(scene->hqViewRect[3], 425 + 66);

    // Resting inside the rectangle: the map counts as scrolled, so nothing is picked.
    input(650, 450, false, false);
    scene->hoveredCountryNo = 3;
    EXPECT_TRUE(scene->calcMapScroll());
    EXPECT_EQ(scene->hoveredCountryNo, 0);
    EXPECT_EQ(GStrategyMain::mapDragFlag, 0);

    // Press, drag by (3, 2), release: the map moves by (24, 16).
    input(650, 450, true, false);
    scene->corpsCardShown = 1;
    EXPECT_TRUE(scene->calcMapScroll());
    EXPECT_EQ(GStrategyMain::mapDragFlag, 1);
    EXPECT_EQ(scene->corpsCardShown, 0);
    input(653, 452, true, true);
    EXPECT_TRUE(scene->calcMapScroll());
    EXPECT_EQ(gameState.mapScrollX, 424);
    EXPECT_EQ(gameState.mapScrollY, 216);
    EXPECT_EQ(scene->hqViewRect[0], 554 + 53);
    input(653, 452, false, true);
    EXPECT_TRUE(scene->calcMapScroll());
    EXPECT_EQ(GStrategyMain::mapDragFlag, 0);

    // A left drag that leaves the rectangle ends where the button comes up.
    input(653, 452, true, false);
    scene->calcMapScroll();
    input(100, 100, true, true);
    EXPECT_TRUE(scene->calcMapScroll()) << "the drag still runs";
    EXPECT_EQ(GStrategyMain::mapDragFlag, 1);
    input(100, 100, false, true);
    EXPECT_FALSE(scene->calcMapScroll());
    EXPECT_EQ(GStrategyMain::mapDragFlag, 0);

    // A right drag elsewhere moves the map against the mouse, clamped.
    scroll(400, 200);
    input(300, 200, false, false, true, false);
    EXPECT_TRUE(scene->calcMapScroll());
    EXPECT_EQ(GStrategyMain::mapDragFlag, 1);
    input(310, 195, false, false, true, true);
    EXPECT_TRUE(scene->calcMapScroll());
    EXPECT_EQ(gameState.mapScrollX, 390);
    EXPECT_EQ(gameState.mapScrollY, 205);
    input(790, 195, false, false, true, true);
    EXPECT_TRUE(scene->calcMapScroll());
    EXPECT_EQ(gameState.mapScrollX, 0) << "clamped";
    input(900, 195, false, false, true, true);
    EXPECT_FALSE(scene->calcMapScroll()) << "outside the client area the drag ends";
    EXPECT_EQ(GStrategyMain::mapDragFlag, 0);
    EXPECT_EQ(gameState.mapScrollX, 0);

    // With the organisation view of a picked army open the map never scrolls.
    scene->corpsViewOpen = 1;
    input(650, 450, true, false);
    EXPECT_FALSE(scene->calcMapScroll());
}

TEST_F(MapViewTest, ADragEndsWhereverItsButtonComesUp)
{
    // With the view at (400, 200) the mini-map rectangle is (604, 425)-(704, 491).
    struct Case {
        const char* name;
        bool right;       // the button that drags
        int fromX, fromY; // where it goes down
        int upX, upY;     // where it is up again
        bool seen;        // false: it came up in a frame that did not scroll the map
    };
    const Case cases[] = {
        {"a right drag released over the mini-map", true, 300, 200, 650, 450, true},
        {"a right drag released on the map", true, 300, 200, 320, 210, true},
        {"a left drag of the rectangle released on the map", false, 650, 450, 300, 200, true},
        {"a left drag released over the rectangle", false, 650, 450, 660, 460, true},
        {"a right drag released unseen", true, 300, 200, 300, 200, false},
        {"a left drag released unseen, over the rectangle", false, 650, 450, 650, 450, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll(400, 200);
        input(c.fromX, c.fromY, !c.right, false, c.right, false);
        scene->calcMapScroll();
        ASSERT_EQ(GStrategyMain::mapDragFlag, 1);
        if (c.seen)
            input(c.upX, c.upY, false, !c.right, false, c.right);
        else
            input(c.upX, c.upY, false, false);
        scene->calcMapScroll();
        EXPECT_EQ(GStrategyMain::mapDragFlag, 0);

        // Back on the map with the buttons up, a province can be pointed at.
        input(200, 150, false, false);
        EXPECT_FALSE(scene->calcMapScroll());
        EXPECT_EQ(GStrategyMain::mapDragFlag, 0);
    }
}

TEST_F(MapViewTest, AScrollPositionAtTheIntsEndsShowsNothingAndADragFromThereStopsAtTheLimits)
{
    // As a loaded position is until the next frame's clamp: no square meets
    // the view, and a right drag moves from it into the limits.
    setPlacements({placement(1, 100, 100, 64), placement(2, 1800, 900, 80)});
    scene->raiseMarkPicture = rig.coordSheet(512, 512).release();
    scene->battleMarkPicture = rig.coordSheet(32, 512).release();
    struct Case {
        int x, y, dx, dy, wantX, wantY; // the mouse moves by (dx, dy), the map against it
    };
    const Case cases[] = {
        {INT32_MAX, INT32_MAX, -10, -10, 1088, 496},
        {INT32_MIN, INT32_MIN, 10, 10, 0, 0},
        {INT32_MAX, INT32_MIN, -10, 10, 1088, 0},
        {INT32_MIN, INT32_MAX, 10, -10, 0, 496},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        scroll(c.x, c.y);
        input(300, 200, false, false);
        EXPECT_EQ(scene->getMouseCountryNo(), 0);
        int x, y, sx, sy, w, h;
        EXPECT_FALSE(countries->getZoomCountryRect(1, x, y, sx, sy, w, h));
        rig.fill(0);
        scene->drawCorpsMark(1, 1, 0);
        scene->drawCorpsTargetMark(2, 1);
        countries->drawZoomCountryOverlay(1);
        int drawn = 0;
        for (int py = 0; py < 528; py += 4)
            for (int px = 0; px < 800; px += 4) drawn += rig.at(px, py) != 0u;
        EXPECT_EQ(drawn, 0);

        input(300, 200, false, false, true, false);
        scene->calcMapScroll();
        input(300 + c.dx, 200 + c.dy, false, false, true, true);
        EXPECT_TRUE(scene->calcMapScroll());
        EXPECT_EQ(gameState.mapScrollX, c.wantX);
        EXPECT_EQ(gameState.mapScrollY, c.wantY);
        input(300 + c.dx, 200 + c.dy, false, false, false, true);
        scene->calcMapScroll();
    }
}

// ---- picking

TEST_F(MapViewTest, PicksByTheVisiblePartOfEachMask)
{
    // Province 1 is cut by the view's left edge; 2 lies under it in the
    // table with no picture file; 3 has a picture but no mask; 80 is outside
    // the picture arrays.
    setPlacements({placement(1, 100, 300, 64), placement(2, 140, 300, 64), placement(3, 140, 300, 64),
                   placement(80, 140, 300, 64)});
    auto noMask = std::make_unique<GSprite>(nullptr, "");
    noMask->texture = plat::Texture::create(64, 64, plat::PixelFormat::A8R8G8B8).release();
    countries->setCountryImage(kZoomMaskSet, 1, maskSprite(64, [](int x, int) { return x >= 32; }).release());
    countries->setCountryImage(kZoomMaskSet, 2,
                               maskSprite(
                                   64, [](int, int) { return true; }, false)
                                   .release());
    countries->setCountryImage(kZoomMaskSet, 3, noMask.release());

    scroll(120, 250); // province 1's square starts 20 pixels left of the view
    struct Case {
        int x, y, want;
    };
    // Mask column 40 is at screen x 20; column 31 (x 11) is outside the mask's half.
    for (const Case& c : {Case{20, 60, 1}, Case{11, 60, 0}, Case{43, 60, 1}, Case{50, 60, 0}, Case{20, 200, 0}}) {
        input(c.x, c.y, false, false);
        EXPECT_EQ(scene->getMouseCountryNo(), c.want) << c.x << ", " << c.y;
    }
    // Cut at the top as well.
    scroll(120, 320);
    input(20, 2, false, false);
    EXPECT_EQ(scene->getMouseCountryNo(), 1);
    countries->setCountryImage(kZoomMaskSet, 1, nullptr);
    EXPECT_EQ(scene->getMouseCountryNo(), 0);
}

// ---- the mini-map and the marks

TEST_F(MapViewTest, MiniMapLeavesOutHousesPastSixteenAndBlinksThePlayersArmies)
{
    // Provinces 1..4 held by houses 2, 17, 20 and nobody; province 5 by house 2 with an army of the player.
    setBands({band(1, "甲", "一", 2), band(2, "乙", "二", 17), band(3, "丙", "三", 20), band(4, "丁", "四", 2)});
    setHouses({house(1), house(2), house(17), house(20)});
    setCountries({provinceHeldBy(1, 1, 2), provinceHeldBy(2, 2, 2), provinceHeldBy(3, 3, 2), country(4, "空"),
                  provinceHeldBy(5, 4, 2)});
    setPlacements({placement(1, 80, 80, 64), placement(2, 240, 80, 64), placement(3, 400, 80, 64),
                   placement(4, 560, 80, 64), placement(5, 720, 80, 64)});
    gameState.playerBossNo = 1;
    CorpsData army = zeroRecord<CorpsData>();
    army.ownerTouryou = 1;
    army.countryNo = 5;
    chara->setCorpsList({army});
    for (int colour = 1; colour <= 16; ++colour)
        for (int no = 1; no <= 5; ++no)
            countries->setCountryImage(kHqColourSetBase + colour, no, rig.coordSheet(16, 16).release());
    // Province n's square on the mini-map: placement x / 8 inside the drawing area.
    const int px = 800 - 256 + 10, py = 528 - 132 + 4;
    auto drawnAt = [&](int no) { return rig.at(px + 10 + 20 * (no - 1) + 1, py + 10 + 1) == coord(1, 1); };
    for (int blink : {0, 15}) {
        rig.fill(0);
        scene->hqBlinkFrame = blink;
        scene->drawHqMap();
        EXPECT_TRUE(drawnAt(1));
        EXPECT_FALSE(drawnAt(2)) << "house 17 has no mini-map colour";
        EXPECT_FALSE(drawnAt(3)) << "house 20 has no mini-map colour";
        EXPECT_FALSE(drawnAt(4)) << "nobody holds it";
        EXPECT_EQ(drawnAt(5), blink < 15) << "the player's army blinks";
    }
    // The view rectangle in opaque white.
    scroll(0, 0);
    scene->calcHqMapViewRect();
    rig.fill(0);
    scene->drawHqMap();
    EXPECT_EQ(rig.at(scene->hqViewRect[0] + 50, scene->hqViewRect[1]), 0xFFFFFFFFu);
}

TEST_F(MapViewTest, OneProvinceShowsItsRulerTheBadgeAndItsSharesNeutralFirst)
{
    // Province 1: house 3's band with 2 shares, a neutral band with 1, house 17's band with 1, a latent
    // band of house 2 and a band off stage. Province 2 is the capital (held by house 9), with shares too.
    BushidanData latent = band(4, "丁", "四", 2), offStage = band(5, "戊", "五", 2);
    latent.latent = 1;
    offStage.status = 0;
    setBands({band(1, "甲", "一", 3), band(2, "乙", "二", 0), band(3, "丙", "三", 17), latent, offStage,
              band(6, "己", "六", 3), band(7, "庚", "七", 25)});
    setHouses({house(1), house(2), house(3), house(9), house(17)});
    CountryData p1 = country(1, "一");
    // Band 7 supports a house number no table has (from a save): it shows no share.
    const int slots[][2] = {{3, 1}, {1, 2}, {2, 1}, {4, 3}, {5, 3}, {7, 2}};
    for (int i = 0; i < 6; ++i) {
        p1.bushidanSlot[i].bushidanNo = static_cast<std::int16_t>(slots[i][0]);
        p1.bushidanSlot[i].share = static_cast<std::int16_t>(slots[i][1]);
    }
    setCountries({p1, provinceHeldBy(2, 6, 3)});
    countries->setYamashiroCountryNo(2);
    gameState.yamashiroHoldTouryou = 9;
    gameState.playerBossNo = 1;
    chara->setTouryouAlly(3, 1);
    chara->setTouryouVassal(1, 9);
    auto badges = rig.coordSheet(32, 64);
    countries->mapLordSprite = rig.coordSheet(512, 128).release();
    setDrawHelperPicture("GRP\\AllyMark.kds", badges.get());

    const CountryPictData pl = placement(1, 0, 0, 64);
    rig.fill(0);
    countries->drawZoomCountry(1, 100, 50, pl);
    // House 3's lord cell at the lord offset, the ally badge at +(46, 8).
    EXPECT_EQ(rig.at(110, 53), coord(128, 0));
    EXPECT_EQ(rig.at(110 + 46, 53 + 8), coord(0, 0));
    // Shares 8 pixels apart in house order, the neutral band first: neutral, 3, 3; houses 17 and 25 and
    // the latent and off-stage bands show none.
    const int sx = 102, sy = 90;
    EXPECT_EQ(rig.at(sx, sy), coord(0, 64));
    EXPECT_EQ(rig.at(sx + 8, sy), coord(16 * 3, 64));
    EXPECT_EQ(rig.at(sx + 16, sy), coord(16 * 3, 64));
    EXPECT_EQ(rig.at(sx + 24 + 7, sy), coord(16 * 3 + 15, 64)) << "the last icon's right half";
    EXPECT_EQ(rig.at(sx + 40, sy), 0u);

    // The capital: its holder's cell and the vassal badge (the player is his lord), no shares.
    rig.fill(0);
    countries->drawZoomCountry(2, 100, 50, placement(2, 0, 0, 64));
    EXPECT_EQ(rig.at(110, 53), coord(0, 32)) << "house 9: row 1, column 0";
    EXPECT_EQ(rig.at(110 + 46, 53 + 8), coord(0, 24));
    EXPECT_EQ(rig.at(sx, sy), 0u);

    // A ruler past the sheet's sixteen: no lord cell.
    setBands({band(1, "甲", "一", 17)});
    setCountries({provinceHeldBy(1, 1, 2)});
    rig.fill(0);
    countries->drawZoomCountry(1, 100, 50, pl);
    EXPECT_EQ(rig.at(110, 53), 0u);
    EXPECT_EQ(rig.at(sx, sy), 0u);
}

TEST_F(MapViewTest, ArmyAndTargetMarksByHouseFrameAndMove)
{
    setPlacements({placement(1, 100, 100, 64), placement(2, 1500, 100, 64)});
    scene->raiseMarkPicture = rig.coordSheet(512, 512).release();
    scene->raiseMark2Picture = rig.coordSheet(1024, 512).release();
    scene->battleMarkPicture = rig.coordSheet(32, 512).release();
    scroll(50, 60);
    const int mx = 100 - 50 + 4, my = 100 - 60 + 6;
    struct Case {
        int owner, moved, animFrame, srcX, srcY; // srcX < 0: nothing drawn
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0},   {10, 0, 14, 64 * 6, 64}, {8, 1, 27, 64 * 3, 64 * 7}, {16, 0, 399, 64 * 5, 64 * 7},
        {17, 0, 0, -1, 0}, {0, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        rig.fill(0);
        scene->animFrame = c.animFrame;
        scene->drawCorpsMark(1, c.owner, c.moved);
        EXPECT_EQ(rig.at(mx, my), c.srcX < 0 ? 0u : coord(c.srcX, c.srcY)) << c.owner;
        rig.fill(0);
        scene->drawCorpsTargetMark(1, c.owner);
        EXPECT_EQ(rig.at(mx, my), c.srcX < 0 ? 0u : coord(0, 32 * (c.owner - 1))) << c.owner;
    }
    // Out of view, or no province: nothing.
    rig.fill(0);
    scene->drawCorpsMark(2, 1, 0);
    scene->drawCorpsMark(7, 1, 0);
    for (int x = 0; x < 800; x += 16) EXPECT_EQ(rig.at(x, 100 - 60 + 6), 0u);

    // Two armies in one province: the later one in the table lies on top.
    CorpsData a = zeroRecord<CorpsData>(), b = zeroRecord<CorpsData>();
    a.ownerTouryou = 2, a.countryNo = 1, a.targetCountryNo = 2;
    b.ownerTouryou = 3, b.countryNo = 1;
    chara->setCorpsList({a, b});
    scene->animFrame = 0;
    rig.fill(0);
    gameState.phaseNo = -1;
    scene->drawCorpsMarks(2);
    EXPECT_EQ(rig.at(mx, my), coord(0, 64 * 2));
}

// ---- the system-menu frame

TEST_F(MapViewTest, SystemMenuFrameIsCentredAndNeverShownInATinyWindow)
{
    auto dialog = rig.coordSheet(512, 512);
    setDrawHelperPicture("GRP\\DialogWin.kds", dialog.get());
    scene->initSystemMenuPos();
    EXPECT_EQ(GStrategyMain::systemMenuX, 304);
    EXPECT_EQ(GStrategyMain::systemMenuY, 136);
    rig.fill(0);
    scene->drawSystemMenuFrame();
    struct Tile {
        int x, y, srcX;
    };
    const Tile tiles[] = {{0, 0, 0},      {32, 0, 32},    {64, 0, 64},     {96, 0, 96},
                          {128, 0, 32},   {160, 0, 128},  {0, 32, 160},    {32, 96, 192},
                          {96, 192, 192}, {160, 64, 224}, {0, 224, 256},   {32, 224, 288},
                          {64, 224, 320}, {96, 224, 352}, {128, 224, 288}, {160, 224, 384}};
    for (const Tile& t : tiles) EXPECT_EQ(rig.at(304 + t.x, 136 + t.y), coord(t.srcX, 0)) << t.x << ", " << t.y;
    EXPECT_EQ(rig.at(303, 136), 0u);
    EXPECT_EQ(rig.at(304 + 192, 136), 0u);

    game->clientW = 100;
    scene->initSystemMenuPos();
    rig.fill(0);
    scene->drawSystemMenuFrame();
    for (int y = 0; y < 528; y += 8)
        for (int x = 0; x < 800; x += 8) ASSERT_EQ(rig.at(x, y), 0u);
}

// The raise's choice panel is the same frame with two middle rows: 192 x 128.
TEST_F(MapViewTest, TheChoicePanelFrameHasTwoMiddleRows)
{
    auto dialog = rig.coordSheet(512, 512);
    setDrawHelperPicture("GRP\\DialogWin.kds", dialog.get());
    rig.fill(0);
    drawMenuFrame(304, 200, 2);
    EXPECT_EQ(rig.at(304, 200), coord(0, 0));
    EXPECT_EQ(rig.at(304, 200 + 64), coord(160, 0));
    EXPECT_EQ(rig.at(304 + 32, 200 + 96), coord(288, 0));
    EXPECT_EQ(rig.at(304 + 160, 200 + 96), coord(384, 0));
    EXPECT_EQ(rig.at(304 + 191, 200 + 127), coord(384 + 31, 31));
    EXPECT_EQ(rig.at(304, 200 + 128), 0u);
    EXPECT_EQ(rig.at(304 + 192, 200), 0u);
}

} // namespace
