/*
 * Turns the rows of think.tsv into ComPtnData records and writes such records out as one
 * headerless run of bytes. readThink passes condition cells to ThinkReader, which resolves names
 * against the given province map and house list, and appends one ThinkRow per table row to the
 * caller's vector. thinkFileBytes takes the rows later and keeps their order, so the order of
 * lines in the table is the order in the file. A cell that cannot be resolved throws through
 * refuse, and the vector then still holds the rows read before it.
 */
#include "Think.h"

#include "Sources.h"

#include <cctype>
#include <cstdio>

namespace datagen {

// Both numbers are padded to two digits: scenario 3 gives "DAT/SCEN_03/ComPtnData03.dat".
std::string comPtnFile(int scenarioNo)
{
    char name[64];
    std::snprintf(name, sizeof name, "DAT/SCEN_%02d/ComPtnData%02d.dat", scenarioNo, scenarioNo);
    return name;
}

namespace {

// Items whose value names a province (3, 4, 5, 23) or a house head (29, 30).
bool provinceItem(int item) { return item == 3 || item == 4 || item == 5 || item == 23; }
bool houseItem(int item) { return item == 29 || item == 30; }

// Holds references only, so the province map and the house list must outlive the reader.
class ThinkReader {
public:
    ThinkReader(const std::map<std::string, int>& provinces, const std::vector<House>& houses)
        : provinces_(provinces), houses_(houses)
    {
    }

    // A number, or the name of a province.
    int province(const TsvRow& row, const std::string& word, const std::string& what) const
    {
        // The name is tried before the number, and only a word starting with a digit or '-' is
        // parsed as a number. A misspelt name is therefore refused as an unknown province and not
        // as a bad number.
        if (auto it = provinces_.find(word); it != provinces_.end()) return it->second;
        if (!word.empty() && (isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-'))
            return parseInt(row, word, what, -32768, 32767);
        refuse(row, what + ": no province named \"" + word + "\"");
    }

    // A number, or the family name of one house of the scenario.
    int house(const TsvRow& row, const std::string& word, const std::string& what) const
    {
        int found = 0, count = 0;
        for (const House& h : houses_)
            if (h.family == word) {
                found = h.no;
                ++count;
            }
        // Two houses may share a family name, so an ambiguous name is refused instead of taking
        // the last match.
        if (count > 1) refuse(row, what + ": several houses are named \"" + word + "\"; give the number");
        if (count == 1) return found;
        if (!word.empty() && (isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-'))
            return parseInt(row, word, what, -32768, 32767);
        refuse(row, what + ": no house named \"" + word + "\"");
    }

    // "target house item sign value", or "-" for a filter that is off.
    ComPtnCondition condition(const TsvRow& row, const std::string& text, const std::string& what) const
    {
        ComPtnCondition c{};
        const auto w = words(text);
        // words gives an empty list for "-" and for a blank cell, and both leave the condition all
        // zero.
        if (w.empty()) return c;
        if (w.size() != 5) refuse(row, what + " \"" + text + "\": target house item sign value, or -");
        c.target = i16(parseInt(row, w[0], what + " target", -32768, 32767));
        c.targetBossNo = i16(w[1] == "-" ? 0 : house(row, w[1], what + " house"));
        // The item has to be read before the fifth word, because it decides whether that word is a
        // province, a house or a plain number.
        c.item = i16(parseInt(row, w[2], what + " item", -32768, 32767));
        c.compSign = i16(sign(row, w[3], what + " sign"));
        if (provinceItem(c.item))
            c.baseVal = i16(province(row, w[4], what + " value"));
        else if (houseItem(c.item))
            c.baseVal = i16(house(row, w[4], what + " value"));
        else
            c.baseVal = i16(parseInt(row, w[4], what + " value", -32768, 32767));
        return c;
    }

private:
    static std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }

    // "-" none, a comparison ("==", ">=", "<=", ">", "<") or its code.
    static int sign(const TsvRow& row, const std::string& word, const std::string& what)
    {
        static const char* const kOps[] = {"==", ">=", "<=", ">", "<"};
        if (word == "-") return 0;
        // The code is the position in kOps plus one: ">=" stands at index 1 and gives 2. A word
        // that is no operator must be a number, which is passed on as it stands.
        for (int code = 1; code <= 5; ++code)
            if (word == kOps[code - 1]) return code;
        return parseInt(row, word, what, -32768, 32767);
    }

    const std::map<std::string, int>& provinces_;
    const std::vector<House>& houses_;
};

} // namespace

void readThink(const std::string& dir, const std::map<std::string, int>& provinceNames,
               const std::vector<House>& houses, std::vector<ThinkRow>& out)
{
    auto t = TsvTable::read(dir + "/think.tsv");
    const ThinkReader r(provinceNames, houses);
    for (const auto& row : t.rows()) {
        // The row is copied into the ThinkRow so that its file and line stay available after the
        // table is gone.
        ThinkRow tr;
        tr.row = row;
        ComPtnData& d = tr.data;
        d.thinkType = static_cast<std::int16_t>(cellInt(t, row, "type", -32768, 32767));
        d.rowKind = 1;
        d.major = r.condition(row, cell(t, row, "major"), "major");
        static const char* const kFilters[] = {"f1", "f2", "f3"};
        for (int k = 0; k < 3; ++k) d.filter[k] = r.condition(row, cell(t, row, kFilters[k]), kFilters[k]);
        d.command = static_cast<std::int16_t>(cellInt(t, row, "cmd", -32768, 32767));
        d.param1 = static_cast<std::int16_t>(cellInt(t, row, "p1", -32768, 32767));
        // Command 18 raises toward the province of its second parameter.
        d.param2 = static_cast<std::int16_t>(d.command == 18 ? r.province(row, cell(t, row, "p2"), "p2")
                                                             : cellInt(t, row, "p2", -32768, 32767));
        d.rate = static_cast<std::int16_t>(cellInt(t, row, "rate", -32768, 32767));
        out.push_back(std::move(tr));
    }
}

Bytes thinkFileBytes(const std::vector<ThinkRow>& rows, std::map<int, const TsvRow*>& origin)
{
    Bytes b;
    int idx = 0;
    for (const ThinkRow& r : rows) {
        appendRecord(b, r.data);
        // Maps the 0-based record index to its source row. The pointers lead into rows, so the
        // caller must keep that vector alive and unchanged while it uses origin.
        origin[idx++] = &r.row;
    }
    return b;
}

} // namespace datagen
