// The settings and progress files: exact sizes, byte-exact round trips, the
// client size held within the window limits, atomic replacement.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "harness/TempEnv.h"
#include "platform/Cp932.h"
#include "platform/MessageBox.h"

namespace {

using testenv::Bytes;
using testenv::TempEnv;

// Each test puts files in the folder that the global envPath names, lets the bare root read or
// write them, and compares the bytes on disk. SetUp follows a fixed order: point envPath at the
// fresh folder, build the root while no settings exist there, then create the folder.
class SysInfoFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setMessageBoxHeadless(true);
        envPath = env.envGamePath();
        // A root whose start-up found no settings files: it has no components.
        game = std::make_unique<GGame>(nullptr, 800, 528);
        // The folder has to exist before a test writes settings, since a write into a missing
        // folder fails.
        std::filesystem::create_directories(env.env());
    }
    // Builds a 480-byte image of patterned filler, so a lost or shifted byte shows in a
    // comparison. Width (byte 32) and height (byte 34) are set explicitly because reading clamps
    // them, and filler there could come back changed.
    Bytes info(int w, int h)
    {
        Bytes b = testenv::pattern(480, 11);
        testenv::putLe(b, 32, w, 2);
        testenv::putLe(b, 34, h, 2);
        return b;
    }
    TempEnv env;
    std::unique_ptr<GGame> game;
};

TEST_F(SysInfoFiles, RoundTripIsByteExact)
{
    // 1024 by 768 lies inside the limits; a size outside them would be altered on reading and the
    // rewritten file would no longer equal the original.
    Bytes a = info(1024, 768), b = testenv::pattern(800, 23);
    TempEnv::write(env.env() / "sysInfo.dat", a);
    TempEnv::write(env.env() / "sysInfo02.dat", b);
    SysInfoData img{};
    SysInfo02Data img02{};
    ASSERT_TRUE(game->readSysInfo(img));
    ASSERT_TRUE(game->readSysInfo02(img02));
    EXPECT_EQ(img.clientWidth, 1024);
    EXPECT_EQ(img.clientHeight, 768);
    // With the inputs deleted, the comparisons below can only see bytes that the write calls
    // produced.
    std::filesystem::remove(env.env() / "sysInfo.dat");
    std::filesystem::remove(env.env() / "sysInfo02.dat");
    ASSERT_TRUE(game->writeSysInfo(img));
    ASSERT_TRUE(game->writeSysInfo02(img02));
    EXPECT_EQ(TempEnv::read(env.env() / "sysInfo.dat"), a);
    EXPECT_EQ(TempEnv::read(env.env() / "sysInfo02.dat"), b);
}

TEST_F(SysInfoFiles, FieldsAtTheirOffsets)
{
    Bytes a = info(1280, 720);
    testenv::putLe(a, 36, 3, 2);
    testenv::putLe(a, 38, 9, 2);
    testenv::putLe(a, 40, 0, 2);
    // The table starts at byte 80 with four-byte entries, so index 19 is at 80 + 76 = 156,
    // directly before the counter at 160. The negative value checks the sign.
    testenv::putLe(a, 80 + 4 * 19, -2, 4);
    testenv::putLe(a, 160, 10, 2);
    TempEnv::write(env.env() / "sysInfo.dat", a);
    Bytes b = testenv::pattern(800, 5);
    // A row is 20 entries of four bytes: 32 + 480 + 76 = 588, so this entry ends at 592, where the
    // counters begin.
    testenv::putLe(b, 32 + 80 * 6 + 4 * 19, 2, 4); // scenario 7, house head 20
    // The base 590 suits a number counted from 1: scenario 1 is at 592 and scenario 7 at 604,
    // which is endingCount[6].
    testenv::putLe(b, 590 + 2 * 7, 10, 2);         // scenario 7's counter
    TempEnv::write(env.env() / "sysInfo02.dat", b);
    SysInfoData img{};
    SysInfo02Data img02{};
    ASSERT_TRUE(game->readSysInfo(img));
    ASSERT_TRUE(game->readSysInfo02(img02));
    EXPECT_EQ(img.msgSpeed, 3);
    EXPECT_EQ(img.bgmVolume, 9);
    EXPECT_EQ(img.seVolume, 0);
    EXPECT_EQ(img.oldSelectTable[19], -2);
    EXPECT_EQ(img.oldEndingCount, 10);
    EXPECT_EQ(img02.selectTable[6][19], 2);
    EXPECT_EQ(img02.endingCount[6], 10);
}

TEST_F(SysInfoFiles, ShortMissingAndOversizedFiles)
{
    SysInfoData img{};
    // A marker value that shows whether a failed read touches the caller's structure.
    img.msgSpeed = 77;
    EXPECT_FALSE(game->readSysInfo(img)); // missing
    Bytes a = info(800, 528);
    a.resize(479);
    TempEnv::write(env.env() / "sysInfo.dat", a);
    EXPECT_FALSE(game->readSysInfo(img));
    EXPECT_EQ(img.msgSpeed, 77); // untouched

    a = info(800, 528);
    Bytes longer = a;
    longer.push_back(0xAB);
    TempEnv::write(env.env() / "sysInfo.dat", longer);
    ASSERT_TRUE(game->readSysInfo(img));
    // Bytes past 480 are ignored. The whole image matches because 800 by 528 sits exactly on the
    // lower limits and is not adjusted.
    EXPECT_EQ(0, std::memcmp(&img, a.data(), 480));

    SysInfo02Data img02{};
    TempEnv::write(env.env() / "sysInfo02.dat", testenv::pattern(799, 1));
    EXPECT_FALSE(game->readSysInfo02(img02));
    TempEnv::write(env.env() / "sysInfo02.dat", testenv::pattern(4096, 1));
    ASSERT_TRUE(game->readSysInfo02(img02));
    EXPECT_EQ(0, std::memcmp(&img02, testenv::pattern(800, 1).data(), 800));
}

TEST_F(SysInfoFiles, ClientSizeIsHeldWithinTheLimitsWhenRead)
{
    struct Case {
        int w, h, expectW, expectH;
    };
    // Each side is clamped separately, width to 800..1888 and height to 528..1024: 900x2000 keeps
    // its width and only the height drops to 1024. Negative sizes rise to the lower limits.
    for (Case c : {Case{5000, 100, 1888, 528}, Case{0, 600, 800, 528}, Case{-300, -300, 800, 528},
                   Case{900, 2000, 900, 1024}, Case{1024, 768, 1024, 768}}) {
        TempEnv::write(env.env() / "sysInfo.dat", info(c.w, c.h));
        SysInfoData img{};
        ASSERT_TRUE(game->readSysInfo(img));
        EXPECT_EQ(img.clientWidth, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(img.clientHeight, c.expectH) << c.w << "x" << c.h;
    }
}

TEST_F(SysInfoFiles, FailedWriteLeavesTheOldFile)
{
    Bytes a = info(1024, 768);
    TempEnv::write(env.env() / "sysInfo.dat", a);
    SysInfoData img{};
    ASSERT_TRUE(game->readSysInfo(img));
    img.msgSpeed = 4;
    // The environment folder is gone: nothing can be written.
    envPath = plat::utf8ToSjis((env.root() / "missing").string());
    EXPECT_FALSE(game->writeSysInfo(img));
    // The path must point back at the real folder before the second write; the failed attempt must
    // have left the file there unchanged.
    envPath = env.envGamePath();
    EXPECT_EQ(TempEnv::read(env.env() / "sysInfo.dat"), a);
    // A successful write replaces the whole file and leaves no temporary file beside it.
    ASSERT_TRUE(game->writeSysInfo(img));
    EXPECT_EQ(testenv::getLe(TempEnv::read(env.env() / "sysInfo.dat"), 36, 2), 4);
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(env.env())) {
        (void)e;
        ++files;
    }
    // This test puts only sysInfo.dat in the folder, so a second entry would be a leftover
    // temporary file.
    EXPECT_EQ(files, 1);
}

} // namespace
