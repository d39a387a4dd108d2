#pragma once
// The battle object of the main scene: the battle between the two armies of
// btlCorps, its set-up, its screen and its pictures. Built so far: the
// warrior figures, which the cards and the raise screen borrow through
// GGame::getWarriorImage.
#include "app/GSceneBase.h"

class GSprite;

class GStrategyBattleMain : public GSceneBase {
public:
    // Army picture sets: set 0 is the first army's ("...01"), set 1 the second's.
    static constexpr int kPictureSetNum = 2;
    // Land figures by morale: above 80, 61..80, 31..60, 30 or less.
    static constexpr int kLandFigureNum = 4;

    // Loads the figure pictures of both sets, once.
    explicit GStrategyBattleMain(GGame* game);
    ~GStrategyBattleMain() override;

    int init();
    void calc(bool click);
    void draw();
    void releaseImages();

    // The figure picture of a band: at sea the sea picture of the set, on
    // land one of four by morale; null for a set outside 0..1.
    GSprite* getWarriorImage(bool sea, int morale, int set);

private:
    GSprite* warriorLandImage[kPictureSetNum][kLandFigureNum] = {};
    GSprite* warriorSeaImage[kPictureSetNum] = {};
};
