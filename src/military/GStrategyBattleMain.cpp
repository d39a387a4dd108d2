#include "military/GStrategyBattleMain.h"

#include <cstdio>

#include "app/GGame.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "gfx/GSprite.h"

GStrategyBattleMain::GStrategyBattleMain(GGame* game) : GSceneBase(game)
{
    char name[48];
    for (int set = 0; set < kPictureSetNum; ++set) {
        std::snprintf(name, sizeof name, "GRP\\BattleWarriorSeal%02d.kds", set + 1);
        warriorSeaImage[set] = new GSprite(game, name);
        for (int k = 0; k < kLandFigureNum; ++k) {
            std::snprintf(name, sizeof name, "GRP\\BattleWarriorLand%02d%02d.kds", set + 1, k + 1);
            warriorLandImage[set][k] = new GSprite(game, name);
        }
    }
}

GStrategyBattleMain::~GStrategyBattleMain() { releaseImages(); }

void GStrategyBattleMain::releaseImages()
{
    for (int set = 0; set < kPictureSetNum; ++set) {
        delete warriorSeaImage[set];
        warriorSeaImage[set] = nullptr;
        for (GSprite*& s : warriorLandImage[set]) {
            delete s;
            s = nullptr;
        }
    }
}

GSprite* GStrategyBattleMain::getWarriorImage(bool sea, int morale, int set)
{
    if (set < 0 || set >= kPictureSetNum) return nullptr;
    if (sea) return warriorSeaImage[set];
    const int figure = morale > 80 ? 0 : morale > 60 ? 1 : morale > 30 ? 2 : 3;
    return warriorLandImage[set][figure];
}

int GStrategyBattleMain::init() { return 0; }

void GStrategyBattleMain::calc(bool click)
{
    if (btlStage < kFirstTurn) btlStage = kFirstTurn;
    calcTurn(click);
}

void GStrategyBattleMain::draw() {}
void GStrategyBattleMain::drawUnit(int, int) {}
void GStrategyBattleMain::drawUnitMess(int, int, int, int) {}
bool GStrategyBattleMain::messUnshowable(const MessData&) const { return false; }
bool GStrategyBattleMain::chkOutputBattleInfo() const { return pGame && pGame->outputBattleInfo; }
int GStrategyBattleMain::slotAt(int, int) const { return 0; }
void GStrategyBattleMain::stageStart() {}
void GStrategyBattleMain::stageArrange(bool, bool) {}
void GStrategyBattleMain::placeScreen() {}
void GStrategyBattleMain::ageMessages() {}
void GStrategyBattleMain::appendFired() {}
void GStrategyBattleMain::loadBattleImages() {}
