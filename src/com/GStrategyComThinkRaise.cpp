// Computer armies: the raise, the organisation table and the army it makes.
#include "com/GStrategyComThink.h"

bool GStrategyComThink::procRaiseCorps(int, int, int, int) { return false; }
void GStrategyComThink::makeOrganizeTable(int, CorpsData*, int, int) {}
void GStrategyComThink::makeCorps(int, CorpsData*, int) {}
