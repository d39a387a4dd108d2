#include "military/GStrategyRaise.h"

GStrategyRaise::GStrategyRaise(GGame* game) : GSceneBase(game) {}

GStrategyRaise::~GStrategyRaise() {}

void GStrategyRaise::init() {}

// No raise can be made yet: the phase is over at once.
void GStrategyRaise::calc(bool) { state = kDone; }

void GStrategyRaise::draw() {}

void GStrategyRaise::drawCallUp() {}

void GStrategyRaise::drawRaiseMark() {}

void GStrategyRaise::initReorganize(CorpsData, int) { organizeState = 1; }

// No organisation can be changed yet: the screen closes at once.
void GStrategyRaise::calcOrganize(bool) { organizeState = kDone; }

void GStrategyRaise::drawOrganize() {}
