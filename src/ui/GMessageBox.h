#pragma once
// The one modal message box: up to three lines of 30 bytes and two, one or no
// buttons, answered with the mouse, Enter or Escape. Its state is
// process-wide; opening a box replaces the one that was open.
#include "ui/GButton.h"

#include <cstdint>

// Kinds of box.
enum GMessageBoxKind : std::int32_t {
    MSGBOX_TWO_BUTTONS = 0,     // first pair of button pictures
    MSGBOX_TWO_BUTTONS_ALT = 1, // second pair (a confirmation)
    MSGBOX_ONE_BUTTON = 2,
    MSGBOX_NO_BUTTON = 4, // answered by a click or Enter; the caller closes it
};

// One frame of input as the box reads it.
struct GMessageBoxInput {
    int mouseX = 0, mouseY = 0;
    bool mouseMove = false;
    bool click = false; // the release of the left button
    bool keyEnter = false;
    bool keyEsc = false;
};

class GMessageBox {
public:
    static constexpr int kWidth = 448;
    static constexpr int kTile = 32;
    static constexpr int kLineBytes = 30;
    static constexpr int kTextSize = 25;

    static void open(const char* line1, const char* line2, const char* line3, int kind);
    static void close();
    // 0 first button (or Enter), 1 second button (or Escape), -1 no answer
    // yet; reads the input snapshot. The click is the release of the left button.
    static int calc(bool click);
    // The same on given input.
    static int calc(const GMessageBoxInput& in);
    // Draws inside the current sprite batch.
    static void draw();

    static bool isOpen() { return boxX >= 0 && boxY >= 0; }

    static std::int32_t boxX, boxY;
    static char lines[3][kLineBytes + 1];
    static std::int32_t kind;
    static std::int32_t rows;
    static GButton firstButton, secondButton;

private:
    static void place();
};
