/*
 * Applies the table rules to records: it refuses record numbers that break them and clears
 * references that name no record. takeRecordNo judges one record at a time against the numbers
 * taken so far, while dropDanglingReferences needs all three tables filled, since it gathers their
 * numbers first and then checks each record against them. Both write a log line for what they
 * refuse or clear.
 */
#include "data/RecordRules.h"

#include <string>

#include "data/DataLog.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"

namespace {

const char* kindText(RecordKind kind)
{
    switch (kind) {
    case RecordKind::House:
        return "house";
    case RecordKind::Band:
        return "band";
    case RecordKind::Province:
        return "province";
    }
    return "";
}

} // namespace

bool takeRecordNo(TableNumbers& numbers, const char* file, const char* kind, std::size_t index, int no)
{
    // A successful add marks the number, so a second call for the same record would report it as
    // repeated if it is above 0.
    const RecordFault f = numbers.add(no);
    if (f == RecordFault::None) return true;
    dataLog(std::string(file) + ": record " + std::to_string(index) + " has " + kind + " number " + std::to_string(no) +
            " (" + recordFaultText(f) + "), skipped");
    return false;
}

RecordNumbers recordNumbers(const std::vector<BushidanData>& bands, const std::vector<TouryouData>& houses,
                            const std::vector<CountryData>& provinces)
{
    RecordNumbers n;
    // Results of add are ignored: a repeated number is already marked, and one out of range can
    // never be named.
    for (const BushidanData& b : bands) n.bands.add(b.bushidanNo);
    for (const TouryouData& t : houses) n.houses.add(t.touryouNo);
    for (const CountryData& c : provinces) n.provinces.add(c.countryNo);
    return n;
}

void dropDanglingReferences(GCharacterData& people, GCountryTable& provinces)
{
    // Gathered once for all three loops; this stays valid because clearing changes reference
    // fields, not the records' own numbers.
    const RecordNumbers numbers = recordNumbers(people.bushidanList(), people.touryouList(), provinces.countryList());
    // Visits one record's references, clearing those that name nothing; true when one was cleared.
    auto clear = [&numbers](auto& record, const char* file, const char* kind, int no) {
        bool cleared = false;
        // visitReferences stores what this returns: the value itself keeps the reference, 0 clears
        // it. A band with homeCountry 12 and no province 12 ends with 0.
        visitReferences(record, [&](RecordKind k, int value, const char* field) {
            if (numbers.named(k, value)) return value;
            dataLog(std::string(file) + ": " + kind + " " + std::to_string(no) + " names " + kindText(k) + " " +
                    std::to_string(value) + " in " + field + ", which no record has; cleared");
            cleared = true;
            return 0;
        });
        return cleared;
    };
    for (int i = 0; i < people.getBushidanNum(); ++i) {
        BushidanData b = people.getBushidanDataByIndex(i);
        // The record is a copy, so a cleared reference takes effect only when stored back.
        if (clear(b, "Character", "band", b.bushidanNo)) people.setBushidanDataByIndex(i, b);
    }
    for (int i = 0; i < people.getTouryouNum(); ++i) {
        TouryouData t = people.getTouryouDataByIndex(i);
        if (clear(t, "Master", "house", t.touryouNo)) people.setTouryouDataByIndex(i, t);
    }
    for (int i = 0; i < provinces.getCountryNum(); ++i) {
        CountryData c = provinces.getCountryDataByIndex(i);
        if (clear(c, "Country", "province", c.countryNo)) provinces.setCountryDataByIndex(i, c);
    }
}
