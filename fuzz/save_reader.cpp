// Save files of any content: the staged reader refuses or takes them whole,
// and a save it takes goes into a game and comes out again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/GGame.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/SaveFile.h"
#include "platform/MessageBox.h"
#include "strategy/GTalk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One root holding the tables for the whole run (it has no settings, so
    // nothing else of it starts).
    static GGame* root = [] {
        plat::setMessageBoxHeadless(true); // its start-up message is only recorded
        auto* g = new GGame(nullptr, 800, 528);
        g->countryTable = new GCountryTable(g);
        g->characterData = new GCharacterData(g);
        g->talk = new GTalk(g);
        // The scenario list of the free data set: scenarios 1 and 2.
        for (std::int16_t no : {1, 2}) {
            SysScenarioData rec{};
            rec.scenarioNo = no;
            g->sysScenario.records.push_back(rec);
        }
        return g;
    }();
    pGame = root;

    std::span<const std::uint8_t> bytes(data, size);
    SaveStaging staged;
    if (!stageSave(bytes, staged)) return 0;
    const SaveCountsData counts = staged.counts;
    applySave(staged);
    // What was taken is a sound save again, of the same tables.
    SaveStaging second;
    if (!stageSave(makeSaveBytes(), second)) std::abort();
    for (int b = 0; b < SAVE_BLOCK_NUM; ++b)
        if (second.counts.count[b] != counts.count[b]) std::abort();
    return 0;
}
