/*
 * Reads the scenario file into a header and a list of records and hands out copies of single
 * records. load and parse both empty the list first, so nothing from an earlier file survives a
 * failure.
 */
#include "data/SysScenarioData.h"

#include <cstring>

#include "platform/ByteReader.h"
#include "platform/Files.h"

std::string_view SysScenarioData::titleText() const
{
    // memchr stays inside the field, so an unterminated title gives all 104 bytes.
    const void* end = std::memchr(title, 0, sizeof title);
    std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - title) : sizeof title;
    return std::string_view(title, n);
}

bool SysScenarioList::load(const std::string& gamePath)
{
    count = 0;
    records.clear();
    header = SysScenarioHeader{};

    if (!plat::exists(gamePath)) return true;
    auto bytes = plat::readFile(gamePath);
    if (!bytes) return false;
    return parse(*bytes);
}

bool SysScenarioList::parse(std::span<const std::uint8_t> bytes)
{
    count = 0;
    records.clear();
    header = SysScenarioHeader{};
    plat::ByteReader in(bytes);
    if (!in.bytes(header.bytes, sizeof header.bytes)) {
        header = SysScenarioHeader{};
        return false;
    }
    for (;;) {
        if (in.remaining() == 0) return true;
        // 1 to 111 bytes left over mean a cut record.
        if (in.remaining() < sizeof(SysScenarioData)) return false;
        SysScenarioData rec{};
        in.bytes(&rec, sizeof rec);
        // Records with a number of 0 or below are still stored, so count can be smaller than
        // records.size().
        if (rec.scenarioNo > 0) ++count;
        records.push_back(rec);
    }
}

SysScenarioData SysScenarioList::byNumber(int scenarioNo) const
{
    if (scenarioNo > 0) {
        for (const SysScenarioData& rec : records)
            if (rec.scenarioNo == scenarioNo) return rec;
    }
    return SysScenarioData{};
}

SysScenarioData SysScenarioList::byIndex(int index) const
{
    if (index >= 0 && index < 7 && static_cast<std::size_t>(index) < records.size()) return records[index];
    return SysScenarioData{};
}
