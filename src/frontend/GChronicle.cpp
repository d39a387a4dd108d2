#include "frontend/GChronicle.h"

GChronicle::GChronicle(GGame* game) : GSceneBase(game) {}

GChronicle::~GChronicle() {}

void GChronicle::init() {}

void GChronicle::calc() {}

void GChronicle::draw() {}
