// The rules of a scenario's think rows: codes the think search knows, the
// provinces and houses they name, and conditions that list what the row's
// command acts on.
#include "Sjis.h"
#include "Think.h"
#include "Validate.h"
#include "data/CountryData.h"
#include "data/TouryouData.h"

#include <cstring>
#include <deque>
#include <map>
#include <set>

namespace datagen {

namespace {

constexpr int kHopListMax = 15; // the hop list goes no further

// The candidate list a condition leaves, by the block it is evaluated in.
enum class Lists { None, Provinces, Houses, OwnArmies, OtherArmies };

// Where a condition is evaluated: the major condition or filter 1..3, and its subject.
enum class Subject { Own, Specific, Any, Neutral };

// The same item can leave a different list in the major condition and in each filter, so the
// position and the subject travel together through listOf and ownCourtTest.
struct Place {
    int filter; // 0 the major condition, 1..3 the filters
    Subject subject;
};

// Target 2 splits on the house number: with targetBossNo 5 it is that house, with 0 it is any
// house. Target 3 ends as Neutral, and so would an unknown target, which is why row skips those
// before it calls this.
Place placeOf(int filter, const ComPtnCondition& c)
{
    Subject s = Subject::Neutral;
    if (c.target == 1) s = Subject::Own;
    if (c.target == 2) s = c.targetBossNo > 0 ? Subject::Specific : Subject::Any;
    return {filter, s};
}

// Numbers outside 1..43 count as scalars too, so an item that row has already reported still gets
// a defined answer in listOf and comparedItem.
bool scalarItem(int item)
{
    return item < 1 || item > 43 || item == 1 || item == 2 || (item >= 6 && item <= 9) || (item >= 11 && item <= 14);
}

// The list an item builds in its block. Scalars and yes/no tests build none;
// the major condition for any house head lists the house heads that match.
Lists listOf(Place p, int item, int baseVal)
{
    // The order of the tests carries meaning. The major condition for any house is settled
    // completely in the first block, so further down "any" can only mean a filter, and the scalars
    // are gone before the switch.
    const bool major = p.filter == 0, f1 = p.filter == 1;
    const Subject s = p.subject;
    const bool own = s == Subject::Own, spec = s == Subject::Specific, any = s == Subject::Any;
    const bool neutral = s == Subject::Neutral;
    if (f1 && neutral) return Lists::None; // filter 1 for the neutral forces never holds
    if (major && any) {
        // With a province named in baseVal the condition lists houses; without one it lists
        // nothing.
        if (item >= 3 && item <= 5) return baseVal > 0 ? Lists::Houses : Lists::None;
        if (item == 10 || item == 17 || (item >= 31 && item <= 40)) return Lists::Provinces;
        if (item == 16 || item == 20 || item == 21 || item == 42 || item == 43) return Lists::OtherArmies;
        // Items 27 and 28 list houses whatever baseVal holds; 29 and 30 do so only while baseVal
        // names no house.
        if (item >= 27 && item <= 30) return item >= 29 && baseVal > 0 ? Lists::None : Lists::Houses;
        if (item == 22 || item == 23 || item == 24 || item == 25 || item == 26 || item == 41) return Lists::None;
        return Lists::Houses; // 18 and every scalar: the house heads that meet it
    }
    if (scalarItem(item) || item == 23 || item == 24 || item == 25 || item == 26 || item == 41) return Lists::None;
    if (item >= 31 && item <= 34) return Lists::Provinces;
    // Unlike items 31 to 34 above, these list no provinces for the neutral forces.
    if (item >= 35 && item <= 40) return neutral ? Lists::None : Lists::Provinces;
    switch (item) {
    case 3:
    case 4:
    case 5:
        // The major condition lists provinces only while baseVal names none. Among the filters
        // only filter 1 for the own house lists them, and there baseVal plays no part.
        if (major) return !any && baseVal <= 0 ? Lists::Provinces : Lists::None;
        return f1 && own ? Lists::Provinces : Lists::None;
    case 10:
        // What remains is the major condition, filter 1 for the own or a specific house, and
        // filters 2 and 3 for the own house or the neutral forces. Item 17 below comes to the same
        // cases.
        return (f1 && any) || (!major && !f1 && (spec || any)) ? Lists::None : Lists::Provinces;
    case 15:
    case 16:
    case 19:
        // Only the major condition and filter 1 get past this line, and only for the own or a
        // specific house.
        if (!(major || f1) || neutral || any) return Lists::None;
        if (item == 15) return Lists::Provinces;
        if (item == 19) return Lists::OtherArmies;
        // The one place that yields OwnArmies. Commands 2 and 3 depend on it, so a row using them
        // needs item 16 for the own house in the major condition or filter 1.
        return own ? Lists::OwnArmies : Lists::OtherArmies;
    case 17:
        return any || (!major && !f1 && spec) ? Lists::None : Lists::Provinces;
    case 18:
        // The position decides most here: the major condition lists houses for the own house,
        // filter 1 for the own or any house, filter 2 for all but the neutral forces, and filter 3
        // for any house only.
        if (major) return own ? Lists::Houses : Lists::None;
        if (neutral) return Lists::None;
        if (f1) return spec ? Lists::None : Lists::Houses;
        return p.filter == 2 || any ? Lists::Houses : Lists::None;
    case 20:
    case 21:
    case 22:
        return !major && any ? Lists::None : Lists::OtherArmies;
    case 27:
    case 28:
        // A major condition for any house has returned above, so here only a filter for any house
        // lists the houses.
        return !major && any ? Lists::Houses : Lists::None;
    case 29:
    case 30:
        // A baseVal above 0 names one house, so nothing is left to list.
        return baseVal > 0 || (!major && !f1 && any) ? Lists::None : Lists::Houses;
    case 42:
    case 43:
        if (neutral || (!major && !f1 && any) || (major && own)) return Lists::None;
        return Lists::OtherArmies;
    default:
        return Lists::None;
    }
}

// Items compared with the sign and value (the others test or list without them).
bool comparedItem(int item)
{
    // Built once, on first use. row asks for a comparison sign of 1..5 only where this answers
    // yes; for the other items the field is left unchecked.
    static const std::set<int> kCompared = {10, 16, 17, 18, 21, 24, 35, 36, 37, 38, 39, 40, 41, 42, 43};
    return scalarItem(item) || kCompared.count(item) > 0;
}

// The court test of item 28 reads the thinking house head's own standing here.
bool ownCourtTest(Place p)
{
    // True also for a major condition on a specific house or the neutral forces, and for filters 2
    // and 3 on the neutral forces. Filter 1 on the neutral forces is not among them.
    if (p.subject == Subject::Own) return true;
    if (p.filter == 0) return p.subject != Subject::Any;
    return p.filter >= 2 && p.subject == Subject::Neutral;
}

// Filters are counted from 1 here but indexed from 0 in the record, so filter 1 is reported as
// filter[0].
std::string conditionName(int filter)
{
    return filter == 0 ? std::string("major") : "filter[" + std::to_string(filter - 1) + "]";
}

// Checks the think rows of one scenario against its provinces and houses. The constructor turns
// the two tables into lookups, check gathers what must be known about all rows together, and row
// then tests each row on its own. In a row the conditions are read first, to work out through
// listOf which lists they leave, and the command is judged by those lists afterwards.
class ThinkRules {
public:
    ThinkRules(const std::string& file, const std::vector<CountryFileData>& countries,
               const std::vector<TouryouFileData>& houses, std::vector<Issue>& out)
        : file_(file), out_(out)
    {
        // The province is found by name, compared in CP932 as the file stores it. If none bears
        // the name, capital_ stays 0 and no row can meet the rule for commands 10 and 11.
        const std::string yamashiro = toCp932("山城").value_or("");
        for (std::size_t i = 1; i < countries.size(); ++i) {
            if (countries[i].countryNo <= 0) continue;
            provinces_.insert(countries[i].countryNo);
            if (std::string(countries[i].name, ::strnlen(countries[i].name, sizeof countries[i].name)) == yamashiro)
                capital_ = countries[i].countryNo;
        }
        for (std::size_t i = 1; i < houses.size(); ++i)
            if (houses[i].touryouNo > 0) houseTypes_[houses[i].touryouNo] = houses[i].initThinkType;
    }

    void check(const std::vector<ComPtnData>& rows)
    {
        // Gathered over all rows before any is tested, because a row may switch to a type whose
        // rows come later in the file.
        std::set<int> switchedTo, withRows;
        for (const ComPtnData& r : rows) {
            withRows.insert(r.thinkType);
            if (r.command == 13) switchedTo.insert(r.param1);
        }
        std::set<int> carried;
        for (const auto& [no, type] : houseTypes_) carried.insert(type);
        // A type of 0 or below needs no rows. The issue gets record -1, as it concerns the file
        // and not one of its rows.
        for (const auto& [no, type] : houseTypes_)
            if (type > 0 && !withRows.count(type))
                fail(-1, "house " + std::to_string(no), "thinkType",
                     "think type " + std::to_string(type) + " of house " + std::to_string(no) + " has no rows");
        // Issues carry the index from 0, while the text names the row from 1: index 4 is "row 5".
        for (std::size_t i = 0; i < rows.size(); ++i) row(static_cast<int>(i), rows[i], carried, switchedTo, withRows);
    }

private:
    void fail(int rec, const std::string& what, const std::string& field, const std::string& message)
    {
        out_.push_back({file_, rec, what, field, message});
    }

    void range(int rec, const std::string& what, const std::string& field, int v, int lo, int hi)
    {
        if (v < lo || v > hi)
            fail(rec, what, field, std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    }

    void row(int i, const ComPtnData& r, const std::set<int>& carried, const std::set<int>& switchedTo,
             const std::set<int>& withRows)
    {
        const std::string what = "row " + std::to_string(i + 1);
        range(i, what, "thinkType", r.thinkType, 1, 10);
        // The range is tested again so that a type outside 1..10 is reported once, by the line
        // above, and not also as one that nobody uses.
        if (r.thinkType >= 1 && r.thinkType <= 10 && !carried.count(r.thinkType) && !switchedTo.count(r.thinkType))
            fail(i, what, "thinkType",
                 "no house carries think type " + std::to_string(r.thinkType) + " and no command 13 switches to it");
        range(i, what, "rowKind", r.rowKind, 1, 1);
        static const std::uint8_t kZero[sizeof r.reserved] = {};
        if (std::memcmp(r.reserved, kZero, sizeof kZero) != 0) fail(i, what, "reserved", "must be zero");
        range(i, what, "command", r.command, 1, 19);
        range(i, what, "rate", r.rate, 1, 100);

        // The conditions in the order the search takes them, and the lists they leave.
        std::set<Lists> built;
        // Holds the last army list only: a later condition that lists armies replaces an earlier
        // one. Provinces and houses are gathered in built instead, where the order does not
        // matter.
        Lists armies = Lists::None;
        int armyItem = 0;
        bool ownUnrecognised = false, ownHoldsCapital = false, predicts = false;
        for (int k = 0; k < 4; ++k) {
            const ComPtnCondition c = k == 0 ? r.major : r.filter[k - 1];
            const std::string name = conditionName(k);
            // A filter may have target 0, which leaves it unused; the major condition must have a
            // subject.
            range(i, what, name + ".target", c.target, k == 0 ? 1 : 0, 3);
            // Skips unused filters silently and bad targets after their report, so placeOf sees
            // only 1..3.
            if (c.target < 1 || c.target > 3) continue;
            const Place p = placeOf(k, c);
            range(i, what, name + ".item", c.item, 0, 43);
            if (comparedItem(c.item)) range(i, what, name + ".compSign", c.compSign, 1, 5);
            if (c.target == 2 && c.targetBossNo > 0 && !houseTypes_.count(c.targetBossNo))
                fail(i, what, name + ".targetBossNo", "no house " + std::to_string(c.targetBossNo));
            // For items 3 to 5 a baseVal of 0 or below names no province and is allowed; only a
            // number above 0 is looked up.
            const bool provinceValue = c.item >= 3 && c.item <= 5;
            if (provinceValue && c.baseVal > 0 && !provinces_.count(c.baseVal))
                fail(i, what, name + ".baseVal", "no province " + std::to_string(c.baseVal));
            if ((c.item == 29 || c.item == 30) && c.baseVal > 0 && !houseTypes_.count(c.baseVal))
                fail(i, what, name + ".baseVal", "no house " + std::to_string(c.baseVal));
            if (c.item == 23) {
                // The place is tested first, and the province only if the place is right. Unlike
                // items 3 to 5, item 23 does not accept 0, since it always needs its province.
                if (k != 0 || p.subject != Subject::Own)
                    fail(i, what, name + ".item", "item 23 tests only in the major condition for the own house");
                else if (!provinces_.count(c.baseVal))
                    fail(i, what, name + ".baseVal",
                         "item 23 names a province; no province " + std::to_string(c.baseVal));
            }
            if (k == 1 && c.item == 13) fail(i, what, name + ".item", "filter 1 never measures item 13");
            predicts = predicts || c.item == 24 || c.item == 41;
            ownUnrecognised = ownUnrecognised || (c.item == 28 && ownCourtTest(p));
            // The test capital_ > 0 keeps a baseVal of 0 from matching when no province of that
            // name was found.
            ownHoldsCapital =
                ownHoldsCapital || (k == 0 && p.subject != Subject::Any && p.subject != Subject::Specific &&
                                    (c.item == 3 || c.item == 4) && capital_ > 0 && c.baseVal == capital_);
            const Lists l = listOf(p, c.item, c.baseVal);
            // Lists::None gets in as well but does no harm: the command rules ask only for Houses
            // and Provinces.
            built.insert(l);
            if (l == Lists::OwnArmies || l == Lists::OtherArmies) {
                armies = l;
                armyItem = c.item;
            }
        }

        const int cmd = r.command;
        if ((cmd == 1 || (cmd >= 14 && cmd <= 18)) && r.param1 < 0)
            fail(i, what, "param1",
                 "command " + std::to_string(cmd) +
                     " calls up from param1 + 0..3 provinces: " + std::to_string(r.param1) + " is below 0");
        // Tested apart from the command, as items 24 and 41 use param1 whatever the command is.
        // One negative param1 can therefore give two issues.
        if (predicts && r.param1 < 0)
            fail(i, what, "param1",
                 "items 24 and 41 count param1 + 2 provinces: " + std::to_string(r.param1) + " is below 0");
        // Any type that has at least one row will do, even if no house starts with it.
        if (cmd == 13 && !withRows.count(r.param1))
            fail(i, what, "param1",
                 "command 13 switches to think type " + std::to_string(r.param1) + ", which has no rows");
        if (cmd == 18 && !provinces_.count(r.param2))
            fail(i, what, "param2", "command 18 raises toward a province; no province " + std::to_string(r.param2));
        // The last army item decides. With item 16 for the own house in filter 1 and item 20 for
        // the own house in filter 2, the list left is OtherArmies and command 2 fails; if item 20
        // stands in the major condition instead, it passes.
        if ((cmd == 2 || cmd == 3) && armies != Lists::OwnArmies)
            fail(i, what, "command",
                 "command " + std::to_string(cmd) +
                     " acts on the own armies: list them by item 16 for the own house, "
                     "after every other army item");
        // Item 16 is refused even where it lists the armies of another house, hence the test of
        // armyItem besides that of the list.
        if ((cmd == 14 || cmd == 15 || cmd == 17) && (armies == Lists::None || armyItem == 16))
            fail(i, what, "command",
                 "command " + std::to_string(cmd) + " counters the armies listed: list them by an item other than 16");
        // One condition that lists houses is enough, in whatever position, and a later list of
        // another sort does not take it away.
        if ((cmd == 4 || cmd == 5 || cmd == 6 || cmd == 9) && !built.count(Lists::Houses))
            fail(i, what, "command", "command " + std::to_string(cmd) + " acts on the house heads listed: none are");
        if ((cmd == 1 || cmd == 7) && !built.count(Lists::Provinces))
            fail(i, what, "command", "command " + std::to_string(cmd) + " acts on the provinces listed: none are");
        if (cmd == 8 && !ownUnrecognised)
            fail(i, what, "command",
                 "command 8 asks for recognition: test that the own house is not recognised (item 28)");
        // Looks only at what the major condition tests; the same item in a filter does not count.
        if ((cmd == 10 || cmd == 11) && !ownHoldsCapital)
            fail(i, what, "command",
                 "command " + std::to_string(cmd) +
                     " is for the holder of 山城: test it in the major condition "
                     "(item 3 or 4 on 山城)");
    }

    // A copy, unlike out_, which refers to the caller's list and must outlive this object.
    std::string file_;
    std::vector<Issue>& out_;
    std::set<int> provinces_;
    std::map<int, int> houseTypes_; // house number: think type at the start
    // 0 stands for "not found"; real province numbers are above 0.
    int capital_ = 0;
};

} // namespace

// Reports a missing file and stops there, but goes on after a wrong size or too many rows, so the
// rows that can be read are still checked. An empty file passes the size rule and is caught by
// check if a house has a think type above 0.
void validateThink(const FileSource& files, int scenarioNo, const std::vector<CountryFileData>& countries,
                   const std::vector<TouryouFileData>& houses, std::vector<Issue>& out)
{
    const std::string file = comPtnFile(scenarioNo);
    auto bytes = files(file);
    if (!bytes) {
        out.push_back({file, -1, "", "", "missing"});
        return;
    }
    if (bytes->size() % sizeof(ComPtnData) != 0)
        out.push_back(
            {file, -1, "", "", "size " + std::to_string(bytes->size()) + " is not a whole number of 64-byte rows"});
    // Rounds down, so a partial last row is dropped: 130 bytes give two rows of 64.
    std::vector<ComPtnData> rows(bytes->size() / sizeof(ComPtnData));
    if (rows.size() > static_cast<std::size_t>(kComPtnRowMax))
        out.push_back(
            {file, -1, "", "", std::to_string(rows.size()) + " rows; the game reads " + std::to_string(kComPtnRowMax)});
    if (!rows.empty()) std::memcpy(rows.data(), bytes->data(), rows.size() * sizeof(ComPtnData));
    ThinkRules(file, countries, houses, out).check(rows);
}

// Measures the distance between every pair of provinces by a breadth-first search from each one in
// turn, and reports the first pair that is out of reach or too far apart.
void validateHopDiameter(const std::string& file, const std::vector<CountryFileData>& countries,
                         std::vector<Issue>& out)
{
    // Links are taken as each province lists them, in one direction. If 1 lists 2 but 2 does not
    // list 1, only the way from 1 to 2 exists.
    std::map<int, std::vector<int>> next;
    for (std::size_t i = 1; i < countries.size(); ++i)
        if (countries[i].countryNo > 0)
            for (const auto& n : countries[i].neighbor)
                if (n.countryNo > 0) next[countries[i].countryNo].push_back(n.countryNo);
    for (std::size_t i = 1; i < countries.size(); ++i) {
        const int from = countries[i].countryNo;
        if (from <= 0) continue;
        // Serves as distance table and as the mark of visited provinces at once; the start is in
        // it with 0 hops, so it is not queued again.
        std::map<int, int> hops{{from, 0}};
        std::deque<int> queue{from};
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            // emplace adds a province only the first time it is met. As the queue is first in,
            // first out, that first time is by a shortest way: in a chain 1-2-3 started from 1,
            // province 2 gets 1 and province 3 gets 2. Later meetings change nothing, which also
            // ends the search on maps with cycles.
            for (int n : next[at])
                if (hops.emplace(n, hops[at] + 1).second) queue.push_back(n);
        }
        for (std::size_t j = 1; j < countries.size(); ++j) {
            const int to = countries[j].countryNo;
            if (to <= 0) continue;
            auto h = hops.find(to);
            // The test for end must come first, as h->second does not exist for a province never
            // reached. A distance of 15 passes and 16 is reported.
            if (h == hops.end() || h->second > kHopListMax) {
                out.push_back(
                    {file, static_cast<int>(i), "province " + std::to_string(from), "neighbor",
                     "province " + std::to_string(to) +
                         (h == hops.end() ? " cannot be reached" : " is " + std::to_string(h->second) + " hops away") +
                         "; the hop list reaches " + std::to_string(kHopListMax)});
                return; // one pair tells the map is too wide
            }
        }
    }
}

} // namespace datagen
