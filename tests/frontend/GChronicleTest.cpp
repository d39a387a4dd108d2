// The ending chronicle driven through the whole game, headless, in the
// generated game folder (scenario 1 loaded, the ending set as the ending
// judge sets it), and its reader, line breaker, display list, layout and
// text export on their own.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "app/WinMain.h"
#include "audio/GSoundPlayer.h"
#include "data/DataLog.h"
#include "data/GameState.h"
#include "frontend/GChronicle.h"
#include "frontend/GStartMenu.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "gfx/GTextCanvas.h"
#include "harness/GameHarness.h"
#include "harness/Golden.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Font.h"
#include "platform/Paths.h"
#include "platform/SjLiteral.h"
#include "ui/GButton.h"
#include "ui/GMessageBox.h"

namespace {

using testenv::GameHarness;

// ---- ending files as bytes

using Bytes = std::vector<std::uint8_t>;

// Low byte first. Negative values work too, because the conversion keeps the low eight bits: -3
// becomes FD FF.
void put16(Bytes& b, int v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A header counting `count` records.
Bytes header(int count)
{
    Bytes b;
    put16(b, count);
    // The header is 16 bytes long with zeros after the count; a file of 15 bytes is one of the
    // failing cases.
    b.resize(16, 0);
    return b;
}

// One record: kind, length n, four unread bytes, then the text bytes given
// (which may be fewer or more than n).
void record(Bytes& b, int kind, int n, std::string_view text)
{
    // The length is written as given and not checked against the text, so cases can build records
    // that claim more bytes than they have.
    put16(b, kind);
    put16(b, n);
    // The four values are not zero, so a reader that took them for text or length would give a
    // different result.
    b.insert(b.end(), {0xAA, 0xBB, 0xCC, 0xDD});
    b.insert(b.end(), text.begin(), text.end());
}

std::string repeat(std::string_view s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Every line getLineText takes from the text (width 42 unless given).
std::vector<std::string> lines(std::string_view text, int width = 42, bool crlf = false)
{
    std::vector<std::string> out;
    char line[64];
    // Each call returns the position after the line it took, which starts the next call; -1 ends
    // the loop before the buffer is pushed. An empty line is still a line and is kept.
    for (int pos = 0; (pos = GChronicle::getLineText(line, sizeof line, text, pos, width, crlf)) != -1;)
        out.push_back(line);
    return out;
}

// ---- the reader, the line breaker and the numbers, on their own

TEST(ChronicleFile, ReaderKeepsWholeRecordsAndStopsAtTheEnd)
{
    struct Want {
        int kind;
        std::string text;
    };
    // `logged` tells whether the reader must write to the data log. It must when the file is cut
    // short, but not for a count of 0 or less or for a record without text.
    struct Case {
        const char* name;
        Bytes file;
        std::vector<Want> want;
        bool logged;
    };
    auto file = [](int count, const std::function<void(Bytes&)>& body) {
        Bytes b = header(count);
        body(b);
        return b;
    };
    const Case cases[] = {
        {"two records",
         file(2, [](Bytes& b) { record(b, 2, 2, "ab"), record(b, 3, 3, "cde"); }),
         {{2, "ab"}, {3, "cde"}},
         false},
        {"count 0", file(0, [](Bytes& b) { record(b, 2, 2, "ab"); }), {}, false},
        {"count -1", file(-1, [](Bytes& b) { record(b, 2, 2, "ab"); }), {}, false},
        {"count above the records",
         file(5, [](Bytes& b) { record(b, 2, 2, "ab"), record(b, 0, 0, ""); }),
         {{2, "ab"}, {0, ""}},
         true},
        {"length 0 or less: no text",
         file(2, [](Bytes& b) { record(b, 2, 0, ""), record(b, 3, -3, ""); }),
         {{2, ""}, {3, ""}},
         false},
        {"text past the end",
         file(2, [](Bytes& b) { record(b, 2, 2, "ab"), record(b, 3, 10, "abc"); }),
         {{2, "ab"}},
         true},
        {"head past the end",
         file(2,
              [](Bytes& b) {
                  record(b, 2, 2, "ab"), b.insert(b.end(), {3, 0, 1});
              }),
         {{2, "ab"}},
         true},
        {"a NUL ends the text, the next record follows its length",
         file(2, [](Bytes& b) { record(b, 3, 5, std::string_view("ab\0cd", 5)), record(b, 1, 0, ""); }),
         {{3, "ab"}, {1, ""}},
         false},
        {"15 bytes", Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so lines left by the one before would count for this
        // one.
        clearDataLogLines();
        // Starts with an old record, which must be gone afterwards even when the file yields none.
        std::vector<GChronicle::Record> out = {{9, "old"}};
        GChronicle::parseEndMsgDat(c.file, out);
        ASSERT_EQ(out.size(), c.want.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].kind, c.want[i].kind) << i;
            EXPECT_EQ(out[i].text, c.want[i].text) << i;
        }
        EXPECT_EQ(!dataLogLines().empty(), c.logged);
    }
}

// Lines are measured in bytes: 42 is 21 double-byte characters. A line that fills the width
// exactly takes one closing mark more and reaches 44 bytes; a line of 41 takes none. A double-byte
// character that does not fit goes whole to the next line.
TEST(ChronicleFile, LineBreakerTable)
{
    const std::string a = "あ"_sj;
    struct Case {
        const char* name;
        std::string text;
        bool crlf;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"three double-byte characters: one line", "一二三"_sj, false, {"一二三"_sj}},
        {"100 bytes: 42, 42 and 16", repeat(a, 50), false, {repeat(a, 21), repeat(a, 21), repeat(a, 8)}},
        {"a full line takes the 。 after it", repeat(a, 21) + "。い"_sj, false, {repeat(a, 21) + "。"_sj, "い"_sj}},
        {"only one mark", repeat(a, 21) + "。」"_sj, false, {repeat(a, 21) + "。"_sj, "」"_sj}},
        {"a line of 41 bytes takes none", "a" + repeat(a, 20) + "、い"_sj, false, {"a" + repeat(a, 20), "、い"_sj}},
        {"a double-byte character is never split", "a" + repeat(a, 21), false, {"a" + repeat(a, 20), a}},
        {"single-byte characters", std::string(43, 'x'), false, {std::string(42, 'x'), "x"}},
        {"a line feed ends the line", "ab\ncd", false, {"ab", "cd"}},
        {"empty lines", "\n\nab", false, {"", "", "ab"}},
        {"CR LF with the flag", "ab\ncd", true, {"ab\r\n", "cd"}},
        {"no CR LF before @p", "ab\n@pcd", true, {"ab", "@pcd"}},
        {"no CR LF for an empty line", "\nab", true, {"", "ab"}},
        {"a lead byte before the end ends the text", "ab\x82", false, {"ab"}},
        {"a lone lead byte", "\x82", false, {}},
        {"a lead byte after a full line", std::string(42, 'x') + "\x82", false, {std::string(42, 'x')}},
        {"empty text", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(c.text, 42, c.crlf), c.want);
    }
    // The position after the line, -1 at the end; the destination always terminated.
    char line[46];
    std::memset(line, 'Z', sizeof line);
    // The end of the text is not reported together with the last line; it takes another call from
    // position 2 to get -1.
    EXPECT_EQ(GChronicle::getLineText(line, sizeof line, "ab", 0, 42, false), 2);
    EXPECT_STREQ(line, "ab");
    std::memset(line, 'Z', sizeof line);
    EXPECT_EQ(GChronicle::getLineText(line, sizeof line, "ab", 2, 42, false), -1);
    EXPECT_STREQ(line, "");
    std::memset(line, 'Z', sizeof line);
    // A start of -1 counts as the end, so passing the final result back in gives the same answer
    // again.
    EXPECT_EQ(GChronicle::getLineText(line, sizeof line, "ab", -1, 42, false), -1);
    EXPECT_STREQ(line, "");
    // A line never outgrows its destination.
    char small[10];
    // The text has 16 bytes and the width allows 42, but the ten-byte buffer stops the line after
    // three characters. The returned 6 lets the next call go on with the fourth.
    EXPECT_EQ(GChronicle::getLineText(small, sizeof small, repeat(a, 8), 0, 42, false), 6);
    EXPECT_EQ(std::string(small), repeat(a, 3));
}

// ---- the scene in the game

// ---- the scene in the game

class ChronicleTest : public ::testing::Test {
protected:
    // gameState and the log are global, so each test starts from fresh ones and sees no ending or
    // player of the test before.
    void SetUp() override
    {
        KADREL_REQUIRE_GAME_DATA();
        gameState = GameState{};
        clearDataLogLines();
    }
    void TearDown() override
    {
        gameState = GameState{};
        // clock_ is a member of the fixture; the global pointer to it has to be dropped before the
        // fixture dies.
        plat::setClock(nullptr);
    }

    // The root with scenario 1 started and house 2 (源 冬継) as the player's,
    // at the ending the judge would have chosen.
    std::unique_ptr<GameHarness> start(int w = 800, int h = 528, int ending = 1)
    {
        auto h0 = std::make_unique<GameHarness>(w, h, testenv::generatedGameDir());
        EXPECT_TRUE(h0->game().startupOk);
        h0->frames(2);
        h0->game().startMenu->initScen(0);
        h0->frames(2);
        // Set after the scenario is started, so that starting it cannot overwrite them.
        gameState.playerBossNo = 2;
        gameState.endingFileNo = ending;
        gameState.endDate[0] = 1186;
        gameState.endDate[1] = 7;
        gameState.endDate[2] = 1;
        plat::setClock(&clock_);
        // Year, month, day, hour, minute and second. Export names use the first five as ten
        // digits, 2603040506; the seconds do not appear.
        clock_.local = {2026, 3, 4, 5, 6, 7};
        return h0;
    }
    // Requests the chronicle and runs its first frame.
    static GChronicle& enter(GameHarness& h)
    {
        h.game().reqSceneNo = SCENE_CHRONICLE;
        // One frame takes up the request; the next is the chronicle's first and already counts
        // towards the fade-in.
        h.frames(2);
        EXPECT_EQ(h.game().sceneNo, SCENE_CHRONICLE);
        return *h.game().chronicle;
    }
    // Runs frames until the scroll has moved `n` times.
    static void scrollFrames(GameHarness& h, int n)
    {
        // Passing the fade-in first makes n independent of how long it lasts.
        GChronicle& c = *h.game().chronicle;
        while (c.state == GChronicle::STATE_FADE_IN) h.frames();
        h.frames(n);
    }
    std::filesystem::path exportPath() const
    {
        return std::filesystem::path(plat::nativePath(envPath)) / "TXT" /
               plat::sjisToUtf8("260304050"
                                "6源冬継.txt"_sj);
    }

    plat::FakeClock clock_;
};

// A display item as the tests write them.
struct Item {
    int kind;
    std::string text;
};
std::vector<Item> itemsOf(const GChronicle& c)
{
    std::vector<Item> out;
    for (const auto& d : c.dispList) out.push_back({d.kind, d.text});
    return out;
}
// Lets EXPECT_EQ compare whole item lists, and the output operator below makes a mismatch
// readable. Both stand in Item's own namespace, where the lookup from inside the test library
// finds them.
bool operator==(const Item& a, const Item& b) { return a.kind == b.kind && a.text == b.text; }
std::ostream& operator<<(std::ostream& os, const Item& i) { return os << "{" << i.kind << ", " << i.text << "}"; }

// Replaces the scene's list with one made by hand and lays it out. What the old layout held is
// released first, and canvasIndex goes back to 0 so that strips start on the first canvas.
void setDispList(GChronicle& c, const std::vector<int>& kinds, const std::string& text = "x")
{
    c.releaseItems();
    c.canvasIndex = 0;
    c.dispList.clear();
    for (int k : kinds) {
        GChronicle::DispItem d{};
        d.kind = k;
        std::snprintf(d.text, sizeof d.text, "%s", text.c_str());
        c.dispList.push_back(d);
    }
    c.makeLayout();
}

// Gives makeDispList one record at a time and compares the whole resulting list. Three outcomes
// are kept apart: "NULL", empty small text and unknown kinds give no item; a refused picture name
// keeps its item, without a name, and is logged; a usable name becomes a path under GRP.
TEST_F(ChronicleTest, DisplayListExpandsBreaksAndNamesPictures)
{
    auto h = start();
    GChronicle& c = enter(*h);
    // The longest name accepted: "GRP\", 37 bytes and ".kds" make 45. One byte more is refused.
    const std::string name37(37, 'p');
    struct Case {
        const char* name;
        int kind;
        std::string text;
        std::vector<Item> want;
        bool logged = false;
    };
    // A face is read as a number, with leading blanks and a sign allowed, up to the first other
    // character, so " +7x" is 7 and "abc" is 0. It must lie within 0 to 9999, four digits in the
    // file name. Empty text means the face of the player's house, here 2.
    const Case cases[] = {
        {"blank", 0, "x", {{0, ""}}},
        {"gap", 1, "", {{1, ""}}},
        {"large text, expanded", 2, "@v自棟梁氏名#の記"_sj, {{2, "源冬継の記"_sj}}},
        {"small text, \"NULL\" and empty lines dropped", 3, "前\nNULL\n\n後"_sj, {{3, "前"_sj}, {3, "後"_sj}}},
        {"\"NULL\" text", 3, "NULL", {}},
        {"text of no bytes", 3, "", {}},
        {"picture", 5, "ChrPic0101a", {{5, "GRP\\ChrPic0101a.kds"}}},
        {"\"NULL\" picture", 5, "NULL", {}},
        {"picture in a subfolder", 8, "sub\\pic", {{8, "GRP\\sub\\pic.kds"}}},
        {"a trail byte 0x5C is no separator", 6, "ソ.."_sj, {{6, "GRP\\"_sj + std::string("ソ.."_sj) + ".kds"}}},
        {"37 bytes", 5, name37, {{5, "GRP\\" + name37 + ".kds"}}},
        {"38 bytes", 5, name37 + "p", {{5, ""}}, true},
        {"parent folder", 5, "..\\..\\x", {{5, ""}}, true},
        {"parent folder inside", 8, "a/../b", {{8, ""}}, true},
        {"leading separator", 5, "\\abs", {{5, ""}}, true},
        {"leading slash", 6, "/abs", {{6, ""}}, true},
        {"control byte", 5, "a\tb", {{5, ""}}, true},
        {"own face", 7, "", {{7, "GRP\\ChrFc0002.kds"}}},
        {"face 12", 7, "12", {{7, "GRP\\ChrFc0012.kds"}}},
        {"face with blanks and a sign", 7, " +7x", {{7, "GRP\\ChrFc0007.kds"}}},
        {"face without digits", 7, "abc", {{7, "GRP\\ChrFc0000.kds"}}},
        {"negative face", 7, " -3x", {{7, ""}}, true},
        {"face past 9999", 7, "10000", {{7, ""}}, true},
        {"face past the int range", 7, "99999999999999", {{7, ""}}, true},
        {"kind 4", 4, "x", {}},
        {"unknown kind 9", 9, "x", {}},
        {"unknown kind -1", -1, "x", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        clearDataLogLines();
        c.records = {{k.kind, k.text}};
        c.makeDispList();
        EXPECT_EQ(itemsOf(c), k.want);
        EXPECT_EQ(!dataLogLines().empty(), k.logged);
    }
    // The expanded text replaces the record's.
    c.records = {{2, "@v自棟梁氏名#の記"_sj}, {3, "@v終了年#年"_sj}};
    c.makeDispList();
    // makeDispList writes the expanded text back into the records. The text export reads from
    // there, which keeps placeholders out of the file.
    EXPECT_EQ(c.records[0].text, std::string("源冬継の記"_sj));
    EXPECT_EQ(c.records[1].text, std::string("一一八六年"_sj));
}

// x is an item's left edge, and items are lined up leftwards from the screen: the second strip
// ends at -100 + 16 = -84, 16 columns short of the first at -68. Kinds 0, 1 and 4 give no layout
// item, so eleven entries make eight.
TEST_F(ChronicleTest, LayoutPlacesEachKindAndPacksTheStrips)
{
    auto h = start();
    GChronicle& c = enter(*h);
    setDispList(c, {0, 1, 2, 3, 5, 6, 7, 8, 3, 4, 2});
    struct Want {
        int kind, x, y, w, h, stripTop, stripRight;
    };
    // A large strip moves the next one down by 28 rows and a small one by 18, whatever pictures
    // lie between: 0, 28, 46, 64. A stripTop of -1 marks a picture, which takes no canvas rows.
    const Want want[] = {
        {2, -68, 72, 26, 235, 0, 235},   {3, -100, 96, 16, 353, 28, 353}, {5, -368, 96, 252, 336, -1, 0},
        {6, -612, 96, 252, 336, -1, 0},  {7, -716, 136, 112, 256, -1, 0}, {8, -872, 96, 168, 336, -1, 0},
        {3, -896, 96, 16, 353, 46, 353}, {2, -922, 72, 26, 235, 64, 235},
    };
    ASSERT_EQ(c.layoutCount, 8);
    ASSERT_EQ(c.layoutList.size(), 8u);
    int picture = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const GChronicle::LayoutItem& it = c.layoutList[static_cast<std::size_t>(i)];
        EXPECT_EQ(it.kind, want[i].kind);
        EXPECT_EQ(it.x, want[i].x);
        EXPECT_EQ(it.y, want[i].y);
        EXPECT_EQ(it.w, want[i].w);
        EXPECT_EQ(it.h, want[i].h);
        if (want[i].stripTop >= 0) {
            EXPECT_EQ(it.slot, 0);
            EXPECT_EQ(it.strip.left, 0);
            EXPECT_EQ(it.strip.top, want[i].stripTop);
            EXPECT_EQ(it.strip.right, want[i].stripRight);
            EXPECT_EQ(it.strip.bottom, want[i].stripTop + (it.kind == 2 ? 26 : 16));
        } else {
            EXPECT_EQ(it.slot, picture++) << "a picture's slot is its index in the picture list";
        }
    }
    EXPECT_EQ(c.pictureList.size(), 4u);
    EXPECT_EQ(c.canvasList.size(), 1u);

    // A picture without a name keeps its place but has nothing to draw.
    c.dispList.clear();
    c.dispList.push_back({5, ""});
    c.releaseItems();
    c.makeLayout();
    ASSERT_EQ(c.layoutCount, 1);
    EXPECT_EQ(c.layoutList[0].slot, -1);
    EXPECT_EQ(c.layoutList[0].x, -268);
    EXPECT_TRUE(c.pictureList.empty());

    // Eighteen large strips fill a canvas; the next starts at row 0 of the
    // next one; after four canvases they are reused as a ring.
    setDispList(c, std::vector<int>(18 * 5 + 1, 2));
    for (int i = 0; i < 18 * 5 + 1; ++i) {
        const auto& it = c.layoutList[static_cast<std::size_t>(i)];
        // The eighteenth strip ends at 17 * 28 + 26 = 502 and fits into 512 rows; a nineteenth
        // would end at 530.
        EXPECT_EQ(it.strip.top, (i % 18) * 28) << i;
        // canvasIndex counts on without wrapping and the slot is its remainder by four: strip 90
        // is on canvas 5, slot 1.
        EXPECT_EQ(it.slot, (i / 18) % 4) << i;
    }
    EXPECT_EQ(c.canvasIndex, 5);
    EXPECT_EQ(c.canvasList.size(), 4u);
    // Small strips after a large one: 28 below it, then 18 apart, up to row 512.
    setDispList(c, {2, 3, 3});
    EXPECT_EQ(c.layoutList[1].strip.top, 28);
    EXPECT_EQ(c.layoutList[2].strip.top, 46);
    setDispList(c, std::vector<int>(30, 3));
    EXPECT_EQ(c.layoutList[27].strip.top, 486) << "its bottom 502 still fits";
    // 28 * 18 + 16 = 520 is past 512, so this strip opens the next canvas.
    EXPECT_EQ(c.layoutList[28].strip.top, 0);
    EXPECT_EQ(c.layoutList[28].slot, 1);
}

// The rows of two strips meet.
bool overlaps(const GRect& a, const GRect& b) { return a.top < b.bottom && b.top < a.bottom; }

// The strip's pixels as rendering its line alone gives them.
bool stripShowsItsLine(GChronicle& c, const GChronicle::LayoutItem& it, GTextCanvas& scratch)
{
    // Draws the line again on the scratch canvas at the same place, so both canvases are compared
    // at equal coordinates. Pixels outside the strip belong to other lines and are not looked at.
    const GRect& r = it.strip;
    const char* text = c.dispList[static_cast<std::size_t>(it.dispIndex)].text;
    // The reference has to use the same routine, font and ink as the scene does for that kind, or
    // the pixels would differ.
    if (it.kind == 2)
        scratch.drawGlyphText(text, c.largeFont.get(), GChronicle::kInkArgb, r.left, r.top, r.right, r.bottom, false,
                              0);
    else
        scratch.drawGdiText(text, c.smallFont.get(), GChronicle::kInkGdi, r.left, r.top, r.right, r.bottom, false);
    GTexture& got = *c.canvasList[static_cast<std::size_t>(it.slot)]->texture;
    GTexture& ref = *scratch.texture;
    int pitchA = 0, pitchB = 0;
    const std::uint32_t* pa = got.lock(pitchA);
    const std::uint32_t* pb = ref.lock(pitchB);
    bool same = true;
    // Pitches are in bytes, hence the division by 4 for 32-bit pixels. A mismatch ends both loops
    // but still reaches the two unlocks.
    for (int y = r.top; y < r.bottom && same; ++y)
        for (int x = r.left; x < r.right && same; ++x) same = pa[y * (pitchA / 4) + x] == pb[y * (pitchB / 4) + x];
    got.unlock();
    ref.unlock();
    return same;
}

// Scrolls a text much longer than four canvases and checks two things: a strip's rows are reused
// only after the former line has left the screen, and the lines in view still show their own
// pixels. The wide screen keeps more lines in view at once and so leaves the ring less room.
TEST_F(ChronicleTest, LinesShareFourCanvasesWithoutOverwritingWhatIsShown)
{
    for (const int width : {800, 1888}) {
        SCOPED_TRACE(width);
        auto h = start(width, width == 800 ? 528 : 1024);
        GChronicle& c = enter(*h);
        // Paragraphs of small lines, titles and pictures: far longer than four canvases.
        std::vector<int> kinds;
        // Each paragraph needs 2 * 28 + 24 * 18 = 488 rows, so twelve of them fill more than
        // eleven canvases of 512.
        for (int p = 0; p < 12; ++p) {
            kinds.insert(kinds.end(), {1, 2, 2, 0});
            kinds.insert(kinds.end(), 24, 3);
            if (p % 4 == 3) kinds.insert(kinds.end(), {1, 5, 1, 8});
        }
        c.dispList.clear();
        int n = 0;
        for (int k : kinds) {
            GChronicle::DispItem d{};
            d.kind = k;
            // The running number gives each item its own text; a strip overwritten by another line
            // then differs in its pixels.
            std::snprintf(d.text, sizeof d.text, "%s%d", std::string("第"_sj).c_str(), n++);
            c.dispList.push_back(d);
        }
        c.releaseItems();
        c.canvasIndex = 0;
        c.makeLayout();
        ASSERT_GE(c.canvasIndex, 8) << "the ring goes round twice";
        ASSERT_EQ(c.canvasList.size(), 4u);
        // Skips the fade-in. From here the test calls scroll itself, without running whole frames.
        c.state = GChronicle::STATE_SCROLL;
        c.ended = false;

        // Declared after the harness, whose game it refers to, so that it is destroyed first.
        GTextCanvas scratch(&h->game(), GChronicle::kCanvasSize, GChronicle::kCanvasSize);
        std::vector<int> renders(c.layoutList.size(), 0);
        for (int frame = 0; c.state == GChronicle::STATE_SCROLL; ++frame) {
            ASSERT_LT(frame, 20000);
            c.scroll();
            for (std::size_t i = 0; i < c.layoutList.size(); ++i) {
                const auto& b = c.layoutList[i];
                // At x = 1 - w the strip's last column reaches column 0 of the screen; for a small
                // line that is x = -15. Each line is expected to pass this position once, which
                // the counts at the end confirm.
                if ((b.kind != 2 && b.kind != 3) || b.x != 1 - b.w) continue;
                // Just rendered: no line rendered before it and still to be shown shares its rows.
                ++renders[i];
                for (std::size_t j = 0; j < i; ++j) {
                    const auto& a = c.layoutList[j];
                    if ((a.kind == 2 || a.kind == 3) && a.slot == b.slot && overlaps(a.strip, b.strip)) {
                        EXPECT_GT(a.x, width + 12) << "line " << i << " over line " << j << " at frame " << frame;
                    }
                }
            }
            // Now and then: every line on the screen shows its own text.
            if (frame % 373 != 0) continue;
            for (const auto& it : c.layoutList) {
                // Limits the check to lines wholly past the left edge and less than their own
                // width past the right one.
                if ((it.kind == 2 || it.kind == 3) && it.x > 0 && it.x - it.w < width) {
                    EXPECT_TRUE(stripShowsItsLine(c, it, scratch)) << "line " << it.dispIndex << " at " << frame;
                }
            }
        }
        EXPECT_EQ(c.state, GChronicle::STATE_END);
        EXPECT_GE(c.layoutList.back().x, width + 20);
        EXPECT_EQ(c.layoutList.front().x, GChronicle::kScrollStop) << "items stop moving there";
        for (std::size_t i = 0; i < c.layoutList.size(); ++i) {
            if (c.layoutList[i].kind == 2 || c.layoutList[i].kind == 3) {
                EXPECT_EQ(renders[i], 1) << i;
            }
        }
    }
}

// After checking the file written on entry, the test changes records, band and clock by hand to
// try the text, the file name and the saving separately.
TEST_F(ChronicleTest, TextExportNamesTheFileByTimeAndOwnBand)
{
    auto h = start();
    GChronicle& c = enter(*h);
    GGame& game = h->game();
    // The ending's own export, written on entry.
    std::ifstream in(exportPath(), std::ios::binary);
    ASSERT_TRUE(in) << exportPath();
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written.rfind(std::string("源冬継平定記\r\n\r\n"_sj), 0), 0u);
    EXPECT_EQ(written, c.makeChronicleText());
    EXPECT_EQ(written.find("@v"), std::string::npos);

    // Large and small texts in file order, each with two line ends; "NULL" and line feeds kept.
    c.records = {{2, "t"}, {3, "a\nb"}, {5, "pic"}, {3, "NULL"}, {0, ""}, {3, ""}};
    // The picture and the blank add nothing, an empty text still adds its two line ends, and the
    // line feed inside a text stays single.
    EXPECT_EQ(c.makeChronicleText(), "t\r\n\r\na\nb\r\n\r\nNULL\r\n\r\n\r\n\r\n");

    // Names read bounded on a character boundary; separators and control bytes replaced.
    struct Case {
        const char* name;
        std::string family, given; // up to 11 bytes each, not terminated when all are used
        std::string want;
    };
    // The last case has a full family name: 8 + 2 + 1 = 11 bytes without a terminator, ending in
    // half a character. The reader must stop at 11 and drop the half, which leaves ten bytes.
    const Case cases[] = {
        {"plain", "源"_sj, "冬継"_sj, "源冬継"_sj},
        {"a trail byte 0x5C stays", "表"_sj, "ソ"_sj, "表ソ"_sj},
        {"single-byte separators", "a/b", "c\\d", "a_bc_d"},
        {"control bytes", "a\x01", "\x7F", "a__"},
        {"a full field cut on a character boundary", std::string("ああああaa"_sj) + "\x82", "b",
         std::string("ああああaa"_sj) + "b"},
    };
    const int own = game.getTouryouBushidanNo(2);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BushidanData band = game.getBushidanData(own);
        // Zeroed first, so a name shorter than the field ends with a terminator. The copy below is
        // limited to the field's size and puts none after a full one.
        std::memset(band.familyName, 0, sizeof band.familyName);
        std::memset(band.givenName, 0, sizeof band.givenName);
        std::memcpy(band.familyName, k.family.data(), std::min(k.family.size(), sizeof band.familyName));
        std::memcpy(band.givenName, k.given.data(), std::min(k.given.size(), sizeof band.givenName));
        // band is a local copy, so the change must be put back before the file name is made from
        // it.
        game.setBushidanData(own, band);
        EXPECT_EQ(c.makeTextFileName(), envPath + "\\TXT\\2603040506" + k.want + ".txt");
    }

    // The same minute replaces the file; a later one makes another.
    BushidanData band = game.getBushidanData(own);
    std::strcpy(band.familyName, "A");
    std::strcpy(band.givenName, "B");
    game.setBushidanData(own, band);
    const auto txt = std::filesystem::path(plat::nativePath(envPath)) / "TXT";
    c.records = {{3, "first"}};
    c.saveChronicleText();
    c.records = {{3, "second"}};
    c.saveChronicleText();
    clock_.local.minute = 7;
    c.saveChronicleText();
    std::ifstream same(txt / "2603040506AB.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(same), {}), "second\r\n\r\n");
    EXPECT_TRUE(std::filesystem::exists(txt / "2603040507AB.txt"));
    // Without the folder nothing is written and nothing is said.
    std::filesystem::remove_all(txt);
    c.saveChronicleText();
    // Saving must not make the folder again.
    EXPECT_FALSE(std::filesystem::exists(txt));
}

TEST_F(ChronicleTest, MissingFileGivesAnEmptyChronicleLeftBySkipping)
{
    // Ending 77 has no file. The chronicle still counts as built, with no records and nothing to
    // lay out, and a click is the way out.
    auto h = start(800, 528, 77);
    GChronicle& c = enter(*h);
    EXPECT_TRUE(c.records.empty());
    EXPECT_EQ(c.layoutCount, 0);
    EXPECT_TRUE(c.built);
    scrollFrames(*h, 3000);
    EXPECT_EQ(c.state, GChronicle::STATE_SCROLL) << "an empty scroll never ends by itself";
    h->click(400, 300);
    EXPECT_EQ(c.state, GChronicle::STATE_SKIP_QUESTION);
}

// The centre of a message-box button as the player clicks it.
void clickButton(GameHarness& h, const GButton& b)
{
    // Stops this helper alone, not the calling test; the caller's own check of the state then
    // reports the failure.
    ASSERT_TRUE(b.layout);
    h.click(b.layout->x + b.layout->w / 2 + b.offsetX, b.layout->y + b.layout->h / 2 + b.offsetY);
}

// Each case is a script: after each step the state must match before the next one runs. The entry,
// the fade-in and the leaving are checked the same way around each script.
TEST_F(ChronicleTest, StatesFromTheFadeInToTheNextScene)
{
    // kYes and kNo click the box's two buttons; kEnter and kEsc must lead to the same answers from
    // the keyboard.
    enum Act { kFrames, kClick, kYes, kNo, kEnter, kEsc, kToEnd };
    struct Step {
        Act act;
        int n; // frames for kFrames
        int state;
    };
    struct Case {
        const char* name;
        bool replay;
        std::vector<Step> steps;
        int scene;     // requested once the chronicle is left
        bool question; // the save question was asked
    };
    using C = GChronicle;
    // In the third case kToEnd and 25 frames make 26, so the first click comes before the thirty
    // are over and changes nothing. The second click, after the frames the first one took, brings
    // up the question.
    const Case cases[] = {
        {"skip, save: straight to the save screen",
         false,
         {{kClick, 0, C::STATE_SKIP_QUESTION}, {kYes, 0, C::STATE_SAVE_QUESTION}, {kYes, 0, C::STATE_LEAVE}},
         SCENE_SAVE,
         true},
        {"skip declined, then skip, no save: the fade-out and the start menu",
         false,
         {{kClick, 0, C::STATE_SKIP_QUESTION},
          {kNo, 0, C::STATE_SCROLL},
          {kFrames, 5, C::STATE_SCROLL},
          {kClick, 0, C::STATE_SKIP_QUESTION},
          {kEnter, 0, C::STATE_SAVE_QUESTION},
          {kEsc, 0, C::STATE_FADE_OUT},
          {kFrames, 59, C::STATE_FADE_OUT},
          {kFrames, 1, C::STATE_LEAVE}},
         SCENE_START_MENU,
         true},
        {"the end: thirty frames, then a click asks",
         false,
         {{kToEnd, 0, C::STATE_END},
          {kFrames, 25, C::STATE_END},
          {kClick, 0, C::STATE_END},
          {kClick, 0, C::STATE_SAVE_QUESTION},
          {kNo, 0, C::STATE_FADE_OUT}},
         SCENE_START_MENU,
         true},
        {"replay: skipping fades out without asking",
         true,
         {{kClick, 0, C::STATE_SKIP_QUESTION}, {kYes, 0, C::STATE_FADE_OUT}, {kFrames, 60, C::STATE_LEAVE}},
         SCENE_START_MENU,
         false},
        {"replay: the end fades out without asking",
         true,
         {{kToEnd, 0, C::STATE_END}, {kFrames, 30, C::STATE_END}, {kClick, 0, C::STATE_FADE_OUT}},
         SCENE_START_MENU,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto h = start();
        GGame& game = h->game();
        // Set before the scene is entered, because the export is decided on entry.
        gameState.chronicleReplay = k.replay ? 1 : 0;
        GChronicle& c = enter(*h);
        EXPECT_EQ(game.soundPlayer->currentTrack, 6);
        EXPECT_EQ(std::filesystem::exists(exportPath()), !k.replay) << "the export is written unless replayed";
        // Sixty frames of fade-in, the first of them the entry frame.
        EXPECT_EQ(c.state, C::STATE_FADE_IN);
        // One fade-in frame was spent in enter, so this reaches frame 59 with a fadeCount of 1
        // left; the next one, the sixtieth, starts the scroll.
        h->frames(58);
        EXPECT_EQ(c.state, C::STATE_FADE_IN);
        EXPECT_EQ(GSceneBase::fadeCount, 1);
        h->frames();
        EXPECT_EQ(c.state, C::STATE_SCROLL);
        // The close box does nothing here.
        h->closeBox();
        h->frames();
        EXPECT_EQ(game.closeReq, 0);
        bool asked = false;
        for (const Step& st : k.steps) {
            switch (st.act) {
            case kFrames:
                h->frames(st.n);
                break;
            case kClick:
                h->click(400, 450);
                break;
            case kYes:
                clickButton(*h, GMessageBox::firstButton);
                break;
            case kNo:
                clickButton(*h, GMessageBox::secondButton);
                break;
            case kEnter:
                h->key(plat::VK_RETURN);
                h->frames();
                break;
            case kEsc:
                h->key(plat::VK_ESCAPE);
                h->frames();
                break;
            case kToEnd:
                while (c.state == C::STATE_SCROLL) c.scroll();
                // The scroll above ran without frames, so this is the first frame spent in the end
                // state.
                h->frames();
                break;
            }
            ASSERT_EQ(c.state, st.state) << "after step " << (&st - k.steps.data());
            if (c.state == C::STATE_SKIP_QUESTION || c.state == C::STATE_SAVE_QUESTION) {
                ASSERT_TRUE(GMessageBox::isOpen());
                EXPECT_STREQ(GMessageBox::lines[1],
                             c.state == C::STATE_SKIP_QUESTION ? "スキップしますか？"_sj : "セーブしますか？"_sj);
                asked = asked || c.state == C::STATE_SAVE_QUESTION;
            }
        }
        // Cases that stop at the start of the fade-out finish it here; the others have already
        // reached the leave state.
        if (c.state == C::STATE_FADE_OUT) {
            EXPECT_EQ(GSceneBase::fadeCount, 0) << "the fade-out starts from clear";
            h->frames(60);
        }
        ASSERT_EQ(c.state, C::STATE_LEAVE);
        EXPECT_EQ(asked, k.question);
        EXPECT_EQ(game.sceneNo, SCENE_CHRONICLE) << "the scene is left in the frame after";
        h->frames();
        EXPECT_EQ(game.sceneNo, k.scene);
        // The scene object outlives its turn, so the reference still holds; what it read and built
        // must be gone.
        EXPECT_FALSE(c.built);
        EXPECT_TRUE(c.layoutList.empty() && c.canvasList.empty() && c.pictureList.empty());
        EXPECT_TRUE(c.dispList.empty() && c.records.empty());
        EXPECT_EQ(gameState.chronicleReplay, 0) << "the replay flag is clear afterwards";
    }
}

// Compares two screen sizes in mid-scroll and the closing picture with stored images. Each picture
// gets a new harness, and start sets the same player, ending and date, so the text on the screen
// is the same in each run.
TEST_F(ChronicleTest, ScrollAndClosingPictureScreens)
{
    struct Case {
        const char* name;
        int w, h;
    };
    for (const Case& c : {Case{"chronicle_800x528", 800, 528}, Case{"chronicle_1024x768", 1024, 768}}) {
        SCOPED_TRACE(c.name);
        auto h = start(c.w, c.h);
        GChronicle& chron = enter(*h);
        scrollFrames(*h, 700);
        ASSERT_EQ(chron.state, GChronicle::STATE_SCROLL);
        testenv::expectGoldenScreen(KADREL_TEST_DATA, c.name, h->game().graphics->backBuffer());
    }
    auto h = start();
    GChronicle& chron = enter(*h);
    // One step of the scroll takes the test past the fade-in, so the direct calls below start in
    // the scroll state.
    scrollFrames(*h, 1);
    // The rest of the scroll without drawing it, then the closing picture's 30 frames.
    while (chron.state == GChronicle::STATE_SCROLL) chron.scroll();
    h->frames(31);
    EXPECT_EQ(chron.endCount, GChronicle::kEndFrames);
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "chronicle_end_800x528", h->game().graphics->backBuffer());
}

} // namespace
