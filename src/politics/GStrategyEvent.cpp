#include "politics/GStrategyEvent.h"

GStrategyEvent::GStrategyEvent(GGame* game) : GSceneBase(game) {}

GStrategyEvent::~GStrategyEvent() {}

void GStrategyEvent::init(GTalk* talkService) { talk = talkService; }

void GStrategyEvent::calc() { done = 1; }

void GStrategyEvent::draw() {}
