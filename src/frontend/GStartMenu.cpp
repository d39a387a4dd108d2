#include "frontend/GStartMenu.h"

GStartMenu::GStartMenu(GGame* game) : GSceneBase(game) {}

GStartMenu::~GStartMenu() {}

void GStartMenu::init() {}

void GStartMenu::calc() {}

void GStartMenu::draw() {}
