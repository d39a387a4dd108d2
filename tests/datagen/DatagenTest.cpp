// The free data set: the generator's output is complete, reproducible and
// matches the manifest; the validator finds seeded mistakes; the generator
// refuses inconsistent sources naming the line and leaves the old folder.
#include "Build.h"
#include "DatagenFixture.h"
#include "Generate.h"
#include "Sjis.h"
#include "Sources.h"
#include "Validate.h"
#include "data/BushidanData.h"
#include "data/CountryData.h"
#include "data/GOfficialRankTable.h"
#include "data/SysInfoData.h"
#include "data/SysScenarioData.h"
#include "data/TouryouData.h"

#include "platform/GenPng.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace datagen;
using namespace datagentest;

namespace {

// Held as a std::string so that the tests can append table and manifest names with +. The macro
// comes from the build, which lets the tests run from whatever working directory.
const std::string kDataSrc = std::string(KADREL_SOURCE_DIR) + "/data-src";

// The iterator's order is unspecified, so the paths are sorted; without that, two equal folders
// could give unequal lists. Paths are relative to dir, which makes the listings of two different
// temporary folders comparable. Directories themselves are left out, so an empty one would go
// unnoticed by the comparison.
std::vector<std::string> listFiles(const fs::path& dir)
{
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

// sha256sum lines of every file, in byte order of the paths.
std::string sha256Lines(const fs::path& dir)
{
    // Going into the folder first makes each path start with "./", the form artFile looks for and
    // the manifests store. The NUL-separated pipeline (-print0, -z, -0) keeps odd file names in
    // one piece, LC_ALL=C fixes byte order whatever the user's locale, and -r stops xargs from
    // starting sha256sum without arguments when there are no files.
    std::string cmd = "cd '" + dir.string() + "' && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    // A failed popen gives the empty string. OutputMatchesTheManifest asserts that there are data
    // lines, so such a failure does not pass as an empty but equal list.
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    return out;
}

// The lines only one side has ("-" expected, "+" actual), at most 20.
std::string manifestDiff(const std::string& expected, const std::string& actual)
{
    // Each text becomes a set of its lines, so order and repetition are lost here. Two manifests
    // that differ only in the order of their lines therefore fail the string comparison of the
    // test but give an empty diff.
    auto lines = [](const std::string& text) {
        std::set<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.insert(l);
        return out;
    };
    const auto e = lines(expected), a = lines(actual);
    std::string diff;
    int n = 0;
    // n++ runs only for a line the other side lacks, and it goes on counting past 20, so n ends as
    // the full number of differences while the text stays short. The limit is shared by both
    // loops: 15 missing and 10 new lines print 15 with "-", 5 with "+" and then "... 5 more".
    for (const auto& l : e)
        if (!a.count(l) && n++ < 20) diff += "- " + l + "\n";
    for (const auto& l : a)
        if (!e.count(l) && n++ < 20) diff += "+ " + l + "\n";
    if (n > 20) diff += "... " + std::to_string(n - 20) + " more\n";
    return diff;
}

// Decides which of the two manifests a checksum line belongs to. The pattern starts with the two
// spaces sha256sum puts between sum and path, which ties it to the top folder. The placement files
// lie among the data files under DAT/SCEN_nn, so they are told by their name instead.
bool artFile(const std::string& line)
{
    return line.find("  ./GRP/") != std::string::npos || line.find("  ./MAP/") != std::string::npos ||
           line.find("  ./SOUND/") != std::string::npos || line.find("CountryPict_") != std::string::npos;
}

// Valid placement files (sides multiples of 8), standing in for the art half's.
void addPlacements(FileSet& files, const Sources& s)
{
    // A zeroed record comes first, as in the other record files, so the first province of the
    // sources lands in record 1. The tests that edit placements by index rely on this. Element 2
    // of each position is the side of the square; the sides 128, 64 and 16 agree with the sizes
    // addArt gives the ZOOM, WIDE and HQ pictures. Change one and the other must follow.
    for (const auto& sc : s.scenarios) {
        Bytes b;
        appendRecord(b, CountryPictData{});
        for (const auto& p : s.provinces) {
            CountryPictData d{};
            d.countryNo = static_cast<std::int16_t>(p.no);
            d.zoomPos[2] = 128;
            d.widePos[2] = 64;
            d.hqPos[2] = 16;
            appendRecord(b, d);
        }
        files[scenarioFile(sc.no, "CountryPict")] = b;
    }
}

// Builds just the start of a PNG: the signature, then the IHDR chunk's length, type and 13 bytes
// of data, 29 bytes in all. There is no checksum and no pixel data, so it serves checks of format
// and size but cannot be decoded. A test that depends on pixels uses maskPng.
Bytes fakePng(int w, int h)
{
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores width and height as big-endian 32-bit numbers, so the high byte goes first: 1024
    // becomes 00 00 04 00.
    for (int v : {w, h})
        for (int sh = 24; sh >= 0; sh -= 8) b.push_back(static_cast<std::uint8_t>(v >> sh));
    // The rest of IHDR: 8 bits a channel, colour type 6 (RGBA), then the compression, filter and
    // interlace methods, all 0.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

// Headers standing in for every picture and sound the validator asks for.
void addArt(FileSet& files, const Sources& s)
{
    // One buffer serves all the formatted names below. snprintf cuts a name that does not fit
    // instead of overrunning, which would file the picture under a wrong key, so a longer pattern
    // needs a larger buffer.
    char name[64];
    for (const auto& sc : s.scenarios)
        for (const auto& b : sc.bands) {
            // Files are keyed by the band's picture number, not by its band number, so a picture
            // used in both scenarios is simply written again with the same bytes.
            std::snprintf(name, sizeof name, "GRP/GFace/geneFace%04d.kds", b.picture);
            files[name] = fakePng(128, 128);
            std::snprintf(name, sizeof name, "GRP/LName/lordNamePanel%04d.kds", b.picture);
            files[name] = fakePng(256, 64);
            std::snprintf(name, sizeof name, "GRP/BattleComanderName%04d.kds", b.picture);
            files[name] = fakePng(256, 32);
        }
    for (const auto& p : s.provinces) {
        std::snprintf(name, sizeof name, "GRP/PCName/PopCountryName%03d.kds", p.no);
        files[name] = fakePng(256, 64);
        std::snprintf(name, sizeof name, "MAP/ZOOM/country_zoom_%03d_m.kds", p.no);
        files[name] = fakePng(128, 128);
        std::snprintf(name, sizeof name, "MAP/WIDE/country_wide_%03d_m.kds", p.no);
        files[name] = fakePng(64, 64);
        // The three map scales have different numbers of numbered pictures for a province: 7 for
        // ZOOM, 4 for WIDE and 16 for HQ. ZOOM and WIDE also have a mask ending in _m, written
        // above. The sides repeat those in addPlacements, because the validator reports a picture
        // smaller than its placement's side.
        for (int c = 1; c <= 7; ++c) {
            std::snprintf(name, sizeof name, "MAP/ZOOM/country_zoom_%03d_c%02d.kds", p.no, c);
            files[name] = fakePng(128, 128);
        }
        for (int c = 1; c <= 4; ++c) {
            std::snprintf(name, sizeof name, "MAP/WIDE/country_wide_%03d_c%02d.kds", p.no, c);
            files[name] = fakePng(64, 64);
        }
        for (int c = 1; c <= 16; ++c) {
            std::snprintf(name, sizeof name, "MAP/HQ/country_hq_%03d_c%02d.kds", p.no, c);
            files[name] = fakePng(16, 16);
        }
    }
    // 44 bytes is the size of the usual WAV header. Only the two tags are filled in, "RIFF" at
    // byte 0 and "WAVE" at byte 8. The same 44 bytes without the tags are one of the broken sounds
    // in the pictures and sounds test.
    Bytes wave(44, 0);
    std::memcpy(wave.data(), "RIFF", 4);
    std::memcpy(wave.data() + 8, "WAVE", 4);
    // The music numbers go from 06 straight to 08. The test that first validates the untouched set
    // expects no issue, so this list has to cover each sound the validator asks for.
    for (const char* f : {"BGM01", "BGM02", "BGM03", "BGM04", "BGM05", "BGM06", "BGM08", "SE01", "SE02", "SE03"})
        files[std::string("SOUND/") + f + ".kav"] = wave;
    for (const char* f : {"GRP/Start00.kds", "GRP/StartMenu.kds", "GRP/MapLord.kds"}) files[f] = fakePng(1024, 1024);
    for (const char* f : {"GRP/HqMap.kds", "GRP/SystemMenuButton.kds", "GRP/phasecommand01.kds"})
        files[f] = fakePng(512, 256);
    files["GRP/phasecommand04.kds"] = fakePng(1024, 256);
    // The battle screen.
    for (int h = 1; h <= 16; ++h)
        for (const char* f :
             {"GRP/BattleComanderLand%02d.kds", "GRP/BattleComanderSeal%02d.kds", "GRP/BattleCorpsParaBoard%02d.kds"}) {
            // The loop variable itself is the format here, so each name in the list must hold
            // exactly one integer conversion, matching the single argument h.
            std::snprintf(name, sizeof name, f, h);
            files[name] = fakePng(256, 128);
        }
    for (int b = 1; b <= 4; ++b)
        for (int season = 1; season <= 4; ++season) {
            std::snprintf(name, sizeof name, "GRP/BattleBack%02d%02d.kds", b, season);
            files[name] = fakePng(1024, 512);
        }
    for (int set = 1; set <= 2; ++set) {
        for (int level = 1; level <= 4; ++level) {
            std::snprintf(name, sizeof name, "GRP/BattleWarriorLand%02d%02d.kds", set, level);
            files[name] = fakePng(256, 128);
        }
        std::snprintf(name, sizeof name, "GRP/BattleWarriorSeal%02d.kds", set);
        files[name] = fakePng(256, 128);
    }
    for (const char* f : {"GRP/BattleSelectPosition.kds", "GRP/BattleSelectPosition2.kds"})
        files[f] = fakePng(1024, 512);
    for (const char* f : {"GRP/BattleDecide.kds", "GRP/BattleDecideMask.kds", "GRP/BattleMessBoard01.kds"})
        files[f] = fakePng(512, 128);
    files["GRP/BattleArrangeMask.kds"] = fakePng(128, 64);
    files["GRP/BattleSelectFrame.kds"] = fakePng(256, 64);
    files["GRP/BattleTurnMark.kds"] = fakePng(512, 64);
    files["GRP/DamageMark.kds"] = fakePng(32, 32);
    // The six-byte header of a cursor file in little-endian 16-bit values: reserved 0, type 2 for
    // a cursor, one image. No image follows.
    files["GRP/HandCursor.cur"] = {0, 0, 2, 0, 1, 0};
    // The save, load and options screens.
    for (const char* f : {"GRP/SaveParts.kds", "GRP/LoadParts.kds"}) files[f] = fakePng(1024, 512);
    for (const char* f : {"GRP/SaveSlot.kds", "GRP/NoSelectSaveSlot.kds"}) files[f] = fakePng(256, 512);
    files["GRP/SaveSlotFrame.kds"] = fakePng(32, 32);
    files["GRP/SaveHistoryStamp.kds"] = fakePng(64, 128);
    for (const char* f : {"GRP/OptionParts01.kds", "GRP/OptionParts02.kds"}) files[f] = fakePng(512, 512);
    files["GRP/OptionParts03.kds"] = fakePng(512, 256);
    // The raise and organisation screens.
    for (const char* f : {"GRP/SubCommandBottan.kds", "GRP/OrganizedButton.kds", "GRP/OrganizedArmyCorpsList.kds"})
        files[f] = fakePng(512, 512);
    for (const char* f : {"GRP/PopWin01.kds", "GRP/OrganizedMessBoard01.kds"}) files[f] = fakePng(512, 64);
    files["GRP/GetCounterBoard.kds"] = fakePng(256, 128);
    // The talk windows: boxes, effects, and a portrait of everyone in every expression.
    files["GRP/TalkLWin.kds"] = files["GRP/TalkRWin.kds"] = fakePng(512, 256);
    // A set, because the scenarios can share picture numbers and each portrait is needed once.
    // 2000 is a face asked for besides those of the bands. Each number in the set leads to six
    // files, three expressions for each of the two sides.
    std::set<int> faces{2000};
    for (const auto& sc : s.scenarios)
        for (const auto& b : sc.bands) faces.insert(b.picture);
    for (char side : {'L', 'R'}) {
        for (int e = 1; e <= 3; ++e) {
            std::snprintf(name, sizeof name, "GRP/TalkEfect%c%02d.kds", side, e);
            files[name] = fakePng(512, 512);
            for (int face : faces) {
                std::snprintf(name, sizeof name, "GRP/TChar/geneTalk%04d%c%02d.kds", face, side, e);
                files[name] = fakePng(512, 512);
            }
        }
    }
    // The chronicle's: its scroll, the faces of the bands and the scenes of the endings.
    for (const char* f : {"GRP/ChronoPicture.kds", "GRP/chronological.kds", "GRP/ChrEnd.kds"})
        files[f] = fakePng(256, 512);
    for (const auto& sc : s.scenarios) {
        for (const auto& b : sc.bands) {
            std::snprintf(name, sizeof name, "GRP/ChrFc%04d.kds", b.picture);
            files[name] = fakePng(128, 256);
        }
        // Records of kinds 5 and 8 carry a picture's name in their text, without folder or
        // extension: "ChrPic0101a" becomes GRP/ChrPic0101a.kds. The names come from the sources,
        // so a new scene in the chronicle table needs no change here.
        for (const auto& r : sc.chronicle)
            if (r.kind == 5 || r.kind == 8) files["GRP/" + r.text + ".kds"] = fakePng(256, 512);
    }
}

} // namespace

// Generates into two separate temporary folders, compares the file lists, then the bytes of each
// file, and last validates one of them, which is enough once they are known to be equal. Anything
// that varies between runs, such as a time stamp or the order of an unordered container, would
// show up as a differing file.
TEST(Datagen, GeneratesTheSameValidFolderTwice)
{
    TempDir a, b;
    generateGame(kDataSrc, (a.path / "game").string());
    generateGame(kDataSrc, (b.path / "game").string() + "/"); // a trailing slash names the same folder
    const auto files = listFiles(a.path / "game");
    ASSERT_EQ(files, listFiles(b.path / "game"));
    for (const char* must :
         {"sysInfo.dat", "sysInfo02.dat", "DAT/SysScenario.dat", "DAT/SCEN_01/Country_01.dat",
          "DAT/SCEN_01/Character_01.dat", "DAT/SCEN_01/Master_01.dat", "DAT/SCEN_01/OfficialRank_01.dat",
          "DAT/SCEN_02/Country_02.dat", "DAT/SCEN_02/Character_02.dat", "DAT/SCEN_02/Master_02.dat"})
        EXPECT_NE(std::find(files.begin(), files.end(), must), files.end()) << must;
    // The comparison sits inside EXPECT_TRUE rather than EXPECT_EQ, so a failure prints the file's
    // name and not the contents of two binary files.
    for (const auto& f : files)
        EXPECT_TRUE(slurp(a.path / "game" / f) == slurp(b.path / "game" / f)) << f << " differs between two runs";
    // Placements and art are demanded together, and only if artLinked() says so. Otherwise just
    // the data files are judged, since the generated folder can then lack the others.
    ValidateOptions o;
    o.requirePlacement = o.requireArt = artLinked();
    for (const auto& issue : validateGame(folderSource((a.path / "game").string()), o)) ADD_FAILURE() << issue.text();
    // Nothing is left beside the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(a.path), fs::directory_iterator()), 1);
}

// Every build type writes the one game folder: a run that would write what
// the folder holds leaves it in place (a game or a test running in it keeps
// its files), while any other content is swapped in whole.
TEST(Datagen, LeavesAFolderHoldingTheSameFilesInPlace)
{
    TempDir t;
    const fs::path game = t.path / "game";
    // The inode number identifies the directory itself. Rewriting files inside it leaves the
    // number alone, while renaming another directory into its place changes it. A failed stat
    // gives 0, so a folder that has vanished also counts as changed.
    auto inode = [&] {
        struct stat st {};
        return ::stat(game.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    generateGame(kDataSrc, game.string());
    // Kept as the reference for the rest of the test. Each later run uses the same sources, so the
    // replaced folder must hold exactly these bytes again.
    const std::string scenarios = slurp(game / "DAT/SysScenario.dat");
    const ino_t first = inode();
    generateGame(kDataSrc, game.string());
    EXPECT_EQ(inode(), first) << "the same files: the folder stays";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The two ways a folder can differ while each expected file is still there: other bytes under
    // a known name, and a name the generator does not write. The second would be missed by a
    // comparison that only walks over the generated files.
    const Change changes[] = {
        {"a file's bytes", [&] { writeText(game / "DAT/SysScenario.dat", scenarios + "x"); }},
        {"a file more", [&] { writeText(game / "GRP/extra.kds", "x"); }},
    };
    // Each pass starts from a correct folder, because the previous pass ended with a generation.
    // The inode is read anew for the same reason: the last replacement changed it.
    for (const Change& c : changes) {
        const ino_t before = inode();
        c.make();
        generateGame(kDataSrc, game.string());
        EXPECT_NE(inode(), before) << c.what << ": the folder is replaced";
        EXPECT_EQ(slurp(game / "DAT/SysScenario.dat"), scenarios) << c.what;
        EXPECT_FALSE(fs::exists(game / "GRP/extra.kds")) << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(t.path), fs::directory_iterator()), 1)
            << c.what << ": nothing is left beside";
    }
}

// The manifests in data-src/ hold the sha256 of every generated file. After a
// deliberate change to the sources or the generator, rewrite them with
// `cmake --build build/release --target datagen-manifest`.
TEST(Datagen, OutputMatchesTheManifest)
{
    TempDir t;
    generateGame(kDataSrc, (t.path / "game").string());
    std::string data, art;
    std::istringstream lines(sha256Lines(t.path / "game"));
    // getline drops the newline, so it is put back on each line; the manifests are compared as
    // whole strings and must match to the last byte. The conditional picks the string to append
    // to, which keeps the sorted order within each half.
    for (std::string line; std::getline(lines, line);) (artFile(line) ? art : data) += line + "\n";
    ASSERT_FALSE(data.empty());
    // Written to the build folder and not to the temporary one, so that it outlives the test and
    // can be set beside the stored manifest. It is written on each run, passing or not, with the
    // data lines first and the art lines after them.
    const std::string actual = std::string(KADREL_BINARY_DIR) + "/MANIFEST.sha256.actual";
    writeText(actual, data + art);
    const std::string expected = slurp(kDataSrc + "/MANIFEST.sha256");
    EXPECT_TRUE(expected == data) << "data-src/MANIFEST.sha256 differs (the actual sums are in " << actual << "):\n"
                                  << manifestDiff(expected, data);
    // The art sums are compared only when their manifest is there, so a source tree without the
    // art half still passes on its data files. The data manifest has no such condition: slurp
    // gives an empty string for an absent file, and the test fails.
    if (fs::exists(kDataSrc + "/art/MANIFEST.sha256")) {
        const std::string expectedArt = slurp(kDataSrc + "/art/MANIFEST.sha256");
        EXPECT_TRUE(expectedArt == art) << "data-src/art/MANIFEST.sha256 differs (the actual sums are in " << actual
                                        << "):\n"
                                        << manifestDiff(expectedArt, art);
    }
}

// Reads a few records back from the built files in memory, nothing being written to disk. The
// expected values are partly literals and partly taken from the loaded sources, so a shift in a
// record's layout or in the text conversion shows up here with a plain value and not just as a
// changed checksum.
TEST(Datagen, TheGameFilesHoldTheRecordsOfTheSources)
{
    const Sources s = loadSources(kDataSrc);
    const FileSet files = buildDataFiles(s);
    // The capital record: number, CP932 name, neighbours in source order.
    CountryFileData c;
    // Starts one record in, since record 0 is the placeholder. memcpy into a local avoids reading
    // a struct straight from a byte buffer, which need not be aligned for it.
    std::memcpy(&c, files.at("DAT/SCEN_01/Country_01.dat").data() + sizeof c, sizeof c);
    EXPECT_EQ(c.countryNo, 1);
    EXPECT_STREQ(c.name, "\x8E\x52\x8F\xE9"); // 山城
    EXPECT_EQ(c.neighbor[0].countryNo, s.provinces[0].neighbours[0]);
    SysInfoData si;
    std::memcpy(&si, files.at("sysInfo.dat").data(), sizeof si);
    EXPECT_EQ(si.clientWidth, 800);
    EXPECT_EQ(si.clientHeight, 528);
    EXPECT_EQ(si.msgSpeed, 2);
    EXPECT_EQ(si.bgmVolume, 7);
    EXPECT_EQ(si.seVolume, 7);
    const Bytes& list = files.at("DAT/SysScenario.dat");
    // 112 is the size of one record in the file, and the extra 1 is the placeholder in front. This
    // is an assertion that stops the test, because the loop below copies from these offsets:
    // scenario 2 starts at byte 224 and must lie inside the buffer.
    ASSERT_EQ(list.size(), 112u * (1 + s.scenarios.size()));
    for (std::size_t k = 0; k < s.scenarios.size(); ++k) {
        SysScenarioData r;
        std::memcpy(&r, list.data() + 112 * (k + 1), sizeof r);
        EXPECT_EQ(r.scenarioNo, static_cast<int>(k) + 1);
    }
}

// Starts from a file set the validator accepts, and for each case spoils a fresh copy in one way
// and looks for the issue that names file, record and field. The clean set is asserted first: an
// issue already present in it could otherwise be mistaken for the one a case should cause.
TEST(Datagen, ValidatorFindsSeededMistakes)
{
    const Sources s = loadSources(kDataSrc);
    FileSet base = buildDataFiles(s);
    addPlacements(base, s);
    ValidateOptions options;
    // No pictures or sounds are put into the set, so they are not asked for. Placements stay
    // required, because addPlacements supplies them and several cases spoil them.
    options.requireArt = false;
    ASSERT_TRUE(validateGame(memorySource(base), options).empty());

    const std::string cf = "DAT/SCEN_01/Country_01.dat", bf = "DAT/SCEN_01/Character_01.dat",
                      hf = "DAT/SCEN_01/Master_01.dat", pf = "DAT/SCEN_01/CountryPict_01.dat";
    // Band records by role, found in the sources.
    auto bandIndex = [&](const std::function<bool(const Band&)>& pick) {
        // Returns the record number in the file, which is the position in the sources plus one for
        // the placeholder. 0 can therefore stand for "not found", and the assertion after the
        // searches stops the test before a case would edit the placeholder by mistake.
        for (std::size_t i = 0; i < s.scenarios[0].bands.size(); ++i)
            if (pick(s.scenarios[0].bands[i])) return i + 1;
        return std::size_t{0};
    };
    // Bands are looked up by what makes them fit a case and not by fixed numbers, so that the
    // cases survive rows being added or moved. Where several bands fit, the first one in the
    // sources is taken.
    const std::size_t takamaru = bandIndex([](const Band& b) { return b.family == "源" && b.given == "鷹丸"; });
    const std::size_t landless = bandIndex([](const Band& b) { return b.appearYear > 0; });
    const std::size_t plain = bandIndex([](const Band& b) { return b.no > 16 && b.status == 1 && b.home > 0; });
    const std::size_t general = bandIndex([](const Band& b) { return b.status == 1 && b.home == 0; });
    // The band that the first band names as its successor. The case about a missing birth year
    // needs a band in exactly this role.
    const std::size_t heir = bandIndex([&](const Band& b) { return b.no == s.scenarios[0].bands[0].successor; });
    ASSERT_TRUE(takamaru && landless && plain && general && heir);
    const std::string rf = "DAT/SCEN_01/OfficialRank_01.dat";

    struct Case {
        const char* name;
        std::function<void(FileSet&)> seed;
        std::string file;
        int record; // -2: any
        std::string field;
        std::string message = ""; // a part of it, when the field alone does not tell
    };
    // A seed may cause further issues besides the expected one; hasIssue only asks that the
    // expected one is among them. Record -1 is what issues about a file as a whole carry, such as
    // a wrong length. Where several checks report the same field of the same record, the message
    // part tells them apart, so keep it specific when adding a case.
    const Case cases[] = {
        {"neighbour not named back",
         [&](FileSet& f) { edit<CountryFileData>(f, cf, 1, [](auto& c) { c.neighbor[6].countryNo = 74; }); }, cf, 1,
         "neighbor[6]"},
        {"shares off by one", [&](FileSet& f) { edit<CountryFileData>(f, cf, 1, [](auto& c) { c.divideNum++; }); }, cf,
         1, "divideNum"},
        {"a second capital",
         [&](FileSet& f) { edit<CountryFileData>(f, cf, 2, [](auto& c) { std::strcpy(c.name, "\x8E\x52\x8F\xE9"); }); },
         cf, -1, "name"},
        {"sea area fought on land",
         [&](FileSet& f) { edit<CountryFileData>(f, cf, 74, [](auto& c) { c.btlBackNo = 1; }); }, cf, 74, "btlBackNo"},
        {"name without terminator",
         [&](FileSet& f) { edit<CountryFileData>(f, cf, 3, [](auto& c) { std::memset(c.name, 'A', sizeof c.name); }); },
         cf, 3, "name"},
        {"one picture for two people",
         [&](FileSet& f) {
             edit<BushidanFileData>(f, "DAT/SCEN_02/Character_02.dat", 2, [](auto& b) { b.pictureNo = 3; });
         },
         "DAT/SCEN_02/Character_02.dat", 2, "pictureNo"},
        {"two houses, one own band",
         [&](FileSet& f) { edit<TouryouFileData>(f, hf, 7, [](auto& h) { h.initBushidanNo = 6; }); }, hf, 7,
         "initBushidanNo", "already house 6"},
        {"two provinces, one name",
         [&](FileSet& f) { edit<CountryFileData>(f, cf, 9, [](auto& c) { std::strcpy(c.name, "\x89\xCD\x93\xE0"); }); },
         cf, 9, "name"},
        {"a house head's names too long for \"%s%sの軍を解散しました\"",
         [&](FileSet& f) {
             // The optional returned by toCp932 lives until the end of the full expression, so the
             // pointer stays valid while strcpy reads it. Storing c_str() in a variable first
             // would leave it dangling. The five characters take ten bytes in CP932, plus the
             // terminator.
             edit<TouryouFileData>(f, hf, 5, [](auto& h) { std::strcpy(h.givenName, toCp932("長名前長名")->c_str()); });
         },
         hf, 5, "familyName", "message-box line"},
        {"an own band's name too long for \"潜伏状態だった%s%s支持の\"",
         [&](FileSet& f) {
             edit<BushidanFileData>(f, bf, 1,
                                    [](auto& b) { std::strcpy(b.givenName, toCp932("長名前長名")->c_str()); });
         },
         bf, 1, "familyName", "message-box line"},
        {"two heads too long together for \"%s%sは%s%sの\"",
         [&](FileSet& f) {
             // The limit concerns two names printed in one line, so two bands need long ones. Each
             // gets 2 + 5 characters, 14 bytes, which makes 28 for the pair before the message's
             // own text. The issue is expected at record 3, the later of the two.
             for (int b : {2, 3})
                 edit<BushidanFileData>(f, bf, b, [](auto& r) {
                     std::strcpy(r.familyName, toCp932("一二")->c_str());
                     std::strcpy(r.givenName, toCp932("三四五六七")->c_str());
                 });
         },
         bf, 3, "familyName", "two longest"},
        {"one successor for two bands",
         [&](FileSet& f) {
             // Band 1 already names this successor in the sources, so giving it to band 2 makes a
             // second claim. The issue belongs to the later record, 2. The outer lambda captures
             // by reference because the number is read from the loaded sources.
             edit<BushidanFileData>(f, bf, 2,
                                    [&](auto& b) { b.successorBushidanNo = s.scenarios[0].bands[0].successor; });
         },
         bf, 2, "successorBushidanNo", "already named"},
        {"an own band without lifespan",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, 1, [](auto& b) { b.lifespan = 0; }); }, bf, 1, "lifespan"},
        {"a successor without birth year",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, static_cast<int>(heir), [](auto& b) { b.birthYear = 0; }); },
         bf, static_cast<int>(heir), "birthYear"},
        {"a rank name too long for \"%sになりました\"",
         [&](FileSet& f) {
             edit<OfficialRankData>(f, rf, 1,
                                    [](auto& r) { std::strcpy(r.rankName, toCp932("一二三四五六七八九十")->c_str()); });
         },
         rf, 1, "rankName"},
        {"an offered rank too long for \"%sの任官を受けますか？\"",
         [&](FileSet& f) {
             // The rank record is what gets changed, but the issue is expected in the house file,
             // at the goal that offers the rank. The length matters only where the question is
             // asked, so the validator has to follow the reference from house to rank.
             edit<OfficialRankData>(f, rf, 3,
                                    [](auto& r) { std::strcpy(r.rankName, toCp932("検非違使別当")->c_str()); });
         },
         hf, 1, "goalRank[0][0]"},
        {"two house heads' names too long together for \"%s軍、%s軍共に\"",
         [&](FileSet& f) {
             // Both houses get six characters, 12 bytes each, since the message names two houses
             // in one line. As with the two bands above, the later record is the one reported.
             for (int h : {5, 6})
                 edit<TouryouFileData>(f, hf, h, [](auto& t) {
                     std::strcpy(t.familyName, toCp932("一二三")->c_str());
                     std::strcpy(t.givenName, toCp932("四五六")->c_str());
                 });
         },
         hf, 6, "familyName", "message-box line"},
        {"a band's names too long for \"%s%sが領地を失い\"",
         [&](FileSet& f) {
             edit<BushidanFileData>(f, bf, plain, [](auto& b) {
                 std::strcpy(b.familyName, toCp932("あいうえお")->c_str());
                 std::strcpy(b.givenName, toCp932("かきくけこ")->c_str());
             });
         },
         bf, static_cast<int>(plain), "familyName", "message-box line"},
        {"a province name too long for \"%s国の\"",
         [&](FileSet& f) {
             // Fourteen characters, 28 bytes. The province cases that follow use shorter names
             // because each message leaves a different space beside its fixed text. A long name
             // breaks several limits at once, so these cases depend on the message part to prove
             // that their own check fired.
             edit<CountryFileData>(
                 f, cf, 9, [](auto& c) { std::strcpy(c.name, toCp932("一二三四五六七八九十一二三四")->c_str()); });
         },
         cf, 9, "name", "message-box line"},
        {"a province name too long for \"%s国で軍編成します。\"",
         [&](FileSet& f) {
             edit<CountryFileData>(f, cf, 9, [](auto& c) { std::strcpy(c.name, toCp932("一二三四五六七")->c_str()); });
         },
         cf, 9, "name", "国で軍編成します"},
        {"a province name too long for \"%sに留まる移動となりますが\"",
         [&](FileSet& f) {
             // Four characters, 8 bytes, the shortest name among these cases. The expected part
             // contains the name already filled in, so it also shows that the validator measures
             // the finished line and not the bare pattern.
             edit<CountryFileData>(f, cf, 9, [](auto& c) { std::strcpy(c.name, toCp932("一二三四")->c_str()); });
         },
         cf, 9, "name", "一二三四に留まる移動となりますが"},
        {"a province name too long for \"目標の%sを平定。\"",
         [&](FileSet& f) {
             edit<CountryFileData>(f, cf, 9,
                                   [](auto& c) { std::strcpy(c.name, toCp932("一二三四五六七八九")->c_str()); });
         },
         cf, 9, "name", "目標の一二三四五六七八九を平定"},
        {"a province name too long for \"%sが知行地になるよう\"",
         [&](FileSet& f) {
             edit<CountryFileData>(f, cf, 9, [](auto& c) { std::strcpy(c.name, toCp932("一二三四五六七")->c_str()); });
         },
         cf, 9, "name", "一二三四五六七が知行地になるよう"},
        {"a province name too long for \"%s国平定の為の\"",
         [&](FileSet& f) {
             edit<CountryFileData>(f, cf, 9,
                                   [](auto& c) { std::strcpy(c.name, toCp932("一二三四五六七八九十")->c_str()); });
         },
         cf, 9, "name", "国平定の為の"},
        {"a province name too long for \"目標の%sを平定し、\"",
         [&](FileSet& f) {
             // Two messages begin with 目標の and continue with を平定. The expected part includes the し
             // and the comma that only the second of them has, so the issue from the earlier
             // nine-character case cannot satisfy this one.
             edit<CountryFileData>(f, cf, 9,
                                   [](auto& c) { std::strcpy(c.name, toCp932("一二三四五六七八")->c_str()); });
         },
         cf, 9, "name", "を平定し、"},
        {"a province name too long for \"%sを平定できず\"",
         [&](FileSet& f) {
             edit<CountryFileData>(f, cf, 9,
                                   [](auto& c) { std::strcpy(c.name, toCp932("一二三四五六七八九十")->c_str()); });
         },
         cf, 9, "name", "を平定できず"},
        {"the longest house and province names too long together for \"%s%sが%sで\"",
         [&](FileSet& f) {
             // House and province are changed in one seed, because the line prints both: 16 bytes
             // of house name, 12 of province name and two particles of 2 bytes make 32. The issue
             // is expected at the house.
             edit<TouryouFileData>(f, hf, 5, [](auto& h) {
                 std::strcpy(h.familyName, toCp932("一二三四")->c_str());
                 std::strcpy(h.givenName, toCp932("五六七八")->c_str());
             });
             edit<CountryFileData>(f, cf, 9, [](auto& c) { std::strcpy(c.name, toCp932("一二三四五六")->c_str()); });
         },
         hf, 5, "familyName", "the longest house and province names"},
        {"92 shares: a call-up's troops pass 16 bits",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, plain, [](auto& b) { b.initShare = 92; }); }, bf,
         static_cast<int>(plain), "initShare", "1..91"},
        {"a landless general on stage holding shares",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, general, [](auto& b) { b.initShare = 1; }); }, bf,
         static_cast<int>(general), "initShare", "without a home"},
        {"ability 0", [&](FileSet& f) { edit<BushidanFileData>(f, bf, plain, [](auto& b) { b.grade = 0; }); }, bf,
         static_cast<int>(plain), "grade"},
        {"武威 5: the battle's divisor 13 less the sum would reach 0",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, plain, [](auto& b) { b.martialPrestige = 5; }); }, bf,
         static_cast<int>(plain), "martialPrestige", "1..4"},
        {"the goodwill an imprisonment takes past 100",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, plain, [](auto& b) { b.fileValue106 = 101; }); }, bf,
         static_cast<int>(plain), "fileValue106", "0..100"},
        {"the goodwill an imprisonment takes below 0",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, plain, [](auto& b) { b.fileValue106 = -1; }); }, bf,
         static_cast<int>(plain), "fileValue106", "0..100"},
        {"own band elsewhere",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, 1, [](auto& b) { b.homeCountry = 2; }); }, hf, 1,
         "initBushidanNo"},
        {"landless general with a home",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, landless, [](auto& b) { b.homeCountry = 5; }); }, bf,
         static_cast<int>(landless), "homeCountry"},
        {"鷹丸 serving another house",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, takamaru, [](auto& b) { b.initSupport = 1; }); }, bf,
         static_cast<int>(takamaru), "initSupport"},
        {"eleven bands in a province",
         [&](FileSet& f) {
             // The loop counts moved bands, not visited records, as bands of another status are
             // passed over and left alone. The eleven are too many by themselves, whatever
             // province 2 held before. Which of them the validator names is left open, hence
             // record -2.
             for (std::size_t i = plain, moved = 0; moved < 11; ++i)
                 edit<BushidanFileData>(f, bf, i, [&](auto& b) {
                     if (b.initStatus == 1) {
                         b.homeCountry = 2;
                         ++moved;
                     }
                 });
         },
         bf, -2, "homeCountry"},
        {"one-sided ally", [&](FileSet& f) { edit<TouryouFileData>(f, hf, 3, [](auto& h) { h.initAlly[0] = 5; }); }, hf,
         3, "initAlly[0]"},
        {"vassal naming its lord an ally",
         [&](FileSet& f) { edit<TouryouFileData>(f, hf, 14, [](auto& h) { h.initAlly[0] = 1; }); }, hf, 1,
         "initVassal"},
        {"unlock count 50", [&](FileSet& f) { edit<TouryouFileData>(f, hf, 4, [](auto& h) { h.unlockCount = 50; }); },
         hf, 4, "unlockCount"},
        {"nobody selectable",
         [&](FileSet& f) {
             // Walks over the records behind the placeholder; the number of houses follows from
             // the file's length. Only counts of 0 are changed, so houses that already need
             // unlocking keep their values. The fault lies in no single house, so the issue is
             // expected at record -1.
             for (std::size_t i = 1; i * sizeof(TouryouFileData) < f.at(hf).size(); ++i)
                 edit<TouryouFileData>(f, hf, i, [](auto& h) {
                     if (h.unlockCount == 0) h.unlockCount = 1;
                 });
         },
         hf, -1, "unlockCount"},
        {"rank missing from the rank file",
         [&](FileSet& f) { edit<TouryouFileData>(f, hf, 2, [](auto& h) { h.initRank = 999; }); }, hf, 2, "initRank"},
        {"house dominating nothing",
         [&](FileSet& f) {
             // Takes away house 5's support without touching its own record: band 5 keeps a single
             // share, and the other bands that supported house 5 go over to house 6. Band 5 is
             // tested first, so it keeps its own support. The issue is expected at the house and
             // names no field.
             for (std::size_t i = 1; i * sizeof(BushidanFileData) < f.at(bf).size(); ++i)
                 edit<BushidanFileData>(f, bf, i, [](auto& b) {
                     if (b.bushidanNo == 5)
                         b.initShare = 1;
                     else if (b.initSupport == 5)
                         b.initSupport = 6;
                 });
         },
         hf, 5, ""},
        {"placeholder not empty",
         [&](FileSet& f) { edit<TouryouFileData>(f, hf, 0, [](auto& h) { h.touryouNo = 1; }); }, hf, 0, ""},
        // Records the game's loaders skip, as a save could not hold them.
        {"a negative province number",
         [&](FileSet& f) { edit<CountryFileData>(f, cf, 3, [](auto& c) { c.countryNo = -3; }); }, cf, 3, "countryNo",
         "the game skips"},
        {"a band number given twice",
         [&](FileSet& f) { edit<BushidanFileData>(f, bf, 2, [](auto& b) { b.bushidanNo = 1; }); }, bf, 2, "bushidanNo",
         "the game skips"},
        {"a placement numbered 75",
         [&](FileSet& f) { edit<CountryPictData>(f, pf, 4, [](auto& p) { p.countryNo = 75; }); }, pf, 4, "countryNo",
         "the game skips"},
        {"more house records than houses",
         [&](FileSet& f) {
             // Appends ten zeroed records, so the file still has a whole number of records and the
             // length check stays quiet. What is wrong is their number, which the game's table
             // cannot hold.
             for (int k = 0; k < 10; ++k) f.at(hf).insert(f.at(hf).end(), sizeof(TouryouFileData), 0);
         },
         hf, 21, "touryouNo", "the table is full"},
        {"partial record", [&](FileSet& f) { f.at(bf).pop_back(); }, bf, -1, ""},
        {"selectable in the progress file",
         [&](FileSet& f) { edit<SysInfo02Data>(f, "sysInfo02.dat", 0, [](auto& d) { d.selectTable[0][0] = 1; }); },
         "sysInfo02.dat", -1, "selectTable[0][0]"},
        {"old select table in the settings",
         [&](FileSet& f) { edit<SysInfoData>(f, "sysInfo.dat", 0, [](auto& d) { d.oldSelectTable[3] = 2; }); },
         "sysInfo.dat", -1, "oldSelectTable[3]"},
        {"settings file too long", [&](FileSet& f) { f.at("sysInfo.dat").push_back(0); }, "sysInfo.dat", -1, ""},
        {"scenario at the wrong index",
         [&](FileSet& f) {
             Bytes& b = f.at("DAT/SysScenario.dat");
             // Byte 112 is the first byte of the second record, the one for scenario 1, so that
             // record now claims to be scenario 2. The issue is nevertheless expected with record
             // 0.
             b[112] = 2;
         },
         "DAT/SysScenario.dat", 0, "scenarioNo"},
        {"placement side not a multiple of 8",
         [&](FileSet& f) { edit<CountryPictData>(f, pf, 9, [](auto& p) { p.hqPos[2] = 20; }); }, pf, 9, "hqPos[2]"},
        {"placement file missing", [&](FileSet& f) { f.erase("DAT/SCEN_02/CountryPict_02.dat"); },
         "DAT/SCEN_02/CountryPict_02.dat", -1, ""},
        {"own band's name too long for the start question",
         [&](FileSet& f) {
             edit<BushidanFileData>(f, bf, 1, [](auto& b) {
                 // memcpy with exactly ten bytes writes no terminator, unlike the strcpy calls
                 // above. The two names together take 20 bytes. The issue is expected at the house
                 // that has band 1 as its own, because the question is asked about that house.
                 std::memcpy(b.familyName, "AAAAAAAAAA", 10);
                 std::memcpy(b.givenName, "BBBBBBBBBB", 10);
             });
         },
         hf, 1, "initBushidanNo", "30"},
    };
    for (const auto& c : cases) {
        // Each case gets its own copy of the clean set; seeds applied to one shared set would pile
        // up, and a later case could be satisfied by an earlier fault.
        FileSet files = base;
        c.seed(files);
        std::string all;
        const bool found =
            hasIssue(validateGame(memorySource(files), options), c.file, c.record, c.field, c.message, all);
        EXPECT_TRUE(found) << c.name << ": expected an issue in " << c.file << " record " << c.record << " field \""
                           << c.field << "\"; got:" << all;
    }
}

// Checks the chronicles and the end conditions. A fault can be put into the loaded sources, which
// are then built into files, or straight into the built bytes for things the sources cannot
// express, such as header bytes or a wrong count. Editing the loaded sources goes round the checks
// of the loader, so the validator gets to see the faults.
TEST(Datagen, ValidatorFindsMistakesOfTheEndings)
{
    const Sources base = loadSources(kDataSrc);
    ValidateOptions options;
    options.requireArt = false;
    const std::string cf = "DAT/SCEN_01/resCondition01.dat", mf = "DAT/SCEN_01/MSG/endMsgDat01_001.dat";
    // The record of kind `kind` in the first ending's chronicle of scenario 1.
    auto recordOf = [](Sources& s, int kind) -> ChronicleRecord& {
        // Returns a reference into s so that the caller can change the record in place. It throws
        // when there is no such record: a case that changed nothing would be hard to tell from a
        // validator that missed the fault.
        for (auto& r : s.scenarios[0].chronicle)
            if (r.ending == 1 && r.kind == kind) return r;
        throw std::runtime_error("no record of that kind");
    };
    // Each case sets one of the two functions and leaves the other null; the loop tests them
    // before calling.
    struct Case {
        const char* name;
        std::function<void(Sources&)> source; // a change to the sources, or
        std::function<void(FileSet&)> file;   // a change to the files
        std::string inFile;
        std::string field;
    };
    // Makes a change that replaces the text of the first record of the given kind. The inner
    // lambda captures by value, because kind and t are parameters that are gone by the time the
    // loop calls it.
    auto text = [&](int kind, std::string t) { return [=](Sources& s) { recordOf(s, kind).text = t; }; };
    // For the byte cases, a chronicle file is a 16-byte header, with the record count at byte 0,
    // followed by the records; 16 + 4 is thus byte 4 of the first record. In the conditions,
    // fields[n] of the sources is reported as "value[n]", so the two numbers in a case must agree.
    const Case cases[] = {
        {"a placeholder of another message type", text(3, "@v武士氏名#は"), nullptr, mf, "text"},
        {"a placeholder without its #", text(3, "@v自棟梁氏名は"), nullptr, mf, "text"},
        {"a line \"NULL\"", text(3, "前\nNULL"), nullptr, mf, "text"},
        {"a large line over nine characters for some band", text(2, "@v自棟梁氏名#天下平定之記"), nullptr, mf, "text"},
        {"a CR in a text", text(3, "前\r後"), nullptr, mf, "text"},
        {"a picture outside GRP", text(5, "..\\ChrPic0101a"), nullptr, mf, "text"},
        {"a picture name of 38 bytes", text(8, std::string(38, 'p')), nullptr, mf, "text"},
        {"a face that is not a number", text(7, "a"), nullptr, mf, "text"},
        {"a gap with a text", text(1, "x"), nullptr, mf, "text"},
        {"an unknown kind", [](Sources& s) { s.scenarios[0].chronicle[0].kind = 9; }, nullptr, mf, "kind"},
        {"header bytes", nullptr, [&](FileSet& f) { f.at(mf)[5] = 1; }, mf, "header"},
        {"record bytes 4..7", nullptr, [&](FileSet& f) { f.at(mf)[16 + 4] = 1; }, mf, "reserved4"},
        {"a count above the records", nullptr, [&](FileSet& f) { f.at(mf)[0]++; }, mf, "count"},
        {"bytes after the last record", nullptr, [&](FileSet& f) { f.at(mf).push_back(0); }, mf, "count"},
        {"a chronicle missing", nullptr, [](FileSet& f) { f.erase("DAT/SCEN_01/MSG/endMsgDat01_002.dat"); },
         "DAT/SCEN_01/MSG/endMsgDat01_002.dat", ""},
        {"conditions missing", nullptr, [&](FileSet& f) { f.erase(cf); }, cf, ""},
        {"the last condition not the time limit", [](Sources& s) { s.scenarios[0].endings.back().fields[26] = 2; },
         nullptr, cf, "value[26]"},
        {"the time limit without a year", [](Sources& s) { s.scenarios[0].endings.back().fields[25] = 0; }, nullptr, cf,
         "value[25]"},
        {"a number that is not the index", [](Sources& s) { s.scenarios[0].endings[1].fields[0] = 5; }, nullptr, cf,
         "value[0]"},
        {"a comparison code past 5", [](Sources& s) { s.scenarios[0].endings[1].fields[7] = 6; }, nullptr, cf,
         "value[7]"},
        {"an unread field set", [](Sources& s) { s.scenarios[0].endings[0].fields[30] = 1; }, nullptr, cf, "value[30]"},
        {"a house that is not there", [](Sources& s) { s.scenarios[0].endings[0].fields[24] = 19; }, nullptr, cf,
         "value[24]"},
    };
    FileSet clean = buildDataFiles(base);
    addPlacements(clean, base);
    for (const auto& issue : validateGame(memorySource(clean), options)) ADD_FAILURE() << issue.text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters. The source change has to come before buildDataFiles to reach the
        // files at all, and the file change comes last, as building would overwrite it. Copying
        // base for each case keeps the changes apart.
        Sources s = base;
        if (c.source) c.source(s);
        FileSet files = buildDataFiles(s);
        addPlacements(files, s);
        if (c.file) c.file(files);
        const auto issues = validateGame(memorySource(files), options);
        bool found = false;
        std::string all;
        for (const auto& i : issues) {
            // Record and message are not compared here, so a case passes on an issue with the
            // right field in any record of the file. The issues are gathered as text to show what
            // was found when the expected one is absent.
            found = found || (i.file == c.inFile && i.field == c.field);
            all += "\n  " + i.text();
        }
        EXPECT_TRUE(found) << "expected an issue in " << c.inFile << " field \"" << c.field << "\"; got:" << all;
    }
}

// Runs the validator with its default options, which ask for art as well as placements. The
// headers from addArt must pass without an issue first; then each case removes or spoils one file.
TEST(Datagen, ValidatorFindsMissingOrBrokenPicturesAndSounds)
{
    const Sources s = loadSources(kDataSrc);
    FileSet base = buildDataFiles(s);
    addPlacements(base, s);
    addArt(base, s);
    for (const auto& issue : validateGame(memorySource(base))) ADD_FAILURE() << issue.text();
    struct Case {
        const char* file;
        Bytes bytes; // empty: the file is removed
    };
    // The sizes here are to be read against those in addArt: SaveSlot passes at 256 x 512 and
    // fails at 128 x 512. Other cases spoil the format and not the size, with bytes that lack the
    // PNG signature or a sound without its RIFF and WAVE tags.
    const Case cases[] = {
        {"GRP/GFace/geneFace0017.kds", {}},
        {"GRP/LName/lordNamePanel0001.kds", {}},
        {"MAP/HQ/country_hq_003_c16.kds", fakePng(100, 64)},
        {"MAP/ZOOM/country_zoom_005_m.kds", fakePng(64, 64)}, // smaller than its placement's side 128
        {"MAP/WIDE/country_wide_074_c04.kds", {'J', 'F', 'I', 'F'}},
        {"SOUND/SE02.kav", Bytes(44, 0)},
        {"GRP/HandCursor.cur", {}},
        {"GRP/SaveSlot.kds", fakePng(128, 512)}, // narrower than the slot panel
        {"GRP/OptionParts03.kds", {}},
        {"GRP/SubCommandBottan.kds", fakePng(512, 256)}, // the rows of the choice panel end at y 308
        {"GRP/GetCounterBoard.kds", {}},
        {"GRP/SystemMenuButton.kds", {}},
        {"GRP/BattleComanderLand16.kds", fakePng(200, 128)},
        {"GRP/phasecommand04.kds", fakePng(512, 256)}, // the march's panel ends at x 600
        {"GRP/BattleBack0404.kds", {}},
        {"GRP/BattleMessBoard01.kds", fakePng(256, 64)}, // three 40-byte lines need 296
        {"GRP/BattleSelectPosition2.kds", {}},
        {"GRP/BattleWarriorLand0204.kds", {}},
        {"GRP/BattleCorpsParaBoard16.kds", {}},
        {"GRP/BattleComanderName0016.kds", {}}, // 源 鷹丸 may become a house head
        {"GRP/PCName/PopCountryName074.kds", fakePng(128, 64)},
        {"GRP/ChrFc0016.kds", {}}, // 源 鷹丸 may become the player's own band
        {"GRP/ChrFc0001.kds", fakePng(100, 256)},
        {"GRP/ChrPic0202b.kds", {}},
        {"GRP/ChronoPicture.kds", {}},
    };
    for (const auto& c : cases) {
        FileSet files = base;
        if (c.bytes.empty())
            files.erase(c.file);
        else
            files[c.file] = c.bytes;
        const auto issues = validateGame(memorySource(files));
        // Exactly one issue is demanded, so a single bad file must not set off follow-up reports,
        // for instance one for each scenario that uses the picture. It is an assertion because the
        // next line reads issues[0].
        ASSERT_EQ(issues.size(), 1u) << c.file;
        EXPECT_EQ(issues[0].file, c.file) << issues[0].text();
    }
}

// A hit mask of side x side with the pixels `on` says opaque white, as PNG bytes.
static Bytes maskPng(int side, const std::function<bool(int, int)>& on)
{
    // Zeroed bytes are fully transparent pixels, so only those the predicate picks become part of
    // the mask. The cast comes first to make the whole product a std::size_t and not an int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (on(x, y)) std::memset(&rgba[(static_cast<std::size_t>(y) * side + x) * 4], 0xFF, 4);
    TempDir dir;
    const std::string path = (dir.path / "mask.png").string();
    std::string error;
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be used
    // in a function that returns Bytes. After a failed write the bytes come out empty or
    // incomplete.
    EXPECT_TRUE(plat::writePngRgba(path, side, side, rgba.data(), error)) << error;
    // The file has to be read into memory before the function returns, because dir's destructor
    // removes the folder with the mask in it.
    const std::string bytes = slurp(path);
    return Bytes(bytes.begin(), bytes.end());
}

// Uses masks with real pixels, because the rules depend on where the opaque pixels fall on the
// dialog and how many there are, not on the picture's size. A province is first placed correctly,
// then moved or shrunk until one rule is broken.
TEST(Datagen, ValidatorKeepsTheOverviewMapAboveTheCardBand)
{
    const Sources s = loadSources(kDataSrc);
    FileSet base = buildDataFiles(s);
    addPlacements(base, s);
    addArt(base, s);
    const std::string mask = "MAP/WIDE/country_wide_003_m.kds";
    // Province 3 (land) on the overview map with its square's corner at (x, y) of the dialog.
    auto place = [&](FileSet& files, int x, int y, const std::function<bool(int, int)>& on) {
        // The mask file is shared by all scenarios, so each scenario's placement has to change
        // with it. Left alone, the others would still ask for a side of 64 while the mask is only
        // 16 wide, and the clean check would report that.
        for (const auto& sc : s.scenarios)
            edit<CountryPictData>(files, scenarioFile(sc.no, "CountryPict"), 3, [&](auto& p) {
                p.widePos[0] = static_cast<std::int16_t>(x);
                p.widePos[1] = static_cast<std::int16_t>(y);
                p.widePos[2] = 16;
            });
        files[mask] = maskPng(16, on);
    };
    // 64 pixels well inside the fit box.
    place(base, 100, 100, [](int x, int y) { return x < 8 && y < 8; });
    // The clean placement has 8 x 8 = 64 opaque pixels, exactly the least a land province needs,
    // so this also checks that the limit itself is allowed.
    for (const auto& issue : validateGame(memorySource(base))) ADD_FAILURE() << issue.text();

    struct Case {
        const char* name;
        int x, y;
        std::function<bool(int, int)> on;
        const char* message;
    };
    // Each case breaks one rule only. In the first, the block covers y 336 to 343 and mask row 8
    // adds y 344, one row lower. The second has 8 x 9 = 72 pixels, enough to point at, so only its
    // position is wrong. The third stays at the good position but has 8 x 7 = 56 pixels, below 64.
    const Case cases[] = {
        {"a row under the card band", 100, 336, [](int x, int y) { return (x < 8 && y < 8) || y == 8; }, "outside"},
        {"pixels on the dialog's left frame", 24, 100, [](int x, int y) { return x < 8 && y < 9; }, "outside"},
        {"a land province too small to point at", 100, 100, [](int x, int y) { return x < 8 && y < 7; }, "needs 64"},
    };
    for (const Case& c : cases) {
        FileSet files = base;
        place(files, c.x, c.y, c.on);
        bool found = false;
        for (const auto& i : validateGame(memorySource(files)))
            found = found || (i.file == mask && i.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << c.name;
    }
}

// Each case replaces one piece of text in a copy of the sources and expects the generator to stop
// with a message holding file and line. It also checks that a refused run leaves the previous
// output folder as it was and no half-made folder beside it.
TEST(Datagen, RefusesInconsistentSourcesNamingTheLine)
{
    struct Case {
        const char* file; // under data-src
        const char* from;
        const char* to;
        const char* where; // expected in the message
    };
    const Case cases[] = {
        {"provinces.tsv", "大和 河内 摂津 丹波 近江 伊賀", "大和 河内 摂津 丹波 近江",
         "provinces.tsv:10:"}, // 伊賀 names 山城, not back
        {"provinces.tsv", "大和 河内 摂津 丹波 近江 伊賀", "大和 河内 摂津 丹波 近江 伊賀 江戸",
         "provinces.tsv:5:"}, // no such province
        {"provinces.tsv", "5\t摂津\t0", "5\t摂津\tx", "provinces.tsv:9:"},
        {"scen01/countries.tsv", "山城\t10\t1", "山城\t11\t1", "countries.tsv:4:"},
        {"scen01/houses.tsv", "1\t平\t貞衡", "1\t平\t貞盛", "houses.tsv:6:"},
        {"scen01/bands.tsv", "16\t源\t鷹丸", "16\t源\t鷹😀", "bands.tsv:21:"},
        {"scen01/bands.tsv", "16\t源\t鷹丸", "16\t佐々木佐々木\t鷹丸", "bands.tsv:21:"},
        {"scen01/bands.tsv", "1\t平\t貞衡\t1\t1\t山城", "1\t平\t貞衡\t1\t1\t大和",
         "houses.tsv:6:"},                                                         // own band elsewhere
        {"scen01/bands.tsv", "16\t源\t鷹丸\t16", "16\t源\t鷹丸", "bands.tsv:21:"}, // a column short
        {"scenarios.tsv", "2\t1183", "3\t1183", "scenarios.tsv:4:"},
        {"scen01/endings.tsv", "1\theike=destroyed", "1\theike=gone", "endings.tsv:12:"},
        {"scen01/endings.tsv", "1190 ownDominant>=3", "1190 ownDominant=>3", "endings.tsv:13:"},
        {"scen01/chronicle.tsv", "@v自棟梁氏名#平定記", "@v武士氏名#平定記",
         "chronicle.tsv:10:"}, // not a chronicle name
        {"scen01/chronicle.tsv", "1\t5\tChrPic0101a", "1\t5\t../ChrPic0101a", "chronicle.tsv:18:"},
    };
    for (const auto& c : cases) {
        TempDir t;
        const fs::path src = editedSources(t, kDataSrc, c.file, c.from, c.to);
        const fs::path out = t.path / "game";
        fs::create_directories(out);
        // A marker the generator does not write. If the folder had been replaced or emptied before
        // the refusal, the file would be gone and slurp would return an empty string.
        writeText(out / "old", "kept");
        // If the sources were taken after all, refusalOf returns "accepted", which contains none
        // of the expected places, so the case fails with that word in its message.
        const std::string e = refusalOf([&] { generateGame(src.string(), out.string()); });
        EXPECT_NE(e.find(c.where), std::string::npos)
            << c.file << ": \"" << c.to << "\": expected " << c.where << " in: " << e;
        EXPECT_EQ(slurp(out / "old"), "kept") << "the old folder was touched";
        // The two entries are the edited sources in src and the output folder game; a third would
        // be a leftover of the refused run.
        EXPECT_EQ(std::distance(fs::directory_iterator(t.path), fs::directory_iterator()), 2)
            << "something was left beside";
    }
}

// The program CI runs: exit 0 on the generated folder, 1 naming the record
// and field once a record is broken.
TEST(Datagen, ValidatorProgramFailsNamingRecordAndField)
{
    const std::string program = std::string(KADREL_BINARY_DIR) + "/tools/datagen/datagen-validate";
    // The validator is a separate build target, so when its program is absent the test is skipped
    // and not failed.
    if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
    TempDir t;
    const fs::path game = t.path / "game";
    generateGame(kDataSrc, game.string());
    // Used for both runs. The shell truncates the err file each time, so after the second run it
    // holds only that run's messages. The quotes keep paths with spaces in one piece.
    const std::string run =
        "'" + program + "' '" + game.string() + "' 2>'" + (t.path / "err").string() + "' >/dev/null";
    EXPECT_EQ(std::system(run.c_str()), 0);

    // The file on disk is wrapped in a set with a single entry so that the edit helper can be used
    // on it; afterwards the changed bytes are written back over the original.
    FileSet one{{"DAT/SCEN_01/Country_01.dat", *readFile((game / "DAT/SCEN_01/Country_01.dat").string())}};
    edit<CountryFileData>(one, "DAT/SCEN_01/Country_01.dat", 1, [](auto& c) { c.divideNum = 99; });
    writeText(game / "DAT/SCEN_01/Country_01.dat", std::string(one.begin()->second.begin(), one.begin()->second.end()));
    // std::system gives a wait status and not the exit code. WEXITSTATUS means something only for
    // a program that ended normally, so WIFEXITED is asserted first; a crash then fails as such.
    const int status = std::system(run.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(slurp(t.path / "err").find("DAT/SCEN_01/Country_01.dat: record 1 (province 1): divideNum: 99"),
              std::string::npos)
        << slurp(t.path / "err");
}

TEST(Datagen, SourceTextBecomesCp932)
{
    EXPECT_EQ(toCp932("山城"), std::optional<std::string>("\x8E\x52\x8F\xE9"));
    // In both characters the second byte is 0x5C, the ASCII backslash. Code that looked at single
    // bytes could take it for an escape or a path separator, so these show that it comes through
    // unchanged.
    EXPECT_EQ(toCp932("ソ表"), std::optional<std::string>("\x83\x5C\x95\x5C")); // 0x5C trail bytes
    EXPECT_EQ(toCp932("A\xEF\xBD\xB1"), std::optional<std::string>("A\xB1"));   // half-width ｱ is one byte
    // The circled digit belongs to the CP932 extensions and is absent from plain Shift_JIS, so a
    // converter set to the narrower encoding would fail here.
    EXPECT_EQ(toCp932("①"), std::optional<std::string>("\x87\x40"));
    EXPECT_FALSE(toCp932("😀"));
    // 0xE5 opens a three-byte sequence, but only one more byte follows. In the next check 0xC3
    // opens a two-byte sequence and 0x28 is no continuation byte. Both must give an empty optional
    // and not a partly converted text.
    EXPECT_FALSE(toCp932("\xE5\xB1")); // cut UTF-8
    EXPECT_FALSE(toCp932("\xC3\x28"));
}

TEST(Datagen, TablesNameTheLineOfAFault)
{
    auto t = TsvTable::parse("t.tsv", "# comment\n\na\tb\r\n1\t2\r\n# x\n3\t4\n");
    ASSERT_EQ(t.rows().size(), 2u);
    EXPECT_EQ(t.rows()[1].line, 6);
    EXPECT_EQ(cell(t, t.rows()[0], "b"), "2"); // CR stripped
    // The bounds are inclusive, as the message further down writes them: 3 is accepted for 0..9
    // and refused for 0..2.
    EXPECT_EQ(cellInt(t, t.rows()[1], "a", 0, 9), 3);
    EXPECT_EQ(refusalOf([] { TsvTable::parse("t.tsv", "a\tb\n1\n"); }), "t.tsv:2: 1 columns, the header has 2");
    EXPECT_EQ(refusalOf([&] { cellInt(t, t.rows()[1], "a", 0, 2); }), "t.tsv:6: a: 3 is outside 0..2");
    // Text after the digits makes the whole cell invalid; the leading 12 is not accepted by
    // itself, although it would lie within the range.
    EXPECT_EQ(refusalOf([&] { parseInt(t.rows()[0], "12x", "n", 0, 99); }), "t.tsv:4: n: \"12x\" is not a number");
    // With nothing but comments there is no line to blame, so the message names just the file.
    EXPECT_EQ(refusalOf([] { TsvTable::parse("t.tsv", "# only\n"); }), "t.tsv: no header line");
}
