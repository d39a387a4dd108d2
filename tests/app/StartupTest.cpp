// Start-up on a temporary documents folder: the folder chain, the settings
// templates, the size read for the window, the migration of the older
// selectable table, the failure messages and the single instance.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>

#include "app/WinMain.h"
#include "harness/ChildProcess.h"
#include "harness/TempEnv.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/SjLiteral.h"

namespace {

using testenv::Bytes;
using testenv::TempEnv;

// Builds a 480-byte settings image: the pattern fills it from the seed, so images with different
// seeds can be told apart byte for byte, and the window size then goes in as two 2-byte fields,
// width at 32 and height at 34.
Bytes sysInfoBytes(int w, int h, std::uint8_t seed = 1)
{
    Bytes b = testenv::pattern(480, seed);
    testenv::putLe(b, 32, w, 2);
    testenv::putLe(b, 34, h, 2);
    // The 20 four-byte entries at 80 to 159 must be cleared after the pattern fill. Left as
    // pattern bytes, they could count as entries above 0, start the migration and alter the
    // progress file that the tests compare.
    for (int k = 0; k < 20; ++k) testenv::putLe(b, 80 + 4 * k, 0, 4); // no older table
    return b;
}

// Builds an 800-byte progress image whose seven rows of 20 four-byte entries start at 32, 80 bytes
// apart. Entry k of row s holds (s + k) % 3, so row 1, entry 1 sits at 116 and holds 2. Each row
// has entries above 0, which marks the first row as in use and keeps the migration away unless a
// test clears it.
Bytes sysInfo02Bytes(std::uint8_t seed = 2)
{
    Bytes b = testenv::pattern(800, seed);
    for (int s = 0; s < 7; ++s)
        for (int k = 0; k < 20; ++k) testenv::putLe(b, 32 + 80 * s + 4 * k, (s + k) % 3, 4);
    return b;
}

// Gives each test its own temporary folders. prepareEnvironment() leaves its results in the
// globals envPath, storedClientW and storedClientH, so a test reads them right after the call.
class Startup : public ::testing::Test {
protected:
    // The record of messages belongs to the process, not to the fixture; without the clearing, a
    // message from an earlier test would be counted in this one.
    void SetUp() override
    {
        plat::setMessageBoxHeadless(true);
        plat::clearRecordedMessages();
    }
    // Writes to the game folder, from which start-up copies a file only when the environment
    // folder has none of that name.
    void templates(const Bytes& info, const Bytes& info02)
    {
        TempEnv::write(env.game() / "sysInfo.dat", info);
        TempEnv::write(env.game() / "sysInfo02.dat", info02);
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const plat::RecordedMessage& m : plat::recordedMessages()) {
            // A wrong caption fails the test here but does not stop the loop, so the caller still
            // gets each text to compare.
            EXPECT_EQ(m.caption, "Error");
            texts.push_back(m.text);
        }
        return texts;
    }
    TempEnv env;
};

TEST_F(Startup, FirstStartMakesTheFolderChainAndCopiesTheTemplates)
{
    templates(sysInfoBytes(800, 528), sysInfo02Bytes());
    ASSERT_TRUE(prepareEnvironment());
    EXPECT_TRUE(messages().empty());
    for (const char* sub : {"SAV", "TXT"}) EXPECT_TRUE(std::filesystem::is_directory(env.env() / sub)) << sub;
    EXPECT_EQ(TempEnv::read(env.env() / "sysInfo.dat"), sysInfoBytes(800, 528));
    EXPECT_EQ(TempEnv::read(env.env() / "sysInfo02.dat"), sysInfo02Bytes());
    // envPath is kept in the game's own path form, so it is turned into a native path before the
    // comparison.
    EXPECT_EQ(std::filesystem::path(plat::nativePath(envPath)), env.env());
    EXPECT_EQ(storedClientW, 800);
    EXPECT_EQ(storedClientH, 528);
}

TEST_F(Startup, LaterStartCopiesNothingAndReadsTheStoredSize)
{
    templates(sysInfoBytes(800, 528), sysInfo02Bytes());
    ASSERT_TRUE(prepareEnvironment());
    // Size and seed both differ from the first template and from the newer one written below, so
    // the bytes and the stored size each show which file was used.
    Bytes mine = sysInfoBytes(1024, 768, 9);
    TempEnv::write(env.env() / "sysInfo.dat", mine);
    templates(sysInfoBytes(1280, 1024, 5), sysInfo02Bytes(7));
    ASSERT_TRUE(prepareEnvironment());
    EXPECT_EQ(TempEnv::read(env.env() / "sysInfo.dat"), mine);
    EXPECT_EQ(TempEnv::read(env.env() / "sysInfo02.dat"), sysInfo02Bytes());
    EXPECT_EQ(storedClientW, 1024);
    EXPECT_EQ(storedClientH, 768);
}

TEST_F(Startup, StoredSizeIsHeldWithinTheWindowLimits)
{
    struct Case {
        int w, h, expectW, expectH;
    };
    // A width or height of 0 or less discards both values: 0x768 gives 800x528, not 800x768.
    // Otherwise each side is held on its own, the width to 800..1888 and the height to 528..1024,
    // so 1000x100 gives 1000x528 and 32767x600 gives 1888x600.
    const Case cases[] = {
        {1024, 768, 1024, 768}, {800, 528, 800, 528},    {1888, 1024, 1888, 1024}, {0, 768, 800, 528},
        {1024, -5, 800, 528},   {-1, -1, 800, 528},      {320, 200, 800, 528},     {4000, 3000, 1888, 1024},
        {1000, 100, 1000, 528}, {32767, 600, 1888, 600},
    };
    templates(sysInfoBytes(800, 528), sysInfo02Bytes());
    for (const Case& c : cases) {
        // Overwrites the stored file, not the template: after the first pass a changed template
        // would no longer be copied.
        TempEnv::write(env.env() / "sysInfo.dat", sysInfoBytes(c.w, c.h));
        ASSERT_TRUE(prepareEnvironment());
        EXPECT_EQ(storedClientW, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(storedClientH, c.expectH) << c.w << "x" << c.h;
    }
}

// Every failure of the start-up, each made to happen in a fresh world: the
// program (run in a child) shows exactly its message titled "Error" and ends
// with code 0 before any window exists.
TEST_F(Startup, EveryFailureShowsItsMessageAndEndsWithCodeZero)
{
    namespace fs = std::filesystem;
    using Prepare = void (*)(TempEnv&);
    // prepare is a plain function pointer, so the lambdas in the table cannot capture anything.
    // The helpers below are static for that reason, as static locals can be used without a
    // capture.
    struct Case {
        const char* name;
        Prepare prepare;
        const char* message;
    };
    // A name that exists only as a link to nowhere: no search finds it and
    // nothing can be made in its place, even by root.
    static auto deadLink = [](const fs::path& p) {
        // The link may lie several folders deep, as with SAV, so the folders above it are made
        // first; start-up then gets as far as the link before it fails.
        fs::create_directories(p.parent_path());
        fs::create_symlink("/nonexistent/kadrel-test", p);
    };
    // Cuts the templates to the given lengths. A short template is still copied, and the failure
    // comes when the copy is read: 479 is one byte under the full settings, 799 one under the full
    // progress file.
    static auto sizes = [](TempEnv& e, std::size_t info, std::size_t info02) {
        Bytes a = sysInfoBytes(800, 528), b = sysInfo02Bytes();
        a.resize(info);
        b.resize(info02);
        TempEnv::write(e.game() / "sysInfo.dat", a);
        TempEnv::write(e.game() / "sysInfo02.dat", b);
    };
    // Settings, already in place, whose older table moves into an empty
    // scenario 1 row.
    static auto migrating = [](TempEnv& e) {
        // One older entry above 0 and a first row of zeros are what the migration needs to run.
        // The files go straight into the environment folder, so no template copy writes the
        // progress file before the migration does.
        Bytes info = sysInfoBytes(800, 528);
        testenv::putLe(info, 80, 1, 4);
        Bytes info02 = sysInfo02Bytes();
        for (int k = 0; k < 20; ++k) testenv::putLe(info02, 32 + 4 * k, 0, 4);
        TempEnv::write(e.env() / "sysInfo.dat", info);
        TempEnv::write(e.env() / "sysInfo02.dat", info02);
        fs::create_directories(e.env() / "SAV");
        fs::create_directories(e.env() / "TXT");
    };
    // The cases follow the order of the start-up steps, and each leaves the earlier steps working.
    // With both templates gone the message names sysInfo.dat, because that file is handled first.
    // A folder in a file's place counts as present, so no template is copied over it, and opening
    // it then fails.
    const Case cases[] = {
        {"no documents folder", [](TempEnv& e) { setenv("HOME", (e.root() / "gone").c_str(), 1); },
         "マイドキュメントへのパスが見つかりませんでしたので、終了します。"_sj},
        {"maker folder cannot be made", [](TempEnv& e) { deadLink(e.home() / "Documents" / "Mo-ralk"); },
         "Mo-ralk フォルダの作成に失敗しましたので、終了します。"_sj},
        {"game folder cannot be made",
         [](TempEnv& e) { TempEnv::writeText(e.home() / "Documents" / "Mo-ralk", "not a folder"); },
         "ゲームフォルダの作成に失敗しましたので、終了します。"_sj},
        {"SAV cannot be made", [](TempEnv& e) { deadLink(e.env() / "SAV"); },
         "SAV フォルダの作成に失敗しましたので、終了します。"_sj},
        {"TXT cannot be made", [](TempEnv& e) { deadLink(e.env() / "TXT"); },
         "TXT フォルダの作成に失敗しましたので、終了します。"_sj},
        {"no templates",
         [](TempEnv& e) { fs::remove(e.game() / "sysInfo.dat"), fs::remove(e.game() / "sysInfo02.dat"); },
         "sysInfo.dat の作成に失敗しましたので、終了します。"_sj},
        {"no progress template", [](TempEnv& e) { fs::remove(e.game() / "sysInfo02.dat"); },
         "sysInfo02.dat の作成に失敗しましたので、終了します。"_sj},
        {"settings cannot be opened", [](TempEnv& e) { fs::create_directories(e.env() / "sysInfo.dat"); },
         "システム情報ファイルが存在していません！[error:101]"_sj},
        {"479-byte settings", [](TempEnv& e) { sizes(e, 479, 800); },
         "システム情報ファイルの読み込みに失敗しました！[error:100]"_sj},
        {"empty settings", [](TempEnv& e) { sizes(e, 0, 800); },
         "システム情報ファイルの読み込みに失敗しました！[error:100]"_sj},
        {"progress cannot be opened", [](TempEnv& e) { fs::create_directories(e.env() / "sysInfo02.dat"); },
         "棟梁選択情報ファイルが存在していません！[error:101]"_sj},
        {"799-byte progress", [](TempEnv& e) { sizes(e, 480, 799); },
         "棟梁選択情報ファイルの読み込みに失敗しました！[error:100]"_sj},
        {"migration cannot open the progress file",
         [](TempEnv& e) {
             migrating(e);
             // Only opening for writing is made to fail. The reads before the migration must still
             // succeed, or the message with error 101 would appear instead.
             plat::failOpenForWriting(e.envGamePath() + "\\sysInfo02.dat");
         },
         "棟梁選択情報ファイルのオープンに失敗しました！[error:110]"_sj},
        {"migration cannot write the progress file",
         [](TempEnv& e) {
             migrating(e);
             // The file size limit stops the write (even for root).
             std::signal(SIGXFSZ, SIG_IGN);
             // The limit of 100 bytes is far below the 800 of the progress file. It is set after
             // migrating(), whose own files are larger than that. With SIGXFSZ ignored, the write
             // returns an error instead of the signal killing the process.
             rlimit small{100, 100};
             setrlimit(RLIMIT_FSIZE, &small);
         },
         "棟梁選択情報ファイルの書き込みに失敗しました！[error:110]"_sj},
    };
    for (const Case& c : cases) {
        TempEnv fresh;
        TempEnv::write(fresh.game() / "sysInfo.dat", sysInfoBytes(800, 528));
        TempEnv::write(fresh.game() / "sysInfo02.dat", sysInfo02Bytes());
        // The preparation runs inside the child together with winMain(), so the changed HOME, the
        // ignored signal and the file size limit end with it and do not reach the next case.
        testenv::ChildResult r = testenv::runForked(
            [&] {
                c.prepare(fresh);
                return winMain();
            },
            30);
        EXPECT_EQ(r.exitCode, 0) << c.name;
        // The whole output is compared, so a second message would fail the case too. The expected
        // text is held in Shift-JIS and the child prints UTF-8, hence the conversion.
        EXPECT_EQ(r.output, "[Error] " + plat::sjisToUtf8(c.message) + "\n") << c.name;
    }
}

TEST_F(Startup, OversizedFilesReadTheirFirstBytes)
{
    Bytes info = sysInfoBytes(1024, 768), info02 = sysInfo02Bytes();
    // One byte too many for the settings and a hundred for the progress file: only files that are
    // too short are refused.
    info.resize(481, 0xEE);
    info02.resize(900, 0xEE);
    templates(info, info02);
    EXPECT_TRUE(prepareEnvironment());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(storedClientW, 1024);
}

TEST_F(Startup, UnreadableSettingsFileIsAReadFailure)
{
    templates(sysInfoBytes(800, 528), sysInfo02Bytes());
    std::filesystem::create_directories(env.env() / "sysInfo.dat"); // a folder in the file's place
    EXPECT_FALSE(prepareEnvironment());
    ASSERT_EQ(messages().size(), 1u);
    const std::string m = messages()[0];
    // Both messages are accepted, since a folder can fail either when it is opened or at the first
    // read.
    EXPECT_TRUE(m == "システム情報ファイルの読み込みに失敗しました！[error:100]"_sj ||
                m == "システム情報ファイルが存在していません！[error:101]"_sj);
}

TEST_F(Startup, LongDocumentsPathWorks)
{
    // A documents folder far deeper than the old 260-byte path buffers.
    std::filesystem::path home = env.root() / std::string(120, 'h') / std::string(120, 'o') / std::string(120, 'm');
    // The home folder itself must exist, as start-up gives up when it is missing; Documents and
    // the folders below it are left for start-up to make.
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    // The path found under the former HOME may still be cached, so the cache is emptied before
    // start-up looks again.
    plat::clearPathCache();
    templates(sysInfoBytes(1024, 768), sysInfo02Bytes());
    ASSERT_TRUE(prepareEnvironment());
    EXPECT_EQ(storedClientW, 1024);
    std::filesystem::path envDir = home / "Documents" / "Mo-ralk" / "カドレル綺譚1.0環境ファイル";
    EXPECT_EQ(TempEnv::read(envDir / "sysInfo.dat"), sysInfoBytes(1024, 768));
    EXPECT_TRUE(std::filesystem::is_directory(envDir / "SAV"));
}

// The migration of the older selectable table, byte for byte.
struct MigrationCase {
    const char* name;
    // Goes to offset 80 of the settings. Entries not listed in a case are zero, so {1, 1} stands
    // for two ones and 18 zeros.
    std::int32_t oldTable[20];
    // The first row of the progress file, at offset 32, as it is before the start.
    std::int32_t row[20];
    bool migrates;
};

TEST_F(Startup, MigrationMatrix)
{
    // The table moves only if it has an entry above 0 and the row has none. Negative entries count
    // as empty on both sides: {0, -1, -3} moves nothing, while a row of {-1, 0, -7} is overwritten
    // by {0, 0, 5}. A single 2 at the end of the row is enough to block the move.
    const MigrationCase cases[] = {
        {"old entries, empty row", {1, 1, 0, 2, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {}, true},
        {"old entries, row in use", {1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, false},
        {"no old entries above 0", {0, -1, -3}, {}, false},
        {"row of entries not above 0", {0, 0, 5}, {-1, 0, -7}, true},
    };
    for (const MigrationCase& c : cases) {
        TempEnv fresh;
        plat::clearRecordedMessages();
        Bytes info = sysInfoBytes(800, 528, 3);
        for (int k = 0; k < 20; ++k) testenv::putLe(info, 80 + 4 * k, c.oldTable[k], 4);
        testenv::putLe(info, 160, 7, 2); // older ending counter
        Bytes info02 = sysInfo02Bytes(4);
        for (int k = 0; k < 20; ++k) testenv::putLe(info02, 32 + 4 * k, c.row[k], 4);
        TempEnv::write(fresh.game() / "sysInfo.dat", info);
        TempEnv::write(fresh.game() / "sysInfo02.dat", info02);

        ASSERT_TRUE(prepareEnvironment()) << c.name;
        EXPECT_TRUE(messages().empty()) << c.name;
        Bytes expected = info02;
        if (c.migrates) {
            // All 80 bytes replace the row, with no merging by entry, so the -1 in the first case
            // is carried over as well.
            std::copy(info.begin() + 80, info.begin() + 160, expected.begin() + 32); // scenario 1's row
            // The counters follow the seven rows: 32 + 7 * 80 = 592. The counter moves only
            // together with the table; in the other cases it keeps its pattern bytes.
            testenv::putLe(expected, 592, 7, 2);                                     // scenario 1's counter
        }
        EXPECT_EQ(TempEnv::read(fresh.env() / "sysInfo02.dat"), expected) << c.name;
        EXPECT_EQ(TempEnv::read(fresh.env() / "sysInfo.dat"), info) << c.name; // never changed

        // A second start migrates nothing more.
        Bytes after = TempEnv::read(fresh.env() / "sysInfo02.dat");
        // The settings keep their older table, so only the row now in use stops a second move.
        // Changing the counter from 7 to 9 makes a repeated move visible at 592.
        testenv::putLe(info, 160, 9, 2);
        TempEnv::write(fresh.env() / "sysInfo.dat", info);
        ASSERT_TRUE(prepareEnvironment()) << c.name;
        EXPECT_EQ(TempEnv::read(fresh.env() / "sysInfo02.dat"), after) << c.name;
    }
}

TEST_F(Startup, SecondInstanceEndsAtOnceSilently)
{
    // This test holds the instance lock, as a running game would.
    ASSERT_EQ(plat::acquireInstanceLock("kadrel"), plat::LockResult::Acquired);
    templates(sysInfoBytes(800, 528), sysInfo02Bytes());
    testenv::ChildResult r = testenv::runChild(std::string(KADREL_BINARY_DIR) + "/kadrel");
    // A failed start-up also ends with code 0 but prints its message, so the empty output below is
    // what tells the two apart.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "");
    // It ended before preparing anything.
    EXPECT_FALSE(std::filesystem::exists(env.home() / "Documents" / "Mo-ralk"));
}

} // namespace
