#include "politics/GStrategyEvent.h"

GStrategyEvent::GStrategyEvent(GGame* game) : GSceneBase(game) {}

GStrategyEvent::~GStrategyEvent() {}

void GStrategyEvent::init(GTalk* talkService) { talk = talkService; }

// No turn events exist yet: the event phase stays over.
void GStrategyEvent::calc() {}

void GStrategyEvent::draw() {}
