#pragma once
// The battle object of the main scene: the battle between the two armies of
// btlCorps, its set-up, its screen and its pictures. Built so far: the
// warrior figures that the cards and the raise screen borrow.
#include "app/GSceneBase.h"

class GSprite;

class GStrategyBattleMain : public GSceneBase {
public:
    explicit GStrategyBattleMain(GGame* game);
    ~GStrategyBattleMain() override;

    int init();
    void calc(bool click);
    void draw();

    // The figure picture of a band: at sea the sea picture of the set, on
    // land one of four by morale. set is the army's picture set, 0 or 1.
    GSprite* getWarriorImage(bool sea, int morale, int set);
};
