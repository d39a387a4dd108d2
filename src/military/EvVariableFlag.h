#pragma once
// The effect of a fired battle event message on the event variables and flags
// (what GStrategyBattleMain::setEvVariableFlag does for each fired message).
#include "data/MessData.h"

#include <cstdint>
#include <vector>

// varIndex above 0: the variable at that index becomes varValue (op 0), itself
// plus varValue (op 1) or minus it (op 2); other ops leave it. flagIndex above
// 0: the flag at that index becomes flagValue. Indexes count from 0, so index 0
// is never written; an index at or past the end of its list is ignored.
void setEvVariableFlag(const MessData& mess, std::vector<std::int16_t>& variables, std::vector<std::uint8_t>& flags);
// The same on the process-wide event variables and flags.
void setEvVariableFlag(const MessData& mess);
