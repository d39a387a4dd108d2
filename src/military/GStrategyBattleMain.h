#pragma once
// The battle object of the main scene: the battle between the two armies of
// btlCorps, its set-up, its screen and its pictures. Built so far: the
// warrior figures, which the cards and the raise screen borrow through
// GGame::getWarriorImage.
#include <cstdint>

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

    // The stage that reports the battle over.
    static constexpr int kDone = 22;

    int init();
    void calc(bool click);
    void draw();
    void releaseImages();
    // After a battle won by the attacker, or an unopposed move: bands of the
    // province change sides, then the army takes the province's seat (1
    // captured, 0 nothing to capture, -1 not captured).
    void procChangeSide(int countryNo, int corpsNo, int owner);
    int procCountryCapture(int countryNo, int corpsNo, int owner, int mode);
    // House head w takes the capital from its holder: holder, recognition,
    // goals and capture count, capital turns, summons, pursuit orders and
    // enemies of the court. The callers decide when it applies.
    void procCapitalCapture(int w);
    // The troop counts of the last capture, cleared at each march command.
    void initCaptureResult();
    std::int32_t captureAttackTroops = 0;
    std::int32_t captureEnemyTroopsBefore = 0;
    std::int32_t captureEnemyTroopsAfter = 0;

    std::int32_t btlStage = 0;     // 0 start .. 22 over
    std::int32_t btlCountryNo = 0; // the battlefield

    // The figure picture of a band: at sea the sea picture of the set, on
    // land one of four by morale; null for a set outside 0..1.
    GSprite* getWarriorImage(bool sea, int morale, int set);

private:
    GSprite* warriorLandImage[kPictureSetNum][kLandFigureNum] = {};
    GSprite* warriorSeaImage[kPictureSetNum] = {};
};
