#pragma once
// The main game scene (scene 5): the map on which the campaign is played.
// It owns the map view, the status bar, the system menu and the phase-command
// panel, creates the parts that carry out raising, marching, battles,
// diplomacy, court commands, turn events and the computer players at its
// first entry, and keeps them for the life of the process.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/GSceneBase.h"
#include "data/CorpsData.h"
#include "data/CountryData.h"
#include "ui/GButton.h"
#include "ui/StrategyLayout.h"

class GSprite;
class GLoadMenu;
class GSaveMenu;
class GOption;
class GTalk;
class GLordInfoWindow;
class GHqMapWindow;
class GStrategyRaise;
class GStrategyMarch;
class GStrategyBattleMain;
class GStrategyDiplomacy;
class GStrategyCourt;
class GStrategyComThink;
class GStrategyEvent;

class GStrategyMain : public GSceneBase {
public:
    static constexpr int kSystemMenuButtonNum = 7;
    static constexpr int kSystemMenuLayout = 22; // button layouts 22..28
    static constexpr int kPhaseCommandButtonNum = 6;
    static constexpr int kPhaseCommandLayout = 41; // button layouts 41..46
    // The main map: two tiles side by side (rows 0 and 1 of strategyLayout).
    static constexpr int kMapWidth = kStrategyMapWidth, kMapHeight = kStrategyMapHeight;
    // The mini-map plate in the lower right corner and its drawing area.
    static constexpr int kHqPlateW = 256, kHqPlateH = 132;
    static constexpr int kHqAreaX = 10, kHqAreaY = 4, kHqAreaW = 236, kHqAreaH = 128;
    // Pixels the arrow keys scroll the map by.
    static constexpr int kKeyScrollStep = 48;
    // The system-menu frame.
    static constexpr int kSystemMenuW = 192, kSystemMenuH = 256;

    explicit GStrategyMain(GGame* game);
    ~GStrategyMain() override;

    // ---- the scene
    void init();
    void calc();
    void draw();
    // Prepares a new game once the start menu's tables and playerBossNo are set.
    void initNewGame();
    // Builds and shuffles bossOrder of the living house heads.
    void makeTouryouOrder();
    // Sets up the six phase-command buttons.
    void setPhaseCommandState();
    // Deletes the owned pictures and parts (each only when present).
    void releaseImages();

    // ---- the map view
    // Clamps mapScrollX, mapScrollY to the map and gives the clamped values.
    void calcMapScrollLimit(int& x, int& y);
    // Centres the map on a province's main-map square (clamped and stored).
    void setMapCenterCountry(int& x, int& y, int countryNo);
    // The province under the mouse on the main map, 0 none.
    int getMouseCountryNo();
    // The visible part of the map as drawn on the mini-map.
    void calcHqMapViewRect();
    // Scrolls by the mini-map, a right drag or the arrow keys; true while it does.
    bool calcMapScroll();
    void drawHqMap();
    void drawCorpsMarks(int player);
    void drawCorpsTargetMark(int countryNo, int owner);
    void drawCorpsMark(int countryNo, int owner, int moved);

    // ---- the system menu
    void initSystemMenuPos();
    void drawSystemMenuFrame();

    // ---- the turn machine and the player's phases
    // One frame of the player's turn: the command panel or the running phase.
    void calcPhase(int player, bool click);
    // The army list in the debug log (AIDspBossThinkInfo).
    void outputCorpsList();
    // The aftermath of a won battle or an unopposed move, passed to the battle object.
    void procChangeSide(int countryNo, int corpsNo, int owner);
    int procCountryCapture(int countryNo, int corpsNo, int owner, int mode);
    // The release after a call-up command, passed to the raise object with a
    // copy of the command's provinces.
    void procCallUpRelease(int bossNo, std::vector<CountryData> countries);
    // An army's mission is over once it met its target army, reached its
    // target province, or defended the capital.
    static bool missionDone(const CorpsData& corps, int otherCorpsNo, int countryNo);

    // ---- state
    std::int32_t hqViewRect[4] = {-1, -1, -1, -1}; // left, top, right, bottom on the mini-map
    std::int32_t hqScaleX = 8, hqScaleY = 8;       // main-map pixels per mini-map pixel
    std::uint8_t turnStartDone = 0;
    std::int32_t hoveredCountryNo = 0;
    // The army picked on the map.
    std::int32_t selCorpsNo = 0;      // 1-based army number, 0 none
    std::int32_t selCorpsOrdinal = 0; // its place among its owner's armies, 1-based
    std::int32_t selCountryNo = 0;
    std::uint8_t corpsCardShown = 0;
    std::uint8_t corpsViewOpen = 0;
    std::int32_t animFrame = 0;    // 0..399, the army-mark animation
    std::int32_t hqBlinkFrame = 0; // 0..29999, the mini-map blink
    std::int32_t lostBushidanMessPos = 0;
    std::int32_t lostCorpsMessPos = 0;
    GButton systemMenuButton[kSystemMenuButtonNum];
    GButton phaseCommandButton[kPhaseCommandButtonNum];

    // Owned pictures.
    GSprite* systemMenuPicture = nullptr;     // "GRP\SystemMenuButton.kds"
    GSprite* phaseCommandPicture = nullptr;   // "GRP\phasecommand01.kds"
    GSprite* phaseCommand04Picture = nullptr; // "GRP\phasecommand04.kds"
    GSprite* hqMapPicture = nullptr;          // "GRP\HqMap.kds"
    GSprite* battleMarkPicture = nullptr;     // "GRP\BattleMark.kds"
    GSprite* raiseMarkPicture = nullptr;      // "GRP\raiseMark.kds"
    GSprite* raiseMark2Picture = nullptr;     // "GRP\raiseMark2.kds"

    // Borrowed screens of the root.
    GLoadMenu* loadMenu = nullptr;
    GSaveMenu* saveMenu = nullptr;
    GOption* option = nullptr;
    GTalk* talk = nullptr;

    // Owned parts, made at the first entry.
    GLordInfoWindow* lordInfoWindow = nullptr;
    GHqMapWindow* hqMapWindow = nullptr;
    GStrategyRaise* strategyRaise = nullptr;
    GStrategyMarch* strategyMarch = nullptr;
    GStrategyBattleMain* strategyBattle = nullptr;
    GStrategyDiplomacy* strategyDiplomacy = nullptr;
    GStrategyCourt* strategyCourt = nullptr;
    GStrategyComThink* comThink = nullptr;
    GStrategyEvent* strategyEvent = nullptr;

    // A drag of the map or of the mini-map rectangle is running.
    static inline std::uint8_t mapDragFlag = 0;
    // The top-left corner of the system-menu frame.
    static inline std::int32_t systemMenuX = -1, systemMenuY = -1;

private:
    // The parts of the frame draw.
    void drawMapTiles();
    void drawCountries(bool playersTurn);
    void drawStatusBar();
    void drawPanelsAndWindows(bool playersTurn);
    void drawCursorInfo();
    // Does a main-map square (map pixels) meet the view?
    static bool squareMeetsView(int x, int y, int side);
    // Walks the placements with a province number whose main-map square meets
    // the view, in table order, until `f` (index, placement) says true; that
    // placement's province number, or 0.
    static int findCountryInView(const std::function<bool(int, const CountryPictData&)>& f);
    // Moves the scroll position by (dx, dy), clamped, and follows with the mini-map rectangle.
    void scrollMapBy(int dx, int dy);
    // Starts and ends a drag of the map.
    static void startMapDrag();
    static void endMapDrag();

    // The entry's think rows of nowScenarioNo and its fresh view state, also
    // run after a load over the map.
    void loadThinkRows();
    void resetView();
    // The turn machine's steps.
    void clampMapView();
    void calcTurnStart();
    void procEnding();
    bool announceFall();
    void procTurnUpkeep();
    void calcTurnState(bool click);
    void procArmyRefresh();
    void procNextBoss();
    void procTurnEnd();
    void calcBossActs(bool click);
    void procAfterBoss();
    void procLostCorpsMess();
    void calcDefence(bool click);
    void procLostBandsMess();
    void procLostBandsEnd();
    // The system menu and the overlays it opens.
    void openSystemMenu();
    void placeSystemMenuButtons();
    void calcSystemMenu(bool click);
    // Opens the save (5), load (6) or options (7) screen over the map.
    void openMenuScreen(int mode);
    // The player's phases.
    void backToPanel();
    void clearCorpsSelection();
    void procBattleAftermath();
};
