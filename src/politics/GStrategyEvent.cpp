// The turn's event manager: the queue and the triggers of the pre-events,
// random events and court events.
#include "politics/GStrategyEvent.h"

GStrategyEvent::GStrategyEvent(GGame* game) : GSceneBase(game) {}

GStrategyEvent::~GStrategyEvent() {}

void GStrategyEvent::init(GTalk* talkService) { talk = talkService; }

// No turn events exist yet: the event phase stays over.
std::uint8_t GStrategyEvent::calc() { return done; }

void GStrategyEvent::draw() {}
void GStrategyEvent::clearEventList() { queue.clear(); }
void GStrategyEvent::makeEventList() {}
std::uint8_t GStrategyEvent::procEventEnd() { return done; }
void GStrategyEvent::chkPreEvent() {}
void GStrategyEvent::chkRandomEvent() {}
void GStrategyEvent::chkCourtEvent() {}
bool GStrategyEvent::chkCourtEventTouryou(int) { return false; }
bool GStrategyEvent::chkEvPursuitOrder(int, int) { return false; }
bool GStrategyEvent::chkEvSummons(int& candidate)
{
    candidate = 0;
    return false;
}
bool GStrategyEvent::chkEvOfficialRank(int) { return false; }
int GStrategyEvent::getNewOfficialRank(int) { return 0; }
bool GStrategyEvent::chkEvKumano(int) { return false; }
bool GStrategyEvent::chkEvEscort(int) { return false; }
bool GStrategyEvent::chkEvEscape() { return false; }
bool GStrategyEvent::chkComPursuitOrder(int) { return false; }
bool GStrategyEvent::chkComSummons(int) { return false; }
bool GStrategyEvent::chkComOfficialRank(int) { return true; }
bool GStrategyEvent::chkComKumano(int) { return false; }
bool GStrategyEvent::chkComEscort(int) { return false; }
bool GStrategyEvent::chkEvGeneAppear(BushidanData) { return false; }
bool GStrategyEvent::chkEvTouryouDeath(int) { return false; }
int GStrategyEvent::getHeikePrestigeDrop() { return 0; }
bool GStrategyEvent::chkEvRevolt(int, int) { return false; }
void GStrategyEvent::getRevoltSpreadCountry(int, std::vector<int>&, std::vector<int>&) {}
int GStrategyEvent::chkEvRevoltOfTakamaru() { return 0; }
