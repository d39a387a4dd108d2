// The generated pictures, sounds and placements: every hit mask is opaque
// white exactly where its province is drawn, every part the screens read is
// in its sheet, the cursor and the sounds are well formed, and the geometry
// refuses sources it cannot place.
#include "art/Art.h"
#include "art/ArtSources.h"
#include "art/BattleArt.h"
#include "art/MapArt.h"
#include "art/MapGeometry.h"
#include "art/RaiseArt.h"
#include "art/UiArt.h"
#include "data/CountryData.h"
#include "platform/GenPng.h"
#include "ui/ButtonLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kDataSrc = std::string(KADREL_SOURCE_DIR) + "/data-src";

// A decoded picture with four bytes a pixel in the order red, green, blue, alpha, and no gap
// between rows. Neither accessor checks its coordinates, so a caller has to know that the point
// lies within w and h.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    std::uint32_t at(int x, int y) const
    {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
        // Repacks the bytes with alpha on top: 10 20 30 FF in memory becomes 0xFF102030. Opaque
        // white is therefore 0xFFFFFFFF, and a shift by 24 leaves the alpha.
        return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    int alpha(int x, int y) const { return px[(static_cast<std::size_t>(y) * w + x) * 4 + 3]; }
};

// A power of two has a single bit set, which v - 1 clears: 256 & 255 is 0, while 96 & 95 leaves
// 64. Zero would pass the bit test, hence the check for a positive value first.
bool isPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Relative luminance and contrast as the readability guidelines define them.
double luminance(int r, int g, int b)
{
    // Undoes the gamma of one 0..255 channel. The weights below add up to 1, so black gives 0 and
    // white gives 1.
    auto c = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * c(r) + 0.7152 * c(g) + 0.0722 * c(b);
}
double luminance(std::uint32_t argb) { return luminance(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF); }
// The order of the two luminances does not matter. Equal colours give 1, and white on black gives
// 1.05 / 0.05 = 21, the largest possible value.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// callers have to check the size or content before they index into the result.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The geometry of the repository's sources.
class ArtGeometryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The statics are shared with the derived fixture, which calls this function too. The
        // guard keeps a second call in the same process from reading the sources and building the
        // geometry again.
        if (!geo_.placements().empty()) return;
        std::string error;
        ASSERT_TRUE(art::readArtSources(kDataSrc, src_, error)) << error;
        ASSERT_TRUE(geo_.build(src_.provinces, src_.sites, error)) << error;
    }
    static art::ArtSources src_;
    static art::MapGeometry geo_;
};

art::ArtSources ArtGeometryTest::src_;
art::MapGeometry ArtGeometryTest::geo_;

// The whole output, generated once per test program run (each test runs in a
// process of its own, so the checks are grouped into few tests).
class ArtTest : public ArtGeometryTest {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's one, and the framework calls only the one it finds
        // on the derived class, so the geometry has to be requested here.
        ArtGeometryTest::SetUpTestSuite();
        std::string t = (fs::temp_directory_path() / "kadrel-art-XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
        // writable buffer. The pointer it returns points into t; assigning it to dir_ copies the
        // path before t goes away.
        dir_ = ::mkdtemp(t.data());
        std::string error;
        ASSERT_TRUE(art::generateArt(kDataSrc, dir_.string(), {1, 2}, error)) << error;
    }
    static void TearDownTestSuite()
    {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not turn into a test failure.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Decodes one generated picture and checks the power-of-two rule on the way. The checks are
    // EXPECTs because a fatal ASSERT cannot be used in a function that returns a value; a failed
    // read therefore still returns a Picture, and callers that ASSERT on its size stop before
    // touching pixels.
    static Picture load(const std::string& name)
    {
        Picture p;
        std::string error;
        EXPECT_TRUE(plat::readPngRgba((dir_ / name).string(), p.w, p.h, p.px, error)) << error;
        EXPECT_TRUE(isPow2(p.w) && isPow2(p.h)) << name << " is " << p.w << " x " << p.h;
        return p;
    }

    static fs::path dir_;

    void masksAreOpaqueWhiteExactlyWhereTheProvinceIsDrawn();
    void placementFilesHoldOneRecordPerProvinceAfterThePlaceholder();
    void sheetsHoldEveryPartTheScreensRead();
    void facesExistForEveryPictureAndPanelsForEveryHead();
    void handCursorIsAMonochromeCursorWithItsHotspotOnTheHand();
    void soundsAreDistinctShortPcmWaves();
    void bandListSheetIsReadableWithEveryPart();
    void cardSheetsArePlainWhereTheCardsDraw();
    void raiseButtonsLieWhereTheirLayoutRowsReadThem();
    void raisePanelsReadWellAndStandAlone();
    void battleArrangementFitsTheSlots();
    void battlePanelsAreLightForDarkText();
};

fs::path ArtTest::dir_;

// Formats a file name from one or two numbers; a format with a single conversion ignores c. For
// example "MAP/ZOOM/country_zoom_%03d_m.kds" with 7 gives "MAP/ZOOM/country_zoom_007_m.kds". The
// buffer holds 95 characters, and a longer name would be cut.
std::string name(const char* fmt, int no, int c = 0)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, no, c);
    return buf;
}

// At each scale: the mask square's side is a multiple of 8 and fits the
// power-of-two picture; the mask is 0xFFFFFFFF exactly on the province's
// pixels of the geometry, and every other picture of the province covers
// exactly those pixels.
void ArtTest::masksAreOpaqueWhiteExactlyWhereTheProvinceIsDrawn()
{
    // One map scale: the name of its hit masks, or null where it has none, the name and count of
    // its other pictures, numbered from 1, and the label map that says which province owns a
    // pixel.
    struct Scale {
        const char* mask;
        const char* other;
        int count;
        const art::LabelMap* labels;
    };
    // The order counts: the index s also selects the zoom, wide or hq fields of the placement in
    // the loop below.
    const Scale scales[] = {
        {"MAP/ZOOM/country_zoom_%03d_m.kds", "MAP/ZOOM/country_zoom_%03d_c%02d.kds", 7, &geo_.main()},
        {"MAP/WIDE/country_wide_%03d_m.kds", "MAP/WIDE/country_wide_%03d_c%02d.kds", 4, &geo_.wide()},
        {nullptr, "MAP/HQ/country_hq_%03d_c%02d.kds", 16, &geo_.hq()}};
    ASSERT_EQ(geo_.placements().size(), 74u);
    for (const auto& pl : geo_.placements())
        for (int s = 0; s < 3; ++s) {
            const Scale& sc = scales[s];
            // Top left corner of the province's square in the pixels of the label map. The wide
            // position carries the offset kWideX, kWideY, which has to come off first; the other
            // two are used as they are.
            const int x0 = s == 0 ? pl.zoomX : s == 1 ? pl.wideX - art::MapGeometry::kWideX : pl.hqX;
            const int y0 = s == 0 ? pl.zoomY : s == 1 ? pl.wideY - art::MapGeometry::kWideY : pl.hqY;
            const int side = s == 0 ? pl.zoomSide : s == 1 ? pl.wideSide : pl.hqSide;
            ASSERT_TRUE(side >= 8 && side % 8 == 0) << "province " << pl.no << " scale " << s << " side " << side;
            // Turns a pixel of the picture into a pixel of the map and asks whether the province
            // owns it. Points past the square are outside even if the province's label is there,
            // so the padding up to the power of two must be clear. The range checks come before
            // at() because a square may reach past the map's edge.
            auto inProvince = [&](int x, int y) {
                const int X = x0 + x, Y = y0 + y;
                return x < side && y < side && X >= 0 && Y >= 0 && X < sc.labels->width && Y < sc.labels->height &&
                       sc.labels->at(X, Y) == pl.no;
            };
            int area = 0;
            // The hq scale has no mask, so only its other pictures are compared.
            if (sc.mask) {
                const Picture m = load(name(sc.mask, pl.no));
                ASSERT_GE(m.w, side);
                ASSERT_GE(m.h, side);
                for (int y = 0; y < m.h; ++y)
                    for (int x = 0; x < m.w; ++x) {
                        const bool white = m.at(x, y) == 0xFFFFFFFFu;
                        // An ASSERT, so that a shifted mask stops at its first wrong pixel instead
                        // of reporting thousands.
                        ASSERT_EQ(white, inProvince(x, y)) << name(sc.mask, pl.no) << " at " << x << ", " << y;
                        ASSERT_TRUE(white || m.alpha(x, y) == 0) << "mask pixels are white or clear";
                        area += white;
                    }
                // A province without a single pixel in the geometry would match an entirely clear
                // mask and pass the loop above. The count rules that out.
                EXPECT_GT(area, 0) << name(sc.mask, pl.no);
            }
            // These pictures may have any colour and partial alpha; only the outline has to agree,
            // so a pixel counts as drawn from alpha 1 up.
            for (int c = 1; c <= sc.count; ++c) {
                const Picture p = load(name(sc.other, pl.no, c));
                ASSERT_GE(p.w, side);
                for (int y = 0; y < p.h; ++y)
                    for (int x = 0; x < p.w; ++x)
                        ASSERT_EQ(p.alpha(x, y) > 0, inProvince(x, y))
                            << name(sc.other, pl.no, c) << " at " << x << ", " << y;
            }
        }
}

void ArtTest::placementFilesHoldOneRecordPerProvinceAfterThePlaceholder()
{
    const auto bytes = art::countryPictFile(geo_);
    // 74 provinces and the placeholder record in front make 75.
    ASSERT_EQ(bytes.size(), 75 * sizeof(CountryPictData));
    for (int s : {1, 2}) {
        // The same number fills the folder and the file name: 2 gives
        // DAT/SCEN_02/CountryPict_02.dat. Both scenarios must hold the very bytes that the
        // geometry yields.
        const std::string file = slurp(dir_ / name("DAT/SCEN_%02d/CountryPict_%02d.dat", s, s));
        ASSERT_EQ(file.size(), 75 * sizeof(CountryPictData));
        EXPECT_EQ(0, std::memcmp(file.data(), bytes.data(), bytes.size()));
    }
    std::vector<CountryPictData> recs(75);
    // Copied into an array of records, so that the fields are read from properly aligned objects
    // and not through a cast of the byte buffer.
    std::memcpy(recs.data(), bytes.data(), bytes.size());
    const CountryPictData zero{};
    EXPECT_EQ(0, std::memcmp(&recs[0], &zero, sizeof zero));
    for (int i = 1; i <= 74; ++i) {
        const CountryPictData r = recs[static_cast<std::size_t>(i)];
        // The index of a record is its province number, which is why the placeholder has to stay
        // in front.
        EXPECT_EQ(r.countryNo, i);
        // The label point under the lord marker lies in the province itself,
        // and the mini-map square inside the mini-map's drawing area.
        const int cx = r.zoomPos[0] + r.lordOfs[0] + 32, cy = r.zoomPos[1] + r.lordOfs[1] + 46;
        // The point is the square's corner plus the lord offset plus 32, 46, in pixels of the main
        // map. With zoomPos 200, 300 and lordOfs 10, 20 it is 242, 366, and the label found there
        // must be the province's own number.
        EXPECT_EQ(geo_.main().at(cx, cy), i) << "province " << i;
        // hqPos[2] is the side of a square, so the same value is added to x and to y.
        EXPECT_LE(r.hqPos[0] + r.hqPos[2], art::MapGeometry::kHqW);
        EXPECT_LE(r.hqPos[1] + r.hqPos[2], art::MapGeometry::kHqH);
    }
}

TEST_F(ArtGeometryTest, NeighboursOfTheListMeetOnTheMapOrAcrossWater)
{
    // A pair that does not meet must be a crossing: the straight line between
    // the two label points passes over water. Or the list asks the impossible:
    // four coastal provinces that all neighbour each other cannot all meet.
    auto listed = [&](int a, int b) {
        // Looks in one direction only: whether the list of a names b. The province a must exist,
        // since the result is used without a null check.
        const auto* p = geo_.province(a);
        return std::find(p->neighbours.begin(), p->neighbours.end(), b) != p->neighbours.end();
    };
    for (const auto& p : geo_.provinces())
        for (int nb : p.neighbours) {
            if (geo_.touches(p.no, nb)) continue;
            // Searches the list of p for two more provinces c and d, so that p, nb, c and d all
            // name each other. The pairs with p come from its own list, and listed() covers the
            // remaining three. Such a group excuses the pair, whichever of its members it is made
            // of.
            bool fourMutual = false;
            for (int c : p.neighbours)
                for (int d : p.neighbours)
                    if (c != nb && d != nb && c != d && listed(nb, c) && listed(nb, d) && listed(c, d))
                        fourMutual = true;
            if (fourMutual) continue;
            // Placements are looked up by number minus one, so they must be in order of province
            // number, starting at 1 and without gaps.
            const auto& a = geo_.placements()[static_cast<std::size_t>(p.no - 1)];
            const auto& b = geo_.placements()[static_cast<std::size_t>(nb - 1)];
            bool water = false;
            // Takes 101 points on the line, both ends included, in whole pixels: from x 100 to x
            // 300, step 25 gives 100 + 200 * 25 / 100 = 150. One point off the land is enough to
            // count as a crossing.
            for (int k = 0; k <= 100; ++k) {
                const int x = a.centreX + (b.centreX - a.centreX) * k / 100,
                          y = a.centreY + (b.centreY - a.centreY) * k / 100;
                water = water || !geo_.main().isLand(x, y);
            }
            EXPECT_TRUE(water) << p.name << " and its neighbour " << nb << " neither meet nor lie across water";
        }
}

// Every rectangle that a screen reads from a sheet lies inside it and is drawn.
void ArtTest::sheetsHoldEveryPartTheScreensRead()
{
    // A rectangle in a sheet, in pixels. The function first gathers all of them in one list and
    // then runs the same two checks over it, so a new screen part only needs another entry.
    struct Part {
        std::string file;
        int x, y, w, h;
    };
    std::vector<Part> parts;
    // Twelve rows of buttons with three frames side by side. The last one starts at 640, 616, so
    // the sheet has to reach 960 x 672.
    for (int r = 0; r < 12; ++r)
        for (int f = 0; f < 3; ++f) parts.push_back({"GRP/StartMenu.kds", f * 320, r * 56, 320, 56});
    parts.push_back({"GRP/Start00.kds", 0, 0, 800, 528});
    // Pairs of left edge and width; the tiles are all 32 high and follow each other without gaps
    // from 0 to 416.
    const int tiles[][2] = {{0, 32},   {32, 32},  {64, 64},  {128, 32}, {160, 32}, {192, 32},
                            {224, 32}, {256, 32}, {288, 32}, {320, 64}, {384, 32}};
    for (const auto& t : tiles) parts.push_back({"GRP/DialogWin.kds", t[0], 0, t[1], 32});
    for (int srcY : {32, 64, 96, 128, 352, 384, 456})
        for (int f = 0; f < 4; ++f) parts.push_back({"GRP/DialogWin.kds", f * 128, srcY, 128, 32});
    for (int l = 0; l < 5; ++l) {
        parts.push_back({"GRP/DialogWin.kds", l * 16, 272, 16, 16});
        parts.push_back({"GRP/DialogWin.kds", l * 16, 440, 16, 16});
    }
    // Each row of digits as cell width, top and height. A row starts where the one before it ends:
    // the second has top 24 and height 32, so the third has top 56.
    const int digit[12][3] = {{24, 0, 24},   {32, 24, 32},  {11, 56, 10},  {11, 66, 10},  {32, 76, 32},  {12, 108, 24},
                              {12, 132, 24}, {12, 156, 24}, {12, 180, 24}, {24, 204, 32}, {12, 236, 24}, {12, 260, 24}};
    for (int s = 0; s < 12; ++s)
        for (int d = 0; d < (s >= 10 ? 11 : 10); ++d)
            parts.push_back({"GRP/numberParts.kds", d * digit[s][0], digit[s][1], digit[s][0], digit[s][2]});
    for (const Part& p : std::initializer_list<Part>{{"GRP/DateText.kds", 0, 0, 24, 24},
                                                     {"GRP/DateText.kds", 24, 0, 24, 24},
                                                     {"GRP/DateText.kds", 0, 24, 48, 24},
                                                     {"GRP/DateText.kds", 0, 48, 96, 24},
                                                     {"GRP/DateText.kds", 0, 72, 96, 24},
                                                     {"GRP/DateText.kds", 0, 96, 96, 24},
                                                     {"GRP/captionPanel.kds", 0, 0, 136, 128},
                                                     {"GRP/captionPanel.kds", 0, 128, 512, 168},
                                                     {"GRP/captionPanel.kds", 0, 296, 288, 72},
                                                     {"GRP/AllyMark.kds", 0, 0, 24, 24},
                                                     {"GRP/AllyMark.kds", 0, 24, 24, 24},
                                                     {"GRP/AnchorMark.kds", 0, 32, 24, 24},
                                                     {"GRP/BrokenShade.kds", 0, 0, 128, 16},
                                                     {"GRP/SubSupportMessBoard.kds", 0, 0, 512, 64},
                                                     {"GRP/SubSupportMessBoard.kds", 0, 64, 160, 64},
                                                     {"GRP/Selectmessage.kds", 0, 0, 400, 32},
                                                     {"GRP/Selectmessage.kds", 0, 32, 400, 32},
                                                     {"GRP/Selectmessage.kds", 0, 64, 400, 32},
                                                     {"GRP/Selectmessage.kds", 0, 96, 400, 32},
                                                     {"GRP/Selectmessage.kds", 0, 128, 400, 32},
                                                     {"GRP/Selectmessage.kds", 0, 160, 400, 32},
                                                     {"GRP/Selectmessage.kds", 0, 192, 400, 32},
                                                     {"GRP/Selectmessage.kds", 0, 224, 400, 32},
                                                     {"GRP/HqMap.kds", 0, 0, 256, 132},
                                                     {"GRP/Loadmess01.kds", 0, 0, 448, 160},
                                                     {"GRP/OrganizedBoard.kds", 0, 0, 800, 400},
                                                     {"GRP/OrganizedSelectList.kds", 0, 0, 476, 192},
                                                     {"GRP/geneEmblem.kds", 0, 0, 256, 256},
                                                     {"GRP/TEX_white_512.kds", 0, 0, 512, 512},
                                                     {"MAP/ZOOM/BgMapPlate00.kds", 0, 0, 1024, 1024},
                                                     {"MAP/ZOOM/BgMapPlate01.kds", 0, 0, 864, 1024},
                                                     {"MAP/WIDE/BgAllMapPlate00.kds", 0, 0, 512, 512},
                                                     {"MAP/WIDE/BgAllMapPlate01.kds", 0, 0, 256, 512}})
        parts.push_back(p);
    for (const char* card : {"GRP/genePanel01.kds", "GRP/genePanel02.kds", "GRP/armyPanel.kds", "GRP/MilitaryPanel.kds",
                             "GRP/countryPanel.kds"}) {
        // The card is 752 wide, more than one 512 strip holds. Its right 240 columns are stored
        // under the left part, from y 160 on.
        parts.push_back({card, 0, 0, 512, 160});
        parts.push_back({card, 0, 160, 240, 160});
    }
    for (int h = 1; h <= 16; ++h) {
        // Eight plates a row: house 8 is at 448, 0 and house 9 starts the second row at 0, 32.
        parts.push_back({"GRP/MapLord.kds", (h - 1) % 8 * 64, (h - 1) / 8 * 32, 64, 32});
        parts.push_back({"GRP/LoadPlateSmall.kds", 0, 20 * (h - 1), 40, 20});
        parts.push_back({"GRP/LoadPlateMiddle.kds", 0, 24 * (h - 1), 48, 24});
        parts.push_back({"GRP/LoadPlateOrganize.kds", 0, 16 * (h - 1), 32, 16});
        parts.push_back({"GRP/BattleMark.kds", 0, 32 * (h - 1), 32, 32});
        // Houses 1 to 8 run down the left half of the sheet with four frames each, houses 9 to 16
        // down the right half. House 9, frame 0 is therefore at 256, 0.
        for (int f = 0; f < 4; ++f)
            for (const char* m : {"GRP/raiseMark.kds", "GRP/raiseMark2.kds"})
                parts.push_back({m, (4 * ((h - 1) / 8) + f) * 64, (h - 1) % 8 * 64, 64, 64});
    }
    for (int i = 0; i <= 16; ++i) parts.push_back({"GRP/MapLord.kds", 16 * i, 64, 16, 24});
    // The warrior figures by morale, four frames each.
    for (const char* figures : {"GRP/BattleWarriorLand0101.kds", "GRP/BattleWarriorLand0102.kds",
                                "GRP/BattleWarriorLand0103.kds", "GRP/BattleWarriorLand0104.kds"})
        for (int f = 0; f < 4; ++f) parts.push_back({figures, 40 * f, 40, 40, 40});
    // One more plate below the sixteen houses in each of these two sheets: 16 * 20 = 320 and 16 *
    // 16 = 256.
    parts.push_back({"GRP/LoadPlateSmall.kds", 0, 320, 40, 20});
    parts.push_back({"GRP/LoadPlateOrganize.kds", 0, 256, 32, 16});
    for (int v = 1; v <= 8; ++v)
        for (int row : {16, 32}) parts.push_back({"GRP/SectionMark.kds", 16 * (v - 1), row, 16, 16});
    // The main map's own screens: system menu, phase commands, the commanders and the mini-map's
    // label band.
    for (int f = 0; f < 4; ++f) {
        for (int r = 0; r < 7; ++r) parts.push_back({"GRP/SystemMenuButton.kds", 128 * f, 28 * r, 128, 28});
        for (int r = 0; r < 6; ++r) parts.push_back({"GRP/phasecommand01.kds", 96 * f, 32 * r, 96, 32});
        for (int h = 1; h <= 16; ++h) parts.push_back({name("GRP/BattleComanderLand%02d.kds", h), 64 * f, 48, 64, 48});
    }
    // This lies within the mini-map rectangle listed earlier. It has an entry of its own because
    // an empty label band would not show in the count over the whole map.
    parts.push_back({"GRP/HqMap.kds", 100, 12, 60, 16});
    // The march's result panel and the battle screen.
    parts.push_back({"GRP/phasecommand04.kds", 0, 128, 600, 112});
    for (int b = 1; b <= 4; ++b)
        for (int season = 1; season <= 4; ++season)
            parts.push_back({name("GRP/BattleBack%02d%02d.kds", b, season), 0, 0, 800, 400});
    // The land sheet offers all nine slots, the second sheet only the first seven.
    for (int s = 0; s < 9; ++s) {
        parts.push_back({"GRP/BattleSelectPosition.kds", art::kSlotX[s], art::kSlotY[s], 128, 64});
        if (s < 7) parts.push_back({"GRP/BattleSelectPosition2.kds", art::kSlotX[s], art::kSlotY[s], 128, 64});
    }
    parts.push_back({"GRP/BattleArrangeMask.kds", 0, 0, 128, 64});
    for (int i = 0; i < 10; ++i)
        for (int row : {0, 32}) parts.push_back({"GRP/BattleTurnMark.kds", 32 * i, row, 32, 32});
    parts.push_back({"GRP/DamageMark.kds", 0, 0, 32, 32});
    parts.push_back({"GRP/BattleMessBoard01.kds", 0, 0, 320, 64});
    for (int f = 0; f < 4; ++f) {
        for (const char* figures :
             {"GRP/BattleWarriorLand0201.kds", "GRP/BattleWarriorLand0202.kds", "GRP/BattleWarriorLand0203.kds",
              "GRP/BattleWarriorLand0204.kds", "GRP/BattleWarriorSeal01.kds", "GRP/BattleWarriorSeal02.kds"})
            parts.push_back({figures, 40 * f, 40, 40, 40});
        for (int h = 1; h <= 16; ++h) parts.push_back({name("GRP/BattleComanderSeal%02d.kds", h), 64 * f, 48, 64, 48});
    }
    for (int h = 1; h <= 16; ++h) parts.push_back({name("GRP/BattleCorpsParaBoard%02d.kds", h), 0, 0, 240, 64});
    // These two loops follow the sources and not a fixed count, so a province or picture added
    // there is checked without a change here.
    for (const auto& p : src_.provinces)
        parts.push_back({name("GRP/PCName/PopCountryName%03d.kds", p.no), 0, 0, 160, 40});
    for (const auto& [no, pic] : src_.pictures)
        parts.push_back({name("GRP/BattleComanderName%04d.kds", no), 0, 0, 160, 28});

    // Many parts share a sheet, so each file is decoded once and kept by name.
    std::map<std::string, Picture> sheets;
    for (const Part& p : parts) {
        if (!sheets.count(p.file)) sheets[p.file] = load(p.file);
        const Picture& s = sheets[p.file];
        // Has to be fatal: the pixel loop below reads without range checks and would run past the
        // buffer.
        ASSERT_LE(p.x + p.w, s.w) << p.file;
        ASSERT_LE(p.y + p.h, s.h) << p.file;
        int drawn = 0;
        for (int y = p.y; y < p.y + p.h; ++y)
            for (int x = p.x; x < p.x + p.w; ++x) drawn += s.alpha(x, y) > 0;
        // More than an eighth of the rectangle must have some alpha. For a 16 x 16 part that means
        // at least 33 of its 256 pixels, which lets thin glyphs pass but not a few stray dots from
        // a neighbouring part.
        EXPECT_GT(drawn, p.w * p.h / 8) << p.file << " part at " << p.x << ", " << p.y << " is (nearly) empty";
    }
}

// The cards write dark brown text and lay faces, figures and plates over
// their sheets: every card face is light parchment inside its border (but
// genePanel01's frame under the face), and the status bar's left part, drawn
// over the player's face, is clear over it.
void ArtTest::cardSheetsArePlainWhereTheCardsDraw()
{
    for (const char* card : {"GRP/genePanel01.kds", "GRP/genePanel02.kds", "GRP/armyPanel.kds", "GRP/MilitaryPanel.kds",
                             "GRP/countryPanel.kds"}) {
        SCOPED_TRACE(card);
        const Picture s = load(card);
        const bool faceFrame = std::strcmp(card, "GRP/genePanel01.kds") == 0;
        int dark = 0;
        // The whole card is 752 x 160; leaving out a border of 6 pixels gives x 6 to 745 and y 6
        // to 153.
        for (int y = 6; y < 154; ++y)
            for (int x = 6; x < 746; ++x) {
                if (faceFrame && x < 131 && y >= 29) continue;
                // Joins the two stored pieces again: column 512 of the card is column 0 of the
                // piece that starts at y 160.
                const std::uint32_t c = x < 512 ? s.at(x, y) : s.at(x - 512, 160 + y);
                // Integer brightness on a scale of 0 to 255, since the weights add up to 1000. The
                // cream 250, 240, 220 gives 240 and the dark brown 54, 29, 11 gives 34, so 170
                // separates parchment from ink clearly. A pixel that is not fully opaque counts as
                // dark too, whatever its colour.
                const int luma = (299 * int(c >> 16 & 0xFF) + 587 * int(c >> 8 & 0xFF) + 114 * int(c & 0xFF)) / 1000;
                dark += (c >> 24) != 0xFF || luma < 170;
            }
        EXPECT_EQ(dark, 0);
    }
    const Picture caption = load("GRP/captionPanel.kds");
    int covered = 0;
    // The bar's rectangle starts at y 128 in this sheet, so its left 128 x 128 square is rows 128
    // to 255. Even a pixel of alpha 1 counts as covering.
    for (int y = 128; y < 128 + 128; ++y)
        for (int x = 0; x < 128; ++x) covered += caption.alpha(x, y) != 0;
    EXPECT_EQ(covered, 0);
}

void ArtTest::facesExistForEveryPictureAndPanelsForEveryHead()
{
    // With an empty list the loop would check nothing and the test would pass, so an empty list is
    // a failure in itself. The same holds for the heads below.
    ASSERT_FALSE(src_.pictures.empty());
    for (const auto& entry : src_.pictures) {
        const Picture f = load(name("GRP/GFace/geneFace%04d.kds", entry.first));
        EXPECT_EQ(f.w, 128);
        EXPECT_EQ(f.h, 128);
        const Picture n = load(name("GRP/LName/lordNamePanel%04d.kds", entry.first));
        EXPECT_GE(n.w, 128);
        EXPECT_GE(n.h, 24);
    }
    ASSERT_FALSE(src_.headPictures.empty());
    for (int no : src_.headPictures) {
        const Picture info = load(name("GRP/geneInfo%04d.kds", no));
        EXPECT_EQ(info.w, 256);
        EXPECT_EQ(info.h, 256);
    }
    // Compares whole files, so a generator that wrote one face under every number is caught. If
    // both files were missing, both strings would be empty and the check would fail as well.
    EXPECT_NE(slurp(dir_ / "GRP/GFace/geneFace0001.kds"), slurp(dir_ / "GRP/GFace/geneFace0002.kds"));
}

void ArtTest::handCursorIsAMonochromeCursorWithItsHotspotOnTheHand()
{
    const std::string f = slurp(dir_ / "GRP/HandCursor.cur");
    const auto* b = reinterpret_cast<const std::uint8_t*>(f.data());
    // The cursor format stores numbers with the low byte first: the bytes 02 00 read as 2. Putting
    // them together byte by byte works at any offset, aligned or not.
    auto u16 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    // The least a cursor of this kind takes: 22 bytes of file header and one directory entry, a
    // 40-byte bitmap header, 8 bytes for two palette colours, and two planes of 32 rows with 4
    // bytes each, 256 in all. Checked first because the reads below rely on it.
    ASSERT_GE(f.size(), 22u + 40 + 8 + 256);
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(u16(2), 2); // a cursor
    EXPECT_EQ(u16(4), 1);
    EXPECT_EQ(b[6], 32);
    EXPECT_EQ(b[7], 32);
    // In a cursor's directory entry these two fields are the hotspot, counted from the top left
    // corner.
    const int hx = u16(10), hy = u16(12);
    const std::uint32_t size = u32(14), offset = u32(18);
    // The single image follows the directory and ends exactly at the end of the file.
    ASSERT_EQ(offset + size, f.size());
    EXPECT_EQ(u32(offset + 8), 64u); // colour and mask rows
    EXPECT_EQ(u16(offset + 14), 1);  // one bit a pixel
    // The transparency mask (rows bottom up, after the colour bits) is clear at the hotspot.
    const std::size_t andMask = offset + 40 + 8 + 128;
    // Rows are stored from the bottom, so y 0 is row 31. The leftmost pixel is the highest bit: hx
    // 10 is byte 1 of the row, bit 0x80 >> 2 = 0x20. A clear bit in this mask means that the pixel
    // is drawn and the screen does not show through.
    const std::uint8_t row = b[andMask + static_cast<std::size_t>(31 - hy) * 4 + static_cast<std::size_t>(hx / 8)];
    EXPECT_EQ(row & (0x80 >> (hx % 8)), 0) << "the hotspot is on a drawn pixel";
}

void ArtTest::soundsAreDistinctShortPcmWaves()
{
    std::set<std::string> bodies;
    for (const char* s : {"BGM01", "BGM02", "BGM03", "BGM04", "BGM05", "BGM06", "BGM08", "SE01", "SE02", "SE03"}) {
        const std::string f = slurp(dir_ / "SOUND" / (std::string(s) + ".kav"));
        // The fixed header of a plain wave file is 44 bytes, and the offsets read below lie within
        // it.
        ASSERT_GE(f.size(), 44u) << s;
        const auto* b = reinterpret_cast<const std::uint8_t*>(f.data());
        auto u16 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
        auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
        EXPECT_EQ(f.compare(0, 4, "RIFF"), 0);
        EXPECT_EQ(f.compare(8, 8, "WAVEfmt "), 0);
        EXPECT_EQ(u32(16), 16u);
        EXPECT_EQ(u16(20), 1); // PCM
        EXPECT_EQ(u16(34), 16);
        EXPECT_EQ(f.compare(36, 4, "data"), 0);
        // The data chunk must be the last one and its size must account for every byte after the
        // header, so nothing is cut off or left over.
        ASSERT_EQ(u32(40) + 44, f.size()) << s;
        // Offset 28 holds the bytes per second, so 88200 bytes of data at 44100 a second last 2
        // seconds.
        const double seconds = u32(40) / static_cast<double>(u32(28));
        // Names that begin with B are music and must last more than 3 seconds; the effects may be
        // as short as a tenth of a second.
        EXPECT_GT(seconds, s[0] == 'B' ? 3.0 : 0.1) << s;
        EXPECT_LT(seconds, 10.0) << s;
        // Only the samples go into the set, without the header. Two equal sounds would collapse
        // into one entry, and the final count would fall below the ten names.
        bodies.insert(f.substr(44));
    }
    EXPECT_EQ(bodies.size(), 10u);
}

// The band list's sheet: the headers and page buttons with four distinct
// frames each, a dark rows field, and a translucent hover bar under which
// the cream, orange and grey names keep their contrast.
void ArtTest::bandListSheetIsReadableWithEveryPart()
{
    const Picture s = load("GRP/OrganizedSelectList.kds");
    struct Part {
        int x, y, w, h;
    };
    std::vector<Part> buttons;
    // The headers differ in width but are all 16 high, one under the other from y 208. The last is
    // at 320, and the first page button follows at 336.
    const int headerW[8] = {40, 40, 48, 48, 40, 40, 40, 40};
    for (int k = 0; k < 8; ++k) buttons.push_back({0, 208 + 16 * k, headerW[k], 16});
    for (int y : {336, 352, 400, 416}) buttons.push_back({0, y, 16, 16});
    for (const Part& b : buttons) {
        // A set of whole pixel blocks: frames that are equal in every pixel count once, so four
        // entries prove four different pictures.
        std::set<std::vector<std::uint32_t>> frames;
        for (int f = 0; f < 4; ++f) {
            std::vector<std::uint32_t> px;
            for (int y = b.y; y < b.y + b.h; ++y)
                for (int x = f * b.w; x < (f + 1) * b.w; ++x) {
                    ASSERT_LT(x, s.w);
                    EXPECT_EQ(s.alpha(x, y), 255) << "button part at " << b.y << " frame " << f;
                    px.push_back(s.at(x, y));
                }
            frames.insert(px);
        }
        EXPECT_EQ(frames.size(), 4u) << "button part at " << b.y;
    }
    // The name colours as red, green and blue. They are constants here, so a change of a text
    // colour in the list has to be repeated.
    const int cream[3] = {250, 240, 220}, orange[3] = {242, 101, 34}, grey[3] = {115, 115, 115};
    for (int r = 0; r < 10; ++r) {
        // The middle line of a row: rows are 16 high and start at y 28, so row 0 is sampled at y
        // 36 and row 9 at y 180, each at x 100, 130 and 160.
        const int y = 28 + 16 * r + 8;
        for (int x = 100; x < 190; x += 30) {
            const std::uint32_t c = s.at(x, y);
            ASSERT_EQ(c >> 24, 0xFFu) << "the rows field is opaque";
            const int R = (c >> 16) & 0xFF, G = (c >> 8) & 0xFF, B = c & 0xFF;
            // The bar's middle line laid over the row.
            const std::uint32_t bar = s.at(x, 392);
            const int a = static_cast<int>(bar >> 24);
            // Both limits are fatal because the blend below only means something for a translucent
            // bar: too faint and the hover is not visible, too dense and the row vanishes.
            ASSERT_GT(a, 30) << "the bar shows";
            ASSERT_LT(a, 200) << "the bar lets the row through";
            // Ordinary alpha blending of one channel, in whole numbers. A bar value of 200 with
            // alpha 100 over 50 gives (200 * 100 + 50 * 155) / 255 = 108.
            auto over = [&](int shift, int under) {
                return (int((bar >> shift) & 0xFF) * a + under * (255 - a)) / 255;
            };
            const double field = luminance(R, G, B), lit = luminance(over(16, R), over(8, G), over(0, B));
            for (const int* t : {cream, orange, grey}) {
                // The plain row must give each colour a contrast above 3. Under the bar 2 is
                // enough, as the bar lightens or tints the field for one row at a time.
                EXPECT_GT(contrast(luminance(t[0], t[1], t[2]), field), 3.0) << "row " << r;
                EXPECT_GT(contrast(luminance(t[0], t[1], t[2]), lit), 2.0) << "hovered row " << r;
            }
        }
    }
}

// The buttons of the raise, march, choice panel, diplomacy and court close and
// organisation screens, frame by frame where their layout rows and the
// direction of their frames read them: drawn, and four different frames.
void ArtTest::raiseButtonsLieWhereTheirLayoutRowsReadThem()
{
    // A range of entries in buttonLayoutTable, both ends included, with the sheet they read from.
    // The flag tells whether the four frames run downwards instead of to the right.
    struct Rows {
        int first, last;
        const char* sheet;
        bool vertical;
    };
    // The numbers are positions in the layout table, so an entry inserted there shifts them all.
    // The ranges leave gaps on purpose of the list itself: 81 lies between two of them and is not
    // looked at.
    const Rows rows[] = {{53, 54, "GRP/phasecommand04.kds", false},      {94, 95, "GRP/phasecommand04.kds", false},
                         {55, 57, "GRP/SubCommandBottan.kds", false},    {31, 40, "GRP/SubCommandBottan.kds", false},
                         {58, 65, "GRP/OrganizedButton.kds", true},      {66, 67, "GRP/DialogWin.kds", false},
                         {69, 80, "GRP/OrganizedSelectList.kds", false}, {82, 93, "GRP/OrganizedSelectList.kds", false},
                         {100, 100, "GRP/BattleDecide.kds", false}};
    std::map<std::string, Picture> sheets;
    for (const Rows& r : rows)
        for (int i = r.first; i <= r.last; ++i) {
            SCOPED_TRACE("layout " + std::to_string(i) + " in " + r.sheet);
            if (!sheets.count(r.sheet)) sheets[r.sheet] = load(r.sheet);
            const Picture& s = sheets[r.sheet];
            const ButtonLayoutData& l = buttonLayoutTable[i];
            std::set<std::vector<std::uint32_t>> frames;
            for (int f = 0; f < 4; ++f) {
                // Only one coordinate moves with the frame: frame 2 starts 2 * w to the right of
                // the source point, or 2 * h below it in the vertical sheet.
                const int x0 = l.srcX + (r.vertical ? 0 : f * l.w), y0 = l.srcY + (r.vertical ? f * l.h : 0);
                ASSERT_LE(x0 + l.w, s.w);
                ASSERT_LE(y0 + l.h, s.h);
                std::vector<std::uint32_t> px;
                int drawn = 0;
                for (int y = y0; y < y0 + l.h; ++y)
                    for (int x = x0; x < x0 + l.w; ++x) {
                        px.push_back(s.at(x, y));
                        drawn += s.alpha(x, y) > 0;
                    }
                // At least about four fifths of a frame must be drawn, which leaves room for
                // rounded corners: of 100 x 20 pixels more than 1600.
                EXPECT_GT(drawn, l.w * l.h * 8 / 10) << "frame " << f;
                frames.insert(px);
            }
            EXPECT_EQ(frames.size(), 4u);
        }
}

// The raise's own panels: opaque over the size drawn and clear beside it in
// the sheet; the speech frame's dark brown lines, the counter's light digits,
// the white captions of the organisation buttons and the member panel's rows
// stand out from what lies under them.
void ArtTest::raisePanelsReadWellAndStandAlone()
{
    struct Panel {
        const char* file;
        int w, h;
    };
    const Panel panels[] = {{"GRP/PopWin01.kds", 192, 64},
                            {"GRP/GetCounterBoard.kds", art::kCounterW, art::kCounterH},
                            {"GRP/OrganizedMessBoard01.kds", 512, 64},
                            {"GRP/OrganizedArmyCorpsList.kds", art::kMemberPanelW, art::kMemberPanelH}};
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.file);
        const Picture s = load(p.file);
        ASSERT_GE(s.w, p.w);
        ASSERT_GE(s.h, p.h);
        // The sheets have power-of-two sides, so a panel 192 wide sits in one of at least 256. The
        // first count takes fully opaque pixels within the panel, the second takes anything at all
        // outside it.
        int opaque = 0, beside = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                if (x < p.w && y < p.h)
                    opaque += s.alpha(x, y) == 255;
                else
                    beside += s.alpha(x, y) != 0;
            }
        // 97 percent allows for cut corners: of the 12288 pixels of the 192 x 64 frame at most 368
        // may be less than opaque.
        EXPECT_GT(opaque, p.w * p.h * 97 / 100);
        EXPECT_EQ(beside, 0);
    }
    // Every pixel under a text against the text's colour.
    auto worst = [](const Picture& s, int x0, int y0, int w, int h, double text) {
        // Starts above 21, the highest contrast there is, so the first pixel always replaces it.
        // Averages would hide a single bright spot under a letter; the minimum does not. Alpha is
        // not considered here, which is why the opacity check comes first.
        double least = 100;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) least = std::min(least, contrast(luminance(s.at(x, y)), text));
        return least;
    };
    const Picture speech = load("GRP/PopWin01.kds");
    // The frame without a margin of 8 at the sides and 4 above and below: 192 - 16 = 176 and 64 -
    // 8 = 56.
    EXPECT_GT(worst(speech, 8, 4, 176, 56, luminance(54, 29, 11)), 7.0) << "speech frame";
    const Picture counter = load("GRP/GetCounterBoard.kds");
    for (int r = 0; r < 3; ++r) {
        // The numbers are aligned to the right, so the area starts as many digit widths left of
        // kCounterDigitsRight as the row has digits: three in the first two rows, five in the
        // third.
        const int digits = r < 2 ? 3 : 5;
        const int x = art::kCounterDigitsRight - art::kDigitW * digits;
        EXPECT_GT(worst(counter, x, art::kCounterRowY + art::kCounterRowStep * r + 1, art::kDigitW * digits, 22,
                        luminance(250, 240, 220)),
                  7.0)
            << "counter row " << r;
    }
    // A unit's three caption lines from y 8; the commander's one line below his tag.
    const Picture buttons = load("GRP/OrganizedButton.kds");
    for (int b = 0; b < 2; ++b)
        for (int f = 0; f < 4; ++f) {
            // The first column is the commander's button, whose text starts lower, and the second
            // is the unit's. Both areas end 56 pixels below the top of their frame. The fourth
            // frame only has to reach a contrast of 3, the others 7.
            const int top = b == 0 ? 20 : 8;
            EXPECT_GT(worst(buttons, b * art::kOrganizeButtonW + 8, f * art::kOrganizeButtonH + top, 176, 56 - top,
                            luminance(255, 255, 255)),
                      f == 3 ? 3.0 : 7.0)
                << "button " << b << " frame " << f;
        }
    const Picture members = load("GRP/OrganizedArmyCorpsList.kds");
    EXPECT_GT(worst(members, 9, art::kMemberRowY, art::kMemberMoraleX - 9, 160, luminance(250, 240, 220)), 7.0);
}

TEST_F(ArtGeometryTest, GeometryIsTheSameFromTheSameSources)
{
    // Builds a second geometry from the same sources in the same process. Comparing every label
    // and the bytes of the placement file shows any dependence on leftover state or on chance.
    art::MapGeometry again;
    std::string error;
    ASSERT_TRUE(again.build(src_.provinces, src_.sites, error)) << error;
    EXPECT_EQ(again.main().label, geo_.main().label);
    EXPECT_EQ(art::countryPictFile(again), art::countryPictFile(geo_));
}

TEST_F(ArtTest, MapPicturesAgreeWithTheGeometryAndThePlacements)
{
    masksAreOpaqueWhiteExactlyWhereTheProvinceIsDrawn();
    placementFilesHoldOneRecordPerProvinceAfterThePlaceholder();
}

TEST_F(ArtTest, ScreenPicturesCursorAndSoundsAreComplete)
{
    // A fatal failure inside one of these functions returns from that function only, so the checks
    // after it still run and report.
    sheetsHoldEveryPartTheScreensRead();
    facesExistForEveryPictureAndPanelsForEveryHead();
    handCursorIsAMonochromeCursorWithItsHotspotOnTheHand();
    soundsAreDistinctShortPcmWaves();
    bandListSheetIsReadableWithEveryPart();
    cardSheetsArePlainWhereTheCardsDraw();
    raiseButtonsLieWhereTheirLayoutRowsReadThem();
    raisePanelsReadWellAndStandAlone();
    battleArrangementFitsTheSlots();
    battlePanelsAreLightForDarkText();
}

// The arrangement's pictures and the slot rectangles: the mask is opaque
// white over its diamond and clear elsewhere, so that no screen point hits
// two slots though the rectangles overlap; the slot pictures mark every slot
// they offer (a sea battle no side or rear slot); the frames stay inside the
// diamond; the 出陣 button leaves slot 4's diamond free; and the
// battlefields have open ground (or water, at sea) under the slots.
void ArtTest::battleArrangementFitsTheSlots()
{
    const Picture mask = load("GRP/BattleArrangeMask.kds");
    // The size is fatal because the mask is laid over every slot rectangle below, pixel for pixel.
    ASSERT_EQ(mask.w, art::kSlotW);
    ASSERT_EQ(mask.h, art::kSlotH);
    auto hit = [&](int slot, int x, int y) {
        // Moves a screen point into the mask of one slot. The index counts from 0, while the
        // messages and comments count slots from 1, so hit(3, ...) asks about slot 4. The range is
        // tested before the alpha is read.
        const int mx = x - art::kSlotX[slot], my = y - art::kSlotY[slot];
        return mx >= 0 && my >= 0 && mx < mask.w && my < mask.h && mask.alpha(mx, my) > 0;
    };
    for (int y = 0; y < mask.h; ++y)
        for (int x = 0; x < mask.w; ++x)
            ASSERT_EQ(mask.at(x, y), art::inSlotDiamond(x, y) ? 0xFFFFFFFFu : 0u) << x << ", " << y;
    for (int y = 0; y < art::kSceneH; ++y)
        for (int x = 0; x < art::kSceneW; ++x) {
            int slots = 0;
            // Adds up the slots that claim the point. Two would mean that the slot chosen depends
            // on the order of the search.
            for (int s = 0; s < 9; ++s) slots += hit(s, x, y);
            ASSERT_LE(slots, 1) << "screen point " << x << ", " << y;
        }
    // The point where slots 4 and 5 meet, and the pixels beside it.
    EXPECT_FALSE(hit(3, 496, 216) && hit(4, 496, 216));
    // The counterpart of the check above: right beside the meeting point one of the two slots must
    // answer, so the diamonds do not leave a hole between them.
    EXPECT_TRUE(hit(3, 495, 216) || hit(4, 495, 216) || hit(3, 496, 217));

    const Picture land = load("GRP/BattleSelectPosition.kds"), sea = load("GRP/BattleSelectPosition2.kds");
    for (int s = 0; s < 9; ++s) {
        const int cx = art::kSlotX[s] + art::kSlotW / 2, cy = art::kSlotY[s] + art::kSlotH / 2;
        EXPECT_GT(land.alpha(cx, cy), 0) << "slot " << s + 1;
        // At sea the first seven slots are marked at their centre. For the last two the whole
        // rectangle must be clear, not just the centre, so that nothing suggests a place to click.
        if (s < 7)
            EXPECT_GT(sea.alpha(cx, cy), 0) << "slot " << s + 1;
        else
            for (int y = art::kSlotY[s]; y < art::kSlotY[s] + art::kSlotH; ++y)
                for (int x = art::kSlotX[s]; x < art::kSlotX[s] + art::kSlotW; ++x)
                    ASSERT_EQ(sea.alpha(x, y), 0) << "slot " << s + 1 << " at sea";
    }

    const Picture frames = load("GRP/BattleSelectFrame.kds");
    std::set<std::uint32_t> colours[2];
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < art::kSlotH; ++y)
            for (int x = 0; x < art::kSlotW; ++x) {
                const std::uint32_t c = frames.at(f * art::kSlotW + x, y);
                // Clear pixels say nothing about the frame; only drawn ones must lie in the
                // diamond and add to its colours. The sets are compared later, so the two frames
                // must differ in colour and not just in shape.
                if (c >> 24 == 0) continue;
                EXPECT_TRUE(art::inSlotDiamond(x, y)) << "frame " << f << " at " << x << ", " << y;
                colours[f].insert(c);
            }
    EXPECT_FALSE(colours[0].empty());
    EXPECT_FALSE(colours[1].empty());
    EXPECT_NE(colours[0], colours[1]);

    const ButtonLayoutData& decide = buttonLayoutTable[100];
    // The art is drawn at its own constants and the game places the button by the layout table.
    // The two have to agree, or the comparison with slot 4 would be made at the wrong place.
    ASSERT_EQ(decide.x, art::kDecideX);
    ASSERT_EQ(decide.y, art::kDecideY);
    for (const char* file : {"GRP/BattleDecide.kds", "GRP/BattleDecideMask.kds"}) {
        const Picture b = load(file);
        int covering = 0;
        // All four frames are tried, since a pressed or lit button could be drawn larger than the
        // plain one. Each pixel is read from the sheet but tested at its place on the screen.
        for (int f = 0; f < 4; ++f)
            for (int y = 0; y < decide.h; ++y)
                for (int x = 0; x < decide.w; ++x)
                    covering += b.alpha(decide.srcX + f * decide.w + x, decide.srcY + y) > 0 &&
                                hit(3, decide.x + x, decide.y + y);
        EXPECT_EQ(covering, 0) << file << " covers slot 4";
    }
    // The mask is what the game hits: pure opaque white exactly where the
    // button is drawn.
    const Picture button = load("GRP/BattleDecide.kds"), hitMask = load("GRP/BattleDecideMask.kds");
    ASSERT_EQ(hitMask.w, button.w);
    ASSERT_EQ(hitMask.h, button.h);
    // Counted over the whole sheet, all frames and the empty rest included, and reported once. A
    // pixel is wrong if only one of the two pictures has it.
    int wrong = 0;
    for (int y = 0; y < button.h; ++y)
        for (int x = 0; x < button.w; ++x) wrong += (button.alpha(x, y) > 0) != (hitMask.at(x, y) == 0xFFFFFFFFu);
    EXPECT_EQ(wrong, 0);

    for (int b = 1; b <= 4; ++b)
        for (int season = 1; season <= 4; ++season) {
            const std::string file = name("GRP/BattleBack%02d%02d.kds", b, season);
            const Picture scene = load(file);
            // The fourth battlefield is the sea and has seven slots to look at, the others have
            // nine.
            for (int s = 0; s < (b == 4 ? 7 : 9); ++s) {
                const std::uint32_t c = scene.at(art::kSlotX[s] + art::kSlotW / 2, art::kSlotY[s] + art::kSlotH / 2);
                // Tells water from ground by how far blue exceeds red: 40, 90, 140 gives 100 and
                // passes as water, 150, 140, 90 gives -60 and passes as ground. Values from 20 to
                // 40 satisfy neither test.
                const int blueOverRed = int(c & 0xFF) - int(c >> 16 & 0xFF);
                EXPECT_EQ(c >> 24, 0xFFu) << file;
                if (b == 4)
                    EXPECT_GT(blueOverRed, 40) << file << " slot " << s + 1 << " is not on water";
                else
                    EXPECT_LT(blueOverRed, 20) << file << " slot " << s + 1 << " is not on open ground";
            }
        }
}

// The panels the march and the battle write dark text on are light and
// opaque where the lines go: the march's result panel, the message board
// (three lines of size 14 17 apart, 296 wide), the army boards' name wells.
void ArtTest::battlePanelsAreLightForDarkText()
{
    struct Area {
        std::string file;
        int x, y, w, h;
    };
    // The march panel is taken without a margin of 8 on each side. The message board's height is
    // three lines, 14 + 2 * 17 = 48, so rows 6 to 53.
    std::vector<Area> areas = {{"GRP/phasecommand04.kds", art::kMarchPanelX + 8, art::kMarchPanelY + 8,
                                art::kMarchPanelW - 16, art::kMarchPanelH - 16},
                               {"GRP/BattleMessBoard01.kds", 12, 6, 296, 14 + 2 * 17}};
    for (int h = 1; h <= 16; ++h) areas.push_back({name("GRP/BattleCorpsParaBoard%02d.kds", h), 9, 7, 222, 18});
    // The brown of the text; every pixel of an area must keep a contrast above 7 against it, and
    // must be opaque so that the scene behind cannot darken it.
    const double ink = luminance(54, 29, 11);
    for (const Area& a : areas) {
        const Picture p = load(a.file);
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x) {
                ASSERT_EQ(p.alpha(x, y), 255) << a.file << " at " << x << ", " << y;
                ASSERT_GT(contrast(luminance(p.at(x, y)), ink), 7.0) << a.file << " at " << x << ", " << y;
            }
    }
}

// Copies data-src to a temporary folder with one line of a table replaced.
struct BrokenSources {
    // The object owns this folder: the constructor creates and fills it, and the destructor
    // removes it with everything in it.
    fs::path dir;
    BrokenSources(const std::string& table, const std::string& from, const std::string& to)
    {
        std::string t = (fs::temp_directory_path() / "kadrel-artsrc-XXXXXX").string();
        dir = ::mkdtemp(t.data());
        // The target already exists, made by mkdtemp, so the contents of data-src go straight into
        // it and the tables keep their relative paths.
        fs::copy(kDataSrc, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::string text = slurp(dir / table);
        const auto at = text.find(from);
        // Reports a text that is no longer in the table; without this the copy would stay intact,
        // and the test would blame the reader for accepting it. Only the first occurrence is
        // replaced, so the text must be specific enough to hit the intended line.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        // The stream is a temporary and is closed at the end of the statement, so the table is
        // complete on disk before anything reads it.
        std::ofstream(dir / table, std::ios::binary | std::ios::trunc) << text;
    }
    ~BrokenSources()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST(ArtSourcesTest, RefusesWhatTheMapCannotPlaceNamingTheLine)
{
    // One edit to a table, and a part of the message expected in return. The text is replaced byte
    // for byte, tabs included.
    struct Case {
        const char* table;
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"provinces.tsv", "大和 河内 摂津 丹波 近江 伊賀", "大和 河内 摂津 丹波 近江 伊賀 蝦夷", "unknown neighbour"},
        {"provinces.tsv", "74\t遠州灘", "75\t遠州灘", "outside 1..74"},
        {"provinces.tsv", "74\t遠州灘", "73\t遠州灘", "appears twice"},
        {"provinces.tsv", "135.76\t35.02", "155.76\t35.02", "off the map"},
        {"art/sites.tsv", "山城\t135.80", "播磨灘\t135.80", "no land province"},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh copy and fresh objects, so one edit cannot influence the next.
        // The copy is removed at the end of the round.
        BrokenSources broken(c.table, c.from, c.to);
        art::ArtSources src;
        art::MapGeometry geo;
        std::string error;
        // Either step may refuse the sources, and both report through the same string. If reading
        // fails, the geometry is not built, so the first message is kept.
        const bool ok =
            art::readArtSources(broken.dir.string(), src, error) && geo.build(src.provinces, src.sites, error);
        EXPECT_FALSE(ok) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The message must also point to a line, so that whoever edits the tables can find the
        // entry.
        EXPECT_NE(error.find("line "), std::string::npos) << error;
    }
}

} // namespace
