#pragma once
// What a finished battle leaves on the two armies of btlCorps: a winning
// attacker takes over the field's bands and seat, an army that failed or did
// what it set out for is flagged for the clean-up after the turn, and one
// pursuit order between the two houses is settled.
#include "data/CorpsData.h"

// Whether the army did what it set out for, against the other army's number
// on the field countryNo (the player's battles and the computer marches judge
// it differently).
using BattleReachedRule = bool (*)(const CorpsData& corps, int otherCorpsNo, int countryNo);

// True when bands lost their land in a capture.
bool settleBattleArmies(BattleReachedRule reached);

// A computer march's army reached its goal when it was after the other army
// (type 2), or after this province (every other type).
bool reachedOnMarch(const CorpsData& corps, int otherCorpsNo, int countryNo);
