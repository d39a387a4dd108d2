/*
 * Reads a scenario's endings.tsv and chronicle.tsv into records, and later turns those records
 * into the binary ending files. The checks sit on the reading side: a bad test, number or text is
 * refused with its row, and the code after a refuse() call relies on it not returning. An
 * EndingCondition already has the layout of its file record, so writing copies its fields index by
 * index. Chronicle text stays UTF-8 in between and is converted to CP932 when written.
 */
#include "Endings.h"

#include "Build.h"
#include "Sjis.h"
#include "Sources.h"
#include "data/EndMsgData.h"
#include "data/MessData.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace datagen {

namespace {

// The tests of a condition, by their names in endings.tsv.
struct CompareTest {
    const char* name;
    int field; // the reference; the comparison code follows it
};
// A test here fills two neighbouring fields, so the numbers must leave a gap: prestige puts its
// reference in 14 and its comparison code in 15.
const CompareTest kCompareTests[] = {{"heikeDominant", 2}, {"heikeMajority", 4}, {"ownDominant", 6},
                                     {"ownMajority", 8},   {"allyDominant", 10}, {"allyMajority", 12},
                                     {"prestige", 14},     {"allies", 16},       {"hostiles", 22}};
// A test that accepts one of two words and stores 1 or 2 in a single field; 0 remains when the
// test is not given.
struct ChoiceTest {
    const char* name;
    int field;
    const char* values[2]; // values 1 and 2
};
// For example, "capital=held" stores 2 in field 18.
const ChoiceTest kChoiceTests[] = {{"capital", 18, {"notHeld", "held"}},
                                   {"largest", 19, {"no", "yes"}},
                                   {"heike", 20, {"destroyed", "standing"}},
                                   {"fujiwara", 21, {"destroyed", "standing"}}};
// The comparison codes.
const char* const kCompareOps[] = {"==", ">=", "<=", ">", "<"};

// Splits one word into name, comparison and value and stores it in c.fields. "prestige>=300" puts
// 300 in field 14 and 2 in field 15, as ">=" is the second comparison. The caller shares seen
// among the words of one row, so a second prestige test is refused even with another comparison.
void parseTest(const TsvRow& row, const std::string& word, EndingCondition& c, std::set<int>& seen)
{
    const auto at = word.find_first_of("<>=");
    if (at == std::string::npos || at == 0) refuse(row, "tests: \"" + word + "\" is not name, comparison, value");
    const std::string name = word.substr(0, at);
    const auto valueAt = word.find_first_not_of("<>=", at);
    // Takes the entire run of comparison characters, so ">=" is never mistaken for ">" followed by
    // a value.
    const std::string op = word.substr(at, valueAt == std::string::npos ? std::string::npos : valueAt - at);
    const std::string value = valueAt == std::string::npos ? "" : word.substr(valueAt);
    auto set = [&](int field, int v) {
        if (!seen.insert(field).second) refuse(row, "tests: " + name + " given twice");
        c.fields[static_cast<std::size_t>(field)] = v;
    };
    for (const auto& t : kCompareTests) {
        if (name != t.name) continue;
        for (int code = 1; code <= 5; ++code)
            if (op == kCompareOps[code - 1]) {
                set(t.field, parseInt(row, value, name, -999, 999));
                c.fields[static_cast<std::size_t>(t.field) + 1] = code;
                return;
            }
        refuse(row, "tests: " + name + " takes one of == >= <= > <, not \"" + op + "\"");
    }
    // Names not in the comparison table get here, unknown ones included, so "foo>=3" is refused
    // for its comparison before its name is looked at.
    if (op != "=") refuse(row, "tests: " + name + " takes =");
    for (const auto& t : kChoiceTests) {
        if (name != t.name) continue;
        for (int v = 1; v <= 2; ++v)
            if (value == t.values[v - 1]) return set(t.field, v);
        refuse(row, "tests: " + name + " is " + t.values[0] + " or " + t.values[1]);
    }
    // These two take a number after a single "=" and have no comparison code, so one field is
    // enough.
    if (name == "house") return set(24, parseInt(row, value, name, 1, 20));
    if (name == "fromYear") return set(25, parseInt(row, value, name, 1, 9999));
    refuse(row, "tests: no test named \"" + name + "\"");
}

// The text cell: "-" is empty; "\n" in a text of kind 2 or 3 is a line break.
std::string chronicleText(const TsvRow& row, const std::string& cellText, int kind)
{
    if (cellText == "-") return {};
    // In the other kinds a backslash followed by n is kept as two ordinary characters.
    const bool text = kind == END_MSG_LARGE_TEXT || kind == END_MSG_SMALL_TEXT;
    std::string out;
    for (std::size_t i = 0; i < cellText.size(); ++i) {
        if (text && cellText.compare(i, 2, "\\n") == 0) {
            out += '\n';
            ++i;
        } else {
            out += cellText[i];
        }
    }
    // Converted just to check it: the function returns the UTF-8 text.
    const auto sj = toCp932(out);
    if (!sj) refuse(row, "text has a character without a CP932 code");
    // The length is later stored in a signed 16-bit field, hence the limit. It is measured in
    // CP932 bytes, not UTF-8 bytes.
    if (sj->size() > 32767) refuse(row, "text is " + std::to_string(sj->size()) + " bytes, at most 32767");
    return out;
}

} // namespace

void readEndings(const std::string& dir, std::vector<EndingCondition>& out)
{
    auto t = TsvTable::read(dir + "/endings.tsv");
    for (const auto& row : t.rows()) {
        EndingCondition c;
        // Copied, because the table dies with this function while the origins later point at this
        // row.
        c.row = row;
        c.fields[0] = cellInt(t, row, "no", 1, 32767);
        // The number must equal the position, so the third row must say 3. This also needs out to
        // be empty on entry.
        if (c.fields[0] != static_cast<int>(out.size()) + 1)
            refuse(row, "no " + std::to_string(c.fields[0]) + ": conditions are numbered 1, 2, ... in file order");
        c.fields[1] = cellInt(t, row, "subject", 1, 4);
        std::set<int> seen;
        for (const auto& w : words(cell(t, row, "tests"))) parseTest(row, w, c, seen);
        c.fields[26] = cellInt(t, row, "ending", 1, kTimeLimitEnding);
        out.push_back(std::move(c));
    }
}

void readChronicle(const std::string& dir, std::vector<ChronicleRecord>& out)
{
    auto t = TsvTable::read(dir + "/chronicle.tsv");
    for (const auto& row : t.rows()) {
        ChronicleRecord r;
        r.row = row;
        // Stops at 998, one below the time limit's number, which a condition may name but a
        // chronicle may not.
        r.ending = cellInt(t, row, "ending", 1, kTimeLimitEnding - 1);
        r.kind = cellInt(t, row, "kind", 0, 8);
        r.text = chronicleText(row, cell(t, row, "text"), r.kind);
        out.push_back(std::move(r));
    }
}

// Scenario 1 gives "DAT/SCEN_01/resCondition01.dat".
std::string endingConditionFile(int scenarioNo)
{
    char name[64];
    std::snprintf(name, sizeof name, "DAT/SCEN_%02d/resCondition%02d.dat", scenarioNo, scenarioNo);
    return name;
}

// Scenario 1 with ending 7 gives "DAT/SCEN_01/MSG/endMsgDat01_007.dat".
std::string endMsgFile(int scenarioNo, int ending)
{
    char name[64];
    std::snprintf(name, sizeof name, "DAT/SCEN_%02d/MSG/endMsgDat%02d_%03d.dat", scenarioNo, scenarioNo, ending);
    return name;
}

void buildEndingFiles(const Scenario& sc, FileSet& files, Origins& origins)
{
    // The conditions after their all-zero placeholder.
    const std::string cf = endingConditionFile(sc.no);
    Bytes conditions;
    appendRecord(conditions, ResConditionData{});
    int idx = 1;
    for (const auto& c : sc.endings) {
        ResConditionData d{};
        // The casts lose nothing for conditions from readEndings, whose ranges all fit 16 bits.
        for (std::size_t k = 0; k < c.fields.size(); ++k) d.value[k] = static_cast<std::int16_t>(c.fields[k]);
        appendRecord(conditions, d);
        origins.rows[cf][idx++] = &c.row;
    }
    files[cf] = conditions;

    // One chronicle per ending, its records in table order; no placeholder.
    std::map<int, std::vector<const ChronicleRecord*>> byEnding;
    // Rows of one ending need not be adjacent in the table. An ending without rows gets no entry
    // and so no file.
    for (const auto& r : sc.chronicle) byEnding[r.ending].push_back(&r);
    for (const auto& [ending, recs] : byEnding) {
        const std::string file = endMsgFile(sc.no, ending);
        Bytes b;
        EndMsgFileHeader head{};
        head.count = static_cast<std::int16_t>(recs.size());
        appendRecord(b, head);
        for (std::size_t i = 0; i < recs.size(); ++i) {
            const std::string text = toCp932(recs[i]->text).value_or("");
            EndMsgData d{};
            d.kind = static_cast<std::int16_t>(recs[i]->kind);
            // Counts CP932 bytes without a terminator. The text follows its record directly, so
            // this length is what leads a reader to the next record.
            d.length = static_cast<std::int16_t>(text.size());
            appendRecord(b, d);
            b.insert(b.end(), text.begin(), text.end());
            origins.rows[file][static_cast<int>(i)] = &recs[i]->row;
        }
        files[file] = b;
    }
}

} // namespace datagen
