#include "politics/GStrategyDiplomacy.h"

GStrategyDiplomacy::GStrategyDiplomacy(GGame* game) : GSceneBase(game) {}

GStrategyDiplomacy::~GStrategyDiplomacy() {}

void GStrategyDiplomacy::init(GTalk* talkService) { talk = talkService; }

void GStrategyDiplomacy::open() { closed = 1; }

void GStrategyDiplomacy::calc() {}

void GStrategyDiplomacy::draw() {}
