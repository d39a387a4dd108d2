#pragma once
// System message boxes ("Error" and the like) with CP932 text. Always written
// to standard error too. Headless runs (KADREL_HEADLESS set, or no video) and
// tests never block: the box is recorded instead of shown.
#include <string>
#include <vector>

namespace plat {

class Window;

struct RecordedMessage {
    std::string text;     // CP932
    std::string caption;  // CP932
};

// Shows a modal box with one OK button and waits for it (owner may be null).
void showMessageBox(Window* owner, const char* textSjis, const char* captionSjis);

// Every box shown since the last clear (kept in all runs; tests read it).
const std::vector<RecordedMessage>& recordedMessages();
void clearRecordedMessages();
// Forces recording without showing (tests); headless runs record anyway.
void setMessageBoxHeadless(bool headless);

// Boxes are drawn in a window of our own with the game's Japanese font
// (MessageWindow.h); a drawer installed here replaces it, and SDL's own box is
// the fallback when the drawer fails. nullptr leaves only SDL's box.
using MessageBoxDrawer = bool (*)(Window* owner, const std::string& textUtf8, const std::string& captionUtf8);
void setMessageBoxDrawer(MessageBoxDrawer drawer);

} // namespace plat
