/*
 * Exercises the file functions against real files, with each test working in its own temporary
 * folder. Most tests follow one pattern: set up contents with writeText, call the plat function,
 * then read the result back with readText, so contents on disk are checked as well as return
 * values. The copy and replace tests also list the folder at the end, because a failed or finished
 * operation must leave nothing extra behind. The failure tests change process limits or folder
 * permissions and put them back before going on.
 */
#include "platform/Files.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testutil::readText;
using testutil::TempDir;
using testutil::writeText;

namespace {

std::string bytesOf(const std::optional<std::vector<std::uint8_t>>& b)
{
    return b ? std::string(b->begin(), b->end()) : std::string("<none>");
}

// Nothing but the named files is left in the folder (no temporary files).
void expectOnly(const std::string& folder, std::vector<std::string> names)
{
    // Directory iteration has no defined order, so both lists are sorted before they are compared;
    // subfolders would be listed too.
    std::vector<std::string> got;
    for (const auto& e : fs::directory_iterator(folder)) got.push_back(e.path().filename().string());
    std::sort(got.begin(), got.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(got, names);
}

TEST(Files, OpenModesKeepOrExtendTheFile)
{
    TempDir t;
    std::string p = t / "a.dat";
    plat::File f;
    EXPECT_FALSE(f.open(p, plat::File::Mode::Read)); // existing files only

    writeText(p, "0123456789");
    ASSERT_TRUE(f.open(p, plat::File::Mode::WriteNoTrunc));
    EXPECT_EQ(f.write("ab", 2), 2);
    f.close();
    EXPECT_EQ(readText(p), "ab23456789"); // written from the start, not truncated

    ASSERT_TRUE(f.open(p, plat::File::Mode::Append));
    // The seek succeeds but does not move the write: XY lands after the ten existing bytes, which
    // makes the size 12 below.
    EXPECT_TRUE(f.seek(0));
    EXPECT_EQ(f.write("XY", 2), 2); // every write goes to the end
    f.close();
    EXPECT_EQ(readText(p), "ab23456789XY");

    ASSERT_TRUE(f.open(p, plat::File::Mode::Read));
    EXPECT_EQ(f.size(), 12);
    char buf[20];
    EXPECT_TRUE(f.seek(10));
    // Only 2 of the 12 bytes lie past offset 10, so a request for 20 returns 2 and the next one 0;
    // -1 is kept for failure.
    EXPECT_EQ(f.read(buf, sizeof buf), 2);
    EXPECT_EQ(f.read(buf, sizeof buf), 0);
    EXPECT_EQ(f.write("z", 1), -1); // read-only

    plat::File created;
    EXPECT_TRUE(created.open(t / "new.txt", plat::File::Mode::Append));
    EXPECT_TRUE(fs::exists(t / "new.txt"));
    EXPECT_FALSE(created.open(t.path(), plat::File::Mode::Read)); // a folder is not a file
}

TEST(Files, ReadFileRefusesMissingAndOversizedFiles)
{
    TempDir t;
    writeText(t / "f", "hello");
    EXPECT_EQ(bytesOf(plat::readFile(t / "f")), "hello");
    // The limit of 4 is below the 5 bytes of hello, and the file is refused whole rather than cut.
    EXPECT_EQ(bytesOf(plat::readFile(t / "f", 4)), "<none>");
    EXPECT_EQ(bytesOf(plat::readFile(t / "missing")), "<none>");
    writeText(t / "empty", "");
    EXPECT_EQ(bytesOf(plat::readFile(t / "empty")), "");
}

TEST(Files, CreateDirectoryNeedsItsParent)
{
    TempDir t;
    EXPECT_TRUE(plat::createDirectory(t / "SAV"));
    EXPECT_TRUE(plat::createDirectory(t / "SAV")); // already there
    EXPECT_FALSE(plat::createDirectory(t / "no/such"));
    writeText(t / "file", "x");
    EXPECT_FALSE(plat::createDirectory(t / "file"));
    EXPECT_TRUE(plat::isDirectory(t / "SAV"));
    EXPECT_TRUE(plat::removeFile(t / "file"));
    EXPECT_FALSE(plat::exists(t / "file"));
}

TEST(Files, CopyNeverOverwrites)
{
    TempDir t;
    writeText(t / "src", "new settings");
    EXPECT_TRUE(plat::copyNoOverwrite(t / "src", t / "dst"));
    EXPECT_EQ(readText(t / "dst"), "new settings");

    writeText(t / "dst", "player's settings");
    EXPECT_FALSE(plat::copyNoOverwrite(t / "src", t / "dst"));
    EXPECT_EQ(readText(t / "dst"), "player's settings");

    EXPECT_FALSE(plat::copyNoOverwrite(t / "missing", t / "dst2"));
    EXPECT_FALSE(plat::copyNoOverwrite(t / "src", t / "no/such/dst"));
    expectOnly(t.path(), {"src", "dst"});
}

TEST(Files, AtomicReplaceWritesWholeFilesAndKeepsTheMode)
{
    TempDir t;
    std::string p = t / "sysInfo.dat";
    EXPECT_TRUE(plat::atomicReplace(p, "first", 5));
    EXPECT_EQ(readText(p), "first");
    // Narrows the mode to 0600, so a replacement created with wider default permissions would fail
    // the check below.
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(plat::atomicReplace(p, "second!", 7));
    EXPECT_EQ(readText(p), "second!");
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(plat::atomicReplace(p, "", 0));
    EXPECT_EQ(readText(p), "");
    EXPECT_FALSE(plat::atomicReplace(t.path(), "x", 1)); // a folder is never replaced
    expectOnly(t.path(), {"sysInfo.dat"});
}

TEST(Files, AtomicReplaceThatFailsLeavesTheOldFile)
{
    TempDir t;
    std::string p = t / "sysInfo02.dat";
    writeText(p, std::string(800, 'o'));

    // A write that fails part-way: the file size limit stops it (even for root).
    {
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // The default action of SIGXFSZ ends the process; with the signal ignored, a write past
        // the limit returns an error instead. Only the soft limit is lowered, so it can be raised
        // again without privileges.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 100;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        std::string big(800, 'n');
        bool ok = plat::atomicReplace(p, big.data(), big.size());
        // The limit holds for the whole process, so it is lifted before any check can write
        // output.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(readText(p), std::string(800, 'o'));
    expectOnly(t.path(), {"sysInfo02.dat"});

    // A folder that cannot be written (meaningless for root, who may write anyway).
    if (geteuid() != 0) {
        fs::permissions(t.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(plat::atomicReplace(p, "n", 1));
        // Write permission comes back before the check, so the folder's contents can be removed
        // afterwards.
        fs::permissions(t.path(), fs::perms::owner_all);
        EXPECT_EQ(readText(p), std::string(800, 'o'));
    }
}

} // namespace
