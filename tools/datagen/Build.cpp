/*
 * Serialises the parsed sources into in-memory file images and returns them keyed by path; nothing
 * is written to disk here. The record builders take a value-initialised struct, narrow its numbers
 * to 16 bits, convert its texts to CP932 and append it in source order. As they go they note which
 * source row made which record, and Origins::find answers from those notes. The notes are pointers
 * into the Sources, so the Sources must outlive the Origins and its tables must not be resized
 * meanwhile.
 */
#include "Build.h"

#include "Sjis.h"
#include "data/BushidanData.h"
#include "data/CountryData.h"
#include "data/GOfficialRankTable.h"
#include "data/MessData.h"
#include "data/SysInfoData.h"
#include "data/SysScenarioData.h"
#include "data/TalkMessData.h"
#include "data/TouryouData.h"

#include <cstring>

namespace datagen {

namespace {

// The sources were checked to fit, terminator included.
template <std::size_t N> void putText(char (&field)[N], const std::string& utf8)
{
    // Clearing the entire field first supplies the terminator and gives the bytes behind a short
    // text a fixed value, so equal sources give equal files.
    std::memset(field, 0, N);
    // A text that cannot be converted becomes an empty field here, not an error.
    const std::string sj = toCp932(utf8).value_or("");
    // Copies at most N - 1 bytes, so the last byte stays 0. The limit counts bytes, not
    // characters: a field of 16 holds seven double-byte characters and one single byte.
    std::memcpy(field, sj.data(), std::min(sj.size(), N - 1));
}

// Narrows without a range check, so callers must pass values from -32768 to 32767.
std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }

Bytes settingsFile(const Settings& st)
{
    SysInfoData d{};
    d.clientWidth = i16(st.clientWidth);
    d.clientHeight = i16(st.clientHeight);
    d.msgSpeed = i16(st.msgSpeed);
    d.bgmVolume = i16(st.bgmVolume);
    d.seVolume = i16(st.seVolume);
    Bytes b;
    appendRecord(b, d);
    return b;
}

Bytes progressFile()
{
    // Nothing selectable and no ending reached: the house-head loader fills
    // each scenario's row from the house-head file on its first load.
    SysInfo02Data d{};
    Bytes b;
    appendRecord(b, d);
    return b;
}

Bytes scenarioList(const Sources& s)
{
    Bytes b;
    // The list opens with a header of its own type, so the first scenario is record 0 in the
    // origins, unlike the files that open with a placeholder record.
    appendRecord(b, SysScenarioHeader{});
    for (const auto& sc : s.scenarios) {
        SysScenarioData r{};
        r.scenarioNo = i16(sc.no);
        r.startYear = i16(sc.year);
        r.startMonth = i16(sc.month);
        r.startDay = i16(sc.day);
        putText(r.title, sc.title);
        appendRecord(b, r);
    }
    return b;
}

Bytes rankFile(const Sources& s, std::map<int, const TsvRow*>& origin)
{
    Bytes b;
    // An empty record takes index 0, so the first rank is record 1; idx starts at 1 to keep the
    // origins in step with the file.
    appendRecord(b, OfficialRankData{});
    int idx = 1;
    for (const auto& r : s.ranks) {
        OfficialRankData d{};
        d.rankNo = i16(r.no);
        putText(d.rankName, r.name);
        d.prestigeGain = i16(r.prestige);
        appendRecord(b, d);
        origin[idx++] = &r.row;
    }
    return b;
}

Bytes countryFile(const Sources& s, const Scenario& sc, std::map<int, const TsvRow*>& origin,
                  std::map<int, const TsvRow*>& mapOrigin)
{
    Bytes b;
    appendRecord(b, CountryFileData{});
    // Provinces and the scenario's countries are paired by position, not by number, so
    // sc.countries must have an entry for each province, in the same order.
    for (std::size_t i = 0; i < s.provinces.size(); ++i) {
        const Province& p = s.provinces[i];
        const CountryStart& c = sc.countries[i];
        CountryFileData d{};
        d.countryNo = i16(p.no);
        putText(d.name, p.name);
        // The record has room for seven neighbours. Slots past the end of the list keep 0, so a
        // province with three neighbours leaves the last four at 0.
        for (std::size_t k = 0; k < p.neighbours.size() && k < 7; ++k) d.neighbor[k].countryNo = i16(p.neighbours[k]);
        d.divideNum = i16(c.shares);
        d.btlBackNo = i16(p.background);
        d.initFiefTouryou = i16(c.fief);
        d.seaArea = p.sea ? 1 : 0;
        appendRecord(b, d);
        // One record has two source lines: the scenario's row for shares and fief holder, the
        // map's row for the rest. Both are filed under i + 1 because the placeholder is record 0.
        origin[static_cast<int>(i) + 1] = &c.row;
        mapOrigin[static_cast<int>(i) + 1] = &p.row;
    }
    return b;
}

Bytes bandFile(const Scenario& sc, std::map<int, const TsvRow*>& origin)
{
    Bytes b;
    appendRecord(b, BushidanFileData{});
    int idx = 1;
    for (const auto& s : sc.bands) {
        BushidanFileData d{};
        d.bushidanNo = i16(s.no);
        putText(d.familyName, s.family);
        putText(d.givenName, s.given);
        d.pictureNo = i16(s.picture);
        d.initStatus = i16(s.status);
        d.homeCountry = i16(s.home);
        d.initShare = i16(s.shares);
        d.initSupport = i16(s.support);
        d.birthYear = i16(s.birthYear);
        d.lifespan = i16(s.lifespan);
        d.appearYear = i16(s.appearYear);
        d.appearMonth = i16(s.appearMonth);
        d.bandPrestige = i16(s.prestige);
        d.grade = i16(s.grade);
        d.martialPrestige = i16(s.martial);
        d.leadership = i16(s.leadership);
        d.strategy = i16(s.strategy);
        // Copied column by column, so the order of the goodwill columns in the source is the order
        // in the file.
        for (int k = 0; k < kHouseColumns; ++k) d.initGoodwill[k] = i16(s.goodwill[static_cast<std::size_t>(k)]);
        d.successorBushidanNo = i16(s.successor);
        d.navy = i16(s.navy);
        d.noCallUp = i16(s.noCallUp);
        d.noCommand = i16(s.noCommand);
        d.fileValue106 = i16(s.fileValue106);
        appendRecord(b, d);
        origin[idx++] = &s.row;
    }
    return b;
}

Bytes houseFile(const Scenario& sc, std::map<int, const TsvRow*>& origin)
{
    Bytes b;
    appendRecord(b, TouryouFileData{});
    int idx = 1;
    for (const auto& h : sc.houses) {
        TouryouFileData d{};
        d.touryouNo = i16(h.no);
        putText(d.familyName, h.family);
        putText(d.givenName, h.given);
        d.unlockCount = i16(h.unlock);
        d.initHomeCountry = i16(h.home);
        d.initRank = i16(h.rank);
        d.initPrestige = i16(h.prestige);
        d.initBushidanNo = i16(h.ownBand);
        // At most three allies are stored; missing ones stay 0.
        for (std::size_t k = 0; k < h.allies.size() && k < 3; ++k) d.initAlly[k] = i16(h.allies[k]);
        d.initVassal = i16(h.vassal);
        for (int k = 0; k < kHouseColumns; ++k) d.initFriendly[k] = i16(h.friendly[static_cast<std::size_t>(k)]);
        d.initThinkType = i16(h.think);
        // Six rows of four values, with row and column kept as in the source.
        for (int g = 0; g < 6; ++g)
            for (int k = 0; k < 4; ++k)
                d.goalRank[g][k] = i16(h.goals[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)]);
        appendRecord(b, d);
        origin[idx++] = &h.row;
    }
    return b;
}

// The conversation file: no header and no placeholder record (the game adds it).
Bytes talkMessFile(const Scenario& sc, std::map<int, const TsvRow*>& origin)
{
    Bytes b;
    // Counting starts at 0 because this file has no placeholder, so the first talk row is record
    // 0.
    int idx = 0;
    for (const auto& m : sc.talk) {
        TalkMessData d{};
        d.kind = i16(m.kind);
        d.speakerOrder = i16(m.order);
        d.window = i16(m.window);
        d.key1 = i16(m.key1);
        d.key2 = i16(m.key2);
        d.variant = i16(m.variant);
        d.repeatCount = i16(m.repeat);
        d.speech.boxNo = i16(m.box);
        d.speech.faceNo = i16(m.face);
        d.speech.expressionNo = i16(m.expression);
        d.speech.effectNo = i16(m.effect);
        for (std::size_t k = 0; k < 3; ++k) putText(d.speech.line[k], m.lines[k]);
        d.nextIndex = i16(m.next);
        appendRecord(b, d);
        origin[idx++] = &m.row;
    }
    return b;
}

// The call-up answers: the placeholder record, then one record a line.
Bytes acceptMessFileBytes(const Scenario& sc, std::map<int, const TsvRow*>& origin)
{
    Bytes b;
    appendRecord(b, AcceptMessData{});
    int idx = 1;
    for (const auto& a : sc.answers) {
        AcceptMessData d{};
        d.kind = i16(a.kind);
        d.bushidanNo = i16(a.band);
        for (std::size_t k = 0; k < 3; ++k) putText(d.text[k], a.lines[k]);
        appendRecord(b, d);
        origin[idx++] = &a.row;
    }
    return b;
}

// The battle event messages: one record a line, no placeholder record, so
// that message m (the number a chain gives) stands at position m.
Bytes eventMessFileBytes(const Scenario& sc, std::map<int, const TsvRow*>& origin)
{
    Bytes b;
    int idx = 0;
    for (const auto& m : sc.battleMess) {
        MessData d{};
        // Despite its name, messNo holds a mark here: 2 for a message with a header, 1 for the
        // others. The number of a message is its position in the file.
        d.messNo = i16(m.header ? 2 : 1);
        d.kind = i16(m.kind);
        d.bushidanNo = i16(m.band);
        d.bushidanNo2 = i16(m.band2);
        d.callUpCountryFilter = i16(m.callUpCountry);
        d.btlCountryFilter = i16(m.btlCountry);
        d.turn = i16(m.turn);
        d.threshold = i16(m.threshold);
        d.percent = i16(m.percent);
        d.varIndex = i16(m.varIndex);
        d.varOp = i16(m.varOp);
        d.varValue = i16(m.varValue);
        d.flagIndex = i16(m.flagIndex);
        // The flag value is a single byte, unlike the fields around it, so it must lie between 0
        // and 255; 256 would be stored as 0.
        d.flagValue = static_cast<std::uint8_t>(m.flagValue);
        d.once = i16(m.once);
        d.nextMessNo = i16(m.next);
        for (std::size_t k = 0; k < 3; ++k) putText(d.text[k], m.lines[k]);
        d.touryouFilter = i16(m.house);
        d.moraleDelta = i16(m.morale);
        appendRecord(b, d);
        origin[idx++] = &m.row;
    }
    return b;
}

// The event variables (16-bit) and flags (bytes) that the messages set, all
// 0 at the start; index 0 is never written.
constexpr std::size_t kEventVariableNum = 16, kEventFlagNum = 16;

} // namespace

// Picks the table by field name, because a province record comes from two source lines. For a
// Country file, "name" leads to the map's row and "divideNum" to the scenario's row. The result
// points into the Sources the files were built from.
const TsvRow* Origins::find(const std::string& file, int record, const std::string& field) const
{
    // Searching backwards from position 0 is a prefix test, so a name such as
    // "neighbor[2].countryNo" counts as a map field too.
    const bool mapField =
        field.rfind("neighbor", 0) == 0 || field == "name" || field == "btlBackNo" || field == "seaArea";
    // Falling back to rows matters for files that have no map rows but share a field name. For a
    // field not from the map both passes search rows, and the second changes nothing.
    for (const auto* table : {mapField ? &mapRows : &rows, &rows}) {
        auto f = table->find(file);
        if (f == table->end()) continue;
        auto r = f->second.find(record);
        if (r != f->second.end()) return r->second;
    }
    return nullptr;
}

// Builds the common files once and the others scenario by scenario. A null origins is allowed: the
// notes then go to a local that is dropped on return, so the builders need no null checks.
FileSet buildDataFiles(const Sources& s, Origins* origins)
{
    Origins local;
    auto& o = (origins ? *origins : local).rows;
    auto& mo = (origins ? *origins : local).mapRows;
    FileSet files;
    files["sysInfo.dat"] = settingsFile(s.settings);
    files["sysInfo02.dat"] = progressFile();
    files["DAT/SysScenario.dat"] = scenarioList(s);
    for (std::size_t i = 0; i < s.scenarios.size(); ++i) {
        o["DAT/SysScenario.dat"][static_cast<int>(i)] = &s.scenarios[i].row;
    }
    // The ranks do not depend on a scenario, so they are built once, outside the loop, under
    // scenario 1's name.
    const std::string rf = scenarioFile(1, "OfficialRank");
    // Indexing creates the file's empty note table and passes it by reference. Such references
    // stay valid while other files are added, because std::map does not move its elements.
    files[rf] = rankFile(s, o[rf]);
    for (const auto& sc : s.scenarios) {
        const std::string cf = scenarioFile(sc.no, "Country");
        const std::string bf = scenarioFile(sc.no, "Character");
        const std::string hf = scenarioFile(sc.no, "Master");
        files[cf] = countryFile(s, sc, o[cf], mo[cf]);
        files[bf] = bandFile(sc, o[bf]);
        files[hf] = houseFile(sc, o[hf]);
        const std::string tf = talkFile(sc.no);
        files[tf] = talkMessFile(sc, o[tf]);
        const std::string af = acceptMessFile(sc.no);
        files[af] = acceptMessFileBytes(sc, o[af]);
        const std::string ef = eventMessFile(sc.no);
        files[ef] = eventMessFileBytes(sc, o[ef]);
        // Variables take two bytes and flags one, so these files are 32 and 16 zero bytes long.
        files[eventVariableFile(sc.no)] = Bytes(kEventVariableNum * 2, 0);
        files[eventFlagFile(sc.no)] = Bytes(kEventFlagNum, 0);
        const std::string pf = comPtnFile(sc.no);
        files[pf] = thinkFileBytes(sc.think, o[pf]);
        // The ending files are added to the set by the callee, since their number depends on how
        // many endings the chronicle names.
        buildEndingFiles(sc, files, origins ? *origins : local);
    }
    return files;
}

} // namespace datagen
