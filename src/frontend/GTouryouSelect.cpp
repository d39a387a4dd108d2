#include "frontend/GTouryouSelect.h"

GTouryouSelect::GTouryouSelect(GGame* game) : GSceneBase(game) {}

GTouryouSelect::~GTouryouSelect() {}

void GTouryouSelect::init() {}

void GTouryouSelect::calc() {}

void GTouryouSelect::draw() {}
