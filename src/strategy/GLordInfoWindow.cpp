#include "strategy/GLordInfoWindow.h"

GLordInfoWindow::GLordInfoWindow(GGame* game) : GSceneBase(game) {}

GLordInfoWindow::~GLordInfoWindow() {}

void GLordInfoWindow::init() {}

void GLordInfoWindow::calc(bool) {}

void GLordInfoWindow::draw() {}
