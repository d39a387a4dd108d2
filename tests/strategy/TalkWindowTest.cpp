// A talk window: the crawl per message speed, the clicks, the fades, the
// lines made safe, the layout.
#include "strategy/TalkFixture.h"

namespace {

using talktest::Rec;
using talktest::record;

// Runs one window frame by frame with a hand-fed mouse state and checks how far the text has
// crawled. A speech is given to the window at a chosen message speed, which fixes the frames per
// step; line and position then advance until the third line is reached, and a click either
// completes the text or ends the speech. Clicks need two frames, a press and a release, because
// the window compares the present button with the previous one. Fading, line repair, layout and
// the change from one record to the next are checked on the same talk object.
class TalkWindow : public talktest::TalkTest {
protected:
    GTalkWindow& win() { return *talk->leftWindow; }
    // The window takes a speech of the given lines at the given message speed.
    void speak(int speed, const char* l1, const char* l2, const char* l3)
    {
        game().sysInfo.msgSpeed = static_cast<std::int16_t>(speed);
        win().reset();
        win().setTalkMess(record({.lines = {l1, l2, l3}}).speech);
    }
    bool fullyShown()
    {
        return win().line == 3 && win().position >= static_cast<int>(std::strlen(win().speech.line[2]));
    }
    void step(bool down = false)
    {
        // The old state must be saved before the new one is written; in the other order both would
        // be equal and no release would be seen.
        GSceneBase::prevLButton = GSceneBase::lButton;
        GSceneBase::lButton = down ? 1 : 0;
        win().calc();
    }
};

TEST_F(TalkWindow, CrawlAddsOneCharacterPerDelayAndAnEmptyLineCostsOnePeriod)
{
    // "あA" / "" / "い": five steps (あ, A, next line, next line, い); あ and い are one step each.
    struct Case {
        int speed, delay;
    };
    // Only 1, 2 and 3 have crawl delays of their own here; 0, 9 and -2 lie outside the known
    // speeds and fall back to the 5 frames of speed 1.
    const Case cases[] = {{1, 5}, {2, 2}, {3, 1}, {0, 5}, {9, 5}, {-2, 5}};
    for (const Case& c : cases) {
        speak(c.speed,
              "\x82\xA0"
              "A",
              "", "\x82\xA2");
        EXPECT_EQ(win().crawlDelayFrames, c.delay) << "speed " << c.speed;
        int frames = 0;
        // The limit of 100 keeps a stuck crawl from hanging the test; the slowest case needs 25
        // frames.
        while (!fullyShown() && frames < 100) {
            step();
            ++frames;
            if (frames == c.delay) {
                EXPECT_EQ(win().position, 2) << "speed " << c.speed << ": あ is one character";
            }
        }
        // Five steps at speed 2 take 5 * 2 = 10 frames, which holds only if the empty line costs
        // one full period and no more.
        EXPECT_EQ(frames, 5 * c.delay) << "speed " << c.speed;
        // The crawl is complete: one click ends the speech.
        for (int i = 0; i < 20; ++i) step();
        EXPECT_FALSE(win().finished);
        step(true);
        step();
        EXPECT_TRUE(win().finished) << "speed " << c.speed;
    }
}

TEST_F(TalkWindow, SpeedFourShowsEverythingAtOnceAndOneClickEnds)
{
    speak(4, "abc", "de", "f");
    EXPECT_EQ(win().crawlDelayFrames, 0);
    EXPECT_EQ(win().line, 3);
    EXPECT_EQ(win().position, 33);
    step(true);
    step();
    EXPECT_TRUE(win().finished);
}

TEST_F(TalkWindow, FirstClickShowsAllAndTheSecondEndsWhateverTheLineLengths)
{
    speak(1, "abcdef", "", "ghi");
    for (int i = 0; i < 7; ++i) step();
    step(true);
    step(); // the click
    EXPECT_EQ(win().line, 3);
    EXPECT_EQ(win().position, 32); // past line 3's three bytes: it has been reached
    EXPECT_FALSE(win().finished);
    GSceneBase::keyEnter = 1; // Enter counts as a click
    step();
    GSceneBase::keyEnter = 0;
    EXPECT_TRUE(win().finished);
}

TEST_F(TalkWindow, FadeTakesSixFramesAndIgnoresClicks)
{
    speak(1, "abc", "", "");
    win().fadingIn = true;
    for (int f = 1; f <= 6; ++f) {
        // Presses on odd frames and releases on even ones make three full clicks during the fade.
        // Text and line stay put, although a delay of 5 would otherwise have shown a character by
        // frame 5.
        step(f % 2 == 1);
        EXPECT_EQ(win().fadeCounter, f < 6 ? f : 0) << f;
        EXPECT_EQ(win().fadingIn, f < 6) << f;
        EXPECT_EQ(win().position, 0) << f;
        EXPECT_EQ(win().line, 1) << f;
    }
    struct Alpha {
        bool in;
        int counter, alpha;
    };
    // Each frame is worth 51 of 255: fading in, counter 4 gives 4 * 51 = 204; fading out, counter
    // 1 gives 255 - 51 = 204.
    for (const Alpha& a :
         {Alpha{true, 0, 0}, Alpha{true, 1, 51}, Alpha{true, 4, 204}, Alpha{false, 1, 204}, Alpha{false, 5, 0}}) {
        win().fadingIn = a.in;
        win().fadingOut = !a.in;
        win().fadeCounter = a.counter;
        EXPECT_EQ(win().fadeAlpha(), a.alpha);
    }
    win().fadingIn = win().fadingOut = false;
    EXPECT_EQ(win().fadeAlpha(), 255);
}

TEST_F(TalkWindow, LinesAreCutToTheirFirstZeroAtMost32BytesOnACharacterBoundary)
{
    struct Case {
        const char* name;
        std::string stored; // up to 33 bytes, no terminator when 33
        std::string mended;
    };
    const std::string a32(32, 'a');
    const Case cases[] = {
        {"plain", "abc", "abc"},
        {"33 bytes, no terminator", std::string(33, 'b'), std::string(32, 'b')},
        {"lead byte before the terminator", "ab\x82", "ab"},
        {"a double-byte character across byte 32", std::string(31, 'c') + "\x82\xA0", std::string(31, 'c')},
        {"bytes after the first zero", std::string("x\0yz", 4), "x"},
    };
    for (const Case& c : cases) {
        TalkSpeechData s{};
        // Copies exactly the stored bytes, without a terminator; shorter texts end only because
        // the speech was zeroed first.
        std::memcpy(s.line[1], c.stored.data(), c.stored.size());
        GTalkWindow::mendSpeech(s);
        EXPECT_EQ(std::string(s.line[1]), c.mended) << c.name;
        // The rest of the line must be zero as well, so the "yz" behind the early zero is wiped,
        // not just hidden.
        for (std::size_t i = c.mended.size(); i < kTalkLineSize; ++i) ASSERT_EQ(s.line[1][i], 0) << c.name;
    }
    // The crawl stops at the end of such a line instead of stepping over its terminator.
    TalkSpeechData s = record({.lines = {"A\x82", "", ""}}).speech;
    game().sysInfo.msgSpeed = 3;
    win().reset();
    win().setTalkMess(s);
    step();
    step();
    EXPECT_EQ(win().line, 2);
    EXPECT_EQ(win().position, 0);
}

TEST_F(TalkWindow, LayoutFollowsTheClientSize)
{
    struct Case {
        int w, h;
        int leftX, rightX, y;
        int leftBoxY, rightBoxY, boxX;
    };
    // Positions move by half the extra client size: from 800 to 1024 is 224, so x shifts by 112.
    // The odd 1025 by 769 gives the same layout, as the half pixel is dropped.
    for (const Case& c : {Case{800, 528, -152, 440, 64, 120, 328, 160}, Case{1024, 768, -40, 552, 184, 240, 448, 272},
                          Case{1025, 769, -40, 552, 184, 240, 448, 272}}) {
        game().clientW = c.w;
        game().clientH = c.h;
        talk->setLayout();
        EXPECT_EQ(talk->leftWindow->x, c.leftX) << c.w;
        EXPECT_EQ(talk->rightWindow->x, c.rightX) << c.w;
        EXPECT_EQ(talk->leftWindow->y, c.y) << c.w;
        EXPECT_EQ(talk->rightWindow->y, c.y) << c.w;
        EXPECT_EQ(talk->leftWindow->boxX(), c.boxX) << c.w;
        EXPECT_EQ(talk->rightWindow->boxX(), c.boxX) << c.w;
        EXPECT_EQ(talk->leftWindow->boxY(), c.leftBoxY) << c.w;
        EXPECT_EQ(talk->rightWindow->boxY(), c.rightBoxY) << c.w;
    }
}

TEST_F(TalkWindow, MessageSpeedIsReadAgainForEverySpeech)
{
    setTable({{.next = 2, .lines = {"ab", "", ""}}, {.lines = {"cd", "", ""}}});
    game().sysInfo.msgSpeed = 1;
    talk->startTalk(1, 1, 2);
    EXPECT_EQ(win().crawlDelayFrames, 5);
    game().sysInfo.msgSpeed = 3; // changed in the options meanwhile
    runFade();
    // The first click completes the text, the second ends the speech and moves on to record 2
    // through next.
    click();
    click(); // the next record starts in the same window
    ASSERT_EQ(talk->currentIndex, 2);
    EXPECT_EQ(win().crawlDelayFrames, 1);
}

} // namespace
