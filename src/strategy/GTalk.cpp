#include "strategy/GTalk.h"

GTalk::GTalk(GGame* game) : GSceneBase(game) {}

GTalk::~GTalk() {}

void GTalk::init() {}
