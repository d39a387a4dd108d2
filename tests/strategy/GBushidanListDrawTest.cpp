// The band list's drawing, on the whole root with the generated scenario 1
// started and the list's sheets replaced by coordinate sheets on a plain
// board, so each part shows where it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/GGame.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "frontend/GStartMenu.h"
#include "strategy/GBushidanList.h"
#include "ui/DrawHelpers.h"
#include "ui/ScenarioScreenFixture.h"
#include "ui/UiRig.h"

using uitest::coord;
using uitest::sheet;

namespace {

// The colours are written alpha, red, green, blue, so 0xFFFAF0DC is opaque (250, 240, 220). A
// pixel read back must match bit for bit, alpha included.
constexpr std::uint32_t kBoard = 0xFF102030;
constexpr std::uint32_t kCream = 0xFFFAF0DC;    // (250, 240, 220)
constexpr std::uint32_t kGrey = 0xFF737373;     // (115, 115, 115)
constexpr std::uint32_t kOrange = 0xFFF26522;   // (242, 101, 34)
constexpr std::uint32_t kPlateInk = 0xFF003663; // (0, 54, 99)

class BushidanListDrawTest : public ScenarioScreenTest {
protected:
    // The base set-up comes first because the sheets are made from its game's graphics. When the
    // scenario is not ready the sheets stay null and nothing is replaced.
    void SetUp() override
    {
        ScenarioScreenTest::SetUp();
        if (!ready()) return;
        GGraphics& g = *h->game().graphics;
        board = sheet(g, 1024, 512, false, kBoard);
        list = sheet(g, 512, 512, true);
        plates = sheet(g, 64, 512, true);
        marks = sheet(g, 128, 64, true);
        setDrawHelperPicture("GRP\\OrganizedBoard.kds", board.get());
        setDrawHelperPicture("GRP\\OrganizedSelectList.kds", list.get());
        setDrawHelperPicture("GRP\\LoadPlateOrganize.kds", plates.get());
        setDrawHelperPicture("GRP\\SectionMark.kds", marks.get());
        GBushidanList::initButtons(GBushidanList::kKindTouryou, nullptr);
        // The rows and page numbers are static and outlive a test, so each test starts from an
        // empty list on page 1 and pushes the rows it wants itself.
        GBushidanList::rows.clear();
        GBushidanList::page = GBushidanList::pageNum = 1;
    }
    // The list's static picture pointers are dropped before the base tears down, so the next test
    // cannot draw through a pointer left by this one.
    void TearDown() override
    {
        GBushidanList::rows.clear();
        GBushidanList::mapPlate = GBushidanList::touryouPicture = nullptr;
        ScenarioScreenTest::TearDown();
    }
    // Draws one picture from the static state as it stands, so rows, hoverRow and frameCount must
    // be set before the call. `number` is a house head or a province, depending on `kind`.
    void draw(int kind, int number)
    {
        clear();
        game().graphics->beginSprite();
        GBushidanList::draw(kind, number);
        game().graphics->endSprite();
    }
    // Copies a square of the screen row by row, so two results are equal exactly when the two
    // squares show the same pixels.
    std::vector<std::uint32_t> region(int x, int y, int side)
    {
        std::vector<std::uint32_t> out;
        for (int j = y; j < y + side; ++j)
            for (int i = x; i < x + side; ++i) out.push_back(at(i, j));
        return out;
    }
    // The first band records of the scenario that are on stage.
    std::vector<int> bandNumbers(int n)
    {
        std::vector<int> out;
        // Index 0 is skipped, and the record's own number is returned rather than its index. The
        // result can be shorter than n, so the caller checks its size.
        for (int i = 1; i < game().getBushidanNum() && int(out.size()) < n; ++i) {
            const BushidanData b = game().getBushidanDataByIndex(i);
            if (b.bushidanNo > 0 && b.status == 1) out.push_back(b.bushidanNo);
        }
        return out;
    }

    // The helpers are handed raw pointers to these sheets; the fixture owns them so that they live
    // through the draws.
    std::unique_ptr<GSprite> board, list, plates, marks;
};

TEST_F(BushidanListDrawTest, RowsColoursPlatesIconsAndTheHoverBar)
{
    const std::vector<int> bands = bandNumbers(6);
    ASSERT_EQ(bands.size(), 6u);
    struct Case {
        const char* name;
        int support;
        bool latent, inCorps, landless;
        int ability; // all four
        std::uint32_t nameColour;
        // Top edge of the plate on its sheet: 16 * (support - 1) for house heads 1 to 16, so 16
        // gives 240. Neutral bands take 256, and 17 and 20 have no plate.
        int plateY; // -1: no plate
        // Left edge of the ability icon: 16 * (ability - 1), so 8 gives 112 and 3 gives 32.
        // Abilities -1, 0 and 1 share the icon at 0.
        int iconX;
    };
    const Case cases[] = {
        {"latent, neutral, ability -1", 0, true, false, false, -1, kGrey, 256, 0},
        {"serving, house head 1, ability 0", 1, false, true, false, 0, kOrange, 0, 0},
        {"landless, house head 16, ability 1", 16, false, false, true, 1, kCream, 240, 0},
        {"house head 17, ability 8", 17, false, false, false, 8, kCream, -1, 112},
        {"house head 20, ability 3", 20, false, false, false, 3, kCream, -1, 32},
        {"latent and serving", 2, true, true, false, 2, kGrey, 16, 16},
    };
    // The rows are pushed directly, past the fills and sorts, so case i is drawn on line i of page
    // 1.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        BushidanListData r{};
        r.bushidanNo = bands[i];
        r.supportTouryou = k.support;
        r.latent = k.latent;
        r.inCorps = k.inCorps;
        r.landless = k.landless;
        r.troops = k.inCorps ? 420 : 0;
        r.morale = k.inCorps ? 55 : 0;
        r.grade = k.ability;
        r.martialPrestige = k.ability;
        r.leadership = k.ability;
        r.strategy = k.ability;
        GBushidanList::rows.push_back(r);
    }
    // hoverRow counts from 1, so 3 lights the case with index 2. Its bar starts at listX + 8 and
    // is cut from (0, 384): the pixel at (10, 4) of the row shows sheet pixel (2, 388).
    GBushidanList::hoverRow = 3;
    draw(GBushidanList::kKindTouryou, 1);

    const int lx = GBushidanList::listX, ly = GBushidanList::listY;
    ASSERT_EQ(lx, 308);
    ASSERT_EQ(ly, 320);
    EXPECT_EQ(at(lx + 3, ly + 3), coord(3, 3)) << "the list frame";
    EXPECT_EQ(at(5, 130), kBoard) << "the board";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.name);
        // Rows start 28 pixels below the list's top and are 16 high, so row 2 starts at 320 + 28 +
        // 32 = 380.
        const int y = ly + 28 + 16 * static_cast<int>(i);
        // The bar lies under the hovered row only.
        if (i == 2)
            EXPECT_EQ(at(lx + 10, y + 4), coord(2, 388));
        else
            EXPECT_EQ(at(lx + 10, y + 4), coord(10, 32 + 16 * static_cast<int>(i)));
        // Without a plate the list frame shows through at the same offset: 52 + 1 = 53 across and
        // 28 + 1 = 29 down for row 0.
        if (k.plateY >= 0)
            EXPECT_EQ(at(lx + 52 + 1, y + 1), coord(1, k.plateY + 1));
        else
            EXPECT_EQ(at(lx + 52 + 1, y + 1), coord(53, 29 + 16 * static_cast<int>(i))) << "no plate";
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(at(lx + 308 + 40 * col + 1, y + 1), coord(k.iconX + 1, 33)) << "icon " << col;
        EXPECT_TRUE(holds(lx + 88, y, 112, 16, k.nameColour)) << "name colour";
        // A name in two colours, or a latent band that also serves drawn in orange, would pass the
        // check above but fails here.
        for (std::uint32_t other : {kGrey, kOrange, kCream}) {
            if (other != k.nameColour) {
                EXPECT_FALSE(holds(lx + 88, y, 112, 16, other)) << "no other name colour";
            }
        }
        // Morale for a serving band; "無領", else troops for a serving band, else nothing.
        EXPECT_EQ(holds(lx + 216, y, 16, 16, kCream), k.inCorps) << "morale";
        EXPECT_EQ(holds(lx + 256, y, 32, 16, kCream), k.inCorps || k.landless) << "troops column";
    }
    // No row past the list; the page and the page count in the strip.
    EXPECT_EQ(at(lx + 60, ly + 28 + 16 * 6 + 4), coord(60, 28 + 16 * 6 + 4));
    EXPECT_TRUE(holds(lx + 456, ly + 88, 16, 16, kCream));
    EXPECT_TRUE(holds(lx + 456, ly + 112, 16, 16, kCream));

    // "無領" is two full-width characters, the troops "%4d" four digits:
    // both fill the 32-pixel column, the landless row's from its left edge.
    EXPECT_TRUE(holds(lx + 256, ly + 28 + 32, 8, 16, kCream));
    EXPECT_FALSE(holds(lx + 256, ly + 28 + 16, 8, 16, kCream)) << "' 420' starts with a blank";
}

TEST_F(BushidanListDrawTest, TheListedProvinceBlinksAndItsNameIsCentred)
{
    game().loadCountryHqImagesOnce();
    // A province with a dominant house head, so that it has a colour on the mini-map.
    int p = 0;
    CountryPictData pict{};
    // The loop condition tests p before the next record is read, so `pict` still holds the
    // matching province when the loop ends.
    for (int i = 1; i < game().getCountryPictNum() && !p; ++i) {
        pict = game().getCountryPictDataByIndex(i);
        if (pict.countryNo > 0 && hasHouseCells(game().getCountryDominantTouryou(pict.countryNo))) p = pict.countryNo;
    }
    ASSERT_GT(p, 0);
    const int px = GBushidanList::panelX, py = GBushidanList::panelY;
    // hqPos holds the province picture's x, y and side, measured from the mini-map's corner at
    // (40, 226) in the panel.
    const int x = px + 40 + pict.hqPos[0], y = py + 226 + pict.hqPos[1], side = pict.hqPos[2];

    std::vector<std::uint32_t> shown[4];
    // These counters sit on both sides of each switch: shown through 14, hidden from 15 through
    // 29, shown again from 30.
    const int counters[4] = {14, 15, 29, 30};
    for (int i = 0; i < 4; ++i) {
        GBushidanList::frameCount = counters[i];
        draw(GBushidanList::kKindCountry, p);
        shown[i] = region(x, y, side);
    }
    EXPECT_TRUE(shown[0] != shown[1]) << "visible at 14, hidden at 15";
    EXPECT_TRUE(shown[1] == shown[2]) << "hidden at 29";
    EXPECT_TRUE(shown[0] == shown[3]) << "visible again at 30";

    // The name, centred on the plate by its byte length.
    const int len = static_cast<int>(fieldLength(game().getCountryData(p).name));
    // Each byte is 8 pixels wide. A 4-byte name starts at 34 + 126 - 16 = 144 and ends at 176,
    // which puts its middle at 160, the centre of the plate.
    const int left = px + 34 + 126 - (len / 2) * 8;
    EXPECT_TRUE(holds(left, py + 234, len * 8, 16, kPlateInk));
    EXPECT_FALSE(holds(left - 24, py + 234, 24, 16, kPlateInk));
    EXPECT_FALSE(holds(left + len * 8, py + 234, 24, 16, kPlateInk));
}

TEST_F(BushidanListDrawTest, TheHouseHeadListShowsItsPicture)
{
    auto picture = sheet(*game().graphics, 256, 256, true);
    GBushidanList::initButtons(GBushidanList::kKindTouryou, picture.get());
    draw(GBushidanList::kKindTouryou, 1);
    const int px = GBushidanList::panelX, py = GBushidanList::panelY;
    // Its top rows lie under the band card (its bottom edge at py + 152).
    EXPECT_EQ(at(px + 8 + 3, py + 136 + 20), coord(3, 20));
    // Reaching the sheet's last pixel shows that the picture is drawn whole and unscaled.
    EXPECT_EQ(at(px + 8 + 255, py + 136 + 255), coord(255, 255));
    // The sprite is local and dies at the end of the body, before TearDown runs, so the static
    // pointer is cleared here.
    GBushidanList::touryouPicture = nullptr;
}

} // namespace
