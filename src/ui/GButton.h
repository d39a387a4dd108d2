#pragma once
// The one widget of the game: an image button or panel cut from a picture
// sheet and placed by a layout record, with hover and click driven by the
// input snapshot, display states, two overlay pictures and four captions.
#include "ui/ButtonLayoutData.h"

#include <cstdint>

class GSprite;
class GGraphics;

// Button states. 4 is only a frame number (blink-highlight's lit frame).
enum GButtonState : std::int32_t {
    BTN_NORMAL = 0,
    BTN_HOVER = 1,
    BTN_CLICKED = 2, // one frame
    BTN_INACTIVE = 3,
    BTN_HIDDEN = 5,
    BTN_HIGHLIGHT = 6,
    BTN_BLINK = 7,
    BTN_BLINK_HIGHLIGHT = 8,
};

struct GButtonCaption {
    char text[256];
    std::int32_t x, y; // relative to the layout position
    std::int32_t red, green, blue;
    std::uint8_t unused;
};

class GButton {
public:
    static constexpr int kBlinkPeriod = 20;
    static constexpr int kCaptionSize = 16;

    GButton();
    virtual ~GButton();
    void init();
    void release();

    // One frame of input: pointer position, whether it moved, and the click
    // (the release of the left button). True when the point is on the button
    // (false while it is disabled, inactive or hidden).
    virtual bool calc(int x, int y, bool moved, bool click);
    // Draws the button when it is visible and force or dirty is set.
    virtual bool draw(bool force);
    // Is (x, y) on the button? Disabled buttons only with `always`.
    virtual bool chkHit(int x, int y, bool always);
    virtual std::int32_t getState();
    virtual std::int32_t getSubState();
    virtual void setLayout(const ButtonLayoutData* record);
    // Overlay rectangle `index` from four words, each two int16 with the low
    // half first: (dx, dy), (w, h), (srcX, srcY), and a pair drawing does not read.
    virtual void setSubRect(int index, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    // Sets the display state and marks the button for redraw when it changes.
    void setState(std::int32_t s);
    // Caption i (0..3): text cut to the field on a character boundary.
    void setCaption(int i, const char* text, int x, int y, int red = 255, int green = 255, int blue = 255);

    // The frame shown in the current state (-1: nothing), and its source
    // rectangle's top-left corner in the sheet.
    int frame() const;
    bool frameSource(int& srcX, int& srcY) const;

    const ButtonLayoutData* layout = nullptr;
    GSprite* sheet = nullptr;
    GGraphics* captionGraphics = nullptr;
    std::int32_t baseX = 0, baseY = 0;
    std::int32_t offsetX = 0, offsetY = 0;
    std::int32_t state = BTN_NORMAL;
    std::int32_t scale = 100;
    std::int32_t blinkCounter = 0;
    std::int16_t subRect[2][8] = {}; // dx, dy, w, h, srcX, srcY, two unused
    GSprite* subSprite[2] = {};
    std::uint8_t subOn[2] = {};
    std::uint8_t enabled = 0;
    std::uint8_t visible = 0;
    std::uint8_t dirty = 1;
    std::uint8_t maskTest = 0;
    std::uint8_t vertical = 0;
    GButtonCaption captions[4];
};
