/*
 * Checks the platform window layer: key numbers, client size limits, the termination signal and
 * the reader of cursor files. Tests on the WindowDummy fixture need a video driver and are skipped
 * without one. The cursor tests build their input in memory with curFile, then change its
 * arguments or single header bytes to see what the reader refuses.
 */
#include "platform/Window.h"

#include "platform/SjLiteral.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <vector>

namespace {

TEST(Window, KeysMapToTheWindowProcedureNumbers)
{
    // SDL scancodes are the USB keyboard usage numbers.
    const struct {
        int scancode;
        // Keys without a number of their own expect VK_OTHER, such as 67 (F10) right after the
        // mapped 66 (F9).
        int vkey;
        const char* key;
    } cases[] = {
        {40, plat::VK_RETURN, "Return"},  {88, plat::VK_SEPARATOR, "keypad Enter"},
        {41, plat::VK_ESCAPE, "Escape"},  {80, plat::VK_LEFT, "Left"},
        {82, plat::VK_UP, "Up"},          {79, plat::VK_RIGHT, "Right"},
        {81, plat::VK_DOWN, "Down"},      {30, plat::VK_1, "digit 1"},
        {58, plat::VK_F1, "F1"},          {60, 114, "F3"},
        {66, plat::VK_F9, "F9"},          {67, plat::VK_OTHER, "F10"},
        {89, plat::VK_OTHER, "keypad 1"}, {31, plat::VK_OTHER, "digit 2"},
        {4, plat::VK_OTHER, "A"},         {44, plat::VK_OTHER, "space"},
        {0, plat::VK_OTHER, "unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::virtualKeyFromScancode(c.scancode), c.vkey) << c.key;
}

class WindowDummy : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (!plat::initVideo()) GTEST_SKIP() << "no video driver";
    }
};

TEST_F(WindowDummy, ClientSizeAndRunTimeSizeLimits)
{
    auto w = plat::Window::create("カドレル綺譚 Ver1.20"_sj, 10, 20, 800, 528);
    ASSERT_TRUE(w);
    int cw = 0, ch = 0;
    w->clientSize(cw, ch);
    EXPECT_EQ(cw, 800);
    EXPECT_EQ(ch, 528);

    w->setSizeLimits(800, 528, 1888, 1024);
    // Both sides are below the minimum, so the window ends at 800 x 528.
    w->setClientSize(100, 100);
    w->clientSize(cw, ch);
    EXPECT_EQ(cw, 800);
    EXPECT_EQ(ch, 528);
    // Pinning above the old maximum must still take both limits.
    w->setSizeLimits(2000, 1100, 2000, 1100);
    // Minimum and maximum are equal here, so any request ends at 2000 x 1100.
    w->setClientSize(1024, 768);
    w->clientSize(cw, ch);
    EXPECT_EQ(cw, 2000);
    EXPECT_EQ(ch, 1100);
    w->setSizeLimits(800, 528, 1888, 1024);
    // Lies between the limits on both axes and is taken as asked.
    w->setClientSize(1024, 768);
    w->clientSize(cw, ch);
    EXPECT_EQ(cw, 1024);
    EXPECT_EQ(ch, 768);
}

TEST_F(WindowDummy, TerminationSignalBecomesOneTerminateEvent)
{
    auto w = plat::Window::create("t", 0, 0, 320, 200);
    ASSERT_TRUE(w);
    plat::WindowEvent ev;
    // Empties the queue of events from the window's creation, so that the next poll can only show
    // what the signal caused.
    while (w->pollEvent(ev)) {
    }
    std::raise(SIGTERM); // handled: the process goes on
    ASSERT_TRUE(w->pollEvent(ev));
    EXPECT_EQ(ev.type, plat::WindowEvent::Type::Terminate);
    while (w->pollEvent(ev)) EXPECT_NE(ev.type, plat::WindowEvent::Type::Terminate);
}

// A monochrome cursor file: one entry of w x h pixels.
std::vector<std::uint8_t> curFile(int w, int h, int hotX, int hotY, int bitCount = 1, int type = 2)
{
    // The layout is a 6-byte file header, one 16-byte entry, then the image: a 40-byte bitmap
    // header, two 4-byte palette colours and two masks of one bit per pixel.
    std::vector<std::uint8_t> f;
    // Numbers are stored low byte first.
    auto u16 = [&](unsigned v) {
        f.push_back(v & 0xFF);
        f.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](unsigned v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Rows are padded to 32 bits: a width of 13 gives 44 / 32 * 4 = 4 bytes.
    int stride = (w + 31) / 32 * 4;
    unsigned image = 40 + 8 + unsigned(stride * h * 2);
    u16(0);
    // 2 marks a cursor, 1 an icon.
    u16(type);
    u16(1);
    f.push_back(std::uint8_t(w));
    f.push_back(std::uint8_t(h));
    f.push_back(2);
    f.push_back(0);
    u16(hotX);
    u16(hotY);
    u32(image);
    // Offset of the image: 6 + 16 bytes come before it.
    u32(22);
    u32(40);
    u32(w);
    // The height counts both masks, which are stacked in one bitmap, so it is twice the cursor's.
    u32(h * 2);
    u16(1);
    u16(bitCount);
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    // Number of palette colours used; zero means all that the bit depth allows, two here.
    u32(0);
    u32(0);
    u32(0x000000);
    u32(0xFFFFFF);                                          // black, white
    for (int i = 0; i < stride * h; ++i) f.push_back(0x0F); // XOR: some white
    for (int i = 0; i < stride * h; ++i) f.push_back(0xF0); // AND: some transparent
    return f;
}

TEST_F(WindowDummy, ReadsMonochromeCursorFilesWithTheirHotspot)
{
    auto f = curFile(32, 32, 5, 7);
    auto c = plat::Cursor::fromCurBytes(f.data(), f.size());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->width(), 32);
    EXPECT_EQ(c->height(), 32);
    EXPECT_EQ(c->hotX(), 5);
    EXPECT_EQ(c->hotY(), 7);

    auto odd = curFile(13, 9, 40, 2); // width not a multiple of 8, hotspot outside
    c = plat::Cursor::fromCurBytes(odd.data(), odd.size());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->width(), 13);
    // The hotspot's 40 is pulled back to the last column, 13 - 1.
    EXPECT_EQ(c->hotX(), 12);
    plat::setCursor(c.get());
    // Clears the cursor while c still owns it.
    plat::setCursor(nullptr);

    EXPECT_TRUE(plat::Cursor::systemArrow());
    EXPECT_TRUE(plat::Cursor::systemWait());
}

TEST_F(WindowDummy, RefusesBadCursorFilesWithoutOverrunning)
{
    auto good = curFile(32, 32, 0, 0);
    // Every truncation is refused; the reader sees exactly the bytes given.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // An own copy of exactly n bytes, so that a read past the cut leaves the allocation, where
        // a memory checker can notice it.
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(n));
        EXPECT_FALSE(plat::Cursor::fromCurBytes(cut.data(), cut.size())) << "cut at " << n;
    }
    EXPECT_FALSE(plat::Cursor::fromCurBytes(nullptr, 0));
    // A cursor file in all but its type field.
    auto icon = curFile(32, 32, 0, 0, 1, 1);
    EXPECT_FALSE(plat::Cursor::fromCurBytes(icon.data(), icon.size()));
    auto colour = curFile(32, 32, 0, 0, 4);
    EXPECT_FALSE(plat::Cursor::fromCurBytes(colour.data(), colour.size()));

    auto hostile = good;
    // The offset's high byte, which makes it 0x7F000016 instead of 22.
    hostile[21] = 0x7F; // image offset far beyond the file
    EXPECT_FALSE(plat::Cursor::fromCurBytes(hostile.data(), hostile.size()));
    hostile = good;
    hostile[22 + 4] = 0x00;
    // Only the bitmap header changes; the entry still says 32.
    hostile[22 + 5] = 0x10; // width 4096
    EXPECT_FALSE(plat::Cursor::fromCurBytes(hostile.data(), hostile.size()));
    hostile = good;
    hostile[22 + 8] = 0xFE;
    // The top byte sets the sign bit: 0xFF0000FE is -16776962.
    hostile[22 + 11] = 0xFF; // negative height
    EXPECT_FALSE(plat::Cursor::fromCurBytes(hostile.data(), hostile.size()));
    hostile = good;
    hostile[22 + 32] = 200; // palette of 200 colours for one bit
    EXPECT_FALSE(plat::Cursor::fromCurBytes(hostile.data(), hostile.size()));
    EXPECT_FALSE(plat::Cursor::fromCurFile("/nonexistent/HandCursor.cur"));
}

} // namespace
