// The root's ways into the court's rules.
#include "app/GGame.h"

#include "politics/GStrategyCourt.h"

// The court forwarders read no member of the root and pass their arguments on in the same order,
// the command between the two numbers.
int GGame::calcCourtResult(int a, int cmd, int b) { return GStrategyCourt::calcCourtResult(a, cmd, b); }
void GGame::setImprisonment(int a) { GStrategyCourt::setImprisonment(a); }
void GGame::setRecognition(int a) { GStrategyCourt::setRecognition(a); }
void GGame::setPursuitOrder(int a, int b) { GStrategyCourt::setPursuitOrder(a, b); }
