#pragma once
#include <string>

namespace art {

// The card backgrounds (genePanel01, genePanel02, armyPanel, MilitaryPanel,
// countryPanel) and the land figures of the two army picture sets
// ("GRP\BattleWarriorLand0101.kds" to "...0104.kds", the second set in dark
// red "...0201.kds" to "...0204.kds").
bool writeCards(const std::string& outDir, std::string& error);

} // namespace art
