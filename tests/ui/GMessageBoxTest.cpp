/*
 * Exercises the modal message box through its static interface: open() lays it out by kind, calc()
 * turns mouse and key input into an answer, draw() paints it from a sheet, and close() puts it
 * away. An answer is a button index, or -1 while there is none. Box, buttons and lines are static
 * and outlive a test, so the fixture closes the box and resets the client size before and after
 * each one. Sounds are observed through the global pSound, which the fixture points at its own
 * player.
 */
#include "ui/GMessageBox.h"

#include "UiRig.h"
#include "app/GSceneBase.h"
#include "audio/GSoundPlayer.h"
#include "ui/ButtonLayout.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using uitest::coord;

namespace {

// The root's client size and a sound player whose three effects are short
// voices on an offline device, so a test sees which effect played.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pGame = nullptr; // the client size comes from the context
        size(800, 528);
        uiContext().sizeChanged = false;
        sound = std::make_unique<GSoundPlayer>(nullptr, nullptr);
        // The voices are created from the device while it is still a local; only then does the
        // player take ownership of it.
        auto dev = plat::AudioDevice::createOffline();
        // 400 zero bytes at 4 bytes per stereo 16-bit frame make 100 frames, about 2 ms of
        // silence.
        std::vector<std::uint8_t> pcm(400, 0);
        for (SoundBuffer& b : sound->seBuffer) b = dev->createVoice({2, 44100, 16}, pcm.data(), pcm.size());
        sound->device = std::move(dev);
        pSound = sound.get();
        GMessageBox::close();
    }
    void TearDown() override
    {
        GMessageBox::close();
        size(800, 528);
        uiContext().sizeChanged = false;
        // The player dies with the fixture after this, so the global must not keep pointing at it.
        pSound = nullptr;
    }
    // Reports which effect is sounding, or -1, and stops it, so a second call starts from silence.
    // If several were playing, all are stopped and the highest index is returned.
    int played()
    {
        int n = -1;
        for (int i = 0; i < 3; ++i)
            if (sound->device->isPlaying(sound->seBuffer[i])) n = i, sound->stopSe(i);
        return n;
    }
    // Changes the two dimensions only. The sizeChanged flag stays as it was, so a test that wants
    // an open box to move must raise it itself.
    void size(int w, int h)
    {
        uiContext().clientW = w;
        uiContext().clientH = h;
    }

    std::unique_ptr<GSoundPlayer> sound;
};

GMessageBoxInput clickAt(int x, int y)
{
    GMessageBoxInput in;
    in.mouseX = x;
    in.mouseY = y;
    in.click = true;
    return in;
}

TEST_F(MessageBoxTest, GeometryByKindAndClientSize)
{
    struct Case {
        int kind, w, h, x, y, rows;
        int first, second; // layout rows of the buttons in use (-1 none)
    };
    // The box is 448 wide and 32 per row high, centred with integer division. For 800 x 528, x is
    // (800 - 448) / 2 = 176, and y is (528 - 160) / 2 = 184 with five rows or (528 - 128) / 2 =
    // 200 with four. Odd sizes round down: 1887 gives 1439 / 2 = 719.
    const Case cases[] = {
        {0, 800, 528, 176, 184, 5, 12, 13}, {1, 800, 528, 176, 184, 5, 14, 15},   {2, 800, 528, 176, 184, 5, 16, -1},
        {4, 800, 528, 176, 200, 4, -1, -1}, {0, 1024, 768, 288, 304, 5, 12, 13},  {4, 1024, 768, 288, 320, 4, -1, -1},
        {2, 801, 529, 176, 184, 5, 16, -1}, {4, 1887, 1023, 719, 447, 4, -1, -1},
    };
    for (const Case& c : cases) {
        size(c.w, c.h);
        // There is no close() between cases, so open() must replace every trace of the previous
        // kind. Kind 4 after kind 2, for example, has to hide a first button that was just in use.
        GMessageBox::open("a", nullptr, nullptr, c.kind);
        EXPECT_EQ(GMessageBox::boxX, c.x) << c.kind << " " << c.w;
        EXPECT_EQ(GMessageBox::boxY, c.y) << c.kind << " " << c.w;
        EXPECT_EQ(GMessageBox::rows, c.rows) << c.kind;
        GButton& a = GMessageBox::firstButton;
        GButton& b = GMessageBox::secondButton;
        if (c.first >= 0) {
            EXPECT_EQ(a.layout, &buttonLayoutTable[c.first]) << c.kind;
            EXPECT_EQ(a.state, BTN_NORMAL) << c.kind;
            EXPECT_TRUE(a.enabled) << c.kind;
            EXPECT_EQ(a.offsetX, c.x) << c.kind;
            EXPECT_EQ(a.offsetY, c.y) << c.kind;
        } else {
            EXPECT_EQ(a.state, BTN_HIDDEN) << c.kind;
        }
        if (c.second >= 0) {
            EXPECT_EQ(b.layout, &buttonLayoutTable[c.second]) << c.kind;
            EXPECT_EQ(b.state, BTN_NORMAL) << c.kind;
            EXPECT_TRUE(b.enabled) << c.kind; // kind 1's second button answers the mouse too
            EXPECT_EQ(b.offsetY, c.y) << c.kind;
        } else {
            EXPECT_EQ(b.state, BTN_HIDDEN) << c.kind;
        }
    }
}

TEST_F(MessageBoxTest, AnswersByKindAndInput)
{
    // Kinds 0 and 1: first button at box + (72, 112), second at box + (258, 112).
    const int firstX = 176 + 80, firstY = 184 + 120, secondX = 176 + 270, secondY = firstY;
    GMessageBoxInput enter, esc, none;
    enter.keyEnter = true;
    esc.keyEsc = true;
    struct Case {
        const char* what;
        int kind;
        GMessageBoxInput in;
        int answer;
        int sound;
        bool open;
    };
    // Kinds 0 to 2 close on an answer and play the effect with the answer's index. Escape stands
    // for the second button, so kind 2, which has none, ignores it. Kind 4 answers 0 to a click
    // anywhere or Enter, silently and without closing.
    const Case cases[] = {
        {"kind 0 first button", 0, clickAt(firstX, firstY), 0, 0, false},
        {"kind 0 second button", 0, clickAt(secondX, secondY), 1, 1, false},
        {"kind 0 Enter", 0, enter, 0, 0, false},
        {"kind 0 Escape", 0, esc, 1, 1, false},
        {"kind 0 click beside the buttons", 0, clickAt(176 + 220, firstY), -1, -1, true},
        {"kind 0 nothing", 0, none, -1, -1, true},
        {"kind 1 first button", 1, clickAt(firstX, firstY), 0, 0, false},
        {"kind 1 second button", 1, clickAt(secondX, secondY), 1, 1, false},
        {"kind 1 Enter", 1, enter, 0, 0, false},
        {"kind 1 Escape", 1, esc, 1, 1, false},
        {"kind 2 its button", 2, clickAt(176 + 180, firstY), 0, 0, false},
        {"kind 2 Enter", 2, enter, 0, 0, false},
        {"kind 2 Escape", 2, esc, -1, -1, true},
        {"kind 2 right of its button", 2, clickAt(176 + 330, secondY), -1, -1, true},
        {"kind 4 a click anywhere", 4, clickAt(5, 5), 0, -1, true},
        {"kind 4 Enter", 4, enter, 0, -1, true},
        {"kind 4 Escape", 4, esc, -1, -1, true},
    };
    for (const Case& c : cases) {
        GMessageBox::open("line", nullptr, nullptr, c.kind);
        // Drains any effect left over from the open, so the check after calc() sees only what
        // calc() played.
        played();
        EXPECT_EQ(GMessageBox::calc(c.in), c.answer) << c.what;
        EXPECT_EQ(played(), c.sound) << c.what;
        EXPECT_EQ(GMessageBox::isOpen(), c.open) << c.what;
        if (!c.open) {
            EXPECT_EQ(GMessageBox::firstButton.state, BTN_HIDDEN) << c.what;
            EXPECT_EQ(GMessageBox::lines[0][0], 0) << c.what;
        }
    }
}

// This overload of calc() takes just the click as an argument; pointer position and Enter come
// from the static fields of GSceneBase.
TEST_F(MessageBoxTest, ReadsTheInputSnapshot)
{
    GMessageBox::open("a", nullptr, nullptr, 1);
    GSceneBase::mouseX = 176 + 270;
    GSceneBase::mouseY = 184 + 120;
    GSceneBase::mouseMove = 0; // a release over the button answers even without a move
    EXPECT_EQ(GMessageBox::calc(false), -1);
    EXPECT_EQ(GMessageBox::calc(true), 1);
    EXPECT_EQ(played(), 1);

    // The pointer still rests over the second button's area, yet Enter alone gives the first
    // button's answer, 0.
    GMessageBox::open("a", nullptr, nullptr, 0);
    GSceneBase::keyEnter = 1;
    EXPECT_EQ(GMessageBox::calc(false), 0);
    GSceneBase::keyEnter = 0;
    // These fields are static, so values left here would reach later tests.
    GSceneBase::mouseX = GSceneBase::mouseY = 0;
}

TEST_F(MessageBoxTest, KindFourStaysOpenUntilItsCallerClosesIt)
{
    GMessageBox::open("wait", nullptr, nullptr, MSGBOX_NO_BUTTON);
    // Asking twice shows that the answer does not use the box up: it repeats as long as the caller
    // leaves the box open.
    EXPECT_EQ(GMessageBox::calc(clickAt(400, 260)), 0);
    EXPECT_EQ(GMessageBox::calc(clickAt(400, 260)), 0);
    EXPECT_TRUE(GMessageBox::isOpen());
    EXPECT_STREQ(GMessageBox::lines[0], "wait");
    GMessageBox::close();
    EXPECT_FALSE(GMessageBox::isOpen());
    // The same click that answered 0 above gives -1 once the box is closed.
    EXPECT_EQ(GMessageBox::calc(clickAt(400, 260)), -1);
}

TEST_F(MessageBoxTest, StaysCentredWhileTheClientSizeDiffers)
{
    GMessageBox::open("a", "b", "c", 0);
    // Planted so that the check below can tell that the buttons were laid out afresh and not
    // merely shifted.
    GMessageBox::firstButton.state = BTN_HOVER;
    size(1024, 768);
    uiContext().sizeChanged = true;
    // Empty input gives no answer, but this calc() still moves the box: (1024 - 448) / 2 = 288 and
    // (768 - 160) / 2 = 304.
    EXPECT_EQ(GMessageBox::calc(GMessageBoxInput{}), -1);
    EXPECT_EQ(GMessageBox::boxX, 288);
    EXPECT_EQ(GMessageBox::boxY, 304);
    EXPECT_EQ(GMessageBox::firstButton.offsetX, 288);
    EXPECT_EQ(GMessageBox::secondButton.offsetY, 304);
    EXPECT_EQ(GMessageBox::firstButton.state, BTN_NORMAL);
    // The buttons answer at their new place.
    EXPECT_EQ(GMessageBox::calc(clickAt(288 + 80, 304 + 120)), 0);
    // A closed box is not brought back by a size change.
    EXPECT_EQ(GMessageBox::calc(GMessageBoxInput{}), -1);
    EXPECT_FALSE(GMessageBox::isOpen());
}

TEST_F(MessageBoxTest, LinesAreCutToThirtyBytesOnACharacterBoundary)
{
    const std::string ascii(40, 'x');
    // The text is 31 bytes long. A plain cut at 30 would keep the lead byte 0x8C without its
    // second byte, so the whole character goes and 29 bytes remain.
    const std::string kanji = std::string(29, 'y') + "\x8C\xBE"; // its second byte would be the 31st
    GMessageBox::open(ascii.c_str(), kanji.c_str(), nullptr, 2);
    EXPECT_EQ(std::string(GMessageBox::lines[0]), std::string(30, 'x'));
    EXPECT_EQ(std::string(GMessageBox::lines[1]), std::string(29, 'y'));
    // A null line is stored as an empty string.
    EXPECT_EQ(GMessageBox::lines[2][0], 0);
}

// Each expected coord(u, v) names the sheet pixel that must land at that screen position. The
// frame is built from 32-pixel steps, so x + 260 is 4 past the step at 256 and shows sheet column
// 32 + 4 = 36.
TEST_F(MessageBoxTest, DrawsTheNineSliceFrameAndItsButtons)
{
    uitest::Rig rig;
    auto sheet = rig.coordSheet();
    uiContext().dialogWin = sheet.get();
    for (int kind : {0, 4}) {
        // Null lines keep text off the pixels that are sampled below.
        GMessageBox::open(nullptr, nullptr, nullptr, kind);
        rig.fill(0);
        GMessageBox::draw();
        const int x = GMessageBox::boxX, y = GMessageBox::boxY;
        // The bottom row starts one 32-pixel row above the end of the box: 3 * 32 = 96 for four
        // rows, 4 * 32 = 128 for five.
        const int bottom = kind == 4 ? 96 : 128;
        EXPECT_EQ(rig.at(x, y), coord(0, 0)) << kind;
        EXPECT_EQ(rig.at(x + 40, y + 3), coord(40, 3)) << kind;            // top edge (32, 0) + 8
        EXPECT_EQ(rig.at(x + 260, y + 3), coord(36, 3)) << kind;           // second run of the top edge
        EXPECT_EQ(rig.at(x + 200, y + 3), coord(72, 3)) << kind;           // top centre (64, 0) + 8
        EXPECT_EQ(rig.at(x + 447, y + 31), coord(159, 31)) << kind;        // top-right corner (128, 0)
        EXPECT_EQ(rig.at(x + 1, y + 40), coord(161, 8)) << kind;           // left edge (160, 0)
        EXPECT_EQ(rig.at(x + 100, y + 65), coord(196, 1)) << kind;         // fill (192, 0)
        EXPECT_EQ(rig.at(x + 420, y + 40), coord(228, 8)) << kind;         // right edge (224, 0)
        EXPECT_EQ(rig.at(x + 2, y + bottom + 2), coord(258, 2)) << kind;   // bottom-left (256, 0)
        EXPECT_EQ(rig.at(x + 200, y + bottom + 2), coord(328, 2)) << kind; // bottom centre (320, 0)
        EXPECT_EQ(rig.at(x + 447, y + bottom + 31), coord(415, 31)) << kind;
        EXPECT_EQ(rig.at(x + 10, y + bottom + 32), 0u) << kind; // nothing below the box
        if (kind == 0) {
            // The first button in frame 0 from layout 12's source (0, 96).
            EXPECT_EQ(rig.at(x + 72, y + 112), coord(0, 96));
            EXPECT_EQ(rig.at(x + 258 + 127, y + 112 + 31), coord(127, 128 + 31));
        }
    }
    // With the box closed, draw() must leave the cleared target untouched, even at the old
    // top-left corner.
    GMessageBox::close();
    rig.fill(0);
    GMessageBox::draw();
    EXPECT_EQ(rig.at(176, 184), 0u);
    // The sheet is owned by this test, so the shared pointer is cleared before the sheet is
    // destroyed.
    uiContext().dialogWin = nullptr;
}

} // namespace
