#pragma once
// Base of every scene and of every data or window object that needs the root.
// Its constructor publishes the four process-wide pointers.
#include <cstdint>

class GGame;
class GGraphics;
class GSoundPlayer;
class GDebugLog;
class GSprite;

extern GGame* pGame;
extern GGraphics* pGraphics;
extern GSoundPlayer* pSound;
extern GDebugLog* pDebugLog;

class GSceneBase {
public:
    explicit GSceneBase(GGame* game);
    virtual ~GSceneBase();

    // ---- input snapshot and sound helpers (scene base)
    // The input snapshot: process-wide, written only by getInput (except
    // idleWait). A click is prevLButton set and lButton clear.
    static inline std::int32_t mouseX = 0, mouseY = 0;
    static inline std::int32_t prevMouseX = 0, prevMouseY = 0;
    static inline std::uint8_t mouseMove = 0;
    static inline std::uint8_t lButton = 0, rButton = 0; // the right counts only while the left is up
    static inline std::uint8_t prevLButton = 0, prevRButton = 0;
    static inline std::uint8_t lButtonHold = 0, rButtonHold = 0;
    static inline std::int32_t wheelPos = 0, prevWheelPos = 0; // the mouse's absolute wheel position
    static inline std::uint8_t wheelUp = 0, wheelDown = 0;
    static inline std::uint8_t keyLeft = 0, keyUp = 0, keyRight = 0, keyDown = 0;
    static inline std::uint8_t keyEnter = 0, keyEsc = 0;
    static inline std::uint8_t keyF[6] = {};  // F1..F6
    static inline std::int32_t idleCount = 0; // frames without mouse movement
    static inline std::int32_t idleWait = 0;  // while above 0, idleCount is frozen
    // The start menu's background picture (created by the start menu, deleted here).
    static inline GSprite* titlePicture = nullptr;

    // Takes the input snapshot; the first call of every scene's calc.
    static void getInput();
    // Does nothing; called at the start of every draw and at the end of the root's construction.
    static void emptyProc();
    // Main-game music: track 2 once the player dominates more than 3 provinces, else 1.
    static void playStrategyBgm();
    // Battle music: track 5 once the player has taken the capital, else 4.
    static void playBattleBgm();
    // The confirm, cancel and third effect.
    static void playSe01();
    static void playSe02();
    static void playSe03();
    // The save reader's twelve staging lists and the scenario event tables
    // are emptied when a scene object is made and destroyed.
    static void clearSaveStagingLists();
    static void clearEventTables();

    // ---- buttons (button layout table)
    // Prepares a button from a sheet (may be null) and a record of the button
    // layout table (negative: none); false for no button.
    static bool setButton(class GButton* button, GSprite* sheet, int layoutIndex, bool enabled);

    // ---- message box, help bar and fade
    // The help bar of the main map: up to three lines of guidance chosen by
    // command group, sub-command and kind.
    static void drawCommandHelp(int group, int subCommand, int kind);
    // The full-screen fade, as dark as fadeCount says.
    static void drawFadeOverlay();
    // The fade counter, 0 (clear) to 60 (black).
    static std::int32_t fadeCount;

    // ---- message texts

    // ---- shared drawing helpers
};
