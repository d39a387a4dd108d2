// The root the save fuzz targets read saves into: the tables a save fills and
// the scenario list of the free data set (scenarios 1 and 2), which saves
// name their scenario from. It has no settings, so nothing else of it starts.
#pragma once
#include <cstdint>

#include "app/GGame.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "platform/MessageBox.h"
#include "strategy/GTalk.h"

namespace savefuzz {

// One root for the whole run, made at the first call.
inline GGame* root()
{
    static GGame* g = [] {
        plat::setMessageBoxHeadless(true); // its start-up message is only recorded
        auto* r = new GGame(nullptr, 800, 528);
        r->countryTable = new GCountryTable(r);
        r->characterData = new GCharacterData(r);
        r->talk = new GTalk(r);
        for (std::int16_t no : {1, 2}) {
            SysScenarioData rec{};
            rec.scenarioNo = no;
            r->sysScenario.records.push_back(rec);
        }
        return r;
    }();
    return g;
}

} // namespace savefuzz
