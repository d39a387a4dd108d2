#include "platform/Paths.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/SjLiteral.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testutil::TempDir;
using testutil::writeText;

namespace {

// A game path below the temporary folder (its name is plain ASCII).
std::string game(const TempDir& t, const std::string& relSjis) { return t.path() + "\\" + relSjis; }

TEST(Paths, BackslashesBecomeSlashesButNeverATrailByte)
{
    TempDir t;
    // 表 and ソ end in 0x5C: only the single-byte backslashes separate.
    writeText(t / "表/ソ十.txt", "x");
    std::string p = game(t, "表\\ソ十.txt"_sj);
    EXPECT_EQ(plat::nativePath(p), t / "表/ソ十.txt");
    EXPECT_TRUE(plat::exists(p));
    EXPECT_FALSE(plat::isDirectory(p));
    EXPECT_TRUE(plat::isDirectory(game(t, "表"_sj)));
    // A missing file keeps its spelling, so it can be created under that name.
    EXPECT_EQ(plat::nativePath(game(t, "SAV\\saveDat001.sav")), t / "SAV/saveDat001.sav");
}

TEST(Paths, LooksUpEachComponentIgnoringCase)
{
    TempDir t;
    writeText(t / "GRP/HandCursor.cur", "x");
    writeText(t / "DAT/SCEN_01/Country_01.dat", "x");
    EXPECT_EQ(plat::nativePath(game(t, "Grp\\handcursor.CUR")), t / "GRP/HandCursor.cur");
    EXPECT_EQ(plat::nativePath(game(t, "dat\\scen_01\\COUNTRY_01.DAT")), t / "DAT/SCEN_01/Country_01.dat");
    // Folded only so far as names exist; the rest keeps the given spelling.
    EXPECT_EQ(plat::nativePath(game(t, "grp\\New\\File.txt")), t / "GRP/New/File.txt");
    // Letters only: other characters must match exactly.
    EXPECT_FALSE(plat::exists(game(t, "GRP\\Hand-Cursor.cur")));
}

TEST(Paths, CachesHitsOnlyAndNoticesChanges)
{
    TempDir t;
    fs::create_directories(t / "SAV");
    std::string save = game(t, "sav\\SAVEDAT001.SAV");
    EXPECT_FALSE(plat::exists(save));
    // A file that appears after a miss is found at once.
    writeText(t / "SAV/saveDat001.sav", "x");
    EXPECT_TRUE(plat::exists(save));
    EXPECT_EQ(plat::nativePath(save), t / "SAV/saveDat001.sav");
    // A cached hit that went away is looked up again.
    fs::rename(t / "SAV", t / "Sav");
    EXPECT_EQ(plat::nativePath(save), t / "Sav/saveDat001.sav");
    // An exact name wins over the cached spelling.
    writeText(t / "Sav/SAVEDAT001.SAV", "y");
    EXPECT_EQ(plat::nativePath(save), t / "Sav/SAVEDAT001.SAV");
    EXPECT_EQ(plat::nativePath(game(t, "sav\\savedat001.SAV")), t / "Sav/saveDat001.sav");
}

// Documents folder rules: the home, the user-dirs file and its location.
struct DocsCase {
    const char* name;
    const char* userDirs; // contents of user-dirs.dirs, or null for none
    bool inConfigHome;    // the file lies in $XDG_CONFIG_HOME, not ~/.config
    const char* expect;   // below the home
};

TEST(Paths, DocumentsFolderFollowsUserDirsAndIsCreated)
{
    const DocsCase cases[] = {
        {"no file", nullptr, false, "Documents"},
        {"home relative", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs/mine\"\n", false, "Docs/mine"},
        {"config home", "XDG_DOCUMENTS_DIR=\"$HOME/Elsewhere\"\n", true, "Elsewhere"},
        {"other keys only", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", false, "Documents"},
        {"relative is invalid", "XDG_DOCUMENTS_DIR=\"Docs\"\n", false, "Documents"},
        {"unquoted is invalid", "XDG_DOCUMENTS_DIR=$HOME/Docs\n", false, "Documents"},
        {"escaped quote", "XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\"\n", false, "a\"b"},
        {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir t;
        std::string home = t / "home";
        fs::create_directories(home);
        testutil::ScopedEnv h("HOME", home.c_str());
        std::string config = c.inConfigHome ? t / "config" : home + "/.config";
        testutil::ScopedEnv x("XDG_CONFIG_HOME", c.inConfigHome ? config.c_str() : nullptr);
        if (c.userDirs) writeText(config + "/user-dirs.dirs", c.userDirs);
        std::string expect = *c.expect ? home + "/" + c.expect : home;
        EXPECT_EQ(plat::documentsDir(), expect);
        EXPECT_TRUE(fs::is_directory(expect));
    }
    // An absolute entry outside the home.
    TempDir t;
    testutil::ScopedEnv h("HOME", t.path().c_str());
    testutil::ScopedEnv x("XDG_CONFIG_HOME", nullptr);
    writeText(t / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + (t / "abs/docs") + "\"\n");
    EXPECT_EQ(plat::documentsDir(), t / "abs/docs");
}

TEST(Paths, DocumentsFolderFailsWithoutAHome)
{
    testutil::ScopedEnv h("HOME", "/nonexistent/kadrel-home");
    EXPECT_EQ(plat::documentsDir(), "");
}

TEST(Paths, DocumentsFolderOutsideCp932GetsAStandIn)
{
    TempDir t;
    testutil::ScopedEnv h("HOME", t.path().c_str());
    testutil::ScopedEnv x("XDG_CONFIG_HOME", nullptr);
    writeText(t / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenté\"\n");
    std::string docs = plat::documentsDir();
    ASSERT_FALSE(docs.empty());
    std::string sjis;
    EXPECT_TRUE(plat::utf8ToSjisExact(plat::sjisToUtf8(docs), sjis)) << "stand-in must be CP932";
    EXPECT_EQ(docs.find("é"), std::string::npos);
    // The game builds its folders on the stand-in; they land in the real folder.
    std::string env = docs + "\\Mo-ralk";
    EXPECT_TRUE(plat::createDirectory(env));
    EXPECT_TRUE(fs::is_directory(t / "Dokumenté/Mo-ralk"));
    EXPECT_EQ(plat::nativePath(env + "\\sysInfo.dat"), t / "Dokumenté/Mo-ralk/sysInfo.dat");
}

// A rebuild of the data set swaps the folder the game runs in: the old one
// moved aside and removed, the new one put in its place. Relative paths then
// reach the folder that holds the name the game entered.
TEST(Paths, RelativePathsFollowTheCurrentFolderReplacedUnderThem)
{
    TempDir t;
    writeText(t / "game/GRP/a.kds", "old");
    const fs::path before = fs::current_path();
    fs::current_path(t / "game");
    const char* file = "grp\\A.kds";
    EXPECT_EQ(testutil::readText(plat::nativePath(file)), "old");

    // Only moved aside: still the folder entered.
    fs::rename(t / "game", t / "game.old");
    EXPECT_EQ(testutil::readText(plat::nativePath(file)), "old");
    // Another folder under the name, the old one not yet removed, then removed.
    writeText(t / "game/GRP/a.kds", "new");
    EXPECT_EQ(testutil::readText(plat::nativePath(file)), "new");
    EXPECT_EQ(plat::nativePath(plat::currentDir()), t / "game");
    fs::remove_all(t / "game.old");
    EXPECT_EQ(testutil::readText(plat::nativePath(file)), "new");

    // Removed with nothing in its place: nothing is found, nothing else happens.
    fs::rename(t / "game", t / "gone");
    fs::remove_all(t / "gone");
    EXPECT_FALSE(plat::exists(file));
    EXPECT_TRUE(plat::currentDir().empty());
    fs::current_path(before);
}

TEST(Paths, ProgramAndCurrentFolders)
{
    EXPECT_EQ(plat::nativePath(plat::currentDir()), fs::current_path().string());
    EXPECT_EQ(plat::nativePath(plat::programDir()), fs::canonical("/proc/self/exe").parent_path().string());
}

} // namespace
