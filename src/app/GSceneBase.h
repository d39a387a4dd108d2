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

    // ---- message box, help bar and fade

    // ---- message texts

    // ---- shared drawing helpers
};
