#include "military/GStrategyMarch.h"

GStrategyMarch::GStrategyMarch(GGame* game) : GSceneBase(game) {}

GStrategyMarch::~GStrategyMarch() {}

void GStrategyMarch::init() {}

void GStrategyMarch::calc(bool) {}

void GStrategyMarch::drawCountryMark(int, int, int) {}

void GStrategyMarch::drawMarchMark() {}

void GStrategyMarch::drawCaptureResult() {}
