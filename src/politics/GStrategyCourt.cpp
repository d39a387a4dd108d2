#include "politics/GStrategyCourt.h"

GStrategyCourt::GStrategyCourt(GGame* game) : GSceneBase(game) {}

GStrategyCourt::~GStrategyCourt() {}

void GStrategyCourt::init(GTalk* talkService) { talk = talkService; }

void GStrategyCourt::open() { closed = 1; }

void GStrategyCourt::calc() {}

void GStrategyCourt::draw() {}
