// One computer house head's turn: the command loop over the think search and
// the think-information panel.
#include "com/GStrategyComThink.h"

#include "app/GDebugLog.h"
#include "app/GGame.h"

// A computer house head carries out no command yet: his turn reports nothing.
void GStrategyComThink::procBossThink(int)
{
    msgPending = 0;
    btlFlag = 0;
    playerAttacked = 0;
}

void GStrategyComThink::drawThinkInfo() {}

bool GStrategyComThink::chkDebugMode() const { return pGame && pGame->debugFileOn; }
bool GStrategyComThink::chkThinkInfoMode() const { return pGame && pGame->AIDspBossThinkInfo; }
bool GStrategyComThink::outputLog(const char* text, int logNo) { return pDebugLog && pDebugLog->write(text, logNo); }
