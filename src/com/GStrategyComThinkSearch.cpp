// The think search: the rows of the house head's think type in file order,
// their conditions, the rate roll and the scalar evaluators.
#include "com/GStrategyComThink.h"

int GStrategyComThink::getThinkCommand(int, int*) { return 0; }
int GStrategyComThink::chk1stConditionFallUnderDat(int, int) { return 0; }
int GStrategyComThink::chk2ndConditionFallUnderDat(int, int) { return 0; }
int GStrategyComThink::chk3rdConditionFallUnderDat(int, int) { return 0; }
