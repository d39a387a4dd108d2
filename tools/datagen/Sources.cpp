/*
 * Reads the tab-separated tables of the data set into one Sources model and stops at the first
 * fault, naming the row where there is one. Provinces come first, because the scenario tables
 * refer to them by name and those names become numbers here. Each scenario then reads the tables
 * in its own folder, and a last pass compares house names with their bands. Records keep their
 * source row, so that later checks can still point to the line. Code that follows a call to refuse
 * relies on it not returning.
 */
#include "Sources.h"

#include "Sjis.h"
#include "data/MessData.h"

#include <filesystem>
#include <map>
#include <set>

namespace datagen {

namespace {

// Checks that text can be written into a char field of fieldSize bytes (with
// its terminator) and returns it unchanged.
std::string textCell(const TsvRow& row, const std::string& text, const std::string& what, std::size_t fieldSize,
                     bool mayBeEmpty = false)
{
    if (text.empty() && !mayBeEmpty) refuse(row, what + " is empty");
    auto sj = toCp932(text);
    if (!sj) refuse(row, what + " \"" + text + "\" has a character without a CP932 code");
    // The length is measured in CP932, although the returned text stays UTF-8. Five double-byte
    // characters take 10 bytes and fit an 11-byte field with the terminator; a sixth would make 12
    // and is refused.
    if (sj->size() + 1 > fieldSize)
        refuse(row, what + " \"" + text + "\" is " + std::to_string(sj->size()) + " bytes in CP932, at most " +
                        std::to_string(fieldSize - 1) + " fit");
    return text;
}

// "40 1=99 16=30": the value toward every house head, then overrides.
std::array<int, kHouseColumns> perHouse(const TsvRow& row, const std::string& text, const std::string& what)
{
    std::array<int, kHouseColumns> out{};
    auto w = words(text);
    if (w.empty()) refuse(row, what + " is empty");
    // The first word fills all the columns and the rest overwrite single ones. "40 1=99 16=30"
    // puts 99 at index 0, 30 at index 15 and 40 in the other eighteen. If a house is named twice,
    // the later value stands.
    out.fill(parseInt(row, w[0], what, 0, 100));
    for (std::size_t i = 1; i < w.size(); ++i) {
        auto eq = w[i].find('=');
        if (eq == std::string::npos) refuse(row, what + ": \"" + w[i] + "\" is not house=value");
        // The limit is the number of columns, not kHouseLimit, because the tables have columns
        // beyond the house heads, such as 16.
        int house = parseInt(row, w[i].substr(0, eq), what + " house", 1, kHouseColumns);
        out[static_cast<std::size_t>(house - 1)] = parseInt(row, w[i].substr(eq + 1), what + " value", 0, 100);
    }
    return out;
}

int provinceByName(const std::map<std::string, int>& names, const TsvRow& row, const std::string& name,
                   const std::string& what)
{
    // 0 stands for no province, which is free for this because provinces are numbered from 1. A
    // caller that needs a real province must refuse 0 itself, as readCountries does.
    if (name == "-") return 0;
    auto it = names.find(name);
    if (it == names.end()) refuse(row, what + ": no province named \"" + name + "\"");
    return it->second;
}

// Works in two passes: the first collects all names and numbers, the second resolves the
// neighbours. A row may therefore name a neighbour that is listed further down.
void readProvinces(Sources& s)
{
    auto t = TsvTable::read(s.dir + "/provinces.tsv");
    std::map<std::string, int> names;
    std::set<int> numbers;
    for (const auto& row : t.rows()) {
        Province p;
        p.row = row;
        p.no = cellInt(t, row, "no", 1, kProvinceCount);
        if (!numbers.insert(p.no).second) refuse(row, "province number " + std::to_string(p.no) + " used twice");
        p.name = textCell(row, cell(t, row, "name"), "name", 42);
        if (!names.emplace(p.name, p.no).second) refuse(row, "province name \"" + p.name + "\" used twice");
        p.sea = cellInt(t, row, "sea", 0, 1) == 1;
        p.background = cellInt(t, row, "background", 1, 4);
        // stod throws one exception for text that is no number and another for a value out of
        // range; both become a refusal that names the row.
        try {
            p.x = std::stod(cell(t, row, "x"));
            p.y = std::stod(cell(t, row, "y"));
        } catch (const std::exception&) {
            refuse(row, "x and y must be numbers");
        }
        s.provinces.push_back(std::move(p));
    }
    // The numbers are already known to be distinct and within 1 to kProvinceCount, so the right
    // count also proves that none is missing.
    if (static_cast<int>(s.provinces.size()) != kProvinceCount)
        throw SourceError(t.file() + ": " + std::to_string(s.provinces.size()) + " provinces, the map has " +
                          std::to_string(kProvinceCount));
    const int col = t.column("neighbours");
    for (auto& p : s.provinces) {
        // The neighbours cell is taken from the row stored with the province, since the table's
        // own loop is over by now.
        for (const auto& w : words(p.row.cells[static_cast<std::size_t>(col)])) {
            int n = provinceByName(names, p.row, w, "neighbours");
            if (n == p.no) refuse(p.row, "a province is not its own neighbour");
            for (int m : p.neighbours)
                if (m == n) refuse(p.row, "neighbour \"" + w + "\" named twice");
            p.neighbours.push_back(n);
        }
        if (static_cast<int>(p.neighbours.size()) > kNeighbourMax)
            refuse(p.row, std::to_string(p.neighbours.size()) + " neighbours, at most 7");
    }
}

// Rank numbers must be unique but may have gaps here, unlike province numbers, where the fixed
// count rules gaps out.
void readRanks(Sources& s)
{
    auto t = TsvTable::read(s.dir + "/ranks.tsv");
    std::set<int> numbers;
    for (const auto& row : t.rows()) {
        Rank r;
        r.row = row;
        r.no = cellInt(t, row, "no", 1, 32767);
        if (!numbers.insert(r.no).second) refuse(row, "rank number " + std::to_string(r.no) + " used twice");
        r.name = textCell(row, cell(t, row, "name"), "name", 50);
        r.prestige = cellInt(t, row, "prestige", 0, 100);
        s.ranks.push_back(std::move(r));
    }
}

// A key that the table leaves out keeps its default from Settings, such as msgSpeed 2. A misspelt
// key is refused, so it cannot silently leave a default in force.
void readSettings(Sources& s)
{
    auto t = TsvTable::read(s.dir + "/settings.tsv");
    std::set<std::string> seen;
    for (const auto& row : t.rows()) {
        const auto& key = cell(t, row, "key");
        const auto& value = cell(t, row, "value");
        if (!seen.insert(key).second) refuse(row, "key \"" + key + "\" given twice");
        if (key == "clientWidth")
            s.settings.clientWidth = parseInt(row, value, key, 800, 1888);
        else if (key == "clientHeight")
            s.settings.clientHeight = parseInt(row, value, key, 528, 1024);
        else if (key == "msgSpeed")
            s.settings.msgSpeed = parseInt(row, value, key, 1, 4);
        else if (key == "bgmVolume")
            s.settings.bgmVolume = parseInt(row, value, key, 0, 9);
        else if (key == "seVolume")
            s.settings.seVolume = parseInt(row, value, key, 0, 9);
        else
            refuse(row, "unknown key \"" + key + "\"");
    }
}

// Needs sc.folder to be set and names to hold all the provinces. The home is resolved by name,
// while successor is only checked for its range here and not looked up among the bands.
void readBands(const Sources& s, Scenario& sc, const std::map<std::string, int>& names)
{
    auto t = TsvTable::read(s.dir + "/" + sc.folder + "/bands.tsv");
    std::set<int> numbers;
    for (const auto& row : t.rows()) {
        Band b;
        b.row = row;
        b.no = cellInt(t, row, "no", 1, 32767);
        if (!numbers.insert(b.no).second) refuse(row, "band number " + std::to_string(b.no) + " used twice");
        b.family = textCell(row, cell(t, row, "family"), "family", 11);
        b.given = textCell(row, cell(t, row, "given"), "given", 11);
        b.picture = cellInt(t, row, "picture", 0, 9999);
        b.status = cellInt(t, row, "status", 0, 1);
        b.home = provinceByName(names, row, cell(t, row, "home"), "home");
        b.shares = cellInt(t, row, "shares", 0, 100);
        b.support = cellInt(t, row, "support", 0, kHouseColumns);
        b.birthYear = cellInt(t, row, "birth", 0, 9999);
        b.lifespan = cellInt(t, row, "lifespan", 0, 200);
        b.appearYear = cellInt(t, row, "appearYear", 0, 9999);
        b.appearMonth = cellInt(t, row, "appearMonth", 0, 12);
        b.prestige = cellInt(t, row, "prestige", 0, 100);
        b.grade = cellInt(t, row, "grade", 0, 32767);
        b.martial = cellInt(t, row, "martial", 0, 32767);
        b.leadership = cellInt(t, row, "leadership", 0, 32767);
        b.strategy = cellInt(t, row, "strategy", 0, 32767);
        // The cell holds the short form that perHouse expands into one value for each house
        // column.
        b.goodwill = perHouse(row, cell(t, row, "goodwill"), "goodwill");
        b.successor = cellInt(t, row, "successor", 0, 32767);
        b.navy = cellInt(t, row, "navy", 0, 1);
        b.noCallUp = cellInt(t, row, "noCallUp", 0, 1);
        b.noCommand = cellInt(t, row, "noCommand", 0, 1);
        b.fileValue106 = cellInt(t, row, "fileValue106", 0, 100);
        sc.bands.push_back(std::move(b));
    }
}

// Needs the province names, as readBands does. ownBand is only checked for its range here;
// checkSources later looks the band up and compares the names.
void readHouses(const Sources& s, Scenario& sc, const std::map<std::string, int>& names)
{
    auto t = TsvTable::read(s.dir + "/" + sc.folder + "/houses.tsv");
    std::set<int> numbers;
    for (const auto& row : t.rows()) {
        House h;
        h.row = row;
        h.no = cellInt(t, row, "no", 1, kHouseLimit);
        if (!numbers.insert(h.no).second) refuse(row, "house number " + std::to_string(h.no) + " used twice");
        h.family = textCell(row, cell(t, row, "family"), "family", 11);
        h.given = textCell(row, cell(t, row, "given"), "given", 11);
        h.ownBand = cellInt(t, row, "ownBand", 1, 32767);
        h.home = provinceByName(names, row, cell(t, row, "home"), "home");
        h.unlock = cellInt(t, row, "unlock", 0, 99);
        h.rank = cellInt(t, row, "rank", 0, 32767);
        h.prestige = cellInt(t, row, "prestige", 0, 100);
        h.think = cellInt(t, row, "think", 0, 10);
        for (const auto& w : words(cell(t, row, "allies")))
            h.allies.push_back(parseInt(row, w, "allies", 1, kHouseLimit));
        if (h.allies.size() > 3) refuse(row, "more than three allies");
        h.vassal = cellInt(t, row, "vassal", 0, kHouseLimit);
        h.friendly = perHouse(row, cell(t, row, "friendly"), "friendly");
        const auto& goals = cell(t, row, "goals");
        // g counts the groups and start marks where the next one begins. "1 2 3 4/5 6 7 8/..."
        // fills goals[0] with 1 2 3 4 and goals[1] with 5 6 7 8.
        std::size_t g = 0, start = 0;
        for (;;) {
            auto slash = goals.find('/', start);
            auto group = words(goals.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            // Testing g before the write keeps a seventh group from running past the array. Too
            // few groups are only noticed after the loop.
            if (g >= 6 || group.size() != 4) refuse(row, "goals: six groups of four rank numbers, separated by /");
            for (std::size_t k = 0; k < 4; ++k) h.goals[g][k] = parseInt(row, group[k], "goals", 0, 32767);
            ++g;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (g != 6) refuse(row, "goals: six groups of four rank numbers, separated by /");
        sc.houses.push_back(std::move(h));
    }
}

// Rows may come in any order. They are gathered by province number and then copied out in the
// order of s.provinces, so sc.countries[i] is the state of s.provinces[i] and each province has
// exactly one entry.
void readCountries(const Sources& s, Scenario& sc, const std::map<std::string, int>& names)
{
    auto t = TsvTable::read(s.dir + "/" + sc.folder + "/countries.tsv");
    std::map<int, CountryStart> byNo;
    for (const auto& row : t.rows()) {
        CountryStart c;
        c.row = row;
        c.province = provinceByName(names, row, cell(t, row, "province"), "province");
        // A "-" is accepted by provinceByName and gives 0, but a row here must belong to a
        // province.
        if (c.province == 0) refuse(row, "province is missing");
        c.shares = cellInt(t, row, "shares", 0, 1000);
        c.fief = cellInt(t, row, "fief", 0, kHouseLimit);
        if (!byNo.emplace(c.province, c).second)
            refuse(row, "province \"" + cell(t, row, "province") + "\" listed twice");
    }
    for (const auto& p : s.provinces) {
        auto it = byNo.find(p.no);
        if (it == byNo.end()) throw SourceError(t.file() + ": province \"" + p.name + "\" is missing");
        sc.countries.push_back(it->second);
    }
}

// Reads the speeches first and links them afterwards, so that next may point forward as well as
// back. nexts gets one entry for each speech and shares its index with sc.talk.
void readTalk(const Sources& s, Scenario& sc)
{
    auto t = TsvTable::read(s.dir + "/" + sc.folder + "/talk.tsv");
    std::map<std::string, int> ids; // id -> 1-based position
    std::vector<std::string> nexts;
    for (const auto& row : t.rows()) {
        TalkSpeech m;
        m.row = row;
        const std::string& id = cell(t, row, "id");
        if (id != "-") {
            // The speech is not yet in sc.talk, so its 1-based position is the current size plus
            // one. "+" cannot be an id because the next column uses it for the following line.
            if (id == "+" || !ids.emplace(id, static_cast<int>(sc.talk.size()) + 1).second)
                refuse(row, "id \"" + id + "\" used twice or reserved");
            m.id = id;
        }
        m.kind = cellInt(t, row, "kind", 1, 32767);
        m.variant = cellInt(t, row, "variant", 0, 32767);
        m.order = cellInt(t, row, "order", 1, 2);
        m.window = cellInt(t, row, "window", 0, 1);
        m.key1 = cellInt(t, row, "key1", 0, 32767);
        m.key2 = cellInt(t, row, "key2", 0, 32767);
        m.repeat = cellInt(t, row, "repeat", 0, 32767);
        m.box = cellInt(t, row, "box", 0, 8);
        m.face = cellInt(t, row, "face", 0, 9999);
        m.expression = cellInt(t, row, "expr", 0, 99);
        m.effect = cellInt(t, row, "effect", 0, 6);
        for (int k = 0; k < 3; ++k) {
            const std::string col = "line" + std::to_string(k + 1);
            const std::string& text = cell(t, row, col);
            // "-" marks an unused line and is stored as empty text. The 33-byte field leaves 32
            // bytes for text, or 16 double-byte characters.
            m.lines[static_cast<std::size_t>(k)] = text == "-" ? "" : textCell(row, text, col, 33, true);
        }
        nexts.push_back(cell(t, row, "next"));
        sc.talk.push_back(std::move(m));
    }
    // "-" ends the conversation, "+" goes on with the next line, anything else names an id.
    for (std::size_t i = 0; i < sc.talk.size(); ++i) {
        TalkSpeech& m = sc.talk[i];
        const std::string& n = nexts[i];
        if (n == "-") continue;
        if (n == "+") {
            if (i + 1 >= sc.talk.size()) refuse(m.row, "next \"+\" on the last line");
            // i counts from 0 and next from 1, so the speech after index 4 is number 6.
            m.next = static_cast<int>(i) + 2;
            continue;
        }
        auto it = ids.find(n);
        if (it == ids.end()) refuse(m.row, "next: no speech with id \"" + n + "\"");
        m.next = it->second;
    }
}

// An answer refers to its band by number, with 0 for any band, and the number is only checked for
// its range here.
void readAnswers(const Sources& s, Scenario& sc)
{
    auto t = TsvTable::read(s.dir + "/" + sc.folder + "/answers.tsv");
    for (const auto& row : t.rows()) {
        Answer a;
        a.row = row;
        a.kind = cellInt(t, row, "kind", 1, 2);
        a.band = cellInt(t, row, "band", 0, 32767);
        for (int k = 0; k < 3; ++k) {
            const std::string col = "line" + std::to_string(k + 1);
            const std::string& text = cell(t, row, col);
            a.lines[static_cast<std::size_t>(k)] = text == "-" ? "" : textCell(row, text, col, kMessLineSize, true);
        }
        sc.answers.push_back(std::move(a));
    }
}

// "-" for none, else the words of a cell as numbers: "1 0 5" (variable 1 set to 5).
std::vector<int> numberWords(const TsvRow& row, const std::string& text, const std::string& what, std::size_t count)
{
    std::vector<int> out;
    const auto w = words(text);
    if (w.empty()) return out;
    // The result is either empty or exactly count numbers long, so callers test for empty and then
    // index it without another size check.
    if (w.size() != count) refuse(row, what + " \"" + text + "\": " + std::to_string(count) + " numbers or -");
    for (const auto& word : w) out.push_back(parseInt(row, word, what, -32768, 32767));
    return out;
}

// Links messages in two passes like readTalk, but next has no "+" form here: a follow-up is named
// by its id, and "-" leaves next at 0.
void readBattleMess(const Sources& s, Scenario& sc, const std::map<std::string, int>& names)
{
    auto t = TsvTable::read(s.dir + "/" + sc.folder + "/battlemess.tsv");
    std::map<std::string, int> ids; // id -> 1-based position
    std::vector<std::string> nexts;
    for (const auto& row : t.rows()) {
        BattleMess m;
        m.row = row;
        const std::string& id = cell(t, row, "id");
        if (id != "-") {
            if (!ids.emplace(id, static_cast<int>(sc.battleMess.size()) + 1).second)
                refuse(row, "id \"" + id + "\" used twice");
            m.id = id;
        }
        m.kind = cellInt(t, row, "kind", 0, 999);
        m.band = cellInt(t, row, "band", -2, 32767);
        m.band2 = cellInt(t, row, "band2", 0, 32767);
        m.callUpCountry = provinceByName(names, row, cell(t, row, "callup"), "callup");
        m.btlCountry = provinceByName(names, row, cell(t, row, "field"), "field");
        m.turn = cellInt(t, row, "turn", -1, 32767);
        m.threshold = cellInt(t, row, "threshold", 0, 32767);
        m.percent = cellInt(t, row, "percent", 0, 100);
        m.once = cellInt(t, row, "once", 0, 1);
        m.house = cellInt(t, row, "house", 0, kHouseLimit);
        m.morale = cellInt(t, row, "morale", -100, 100);
        // "1 0 5" sets varIndex 1, varOp 0 and varValue 5; when the cell has no numbers, all three
        // stay 0.
        if (auto v = numberWords(row, cell(t, row, "var"), "var (index op value)", 3); !v.empty()) {
            m.varIndex = v[0];
            m.varOp = v[1];
            m.varValue = v[2];
        }
        if (auto f = numberWords(row, cell(t, row, "flag"), "flag (index value)", 2); !f.empty()) {
            m.flagIndex = f[0];
            m.flagValue = f[1];
            // numberWords accepts -32768 to 32767, so the narrower range of the flag value has to
            // be checked separately.
            if (m.flagValue < 0 || m.flagValue > 255)
                refuse(row, "flag value " + std::to_string(m.flagValue) + " is not a byte");
        }
        m.header = cellInt(t, row, "header", 0, 1) == 1;
        for (int k = 0; k < 3; ++k) {
            const std::string col = "line" + std::to_string(k + 1);
            const std::string& text = cell(t, row, col);
            m.lines[static_cast<std::size_t>(k)] = text == "-" ? "" : textCell(row, text, col, kMessLineSize, true);
        }
        nexts.push_back(cell(t, row, "next"));
        sc.battleMess.push_back(std::move(m));
    }
    // "-" for no follow-up, else the id of the message that follows.
    for (std::size_t i = 0; i < sc.battleMess.size(); ++i) {
        if (nexts[i] == "-") continue;
        auto it = ids.find(nexts[i]);
        if (it == ids.end()) refuse(sc.battleMess[i].row, "next: no message with id \"" + nexts[i] + "\"");
        // ids already holds 1-based positions, so the value is stored as it is.
        sc.battleMess[i].next = it->second;
    }
}

// Must run after readProvinces, whose names are turned into a lookup map here and handed to the
// readers that resolve them.
void readScenarios(Sources& s)
{
    auto t = TsvTable::read(s.dir + "/scenarios.tsv");
    std::map<std::string, int> names;
    for (const auto& p : s.provinces) names.emplace(p.name, p.no);
    for (const auto& row : t.rows()) {
        Scenario sc;
        sc.row = row;
        sc.no = cellInt(t, row, "no", 1, kScenarioMax);
        // The number must match the row's place in the list, which rules out gaps, repeats and a
        // different order at once: a third row numbered 4 is refused because 3 is due.
        if (sc.no != static_cast<int>(s.scenarios.size()) + 1)
            refuse(row, "scenario " + std::to_string(sc.no) + " must be listed as number " +
                            std::to_string(s.scenarios.size() + 1) + " (scenario k stands at index k-1)");
        sc.year = cellInt(t, row, "year", 1, 9999);
        sc.month = cellInt(t, row, "month", 1, 12);
        sc.day = cellInt(t, row, "day", 1, 31);
        sc.title = textCell(row, cell(t, row, "title"), "title", 104);
        sc.folder = cell(t, row, "folder");
        // Checked here so that a wrong folder is reported on its own row in scenarios.tsv, before
        // the readers below look for tables inside it.
        if (sc.folder.empty() || !std::filesystem::is_directory(s.dir + "/" + sc.folder))
            refuse(row, "folder \"" + sc.folder + "\" does not exist");
        readCountries(s, sc, names);
        readBands(s, sc, names);
        readHouses(s, sc, names);
        readTalk(s, sc);
        readAnswers(s, sc);
        readBattleMess(s, sc, names);
        // Comes after readHouses because it is given the houses of this scenario.
        readThink(s.dir + "/" + sc.folder, names, sc.houses, sc.think);
        readEndings(s.dir + "/" + sc.folder, sc.endings);
        readChronicle(s.dir + "/" + sc.folder, sc.chronicle);
        s.scenarios.push_back(std::move(sc));
    }
    if (s.scenarios.empty()) throw SourceError(t.file() + ": no scenario");
}

} // namespace

// Provinces have to be loaded before the scenarios, and checkSources needs the finished bands and
// houses. Ranks and settings depend on no other table here.
Sources loadSources(const std::string& dir)
{
    Sources s;
    s.dir = dir;
    readProvinces(s);
    readRanks(s);
    readSettings(s);
    readScenarios(s);
    checkSources(s);
    return s;
}

void checkSources(const Sources& s)
{
    // The rules that need more than one table are checked on the records the
    // sources make (Validate.cpp); what stays here is what only the sources
    // can tell: names that must agree between two tables.
    for (const auto& sc : s.scenarios) {
        for (const auto& h : sc.houses) {
            const Band* own = nullptr;
            // readBands refuses repeated numbers, so at most one band matches.
            for (const auto& b : sc.bands)
                if (b.no == h.ownBand) own = &b;
            if (!own) refuse(h.row, "own band " + std::to_string(h.ownBand) + " is not in bands.tsv");
            // A house head's name is written in both houses.tsv and bands.tsv. The two must agree
            // exactly, and the refusal names both lines, since either could hold the slip.
            if (own->family != h.family || own->given != h.given)
                refuse(h.row, "names " + h.family + " " + h.given + " differ from those of the own band (" +
                                  own->family + " " + own->given + ", " + own->row.file + ":" +
                                  std::to_string(own->row.line) + ")");
        }
    }
}

} // namespace datagen
