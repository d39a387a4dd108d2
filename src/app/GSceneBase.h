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
