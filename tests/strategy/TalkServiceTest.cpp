// The talk service: starting records, chains in both windows and their end,
// faces, pictures and names of a speech, and what the windows draw.
#include "strategy/TalkFixture.h"

#include "data/BushidanData.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"

namespace {

using talktest::Rec;

// The default harness needs no generated game folder, so the base constructor always gets as far
// as setting talk and these tests have nothing to skip.
class TalkService : public talktest::TalkTest {};

// With the generated game folder: the talk pictures and scenario 1's bands.
class TalkServiceData : public talktest::TalkTest {
protected:
    // With true the base constructor may return early: if there is no generated folder, harness
    // and talk both stay null, and ready() reports that.
    TalkServiceData() : TalkTest(true) {}
    // The skip belongs here because a skip in SetUp keeps the test body from running. A body that
    // ran without the folder would reach through a null harness in game().
    void SetUp() override
    {
        if (!ready()) GTEST_SKIP() << "no generated game folder (build the game_data target first)";
    }
};

// A start is refused for an index outside the records or for the index already running. Either way
// over is set and a line goes to the debug log, which is why the log is switched on first.
TEST_F(TalkService, RefusedStartsSetOverAndAreLogged)
{
    debugLogOn();
    setTable({{.lines = {"a", "", ""}}, {.lines = {"b", "", ""}}});
    struct Case {
        int index;
        const char* log;
    };
    // The table is the placeholder plus two records, so 1 and 2 are valid. The cases take the
    // placeholder itself (0), a negative index, and the first index past the end (3).
    for (const Case& c : {Case{0, "★イベント番号が不正です。"_sj}, Case{-4, "★イベント番号が不正です。"_sj},
                          Case{3, "★イベント番号が不正です。"_sj}}) {
        // Over stays set until the talk is closed, so without this the check below would pass on
        // the refusal of the case before.
        talk->closeTalk();
        talk->startTalk(c.index, 1, 2);
        EXPECT_TRUE(talk->over) << c.index;
        EXPECT_EQ(talk->currentIndex, 0) << c.index;
        EXPECT_EQ(talk->leftWindow->line, 1) << "nothing was shown";
        EXPECT_NE(debugLog().find(c.log), std::string::npos) << c.index;
    }
    talk->closeTalk();
    talk->startTalk(2, 1, 2);
    EXPECT_FALSE(talk->over);
    // Record 2 is already running, so the same index is refused, and the refusal marks even a
    // running conversation as over.
    talk->startTalk(2, 1, 2);
    EXPECT_TRUE(talk->over);
    EXPECT_NE(debugLog().find("★イベント番号が今の番号と同じです。"_sj), std::string::npos);
    // A start never clears the over flag: only closing the talk does.
    talk->startTalk(1, 1, 2);
    EXPECT_TRUE(talk->over);
    EXPECT_TRUE(talk->calc());
    talk->closeTalk();
    EXPECT_FALSE(talk->over);
    EXPECT_FALSE(talk->closing);
    EXPECT_EQ(talk->currentIndex, 0);
}

// The chain runs left (1), right (2), left (3) and then ends on next 0. It shows that a window
// fades in only when it was empty, and that the window not speaking keeps its text until
// closeTalk.
TEST_F(TalkService, ChainsKeepTheOtherWindowsSpeechAndReplaceTheSameWindowsWithoutAFade)
{
    setTable({
        {.next = 2, .lines = {"left one", "", ""}},
        {.order = 2, .window = 1, .next = 3, .lines = {"right", "", ""}},
        {.next = 0, .lines = {"left two", "", ""}},
    });
    // Faces given, so the windows count as showing something.
    for (int i = 1; i <= 3; ++i) talk->talkMessList[static_cast<std::size_t>(i)].speech.faceNo = 7;
    talk->startTalk(1, 11, 22);
    GTalkWindow& l = *talk->leftWindow;
    GTalkWindow& r = *talk->rightWindow;
    EXPECT_TRUE(l.fadingIn);
    runFade();
    // Each record here takes two clicks: after the first it is still the current one, after the
    // second the chain moves on.
    click();
    click();
    ASSERT_EQ(talk->currentIndex, 2);
    EXPECT_TRUE(r.fadingIn) << "an empty window fades in";
    EXPECT_TRUE(l.finished);
    EXPECT_STREQ(l.speech.line[0], "left one") << "the left window keeps its speech";
    runFade();
    click();
    click();
    ASSERT_EQ(talk->currentIndex, 3);
    EXPECT_FALSE(l.fadingIn) << "the same window changes its speech without a fade";
    EXPECT_STREQ(l.speech.line[0], "left two");
    EXPECT_STREQ(r.speech.line[0], "right");
    // The keys given to the first start hold for the whole chain; following nextIndex does not
    // change them.
    EXPECT_EQ(talk->firstKey, 11);
    EXPECT_EQ(talk->secondKey, 22);
    click();
    click();
    EXPECT_TRUE(talk->closing);
    EXPECT_TRUE(l.fadingOut && r.fadingOut);
    for (int f = 1; f <= 5; ++f) EXPECT_FALSE(frame()) << f;
    EXPECT_TRUE(frame()) << "over after six frames of fade-out";
    EXPECT_FALSE(talk->closing);
    // Over windows keep their speeches until the caller closes the talk.
    EXPECT_STREQ(l.speech.line[0], "left two");
    talk->closeTalk();
    EXPECT_EQ(l.speech.line[0][0], 0);
    EXPECT_EQ(r.faceNo, 0);
}

// Chains end in two ways. A next index that is refused, being the current one or outside the
// table, sets over at once with no fade-out. A ring of different records passes each single start,
// so it is stopped by the length of the chain and closes with the usual fade-out.
TEST_F(TalkService, LoopingChainsEnd)
{
    debugLogOn();
    struct Case {
        const char* name;
        std::vector<Rec> recs;
        bool closes; // a chain that runs past every record closes; a start of the same record is refused at once
    };
    const Case cases[] = {
        {"a record naming itself", {{.next = 1}}, false},
        {"two records naming each other", {{.next = 2}, {.order = 2, .window = 1, .next = 1}}, true},
        {"three in a ring", {{.next = 2}, {.next = 3}, {.order = 2, .window = 1, .next = 1}}, true},
        {"past the table", {{.next = 5}}, false},
    };
    for (const Case& c : cases) {
        setTable(c.recs);
        talk->startTalk(1, 1, 2);
        int frames = 0;
        bool sawClosing = false;
        // The button is down on even frames and up on odd ones, which gives a click every two
        // frames. The limit of 5000 keeps a chain that never ends from hanging the test.
        while (!talk->over && frames < 5000) {
            frame(frames % 2 == 0);
            // Closing is false again once the talk is over, so it has to be caught while the
            // frames run.
            sawClosing = sawClosing || talk->closing;
            ++frames;
        }
        EXPECT_TRUE(talk->over) << c.name;
        EXPECT_EQ(sawClosing, c.closes) << c.name;
        talk->closeTalk();
    }
    EXPECT_NE(debugLog().find("★会話の連鎖が終わりません。会話を閉じます。"_sj), std::string::npos);
}

TEST_F(TalkService, BoxAndEffectNumbersPickTheWindowsOwnPicturesAndNothingOutsideTheLists)
{
    constexpr int kNone = -1, kKept = -2;
    struct Case {
        int window, box, effect;
        int boxPicture;    // 0..7 in the order TalkLWin, TalkRWin, effects L01..R03
        int effectPicture; // 0..5 in the order L01..R03
    };
    // The box index is box - 1 + window and the effect index is effect - 1 + 3 * window. Window 1
    // with box 3 and effect 2 gives 3 and 4; window 2 with box 1 and effect 1 gives 2 and 6, and 6
    // is past the six effects. An index outside its list clears the picture, while number 0 leaves
    // it as it was.
    const Case cases[] = {
        {0, 1, 1, 0, 0},          {1, 1, 1, 1, 3},         {0, 2, 3, 1, 2},
        {1, 3, 2, 3, 4},          {0, 8, 0, 7, kKept}, // effect 0: the window keeps its picture (and draws none)
        {1, 8, 3, kNone, 5},                           // 8 - 1 + 1 lies past the eight pictures
        {0, 1, 4, 0, 3},                               // effect 4 on the left is the right's first
        {1, 1, 4, 1, kNone},                           // 4 - 1 + 3 lies past the six effects
        {-1, 1, 1, kNone, kNone},                      // a negative window field speaks on the right, with no picture
        {2, 1, 1, 2, kNone},      {0, 0, 0, kKept, kKept},
    };
    // Box numbers index one list of eight, the two box pictures followed by the six effects, so
    // box 8 on the left (index 7) lands on the last effect picture.
    auto picture = [&](int n) { return n < 2 ? talk->boxPictures[n] : talk->effectPictures[n - 2]; };
    // Put into both picture fields before each start, so that a picture left alone can be told
    // from one cleared to null.
    GSprite earlier(nullptr, "");
    for (const Case& c : cases) {
        setTable({{.window = c.window, .box = c.box, .effect = c.effect}});
        // Only window 0 is the left one; every other value, -1 and 2 included, speaks on the
        // right.
        GTalkWindow& w = c.window == 0 ? *talk->leftWindow : *talk->rightWindow;
        w.boxPicture = w.effectPicture = &earlier;
        talk->startTalk(1, 1, 2);
        auto expected = [&](int n, bool box) -> GSprite* {
            if (n == kKept) return &earlier;
            if (n == kNone) return nullptr;
            return box ? picture(n) : talk->effectPictures[n];
        };
        EXPECT_EQ(w.boxPicture, expected(c.boxPicture, true)) << c.window << " " << c.box;
        EXPECT_EQ(w.effectPicture, expected(c.effectPicture, false)) << c.window << " " << c.effect;
        // The windows outlive this test's local sprite, so they must not keep pointing at it.
        w.boxPicture = w.effectPicture = nullptr;
    }
}

// A face in the record wins. With face 0 it comes from the speaker, who is the first key for order
// 1 and the second for order 2: key 2000 gives face 2000, a band gives its pictureNo, and key 0
// gives none.
TEST_F(TalkServiceData, FacesComeFromTheSpeakerTheCourtOrTheRecord)
{
    const BushidanData band = game().getBushidanData(3);
    // A face of 0 counts as none, so the band cases would prove nothing with a band that has no
    // picture.
    ASSERT_GT(int(band.pictureNo), 0);
    struct Case {
        const char* name;
        Rec rec;
        int key1, key2;
        bool left;
        int face;      // on the window's speech
        bool portrait; // a portrait is drawn
    };
    const Case cases[] = {
        {"the court speaks", {.order = 2, .window = 1, .expression = 2}, 3, 2000, false, 2000, true},
        {"the court speaks on the left", {.order = 1, .window = 0, .expression = 3}, 2000, 3, true, 2000, true},
        {"a band speaks", {.order = 1, .window = 0, .expression = 1}, 3, 2000, true, band.pictureNo, true},
        {"face given", {.order = 1, .window = 1, .face = 2000, .expression = 1}, 0, 0, false, 2000, true},
        {"expression 0: no portrait", {.order = 1, .window = 0, .expression = 0}, 3, 2000, true, band.pictureNo, false},
        {"no speaker and no face", {.order = 1, .window = 0, .expression = 1}, 0, 0, true, 0, false},
    };
    for (const Case& c : cases) {
        setTable({c.rec});
        talk->startTalk(1, c.key1, c.key2);
        const GTalkWindow& w = c.left ? *talk->leftWindow : *talk->rightWindow;
        EXPECT_EQ(int(w.speech.faceNo), c.face) << c.name;
        // The face is filled in on the window's copy of the speech. Were it written to the table,
        // the record would keep this speaker's face for later starts with other keys.
        EXPECT_EQ(int(talk->talkMessList[1].speech.faceNo), c.rec.face) << c.name << ": the table keeps its face";
        // Expression 0 suppresses the portrait although the face number is still set, so both
        // numbers and the loaded texture count.
        const bool drawn = w.speech.faceNo > 0 && w.speech.expressionNo > 0 && w.portrait && w.portrait->texture;
        EXPECT_EQ(drawn, c.portrait) << c.name;
        EXPECT_EQ(w.fadingIn, true) << c.name;
        if (c.portrait && c.face == 2000) {
            // The portrait is the court's own picture of that side and expression.
            char file[64];
            // The left side with expression 3, for example, gives geneTalk2000L03.kds.
            std::snprintf(file, sizeof file, "GRP\\TChar\\geneTalk2000%c%02d.kds", c.left ? 'L' : 'R',
                          c.rec.expression);
            GSprite expected(&game(), file);
            ASSERT_TRUE(expected.texture);
            EXPECT_EQ(std::memcmp(expected.texture->row(200), w.portrait->texture->row(200), 512 * 4), 0) << c.name;
        }
    }
}

// The speaker order, not the window, decides who is named as speaker: both records use the left
// window, and order 2 swaps the two names.
TEST_F(TalkServiceData, PlaceholdersNameTheSpeakerAndThePartner)
{
    const char* both = "@v武士氏名#は@v相手棟梁氏名#に"_sj;
    const std::string a = "藤原泰常"_sj, b = "源冬継"_sj;
    setTable({{.order = 1, .lines = {both, "@v武士氏のみ#"_sj, "x"}}, {.order = 2, .lines = {both, "", ""}}});
    talk->startTalk(1, 3, 2);
    EXPECT_EQ(std::string(talk->leftWindow->speech.line[0]), a + "は"_sj + b + "に"_sj);
    EXPECT_EQ(std::string(talk->leftWindow->speech.line[1]), "藤原"_sj);
    EXPECT_STREQ(talk->leftWindow->speech.line[2], "x");
    talk->closeTalk();
    talk->startTalk(2, 3, 2);
    EXPECT_EQ(std::string(talk->leftWindow->speech.line[0]), b + "は"_sj + a + "に"_sj);
    // The court is no band: its names stay empty.
    talk->closeTalk();
    talk->startTalk(1, 2000, 2);
    EXPECT_EQ(std::string(talk->leftWindow->speech.line[0]), "は"_sj + b + "に"_sj);
}

TEST_F(TalkServiceData, AnExpansionPastTheLineIsCutAndReportedOnlyWithTheDebugSwitchFile)
{
    // A band of 20-byte names: two of them do not fit a line.
    BushidanData band = game().getBushidanData(3);
    // Eleven bytes are the ten letters and the terminating zero.
    std::memcpy(band.familyName, "ABCDEFGHIJ", 11);
    std::memcpy(band.givenName, "KLMNOPQRST", 11);
    game().setBushidanData(3, band);
    setTable({{.lines = {"@v武士氏名#@v武士氏名#"_sj, "", ""}}});
    // The pass without the log comes first, because the fixture has no way to switch the log off
    // again.
    for (bool debug : {false, true}) {
        if (debug) debugLogOn();
        plat::clearRecordedMessages();
        talk->closeTalk();
        talk->startTalk(1, 3, 2);
        // Two names make 40 bytes; the line holds the first 20 and 12 of the second, 32 in all.
        // The cut is the same in both passes, only the report differs.
        EXPECT_STREQ(talk->leftWindow->speech.line[0], "ABCDEFGHIJKLMNOPQRSTABCDEFGHIJKL");
        const auto& boxes = plat::recordedMessages();
        ASSERT_EQ(boxes.size(), debug ? 1u : 0u);
        if (debug) {
            EXPECT_EQ(boxes[0].caption, std::string("警告"_sj));
            EXPECT_NE(debugLog().find("★置換後の文字列がバッファサイズを超えています"_sj), std::string::npos);
        }
    }
}

// The ink of the text (its colour) in the rows of a box.
int firstInkRow(const plat::BackBuffer& bb, int x0, int y0, int w, int h)
{
    // Rows are scanned from the top, so the first hit is the highest ink. The mask leaves the
    // alpha byte out of the comparison.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if ((bb.pixel(x, y) & 0xFFFFFF) == 0x361D0B) return y;
    return -1;
}

TEST_F(TalkServiceData, TextSitsHigherInTheLeftBoxAndIsNotDrawnWhileFadingOut)
{
    for (auto [w, h] : {std::pair{800, 528}, std::pair{1024, 768}}) {
        game().clientW = w;
        game().clientH = h;
        game().graphics->resize(w, h);
        // The size was set directly, without sizeChanged, so the windows have to be laid out by
        // hand.
        talk->setLayout();
        // Both windows get the same text, so their ink can be compared row for row. setTable also
        // closes the talk, which the first size leaves in its fade-out.
        setTable({{.window = 0, .next = 2, .lines = {"\x88\xEA", "", ""}},
                  {.order = 2, .window = 1, .lines = {"\x88\xEA", "", ""}}});
        // At this speed one click after the fade moves on to the next record.
        game().sysInfo.msgSpeed = 4;
        talk->startTalk(1, 3, 2);
        runFade();
        click();
        runFade();
        ASSERT_EQ(talk->currentIndex, 2);
        auto& bb = game().graphics->backBuffer();
        // The buffer is cleared so that any ink found comes from the draw that follows.
        std::memset(bb.pixels(), 0, sizeof(std::uint32_t) * bb.width() * bb.height());
        talk->draw();
        const GTalkWindow& l = *talk->leftWindow;
        const GTalkWindow& r = *talk->rightWindow;
        const int left = firstInkRow(bb, l.boxX(), l.boxY(), 496, 144);
        const int right = firstInkRow(bb, r.boxX(), r.boxY(), 496, 144);
        ASSERT_GE(left, 0);
        ASSERT_GE(right, 0);
        // Each ink row is taken relative to its own box, so the 24 rows hold for both window sizes
        // wherever the boxes lie.
        EXPECT_EQ((right - r.boxY()) - (left - l.boxY()), 24) << w;

        // Fading out: the boxes, but no text.
        click();
        ASSERT_TRUE(talk->closing);
        frame();
        std::memset(bb.pixels(), 0, sizeof(std::uint32_t) * bb.width() * bb.height());
        talk->draw();
        EXPECT_LT(firstInkRow(bb, l.boxX(), l.boxY(), 496, 144), 0) << w;
        EXPECT_LT(firstInkRow(bb, r.boxX(), r.boxY(), 496, 144), 0) << w;
    }
}

// Without a box the text is not drawn, yet the speech still takes its two clicks: the first leaves
// the talk open, the second starts the closing.
TEST_F(TalkServiceData, ABoxlessSpeechShowsThePortraitOnlyAndEndsOnTheSameClicks)
{
    setTable({{.box = 0, .expression = 1, .lines = {"\x88\xEA", "", ""}}});
    game().sysInfo.msgSpeed = 1;
    talk->startTalk(1, 3, 2);
    runFade();
    auto& bb = game().graphics->backBuffer();
    std::memset(bb.pixels(), 0, sizeof(std::uint32_t) * bb.width() * bb.height());
    for (int i = 0; i < 10; ++i) frame();
    talk->draw();
    const GTalkWindow& l = *talk->leftWindow;
    EXPECT_LT(firstInkRow(bb, l.boxX(), l.boxY(), 496, 144), 0);
    EXPECT_EQ(bb.pixel(l.boxX() + 100, l.boxY() + 70), 0u) << "no box";
    // The buffer was cleared to zero, so a non-zero top byte means something was drawn here.
    EXPECT_NE(bb.pixel(l.x + 232, l.y + 380) >> 24, 0u) << "the portrait";
    click();
    EXPECT_FALSE(talk->closing);
    click();
    EXPECT_TRUE(talk->closing);
}

TEST_F(TalkService, SizeChangesLayTheWindowsOutAgainEveryFrame)
{
    setTable({{.lines = {"a", "", ""}}});
    talk->startTalk(1, 1, 2);
    game().clientW = 1024;
    game().clientH = 768;
    // With this flag set, a single calc moves both windows of a running talk, with no call to
    // setLayout.
    game().sizeChanged = 1;
    frame();
    EXPECT_EQ(talk->leftWindow->x, -40);
    EXPECT_EQ(talk->rightWindow->y, 184);
}

} // namespace
