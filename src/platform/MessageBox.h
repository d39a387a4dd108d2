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

// Once drawing exists it can draw boxes with the game's Japanese font; until
// then (and as the fallback) SDL's own box is used.
using MessageBoxDrawer = bool (*)(Window* owner, const std::string& textUtf8, const std::string& captionUtf8);
void setMessageBoxDrawer(MessageBoxDrawer drawer);

} // namespace plat
