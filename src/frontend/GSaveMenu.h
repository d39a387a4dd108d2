#pragma once
// The save screen: 50 slots shown as 10 pages of 5 panels, each occupied
// panel with the summary of its save. It is scene 2 (after the ending
// chronicle) and an overlay of the main map (menuMode 5); the load screen
// (GLoadMenu) is the same screen with its own parts sheet and slot action.
#include <cstdint>
#include <memory>
#include <string>

#include "app/GSceneBase.h"
#include "data/SaveFile.h"
#include "gfx/GGraphics.h"
#include "ui/GButton.h"

class GSprite;
class GTextCanvas;
namespace plat {
class Font;
}

class GSaveMenu : public GSceneBase {
public:
    static constexpr int kPageNum = 10;
    static constexpr int kPanelNum = 5;
    static constexpr int kLineNum = 5;
    // Kanji digit forms of makeKanjiNumber.
    static constexpr int kKanjiYear = 0;   // every digit from the first above 0
    static constexpr int kKanjiMonth = 1;  // 十 and the units
    static constexpr int kKanjiAmount = 3; // 0..999, empty for 0

    // States of the screen.
    enum State : std::int32_t {
        STATE_FADE_IN = 0,
        STATE_CHOOSE = 1,
        STATE_OVERWRITE = 2, // the overwrite question is open
        STATE_FADE_OUT = 3,  // leaving for the start menu after a save from the chronicle
        STATE_FAILED = 4,    // a failed save or load is being told; only the box runs
    };

    // One visible panel.
    struct SlotPanel {
        std::int32_t occupied = 0;
        std::int32_t stampShown = 0;
        std::int32_t hovered = 0;
        std::int32_t rect[4] = {}; // x, y, x2, y2 in client pixels (edges included)
        GRect textRect[kLineNum] = {};
    };

    explicit GSaveMenu(GGame* game);
    ~GSaveMenu() override;

    void init();
    void calc();
    void draw();

    void initFont();
    // The six pictures, created or loaded again in place; the canvas once.
    virtual void loadImage();
    void initButton();
    void updatePageButton();
    void initSlotRect();
    void initSlotPos();
    // The origin centring the screen in the client area, the buttons and
    // panels placed there.
    void placeScreen();
    void loadSaveHeaderAll();
    void loadSaveHeader(int slot);
    // The texts and faces of the current page's panels.
    void makeSlotText();
    bool chkSlotHover(int x, int y, int panel) const;
    // number in kanji digits of a type (kKanjiYear, kKanjiMonth, kKanjiAmount);
    // the number is first held in the type's range.
    static void makeKanjiNumber(std::string& out, int number, int type);
    // The slot action on slot index 0..49.
    virtual void procSlot(int slot);
    void saveSlot(int slot);
    void release();

    static void makeSaveFilePath(int slotNo, std::string& out);
    static bool writeSaveFile(const std::string& path);
    static bool readSaveFile(const std::string& path);

    // The slot summary; empty when its first byte is 0.
    bool slotOccupied(int slot) const { return slot >= 0 && slot < kSaveSlotNum && summary[slot].headBytes[0] != 0; }

    std::int32_t originX = 0, originY = 0;
    GSprite* partsPicture = nullptr; // "GRP\SaveParts.kds" / "GRP\LoadParts.kds"
    GSprite* stampPicture = nullptr;
    GSprite* slotPicture = nullptr;
    GSprite* noSelectPicture = nullptr;
    GSprite* slotFramePicture = nullptr;
    GTextCanvas* textCanvas = nullptr; // 512 x 512, the panels' text lines
    GButton pageBackButton, pageForwardButton, closeButton;
    std::uint8_t loadingShown = 0;
    SaveSummaryData summary[kSaveSlotNum] = {};
    std::unique_ptr<plat::Font> minchoFont; // "@ＭＳ 明朝" 16, weight 700: lines 0..3, vertical
    std::unique_ptr<plat::Font> gothicFont; // "ＭＳ ゴシック" 16, weight 600: line 4
    SlotPanel panel[kPanelNum];
    GSprite* faces[kPanelNum] = {};
    std::int32_t pageChanged = 0;
    std::int32_t state = STATE_CHOOSE;
    std::int32_t pendingSlot = -1;

    // The current page 0..9, kept for the whole process.
    static inline std::int32_t page = 0;

protected:
    // The six pictures with that parts sheet.
    void loadImages(const char* partsFile);
    // Tells the player that a save or a load failed; the screen waits for OK.
    void showFailure(const char* line2);
};
