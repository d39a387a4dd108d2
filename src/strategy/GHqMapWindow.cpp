#include "strategy/GHqMapWindow.h"

GHqMapWindow::GHqMapWindow(GGame* game) : GSceneBase(game) {}

GHqMapWindow::~GHqMapWindow() {}

void GHqMapWindow::init() {}

void GHqMapWindow::calc(bool) {}

void GHqMapWindow::draw() {}
