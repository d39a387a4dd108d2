#include "frontend/GOption.h"

GOption::GOption(GGame* game) : GSceneBase(game) {}

GOption::~GOption() {}

void GOption::init() {}

void GOption::calc() {}

void GOption::draw() {}
