// The slot summary of a save file of any content stays in bounds and gives
// terminated names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "app/GGame.h"
#include "data/SaveFile.h"
#include "platform/MessageBox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A root holding the scenario list that saves name their scenario from
    // (it has no settings, so nothing else of it starts).
    static GGame* root = [] {
        plat::setMessageBoxHeadless(true); // its start-up message is only recorded
        auto* g = new GGame(nullptr, 800, 528);
        for (std::int16_t no : {1, 2}) {
            SysScenarioData rec{};
            rec.scenarioNo = no;
            g->sysScenario.records.push_back(rec);
        }
        return g;
    }();
    pGame = root;

    SaveSummaryData summary;
    const bool occupied = parseSaveSummary(std::span<const std::uint8_t>(data, size), summary);
    if (occupied != (summary.headBytes[0] != 0)) std::abort();
    if (::strnlen(summary.familyName, sizeof summary.familyName) == sizeof summary.familyName ||
        ::strnlen(summary.givenName, sizeof summary.givenName) == sizeof summary.givenName)
        std::abort();
    return 0;
}
