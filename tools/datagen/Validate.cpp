/*
 * Checks the game's data files, fetched by name through a FileSource, and collects what is wrong
 * as Issue values instead of stopping at the first. Checker::run goes through the settings, the
 * scenario list and the ranks, then each listed scenario, then the shared pictures and sounds when
 * art is required. Within a scenario the provinces, bands and houses are first checked alone,
 * which fills the number-to-record maps that the later checks across tables read. That order has
 * to be kept, and a table that cannot be used switches off the checks that need it.
 */
#include "Validate.h"

#include "Endings.h"
#include "Sjis.h"
#include "Think.h"
#include "data/BushidanData.h"
#include "data/CountryData.h"
#include "data/EventTables.h"
#include "data/GOfficialRankTable.h"
#include "data/MessData.h"
#include "data/RecordRules.h"
#include "data/SysInfoData.h"
#include "data/SysScenarioData.h"
#include "data/TalkMessData.h"
#include "data/TouryouData.h"
#include "platform/Cp932.h"
#include "platform/ImageDecode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>

namespace datagen {

// Parts that do not apply are left out: a negative record means the whole file. Record 3 of a file
// F with what "band 7" and field "grade" reads "F: record 3 (band 7): grade: 9 is outside 1..5".
std::string Issue::text() const
{
    std::string s = file;
    if (record >= 0) s += ": record " + std::to_string(record);
    if (!what.empty()) s += " (" + what + ")";
    if (!field.empty()) s += ": " + field;
    return s + ": " + message;
}

namespace {

constexpr int kCapitalCount = 1;

// The text of a char field up to its terminator; nothing when the field has none.
template <std::size_t N> std::optional<std::string> fieldText(const char (&f)[N])
{
    // The search stops at the field's own N bytes, so a field filled to its last byte without a
    // zero gives nothing instead of running on into the next field.
    const void* nul = std::memchr(f, 0, N);
    if (!nul) return std::nullopt;
    return std::string(f, static_cast<const char*>(nul));
}

// Whole double-byte characters only.
bool wellFormedSjis(const std::string& s)
{
    // Walks character by character, because a trail byte can have the value of an ASCII character
    // and tells nothing when looked at alone.
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (plat::isSjisLead(c)) {
            // A lead byte at the very end is what remains when a text was cut in the middle of a
            // character.
            if (i + 1 >= s.size() || !plat::isSjisTrail(static_cast<unsigned char>(s[i + 1]))) return false;
            ++i;
        }
    }
    return true;
}

// The conversion's result is dereferenced without a test, so the literals passed here must be
// expressible in CP932.
std::string sj(const char* utf8) { return *toCp932(utf8); }

// Carries what one run learns from table to table. The index maps and the heike_ and capital_
// numbers belong to the scenario being checked; the ranks, picture names, province list, placement
// sides and the picture cache live on across scenarios.
class Checker {
public:
    Checker(const FileSource& files, std::vector<Issue>& out) : files_(files), out_(out) {}

    // Only records the issue and returns, so the caller decides whether it can go on. Record -1
    // stands for the file as a whole.
    void fail(const std::string& file, int record, const std::string& what, const std::string& field,
              const std::string& message)
    {
        out_.push_back({file, record, what, field, message});
    }

    // The records of a file; a missing file or a size that is not a whole
    // number of records is an issue and gives nothing.
    template <class T> std::optional<std::vector<T>> records(const std::string& file, bool required = true)
    {
        // An empty file is a whole number of records and comes back as an empty vector, not as
        // nothing. Tables that need a record 0 catch that case in placeholder; the others must
        // handle it themselves.
        auto bytes = files_(file);
        if (!bytes) {
            if (required) fail(file, -1, "", "", "missing");
            return std::nullopt;
        }
        if (bytes->size() % sizeof(T) != 0) {
            fail(file, -1, "", "",
                 "size " + std::to_string(bytes->size()) + " is not a whole number of " + std::to_string(sizeof(T)) +
                     "-byte records");
            return std::nullopt;
        }
        std::vector<T> v(bytes->size() / sizeof(T));
        // The records are copied byte for byte, so T has to match the layout in the file. The copy
        // is skipped for an empty vector, whose data pointer may be null.
        if (!v.empty()) std::memcpy(v.data(), bytes->data(), bytes->size());
        return v;
    }

    template <class T> std::optional<T> exact(const std::string& file)
    {
        // For files that are one single structure: a longer file is refused as well as a shorter
        // one.
        auto bytes = files_(file);
        if (!bytes) {
            fail(file, -1, "", "", "missing");
            return std::nullopt;
        }
        if (bytes->size() != sizeof(T)) {
            fail(file, -1, "", "", "size " + std::to_string(bytes->size()) + ", must be " + std::to_string(sizeof(T)));
            return std::nullopt;
        }
        T t;
        std::memcpy(&t, bytes->data(), sizeof t);
        return t;
    }

    // A placeholder record is all zero.
    template <class T> bool placeholder(const std::string& file, const std::vector<T>& v)
    {
        // The caller may use records from index 1 on only after this returned true; an empty table
        // would not even have a record 0.
        if (v.empty()) {
            fail(file, -1, "", "", "empty: the placeholder record 0 is missing");
            return false;
        }
        static const T zero{};
        // Compares raw bytes, so a value left in any field of record 0 counts, whatever its type.
        if (std::memcmp(&v[0], &zero, sizeof(T)) != 0) {
            fail(file, 0, "placeholder", "", "the placeholder record 0 must be all zero");
            return false;
        }
        return true;
    }

    // A name field: terminated, non-empty, well-formed CP932.
    template <std::size_t N>
    std::string name(const std::string& file, int rec, const std::string& what, const char* field, const char (&f)[N])
    {
        // An unterminated field gives an empty string, but an empty or badly split name is
        // returned as it is after the issue is noted. Callers that compare names must allow for
        // the empty one.
        auto t = fieldText(f);
        if (!t) {
            fail(file, rec, what, field, "not terminated");
            return {};
        }
        if (t->empty()) fail(file, rec, what, field, "empty");
        if (!wellFormedSjis(*t)) fail(file, rec, what, field, "splits a double-byte character");
        return *t;
    }

    void range(const std::string& file, int rec, const std::string& what, const char* field, int v, int lo, int hi)
    {
        // Both bounds belong to the range: with lo 1 and hi 5, the values 1 and 5 pass and 0 and 6
        // are reported.
        if (v < lo || v > hi)
            fail(file, rec, what, field,
                 std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    }

    // Runs the checks in the order their shared state needs. The art checks at the end are left
    // out as a whole unless the options ask for them.
    void run(const ValidateOptions& options)
    {
        settings();
        auto list = scenarioList();
        // Has to come before the scenarios: checkHouses looks up each initial and offered rank in
        // this set, and an empty set would make every rank other than 0 look unknown.
        ranks_ = rankNumbers();
        for (int s : list) scenario(s, options);
        // The province list and the placement sides are filled while the scenarios are checked, so
        // the shared map pictures can only be measured afterwards.
        if (options.requireArt) sharedArt(provinces_);
        if (options.requireArt) screenSheets();
        if (options.requireArt) mainScenePictures();
        if (options.requireArt) battlePictures();
    }

private:
    // Each of the two files is one fixed structure. If one is missing or has another size, its
    // field checks are skipped, but the other file is still looked at.
    void settings()
    {
        if (auto si = exact<SysInfoData>("sysInfo.dat")) {
            const SysInfoData v = *si;
            range("sysInfo.dat", -1, "", "clientWidth", v.clientWidth, 800, 1888);
            range("sysInfo.dat", -1, "", "clientHeight", v.clientHeight, 528, 1024);
            range("sysInfo.dat", -1, "", "msgSpeed", v.msgSpeed, 1, 4);
            range("sysInfo.dat", -1, "", "bgmVolume", v.bgmVolume, 0, 9);
            range("sysInfo.dat", -1, "", "seVolume", v.seVolume, 0, 9);
            for (int k = 0; k < 20; ++k)
                if (v.oldSelectTable[k] != 0)
                    fail("sysInfo.dat", -1, "", "oldSelectTable[" + std::to_string(k) + "]", "must start as 0");
            if (v.oldEndingCount != 0) fail("sysInfo.dat", -1, "", "oldEndingCount", "must start as 0");
        }
        if (auto si = exact<SysInfo02Data>("sysInfo02.dat")) {
            const SysInfo02Data v = *si;
            for (int s = 0; s < 7; ++s) {
                for (int k = 0; k < 20; ++k)
                    if (v.selectTable[s][k] != 0)
                        fail("sysInfo02.dat", -1, "",
                             "selectTable[" + std::to_string(s) + "][" + std::to_string(k) + "]", "must start as 0");
                if (v.endingCount[s] != 0)
                    fail("sysInfo02.dat", -1, "", "endingCount[" + std::to_string(s) + "]", "must start as 0");
            }
        }
    }

    std::vector<int> scenarioList()
    {
        const std::string file = "DAT/SysScenario.dat";
        std::vector<int> list;
        auto bytes = files_(file);
        if (!bytes) {
            fail(file, -1, "", "", "missing");
            return list;
        }
        // The test for a file shorter than the header comes first because the sizes are unsigned:
        // without it the subtraction would wrap round to a huge number.
        if (bytes->size() < sizeof(SysScenarioHeader) ||
            (bytes->size() - sizeof(SysScenarioHeader)) % sizeof(SysScenarioData) != 0) {
            fail(file, -1, "", "",
                 "size " + std::to_string(bytes->size()) + " is not the 112-byte header and whole 112-byte records");
            return list;
        }
        // With a header and records of 112 bytes each, as the message gives them, a file of 336
        // bytes holds (336 - 112) / 112 = 2 scenarios.
        const std::size_t n = (bytes->size() - sizeof(SysScenarioHeader)) / sizeof(SysScenarioData);
        if (n == 0) fail(file, -1, "", "", "no scenario");
        if (n > 7) fail(file, -1, "", "", std::to_string(n) + " scenarios; the start menu offers at most 7");
        for (std::size_t i = 0; i < n; ++i) {
            SysScenarioData r;
            // The record is copied out of the byte buffer, which avoids reading a structure at an
            // address that may not be aligned for it.
            std::memcpy(&r, bytes->data() + sizeof(SysScenarioHeader) + i * sizeof r, sizeof r);
            const int idx = static_cast<int>(i);
            const std::string what = "index " + std::to_string(i);
            // Positions count from 0 and scenario numbers from 1: the record at index 2 must carry
            // number 3.
            if (r.scenarioNo != idx + 1)
                fail(file, idx, what, "scenarioNo",
                     std::to_string(r.scenarioNo) + ": scenario k must stand at index k-1");
            range(file, idx, what, "startYear", r.startYear, 1, 9999);
            range(file, idx, what, "startMonth", r.startMonth, 1, 12);
            range(file, idx, what, "startDay", r.startDay, 1, 31);
            name(file, idx, what, "title", r.title);
            // A record standing at the wrong index is still checked under the number it carries,
            // but a number outside 1..7 names no scenario to go on with.
            if (r.scenarioNo >= 1 && r.scenarioNo <= 7) list.push_back(r.scenarioNo);
        }
        return list;
    }

    // The rank table of scenario 1 serves all scenarios. If it is missing or its record 0 is bad,
    // the set stays empty.
    std::set<int> rankNumbers()
    {
        std::set<int> numbers;
        const std::string file = scenarioFile(1, "OfficialRank");
        auto v = records<OfficialRankData>(file);
        if (!v || !placeholder(file, *v)) return numbers;
        for (std::size_t i = 1; i < v->size(); ++i) {
            const OfficialRankData r = (*v)[i];
            const int idx = static_cast<int>(i);
            const std::string what = "rank " + std::to_string(r.rankNo);
            if (r.rankNo < 1) fail(file, idx, what, "rankNo", "must be above 0");
            // The set is also the result, so a number given twice is reported once for each repeat
            // and kept once.
            if (!numbers.insert(r.rankNo).second) fail(file, idx, what, "rankNo", "used twice");
            const std::string text = name(file, idx, what, "rankName", r.rankName);
            // Kept in CP932 form, because checkHouses later measures the names of offered ranks in
            // bytes.
            rankNames_[r.rankNo] = text;
            // "%sになりました" fills a 30-byte message-box line.
            if (text.size() > kRankNameMax)
                fail(file, idx, what, "rankName",
                     "\"" + plat::sjisToUtf8(text) + "\" is " + std::to_string(text.size()) + " bytes; at most " +
                         std::to_string(kRankNameMax) + " fit \"%sになりました\"");
            range(file, idx, what, "prestigeGain", r.prestigeGain, 0, 100);
        }
        return numbers;
    }

    void scenario(int s, const ValidateOptions& options)
    {
        // Cleared first so that a table which fails below leaves an empty map, and not the numbers
        // of the scenario before.
        countryIndex_.clear();
        bandIndex_.clear();
        houseIndex_.clear();
        heike_ = 0;
        capital_ = 0;
        const std::string cf = scenarioFile(s, "Country");
        const std::string bf = scenarioFile(s, "Character");
        const std::string hf = scenarioFile(s, "Master");
        auto countries = records<CountryFileData>(cf);
        auto bands = records<BushidanFileData>(bf);
        auto houses = records<TouryouFileData>(hf);
        // A table counts as usable when its size is right and its record 0 is zero. Issues inside
        // the records do not disqualify it; resetting the optional is what keeps the later checks
        // away from an unusable one.
        if (countries && placeholder(cf, *countries))
            checkCountries(cf, *countries);
        else
            countries.reset();
        // checkHouses reads the band records through this pointer. It is null while no usable
        // bands exist, and is set only after checkBands has filled bandIndex_, whose positions
        // refer to the same vector.
        bands_ = nullptr;
        bandFile_ = bf;
        if (bands && placeholder(bf, *bands)) {
            checkBands(bf, *bands);
            bands_ = &*bands;
        } else {
            bands.reset();
        }
        // The houses come after the bands because the life years of each house's own band are
        // looked up through bandIndex_.
        if (houses && placeholder(hf, *houses))
            checkHouses(hf, *houses);
        else
            houses.reset();
        // The pointer leads into a local optional, so it is cleared as soon as checkHouses is done
        // with it.
        bands_ = nullptr;
        // From here on the checks compare tables with each other. Each one is guarded by the
        // tables it reads, so a broken house table does not stop the checks on provinces alone.
        if (countries && bands && houses) cross(cf, bf, hf, *countries, *bands, *houses);
        if (countries && bands && houses) messageBoxNames(cf, bf, hf, *countries, *bands, *houses);
        // Also fills sides_, which sharedArt reads after the last scenario.
        if (countries) placements(scenarioFile(s, "CountryPict"), *countries, options.requirePlacement);
        if (options.requireArt && bands) art(*bands);
        if (countries && bands && houses) talk(s, *countries, *bands, options.requireArt);
        if (countries && bands && houses) answers(s, *countries, *bands);
        if (countries && bands && houses) battleMessages(s, *countries, *bands);
        if (countries && houses) validateThink(files_, s, *countries, *houses, out_);
        if (countries) validateHopDiameter(cf, *countries, out_);
        if (options.requireArt && countries) overviewFit(scenarioFile(s, "CountryPict"), *countries);
        if (bands && houses) startQuestionFits(hf, *bands, *houses);
        // The callback goes through picture, so pictures looked at by the endings check share the
        // cache with the other art checks and are not reported twice.
        validateEndings(
            files_, s, options.requireArt, [this](const std::string& f) { return picture(f).has_value(); }, out_);
    }

    // A PNG picture of power-of-two sides; its sides, or nothing.
    std::optional<std::pair<int, int>> picture(const std::string& file)
    {
        // Each file is examined once, and a failure is remembered as well: a missing picture used
        // by many records gives one issue, and later calls return nothing without adding another.
        if (!pictures_.count(file)) {
            auto bytes = files_(file);
            std::optional<std::pair<int, int>> size;
            static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
            // The first 24 bytes of a PNG are the 8-byte signature, the 4-byte length and 4-byte
            // name of the IHDR chunk, then the width at offset 16 and the height at offset 20.
            // Anything shorter cannot be measured.
            if (!bytes) {
                fail(file, -1, "", "", "missing");
            } else if (bytes->size() < 24 || std::memcmp(bytes->data(), sig, 8) != 0 ||
                       std::memcmp(bytes->data() + 12, "IHDR", 4) != 0) {
                fail(file, -1, "", "", "not a PNG picture");
            } else {
                // PNG stores its numbers with the highest byte first. The first byte is widened to
                // unsigned before the shift by 24, so that it does not move a bit into the sign of
                // an int.
                auto be32 = [&](std::size_t at) {
                    const std::uint8_t* p = bytes->data() + at;
                    return static_cast<int>((std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
                };
                const int w = be32(16), h = be32(20);
                // A power of two has a single bit set, which v & (v - 1) removes: 512 & 511 is 0,
                // while 496 & 495 is 480. Zero and negative sizes are ruled out by the first test.
                auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
                if (!pow2(w) || !pow2(h))
                    fail(file, -1, "", "",
                         std::to_string(w) + " x " + std::to_string(h) + " is not power-of-two sized");
                // The sides are returned even when they are not powers of two, so the callers'
                // minimum sizes are still tested.
                size = std::make_pair(w, h);
            }
            pictures_[file] = size;
        }
        return pictures_[file];
    }

    void wave(const std::string& file)
    {
        // A RIFF sound starts with "RIFF", a 4-byte size and "WAVE"; 44 bytes is the usual size of
        // the header of a plain PCM file. The sound data itself is not looked at.
        auto bytes = files_(file);
        if (!bytes)
            fail(file, -1, "", "", "missing");
        else if (bytes->size() < 44 || std::memcmp(bytes->data(), "RIFF", 4) != 0 ||
                 std::memcmp(bytes->data() + 8, "WAVE", 4) != 0)
            fail(file, -1, "", "", "not a RIFF WAVE sound");
    }

    // The pictures every band record names: its face, and the name panel of
    // every band that heads or may come to head a house.
    // The bands that are, or may become, a house's own band: the own bands,
    // their successors and 鷹丸. Other bands' heirs head no house.
    std::set<int> headBands(const std::vector<BushidanFileData>& bands) const
    {
        // Depends on houseBands_, which checkHouses fills, so it gives a useful answer only after
        // the houses of the scenario were checked.
        std::set<int> heads;
        for (std::size_t i = 1; i < bands.size(); ++i) {
            const BushidanFileData b = bands[i];
            // A band counts when it is on stage, supports a house and is some house's own band.
            // Its successor is added by number alone, and that successor's own successor is not
            // followed.
            if (b.initStatus == 1 && b.initSupport > 0 && houseBands_.count(b.bushidanNo)) {
                heads.insert(b.bushidanNo);
                if (b.successorBushidanNo > 0) heads.insert(b.successorBushidanNo);
            }
            // An unterminated name becomes an empty string here and so matches nobody; it was
            // already reported by checkBands.
            if (fieldText(b.familyName).value_or("") == sj("源") && fieldText(b.givenName).value_or("") == sj("鷹丸"))
                heads.insert(b.bushidanNo);
        }
        return heads;
    }

    void art(const std::vector<BushidanFileData>& bands)
    {
        // The face is needed for every band, the two name pictures only for the bands that can
        // lead a house. The files go by pictureNo and not by bushidanNo, so bands that share a
        // picture number share these files.
        const std::set<int> heads = headBands(bands);
        char name[64];
        for (std::size_t i = 1; i < bands.size(); ++i) {
            const BushidanFileData b = bands[i];
            std::snprintf(name, sizeof name, "GRP/GFace/geneFace%04d.kds", b.pictureNo);
            picture(name);
            if (heads.count(b.bushidanNo)) {
                std::snprintf(name, sizeof name, "GRP/LName/lordNamePanel%04d.kds", b.pictureNo);
                picture(name);
                std::snprintf(name, sizeof name, "GRP/BattleComanderName%04d.kds", b.pictureNo);
                sidesAtLeast(name, 160, 28);
            }
        }
    }

    // The files shared by every scenario.
    void sharedArt(const std::vector<int>& provinces)
    {
        for (int n : provinces) {
            char name[64];
            // Measures a hit mask against the side its province takes on the map. The lambda
            // writes the path into the shared name buffer: province 7 gives
            // "MAP/ZOOM/country_zoom_007_m.kds".
            auto mask = [&](const char* fmt, int side) {
                std::snprintf(name, sizeof name, fmt, n);
                auto size = picture(name);
                if (size && (size->first < side || size->second < side))
                    fail(name, -1, "", "", "smaller than the placement's side " + std::to_string(side));
            };
            // A province without a placement gets two zero sides here, so its masks only have to
            // be valid pictures.
            const auto& place = sides_[n];
            mask("MAP/ZOOM/country_zoom_%03d_m.kds", place[0]);
            mask("MAP/WIDE/country_wide_%03d_m.kds", place[1]);
            // The three map scales have different numbers of pictures per province: 7 for the zoom
            // map, 4 for the wide one and 16 for the HQ one, so a province brings 27 besides its
            // two masks.
            for (int c = 1; c <= 7; ++c) {
                std::snprintf(name, sizeof name, "MAP/ZOOM/country_zoom_%03d_c%02d.kds", n, c);
                picture(name);
            }
            for (int c = 1; c <= 4; ++c) {
                std::snprintf(name, sizeof name, "MAP/WIDE/country_wide_%03d_c%02d.kds", n, c);
                picture(name);
            }
            for (int c = 1; c <= 16; ++c) {
                std::snprintf(name, sizeof name, "MAP/HQ/country_hq_%03d_c%02d.kds", n, c);
                picture(name);
            }
            std::snprintf(name, sizeof name, "GRP/PCName/PopCountryName%03d.kds", n);
            sidesAtLeast(name, 160, 40);
        }
        for (const char* f :
             {"SOUND/BGM01.kav", "SOUND/BGM02.kav", "SOUND/BGM03.kav", "SOUND/BGM04.kav", "SOUND/BGM05.kav",
              "SOUND/BGM06.kav", "SOUND/BGM08.kav", "SOUND/SE01.kav", "SOUND/SE02.kav", "SOUND/SE03.kav"})
            wave(f);
        for (const char* f : {"GRP/Start00.kds", "GRP/StartMenu.kds", "GRP/MapLord.kds"}) picture(f);
        auto cur = files_("GRP/HandCursor.cur");
        // A Windows cursor file starts with two reserved bytes and then the type as a 16-bit
        // number, lowest byte first: 2 is a cursor, 1 would be an icon. The size test before it
        // makes reading bytes 2 and 3 valid.
        if (!cur || cur->size() < 6 || (*cur)[2] != 2 || (*cur)[3] != 0)
            fail("GRP/HandCursor.cur", -1, "", "", "missing or not a cursor file");
    }

    // The sheets of the save, load and options screens, of the raise and
    // organisation screens and of the battle's arrangement, large enough for
    // every part those screens cut from them.
    void screenSheets()
    {
        // The sides are minimum sizes, not exact ones.
        struct Sheet {
            const char* file;
            int w, h;
        };
        static const Sheet kSheets[] = {
            {"GRP/SaveParts.kds", 1024, 512},
            {"GRP/LoadParts.kds", 1024, 512},
            {"GRP/SaveSlot.kds", 256, 512},
            {"GRP/NoSelectSaveSlot.kds", 256, 512},
            {"GRP/SaveSlotFrame.kds", 32, 32},
            {"GRP/SaveHistoryStamp.kds", 64, 128},
            {"GRP/OptionParts01.kds", 512, 512},
            {"GRP/OptionParts02.kds", 512, 512},
            {"GRP/OptionParts03.kds", 512, 256},
            {"GRP/phasecommand04.kds", 600, 240},
            {"GRP/SubCommandBottan.kds", 512, 308},
            {"GRP/PopWin01.kds", 192, 64},
            {"GRP/GetCounterBoard.kds", 200, 96},
            {"GRP/OrganizedMessBoard01.kds", 512, 64},
            {"GRP/OrganizedButton.kds", 384, 256},
            {"GRP/OrganizedArmyCorpsList.kds", 232, 192},
            {"GRP/BattleSelectPosition.kds", 800, 400},
            {"GRP/BattleSelectPosition2.kds", 800, 400},
            {"GRP/BattleArrangeMask.kds", 128, 64},
            {"GRP/BattleSelectFrame.kds", 256, 64},
            {"GRP/BattleDecide.kds", 512, 72},
            {"GRP/BattleDecideMask.kds", 512, 72},
            {"GRP/BattleTurnMark.kds", 320, 64},
            {"GRP/DamageMark.kds", 32, 32},
            {"GRP/BattleMessBoard01.kds", 296, 56}, // three 40-byte lines of size 14
        };
        // The pictures must also have power-of-two sides, because sidesAtLeast goes through
        // picture. A sheet listed with 600 x 240 is therefore met by one of 1024 x 256, not by one
        // of exactly 600 x 240.
        for (const Sheet& sheet : kSheets) sidesAtLeast(sheet.file, sheet.w, sheet.h);
    }

    // The records the game's loader keeps: every one, or the file breaks a
    // rule of its table (numbering, a number given twice, its size).
    template <class T, class NumberOf>
    void loaderKeeps(const std::string& file, const std::vector<T>& v, const TableRule& rule, const char* field,
                     NumberOf numberOf)
    {
        // The object remembers the numbers it was given, so the records have to be added in file
        // order, and a repeat is blamed on the later one.
        TableNumbers numbers(rule);
        // Starts at record 0, unlike the other loops over these tables, so that the placeholder is
        // counted as the rule's table sees it.
        for (std::size_t i = 0; i < v.size(); ++i) {
            const int no = numberOf(v[i]);
            if (const RecordFault f = numbers.add(no); f != RecordFault::None)
                fail(file, static_cast<int>(i), "number " + std::to_string(no), field,
                     std::string("the game skips this record: ") + recordFaultText(f));
        }
    }

    // Works in two passes: the first checks each province alone and builds the number map, the
    // second follows the neighbours through that map. The map is then kept for the checks across
    // tables.
    void checkCountries(const std::string& file, const std::vector<CountryFileData>& v)
    {
        loaderKeeps(file, v, kCountryTableRule, "countryNo", [](const CountryFileData& c) { return c.countryNo; });
        std::map<int, int> index; // province number -> record index
        std::set<std::string> names;
        int capitals = 0;
        for (std::size_t i = 1; i < v.size(); ++i) {
            const CountryFileData c = v[i];
            const int idx = static_cast<int>(i);
            const std::string what = "province " + std::to_string(c.countryNo);
            range(file, idx, what, "countryNo", c.countryNo, 1, 74);
            // emplace keeps the first entry, so after a duplicate number the map still leads to
            // the earlier record.
            if (!index.emplace(c.countryNo, idx).second) fail(file, idx, what, "countryNo", "used twice");
            const std::string nm = name(file, idx, what, "name", c.name);
            // An empty name was already reported by name and is left out here, so that two empty
            // names do not also count as the same one.
            if (!nm.empty() && !names.insert(nm).second)
                fail(file, idx, what, "name", "another province has this name");
            // The capital is recognised by its name alone. cross needs its number because its
            // ownership does not follow from the shares.
            if (nm == sj("山城")) {
                ++capitals;
                capital_ = c.countryNo;
            }
            range(file, idx, what, "seaArea", c.seaArea, 0, 1);
            // Background 4 is tied to the sea in both directions: a sea area must have it, and a
            // land province must be within 1..3. If seaArea itself is neither 0 nor 1, the
            // background is not judged.
            if (c.seaArea == 1 && c.btlBackNo != 4)
                fail(file, idx, what, "btlBackNo", "a sea area fights on background 4");
            if (c.seaArea == 0) range(file, idx, what, "btlBackNo", c.btlBackNo, 1, 3);
            range(file, idx, what, "divideNum", c.divideNum, 0, 1000);
            range(file, idx, what, "initFiefTouryou", c.initFiefTouryou, 0, 15);
        }
        // Together with the range 1..74 this proves that no number is absent. A file with 74
        // records of which two share a number has only 73 entries and is reported here too.
        if (index.size() != 74)
            fail(file, -1, "", "", std::to_string(index.size()) + " provinces; the map has 74, numbered 1..74");
        if (capitals != kCapitalCount)
            fail(file, -1, "", "name", std::to_string(capitals) + " provinces are named 山城; exactly one must be");
        // Neighbours can stand later in the file, so this pass has to wait until the map is
        // complete.
        for (std::size_t i = 1; i < v.size(); ++i) {
            const CountryFileData c = v[i];
            const int idx = static_cast<int>(i);
            const std::string what = "province " + std::to_string(c.countryNo);
            std::set<int> seen;
            for (int k = 0; k < 7; ++k) {
                const int n = c.neighbor[k].countryNo;
                const std::string field = "neighbor[" + std::to_string(k) + "]";
                // A slot with 0 is unused; used and unused slots may stand in any order.
                if (n == 0) continue;
                if (n == c.countryNo) fail(file, idx, what, field, "a province is not its own neighbour");
                if (!seen.insert(n).second) fail(file, idx, what, field, std::to_string(n) + " named twice");
                auto it = index.find(n);
                if (it == index.end()) {
                    fail(file, idx, what, field, "no province " + std::to_string(n));
                    continue;
                }
                const CountryFileData o = v[static_cast<std::size_t>(it->second)];
                bool back = false;
                // The way back may be in any of the other province's seven slots: if 12 names 15
                // in slot 0, 15 may name 12 in slot 6. A one-sided link is reported on the
                // province that has it.
                for (int m = 0; m < 7; ++m) back = back || o.neighbor[m].countryNo == c.countryNo;
                if (!back) fail(file, idx, what, field, "province " + std::to_string(n) + " does not name it back");
            }
        }
        countryIndex_ = index;
        // Only the first scenario with a usable province table fills the list, which sharedArt
        // goes through later.
        if (provinces_.empty())
            for (const auto& [no, idx] : index) provinces_.push_back(no);
    }

    // Checks each band alone, then the successors in a second pass, and leaves bandIndex_ for the
    // houses and the checks across tables. Whether a band's house and province exist is left to
    // cross, since this method sees the bands only.
    void checkBands(const std::string& file, const std::vector<BushidanFileData>& v)
    {
        loaderKeeps(file, v, kBushidanTableRule, "bushidanNo", [](const BushidanFileData& b) { return b.bushidanNo; });
        std::map<int, int> index;
        int takamaru = 0;
        for (std::size_t i = 1; i < v.size(); ++i) {
            const BushidanFileData b = v[i];
            const int idx = static_cast<int>(i);
            const std::string what = "band " + std::to_string(b.bushidanNo);
            if (b.bushidanNo < 1) fail(file, idx, what, "bushidanNo", "must be above 0");
            if (!index.emplace(b.bushidanNo, idx).second) fail(file, idx, what, "bushidanNo", "used twice");
            auto fam = name(file, idx, what, "familyName", b.familyName);
            auto giv = name(file, idx, what, "givenName", b.givenName);
            // Counted over the whole table and judged after the loops, so that none and several
            // are both reported.
            if (fam == sj("源") && giv == sj("鷹丸")) ++takamaru;
            // One picture number, one person: the name panel shows the name.
            auto [pic, fresh] = pictureNames_.emplace(b.pictureNo, std::make_pair(fam + " " + giv, file));
            // The map lives across scenarios, so a picture number must stand for the same person
            // in all of them. The file kept with the name is the one where the number was first
            // seen.
            if (!fresh && pic->second.first != fam + " " + giv)
                fail(file, idx, what, "pictureNo",
                     "picture " + std::to_string(b.pictureNo) + " already shows another person in " +
                         pic->second.second);
            range(file, idx, what, "initStatus", b.initStatus, 0, 1);
            range(file, idx, what, "pictureNo", b.pictureNo, 1, 9999);
            range(file, idx, what, "homeCountry", b.homeCountry, 0, 74);
            range(file, idx, what, "initSupport", b.initSupport, 0, 15);
            // Three cases follow. With 360 men a share, 91 shares give 32760, which fits a signed
            // 16-bit number, and 92 would give 33120, which does not. A band on stage without a
            // home, or off stage, must hold 0.
            if (b.initStatus == 1 && b.homeCountry >= 1) {
                // A call-up raises up to 360 x its shares in one 16-bit troop count.
                range(file, idx, what, "initShare", b.initShare, 1, 91);
            } else if (b.initStatus == 1) {
                if (b.initShare != 0) fail(file, idx, what, "initShare", "a band without a home holds no shares");
            } else {
                if (b.homeCountry != 0)
                    fail(file, idx, what, "homeCountry",
                         "a band not on stage (a later general or a successor) has none");
                if (b.initShare != 0) fail(file, idx, what, "initShare", "a band not on stage holds no shares");
            }
            // A year above 0 marks a band that arrives later, which needs a month and a house to
            // serve. For other bands the month is not looked at.
            if (b.appearYear > 0) {
                range(file, idx, what, "appearMonth", b.appearMonth, 1, 12);
                if (b.initSupport < 1) fail(file, idx, what, "initSupport", "a later general serves a house");
                if (b.initStatus != 0)
                    fail(file, idx, what, "initStatus", "a later general is not on stage at the start");
            }
            range(file, idx, what, "bandPrestige", b.bandPrestige, 1, 100);
            range(file, idx, what, "grade", b.grade, 1, 5);
            range(file, idx, what, "martialPrestige", b.martialPrestige, 1, 4);
            range(file, idx, what, "leadership", b.leadership, 1, 5);
            range(file, idx, what, "strategy", b.strategy, 1, 5);
            // The field name is built for each slot, so an issue names the exact one, such as
            // "initGoodwill[3]".
            for (int k = 0; k < 20; ++k)
                range(file, idx, what, ("initGoodwill[" + std::to_string(k) + "]").c_str(), b.initGoodwill[k], 0, 100);
            range(file, idx, what, "navy", b.navy, 0, 1);
            range(file, idx, what, "fileValue106", b.fileValue106, 0, 100);
        }
        // Lets the message name both sides: when bands 4 and 9 both name successor 20, the issue
        // stands on 9 and mentions 4.
        std::map<int, int> heirOf; // successor -> the band naming it
        for (std::size_t i = 1; i < v.size(); ++i) {
            const BushidanFileData b = v[i];
            const int idx = static_cast<int>(i);
            const std::string what = "band " + std::to_string(b.bushidanNo);
            // 0 means that no successor is named.
            if (b.successorBushidanNo == 0) continue;
            // A successor takes over one band: named twice, it would head two houses.
            if (!heirOf.emplace(b.successorBushidanNo, b.bushidanNo).second)
                fail(file, idx, what, "successorBushidanNo",
                     "successor " + std::to_string(b.successorBushidanNo) + " is already named by band " +
                         std::to_string(heirOf[b.successorBushidanNo]));
            auto it = index.find(b.successorBushidanNo);
            // Also catches a band naming itself. The successor's record is read only after this
            // test, because the iterator would lead nowhere.
            if (it == index.end() || b.successorBushidanNo == b.bushidanNo) {
                fail(file, idx, what, "successorBushidanNo", "no other band " + std::to_string(b.successorBushidanNo));
                continue;
            }
            const BushidanFileData h = v[static_cast<std::size_t>(it->second)];
            // The successor must be off stage with no home, so that it does not hold a place and
            // shares of its own before it takes over.
            if (h.initStatus != 0 || h.homeCountry != 0)
                fail(file, idx, what, "successorBushidanNo",
                     "successor " + std::to_string(h.bushidanNo) + " must wait off stage, without a home province");
            // The issue is placed on the successor's record, not on the band naming it.
            lifeYears(file, it->second, "band " + std::to_string(h.bushidanNo), h);
        }
        if (takamaru != 1)
            fail(file, -1, "", "familyName", std::to_string(takamaru) + " bands are 源 鷹丸; exactly one must be");
        bandIndex_ = index;
    }

    // A head's death and his successor's take the years of life.
    void lifeYears(const std::string& file, int idx, const std::string& what, const BushidanFileData& b)
    {
        // Called from two places: for successors by checkBands, and for each house's own band by
        // checkHouses. Other bands may leave both years at 0.
        if (b.birthYear <= 0) fail(file, idx, what, "birthYear", "a head or successor needs a birth year");
        if (b.lifespan <= 0) fail(file, idx, what, "lifespan", "a head or successor needs a lifespan");
    }

    // Checks the houses alone, then their alliances and vassals, and leaves three things for
    // later: houseIndex_, houseBands_ for headBands, and heike_ for cross. It needs the ranks, and
    // for the life years the bands as well.
    void checkHouses(const std::string& file, const std::vector<TouryouFileData>& v)
    {
        loaderKeeps(file, v, kTouryouTableRule, "touryouNo", [](const TouryouFileData& h) { return h.touryouNo; });
        std::map<int, int> index;
        bool startSelectable = false;
        // Family (and given) names the game looks up; the first four must exist.
        struct Notable {
            const char* family;
            const char* given;
            bool required;
            int count = 0;
        };
        // A null given name accepts any house of that family. Only the first four entries must be
        // found; the others are allowed to be absent but not to occur twice.
        Notable notable[] = {{"源", "冬継", true},     {"平", nullptr, true},    {"藤原", nullptr, true},
                             {"緒方", nullptr, true},  {"木曽", "秋連", false},  {"武田", nullptr, false},
                             {"新田", nullptr, false}, {"佐竹", nullptr, false}, {"源", "霞綱", false},
                             {"新宮", nullptr, false}, {"山本", nullptr, false}, {"志太", nullptr, false},
                             {"多田", nullptr, false}, {"城", nullptr, false}};
        for (std::size_t i = 1; i < v.size(); ++i) {
            const TouryouFileData h = v[i];
            const int idx = static_cast<int>(i);
            const std::string what = "house " + std::to_string(h.touryouNo);
            range(file, idx, what, "touryouNo", h.touryouNo, 1, 15);
            if (!index.emplace(h.touryouNo, idx).second) fail(file, idx, what, "touryouNo", "used twice");
            auto fam = name(file, idx, what, "familyName", h.familyName);
            auto giv = name(file, idx, what, "givenName", h.givenName);
            // One house may count for several entries, since each is compared on its own.
            for (auto& n : notable)
                if (fam == sj(n.family) && (!n.given || giv == sj(n.given))) ++n.count;
            if (!(h.unlockCount >= 0 && h.unlockCount <= 10) && h.unlockCount != 99)
                fail(file, idx, what, "unlockCount", std::to_string(h.unlockCount) + " is not 0..10 or 99");
            // One house with 0 is enough; without any, nothing could be chosen on a first start,
            // which is reported after the loop.
            startSelectable = startSelectable || h.unlockCount == 0;
            range(file, idx, what, "initHomeCountry", h.initHomeCountry, 1, 74);
            range(file, idx, what, "initPrestige", h.initPrestige, 1, 100);
            range(file, idx, what, "initThinkType", h.initThinkType, 0, 10);
            // Rank 0 means none and is not looked up.
            if (h.initRank != 0 && !ranks_.count(h.initRank))
                fail(file, idx, what, "initRank", "rank " + std::to_string(h.initRank) + " is not in the rank file");
            for (int g = 0; g < 6; ++g)
                for (int k = 0; k < 4; ++k)
                    if (h.goalRank[g][k] != 0 && !ranks_.count(h.goalRank[g][k]))
                        fail(file, idx, what, "goalRank[" + std::to_string(g) + "][" + std::to_string(k) + "]",
                             "rank " + std::to_string(h.goalRank[g][k]) + " is not in the rank file");
                    else if (h.goalRank[g][k] != 0 && rankNames_[h.goalRank[g][k]].size() > kGoalRankNameMax)
                        // The court's offer asks "%sの任官を受けますか？" in one 30-byte line.
                        fail(file, idx, what, "goalRank[" + std::to_string(g) + "][" + std::to_string(k) + "]",
                             "rank " + std::to_string(h.goalRank[g][k]) + " \"" +
                                 plat::sjisToUtf8(rankNames_[h.goalRank[g][k]]) + "\" is " +
                                 std::to_string(rankNames_[h.goalRank[g][k]].size()) +
                                 " bytes; an offered rank takes at most " + std::to_string(kGoalRankNameMax));
            for (int k = 0; k < 20; ++k)
                range(file, idx, what, ("initFriendly[" + std::to_string(k) + "]").c_str(), h.initFriendly[k], 0, 100);
        }
        // Too many and too few are judged apart: more than one match is an issue for each entry,
        // no match only for the required ones.
        for (const auto& n : notable) {
            std::string nm = std::string(n.family) + (n.given ? std::string(" ") + n.given : "");
            if (n.count > 1)
                fail(file, -1, "", "familyName",
                     std::to_string(n.count) + " houses are " + nm + "; the game finds one");
            if (n.required && n.count == 0) fail(file, -1, "", "familyName", "no house is " + nm);
        }
        if (!startSelectable) fail(file, -1, "", "unlockCount", "no house is selectable from the start (0)");
        // Relations at the start, as the loader writes them on both sides.
        std::map<int, int> lordOf;
        // A house may name one that stands later in the file, so the relations wait until the map
        // of house numbers is complete.
        for (std::size_t i = 1; i < v.size(); ++i) {
            const TouryouFileData h = v[i];
            const int idx = static_cast<int>(i);
            const std::string what = "house " + std::to_string(h.touryouNo);
            // Tells how house o sees house who, through two output flags: as one of its three
            // allies, and as its vassal.
            auto names = [&](const TouryouFileData& o, int who, bool* ally, bool* vassal) {
                *ally = false;
                for (int k = 0; k < 3; ++k) *ally = *ally || o.initAlly[k] == who;
                *vassal = o.initVassal == who;
            };
            std::set<int> seen;
            for (int k = 0; k < 3; ++k) {
                const int a = h.initAlly[k];
                const std::string field = "initAlly[" + std::to_string(k) + "]";
                if (a == 0) continue;
                // The test also protects the lookups below: index[a] would otherwise insert an
                // unknown house and lead to record 0.
                if (a == h.touryouNo || !index.count(a)) {
                    fail(file, idx, what, field, "no other house " + std::to_string(a));
                    continue;
                }
                if (!seen.insert(a).second) fail(file, idx, what, field, std::to_string(a) + " named twice");
                bool ally, vassal;
                names(v[static_cast<std::size_t>(index[a])], h.touryouNo, &ally, &vassal);
                // Alliances have to be written on both sides: if house 3 lists 5, then 5 must list
                // 3. Each house is checked from its own record, so a missing half is reported on
                // the side that claims the alliance.
                if (!ally) fail(file, idx, what, field, "house " + std::to_string(a) + " does not name it as ally");
                // A house cannot be ally and vassal at the same time.
                if (h.initVassal == a)
                    fail(file, idx, what, field, "house " + std::to_string(a) + " is its vassal too");
            }
            if (h.initVassal != 0) {
                const int a = h.initVassal;
                if (a == h.touryouNo || !index.count(a)) {
                    fail(file, idx, what, "initVassal", "no other house " + std::to_string(a));
                } else {
                    bool ally, vassal;
                    names(v[static_cast<std::size_t>(index[a])], h.touryouNo, &ally, &vassal);
                    // Unlike an alliance, the tie between lord and vassal is written on the lord's
                    // side only. The vassal must name its lord neither as ally nor as its own
                    // vassal, so two houses cannot each be the other's vassal.
                    if (ally || vassal)
                        fail(file, idx, what, "initVassal",
                             "vassal " + std::to_string(a) + " names its lord as ally or vassal");
                    // Each vassal has one lord. When a second house claims it, the issue stands on
                    // the later record, and that house then replaces the first in the map.
                    if (lordOf.count(a))
                        fail(file, idx, what, "initVassal",
                             "house " + std::to_string(a) + " already serves house " + std::to_string(lordOf[a]));
                    lordOf[a] = h.touryouNo;
                }
            }
        }
        houseIndex_ = index;
        // Replaced for each scenario; headBands takes the set to decide which bands can lead a
        // house.
        houseBands_.clear();
        for (std::size_t i = 1; i < v.size(); ++i) houseBands_.insert(v[i].initBushidanNo);
        for (int no : houseBands_) {
            // A number without a band is passed over here, because cross reports it on the house.
            auto it = bandIndex_.find(no);
            if (it != bandIndex_.end() && bands_)
                lifeYears(bandFile_, it->second, "band " + std::to_string(no),
                          (*bands_)[static_cast<std::size_t>(it->second)]);
        }
        // heike_ is set only when exactly one house has the name; otherwise it stays 0, which is
        // no house number, and no house is credited with the capital in cross.
        for (const auto& n : notable)
            if (std::string(n.family) == "平" && n.count == 1)
                for (std::size_t i = 1; i < v.size(); ++i)
                    if (fieldText(v[i].familyName).value_or("") == sj("平")) heike_ = v[i].touryouNo;
    }

    // Checks that the three tables agree with each other. It relies on the index maps of the
    // single-table checks, and it counts shares and places over the bands first, because the
    // provinces and houses are then held against those sums.
    void cross(const std::string& cf, const std::string& bf, const std::string& hf,
               const std::vector<CountryFileData>& countries, const std::vector<BushidanFileData>& bands,
               const std::vector<TouryouFileData>& houses)
    {
        // False for an unknown number as well as for a sea area, so one test covers both.
        auto landProvince = [&](int no) {
            auto it = countryIndex_.find(no);
            return it != countryIndex_.end() && countries[static_cast<std::size_t>(it->second)].seaArea == 0;
        };
        // Bands: their provinces and houses.
        std::map<int, int> shares, slots;              // per province: shares and on-stage bands
        std::map<int, std::map<int, int>> houseShares; // per province: shares per supported house
        for (std::size_t i = 1; i < bands.size(); ++i) {
            const BushidanFileData b = bands[i];
            const int idx = static_cast<int>(i);
            const std::string what = "band " + std::to_string(b.bushidanNo);
            if (b.initSupport != 0 && !houseIndex_.count(b.initSupport))
                fail(bf, idx, what, "initSupport", "no house " + std::to_string(b.initSupport));
            // Bands off stage or without a home take no room and bring no shares; only their house
            // was checked above.
            if (b.initStatus != 1 || b.homeCountry < 1) continue;
            if (!landProvince(b.homeCountry)) {
                fail(bf, idx, what, "homeCountry", "no land province " + std::to_string(b.homeCountry));
                continue;
            }
            shares[b.homeCountry] += b.initShare;
            // The count grows before the comparison, so the tenth band passes and the eleventh and
            // each later one is reported.
            if (++slots[b.homeCountry] > 10)
                fail(bf, idx, what, "homeCountry",
                     "province " + std::to_string(b.homeCountry) + " has room for ten on-stage bands");
            // Shares of bands that support no house count for the province's total but not in the
            // contest between houses.
            if (b.initSupport > 0) houseShares[b.homeCountry][b.initSupport] += b.initShare;
        }
        for (std::size_t i = 1; i < countries.size(); ++i) {
            const CountryFileData c = countries[i];
            const int idx = static_cast<int>(i);
            // A province with no bands has a sum of 0 here, so its divideNum must be 0 too. Two
            // bands with 12 and 30 shares require 42.
            if (c.divideNum != shares[c.countryNo])
                fail(cf, idx, "province " + std::to_string(c.countryNo), "divideNum",
                     std::to_string(c.divideNum) + ", its on-stage bands hold " + std::to_string(shares[c.countryNo]) +
                         " shares");
            if (c.initFiefTouryou != 0 && !houseIndex_.count(c.initFiefTouryou))
                fail(cf, idx, "province " + std::to_string(c.countryNo), "initFiefTouryou",
                     "no house " + std::to_string(c.initFiefTouryou));
        }
        // 鷹丸 serves the 冬継 house on stage.
        int fuyutsugu = 0;
        // The number stays 0 when no such house exists, which the condition below then treats as a
        // failure of its own.
        for (std::size_t i = 1; i < houses.size(); ++i)
            if (fieldText(houses[i].familyName).value_or("") == sj("源") &&
                fieldText(houses[i].givenName).value_or("") == sj("冬継"))
                fuyutsugu = houses[i].touryouNo;
        for (std::size_t i = 1; i < bands.size(); ++i) {
            const BushidanFileData b = bands[i];
            if (fieldText(b.familyName).value_or("") != sj("源") || fieldText(b.givenName).value_or("") != sj("鷹丸"))
                continue;
            if (b.initStatus != 1 || fuyutsugu == 0 || b.initSupport != fuyutsugu)
                fail(bf, static_cast<int>(i), "band " + std::to_string(b.bushidanNo), "initSupport",
                     "源 鷹丸 must be on stage supporting the house of 源 冬継");
        }
        // Houses: own band in the home province, at least one dominated province.
        std::map<int, int> ownBandOf;
        for (std::size_t i = 1; i < houses.size(); ++i) {
            const TouryouFileData h = houses[i];
            const int idx = static_cast<int>(i);
            const std::string what = "house " + std::to_string(h.touryouNo);
            // emplace keeps the first house for a band, so the message can name the house that
            // already has it.
            if (auto [it, fresh] = ownBandOf.emplace(h.initBushidanNo, h.touryouNo); !fresh)
                fail(hf, idx, what, "initBushidanNo",
                     "band " + std::to_string(h.initBushidanNo) + " is already house " + std::to_string(it->second));
            if (!landProvince(h.initHomeCountry))
                fail(hf, idx, what, "initHomeCountry", "no land province " + std::to_string(h.initHomeCountry));
            auto it = bandIndex_.find(h.initBushidanNo);
            if (it == bandIndex_.end()) {
                fail(hf, idx, what, "initBushidanNo", "no band " + std::to_string(h.initBushidanNo));
            } else {
                const BushidanFileData b = bands[static_cast<std::size_t>(it->second)];
                // Three things must hold at once: the band is on stage, lives in the house's home
                // province and supports this very house. The single message does not tell which of
                // them failed.
                if (b.initStatus != 1 || b.homeCountry != h.initHomeCountry || b.initSupport != h.touryouNo)
                    fail(hf, idx, what, "initBushidanNo",
                         "own band " + std::to_string(b.bushidanNo) +
                             " must be on stage in the home province, supporting its house");
                // The names are compared in their stored bytes up to the terminator, so two
                // spellings that look alike still count as different.
                if (fieldText(b.familyName) != fieldText(h.familyName) ||
                    fieldText(b.givenName) != fieldText(h.givenName))
                    fail(hf, idx, what, "familyName", "the names differ from those of the own band");
            }
            // Counts the provinces where this house holds strictly more shares than each other
            // house. With 13 against 12 the first dominates; with 12 against 12 neither does. A
            // house alone in a province dominates it.
            int dominated = 0;
            for (const auto& [province, bySupport] : houseShares) {
                if (province == capital_) continue; // held by the Heike house whatever the shares
                auto mine = bySupport.find(h.touryouNo);
                if (mine == bySupport.end()) continue;
                bool strict = true;
                for (const auto& [other, sum] : bySupport)
                    if (other != h.touryouNo && sum >= mine->second) strict = false;
                if (strict) ++dominated;
            }
            // The capital was left out of the loop and is credited here, so this house passes even
            // if it leads nowhere else.
            if (h.touryouNo == heike_) ++dominated; // the Heike house holds the capital
            if (dominated == 0) fail(hf, idx, what, "", "dominates no province at the start");
        }
    }

    // The main map's message boxes put names into their 30-byte lines: every
    // line a record's names fill must fit whole.
    void messageBoxNames(const std::string& cf, const std::string& bf, const std::string& hf,
                         const std::vector<CountryFileData>& countries, const std::vector<BushidanFileData>& bands,
                         const std::vector<TouryouFileData>& houses)
    {
        constexpr std::size_t kLine = 30;
        // Adds each line's fixed text to the given names and measures the sum in CP932 bytes, in
        // which a kanji or kana of full width takes two. Each line that is too long becomes an
        // issue of its own.
        auto check = [&](const std::string& file, std::size_t idx, const std::string& what, const char* field,
                         const std::string& names, std::initializer_list<const char*> lines) {
            for (const char* line : lines) {
                const std::string text = names + sj(line);
                if (text.size() > kLine)
                    fail(file, static_cast<int>(idx), what, field,
                         "\"" + plat::sjisToUtf8(text) + "\" is " + std::to_string(text.size()) +
                             " bytes, a message-box line holds " + std::to_string(kLine));
            }
        };
        // A house head is named by his own band (the house record carries the same names).
        for (std::size_t i = 1; i < houses.size(); ++i) {
            // The longest texts below take 18 bytes, so a head's family and given name together
            // may take 12, which is six double-byte characters.
            const TouryouFileData h = houses[i];
            const std::string names = fieldText(h.familyName).value_or("") + fieldText(h.givenName).value_or("");
            check(hf, i, "house " + std::to_string(h.touryouNo), "familyName", names,
                  {"の軍を解散しました", "勢力の", "の軍に", "は", "軍は", "軍が勝利しました。", "軍を", "を迎え撃つ",
                   "との"});
        }
        // Lines naming two people: the two longest names of the list must fit.
        struct Named {
            std::string names;
            std::size_t idx;
            std::string what;
        };
        auto twoNames = [&](const std::string& file, std::vector<Named> list, const char* first, const char* second,
                            const char* last) {
            // With fewer than two names no line can name two people.
            if (list.size() < 2) return;
            // Of equal lengths, the later record is named.
            std::sort(list.begin(), list.end(), [](const Named& a, const Named& b) {
                return std::pair(a.names.size(), a.idx) > std::pair(b.names.size(), b.idx);
            });
            // Only the two longest names are tried: if they fit, any other pair fits too. The
            // order of the two does not change the length.
            const std::string text = sj(first) + list[0].names + sj(second) + list[1].names + sj(last);
            if (text.size() > kLine)
                fail(file, static_cast<int>(list[0].idx), list[0].what, "familyName",
                     "the two longest names in \"" + plat::sjisToUtf8(text) + "\" take " + std::to_string(text.size()) +
                         " bytes, a message-box line holds " + std::to_string(kLine));
        };
        // The end of a battle that both armies lost names both house heads.
        std::vector<Named> houseNames;
        for (std::size_t i = 1; i < houses.size(); ++i)
            houseNames.push_back(
                {fieldText(houses[i].familyName).value_or("") + fieldText(houses[i].givenName).value_or(""), i,
                 "house " + std::to_string(houses[i].touryouNo)});
        // The fixed words take 4 and 6 bytes, which leaves 20 for the two heads together.
        twoNames(hf, houseNames, "", "軍、", "軍共に");
        // A computer army's announcement names its house head and its province.
        {
            // Among equally long names the later record is taken, as in twoNames, so the messages
            // stay the same from run to run.
            const Named* longestHouse = nullptr;
            for (const Named& n : houseNames)
                if (!longestHouse || n.names.size() >= longestHouse->names.size()) longestHouse = &n;
            std::size_t longestCountry = 0, countryIdx = 0;
            for (std::size_t i = 1; i < countries.size(); ++i) {
                const std::string name = fieldText(countries[i].name).value_or("");
                // Only a shorter name is skipped, so a tie moves on to the later province.
                // countryIdx stays 0 only if the table has no province, since index 0 is the
                // placeholder.
                if (name.size() < longestCountry) continue;
                longestCountry = name.size();
                countryIdx = i;
            }
            if (longestHouse && countryIdx > 0) {
                // The longest house name with the longest province name is the worst case, so this
                // one test answers for each pairing. The two fixed characters take 4 bytes,
                // leaving 26.
                const std::string text =
                    longestHouse->names + sj("が") + fieldText(countries[countryIdx].name).value_or("") + sj("で");
                if (text.size() > kLine)
                    fail(hf, static_cast<int>(longestHouse->idx), longestHouse->what, "familyName",
                         "the longest house and province names in \"" + plat::sjisToUtf8(text) + "\" take " +
                             std::to_string(text.size()) + " bytes, a message-box line holds " + std::to_string(kLine));
            }
        }
        // The turn events name the bands that head or may come to head a house:
        // a latent band's return, and one head against another.
        const std::set<int> heads = headBands(bands);
        // Collected in the same loop that checks the single-name line, so that the pair of longest
        // names is drawn from possible heads only.
        std::vector<Named> headNames;
        for (std::size_t i = 1; i < bands.size(); ++i) {
            const BushidanFileData b = bands[i];
            if (!heads.count(b.bushidanNo)) continue;
            const std::string names = fieldText(b.familyName).value_or("") + fieldText(b.givenName).value_or("");
            const std::string what = "band " + std::to_string(b.bushidanNo);
            // The text before the name takes 14 bytes and the one after it 6, so a possible head
            // has 10 bytes for both names, less than the 12 a house record allows.
            check(bf, i, what, "familyName", sj("潜伏状態だった") + names, {"支持の"});
            headNames.push_back({names, i, what});
        }
        twoNames(bf, headNames, "", "は", "の");
        for (std::size_t i = 1; i < bands.size(); ++i) {
            const BushidanFileData b = bands[i];
            const std::string names = fieldText(b.familyName).value_or("") + fieldText(b.givenName).value_or("");
            // Applies to all bands, not only to heads. The text takes 12 bytes, which leaves 18
            // for the names.
            check(bf, i, "band " + std::to_string(b.bushidanNo), "familyName", names, {"が領地を失い"});
        }
        for (std::size_t i = 1; i < countries.size(); ++i) {
            const CountryFileData c = countries[i];
            check(cf, i, "province " + std::to_string(c.countryNo), "name", fieldText(c.name).value_or(""),
                  {"の", "国の", "国侵攻の為の", "国平定の為の", "国にいる", "国で軍編成します。", "平定の為の",
                   "を平定できず"});
            // The march's questions and results, the name inside the line.
            const std::string name = fieldText(c.name).value_or("");
            // The tightest line here is the third: its fixed text takes 24 bytes and leaves 6 for
            // the province name, which is three double-byte characters. A longer name is reported
            // once for each line it overflows.
            for (const char* fmt :
                 {"%sに移動します", "%sの制圧を開始します。", "%sに留まる移動となりますが", "%sの制圧に失敗しました。",
                  "目標の%sを平定。", "%sが知行地になるよう", "目標の%sを平定し、"}) {
                const std::string f = fmt;
                // The format is cut at "%s" into the text before and after the name. Cutting the
                // UTF-8 literal there is sound, because '%' is a single byte and never part of a
                // longer character.
                const std::size_t at = f.find("%s");
                const std::string rest = f.substr(at + 2);
                check(cf, i, "province " + std::to_string(c.countryNo), "name", sj(f.substr(0, at).c_str()) + name,
                      {rest.c_str()});
            }
        }
    }

    void placements(const std::string& file, const std::vector<CountryFileData>& countries, bool required)
    {
        // When the file is not required, its absence is passed over without an issue, but a file
        // that exists is checked in full.
        auto v = records<CountryPictData>(file, required);
        if (!v || !placeholder(file, *v)) return;
        loaderKeeps(file, *v, kCountryPictTableRule, "countryNo", [](const CountryPictData& p) { return p.countryNo; });
        std::set<int> seen;
        for (std::size_t i = 1; i < v->size(); ++i) {
            const CountryPictData p = (*v)[i];
            const int idx = static_cast<int>(i);
            const std::string what = "province " + std::to_string(p.countryNo);
            if (!countryIndex_.count(p.countryNo)) fail(file, idx, what, "countryNo", "no such province");
            if (!seen.insert(p.countryNo).second) fail(file, idx, what, "countryNo", "placed twice");
            // The third value of each position is the length of the side on one of the three maps.
            // It must be 8, 16, 24 and so on; 20 leaves a remainder of 4 and is reported.
            const int sides[] = {p.zoomPos[2], p.widePos[2], p.hqPos[2]};
            const char* names[] = {"zoomPos[2]", "widePos[2]", "hqPos[2]"};
            for (int k = 0; k < 3; ++k)
                if (sides[k] < 8 || sides[k] % 8 != 0)
                    fail(file, idx, what, names[k], std::to_string(sides[k]) + ": a side is a positive multiple of 8");
        }
        for (std::size_t i = 1; i < v->size(); ++i) {
            const CountryPictData p = (*v)[i];
            // Only the zoom and wide sides are kept, in that order, which is how sharedArt reads
            // them.
            sides_[p.countryNo] = {p.zoomPos[2], p.widePos[2]};
        }
        // The reverse of the test above: there each placement needs a province, here each province
        // needs a placement.
        for (std::size_t i = 1; i < countries.size(); ++i)
            if (!seen.count(countries[i].countryNo))
                fail(file, -1, "", "countryNo",
                     "province " + std::to_string(countries[i].countryNo) + " has no placement");
    }

    // ---- conversations ("TalkMessData01nn"): what the callers ask for and what a record may hold

    // Who stands behind a speaker key: a house's own band, the court (2000),
    // a house number (the court's request of a march), or nobody (key 0).
    enum class TalkRole { Band, Court, House, None };
    struct TalkKindRule {
        // Both ends belong to the range: kind 1 has the five variants 0 to 4, kind 4 the four
        // variants 1 to 4, and kind 2 only variant 0.
        int kind, variantLo, variantHi;
        TalkRole role1, role2;
        bool eitherOrder; // the court may be the first or the second key
    };

    static const TalkKindRule* talkKindRule(int kind)
    {
        using R = TalkRole;
        // Built once on the first call and never changed, so the pointers returned below stay
        // valid for the whole run.
        static const std::vector<TalkKindRule> rules = [] {
            std::vector<TalkKindRule> v = {
                {1, 0, 4, R::Band, R::Band, false},  {2, 0, 0, R::Band, R::Band, false},
                {3, 0, 4, R::Band, R::Band, false},  {4, 1, 4, R::Band, R::Court, false},
                {5, 1, 4, R::Band, R::Court, false}, {6, 1, 4, R::Band, R::Court, false},
                {7, 0, 0, R::Band, R::Court, false}, {8, 0, 0, R::Band, R::Court, false},
                {9, 0, 0, R::Band, R::Court, false}, {50, 0, 0, R::House, R::Court, false},
                {52, 0, 0, R::Court, R::Band, true}, {115, 0, 0, R::None, R::None, false},
            };
            // Kinds 100 to 114 share one rule and are added in a loop, which brings the table from
            // 12 entries to 27. A kind added here should be considered for the list in
            // talkCoverage too, which is kept separately.
            for (int k = 100; k <= 114; ++k) v.push_back({k, 0, 0, R::Court, R::Band, true});
            return v;
        }();
        for (const auto& r : rules)
            if (r.kind == kind) return &r;
        // Null tells the caller that the kind is unknown.
        return nullptr;
    }

    // The placeholder names of conversations: kind, and whether it names the
    // speaker (band A) or the partner (band B).
    static int talkPlaceholderKind(const std::string& name, bool& speaker)
    {
        static const std::pair<const char*, int> names[] = {
            {"武士氏名", 1},     {"武士氏のみ", 2},   {"武士名のみ", 3},      {"武士所属国名", 4},
            {"本人棟梁氏名", 6}, {"相手棟梁氏名", 9}, {"相手棟梁氏のみ", 10}, {"相手棟梁名のみ", 11}};
        for (const auto& [n, kind] : names)
            if (name == sj(n)) {
                // The numbering carries the side: kinds below 9 speak of the speaker, 9 to 11 of
                // the partner. For an unknown name the flag is not written, so the caller must
                // give it a value first.
                speaker = kind < 9;
                return kind;
            }
        return 0;
    }

    // The longest text a placeholder of that kind can become for these bands
    // (a slot holds at most 20 bytes).
    std::size_t talkExpansion(int kind, const std::set<int>& bands, const std::vector<BushidanFileData>& bandRecs,
                              const std::vector<CountryFileData>& countries) const
    {
        std::size_t longest = 0;
        // The province of a band can change during play, so the longest name of the whole map is
        // taken and the bands do not matter.
        if (kind == 4) {
            for (std::size_t i = 1; i < countries.size(); ++i)
                longest = std::max(longest, fieldText(countries[i].name).value_or("").size());
        } else {
            for (int no : bands) {
                auto it = bandIndex_.find(no);
                if (it == bandIndex_.end()) continue;
                const BushidanFileData b = bandRecs[static_cast<std::size_t>(it->second)];
                const std::size_t fam = fieldText(b.familyName).value_or("").size();
                const std::size_t giv = fieldText(b.givenName).value_or("").size();
                // Brings the kinds of both sides down to three name forms: 9, 10 and 11 become 1,
                // 2 and 3, and 6 becomes 1, as a head's full name.
                const int k = kind >= 9 ? kind - 8 : kind == 6 ? 1 : kind; // 1 full, 2 family, 3 given
                longest = std::max(longest, k == 1 ? fam + giv : k == 2 ? fam : giv);
            }
        }
        // A longer name cannot make the line longer than its slot, so it is counted with 20 bytes.
        return std::min<std::size_t>(longest, 20);
    }

    // What a placeholder of a line can become: its longest text in bytes, or
    // why the line may not hold it.
    struct Expansion {
        // When refusal is not empty the placeholder is not allowed and bytes is ignored.
        std::size_t bytes = 0;
        std::string refusal;
    };
    using PlaceholderRule = std::function<Expansion(const std::string& name)>;

    // One text line with placeholders: terminated, whole characters, every
    // placeholder closed and admitted by the rule, and at most `limit` bytes
    // once every placeholder is at its longest (when onlyFilled is set, only a
    // line that holds a placeholder: the others are never filled, so never cut).
    template <std::size_t N>
    void placeholderLine(const std::string& file, int rec, const std::string& what, const std::string& fieldName,
                         const char (&field)[N], std::size_t limit, const PlaceholderRule& rule,
                         bool onlyFilled = false)
    {
        // The callers differ in the limit and in the rule that judges a placeholder. Scanning for
        // both length and placeholders happens in a single pass over the stored text.
        auto text = fieldText(field);
        if (!text) {
            fail(file, rec, what, fieldName, "not terminated within " + std::to_string(N) + " bytes");
            return;
        }
        if (!wellFormedSjis(*text)) fail(file, rec, what, fieldName, "splits a double-byte character");
        std::size_t length = 0;
        bool filled = false;
        for (std::size_t i = 0; i < text->size();) {
            const auto c = static_cast<unsigned char>((*text)[i]);
            // A placeholder is written as "@v", a name and "#". An '@' with anything else behind
            // it counts as an ordinary character.
            if (c == '@' && i + 1 < text->size() && (*text)[i + 1] == 'v') {
                // The first '#' after the name's start closes it. '#' is below the range of
                // Shift-JIS trail bytes, so this plain search cannot stop inside a double-byte
                // character.
                const std::size_t hash = text->find('#', i + 2);
                if (hash == std::string::npos) {
                    fail(file, rec, what, fieldName, "a placeholder without its closing #");
                    return;
                }
                filled = true;
                // The rule gets the bare name. For "@v武士氏名#は" that is the 8 bytes in the middle;
                // if it answers 8, the line counts 8 + 2 = 10 bytes, although 13 are stored.
                const Expansion e = rule(text->substr(i + 2, hash - i - 2));
                if (!e.refusal.empty())
                    fail(file, rec, what, fieldName, e.refusal);
                else
                    length += e.bytes;
                i = hash + 1;
                continue;
            }
            // Stepping over both bytes of a pair matters here: a trail byte can be 0x40, the code
            // of '@', and must not be taken for the start of a placeholder.
            const std::size_t w = plat::isSjisLead(c) ? 2 : 1;
            length += w;
            i += w;
        }
        // A line with refused placeholders is still measured, with those counted as nothing, so
        // one line can give several issues.
        if (length > limit && (filled || !onlyFilled))
            fail(file, rec, what, fieldName,
                 std::to_string(length) + " bytes with its placeholders at their longest; at most " +
                     std::to_string(limit) + " fit");
    }

    // One line of a speech: known placeholders naming bands, and at most 32
    // bytes once every placeholder is at its longest.
    void talkLine(const std::string& file, int rec, const std::string& what, int k, const char (&field)[kTalkLineSize],
                  const std::set<int>* speaker, const std::set<int>* partner,
                  const std::vector<BushidanFileData>& bandRecs, const std::vector<CountryFileData>& countries)
    {
        // The limit is one less than the field, which leaves room for the terminator after the
        // names are filled in. A null speaker or partner means that this side is no band, and then
        // a placeholder naming it is refused.
        placeholderLine(
            file, rec, what, "line[" + std::to_string(k) + "]", field, kTalkLineSize - 1,
            [&](const std::string& name) -> Expansion {
                bool ofSpeaker = false;
                const int kind = talkPlaceholderKind(name, ofSpeaker);
                const std::set<int>* bands = ofSpeaker ? speaker : partner;
                // The unknown name is handled first, because for it the choice between speaker and
                // partner has no meaning.
                if (kind == 0)
                    return {0, "placeholder \"" + plat::sjisToUtf8(name) + "\" is not a name of conversations"};
                if (!bands)
                    return {0, "placeholder \"" + plat::sjisToUtf8(name) + "\" names the " +
                                   (ofSpeaker ? "speaker" : "partner") + ", who is no band here"};
                return {talkExpansion(kind, *bands, bandRecs, countries), ""};
            });
    }

    // Checks each conversation record against the rule of its kind, works out which bands may
    // speak it and which portraits it may load, and then looks at the file as a whole for endless
    // chains and for gaps in what it offers.
    void talk(int s, const std::vector<CountryFileData>& countries, const std::vector<BushidanFileData>& bands,
              bool requireArt)
    {
        const std::string file = talkFile(s);
        auto v = records<TalkMessData>(file);
        if (!v) return;
        if (v->empty()) fail(file, -1, "", "", "no conversation");
        const std::set<int> heads = headBands(bands);
        const int n = static_cast<int>(v->size());
        for (int i = 0; i < n; ++i) {
            const TalkMessData m = (*v)[static_cast<std::size_t>(i)];
            const std::string what = "index " + std::to_string(i + 1);
            const TalkKindRule* rule = talkKindRule(m.kind);
            if (!rule) {
                fail(file, i, what, "kind", "no caller asks for kind " + std::to_string(m.kind));
                // Without a rule there are no roles and no variants to compare with, so the rest
                // of the record is skipped.
                continue;
            }
            range(file, i, what, "variant", m.variant, rule->variantLo, rule->variantHi);
            range(file, i, what, "speakerOrder", m.speakerOrder, 1, 2);
            range(file, i, what, "window", m.window, 0, 1);
            range(file, i, what, "repeatCount", m.repeatCount, 0, 32767);
            range(file, i, what, "exhausted", m.exhausted, 0, 0);
            // nextIndex counts records from 1 and 0 ends the conversation, so the record at loop
            // index i may not name i + 1, which is itself.
            if (m.nextIndex != 0 && (m.nextIndex < 1 || m.nextIndex > n || m.nextIndex == i + 1))
                fail(file, i, what, "nextIndex",
                     std::to_string(m.nextIndex) + " is not another record of the file (1.." + std::to_string(n) + ")");

            // The keys: whom they stand for, and which bands can speak.
            TalkRole role1 = rule->role1, role2 = rule->role2;
            if (rule->eitherOrder) {
                // The rule lists the court first. If the court's key stands second, the roles are
                // swapped to match the record; if it stands in neither place, the issue is noted
                // and the listed order is kept for the remaining checks.
                if (m.key2 == kTalkCourtKey)
                    std::swap(role1, role2);
                else if (m.key1 != kTalkCourtKey)
                    fail(file, i, what, "key1", "the court (2000) must be the first or the second key");
            }
            // A set is present only for a side that is a band. The court, a house number and
            // nobody leave it empty, which becomes a null pointer below.
            std::optional<std::set<int>> who[2];
            const int keys[2] = {m.key1, m.key2};
            const TalkRole roles[2] = {role1, role2};
            for (int k = 0; k < 2; ++k) {
                const std::string field = k == 0 ? "key1" : "key2";
                const int key = keys[k];
                switch (roles[k]) {
                case TalkRole::Band:
                    if (key > 0 && !heads.count(key))
                        fail(file, i, what, field, "band " + std::to_string(key) + " never heads a house");
                    // A key of 0 or less stands for any house's band, so the lines must then fit
                    // for all possible heads and not just for one.
                    who[k] = key > 0 ? std::set<int>{key} : heads;
                    break;
                case TalkRole::Court:
                    if (key > 0 && key != kTalkCourtKey) fail(file, i, what, field, "stands for the court: 2000 or 0");
                    break;
                case TalkRole::House:
                    if (key > 20) fail(file, i, what, field, "stands for a house number");
                    break;
                case TalkRole::None:
                    if (key > 0) fail(file, i, what, field, "the caller gives no key");
                    break;
                }
            }
            // speakerOrder 1 makes the first key the speaker and any other value the second; the
            // partner is the remaining one.
            const int sp = m.speakerOrder == 1 ? 0 : 1;
            const std::set<int>* speaker = who[sp] ? &*who[sp] : nullptr;
            const std::set<int>* partner = who[1 - sp] ? &*who[1 - sp] : nullptr;

            const TalkSpeechData& sd = m.speech;
            // The window shifts the picture by one place: box 7 in window 1 is picture 7, the last
            // of 0..7, and box 8 in window 1 would be picture 8. A box number of 0 or less asks
            // for none.
            if (sd.boxNo > 0 && (sd.boxNo - 1 + m.window < 0 || sd.boxNo - 1 + m.window > 7))
                fail(file, i, what, "boxNo", "names no picture of the eight");
            // Each window has three effects: number 3 in window 1 gives 2 + 3 = 5, the last one,
            // and number 4 would give 6.
            if (sd.effectNo > 0 && (sd.effectNo - 1 + 3 * m.window < 0 || sd.effectNo - 1 + 3 * m.window > 5))
                fail(file, i, what, "effectNo", "names no effect picture");
            range(file, i, what, "expressionNo", sd.expressionNo, 0, 99);
            for (int k = 0; k < kTalkLineNum; ++k)
                talkLine(file, i, what, k, sd.line[k], speaker, partner, bands, countries);

            // The portraits this record can load.
            if (sd.expressionNo <= 0) continue;
            std::set<int> faces;
            // The order decides who is shown: a face given in the record wins, then the court's
            // own, then the picture of each band that may speak. With a key of 0 that can be many
            // portraits for a single record.
            if (sd.faceNo > 0)
                faces.insert(sd.faceNo);
            else if (roles[sp] == TalkRole::Court)
                faces.insert(kTalkCourtKey);
            else if (speaker)
                for (int no : *speaker) {
                    auto it = bandIndex_.find(no);
                    if (it != bandIndex_.end()) faces.insert(bands[static_cast<std::size_t>(it->second)].pictureNo);
                }
            else
                fail(file, i, what, "faceNo", "the speaker is no band: the record must give its face");
            if (!requireArt) continue;
            for (int face : faces) {
                char name[64];
                // The name holds the face, the side and the expression: face 12 in window 0 with
                // expression 5 gives "GRP/TChar/geneTalk0012L05.kds".
                std::snprintf(name, sizeof name, "GRP/TChar/geneTalk%04d%c%02d.kds", face, m.window == 0 ? 'L' : 'R',
                              sd.expressionNo);
                sidesAtLeast(name, 512, 512);
            }
        }
        talkChains(file, *v);
        talkCoverage(file, *v);
        if (requireArt) {
            sidesAtLeast("GRP/TalkLWin.kds", 496, 144);
            sidesAtLeast("GRP/TalkRWin.kds", 496, 144);
            for (const char* side : {"L", "R"})
                for (int e = 1; e <= 3; ++e)
                    sidesAtLeast("GRP/TalkEfect" + std::string(side) + "0" + std::to_string(e) + ".kds", 512, 512);
        }
    }

    // ---- texts of message type 1: call-up answers and battle event messages

    // The placeholder names of message type 1, all filled from one band (band
    // A): its names (1..3), its province (4) and the house head it serves (5).
    static int typeOnePlaceholderKind(const std::string& name)
    {
        static const char* const names[] = {"武士氏名", "武士氏のみ", "武士名のみ", "武士所属国名", "支持棟梁氏名"};
        // The kind is the position plus one, so the order of the names above must not change.
        // Kinds 1 to 3 agree with the numbers talkExpansion takes; 4 and 5 are handled by
        // typeOneExpansion itself.
        for (int k = 0; k < 5; ++k)
            if (name == sj(names[k])) return k + 1;
        return 0;
    }

    // What a type-1 placeholder can become when band A is one of `who`
    // (nullptr: the text names no band, so it may hold no placeholder).
    Expansion typeOneExpansion(const std::string& name, const std::set<int>* who, const char* texts,
                               const std::vector<BushidanFileData>& bands,
                               const std::vector<CountryFileData>& countries) const
    {
        const int kind = typeOnePlaceholderKind(name);
        if (kind == 0) return {0, "placeholder \"" + plat::sjisToUtf8(name) + "\" is not a name of " + texts};
        // Tested after the name, so a misspelt placeholder is reported as unknown even in a text
        // that has no band.
        if (!who) return {0, "placeholder \"" + plat::sjisToUtf8(name) + "\": this text names no band"};
        std::size_t longest = 0;
        if (kind == 4) {
            // Takes the home province of each possible band, where talkExpansion would take the
            // longest of the map. A band without a known province adds nothing.
            for (int no : *who) {
                auto b = bandIndex_.find(no);
                if (b == bandIndex_.end()) continue;
                auto c = countryIndex_.find(bands[static_cast<std::size_t>(b->second)].homeCountry);
                if (c == countryIndex_.end()) continue;
                longest = std::max(longest,
                                   fieldText(countries[static_cast<std::size_t>(c->second)].name).value_or("").size());
            }
        } else {
            // The house head a band serves may change, to any head of a house.
            longest = kind == 5 ? talkExpansion(1, headBands(bands), bands, countries)
                                : talkExpansion(kind, *who, bands, countries);
        }
        return {std::min<std::size_t>(longest, 20), ""};
    }

    std::set<int> everyBand(const std::vector<BushidanFileData>& bands) const
    {
        std::set<int> all;
        // The placeholder and records without a valid number are left out.
        for (std::size_t i = 1; i < bands.size(); ++i)
            if (bands[i].bushidanNo > 0) all.insert(bands[i].bushidanNo);
        return all;
    }

    // ---- call-up answers ("AcceptMessnn"): the speech frame beside a province holds 24 bytes a line

    void answers(int s, const std::vector<CountryFileData>& countries, const std::vector<BushidanFileData>& bands)
    {
        // Two less than the 26 bytes of a 13-character line: twelve double-byte characters fill
        // the frame exactly.
        constexpr std::size_t kFrameLine = 24;
        const std::string file = acceptMessFile(s);
        auto v = records<AcceptMessData>(file);
        if (!v || !placeholder(file, *v)) return;
        const std::set<int> all = everyBand(bands);
        for (std::size_t i = 1; i < v->size(); ++i) {
            const AcceptMessData a = (*v)[i];
            const int idx = static_cast<int>(i);
            const std::string what = "answer " + std::to_string(i);
            range(file, idx, what, "kind", a.kind, 1, 2);
            // A negative number belongs to nobody; 0 leaves the answer open to any band and a
            // positive number ties it to one.
            if (a.bushidanNo < 0) fail(file, idx, what, "bushidanNo", "0 for any band, else a band's number");
            if (a.bushidanNo > 0 && !bandIndex_.count(a.bushidanNo))
                fail(file, idx, what, "bushidanNo", "no band " + std::to_string(a.bushidanNo));
            // An answer open to any band must fit for the longest names in the table, one tied to
            // a band only for that band's own.
            const std::set<int> who = a.bushidanNo > 0 ? std::set<int>{a.bushidanNo} : all;
            // The name "【%s%s】" that kind 2 writes over the first line: two
            // names of at most 10 bytes each always fit the frame's 24.
            if (a.kind == 2 && !messLine(a.text[0]).empty())
                fail(file, idx, what, "text[0]", "kind 2 writes the band's name over the first line: keep it empty");
            for (int k = 0; k < 3; ++k)
                placeholderLine(file, idx, what, "text[" + std::to_string(k) + "]", a.text[k], kFrameLine,
                                [&](const std::string& name) {
                                    return typeOneExpansion(name, &who, "call-up answers", bands, countries);
                                });
        }
    }

    // ---- battle event messages ("EventMess01nn"), with their variables and flags ("EventVariable01nn",
    // "EventFlag01nn"): no placeholder record, message m at position m

    void battleMessages(int s, const std::vector<CountryFileData>& countries,
                        const std::vector<BushidanFileData>& bands)
    {
        // Highest usable index; the files hold one value more because they start at index 0.
        constexpr int kEventIndexMax = 15; // the 16 variables and flags the scenario's files hold, 0 never written
        const std::string vf = eventVariableFile(s), ff = eventFlagFile(s);
        // The number beside each file is the size of one value: 16 variables of 2 bytes make 32
        // bytes, and 16 flags of 1 byte make 16.
        for (const auto& [file, bytes] : {std::make_pair(vf, 2), std::make_pair(ff, 1)}) {
            auto b = files_(file);
            if (!b)
                fail(file, -1, "", "", "missing");
            else if (b->size() != static_cast<std::size_t>((kEventIndexMax + 1) * bytes))
                fail(file, -1, "", "",
                     "size " + std::to_string(b->size()) + ": the messages set indexes 1.." +
                         std::to_string(kEventIndexMax) + " of " + std::to_string(kEventIndexMax + 1) + " values");
        }
        const std::string file = eventMessFile(s);
        auto v = records<MessData>(file);
        if (!v) return;
        const int n = static_cast<int>(v->size());
        const std::set<int> all = everyBand(bands);
        // The messages that a chain fires (filled as follow-ups).
        std::set<int> followUps;
        // Collects 0-based record positions, the same counting as the loop below. A message
        // reached this way is filled under other terms than one fired directly, so the set must be
        // complete before the lines are measured.
        for (int i = 0; i < n; ++i)
            for (int at : getEventMessChain(*v, (*v)[static_cast<std::size_t>(i)].nextMessNo, i)) followUps.insert(at);
        static const std::set<int> kKinds = {0, 1, 2, 4, 6, 7, 8, 9, 10, 12, 13};
        // A subset of the kinds above: only these can have a name written into their first line.
        static const std::set<int> kHeaderKinds = {1, 4, 8, 9, 10, 12, 13};
        for (int i = 0; i < n; ++i) {
            const MessData m = (*v)[static_cast<std::size_t>(i)];
            const std::string what = "message " + std::to_string(i + 1);
            const int kind = m.kind, band = m.bushidanNo;
            if (!kKinds.count(kind)) fail(file, i, what, "kind", "no check fires kind " + std::to_string(kind));
            range(file, i, what, "messNo", m.messNo, 1, 2);
            if (m.messNo == 2 && !kHeaderKinds.count(kind))
                fail(file, i, what, "messNo", "2 puts a name in the first line only for kinds 1, 4, 8, 9, 10, 12, 13");
            if (m.messNo == 2 && !messLine(m.text[0]).empty())
                fail(file, i, what, "text[0]", "messNo 2 writes the band's name over the first line: keep it empty");
            if (band > 0 && !bandIndex_.count(band))
                fail(file, i, what, "bushidanNo", "no band " + std::to_string(band));
            // Numbers above 0 name a band, while 0, -1 and -2 have meanings of their own, so only
            // values below -2 are refused.
            if (band < -2) fail(file, i, what, "bushidanNo", "a band's number, -1, -2 or 0");
            if (kind == 4 && band > 0) fail(file, i, what, "bushidanNo", "a rout message naming a band never fires");
            if ((kind == 6 || kind == 7) && band == 0)
                fail(file, i, what, "bushidanNo", "a flanking message needs a band or an army (-1, -2)");
            if (m.bushidanNo2 > 0 && !bandIndex_.count(m.bushidanNo2))
                fail(file, i, what, "bushidanNo2", "no band " + std::to_string(m.bushidanNo2));
            // The filters work alike: a value above 0 must name an existing province or house, and
            // anything else is not looked up.
            if (m.callUpCountryFilter > 0 && !countryIndex_.count(m.callUpCountryFilter))
                fail(file, i, what, "callUpCountryFilter", "no province " + std::to_string(m.callUpCountryFilter));
            if (m.btlCountryFilter > 0 && !countryIndex_.count(m.btlCountryFilter))
                fail(file, i, what, "btlCountryFilter", "no province " + std::to_string(m.btlCountryFilter));
            if (m.touryouFilter > 0 && !houseIndex_.count(m.touryouFilter))
                fail(file, i, what, "touryouFilter", "no house " + std::to_string(m.touryouFilter));
            range(file, i, what, "varIndex", m.varIndex, 0, kEventIndexMax);
            // The operation matters only when a variable is named; with index 0 its value is
            // ignored.
            if (m.varIndex > 0) range(file, i, what, "varOp", m.varOp, 0, 2);
            range(file, i, what, "flagIndex", m.flagIndex, 0, kEventIndexMax);
            range(file, i, what, "once", m.once, 0, 1);
            range(file, i, what, "fired", m.fired, 0, 0);
            // As with conversations, messages count from 1, 0 ends the chain, and a message may
            // not name itself.
            if (m.nextMessNo != 0 && (m.nextMessNo < 1 || m.nextMessNo > n || m.nextMessNo == i + 1))
                fail(file, i, what, "nextMessNo",
                     std::to_string(m.nextMessNo) + " is not another message of the file (1.." + std::to_string(n) +
                         ")");

            // The lines, filled as the kind's check fills them: band A and the
            // limit (a whole line, or the length the line is stored with).
            struct Fill {
                // One way in which the lines may be filled: the bands whose names can appear,
                // where null allows no placeholder, and whether the length as stored limits the
                // result.
                const std::set<int>* who;
                bool stored;
            };
            // The fills keep pointers to this set and to all, so both have to live until the lines
            // below are checked.
            const std::set<int> own = band > 0 ? std::set<int>{band} : std::set<int>{};
            const std::set<int>* ownBand = band > 0 ? &own : nullptr;
            std::vector<Fill> fills;
            // Each kind that is filled when fired adds its own terms. Kinds 0 and others not
            // listed add none and are measured only if a chain leads to them.
            switch (kind) {
            case 1:
                fills.push_back({&all, false});
                break; // the commander-in-chief
            case 2:
                fills.push_back({ownBand, false});
                break; // its own band
            case 4:
                fills.push_back({&all, true});
                break; // the routed band
            case 8:
            case 9:
                // A band named in the record is the only one possible; otherwise any band may
                // stand there.
                fills.push_back({band > 0 ? &own : &all, true});
                break;
            case 10:
                fills.push_back({&all, true});
                break; // the unit's commander
            case 6:
            case 7:
            case 12:
            case 13:
                fills.push_back({nullptr, true});
                break; // no band
            default:
                break;
            }
            // A message can be fired directly and also follow another, and then it is checked
            // twice, once for each set of terms.
            if (followUps.count(i)) fills.push_back({ownBand, false});
            for (const Fill& f : fills)
                for (int k = 0; k < 3; ++k) {
                    // With stored set, a line that messLine gives as 20 bytes may be 19 when
                    // filled. Otherwise the limit is two below kMessLineSize, whatever the line
                    // holds now. An empty line gives 0 instead of wrapping below zero.
                    const std::size_t stored = std::min(messLine(m.text[k]).size(), kMessLineSize - 1);
                    const std::size_t whole = f.stored ? stored : kMessLineSize - 1;
                    const std::size_t limit = whole > 0 ? whole - 1 : 0;
                    placeholderLine(
                        file, i, what, "text[" + std::to_string(k) + "]", m.text[k], limit,
                        [&](const std::string& name) {
                            // These kinds refuse any placeholder before its name is looked at, so
                            // a correct name gets this message as well.
                            if (kind == 6 || kind == 7)
                                return Expansion{0, "flanking messages of kinds 6 and 7 show their text as stored"};
                            return typeOneExpansion(name, f.who, "battle event messages", bands, countries);
                        },
                        true);
                }
        }
        chainsEnd(file, *v, "message ", "nextMessNo", "the chain never ends",
                  [](const MessData& m) { return int(m.nextMessNo); });
    }

    void sidesAtLeast(const std::string& file, int w, int h)
    {
        // If the picture is missing or is no PNG, the cause was reported when it was first
        // examined and no second issue is added here.
        auto size = picture(file);
        if (size && (size->first < w || size->second < h))
            fail(file, -1, "", "", "smaller than the " + std::to_string(w) + " x " + std::to_string(h) + " drawn");
    }

    // Following the 1-based `next` numbers from any record never comes back.
    template <class T, class NextOf>
    void chainsEnd(const std::string& file, const std::vector<T>& v, const char* what, const char* field,
                   const char* message, NextOf nextOf)
    {
        const int n = static_cast<int>(v.size());
        for (int i = 0; i < n; ++i) {
            // The start counts as visited. The walk ends when the next number falls outside 1..n,
            // which includes 0, or when a number comes up again. With 1 to 2, 2 to 3 and 3 to 2,
            // the walk from 1 meets 2 a second time and is reported.
            std::set<int> seen{i + 1};
            for (int at = nextOf(v[static_cast<std::size_t>(i)]); at >= 1 && at <= n;
                 at = nextOf(v[static_cast<std::size_t>(at - 1)])) {
                if (!seen.insert(at).second) {
                    // The issue is placed on the record where the walk began, so each record that
                    // leads into a loop gets one, not only those inside it.
                    fail(file, i, what + std::to_string(i + 1), field, message);
                    break;
                }
            }
        }
    }

    // Every conversation ends.
    void talkChains(const std::string& file, const std::vector<TalkMessData>& v)
    {
        chainsEnd(file, v, "index ", "nextIndex", "the conversation never ends",
                  [](const TalkMessData& m) { return int(m.nextIndex); });
    }

    // Every kind and variant a caller asks for finds a record whatever the
    // houses (keys 0, or the court's), one that never runs out; for the court's
    // events and intervention, with the court as the first key and as the second.
    void talkCoverage(const std::string& file, const std::vector<TalkMessData>& v)
    {
        // Each kind listed here must have an entry in talkKindRule, because the pointer is used
        // without a test.
        for (int kind : {1,   2,   3,   4,   5,   6,   7,   8,   9,   50,  52,  100, 101, 102,
                         103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115}) {
            const TalkKindRule* rule = talkKindRule(kind);
            for (int variant = rule->variantLo; variant <= rule->variantHi; ++variant) {
                // Rules with a free order are searched twice, with the roles exchanged for the
                // second time, since a record with the court first does not answer a request that
                // has it second.
                for (int order = 0; order < (rule->eitherOrder ? 2 : 1); ++order) {
                    const TalkRole r1 = order == 0 ? rule->role1 : rule->role2;
                    const TalkRole r2 = order == 0 ? rule->role2 : rule->role1;
                    bool found = false;
                    for (const TalkMessData& m : v) {
                        // A key fits any house when it is 0 or less; for the court its own key is
                        // as good, because there is only one court.
                        auto generic = [](TalkRole r, int key) {
                            return key <= 0 || (r == TalkRole::Court && key == kTalkCourtKey);
                        };
                        // A repeat count above 0 means that the record can be used up, so it
                        // cannot be the one that is left in the end.
                        if (m.kind != kind || m.variant != variant || m.repeatCount > 0) continue;
                        if (!generic(r1, m.key1) || !generic(r2, m.key2)) continue;
                        // With a free order, 0 is not enough for the court's side: its key must be
                        // written out in the place being searched.
                        if (rule->eitherOrder && (order == 0 ? m.key1 : m.key2) != kTalkCourtKey) continue;
                        found = true;
                        break;
                    }
                    if (!found)
                        fail(file, -1, "", "kind",
                             "kind " + std::to_string(kind) + " variant " + std::to_string(variant) +
                                 (rule->eitherOrder ? order == 0 ? " (court first)" : " (court second)" : "") +
                                 ": no record that serves every house and never runs out");
                }
            }
        }
    }

    // The main map's own pictures: the mini-map plate, the system menu, the
    // phase commands and their board, and the commander of every house colour.
    void mainScenePictures()
    {
        // One of these is also measured in screenSheets. That costs nothing, because picture
        // remembers its result.
        for (const char* f :
             {"GRP/HqMap.kds", "GRP/SystemMenuButton.kds", "GRP/phasecommand01.kds", "GRP/phasecommand04.kds"})
            picture(f);
        for (int h = 1; h <= 16; ++h) {
            char name[48];
            std::snprintf(name, sizeof name, "GRP/BattleComanderLand%02d.kds", h);
            picture(name);
        }
    }

    // The battle screen's numbered pictures, large enough for the parts it
    // draws: the battlefield of every background (1..4) in every season, both
    // army picture sets, the boards and commanders at sea of every house
    // colour (those on land are the main map's).
    void battlePictures()
    {
        // The longest path built below has 30 characters, so the buffer leaves room for longer
        // names, but snprintf would cut one that passes 47.
        char name[48];
        // Four backgrounds in four seasons make 16 pictures, "GRP/BattleBack0101.kds" to
        // "GRP/BattleBack0404.kds". The first number covers the whole range that checkCountries
        // allows for btlBackNo.
        for (int b = 1; b <= 4; ++b)
            for (int season = 1; season <= 4; ++season) {
                std::snprintf(name, sizeof name, "GRP/BattleBack%02d%02d.kds", b, season);
                sidesAtLeast(name, 800, 400);
            }
        for (int set = 1; set <= 2; ++set) {
            for (int level = 1; level <= 4; ++level) {
                std::snprintf(name, sizeof name, "GRP/BattleWarriorLand%02d%02d.kds", set, level);
                sidesAtLeast(name, 160, 80);
            }
            std::snprintf(name, sizeof name, "GRP/BattleWarriorSeal%02d.kds", set);
            sidesAtLeast(name, 160, 80);
        }
        for (int h = 1; h <= 16; ++h) {
            std::snprintf(name, sizeof name, "GRP/BattleComanderSeal%02d.kds", h);
            sidesAtLeast(name, 256, 96);
            std::snprintf(name, sizeof name, "GRP/BattleCorpsParaBoard%02d.kds", h);
            sidesAtLeast(name, 240, 64);
        }
    }

    // The overview map of the house-head selection and the overview windows
    // lies above the band at the dialog's foot that a card or the province
    // panel covers (dialog y 344..503) and clear of the dialog's frame: every
    // hit-mask pixel of the overview map within dialog x 32..735, y 76..343,
    // and every land province large enough to point at (64 pixels).
    void overviewFit(const std::string& file, const std::vector<CountryFileData>& countries)
    {
        constexpr int kLeft = 32, kTop = 76, kRight = 735, kBottom = 343, kMinLandArea = 64;
        auto v = records<CountryPictData>(file, false);
        // Asked for as not required, so a missing file gives no issue here; placements has already
        // dealt with it.
        if (!v) return;
        std::map<int, bool> sea;
        for (std::size_t i = 1; i < countries.size(); ++i) sea[countries[i].countryNo] = countries[i].seaArea != 0;
        for (std::size_t i = 1; i < v->size(); ++i) {
            const CountryPictData p = (*v)[i];
            if (p.countryNo <= 0) continue;
            char name[64];
            std::snprintf(name, sizeof name, "MAP/WIDE/country_wide_%03d_m.kds", p.countryNo);
            auto bytes = files_(name);
            if (!bytes) continue; // reported as missing by the art checks
            auto img = plat::decodeImage(bytes->data(), bytes->size());
            if (!img) continue;
            // The square that is read is limited by the placement and by both sides of the decoded
            // picture, so the pixel index below stays inside it even if the mask is too small.
            const int side = std::min({static_cast<int>(p.widePos[2]), img->width, img->height});
            int area = 0, outside = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    // Only opaque white pixels belong to the province; any other colour or
                    // transparency is background.
                    if (img->argb[static_cast<std::size_t>(y) * img->width + x] != 0xFFFFFFFFu) continue;
                    ++area;
                    // Moves the pixel to its place in the dialog. With widePos x at 700, pixel 35
                    // lands on 735, the last allowed column, and pixel 36 on 736, which is
                    // outside.
                    const int X = p.widePos[0] + x, Y = p.widePos[1] + y;
                    if (X < kLeft || X > kRight || Y < kTop || Y > kBottom) ++outside;
                }
            const std::string what = "province " + std::to_string(p.countryNo);
            if (outside > 0)
                fail(name, -1, what, "widePos",
                     std::to_string(outside) + " pixels lie outside the overview map's dialog x 32..735, y 76..343");
            // Sea areas may be as small as they like. A placement whose province is unknown counts
            // as land here, because the lookup then gives false.
            if (!sea[p.countryNo] && area < kMinLandArea)
                fail(name, -1, what, "",
                     std::to_string(area) + " pixels: a land province needs " + std::to_string(kMinLandArea) +
                         " on the overview map");
        }
    }

    // The selection's question "%s%sで開始します" names each house's own band
    // within the message box's 30-byte line.
    void startQuestionFits(const std::string& file, const std::vector<BushidanFileData>& bands,
                           const std::vector<TouryouFileData>& houses)
    {
        // The fixed text takes 12 bytes, which leaves 18 for the family and given name together.
        const std::size_t tail = sj("で開始します").size();
        for (std::size_t i = 1; i < houses.size(); ++i) {
            const TouryouFileData h = houses[i];
            auto it = bandIndex_.find(h.initBushidanNo);
            // A house whose own band does not exist has no name to measure, and cross reports that
            // number.
            if (it == bandIndex_.end()) continue;
            const BushidanFileData b = bands[static_cast<std::size_t>(it->second)];
            const std::size_t len =
                fieldText(b.familyName).value_or("").size() + fieldText(b.givenName).value_or("").size();
            if (len + tail > 30)
                fail(file, static_cast<int>(i), "house " + std::to_string(h.touryouNo), "initBushidanNo",
                     "the own band's name takes " + std::to_string(len) +
                         " bytes: \"%s%sで開始します\" would pass the message box's 30");
        }
    }

    // Held by reference, as is the list of issues, so both must outlive the checker.
    const FileSource& files_;
    std::vector<Issue>& out_;
    std::set<int> ranks_;
    std::map<int, std::string> rankNames_;
    // The text after the rank takes 12 bytes, and 18 + 12 fills the line of 30.
    static constexpr std::size_t kRankNameMax = 18;
    // The question after an offered rank takes 20 bytes, so only 10 remain for its name.
    static constexpr std::size_t kGoalRankNameMax = 10;
    // Each maps a number to the record's position in its vector. Positions start at 1, as record 0
    // is the placeholder.
    std::map<int, int> countryIndex_, bandIndex_, houseIndex_;
    // 0 means that the house was not found, or not found exactly once.
    int heike_ = 0;
    int capital_ = 0;
    std::set<int> houseBands_;
    const std::vector<BushidanFileData>* bands_ = nullptr; // the scenario's bands, while it is checked
    std::string bandFile_;
    std::map<int, std::pair<std::string, std::string>> pictureNames_;    // picture: names, first file
    std::vector<int> provinces_;                                         // of the first scenario's map
    // Filled by placements and read by sharedArt as {zoom side, wide side}.
    std::map<int, std::array<int, 2>> sides_;                            // province: main-map and overview sides
    std::map<std::string, std::optional<std::pair<int, int>>> pictures_; // checked once each
};

} // namespace

// The issues come back in the order of the checks; an empty list means that none of them found
// anything. The checker lives only for this one statement, so no state passes from one call to the
// next.
std::vector<Issue> validateGame(const FileSource& files, const ValidateOptions& options)
{
    std::vector<Issue> out;
    Checker(files, out).run(options);
    return out;
}

} // namespace datagen
