// The battle event messages of the scenario: the checks that fire them, their
// effects and chains.
#include "military/GStrategyBattleMain.h"

// No message fires yet.
int GStrategyBattleMain::chkEvMessUnitPostAfter() { return 0; }
int GStrategyBattleMain::chkEvMessBtlStart() { return 0; }
int GStrategyBattleMain::chkEvMessEscapeBushidan(int, const UnitBushidanData&) { return 0; }
int GStrategyBattleMain::chkEvMessEscapeUnit(int, int, const UnitData&) { return 0; }
int GStrategyBattleMain::chkEvMessFlankBushidan(int, int) { return 0; }
int GStrategyBattleMain::chkEvMessFlankUnit(int, int, int, const UnitData&) { return 0; }
int GStrategyBattleMain::chkEvMessMoraleBushidan(int, int, int) { return 0; }
int GStrategyBattleMain::chkEvMessTroopsBushidan(int, int, int) { return 0; }
void GStrategyBattleMain::procEvMess(MessData, int) {}
void GStrategyBattleMain::btlEventMsgReplaceProc(MessData&) {}
void GStrategyBattleMain::setEvVariableFlag(const MessData&) {}
