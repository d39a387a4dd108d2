#pragma once
#include <string>

namespace art {

// The card backgrounds (genePanel01, genePanel02, armyPanel, MilitaryPanel,
// countryPanel) and the land figures of the first army picture set
// ("GRP\BattleWarriorLand0101.kds" to "...0104.kds").
bool writeCards(const std::string& outDir, std::string& error);

} // namespace art
