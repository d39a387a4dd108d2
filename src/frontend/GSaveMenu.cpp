#include "frontend/GSaveMenu.h"

GSaveMenu::GSaveMenu(GGame* game) : GSceneBase(game) {}

GSaveMenu::~GSaveMenu() {}

void GSaveMenu::init() {}

void GSaveMenu::calc() {}

void GSaveMenu::draw() {}
