// The province information panel and a province on the overview map, on the
// whole root with the generated scenario 1 started: a province whose band
// slots are set up here, pictures replaced by coordinate sheets on a plain
// panel, so each mark shows where it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ScenarioScreenFixture.h"
#include "UiRig.h"
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/GameState.h"
#include "frontend/GStartMenu.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "harness/GameHarness.h"
#include "platform/ImageDecode.h"
#include "platform/SjLiteral.h"
#include "platform/Texture.h"
#include "ui/DrawHelpers.h"

using uitest::coord;
using uitest::sheet;

namespace {

constexpr std::uint32_t kPanel = 0xFF102030;
constexpr std::uint32_t kNameColour = 0xFF361D0B; // (54, 29, 11)
constexpr std::uint32_t kArmyColour = 0xFFF26522; // (242, 101, 34)

class PanelTest : public ScenarioScreenTest {
protected:
    void SetUp() override
    {
        ScenarioScreenTest::SetUp();
        if (!ready()) return;
        GGraphics& g = *h->game().graphics;
        panel = sheet(g, 512, 512, false, kPanel);
        dialog = sheet(g, 512, 512, true);
        plates = sheet(g, 64, 512, true);
        lord = sheet(g, 512, 128, true);
        anchor = sheet(g, 64, 64, true);
        shade = sheet(g, 256, 16, true);
        setDrawHelperPicture("GRP\\countryPanel.kds", panel.get());
        setDrawHelperPicture("GRP\\DialogWin.kds", dialog.get());
        setDrawHelperPicture("GRP\\LoadPlateSmall.kds", plates.get());
        setDrawHelperPicture("GRP\\MapLord.kds", lord.get());
        setDrawHelperPicture("GRP\\AnchorMark.kds", anchor.get());
        setDrawHelperPicture("GRP\\BrokenShade.kds", shade.get());
    }
    bool allPanel(int x, int y, int w, int hgt) { return countNot(x, y, w, hgt) == 0; }
    int countNot(int x, int y, int w, int hgt)
    {
        int n = 0;
        for (int j = y; j < y + hgt; ++j)
            for (int i = x; i < x + w; ++i) n += at(i, j) != kPanel;
        return n;
    }
    // The first province by table order that is land (sea false) or sea, and not the capital.
    int findProvince(bool sea)
    {
        for (int i = 1; i < game().getCountryNum(); ++i) {
            const CountryData c = game().getCountryDataByIndex(i);
            if (c.countryNo > 0 && (c.seaArea != 0) == sea && c.countryNo != game().getYamashiroCountryNo())
                return c.countryNo;
        }
        return 0;
    }

    std::unique_ptr<GSprite> panel, dialog, plates, lord, anchor, shade;
};

TEST_F(PanelTest, BandRowsMarksAndTheSoldierCount)
{
    const int p = findProvince(false);
    ASSERT_GT(p, 0);
    gameState.playerBossNo = 1;

    // Seven bands in the province's slots: six on stage (one of them latent)
    // and one not yet on stage.
    struct Band {
        int status, support, share, goodwill;
        bool latent, navy, inArmy;
    };
    const Band bands[7] = {
        {1, 2, 2, 95, false, false, true},   // row 0: in an army, best face
        {1, 17, 9, 10, false, false, false}, // row 1: a house head past the sheets
        {0, 3, 4, 50, false, false, false},  // not on stage: no row, no shares
        {1, 0, 5, 30, false, true, false},   // row 2: neutral, three marks, anchor
        {1, 4, 3, 69, true, false, false},   // row 3: latent: shaded, no shares
        {1, 5, 1, 89, false, false, false},  // row 4
        {1, 6, 1, 70, false, false, false},  // row 5: the right column
    };
    CountryData country = game().getCountryData(p);
    for (auto& slot : country.bushidanSlot) slot = {};
    CorpsData corps{};
    int expectedShares = 0;
    for (int i = 0; i < 7; ++i) {
        BushidanData b = game().getBushidanDataByIndex(i + 1);
        ASSERT_GT(b.bushidanNo, 0);
        b.status = static_cast<std::int16_t>(bands[i].status);
        b.supportTouryou = static_cast<std::int16_t>(bands[i].support);
        b.goodwill[0] = static_cast<std::int16_t>(bands[i].goodwill);
        b.latent = bands[i].latent ? 1 : 0;
        b.navy = bands[i].navy ? 1 : 0;
        game().setBushidanData(b.bushidanNo, b);
        country.bushidanSlot[i].bushidanNo = b.bushidanNo;
        country.bushidanSlot[i].share = static_cast<std::int16_t>(bands[i].share);
        if (bands[i].status == 1 && !bands[i].latent) expectedShares += bands[i].share;
        if (bands[i].inArmy) corps.callUp[5].bushidanNo = b.bushidanNo;
    }
    game().setCountryData(p, country);
    game().addCorps(corps);

    clear();
    GSceneBase::calcDialogPos();
    ASSERT_EQ(GSceneBase::dialogX, 16);
    GSceneBase::drawCountryInfo(p, false);
    const int ox = 16 + 8, oy = 8 + 344;
    // The two background parts.
    EXPECT_EQ(at(ox, oy), kPanel);
    EXPECT_EQ(at(16 + 520 + 239, oy + 159), kPanel);

    struct Row {
        int band, row;
    };
    const Row rows[] = {{0, 0}, {1, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE("band " + std::to_string(r.band));
        const Band& b = bands[r.band];
        const int cx = ox + (r.row < 5 ? 0 : 256), y = oy + 20 * (r.row % 5);
        // The face by goodwill toward the player.
        const int level = b.goodwill < 30 ? 0 : b.goodwill < 50 ? 1 : b.goodwill < 70 ? 2 : b.goodwill < 90 ? 3 : 4;
        EXPECT_EQ(at(cx + 128, y + 60), coord(level * 16, 272));
        if (b.support > 16) {
            // No plate and no share marks for a house head the sheets have no cell for.
            EXPECT_EQ(at(cx + 144, y + 58), kPanel);
            EXPECT_EQ(at(cx + 190, y + 64), kPanel);
        } else {
            EXPECT_EQ(at(cx + 144, y + 58), coord(0, b.support > 0 ? 20 * (b.support - 1) : 320));
            const int marks = std::min(b.share, 3);
            EXPECT_EQ(at(cx + 184 + 8 * (marks - 1), y + 56), coord(16 * b.support, 64));
            if (!b.navy) {
                EXPECT_EQ(at(cx + 184 + 8 * marks + 8, y + 64), kPanel);
            }
        }
        if (b.navy) {
            EXPECT_EQ(at(cx + 216, y + 56), coord(0, 32));
        }
        if (b.latent) {
            EXPECT_EQ(at(cx + 8, y + 60), coord(0, 0));
            EXPECT_EQ(at(cx + 127, y + 75), coord(119, 15));
        } else {
            // The name in its colour: orange while the band is in an army.
            EXPECT_EQ(holds(cx + 8, y + 60, 112, 18, kArmyColour), b.inArmy);
            EXPECT_EQ(holds(cx + 8, y + 60, 112, 18, kNameColour), !b.inArmy);
        }
    }
    // No row past row 5 in the right column.
    EXPECT_TRUE(allPanel(ox + 256 + 8, oy + 80, 112, 18));

    // The soldier count: this panel's own share sum (bands on stage, not
    // latent) times 360, drawn as the same text on a clean panel would be.
    ASSERT_EQ(expectedShares, 2 + 9 + 5 + 1 + 1);
    std::vector<std::uint32_t> drawn;
    for (int j = oy + 34; j < oy + 52; ++j)
        for (int i = ox + 192; i < ox + 320; ++i) drawn.push_back(at(i, j));
    clear();
    GSceneBase::drawCountryInfo(0, false); // the background only
    char text[32];
    std::snprintf(text, sizeof text, "%5d人"_sj, expectedShares * 360);
    game().graphics->drawText(ox + 192, oy + 34, "最大兵"_sj, GTEXT_LEFT, 16, 54, 29, 11);
    game().graphics->drawText(ox + 256, oy + 34, text, GTEXT_LEFT, 16, 54, 29, 11);
    std::vector<std::uint32_t> expected;
    for (int j = oy + 34; j < oy + 52; ++j)
        for (int i = ox + 192; i < ox + 320; ++i) expected.push_back(at(i, j));
    EXPECT_TRUE(drawn == expected);
    EXPECT_GT(countNot(ox + 256, oy + 34, 64, 18), 0);

    // In the bottom form the panel lies on the client's last 160 rows.
    clear();
    GSceneBase::drawCountryInfo(p, true);
    EXPECT_EQ(at(0, 528 - 160), kPanel);
    EXPECT_EQ(at(128, 528 - 160 + 60), coord(4 * 16, 272));
}

TEST_F(PanelTest, CapitalShowsItsNameAndHolderOnly)
{
    const int capital = game().getYamashiroCountryNo();
    ASSERT_GT(capital, 0);
    const int ox = 16 + 8, oy = 8 + 344;
    GSceneBase::calcDialogPos();
    struct Case {
        int holder, eventControl, evHolder, shows; // shows: the emblem's house head, 0 none
    };
    const Case cases[] = {{3, 0, 0, 3}, {9, 0, 0, 9},   {16, 0, 0, 16}, {17, 0, 0, 0},
                          {0, 0, 0, 0}, {3, 1, 10, 10}, {3, 1, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.holder) + " " + std::to_string(c.evHolder));
        gameState.yamashiroHoldTouryou = c.holder;
        game().eventControlMode = static_cast<std::uint8_t>(c.eventControl);
        game().evControlYamashiroHold = c.evHolder;
        clear();
        GSceneBase::drawCountryInfo(capital, false);
        if (c.shows)
            EXPECT_EQ(at(ox + 112, oy + 22), coord((c.shows - 1) % 8 * 64, (c.shows - 1) / 8 * 32));
        else
            EXPECT_EQ(at(ox + 112 + 60, oy + 22 + 2), kPanel);
        // The name, and no soldier count or band rows.
        EXPECT_GT(countNot(ox + 16, oy + 24, 64, 26), 0);
        EXPECT_TRUE(allPanel(ox + 192, oy + 34, 128, 18));
        EXPECT_TRUE(allPanel(ox, oy + 56, 512, 100));
    }
    game().eventControlMode = 0;
}

TEST_F(PanelTest, SeaProvinceListsBandsWithoutASoldierCount)
{
    const int sea = findProvince(true);
    ASSERT_GT(sea, 0);
    CountryData country = game().getCountryData(sea);
    BushidanData b = game().getBushidanDataByIndex(1);
    b.status = 1;
    b.supportTouryou = 2;
    b.latent = 0;
    game().setBushidanData(b.bushidanNo, b);
    for (auto& slot : country.bushidanSlot) slot = {};
    country.bushidanSlot[3] = {b.bushidanNo, 1, {}};
    game().setCountryData(sea, country);
    GSceneBase::calcDialogPos();
    clear();
    GSceneBase::drawCountryInfo(sea, false);
    const int ox = 16 + 8, oy = 8 + 344;
    EXPECT_TRUE(allPanel(ox + 192, oy + 34, 128, 18));
    EXPECT_EQ(at(ox + 144, oy + 58), coord(0, 20));
    // No province, or one the table lacks: the background only.
    for (int p : {0, -3, 999}) {
        clear();
        GSceneBase::drawCountryInfo(p, false);
        EXPECT_EQ(at(ox, oy), kPanel);
        EXPECT_TRUE(allPanel(ox, oy, 512, 160)) << p;
    }
}

TEST_F(PanelTest, CountryPictTintsByHouseAndNeverPastTheColourTable)
{
    game().loadCountryWideImagesOnce();
    const int capital = game().getYamashiroCountryNo();
    const int land = findProvince(false);
    ASSERT_GT(land, 0);
    auto region = [&](int countryNo) {
        const CountryPictData pict = game().getCountryPictData(countryNo);
        std::vector<std::uint32_t> px;
        for (int j = 0; j < pict.widePos[2]; ++j)
            for (int i = 0; i < pict.widePos[2]; ++i)
                px.push_back(at(20 + pict.widePos[0] + i, 10 + pict.widePos[1] + j));
        return px;
    };
    auto reference = [&](GSprite* s, int countryNo, std::uint32_t tint) {
        const CountryPictData pict = game().getCountryPictData(countryNo);
        clear();
        if (s)
            s->drawColor(float(20 + pict.widePos[0]), float(10 + pict.widePos[1]), 0, 0, pict.widePos[2],
                         pict.widePos[2], tint);
        return region(countryNo);
    };
    // The capital takes its whole picture; a province its house does not
    // hold by majority the other one.
    const int other = game().getCountryMajorityTouryou(land) == 5 ? 6 : 5;
    for (GSprite* s : {game().getWideCountryImageC02(capital), game().getWideCountryImageC04(land),
                       game().getWideCountryImageC03(land), game().getWideCountryImageC01(land)}) {
        ASSERT_TRUE(s && s->texture);
    }
    clear();
    GSceneBase::drawCountryPict(20, 10, capital, 5, false, false);
    const auto capitalDrawn = region(capital);
    EXPECT_TRUE(capitalDrawn ==
                reference(game().getWideCountryImageC02(capital), capital, GSceneBase::houseColorTable[5]));
    clear();
    GSceneBase::drawCountryPict(20, 10, land, other, false, false);
    const auto landDrawn = region(land);
    EXPECT_TRUE(landDrawn == reference(game().getWideCountryImageC04(land), land, GSceneBase::houseColorTable[other]));

    // No tint for colour 0 or a house head past the table; the flags still draw.
    for (int colour : {0, 17, 20}) {
        clear();
        const auto before = region(land);
        GSceneBase::drawCountryPict(20, 10, land, colour, false, false);
        EXPECT_TRUE(region(land) == before) << colour;
    }
    clear();
    GSceneBase::drawCountryPict(20, 10, land, 17, true, true);
    EXPECT_TRUE(region(land) == reference(game().getWideCountryImageC03(land), land, 0xFFFFFFFF));
    clear();
    GSceneBase::drawCountryPict(20, 10, land, 0, false, true);
    EXPECT_TRUE(region(land) == reference(game().getWideCountryImageC01(land), land, 0xFFFFFFFF));
}

// Each picture getter gives the picture of its own file: the three sets of a
// province compared with the files read by path. The pictures of one set all
// differ, so a getter that gave another suffix would be seen.
TEST_F(PanelTest, ProvincePictureGettersGiveTheirOwnFiles)
{
    game().loadCountryZoomImagesOnce();
    game().loadCountryWideImagesOnce();
    game().loadCountryHqImagesOnce();
    const int p = findProvince(false);
    ASSERT_GT(p, 0);
    auto file = [p](const char* folder, const char* scale, const char* suffix) {
        char path[64];
        std::snprintf(path, sizeof path, "MAP\\%s\\country_%s_%03d_%s.kds", folder, scale, p, suffix);
        return std::string(path);
    };
    struct Getter {
        std::string path;
        GSprite* sprite;
    };
    GGame& g = game();
    const std::vector<std::vector<Getter>> sets = {
        {{file("ZOOM", "zoom", "m"), g.getZoomCountryMaskImage(p)},
         {file("ZOOM", "zoom", "c01"), g.getZoomCountryImageC01(p)},
         {file("ZOOM", "zoom", "c03"), g.getZoomCountryImageC03(p)},
         {file("ZOOM", "zoom", "c04"), g.getZoomCountryImageC04(p)},
         {file("ZOOM", "zoom", "c05"), g.getZoomCountryImageC05(p)}},
        {{file("WIDE", "wide", "m"), g.getWideCountryMaskImage(p)},
         {file("WIDE", "wide", "c01"), g.getWideCountryImageC01(p)},
         {file("WIDE", "wide", "c02"), g.getWideCountryImageC02(p)},
         {file("WIDE", "wide", "c03"), g.getWideCountryImageC03(p)},
         {file("WIDE", "wide", "c04"), g.getWideCountryImageC04(p)}},
        [&] {
            std::vector<Getter> hq;
            for (int c = 1; c <= 16; ++c) {
                char suffix[8];
                std::snprintf(suffix, sizeof suffix, "c%02d", c);
                hq.push_back({file("HQ", "hq", suffix), g.getHqCountryImage(c, p)});
            }
            return hq;
        }(),
    };
    auto pixels = [](const plat::Texture& t) {
        return std::vector<std::uint32_t>(t.pixels(), t.pixels() + std::size_t(t.width()) * t.height());
    };
    for (const std::vector<Getter>& set : sets) {
        std::vector<std::vector<std::uint32_t>> references;
        for (const Getter& getter : set) {
            SCOPED_TRACE(getter.path);
            auto reference = plat::loadTextureFile(getter.path);
            ASSERT_TRUE(reference);
            ASSERT_TRUE(getter.sprite && getter.sprite->texture);
            EXPECT_TRUE(pixels(*getter.sprite->texture) == pixels(*reference));
            for (const auto& earlier : references) EXPECT_FALSE(earlier == pixels(*reference)) << "not told apart";
            references.push_back(pixels(*reference));
        }
    }
}

// A province that the colour's house holds by majority takes its whole
// picture ("_c02") in the house colour, like the capital; read by path here.
TEST_F(PanelTest, CountryPictOfTheMajorityHouseIsItsWholePicture)
{
    game().loadCountryWideImagesOnce();
    int p = 0, holder = 0;
    for (int i = 1; i < game().getCountryNum() && !p; ++i) {
        const CountryData c = game().getCountryDataByIndex(i);
        const int m = c.countryNo > 0 ? game().getCountryMajorityTouryou(c.countryNo) : 0;
        if (m >= 1 && m <= 16 && c.countryNo != game().getYamashiroCountryNo()) p = c.countryNo, holder = m;
    }
    ASSERT_GT(p, 0) << "no province held by majority";
    const CountryPictData pict = game().getCountryPictData(p);
    const int x = 20 + pict.widePos[0], y = 10 + pict.widePos[1], side = pict.widePos[2];
    auto region = [&] {
        std::vector<std::uint32_t> px;
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) px.push_back(at(x + i, y + j));
        return px;
    };
    auto byPath = [&](const char* suffix) {
        char path[64];
        std::snprintf(path, sizeof path, "MAP\\WIDE\\country_wide_%03d_%s.kds", p, suffix);
        GSprite s(&game(), path);
        clear();
        s.drawColor(float(x), float(y), 0, 0, side, side, GSceneBase::houseColorTable[holder]);
        return region();
    };
    clear();
    GSceneBase::drawCountryPict(20, 10, p, holder, false, false);
    const auto drawn = region();
    EXPECT_TRUE(drawn == byPath("c02"));
    EXPECT_FALSE(drawn == byPath("c04"));
}

} // namespace
