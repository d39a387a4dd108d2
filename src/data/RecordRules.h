#pragma once
// What the band, house-head, province and placement tables of a running game
// may hold. The scenario loaders drop a record or a value that breaks a rule
// (with a log line) and the save reader refuses a save that breaks one, so a
// game only ever holds, and saves, what a save may hold.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/CountryData.h"
#include "data/TouryouData.h"

// ---- the numbering and size of the tables

// Numbers a table's records may carry and how many records it may hold.
// Record numbers 1 and above name a record once; 0 is the placeholder (and
// an empty record), which may stand more than once.
struct TableRule {
    int highestNo;
    std::size_t maxRecords;
};

// Bands are numbered as far as their 16-bit field goes.
inline constexpr TableRule kBushidanTableRule{std::numeric_limits<std::int16_t>::max(),
                                              std::numeric_limits<std::size_t>::max()};
// House heads and provinces index fixed per-house and per-province arrays.
inline constexpr TableRule kTouryouTableRule{kTouryouMax, kTouryouMax + 1};
inline constexpr TableRule kCountryTableRule{kCountryNoLimit - 1, kCountryNoLimit};
inline constexpr TableRule kCountryPictTableRule = kCountryTableRule;

enum class RecordFault { None, Number, Repeated, Full };

// The numbers of a table, added record by record in table order.
class TableNumbers {
public:
    explicit TableNumbers(const TableRule& rule) : rule_(rule), seen_(static_cast<std::size_t>(rule.highestNo) + 1) {}

    // Takes the next record's number, or says why the record breaks the rule
    // (a refused record is not taken).
    RecordFault add(int no)
    {
        if (no < 0 || no > rule_.highestNo) return RecordFault::Number;
        if (no > 0 && seen_[static_cast<std::size_t>(no)]) return RecordFault::Repeated;
        if (count_ >= rule_.maxRecords) return RecordFault::Full;
        if (no > 0) seen_[static_cast<std::size_t>(no)] = true;
        ++count_;
        return RecordFault::None;
    }
    // A number above 0 that a record carries.
    bool has(int no) const { return no > 0 && no <= rule_.highestNo && seen_[static_cast<std::size_t>(no)]; }

private:
    TableRule rule_;
    std::vector<bool> seen_;
    std::size_t count_ = 0;
};

// Why a record is refused, as log lines and the data set's validator say it.
inline const char* recordFaultText(RecordFault f)
{
    switch (f) {
    case RecordFault::Number:
        return "outside the table's numbers";
    case RecordFault::Repeated:
        return "used by an earlier record";
    case RecordFault::Full:
        return "the table is full";
    default:
        return "";
    }
}

// A loader's test of the next record of a file: true when the table takes
// it, else the record is skipped with a log line naming the file, the record
// and its number.
bool takeRecordNo(TableNumbers& numbers, const char* file, const char* kind, std::size_t index, int no);

// ---- prestige

inline constexpr int kBasePrestigeMin = 1, kBasePrestigeMax = 100;
inline constexpr int kTempPrestigeMin = -30, kTempPrestigeMax = 99;

// A house head's prestige as every change keeps it (the placeholder and
// empty records, numbered 0, hold what their file record gives).
inline bool prestigeInRange(const TouryouData& t)
{
    return t.touryouNo <= 0 || (t.basePrestige >= kBasePrestigeMin && t.basePrestige <= kBasePrestigeMax &&
                                t.tempPrestige >= kTempPrestigeMin && t.tempPrestige <= kTempPrestigeMax);
}

// ---- fields that name another record

enum class RecordKind { House, Band, Province };

// Calls ref(kind, value, field) for every field of the record that names a
// record of another table, and stores what it returns. A value of 0 names
// none; below 0 never arises.
template <class Ref> void visitReferences(BushidanData& b, Ref&& ref)
{
    b.supportTouryou = static_cast<std::int16_t>(ref(RecordKind::House, b.supportTouryou, "supportTouryou"));
    b.homeCountry = static_cast<std::int16_t>(ref(RecordKind::Province, b.homeCountry, "homeCountry"));
    b.successorBushidanNo =
        static_cast<std::int16_t>(ref(RecordKind::Band, b.successorBushidanNo, "successorBushidanNo"));
}

template <class Ref> void visitReferences(TouryouData& t, Ref&& ref)
{
    t.ownBushidanNo = static_cast<std::int16_t>(ref(RecordKind::Band, t.ownBushidanNo, "ownBushidanNo"));
    t.homeCountry = static_cast<std::int16_t>(ref(RecordKind::Province, t.homeCountry, "homeCountry"));
    t.pursuitTarget = ref(RecordKind::House, t.pursuitTarget, "pursuitTarget");
}

template <class Ref> void visitReferences(CountryData& c, Ref&& ref)
{
    for (CountryNeighborData& n : c.neighbor)
        n.countryNo = static_cast<std::int16_t>(ref(RecordKind::Province, n.countryNo, "neighbor"));
    c.homeTouryou = static_cast<std::int16_t>(ref(RecordKind::House, c.homeTouryou, "homeTouryou"));
    c.fiefTouryou = static_cast<std::int16_t>(ref(RecordKind::House, c.fiefTouryou, "fiefTouryou"));
    c.prevFiefTouryou = static_cast<std::int16_t>(ref(RecordKind::House, c.prevFiefTouryou, "prevFiefTouryou"));
    for (CountryBushidanSlotData& s : c.bushidanSlot)
        s.bushidanNo = static_cast<std::int16_t>(ref(RecordKind::Band, s.bushidanNo, "bushidanSlot"));
}

template <class Ref> void visitReferences(UnitBushidanData& s, Ref&& ref)
{
    s.bushidanNo = ref(RecordKind::Band, s.bushidanNo, "bushidanNo");
    s.callUpCountry = ref(RecordKind::Province, s.callUpCountry, "callUpCountry");
}

template <class Ref> void visitReferences(CorpsData& c, Ref&& ref)
{
    c.ownerTouryou = ref(RecordKind::House, c.ownerTouryou, "ownerTouryou");
    c.commander = ref(RecordKind::Band, c.commander, "commander");
    visitReferences(c.commanderSlot, ref);
    for (UnitData& u : c.unit) {
        u.commander = ref(RecordKind::Band, u.commander, "unit commander");
        for (UnitBushidanData& s : u.bandSlot) visitReferences(s, ref);
    }
    c.countryNo = ref(RecordKind::Province, c.countryNo, "countryNo");
    c.targetCountryNo = ref(RecordKind::Province, c.targetCountryNo, "targetCountryNo");
    for (CallUpData& e : c.callUp) {
        e.bushidanNo = static_cast<std::int16_t>(ref(RecordKind::Band, e.bushidanNo, "callUp band"));
        e.countryNo = static_cast<std::int16_t>(ref(RecordKind::Province, e.countryNo, "callUp province"));
    }
}

// The numbers of the three tables that references name.
struct RecordNumbers {
    TableNumbers houses{kTouryouTableRule};
    TableNumbers bands{kBushidanTableRule};
    TableNumbers provinces{kCountryTableRule};

    bool exists(RecordKind kind, int no) const
    {
        switch (kind) {
        case RecordKind::House:
            return houses.has(no);
        case RecordKind::Band:
            return bands.has(no);
        case RecordKind::Province:
            return provinces.has(no);
        }
        return false;
    }
    // A reference value the tables can hold: none, or a record they have.
    bool named(RecordKind kind, int no) const { return no == 0 || exists(kind, no); }
};

// The numbers carried by the records of the three tables.
RecordNumbers recordNumbers(const std::vector<BushidanData>& bands, const std::vector<TouryouData>& houses,
                            const std::vector<CountryData>& provinces);

class GCharacterData;
class GCountryTable;

// After a new game's band, house-head and province files are loaded: every
// reference to a record that none of the three tables has is cleared to 0,
// with a log line.
void dropDanglingReferences(GCharacterData& people, GCountryTable& provinces);
