#include "frontend/GLoadMenu.h"

GLoadMenu::GLoadMenu(GGame* game) : GSaveMenu(game) {}

GLoadMenu::~GLoadMenu() {}
