// The overview windows as a player reaches them: scenario 1 as house head 1,
// the system menu opened on his turn, and every step a scripted click or key
// on whole frames.
#include "strategy/TurnFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataText.h"
#include "gfx/GSprite.h"
#include "harness/Golden.h"
#include "platform/SjLiteral.h"
#include "strategy/GBushidanList.h"
#include "strategy/GHqMapWindow.h"
#include "strategy/GLordInfoWindow.h"
#include "support/TextRecorder.h"

using namespace turntest;

namespace {

class OverviewFromMenu : public TurnGame {
protected:
    OverviewFromMenu() { quietWorld = true; }
    void SetUp() override
    {
        TurnGame::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        start(0, 1);
        game().loadPlayerTouryouImages(); // the status bar's face, as the house-head selection loads it
        ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 200, false));
    }

    // Opens system-menu button i (0 house-head information, 1 overview map).
    void openWindow(int i, int mode)
    {
        chooseFromMenu(i);
        ASSERT_EQ(gameState.menuMode, mode);
    }
    // A client point on the province's overview-map mask.
    void pointOn(int countryNo, int& x, int& y)
    {
        GSprite* mask = game().getWideCountryMaskImage(countryNo);
        ASSERT_NE(mask, nullptr);
        const CountryPictData p = game().getCountryPictData(countryNo);
        for (int row = p.widePos[2] / 2; row < p.widePos[2]; ++row)
            for (int col = 0; col < p.widePos[2]; ++col)
                if (mask->maskBit(col, row)) {
                    x = (clientW - 768) / 2 + p.widePos[0] + col;
                    y = (clientH - 512) / 2 + p.widePos[1] + row;
                    return;
                }
        FAIL() << "province " << countryNo << " has no mask pixel";
    }
    // The first land province by table order, not the capital, whose
    // dominant house head is (other false) or is not (other true) house 1.
    int landProvince(bool other)
    {
        for (int i = 1; i < game().getCountryNum(); ++i) {
            const CountryData c = game().getCountryDataByIndex(i);
            if (c.countryNo <= 0 || c.seaArea == 1 || c.countryNo == game().getYamashiroCountryNo()) continue;
            const int d = game().getCountryDominantTouryou(c.countryNo);
            if (d > 0 && (d != 1) == other) return c.countryNo;
        }
        return 0;
    }
    int seaProvince()
    {
        for (int i = 1; i < game().getCountryNum(); ++i) {
            const CountryData c = game().getCountryDataByIndex(i);
            if (c.countryNo > 0 && c.seaArea == 1) return c.countryNo;
        }
        return 0;
    }
    // The list's row numbers, by value (the rows are byte-packed).
    static std::vector<int> listed()
    {
        std::vector<int> v;
        for (const BushidanListData& r : GBushidanList::rows) v.push_back(int{r.bushidanNo});
        return v;
    }
    // The texts one frame draws (its pictures go to the screen as always).
    std::vector<std::string> frameTexts()
    {
        testenv::TextRecorder recorder;
        GGraphics* screen = pGraphics;
        pGraphics = &recorder;
        h->frames();
        pGraphics = screen;
        std::vector<std::string> texts;
        for (const testenv::TextCall& c : recorder.calls) texts.push_back(c.text);
        return texts;
    }
    static bool holds(const std::vector<std::string>& texts, const std::string& t)
    {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
};

TEST_F(OverviewFromMenu, TheMapWindowListsTheBandsOfALandProvince)
{
    openWindow(1, 4);
    GHqMapWindow& w = *main().hqMapWindow;
    EXPECT_EQ(w.state, 1);

    // The capital and a sea area stay hovered with their panel and open no list.
    for (int no : {game().getYamashiroCountryNo(), seaProvince()}) {
        SCOPED_TRACE(no);
        int x = 0, y = 0;
        pointOn(no, x, y);
        h->click(x, y);
        EXPECT_EQ(w.hoveredCountryNo, no);
        EXPECT_EQ(w.state, 1);
        EXPECT_EQ(gameState.menuMode, 4);
    }

    // A land province lists its active bands in slot order, landless first.
    const int land = landProvince(false);
    ASSERT_GT(land, 0);
    int x = 0, y = 0;
    pointOn(land, x, y);
    h->click(x, y);
    ASSERT_EQ(w.state, 2);
    std::vector<int> expected, landless;
    for (const CountryBushidanSlotData& s : game().getCountryData(land).bushidanSlot) {
        const BushidanData b = game().getBushidanData(s.bushidanNo);
        if (s.bushidanNo <= 0 || b.bushidanNo <= 0 || b.status != 1) continue;
        (b.homeCountry == 0 ? landless : expected).push_back(b.bushidanNo);
    }
    expected.insert(expected.begin(), landless.begin(), landless.end());
    EXPECT_EQ(listed(), expected);

    // Esc closes the list, a second Esc the window; the turn goes on.
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(w.state, 1);
    EXPECT_EQ(gameState.menuMode, 4);
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_TRUE(playersTurn());
}

TEST_F(OverviewFromMenu, TheLeaderWindowListsHouseOneOnFivePagesThatWrapAndSort)
{
    openWindow(0, 3);
    GLordInfoWindow& w = *main().lordInfoWindow;
    EXPECT_EQ(w.pickedTouryouNo, 1);

    // Enter lists the player's bands wherever the pointer is.
    h->mouse(5, 5);
    h->key(plat::VK_RETURN);
    h->frames();
    ASSERT_EQ(w.state, 2);
    EXPECT_EQ(GBushidanList::pageNum, 5);
    EXPECT_EQ(GBushidanList::page, 1);
    for (const BushidanListData& r : GBushidanList::rows) EXPECT_EQ(int{r.supportTouryou}, 1);

    // The pages wrap by button and by the wheel over the rows.
    clickButton(GBushidanList::prevButton);
    EXPECT_EQ(GBushidanList::page, 5);
    clickButton(GBushidanList::nextButton);
    EXPECT_EQ(GBushidanList::page, 1);
    h->mouse(GBushidanList::listX + 100, GBushidanList::listY + 60);
    h->frames();
    h->wheelNotches(1);
    h->frames();
    EXPECT_EQ(GBushidanList::page, 5);
    h->wheelNotches(-1);
    h->frames();
    EXPECT_EQ(GBushidanList::page, 1);

    // 武威 sorts the whole list, larger first, and lights its header.
    clickButton(GBushidanList::headerButton[5]);
    EXPECT_EQ(GBushidanList::headerButton[5].getState(), BTN_HIGHLIGHT);
    for (std::size_t i = 1; i < GBushidanList::rows.size(); ++i)
        EXPECT_GE(int{GBushidanList::rows[i - 1].martialPrestige}, int{GBushidanList::rows[i].martialPrestige});

    // Esc closes the list, a second Esc the window.
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(w.state, 1);
    EXPECT_EQ(gameState.menuMode, 3);
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
}

TEST_F(OverviewFromMenu, AnotherHousesProvinceShowsItsRelationAndListsThatHouse)
{
    openWindow(0, 3);
    GLordInfoWindow& w = *main().lordInfoWindow;
    const int p = landProvince(true);
    ASSERT_GT(p, 0);
    const int house = game().getCountryDominantTouryou(p);
    int x = 0, y = 0;
    pointOn(p, x, y);

    // Hovered: that house head's card toward the picked one, house 1.
    h->mouse(x, y);
    h->frames();
    EXPECT_EQ(w.hoveredTouryouNo, house);
    std::vector<std::string> texts = frameTexts();
    EXPECT_TRUE(holds(texts, "との関係"_sj));
    EXPECT_TRUE(holds(texts, fieldFullName(game().getTouryouBushidanData(house))));
    // Off the map: the picked house head's own card, without the relation.
    h->mouse(5, 5);
    h->frames();
    texts = frameTexts();
    EXPECT_FALSE(holds(texts, "との関係"_sj));
    EXPECT_TRUE(holds(texts, fieldFullName(game().getTouryouBushidanData(1))));

    // A click picks him; the list button lists his bands.
    h->click(x, y);
    EXPECT_EQ(w.pickedTouryouNo, house);
    clickButton(w.listButton);
    ASSERT_EQ(w.state, 2);
    ASSERT_FALSE(GBushidanList::rows.empty());
    for (const BushidanListData& r : GBushidanList::rows) EXPECT_EQ(int{r.supportTouryou}, house);
}

} // namespace

namespace {

// Each window with a province under the pointer and each list with a
// hovered row, at the smallest client size and a larger one.
class OverviewScreens : public OverviewFromMenu {
protected:
    void screens(const std::string& size)
    {
        const std::string data = KADREL_TEST_DATA;
        auto shot = [&](const std::string& name) {
            testenv::expectGoldenScreen(data, name + "_" + size, game().graphics->backBuffer());
        };
        auto hoverRow = [&](int row) {
            h->mouse(GBushidanList::listX + 100, GBushidanList::listY + 36 + 16 * row);
            h->frames(2);
        };
        // The card's figure animates by a process-wide counter: the same frame whatever ran before.
        GSceneBase::bandCardAnimCount = 0;
        int x = 0, y = 0;
        pointOn(landProvince(false), x, y);

        openWindow(1, 4);
        h->mouse(x, y);
        h->frames(2);
        shot("overview_map_hover");
        h->click(x, y);
        ASSERT_EQ(main().hqMapWindow->state, 2);
        hoverRow(1);
        shot("overview_map_list");
        h->key(plat::VK_ESCAPE);
        h->frames();
        h->key(plat::VK_ESCAPE);
        h->frames();

        openWindow(0, 3);
        pointOn(landProvince(true), x, y);
        h->mouse(x, y);
        h->frames(2);
        shot("leader_info_hover");
        h->key(plat::VK_RETURN);
        h->frames();
        ASSERT_EQ(main().lordInfoWindow->state, 2);
        hoverRow(2);
        shot("leader_info_list");
    }
};

class LargeOverviewScreens : public OverviewScreens {
protected:
    LargeOverviewScreens()
    {
        clientW = 1024;
        clientH = 768;
    }
};

TEST_F(OverviewScreens, At800x528) { screens("800x528"); }

TEST_F(LargeOverviewScreens, At1024x768) { screens("1024x768"); }

} // namespace
