#pragma once
// Turns the sources into the data files of the game folder, byte-exact, with
// every text in CP932.
#include "GameFiles.h"
#include "Sources.h"

#include <map>

namespace datagen {

// For every record written from a source line: the line (to name it when the
// validator finds a rule broken). Keyed by file, then record index.
// A province record takes its shares and fief holder from the scenario's
// table and the rest (name, neighbours, background, sea flag) from the map:
// mapOrigins names the map's line for those fields.
struct Origins {
    std::map<std::string, std::map<int, const TsvRow*>> rows, mapRows;

    // The line that made the field of that record; nullptr when none did.
    const TsvRow* find(const std::string& file, int record, const std::string& field) const;
};

// The data files: sysInfo.dat, sysInfo02.dat, DAT/SysScenario.dat and, per
// scenario, Country, Character, Master, the conversations, the call-up
// answers, the battle event messages with their variables and flags, the
// think patterns and the endings (and OfficialRank in SCEN_01).
FileSet buildDataFiles(const Sources& s, Origins* origins = nullptr);

} // namespace datagen
