#pragma once
// The one root object of the process: owns every long-lived component, runs
// the scene machine and reaches the game data for everyone (through pGame).
#include <cstdint>
#include <string>

namespace plat {
class Window;
class Cursor;
}

class GGraphics;
class GMouse;
class GSoundPlayer;
class GDebugLog;
class GStartMenu;
class GTouryouSelect;
class GStrategyMain;
class GCountryTable;
class GCharacterData;
class GOfficialRankTable;
class GChronicle;
class GLoadMenu;
class GSaveMenu;
class GOption;
class GTalk;
class GSprite;

// Scene numbers.
enum SceneId : std::int32_t {
    SCENE_START_MENU = 0,
    SCENE_LOAD = 1,
    SCENE_SAVE = 2,
    SCENE_OPTION = 3,
    SCENE_TOURYOU_SELECT = 4,
    SCENE_STRATEGY = 5,
    SCENE_CHRONICLE = 6,
    SCENE_QUIT = 7,
};

class GGame {
public:
    GGame(plat::Window* window, int clientWidth, int clientHeight);
    virtual ~GGame();

    // ---- components (created in this order at start-up)
    GGraphics* graphics = nullptr;
    GMouse* mouse = nullptr;
    GSoundPlayer* soundPlayer = nullptr;
    GStartMenu* startMenu = nullptr;
    GTouryouSelect* touryouSelect = nullptr;
    GStrategyMain* strategyMain = nullptr;
    GDebugLog* debugLog = nullptr;
    GLoadMenu* loadMenu = nullptr;
    GSaveMenu* saveMenu = nullptr;
    GOption* option = nullptr;
    GTalk* talk = nullptr;
    GCountryTable* countryTable = nullptr;
    GCharacterData* characterData = nullptr;
    GOfficialRankTable* officialRankTable = nullptr;
    GChronicle* chronicle = nullptr;

    // ---- window, client size, keys
    plat::Window* hwnd = nullptr;
    std::int32_t clientW = 800;
    std::int32_t clientH = 528;
    std::uint8_t sizeChanged = 0;
    std::uint8_t sizePinned = 0;
    std::uint8_t keyFlag[12] = {};  // left, up, right, down, Enter, Escape, F1..F6

    // ---- debug switches ("★debugFile707.txt", section "System") and test environment
    std::uint8_t debugFileOn = 0;
    std::uint8_t debugFileHere = 0;
    std::uint8_t AIDspBossThinkInfo = 0;
    std::uint8_t AIDspThinkOverRunInfo = 0;
    std::uint8_t AIDspThinkMy2ElseFriendlyLevel = 0;
    std::uint8_t AIDspThinkPredictionRatio = 0;
    std::uint8_t outputBattleInfo = 0;
    std::uint8_t targetLostCorpsMessAll = 0;
    std::uint8_t outputEventInfo = 0;
    std::uint8_t EndingCheckMode = 0;
    std::uint8_t fkeyHook = 0;
    std::int32_t fkeyNo = 0;
    std::int32_t endingFileNoFunc[9] = {};  // endingFileNoFunc1 .. endingFileNoFunc9
    std::uint8_t outbreakRevoltOfTakamaru = 0;
    std::uint8_t revoltKeyHit = 0;
    std::uint8_t eventControlMode = 0;
    std::int32_t evControlYamashiroHold = 0;
    std::int32_t evControlSaidaiTouryou = 0;
    std::uint8_t ErrorCheckDivideNumInCountry = 0;
    std::uint8_t allTouryouSelectMode = 0;
    std::uint8_t endGameJudgeInfoDispMode = 0;
    std::uint8_t fixRandSeed = 0;
    std::int32_t fixRandSeedValue = 0;
    std::uint8_t testEnvOn = 0;
    std::int32_t BattleSeasonFix = 0;
    std::int32_t BtlBackCountryFix = 0;
    // The path of the debug switch file that was found (CP932).
    std::string debugFilePath;

    // ---- scene machine and start-up

    // ---- settings, progress and scenario list

    // ---- world tables (provinces, bands, house heads, armies)
    // Developer aid of a new game: compares the band file's shares with each
    // province's number of shares and writes the two division check files.
    void chkDivideNumInCountry();

    // ---- root accessors

    // ---- shared pictures
};
