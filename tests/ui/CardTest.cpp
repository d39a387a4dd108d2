// The information cards on a small world: every picture is a tagged
// coordinate sheet (a drawn pixel tells which sheet and which texel it came
// from) and every text is recorded with its place, size, colour and bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/AccessorFixture.h"
#include "data/DataSprites.h"
#include "data/GOfficialRankTable.h"
#include "gfx/GSprite.h"
#include "platform/SjLiteral.h"
#include "platform/Texture.h"
#include "support/TextRecorder.h"
#include "ui/DrawHelpers.h"

namespace {

// Sheet tags.
enum Tag : std::uint32_t {
    // Numbering starts at 1, and the thirteen tags fit the six bits that texel() leaves above the
    // coordinates. Add new sheets at the end: the tag is the only thing that tells two sheets'
    // pixels apart.
    kGenePanel01 = 1,
    kGenePanel02,
    kArmyPanel,
    kMilitaryPanel,
    kDialogWin,
    kSectionMark,
    kPlateSmall,
    kPlateMiddle,
    kMapLord,
    kWanted,
    kLicense,
    kFace,
    kCommander,
};

// Texel (x, y) of the sheet with that tag (sheets up to 512 x 512).
constexpr std::uint32_t texel(std::uint32_t tag, int x, int y)
{
    // Opaque alpha on top, then six bits of tag, nine of x and nine of y. Texel (16, 64) of
    // kMapLord (9) becomes 0xFF000000 | 9 << 18 | 16 << 9 | 64. A coordinate of 512 or more would
    // spill into the next field and look like another texel.
    return 0xFF000000u | tag << 18 | std::uint32_t(x) << 9 | std::uint32_t(y);
}

// The alpha byte stays 0, unlike texel(): these values are compared with recorded text colours and
// not with pixels.
constexpr std::uint32_t rgb(int r, int g, int b) { return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b; }
constexpr std::uint32_t kInk = rgb(54, 29, 11);

// The card origin of every card drawn at (0, 0) but the house-head card's placement 0.
constexpr int kOx = 8, kOy = 232;

// makeSheet() copies this pointer into each sprite, so it has to be set before the first sheet is
// made. The fixture points it at its recorder and clears it again at the end.
GGraphics* sheetGraphics = nullptr;

// Builds a sprite whose texture holds its own coordinates. The caller owns the sprite: the fixture
// keeps most in unique_ptrs, while faces and the commander picture are deleted by hand.
GSprite* makeSheet(std::uint32_t tag, int w, int h)
{
    auto* s = new GSprite(nullptr, "");
    s->graphics = sheetGraphics;
    auto tex = plat::Texture::create(w, h, plat::PixelFormat::A8R8G8B8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->row(y)[x] = texel(tag, x, y);
    // Called once all texels are written, since it has to judge the finished picture.
    tex->updateOpaque();
    // The unique owner gives the texture up here, so the sprite must be the one holding it from
    // now on.
    s->texture = tex.release();
    return s;
}

// Faces come from the data layer's loader: every face is the face sheet.
GSprite* loadFace(const char*) { return makeSheet(kFace, 128, 128); }
// Counterpart of loadFace(): each face is a fresh allocation and is deleted when the data layer
// hands it back.
void freeFace(GSprite* s) { delete s; }

// Fixture with a recorder as the drawing target and a small set of houses, bands and provinces.
// Tests change records through the helpers below, call reset(), draw a card and then check single
// pixels and texts.
class CardTest : public RootWorld {
protected:
    CardTest()
    {
        sheetGraphics = &recorder;
        // Saved before being replaced, because the hooks are global and the destructor has to put
        // them back for tests that run later.
        savedHooks = dataSpriteHooks;
        dataSpriteHooks = {loadFace, freeFace};
        struct Named {
            const char* name;
            Tag tag;
            int w, h;
        };
        // Name, tag and size of each picture the cards ask for by name. The sizes bound what can
        // be checked: a texel outside its sheet could never appear on a card.
        const Named sheets[] = {
            {"GRP\\genePanel01.kds", kGenePanel01, 512, 512},  {"GRP\\genePanel02.kds", kGenePanel02, 512, 512},
            {"GRP\\armyPanel.kds", kArmyPanel, 512, 512},      {"GRP\\MilitaryPanel.kds", kMilitaryPanel, 512, 512},
            {"GRP\\DialogWin.kds", kDialogWin, 512, 512},      {"GRP\\SectionMark.kds", kSectionMark, 128, 64},
            {"GRP\\LoadPlateSmall.kds", kPlateSmall, 64, 512}, {"GRP\\LoadPlateMiddle.kds", kPlateMiddle, 64, 512},
            {"GRP\\MapLord.kds", kMapLord, 512, 128},          {"GRP\\WantedMark.kds", kWanted, 128, 128},
            {"GRP\\LicenseMark.kds", kLicense, 128, 128},
        };
        for (const Named& n : sheets) {
            owned.emplace_back(makeSheet(n.tag, n.w, n.h));
            // The helper gets a plain pointer while `owned` keeps the sprite alive. The destructor
            // therefore clears the helper's pictures before the members are destroyed.
            setDrawHelperPicture(n.name, owned.back().get());
        }
        // Not in `owned`: this sprite hangs on the game object and is deleted in the destructor.
        // At 256 wide it holds four animation frames of 64 texels.
        game->commanderImage = makeSheet(kCommander, 256, 128);

        // Rank 3 of the rank table.
        ranks = std::make_unique<GOfficialRankTable>(game.get());
        // Zeroed first, so every field but the number and the name is 0 and the name stays
        // terminated.
        OfficialRankData rank{};
        rank.rankNo = 3;
        std::strcpy(rank.rankName, "従五位下"_sj);
        std::vector<std::uint8_t> bytes(sizeof rank);
        // The table parses raw file bytes, so the one record is copied into a buffer of exactly
        // its size.
        std::memcpy(bytes.data(), &rank, sizeof rank);
        ranks->parseOfficialRankData(bytes);
        game->officialRankTable = ranks.get();
        // Every scene object's construction publishes the root's graphics (none here).
        pGraphics = &recorder;

        // Houses 1..6, each with his own band 101..106; band 201 lives in the
        // province at index 2 with 3 shares and supports house 2.
        std::vector<TouryouData> houses;
        std::vector<BushidanData> bands;
        static const char* const kGiven[] = {"一"_sj, "二"_sj, "三"_sj, "四"_sj, "五"_sj, "六"_sj};
        for (int h = 1; h <= 6; ++h) {
            // Only house 1 gets rank 3, the one rank in the table; the others have rank 0 and so
            // show no rank line.
            houses.push_back(house(h, 100 + h, 0, h == 1 ? 3 : 0));
            BushidanData own = band(100 + h, "源"_sj, kGiven[h - 1], h);
            own.pictureNo = static_cast<std::int16_t>(10 + h);
            // Ability 2 everywhere puts the mark at x 16 of the section sheet, since ability a is
            // cut from x 16 * (a - 1).
            own.grade = own.martialPrestige = own.leadership = own.strategy = 2;
            bands.push_back(own);
        }
        BushidanData b = band(201, "橘"_sj, "正成"_sj, 2, 2);
        b.share = 3;
        // Four different abilities, so that a swapped pair of rows on the band card would show up
        // as wrong marks.
        b.grade = 1, b.martialPrestige = 2, b.leadership = 3, b.strategy = 4;
        // Goodwill 50 towards the first twenty houses is level 2, the icon at x 32. Tests that
        // need another level overwrite single entries.
        for (int k = 0; k < 20; ++k) b.goodwill[k] = 50;
        bands.push_back(b);
        setHouses(houses);
        setBands(bands);
        setCountries({country(1, "伊豆"_sj), country(2, "相模"_sj), country(3, "武蔵"_sj)});
    }
    ~CardTest() override
    {
        // The body runs before the members are destroyed, so every borrowed pointer to `owned`,
        // `ranks` and `recorder` is dropped here while its target still exists.
        clearDrawHelperPictures();
        delete game->commanderImage;
        game->commanderImage = nullptr;
        game->officialRankTable = nullptr;
        dataSpriteHooks = savedHooks;
        pGraphics = nullptr;
        sheetGraphics = nullptr;
    }

    // Returns a copy. A change to it reaches the cards only after setHead(); bandOf() and
    // setBand() work the same way.
    TouryouData head(int h) { return game->getTouryouData(h); }
    void setHead(const TouryouData& t) { game->setTouryouData(t.touryouNo, t); }
    BushidanData bandOf(int b) { return game->getBushidanData(b); }
    void setBand(const BushidanData& b) { game->setBushidanData(b.bushidanNo, b); }
    // Sets the relation in a's record only; b's own record keeps what it had. House numbers count
    // from 1 and the array from 0, hence b - 1.
    void relate(int a, int b, int code)
    {
        TouryouData t = head(a);
        t.relation[b - 1].relation = static_cast<std::int16_t>(code);
        setHead(t);
    }
    // A zeroed army that has just an owner: no commander, no target, and unit and call-up entries
    // with band number 0, which count as free.
    static CorpsData army(int owner)
    {
        auto c = zeroRecord<CorpsData>();
        c.ownerTouryou = owner;
        return c;
    }

    // A fresh back buffer and text record before each card.
    void reset()
    {
        auto& bb = recorder.backBuffer();
        // Opaque black is no sheet's texel, as every tag is at least 1, so a spot no card has
        // drawn on can't pass for a panel pixel.
        std::fill(bb.pixels(), bb.pixels() + bb.width() * bb.height(), 0xFF000000u);
        recorder.calls.clear();
    }
    std::uint32_t at(int x, int y) { return recorder.backBuffer().pixel(x, y); }
    // The panel's own texel under card point (dx, dy) of a card of that sheet.
    static std::uint32_t panel(std::uint32_t tag, int dx, int dy)
    {
        // The card is 752 wide but the sheet only 512, so the last 240 columns lie in a second
        // strip 160 rows further down. Card point (751, 159) is texel (239, 319).
        return dx < 512 ? texel(tag, dx, dy) : texel(tag, dx - 512, 160 + dy);
    }
    // The recorded text at card point (dx, dy) of a card at (ox, oy); null when none.
    const testenv::TextCall* textAt(int dx, int dy, int ox = kOx, int oy = kOy)
    {
        // Matches the exact start position of a text, and the earliest call wins. Without reset()
        // a text of the previous card at the same place would be found instead.
        const auto found = recorder.at(ox + dx, oy + dy);
        return found.empty() ? nullptr : found.front();
    }
    // Nothing but the panel on the whole card, and no text.
    void expectBackgroundOnly(std::uint32_t tag, int ox = kOx, int oy = kOy)
    {
        // Counted over all 752 x 160 points and checked once, so a wrong card gives one failure
        // and not thousands.
        int stray = 0;
        for (int dy = 0; dy < 160; ++dy)
            for (int dx = 0; dx < 752; ++dx) stray += at(ox + dx, oy + dy) != panel(tag, dx, dy);
        EXPECT_EQ(stray, 0);
        EXPECT_TRUE(recorder.calls.empty());
    }

    testenv::TextRecorder recorder;
    // Holds the sheets handed to the draw helpers by plain pointer; nothing may be removed from it
    // while a test is drawing.
    std::vector<std::unique_ptr<GSprite>> owned;
    std::unique_ptr<GOfficialRankTable> ranks;
    DataSpriteHooks savedHooks{};
};

// ---- the edge cases of the cards, one row each

struct Text {
    int dx, dy;
    std::string text;
    std::uint32_t colour = kInk;
};
struct Pixel {
    int dx, dy;
    // 0 can serve as the marker because every sheet texel has alpha 0xFF and so is never 0.
    std::uint32_t value; // 0: the panel's own texel
};
// One row of the table: a setup that also draws the card, then what must be there and what must
// not. All points are relative to the card origin (kOx, kOy), so the setup must draw at (0, 0).
struct EdgeCase {
    const char* name;
    // Run by run() after the reset, not when the table is built. Anything it captures must still
    // exist then.
    std::function<void()> setupAndDraw;
    std::uint32_t panelTag;
    std::vector<Text> texts;
    std::vector<std::pair<int, int>> noText;
    std::vector<Pixel> pixels;
};

class CardEdgeCases : public CardTest {
public:
    // Clears the screen and the record, lets the row set up and draw, and then checks it. The
    // trace puts the row's name into every failure message.
    void run(const EdgeCase& c)
    {
        SCOPED_TRACE(c.name);
        reset();
        c.setupAndDraw();
        for (const Text& t : c.texts) {
            const testenv::TextCall* call = textAt(t.dx, t.dy);
            if (!call) {
                // Reported and skipped rather than asserted, so that the row's remaining texts and
                // pixels are still checked and the null call is not read.
                ADD_FAILURE() << "no text at " << t.dx << ", " << t.dy;
                continue;
            }
            EXPECT_EQ(call->text, t.text) << t.dx << ", " << t.dy;
            EXPECT_EQ(rgb(call->red, call->green, call->blue), t.colour) << t.dx << ", " << t.dy;
        }
        for (const auto& [dx, dy] : c.noText) EXPECT_EQ(textAt(dx, dy), nullptr) << "text at " << dx << ", " << dy;
        for (const Pixel& p : c.pixels)
            EXPECT_EQ(at(kOx + p.dx, kOy + p.dy), p.value ? p.value : panel(c.panelTag, p.dx, p.dy))
                << p.dx << ", " << p.dy;
    }
};

// The fifth argument selects the card, 0 for a house head and 1 for a band; the sixth is the
// placement whose origin is (kOx, kOy).
void drawHouse(int h, int viewer) { GSceneBase::drawBushidanCard(0, 0, h, viewer, 0, 2, 1, 0); }
// The viewer is fixed at house 1. The morale is passed in by the caller and appears on the card
// only when the band is called up by an army.
void drawBand(int b, int morale) { GSceneBase::drawBushidanCard(0, 0, b, 1, 1, 2, 1, morale); }

// An army of house 1 whose call-up entries have these goodwill values, 100 troops each.
CorpsData armyWithGoodwill(std::initializer_list<int> goodwill)
{
    auto c = zeroRecord<CorpsData>();
    c.ownerTouryou = 1;
    int i = 0;
    for (int g : goodwill) {
        // Bands 101, 102 and so on, in list order. With equal troops the weighted average is the
        // plain average of the goodwill values, and for a single entry that value itself.
        c.callUp[i] = {static_cast<std::int16_t>(101 + i), 0, 100, 1, static_cast<std::int16_t>(g)};
        ++i;
    }
    return c;
}

TEST_F(CardEdgeCases, EachRow)
{
    constexpr std::uint32_t kRed = rgb(255, 96, 115), kBlue = rgb(0, 142, 239);
    // Middle plates are stacked 24 rows apart from house 1, so house 3 is at y 48.
    auto plate = [](int h) { return texel(kPlateMiddle, 0, 24 * (h - 1)); };
    // Five morale icons side by side, 16 wide, with level 0 at the left. The goodwill icons have
    // the same layout at y 272.
    auto moraleIcon = [](int level) { return texel(kDialogWin, 16 * level, 440); };
    auto goodwillIcon = [](int level) { return texel(kDialogWin, 16 * level, 272); };
    // Makes a row with a one-entry army, so the average equals `goodwill` and its level can be
    // tested right at a limit. The inner lambda copies the value because it runs after this call
    // has returned.
    auto moraleRow = [&](const char* name, int goodwill, int level) {
        return EdgeCase{name,
                        [=] { GSceneBase::drawCorpsCard(0, 0, armyWithGoodwill({goodwill}), 1); },
                        kMilitaryPanel,
                        {{82, 60, "   100人"_sj}},
                        {},
                        {{210, 60, moraleIcon(level)}}};
    };
    // An army of house 1 aimed at army number `target` of a table holding one army of house 2.
    auto aimAt = [this](int target) {
        // `target` is captured by value: the returned function runs later in run(), when the
        // argument no longer exists.
        return [this, target] {
            chara->setCorpsList({army(2)});
            CorpsData c = army(1);
            c.targetType = kTargetCorps;
            c.targetCorpsNo = target;
            GSceneBase::drawCorpsCard(0, 0, c, 1);
        };
    };
    const EdgeCase cases[] = {
        {"a band in no army shows its shares x 360 and no morale",
         [] { drawBand(201, 77); },
         kGenePanel02,
         {{8, 60, "最大兵"_sj}, {64, 60, "1080人"_sj}, {128, 60, "士気"_sj}},
         {{168, 60}},
         {}},
        {"a band called up by two armies shows the later army's troops and its morale",
         [this] {
             // The later army replaces the first one's 500 with 700. Within that army the entry at
             // 7 comes before the one at 9, so 900 is not used, and the 999 of the ownerless army
             // never counts.
             CorpsData first = army(1), later = army(3), none = army(0);
             first.callUp[0] = {201, 1, 500, 2, 40};
             later.callUp[7] = {201, 1, 700, 2, 40};
             later.callUp[9] = {201, 1, 900, 2, 40}; // not its first entry there
             none.callUp[0] = {201, 1, 999, 2, 40};  // no owner: no army
             chara->setCorpsList({first, later, none});
             drawBand(201, 77);
         },
         kGenePanel02,
         {{8, 60, "兵数"_sj}, {64, 60, " 700人"_sj}, {168, 60, " 77"}},
         {},
         {}},
        {"four allies: three plates in house order and ほか",
         [this] {
             // Set out of order on purpose: the plates must follow the house numbers. Three fit,
             // so 2, 3 and 4 are drawn and house 5 is covered by ほか.
             for (int k : {5, 2, 4, 3}) relate(1, k, kRelationAlly);
             drawHouse(1, 1);
         },
         kGenePanel02,
         {{304, 112, "同盟"_sj}, {498, 112, "ほか"_sj}},
         {},
         {{344, 108, plate(2)}, {392, 108, plate(3)}, {440, 108, plate(4)}}},
        {"a lord and two vassals: three plates in house order and 主家",
         [this] {
             // Lord and vassals share one row. House 3 is the lord and among the three drawn, so
             // the caption is 主家 instead of 臣従.
             relate(1, 2, kRelationVassal);
             relate(1, 3, kRelationLord);
             relate(1, 5, kRelationVassal);
             drawHouse(1, 1);
         },
         kGenePanel02,
         {{304, 136, "主家"_sj}},
         {{498, 136}, {304, 112}},
         {{344, 132, plate(2)}, {392, 132, plate(3)}, {440, 132, plate(5)}}},
        {"three vassals and then the lord: the vassals, 臣従 and no ほか",
         [this] {
             // The three vassals fill the row before the lord, house 6, is reached. He then
             // changes neither the caption nor adds ほか; the next row shows that a fourth vassal
             // does.
             for (int k : {2, 3, 4}) relate(1, k, kRelationVassal);
             relate(1, 6, kRelationLord);
             drawHouse(1, 1);
         },
         kGenePanel02,
         {{304, 136, "臣従"_sj}},
         {{498, 136}},
         {{344, 132, plate(2)}, {392, 132, plate(3)}, {440, 132, plate(4)}}},
        {"a fourth vassal ends the row with ほか",
         [this] {
             for (int k : {2, 3, 4, 5}) relate(1, k, kRelationVassal);
             drawHouse(1, 1);
         },
         kGenePanel02,
         {{304, 136, "臣従"_sj}, {498, 136, "ほか"_sj}},
         {},
         {{440, 132, plate(4)}}},
        {"temporary prestige -5 in red after the base prestige",
         [this] {
             // The base prestige stays 50 at its own place. The temporary part is a second text 28
             // to the right, and its sign decides the colour.
             TouryouData h = head(1);
             h.tempPrestige = -5;
             setHead(h);
             drawHouse(1, 1);
         },
         kGenePanel02,
         {{136, 64, "威信"_sj}, {200, 64, " 50"}, {228, 64, "-5", kRed}},
         {},
         {}},
        {"temporary prestige above 0 in blue with its sign",
         [this] {
             TouryouData h = head(1);
             h.tempPrestige = 12;
             setHead(h);
             drawHouse(1, 1);
         },
         kGenePanel02,
         {{228, 64, "+12", kBlue}},
         {},
         {}},
        {"temporary prestige 0 shows no second number",
         [] { drawHouse(1, 1); },
         kGenePanel02,
         {{200, 64, " 50"}},
         {{228, 64}},
         {}},
        {"another viewer: the relation block with his plate and the own band's goodwill",
         [this] {
             // The icon in the relation block comes from the shown house's own band, here 101, and
             // its entry for the viewer, house 3. 70 is level 3.
             BushidanData own = bandOf(101);
             own.goodwill[3 - 1] = 70;
             setBand(own);
             drawHouse(1, 3);
         },
         kGenePanel02,
         {{352, 88, "との関係"_sj}},
         {},
         {{304, 84, plate(3)}, {424, 88, goodwillIcon(3)}}},
        {"the house-head selection shows no relation block",
         [this] {
             game->sceneNo = SCENE_TOURYOU_SELECT;
             drawHouse(1, 3);
             // Put back at once, because the rows share one game object and a later house card
             // would otherwise lose its relation block.
             game->sceneNo = SCENE_START_MENU;
         },
         kGenePanel02,
         {},
         {{352, 88}},
         {{304, 84, 0}, {424, 88, 0}}},
        {"goodwill levels 29 | 30 and 89 | 90 in the first four cells",
         [this] {
             BushidanData b = bandOf(201);
             // Both sides of two limits: 29 is level 0 and 30 level 1, 89 is level 3 and 90 level
             // 4. Houses 1 to 4 fill the first column of the grid from the top.
             b.goodwill[0] = 29, b.goodwill[1] = 30, b.goodwill[2] = 89, b.goodwill[3] = 90;
             setBand(b);
             drawBand(201, 50);
         },
         kGenePanel02,
         {},
         {},
         {{240, 80, goodwillIcon(0)},
          {240, 100, goodwillIcon(1)},
          {240, 120, goodwillIcon(3)},
          {240, 140, goodwillIcon(4)}}},
        moraleRow("average morale 20: level 0", 20, 0),
        moraleRow("average morale 21: level 1", 21, 1),
        moraleRow("average morale 80: level 3", 80, 3),
        moraleRow("average morale 81: level 4", 81, 4),
        {"an army whose call-up holds no troops: 0 and the lowest morale",
         [] {
             CorpsData c = armyWithGoodwill({90, 90});
             // With no troops there is nothing to divide the weighted sum by. The goodwill of 90
             // makes sure that the lowest level comes from this case and not from the values.
             c.callUp[0].troops = c.callUp[1].troops = 0;
             GSceneBase::drawCorpsCard(0, 0, c, 1);
         },
         kMilitaryPanel,
         {{48, 60, "総兵"_sj}, {82, 60, "     0人"_sj}},
         {},
         {{210, 60, moraleIcon(0)}}},
        {"a unit whose band has the lowest morale an int holds: the lowest morale level",
         [this] {
             CorpsData c = army(1);
             // A unit without a commander gets no line on the army card, so one is needed before
             // the morale can be seen at all.
             c.unit[0].commander = 104;
             c.unit[0].bandSlot[0].bushidanNo = 201;
             c.unit[0].bandSlot[0].troops = 1;
             // One troop leaves the average at INT32_MIN. Taking even 1 off it in int arithmetic
             // before choosing the level would overflow.
             c.unit[0].bandSlot[0].morale = INT32_MIN;
             GSceneBase::drawCorpsCard(0, 0, c, 1);
         },
         kMilitaryPanel,
         {{224, 80, "   1"}},
         {},
         {{269, 80, moraleIcon(0)}}},
        {"a unit of two bands of the most troops an int holds: the total stops there",
         [this] {
             CorpsData c = army(1);
             c.unit[0].commander = 104;
             // The true sum is 4294967294, which doesn't fit an int; a wrapped total would come
             // out as -2.
             for (int s : {0, 1}) {
                 c.unit[0].bandSlot[s].bushidanNo = 201;
                 c.unit[0].bandSlot[s].troops = INT32_MAX;
             }
             GSceneBase::drawCorpsUnitCard(0, 0, c, 0);
         },
         kArmyPanel,
         {{82, 60, "2147483647人"_sj}},
         {},
         {}},
        {"an army aimed at the army past the table shows no target",
         aimAt(2),
         kMilitaryPanel,
         {{242, 60, "目標："_sj}},
         {{328, 60}},
         {{288, 58, 0}}},
        {"an army aimed at army 0 shows no target", aimAt(0), kMilitaryPanel, {}, {{328, 60}}, {{288, 58, 0}}},
        {"an army aimed at army -1 shows no target", aimAt(-1), kMilitaryPanel, {}, {{328, 60}}, {{288, 58, 0}}},
        {"an army aimed at army 1 names its owner's own band and shows his plate",
         aimAt(1),
         kMilitaryPanel,
         {{328, 60, "源二軍"_sj}},
         {},
         {{288, 58, texel(kPlateSmall, 0, 20)}}},
    };
    for (const EdgeCase& c : cases) {
        // The rows share one world, so armies, relations and temporary prestige are cleared before
        // each. Band goodwill is not, so a row that needs certain values has to set them itself.
        chara->setCorpsList({});
        for (int h = 1; h <= 6; ++h) {
            TouryouData t = head(h);
            for (auto& r : t.relation) r = {};
            t.tempPrestige = 0;
            setHead(t);
        }
        run(c);
    }
}

// ---- each card's layout

// Expects a text at card point (dx, dy) of the card at (ox, oy), in ink.
#define EXPECT_CARD_TEXT(dx, dy, expected, expectedSize, ox, oy)                                                       \
    do {                                                                                                               \
        const testenv::TextCall* call_ = textAt(dx, dy, ox, oy);                                                       \
        ASSERT_NE(call_, nullptr) << "no text at " << (dx) << ", " << (dy);                                            \
        EXPECT_EQ(call_->text, std::string(expected));                                                                 \
        EXPECT_EQ(call_->size, expectedSize);                                                                          \
        EXPECT_EQ(rgb(call_->red, call_->green, call_->blue), kInk);                                                   \
        EXPECT_EQ(call_->align, GTEXT_LEFT);                                                                           \
    } while (0)

// Draws the same house at both placements, each with its own panel sheet and origin, and then the
// cards with another mark, no mark, no house and an unknown house.
TEST_F(CardTest, HouseHeadCardAtBothPlacements)
{
    // House 1: recognised and an enemy of the court, rank 3, 2 shares in one
    // province, the fief of another; house 2 plain.
    TouryouData h1 = head(1);
    h1.recognised = 1;
    h1.courtEnemy = 1;
    setHead(h1);
    std::vector<CountryData> list = {country(1, "伊豆"_sj), country(2, "相模"_sj), country(3, "武蔵"_sj)};
    // Band 101 is house 1's own band. Its 2 shares give the number beside the marker and make the
    // house dominant in this one province.
    list[1].bushidanSlot[4] = {101, 2, {}};
    // A different province from the one with the shares, so the two counts of 1 can't come from
    // the same entry.
    list[2].fiefTouryou = 1;
    setCountries(list);

    struct Placement {
        int placement, x, y;
        std::uint32_t tag;
        int ox, oy;
    };
    // The offset depends on the placement: 0 turns (16, 8) into (24, 352), that is +8 and +344,
    // while 2 adds +8 and +232.
    for (const Placement& p : {Placement{0, 16, 8, kGenePanel01, 24, 352}, Placement{2, 0, 0, kGenePanel02, 8, 232}}) {
        SCOPED_TRACE(p.placement);
        reset();
        GSceneBase::drawBushidanCard(p.x, p.y, 1, 1, 0, p.placement, 1, 0);
        EXPECT_EQ(at(p.ox, p.oy), texel(p.tag, 0, 0));
        // The first column past the 512 wide strip, where the second strip of the sheet has to
        // take over.
        EXPECT_EQ(at(p.ox + 512, p.oy), texel(p.tag, 0, 160));
        EXPECT_EQ(at(p.ox + 751, p.oy + 159), texel(p.tag, 239, 319));
        // The court's mark over the face: an enemy's mark before the recognition.
        EXPECT_EQ(at(p.ox, p.oy + 32), texel(kWanted, 0, 0));
        EXPECT_EQ(at(p.ox + 127, p.oy + 159), texel(kWanted, 127, 127));
        // Markers are 16 wide in the row at y 64: x 0 for neutral, then 16 * house, so house 1 is
        // at 16.
        EXPECT_EQ(at(p.ox + 272, p.oy + 32), texel(kMapLord, 16, 64));
        EXPECT_CARD_TEXT(288, 42, "2", 16, p.ox, p.oy);
        EXPECT_CARD_TEXT(136, 32, "源一"_sj, 25, p.ox, p.oy);
        EXPECT_CARD_TEXT(304, 64, "従五位下"_sj, 16, p.ox, p.oy);
        EXPECT_CARD_TEXT(136, 88, "支配国数"_sj, 16, p.ox, p.oy);
        EXPECT_CARD_TEXT(136, 112, "優勢国数"_sj, 16, p.ox, p.oy);
        EXPECT_CARD_TEXT(208, 112, " 1", 16, p.ox, p.oy);
        EXPECT_CARD_TEXT(136, 136, "知行国数"_sj, 16, p.ox, p.oy);
        EXPECT_CARD_TEXT(208, 136, " 1", 16, p.ox, p.oy);
        // Viewer and shown house head are the same: no relation block, no relations.
        EXPECT_EQ(textAt(352, 88, p.ox, p.oy), nullptr);
        EXPECT_EQ(textAt(304, 112, p.ox, p.oy), nullptr);
        EXPECT_EQ(textAt(304, 136, p.ox, p.oy), nullptr);
    }

    // The face without a mark; the recognised mark alone.
    reset();
    GSceneBase::drawBushidanCard(0, 0, 2, 2, 0, 2, 1, 0);
    EXPECT_EQ(at(kOx, kOy + 32), texel(kFace, 0, 0));
    EXPECT_EQ(at(kOx + 127, kOy + 159), texel(kFace, 127, 127));
    EXPECT_EQ(textAt(304, 64), nullptr); // no rank
    // `recognised` is still 1, so with the enemy flag gone the other mark has to appear.
    h1.courtEnemy = 0;
    setHead(h1);
    reset();
    GSceneBase::drawBushidanCard(0, 0, 1, 1, 0, 2, 1, 0);
    EXPECT_EQ(at(kOx, kOy + 32), texel(kLicense, 0, 0));

    // No house head, or one the table lacks: the background, and for a
    // missing record only the lines every card shows.
    reset();
    GSceneBase::drawBushidanCard(16, 8, 0, 1, 0, 0, 1, 0);
    expectBackgroundOnly(kGenePanel01, 24, 352);
    reset();
    GSceneBase::drawBushidanCard(0, 0, 9, 1, 0, 2, 1, 0);
    EXPECT_EQ(at(kOx, kOy + 32), panel(kGenePanel02, 0, 32));
    EXPECT_EQ(textAt(136, 32), nullptr);
    EXPECT_EQ(textAt(200, 64), nullptr);
    // The prestige caption is one of the lines drawn even without a record, whereas the number
    // beside it is not.
    EXPECT_NE(textAt(136, 64), nullptr);
}

TEST_F(CardTest, BandCardLayout)
{
    reset();
    drawBand(201, 50);
    EXPECT_EQ(at(kOx, kOy), texel(kGenePanel02, 0, 0));
    EXPECT_EQ(at(kOx + 512, kOy), texel(kGenePanel02, 0, 160));
    EXPECT_CARD_TEXT(56, 24, "橘正成"_sj, 25, kOx, kOy);
    EXPECT_CARD_TEXT(296, 50, "相模"_sj, 25, kOx, kOy);
    EXPECT_CARD_TEXT(64, 80, "格"_sj, 16, kOx, kOy);
    EXPECT_CARD_TEXT(48, 100, "武威"_sj, 16, kOx, kOy);
    EXPECT_CARD_TEXT(48, 120, "統率"_sj, 16, kOx, kOy);
    EXPECT_CARD_TEXT(48, 140, "機略"_sj, 16, kOx, kOy);
    // Abilities 1, 2, 3, 4 in that order.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(kOx + 88, kOy + 80 + 20 * i), texel(kSectionMark, 16 * i, 16)) << i;
    // The supported house head's plate and one marker per share.
    EXPECT_EQ(at(kOx + 370, kOy + 52), texel(kPlateMiddle, 0, 24));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(at(kOx + 418 + 16 * i, kOy + 52), texel(kMapLord, 32, 64)) << i;
    // Three markers end at 418 + 3 * 16 = 466, so a fourth would begin exactly here.
    EXPECT_EQ(at(kOx + 466, kOy + 52), panel(kGenePanel02, 466, 52));
    // The six house heads in the grid's first six cells, four to a column.
    for (int k = 0; k < 6; ++k) {
        // The cells fill downwards: k = 5 is column 1, row 1, which puts its plate at (272, 98)
        // and its icon at (312, 100).
        const int cx = 72 * (k / 4), cy = 20 * (k % 4);
        EXPECT_EQ(at(kOx + 200 + cx, kOy + 78 + cy), texel(kPlateSmall, 0, 20 * k)) << k;
        EXPECT_EQ(at(kOx + 240 + cx, kOy + 80 + cy), texel(kDialogWin, 32, 272)) << k;
    }
    // Cell 6, column 1 and row 2, would be the seventh house's; with six houses it stays empty.
    EXPECT_EQ(at(kOx + 272, kOy + 118), panel(kGenePanel02, 272, 118));

    // A neutral band: the neutral marker and no plate.
    BushidanData b = bandOf(201);
    b.supportTouryou = 0;
    b.share = 1;
    setBand(b);
    reset();
    drawBand(201, 50);
    EXPECT_EQ(at(kOx + 370, kOy + 52), panel(kGenePanel02, 370, 52));
    EXPECT_EQ(at(kOx + 418, kOy + 52), texel(kMapLord, 0, 64));
    EXPECT_EQ(at(kOx + 434, kOy + 52), panel(kGenePanel02, 434, 52));
}

TEST_F(CardTest, UnitCardLayout)
{
    CorpsData c = army(3);
    // A reference into `c`, so later changes to `u` are seen by the next draw without storing
    // anything back.
    UnitData& u = c.unit[2];
    u.commander = 102;
    u.bandSlot[0] = {};
    // The two numbers differ on purpose: the band's line shows orgTroops (300), while the total
    // adds up troops (250 + 100 = 350).
    u.bandSlot[0].bushidanNo = 201, u.bandSlot[0].orgTroops = 300, u.bandSlot[0].troops = 250;
    // Five slots make a column, so slot 6 is the second line of the second column, 232 to the
    // right and at y 80.
    u.bandSlot[6].bushidanNo = 104, u.bandSlot[6].orgTroops = 120, u.bandSlot[6].troops = 100;
    // A latent band and a slot with an unknown band are skipped in the list and in the total.
    // Either one's 1000 would turn the 350 into 1350.
    u.bandSlot[1].bushidanNo = 103, u.bandSlot[1].troops = 1000; // latent below
    u.bandSlot[4].bushidanNo = 999, u.bandSlot[4].troops = 1000; // no record
    BushidanData latent = bandOf(103);
    latent.latent = 1;
    setBand(latent);
    // The counter is static and keeps its value between tests. Starting from 0 makes the first
    // draw show frame 0, which the picture check relies on.
    GSceneBase::unitCardAnimCount = 0;
    reset();
    GSceneBase::drawCorpsUnitCard(0, 0, c, 2);
    EXPECT_EQ(at(kOx, kOy), texel(kArmyPanel, 0, 0));
    EXPECT_EQ(at(kOx + 512, kOy), texel(kArmyPanel, 0, 160));
    EXPECT_EQ(at(kOx + 8, kOy + 16), texel(kCommander, 0, 48));
    // The unit's name counts from 1, so index 2 is called 勢三.
    EXPECT_CARD_TEXT(72, 24, "勢三"_sj, 25, kOx, kOy);
    EXPECT_CARD_TEXT(140, 24, "源二"_sj, 25, kOx, kOy);
    EXPECT_CARD_TEXT(192, 60, "橘正成"_sj, 16, kOx, kOy);
    EXPECT_CARD_TEXT(312, 60, " 300", 16, kOx, kOy);
    EXPECT_CARD_TEXT(192 + 232, 80, "源四"_sj, 16, kOx, kOy);
    EXPECT_CARD_TEXT(312 + 232, 80, " 120", 16, kOx, kOy);
    EXPECT_EQ(textAt(192, 80), nullptr);
    EXPECT_EQ(textAt(192, 140), nullptr);
    EXPECT_CARD_TEXT(48, 60, "総兵"_sj, 16, kOx, kOy);
    EXPECT_CARD_TEXT(82, 60, "  350人"_sj, 16, kOx, kOy);
    EXPECT_EQ(at(kOx + 88, kOy + 80), texel(kSectionMark, 16, 16));
    EXPECT_EQ(at(kOx + 8, kOy + 58), texel(kPlateSmall, 0, 40));

    // Without a commander: no picture, no name, no grade icons.
    u.commander = 0;
    reset();
    GSceneBase::drawCorpsUnitCard(0, 0, c, 2);
    EXPECT_EQ(at(kOx + 8, kOy + 16), panel(kArmyPanel, 8, 16));
    EXPECT_EQ(textAt(140, 24), nullptr);
    EXPECT_EQ(at(kOx + 88, kOy + 80), panel(kArmyPanel, 88, 80));
    EXPECT_CARD_TEXT(72, 24, "勢三"_sj, 25, kOx, kOy);

    // A unit index outside 0..6 draws only the background.
    for (int index : {-1, 7, 1000}) {
        SCOPED_TRACE(index);
        reset();
        GSceneBase::drawCorpsUnitCard(0, 0, c, index);
        // Catches any text or picture drawn before the index is tested, and covers values just
        // outside the range as well as far outside.
        expectBackgroundOnly(kArmyPanel);
    }
}

TEST_F(CardTest, ArmyCardLayout)
{
    CorpsData c = army(2);
    c.commander = 103;
    c.targetType = kTargetCountry;
    c.targetCountryNo = 3;
    c.callUp[5] = {201, 1, 400, 2, 60};
    // Far behind many free entries, so the sum must go on past them. Stopping at the first gap
    // would miss these 100 troops.
    c.callUp[700] = {104, 1, 100, 2, 10}; // (400 x 60 + 100 x 10) / 500 = 50
    // Band number 0 makes the entry free whatever else it holds; counting it would raise the total
    // to 5500.
    c.callUp[9] = {0, 1, 5000, 2, 99};    // a free entry
    c.unit[0].commander = 104;
    c.unit[0].bandSlot[0].bushidanNo = 201, c.unit[0].bandSlot[0].troops = 200, c.unit[0].bandSlot[0].morale = 60;
    c.unit[0].bandSlot[3].bushidanNo = 105, c.unit[0].bandSlot[3].troops = 100, c.unit[0].bandSlot[3].morale = 30;
    c.unit[5].commander = 106; // off the stage below
    c.unit[6].commander = 105;
    BushidanData gone = bandOf(106);
    // With this status the commander is off the stage, and his unit's line is left out although
    // the unit names him.
    gone.status = 2;
    setBand(gone);
    reset();
    // The army number 12 is written digit by digit, as 一二 and not with a sign for ten.
    GSceneBase::drawCorpsCard(0, 0, c, 12);
    EXPECT_EQ(at(kOx, kOy), texel(kMilitaryPanel, 0, 0));
    EXPECT_EQ(at(kOx + 512, kOy), texel(kMilitaryPanel, 0, 160));
    // The mask drops the nine x bits and keeps alpha, tag and y. This test doesn't reset the army
    // card's counter, so the frame depends on what was drawn before.
    EXPECT_EQ(at(kOx + 8, kOy + 16) & 0xFFFC01FFu, texel(kCommander, 0, 48)); // any frame
    EXPECT_CARD_TEXT(72, 24, "軍一二"_sj, 25, kOx, kOy);
    EXPECT_CARD_TEXT(140, 24, "源三"_sj, 25, kOx, kOy);
    EXPECT_CARD_TEXT(32, 80, "格"_sj, 16, kOx, kOy);
    EXPECT_CARD_TEXT(16, 100, "武威"_sj, 16, kOx, kOy);
    EXPECT_CARD_TEXT(82, 60, "   500人"_sj, 16, kOx, kOy);
    EXPECT_CARD_TEXT(168, 60, "士気"_sj, 16, kOx, kOy);
    EXPECT_EQ(at(kOx + 210, kOy + 60), texel(kDialogWin, 32, 440));
    // A province target with the plate of its dominant house head (nobody here).
    EXPECT_CARD_TEXT(328, 60, "武蔵国"_sj, 16, kOx, kOy);
    // y 320 is 20 * 16, the small plate just after those of the sixteen houses, used when nobody
    // dominates the province.
    EXPECT_EQ(at(kOx + 288, kOy + 58), texel(kPlateSmall, 0, 320));
    // Unit 1: its commander, the troops of its bands and their average morale (15000 / 300 = 50).
    EXPECT_CARD_TEXT(104, 80, "源四"_sj, 16, kOx, kOy);
    EXPECT_CARD_TEXT(224, 80, " 300", 16, kOx, kOy);
    EXPECT_EQ(at(kOx + 269, kOy + 80), texel(kDialogWin, 32, 440));
    EXPECT_EQ(textAt(104, 100), nullptr);
    EXPECT_EQ(textAt(316, 100), nullptr);                // unit 6: commander off the stage
    // Four units make a column, so index 6 is the third line of the second column: x 104 + 212, y
    // 80 + 40.
    EXPECT_CARD_TEXT(316, 120, "源五"_sj, 16, kOx, kOy); // unit 7: no bands
    EXPECT_CARD_TEXT(436, 120, "   0", 16, kOx, kOy);
    // No bands means no troops to average over, which gives level 0 as for an empty call-up.
    EXPECT_EQ(at(kOx + 481, kOy + 120), texel(kDialogWin, 0, 440));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(kOx + 56, kOy + 80 + 20 * i), texel(kSectionMark, 16, 16)) << i;
    EXPECT_EQ(at(kOx + 8, kOy + 58), texel(kPlateSmall, 0, 20));

    // A province target the table lacks: no target.
    c.targetCountryNo = 40;
    reset();
    GSceneBase::drawCorpsCard(0, 0, c, 1);
    EXPECT_EQ(textAt(328, 60), nullptr);
    EXPECT_EQ(at(kOx + 288, kOy + 58), panel(kMilitaryPanel, 288, 58));
    EXPECT_CARD_TEXT(72, 24, "軍一"_sj, 25, kOx, kOy);
}

// House numbers from a save past the sheets' sixteen houses, home provinces
// outside the table and abilities below 1.
TEST_F(CardTest, OutOfRangeNumbersFromSaves)
{
    // House 17 stands seventh in the table, then houses 7..18.
    std::vector<TouryouData> houses;
    // Copied from the world built by the fixture, so houses 1 to 6 keep their own bands and ranks
    // in the new table.
    for (int h = 1; h <= 6; ++h) houses.push_back(head(h));
    houses.push_back(house(17, 0));
    for (int h = 7; h <= 16; ++h) houses.push_back(house(h, 0));
    // Eighteen houses now, two more than the grid has cells. Since 17 was put in at index 6, house
    // 7 is at index 7 and house 15 at index 15.
    houses.push_back(house(18, 0));
    setHouses(houses);
    BushidanData b = bandOf(201);
    // Goodwill is looked up by house number and not by cell: entry 16 belongs to house 17 though
    // he stands in cell 6. 95 is level 4, the icon at x 64.
    b.goodwill[17 - 1] = 95;
    b.goodwill[7 - 1] = 10;
    // 0 and -3 would give a cell left of the sheet and are held at the first one, the same as
    // ability 1. Ability 5 gives 16 * 4 = 64.
    b.grade = 0, b.martialPrestige = -3, b.leadership = 1, b.strategy = 5;
    setBand(b);
    reset();
    drawBand(201, 50);
    // Cell 6 is house 17's: his goodwill, no plate; cell 7 house 7's.
    EXPECT_EQ(at(kOx + 272, kOy + 118), panel(kGenePanel02, 272, 118));
    EXPECT_EQ(at(kOx + 312, kOy + 120), texel(kDialogWin, 64, 272));
    EXPECT_EQ(at(kOx + 272, kOy + 138), texel(kPlateSmall, 0, 120));
    EXPECT_EQ(at(kOx + 312, kOy + 140), texel(kDialogWin, 0, 272));
    // Sixteen cells: house 15 fills the last one; houses 16 and 18 have none.
    EXPECT_EQ(at(kOx + 200 + 216, kOy + 138), texel(kPlateSmall, 0, 20 * 14));
    EXPECT_EQ(at(kOx + 200 + 288, kOy + 78), panel(kGenePanel02, 488, 78));
    // Abilities below 1 take the first cell.
    const int cells[4] = {0, 0, 0, 64};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(kOx + 88, kOy + 80 + 20 * i), texel(kSectionMark, cells[i], 16)) << i;

    // A band supporting house 17: no plate and no markers.
    b.supportTouryou = 17;
    setBand(b);
    reset();
    drawBand(201, 50);
    EXPECT_EQ(at(kOx + 370, kOy + 52), panel(kGenePanel02, 370, 52));
    EXPECT_EQ(at(kOx + 418, kOy + 52), panel(kGenePanel02, 418, 52));

    // A home province outside the table: no province, no troop count.
    for (int home : {99, -1, 0}) {
        SCOPED_TRACE(home);
        b.homeCountry = static_cast<std::int16_t>(home);
        setBand(b);
        reset();
        drawBand(201, 50);
        EXPECT_EQ(textAt(296, 50), nullptr);
        EXPECT_EQ(textAt(64, 60), nullptr);
        // The caption of the troop line stays; only the number that depends on the province is
        // left out.
        EXPECT_NE(textAt(8, 60), nullptr);
    }

    // House 17's own card: no marker; an ally 17 takes his place without a plate.
    relate(17, 2, kRelationAlly);
    relate(1, 2, kRelationAlly);
    // relate() is one-way, so house 1 needs its own entries; the call for house 17 above only
    // serves his own card.
    relate(1, 17, kRelationAlly);
    relate(1, 3, kRelationAlly);
    reset();
    drawHouse(17, 17);
    EXPECT_EQ(at(kOx + 272, kOy + 32), panel(kGenePanel02, 272, 32));
    EXPECT_EQ(at(kOx + 344, kOy + 108), texel(kPlateMiddle, 0, 24));
    reset();
    drawHouse(1, 1);
    EXPECT_EQ(at(kOx + 344, kOy + 108), texel(kPlateMiddle, 0, 24));
    EXPECT_EQ(at(kOx + 392, kOy + 108), texel(kPlateMiddle, 0, 48));
    // Allies 2 and 3 have their plates and the third place is 17's. It stays bare and isn't given
    // to anyone else.
    EXPECT_EQ(at(kOx + 440, kOy + 108), panel(kGenePanel02, 440, 108));
    // Viewers without a plate or a goodwill entry.
    for (int viewer : {0, 17, 25}) {
        SCOPED_TRACE(viewer);
        reset();
        drawHouse(1, viewer);
        EXPECT_NE(textAt(352, 88), nullptr);
        EXPECT_EQ(at(kOx + 304, kOy + 84), panel(kGenePanel02, 304, 84));
        // House 17 has no plate but does have a goodwill entry, so the empty icon place is
        // expected only for viewers 0 and 25.
        if (viewer != 17) {
            EXPECT_EQ(at(kOx + 424, kOy + 88), panel(kGenePanel02, 424, 88));
        }
    }
    // An army of house 17 and one aimed at it: no plates.
    chara->setCorpsList({army(17)});
    CorpsData c = army(17);
    c.targetType = kTargetCorps;
    // Army numbers count from 1, so this is the army of house 17 just put in the table. Owner and
    // target are thus both without a plate.
    c.targetCorpsNo = 1;
    reset();
    GSceneBase::drawCorpsCard(0, 0, c, 1);
    EXPECT_EQ(at(kOx + 8, kOy + 58), panel(kMilitaryPanel, 8, 58));
    EXPECT_EQ(at(kOx + 288, kOy + 58), panel(kMilitaryPanel, 288, 58));
    EXPECT_EQ(GSceneBase::getTouryouShareSum(25), 0);
}

TEST_F(CardTest, EachCardKindAnimatesOnItsOwnCounter)
{
    // All three counters are static and shared by every test, so each starts from a known 0 here.
    GSceneBase::unitCardAnimCount = GSceneBase::corpsCardAnimCount = GSceneBase::bandCardAnimCount = 0;
    CorpsData c = army(1);
    c.commander = 101;
    c.unit[0].commander = 101;
    // Frames of the unit card over 30 draws: counter 1..27, then 0, 1, 2.
    for (int draw = 1; draw <= 30; ++draw) {
        reset();
        GSceneBase::drawCorpsUnitCard(0, 0, c, 0);
        // The counter goes up before the picture is chosen and wraps at 28, which is four frames
        // of seven draws each. Draw 7 is the first with frame 1 (x 64), draw 28 the first back at
        // frame 0.
        const int counter = draw % 28;
        EXPECT_EQ(at(kOx + 8, kOy + 16), texel(kCommander, 64 * (counter / 7), 48)) << draw;
    }
    // The army card's counter has not moved meanwhile, nor has the band card's.
    reset();
    GSceneBase::drawCorpsCard(0, 0, c, 1);
    EXPECT_EQ(at(kOx + 8, kOy + 16), texel(kCommander, 0, 48));
    // Together with the draw above this makes seven, so the counter reaches 7 and frame 1 appears.
    // No reset is needed in between, as each card paints its panel over the last one.
    for (int draw = 2; draw <= 7; ++draw) GSceneBase::drawCorpsCard(0, 0, c, 1);
    EXPECT_EQ(at(kOx + 8, kOy + 16), texel(kCommander, 64, 48));
    EXPECT_EQ(GSceneBase::bandCardAnimCount, 0);
    // A house-head card has no commander picture of this kind and must leave the band card's
    // counter alone; the band card after it moves it by exactly one.
    drawHouse(1, 1);
    EXPECT_EQ(GSceneBase::bandCardAnimCount, 0);
    drawBand(201, 50);
    EXPECT_EQ(GSceneBase::bandCardAnimCount, 1);
}

} // namespace
