/*
 * Checks how a button turns mouse input into a state and a state into pixels. Setting up a button
 * from a layout row gives it its position and resets its state, so that comes before anything
 * else. Each calc call then stands for one frame of input and moves the state on, frame and
 * frameSource turn the state into a place on the sheet, and draw copies that place to the layout
 * position plus the offset. The drawing tests read single pixels of a coordinate sheet back from
 * the rig. The last test pins the whole layout table, on which the positions in the other tests
 * rest.
 */
#include "ui/GButton.h"

#include "UiRig.h"
#include "app/GSceneBase.h"
#include "ui/ButtonLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iterator>

using uitest::coord;

namespace {

// A 96 by 32 button at (144, 32): layout row 41, frame 0 at (0, 0).
GButton makeButton()
{
    // The null picture is enough for tests that never draw. The last argument makes the button
    // enabled, without which calc would ignore the mouse.
    GButton b;
    GSceneBase::setButton(&b, nullptr, 41, true);
    return b;
}

// The button covers x 144 to 239 and y 32 to 63, so the first point is inside it and the second is
// outside.
constexpr int kOnX = 150, kOnY = 40, kOffX = 10, kOffY = 10;

TEST(GButton, StateMachine)
{
    struct Case {
        int state;
        bool hit, moved, click;
        int next;
        bool result;
    };
    // The rows fit one order of steps: a clicked state first falls back to hover or normal, then a
    // move is applied, then a release clicks if the state is hover. From normal, a move and a
    // release in one call go 0, 1, 2. From clicked, a release on the button goes 2, 1, 2. The
    // result is the hit test, not the click, so a release after hovering can give state 2 with a
    // false result.
    const Case cases[] = {
        // Normal: a move onto the button hovers it; a release without that move is no click.
        {0, true, true, false, 1, true},
        {0, true, false, false, 0, true},
        {0, true, false, true, 0, true},
        {0, true, true, true, 2, true}, // moved on and released in the same frame
        {0, false, true, true, 0, false},
        // Hover: a release clicks; moving off leaves; staying off without a move keeps it.
        {1, true, false, true, 2, true},
        {1, true, true, false, 1, true},
        {1, false, true, false, 0, false},
        {1, false, false, false, 1, false},
        {1, false, false, true, 2, false},
        // Clicked lasts one frame: back to hover on the button, normal off it.
        {2, true, false, false, 1, true},
        {2, true, false, true, 2, true},
        {2, false, false, false, 0, false},
        {2, false, true, true, 0, false},
        // Inactive and hidden ignore the mouse and give false.
        {3, true, true, true, 3, false},
        {5, true, true, true, 5, false},
        // Highlight and the blinks neither change nor react.
        {6, true, true, true, 6, true},
        {7, true, true, true, 7, true},
        {8, false, true, true, 8, false},
    };
    for (const Case& c : cases) {
        // A fresh button for each case, because calc changes the state and the blink counter.
        GButton b = makeButton();
        b.state = c.state;
        const bool r = b.calc(c.hit ? kOnX : kOffX, c.hit ? kOnY : kOffY, c.moved, c.click);
        EXPECT_EQ(b.state, c.next) << "state " << c.state << " hit " << c.hit << " moved " << c.moved << " click "
                                   << c.click;
        EXPECT_EQ(r, c.result) << "state " << c.state << " hit " << c.hit << " moved " << c.moved << " click "
                               << c.click;
    }
}

TEST(GButton, AClickIsAMoveOntoTheButtonThenTheReleaseAndLastsOneFrame)
{
    GButton b = makeButton();
    b.calc(kOnX, kOnY, true, false); // arrives
    EXPECT_EQ(b.getState(), 1);
    b.calc(kOnX, kOnY, false, false); // held still, button down
    EXPECT_EQ(b.getState(), 1);
    b.calc(kOnX, kOnY, false, true); // released
    EXPECT_EQ(b.getState(), 2);
    // State 2 is gone after the next calc even with no new input, so a caller has to look for the
    // click right after the call that made it.
    b.calc(kOnX, kOnY, false, false);
    EXPECT_EQ(b.getState(), 1);
}

TEST(GButton, DisabledButtonsIgnoreTheMouseButStillCountTheBlink)
{
    GButton b = makeButton();
    b.enabled = 0;
    EXPECT_FALSE(b.calc(kOnX, kOnY, true, true));
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(b.blinkCounter, 1);
    EXPECT_FALSE(b.chkHit(kOnX, kOnY, false));
    // The third argument leaves out the enabled test and checks the rectangle alone.
    EXPECT_TRUE(b.chkHit(kOnX, kOnY, true));
}

TEST(GButton, HitRectangleIncludesTopLeftExcludesBottomRightAndFollowsTheOffset)
{
    GButton b = makeButton();
    EXPECT_TRUE(b.chkHit(144, 32, false));
    // The last pixel inside is (144 + 96 - 1, 32 + 32 - 1).
    EXPECT_TRUE(b.chkHit(239, 63, false));
    EXPECT_FALSE(b.chkHit(240, 40, false));
    EXPECT_FALSE(b.chkHit(150, 64, false));
    EXPECT_FALSE(b.chkHit(143, 40, false));
    b.offsetX = 100;
    b.offsetY = 200;
    EXPECT_FALSE(b.chkHit(150, 40, false));
    // The offset moves the hit area together with the picture: 144 + 100 = 244 and 32 + 200 = 232.
    EXPECT_TRUE(b.chkHit(244, 232, false));
    GButton none;
    // Enabled on purpose, so that only the missing layout can make the hit test fail.
    none.enabled = 1;
    EXPECT_FALSE(none.chkHit(0, 0, true)); // no layout
}

TEST(GButton, BlinkFrames)
{
    GButton blink = makeButton(), blinkHi = makeButton();
    blink.state = BTN_BLINK;
    blinkHi.state = BTN_BLINK_HIGHLIGHT;
    // The counter runs 0..19 and wraps; each calc advances it first.
    for (int call = 1; call <= 40; ++call) {
        blink.calc(0, 0, false, false);
        blinkHi.calc(0, 0, false, false);
        // The counter starts at 0 and is advanced before it is used, so the first call sees 1 and
        // the twentieth wraps to 0.
        const int counter = call % 20;
        ASSERT_EQ(blink.blinkCounter, counter);
        // The lit frame shows for counters 0 to 9 and the plain one for 10 to 19, so each lasts
        // ten calls. The highlighted blink swaps frames 2 and 4 at the same counts.
        EXPECT_EQ(blink.frame(), counter < 10 ? 1 : 0) << counter;
        EXPECT_EQ(blinkHi.frame(), counter >= 10 ? 4 : 2) << counter;
    }
}

TEST(GButton, FramesByState)
{
    // Clicked (2) and highlight (6) share frame 2. Hidden (5) gives -1, which stands for no frame.
    const std::pair<int, int> table[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, -1}, {6, 2}};
    for (auto [state, frame] : table) {
        GButton b = makeButton();
        b.state = state;
        EXPECT_EQ(b.frame(), frame) << state;
    }
}

TEST(GButton, FrameSourceForHorizontalAndVerticalSheets)
{
    GButton b = makeButton(); // 96 by 32, frame 0 at (0, 0)
    b.state = BTN_HIGHLIGHT;  // frame 2
    int sx = 0, sy = 0;
    ASSERT_TRUE(b.frameSource(sx, sy));
    // Frames lie side by side, so the column is 2 * 96. On a vertical sheet the same frame is 2 *
    // 32 rows down instead.
    EXPECT_EQ(sx, 192);
    EXPECT_EQ(sy, 0);
    b.vertical = 1;
    ASSERT_TRUE(b.frameSource(sx, sy));
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 64);
    b.state = BTN_HIDDEN;
    EXPECT_FALSE(b.frameSource(sx, sy));
}

TEST(GButton, DrawsTheFrameOfItsStateAtTheLayoutPlusOffset)
{
    uitest::Rig rig;
    auto sheet = rig.coordSheet();
    GButton b;
    GSceneBase::setButton(&b, sheet.get(), 44, true); // 432,32 96x32 from (0, 96)
    b.vertical = 1;
    b.offsetX = 8;
    b.offsetY = 100;

    b.state = BTN_INACTIVE; // drawn with frame 3
    rig.fill(0);
    EXPECT_TRUE(b.draw(true));
    // The offset is added to the layout position: 432 + 8 = 440 and 32 + 100 = 132. The source row
    // is the layout's 96 plus three frames of 32, which is 192.
    EXPECT_EQ(rig.at(440, 132), coord(0, 96 + 3 * 32));
    EXPECT_EQ(rig.at(440 + 95, 132 + 31), coord(95, 96 + 3 * 32 + 31));
    EXPECT_EQ(rig.at(440 + 96, 132), 0u);
    // A finished draw clears the flag, which is why the unforced draw below does nothing.
    EXPECT_EQ(b.dirty, 0);

    // Without force only a dirty button draws; a hidden one never does.
    rig.fill(0);
    EXPECT_FALSE(b.draw(false));
    EXPECT_EQ(rig.at(440, 132), 0u);
    b.setState(BTN_HIDDEN);
    EXPECT_FALSE(b.draw(true));
    EXPECT_EQ(rig.at(440, 132), 0u);
    b.setState(BTN_NORMAL);
    // This switch is separate from the state: the button is in the normal state again and still
    // does not draw, even when forced.
    b.visible = 0;
    EXPECT_FALSE(b.draw(true));
}

TEST(GButton, DrawsItsOverlaysWhenOn)
{
    uitest::Rig rig;
    auto sheet = rig.coordSheet();
    auto overlay = rig.coordSheet(256, 256);
    GButton b;
    GSceneBase::setButton(&b, sheet.get(), 41, true);
    // Overlay 1: 16 by 8 from (200, 100), 4 right and 6 down of the button.
    b.setSubRect(1, 4u | (6u << 16), 16u | (8u << 16), 200u | (100u << 16), 0);
    EXPECT_EQ(b.subRect[1][0], 4);
    EXPECT_EQ(b.subRect[1][3], 8);
    EXPECT_EQ(b.subRect[1][5], 100);
    b.subSprite[1] = overlay.get();
    rig.fill(0);
    b.draw(true);
    // Having a picture is not enough for an overlay; it also has to be switched on. Pixel (148,
    // 38) is 4 right and 6 down of the button's corner.
    EXPECT_EQ(rig.at(148, 38), coord(4, 6)); // off: the button itself
    b.subOn[1] = 1;
    b.draw(true);
    EXPECT_EQ(rig.at(148, 38), coord(200, 100));
    EXPECT_EQ(rig.at(148 + 15, 38 + 7), coord(215, 107));
    // One pixel past the 16-pixel overlay the button shows again: 148 + 16 - 144 = 20.
    EXPECT_EQ(rig.at(148 + 16, 38), coord(20, 6));
}

TEST(GButton, SetButtonPreparesFromTheTable)
{
    GButton b;
    // These leftovers from an earlier use must be gone after setButton, so that a button can be
    // set up again.
    b.state = 7;
    b.offsetX = 5;
    std::strcpy(b.captions[0].text, "x");
    EXPECT_FALSE(GSceneBase::setButton(nullptr, nullptr, 0, true));
    EXPECT_TRUE(GSceneBase::setButton(&b, nullptr, 103, false));
    EXPECT_EQ(b.layout, &buttonLayoutTable[103]);
    EXPECT_EQ(b.baseX, 304);
    EXPECT_EQ(b.baseY, 472);
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(b.offsetX, 0);
    EXPECT_EQ(b.captions[0].text[0], 0);
    EXPECT_EQ(b.captions[0].red, 255);
    // The last argument of setButton ends up here. Visible and maskTest are turned on whatever it
    // is.
    EXPECT_EQ(b.enabled, 0);
    EXPECT_EQ(b.visible, 1);
    EXPECT_EQ(b.maskTest, 1);
    // Row -1 still counts as success but leaves the button without a layout, so a true result does
    // not mean that there is one.
    EXPECT_TRUE(GSceneBase::setButton(&b, nullptr, -1, true));
    EXPECT_EQ(b.layout, nullptr);

    // A null record clears the base position and keeps the old record.
    GSceneBase::setButton(&b, nullptr, 20, true);
    // Unlike setButton with row -1, this leaves the layout pointer as it was. The base x of row 20
    // drops from 624 to 0, so the two no longer agree afterwards.
    b.setLayout(nullptr);
    EXPECT_EQ(b.layout, &buttonLayoutTable[20]);
    EXPECT_EQ(b.baseX, 0);
}

TEST(GButton, CaptionsAreCutOnACharacterBoundary)
{
    GButton b;
    // With the two bytes added below the text is 256 bytes long. Keeping 255 of them would end it
    // on the first half of the character, so the whole character is dropped and 254 remain.
    std::string longText(254, 'a');
    longText += "\x8C\xBE"; // a double-byte character across the last byte of the field
    b.setCaption(2, longText.c_str(), 4, 5, 10, 20, 30);
    EXPECT_EQ(std::strlen(b.captions[2].text), 254u);
    EXPECT_EQ(b.captions[2].x, 4);
    EXPECT_EQ(b.captions[2].blue, 30);
}

TEST(ButtonLayoutTable, RowsAsGiven)
{
    // The whole table: x, y, w, h, srcX, srcY of rows 0 to 110, three to a
    // line; every row has scale 100 and reserved 0.
    struct Row {
        int x, y, w, h, sx, sy;
    };
    // Buttons are set up by row number, so the order matters as much as the values: a row put in
    // the middle would shift those after it. Equal rows such as 47 and 48 each keep their own
    // number and cannot be merged.
    const Row rows[] = {
        {240, 272, 320, 56, 0, 0},   {240, 328, 320, 56, 0, 56},  {240, 384, 320, 56, 0, 112},
        {240, 440, 320, 56, 0, 168}, {80, 216, 320, 56, 0, 224},  {400, 216, 320, 56, 0, 280},
        {80, 272, 320, 56, 0, 336},  {400, 272, 320, 56, 0, 392}, {80, 328, 320, 56, 0, 448},
        {400, 328, 320, 56, 0, 504}, {80, 384, 320, 56, 0, 560},  {400, 384, 320, 56, 0, 616},
        {72, 112, 128, 32, 0, 96},   {258, 112, 128, 32, 0, 128}, {72, 112, 128, 32, 0, 32},
        {258, 112, 128, 32, 0, 64},  {176, 112, 128, 32, 0, 96},  {616, 40, 128, 32, 0, 96},
        {616, 80, 128, 32, 0, 128},  {616, 80, 128, 32, 0, 96},   {624, 464, 128, 32, 0, 64},
        {0, 0, 128, 128, 0, 304},    {32, 20, 128, 28, 0, 0},     {32, 48, 128, 28, 0, 28},
        {32, 76, 128, 28, 0, 56},    {32, 104, 128, 28, 0, 84},   {32, 132, 128, 28, 0, 112},
        {32, 160, 128, 28, 0, 140},  {32, 208, 128, 28, 0, 168},  {624, 464, 128, 32, 0, 384},
        {624, 424, 128, 32, 0, 352}, {32, 20, 128, 28, 0, 0},     {32, 48, 128, 28, 0, 224},
        {32, 76, 128, 28, 0, 28},    {32, 112, 128, 28, 0, 56},   {32, 20, 128, 28, 0, 84},
        {32, 48, 128, 28, 0, 112},   {32, 76, 128, 28, 0, 140},   {32, 104, 128, 28, 0, 168},
        {32, 104, 128, 28, 0, 196},  {32, 144, 128, 28, 0, 56},   {144, 32, 96, 32, 0, 0},
        {240, 32, 96, 32, 0, 32},    {336, 32, 96, 32, 0, 64},    {432, 32, 96, 32, 0, 96},
        {528, 32, 96, 32, 0, 128},   {632, 32, 96, 32, 0, 160},   {464, 36, 80, 24, 0, 96},
        {464, 36, 80, 24, 0, 96},    {0, 64, 64, 64, 0, 0},       {0, 0, 64, 64, 0, 0},
        {0, 0, 64, 64, 0, 0},        {0, 0, 64, 64, 0, 0},        {144, 32, 96, 32, 0, 0},
        {240, 32, 96, 32, 0, 64},    {32, 20, 128, 28, 0, 252},   {32, 48, 128, 28, 0, 280},
        {32, 84, 128, 28, 0, 56},    {16, 16, 192, 64, 0, 0},     {208, 16, 192, 64, 192, 0},
        {400, 16, 192, 64, 192, 0},  {592, 16, 192, 64, 192, 0},  {16, 80, 192, 64, 192, 0},
        {208, 80, 192, 64, 192, 0},  {400, 80, 192, 64, 192, 0},  {592, 80, 192, 64, 192, 0},
        {336, 154, 128, 32, 0, 32},  {336, 154, 128, 32, 0, 456}, {528, 154, 128, 32, 0, 160},
        {8, 8, 40, 16, 0, 208},      {48, 8, 40, 16, 0, 224},     {200, 8, 48, 16, 0, 240},
        {248, 8, 48, 16, 0, 256},    {296, 8, 40, 16, 0, 272},    {336, 8, 40, 16, 0, 288},
        {376, 8, 40, 16, 0, 304},    {416, 8, 40, 16, 0, 320},    {456, 44, 16, 16, 0, 336},
        {456, 156, 16, 16, 0, 352},  {456, 28, 16, 16, 0, 400},   {456, 172, 16, 16, 0, 416},
        {336, 154, 128, 32, 0, 456}, {8, 8, 40, 16, 0, 208},      {48, 8, 40, 16, 0, 224},
        {200, 8, 48, 16, 0, 240},    {248, 8, 48, 16, 0, 256},    {296, 8, 40, 16, 0, 272},
        {336, 8, 40, 16, 0, 288},    {376, 8, 40, 16, 0, 304},    {416, 8, 40, 16, 0, 320},
        {456, 44, 16, 16, 0, 336},   {456, 156, 16, 16, 0, 352},  {456, 28, 16, 16, 0, 400},
        {456, 172, 16, 16, 0, 416},  {144, 32, 96, 32, 0, 64},    {240, 32, 96, 32, 0, 96},
        {683, 36, 100, 24, 0, 340},  {0, 218, 100, 24, 0, 316},   {100, 218, 100, 24, 0, 340},
        {624, 464, 128, 32, 0, 64},  {336, 160, 128, 72, 0, 0},   {272, 8, 128, 32, 0, 244},
        {400, 8, 128, 32, 0, 276},   {304, 472, 192, 48, 0, 348}, {304, 472, 192, 48, 0, 244},
        {248, 88, 128, 48, 0, 0},    {624, 88, 128, 48, 0, 48},   {248, 184, 128, 48, 0, 96},
        {624, 184, 128, 48, 0, 144}, {248, 280, 128, 48, 0, 96},  {624, 280, 128, 48, 0, 144},
    };
    // The 37 lines of three make 111 rows. A change in the table's length stops the build here
    // until this list follows.
    static_assert(std::size(rows) == kButtonLayoutCount);
    for (int i = 0; i < kButtonLayoutCount; ++i) {
        const ButtonLayoutData& d = buttonLayoutTable[i];
        const Row& r = rows[i];
        // Comparing whole arrays checks all eight fields in one expectation, and a failure prints
        // both rows in full.
        EXPECT_EQ((std::array<int, 8>{d.x, d.y, d.w, d.h, d.srcX, d.srcY, d.scale, d.reserved}),
                  (std::array<int, 8>{r.x, r.y, r.w, r.h, r.sx, r.sy, 100, 0}))
            << "row " << i;
    }
}

} // namespace
