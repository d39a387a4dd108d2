// The overview map window and the house-head information window, driven
// frame by frame on the whole root with the generated scenario 1 started as
// house head 1.
#include <gtest/gtest.h>

#include <memory>

#include "app/GGame.h"
#include "data/GameState.h"
#include "frontend/GStartMenu.h"
#include "gfx/GSprite.h"
#include "strategy/GBushidanList.h"
#include "strategy/GHqMapWindow.h"
#include "strategy/GLordInfoWindow.h"
#include "strategy/GStrategyMain.h"
#include "ui/ScenarioOneFixture.h"

namespace {

class OverviewWindowTest : public ScenarioOneTest {
protected:
    void SetUp() override
    {
        ScenarioOneTest::SetUp();
        if (!ready()) return;
        gameState.playerBossNo = 1;
        game().loadPlayerTouryouImages();
        game().initNewGame();
        game().strategyMain->init();
        ASSERT_NE(main().hqMapWindow, nullptr);
        ASSERT_NE(main().lordInfoWindow, nullptr);
    }
    void TearDown() override
    {
        GSceneBase::keyEsc = GSceneBase::keyEnter = 0;
        GBushidanList::rows.clear();
        ScenarioOneTest::TearDown();
    }
    GStrategyMain& main() { return *game().strategyMain; }

    // One frame of a window with the pointer at (x, y).
    template <typename Window> void frame(Window& w, int x, int y, bool click, bool esc = false, bool enter = false)
    {
        GSceneBase::mouseMove = x != GSceneBase::mouseX || y != GSceneBase::mouseY;
        GSceneBase::mouseX = x;
        GSceneBase::mouseY = y;
        GSceneBase::keyEsc = esc;
        GSceneBase::keyEnter = enter;
        w.calc(click);
        GSceneBase::keyEsc = GSceneBase::keyEnter = 0;
    }
    // A client point on the province's overview-map mask, with the dialog at 800 x 528.
    bool pointOn(int countryNo, int& x, int& y)
    {
        GSprite* mask = game().getWideCountryMaskImage(countryNo);
        const CountryPictData p = game().getCountryPictData(countryNo);
        if (!mask) return false;
        for (int row = p.widePos[2] / 2; row < p.widePos[2]; ++row)
            for (int col = 0; col < p.widePos[2]; ++col)
                if (mask->maskBit(col, row)) {
                    x = (800 - 768) / 2 + p.widePos[0] + col;
                    y = (528 - 512) / 2 + p.widePos[1] + row;
                    return true;
                }
        return false;
    }
    // The first province by table order that is land or sea and not the capital,
    // held by a house head other than `notHeldBy` when given.
    int province(bool sea, int notHeldBy = -1)
    {
        for (int i = 1; i < game().getCountryNum(); ++i) {
            const CountryData c = game().getCountryDataByIndex(i);
            if (c.countryNo <= 0 || (c.seaArea == 1) != sea || c.countryNo == game().getYamashiroCountryNo()) continue;
            const int d = game().getCountryDominantTouryou(c.countryNo);
            if (notHeldBy >= 0 && (d <= 0 || d == notHeldBy)) continue;
            return c.countryNo;
        }
        return 0;
    }
};

TEST_F(OverviewWindowTest, TheMapWindowListsALandProvinceOnly)
{
    GHqMapWindow& w = *main().hqMapWindow;
    w.init();
    EXPECT_EQ(w.state, 1);
    EXPECT_EQ(w.closed, 0);
    const int capital = game().getYamashiroCountryNo(), sea = province(true), land = province(false);
    ASSERT_GT(capital, 0);
    ASSERT_GT(sea, 0);
    ASSERT_GT(land, 0);

    // The capital and a sea area stay hovered and open no list.
    for (int no : {capital, sea}) {
        int x, y;
        ASSERT_TRUE(pointOn(no, x, y)) << no;
        frame(w, x, y, false);
        frame(w, x, y, true);
        EXPECT_EQ(w.hoveredCountryNo, no);
        EXPECT_EQ(w.state, 1) << no;
    }
    // Off every province nothing is hovered; the close button is no province.
    frame(w, 700, 20, false);
    EXPECT_EQ(w.hoveredCountryNo, 0);

    // A land province lists its active bands.
    int x, y;
    ASSERT_TRUE(pointOn(land, x, y));
    frame(w, x, y, false);
    frame(w, x, y, true);
    ASSERT_EQ(w.state, 2);
    const CountryData c = game().getCountryData(land);
    std::size_t active = 0;
    for (const CountryBushidanSlotData& s : c.bushidanSlot)
        if (s.bushidanNo > 0 && game().getBushidanData(s.bushidanNo).status == 1) ++active;
    EXPECT_GT(active, 0u);
    EXPECT_EQ(GBushidanList::rows.size(), active);
    EXPECT_EQ(GBushidanList::mapPlate, w.mapPlate);

    // Esc closes the list, a second one the window.
    frame(w, x, y, false, true);
    EXPECT_EQ(w.state, 1);
    EXPECT_EQ(w.closed, 0);
    frame(w, x, y, false, true);
    EXPECT_EQ(w.closed, 1);

    // The plate is made once and loaded again in place at the next opening.
    GSprite* plate = w.mapPlate;
    w.init();
    EXPECT_EQ(w.mapPlate, plate);
    EXPECT_EQ(w.closed, 0);
    EXPECT_EQ(w.hoveredCountryNo, 0);
}

TEST_F(OverviewWindowTest, TheLeaderWindowPicksAHouseHeadAndListsHisBands)
{
    GLordInfoWindow& w = *main().lordInfoWindow;
    w.init();
    EXPECT_EQ(w.pickedTouryouNo, 1);

    // Enter lists the picked house head's bands wherever the pointer is.
    frame(w, 5, 5, false, false, true);
    ASSERT_EQ(w.state, 2);
    std::size_t supporters = 0;
    for (int i = 1; i < game().getBushidanNum(); ++i) {
        const BushidanData b = game().getBushidanDataByIndex(i);
        supporters += b.bushidanNo > 0 && b.status == 1 && b.supportTouryou == 1;
    }
    EXPECT_EQ(GBushidanList::rows.size(), supporters);
    for (const BushidanListData& r : GBushidanList::rows) EXPECT_EQ(int{r.supportTouryou}, 1);
    EXPECT_EQ(GBushidanList::touryouPicture, w.touryouPicture);
    ASSERT_NE(w.touryouPicture, nullptr);
    frame(w, 5, 5, false, true);
    EXPECT_EQ(w.state, 1);

    // Pointing at another house's province hovers its house head; a click picks him.
    const int other = province(false, 1);
    ASSERT_GT(other, 0);
    const int house = game().getCountryDominantTouryou(other);
    int x, y;
    ASSERT_TRUE(pointOn(other, x, y));
    frame(w, x, y, false);
    EXPECT_EQ(w.hoveredCountryNo, other);
    EXPECT_EQ(w.hoveredTouryouNo, house);
    EXPECT_EQ(w.pickedTouryouNo, 1);
    frame(w, x, y, true);
    EXPECT_EQ(w.pickedTouryouNo, house);
    // The pick survives the pointer leaving and the list; the list button lists him.
    frame(w, 5, 5, false);
    EXPECT_EQ(w.hoveredTouryouNo, 0);
    EXPECT_EQ(w.pickedTouryouNo, house);
    int bx = w.listButton.baseX + w.listButton.offsetX + 10, by = w.listButton.baseY + w.listButton.offsetY + 10;
    frame(w, bx, by, false);
    frame(w, bx, by, true);
    ASSERT_EQ(w.state, 2);
    ASSERT_FALSE(GBushidanList::rows.empty());
    for (const BushidanListData& r : GBushidanList::rows) EXPECT_EQ(int{r.supportTouryou}, house);

    // Close the list; the window's close button closes it; the next opening
    // picks the player's house head again.
    frame(w, bx, by, false, true);
    bx = w.closeButton.baseX + w.closeButton.offsetX + 10;
    by = w.closeButton.baseY + w.closeButton.offsetY + 10;
    frame(w, bx, by, false);
    EXPECT_EQ(w.closed, 0);
    frame(w, bx, by, true);
    EXPECT_EQ(w.closed, 1);
    w.init();
    EXPECT_EQ(w.pickedTouryouNo, 1);
}

TEST_F(OverviewWindowTest, TheLeaderWindowPassesOverUnheldProvinces)
{
    GLordInfoWindow& w = *main().lordInfoWindow;
    w.init();
    // A land province whose bands all turn neutral has no house head.
    const int p = province(false);
    CountryData c = game().getCountryData(p);
    for (const CountryBushidanSlotData& s : c.bushidanSlot) {
        if (s.bushidanNo <= 0) continue;
        BushidanData b = game().getBushidanData(s.bushidanNo);
        b.supportTouryou = 0;
        game().setBushidanData(b.bushidanNo, b);
    }
    ASSERT_EQ(game().getCountryDominantTouryou(p), 0);
    int x, y;
    ASSERT_TRUE(pointOn(p, x, y));
    frame(w, x, y, false);
    frame(w, x, y, true);
    EXPECT_EQ(w.hoveredCountryNo, 0);
    EXPECT_EQ(w.hoveredTouryouNo, 0);
    EXPECT_EQ(w.pickedTouryouNo, 1);

    // The capital answers with its holder, whatever its shares.
    const int capital = game().getYamashiroCountryNo();
    gameState.yamashiroHoldTouryou = 3;
    ASSERT_TRUE(pointOn(capital, x, y));
    frame(w, x, y, false);
    EXPECT_EQ(w.hoveredCountryNo, capital);
    EXPECT_EQ(w.hoveredTouryouNo, 3);
    game().eventControlMode = 1;
    game().evControlYamashiroHold = 2;
    frame(w, x, y, false);
    EXPECT_EQ(w.hoveredTouryouNo, 2);
}

} // namespace
