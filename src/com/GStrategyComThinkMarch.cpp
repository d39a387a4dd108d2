// Computer marches: one step toward the target, the battles it meets and the
// provinces it takes.
#include "com/GStrategyComThink.h"

int GStrategyComThink::procCorpsMarch(int, int, CorpsData) { return -1; }
