// The candidate list builders of the think conditions and the call-up tests.
#include "com/GStrategyComThink.h"

int GStrategyComThink::getRelationCountryList(int, int, bool) { return 0; }
int GStrategyComThink::getFallUnderCountryList(int, int, int, bool) { return 0; }
int GStrategyComThink::getFallUnderCountryRateList(int, int, int, bool) { return 0; }
int GStrategyComThink::subFallUnderCountryRateList(int, int, int) { return 0; }
int GStrategyComThink::getNearCountryList(int, int, bool) { return 0; }
int GStrategyComThink::getFriendlyBossCountryList(int, int, int, bool) { return 0; }
int GStrategyComThink::getFallUnderBossCountryList(int, int, int, int, bool) { return 0; }
int GStrategyComThink::getFriendlyBossList(int, int, int, int, bool) { return 0; }
int GStrategyComThink::getFallUnderRaiseCorpsList(int, int, int, int, bool) { return 0; }
int GStrategyComThink::getNearEnemyCorpsList(int, int, bool) { return 0; }
int GStrategyComThink::chkTargetCorpsDistance(int, int, int, int) { return 0; }
int GStrategyComThink::chkTargetCorpsValue(int, int, int, int) { return 0; }
bool GStrategyComThink::chkPredictionRatio(int, int, int, int) { return false; }
bool GStrategyComThink::chkExpectedTroops(int, int, int, int) { return false; }
