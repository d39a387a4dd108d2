// The scenario list and the court-rank file from hostile bytes: whole records
// only, never a read past the end.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/GOfficialRankTable.h"
#include "data/SysScenarioData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    SysScenarioList list;
    bool whole = list.parse(bytes);
    if (whole && size >= 112 && list.records.size() != (size - 112) / 112) __builtin_trap();
    for (int i = -1; i <= 8; ++i) {
        SysScenarioData r = list.byIndex(i);
        (void)r.titleText();
        (void)list.byNumber(r.scenarioNo);
    }
    GOfficialRankTable ranks(nullptr);
    ranks.parseOfficialRankData(bytes);
    if (ranks.records().size() != size / 64) __builtin_trap();
    for (const OfficialRankData& r : ranks.records()) (void)ranks.getOfficialRankData(r.rankNo).nameText();
    return 0;
}
