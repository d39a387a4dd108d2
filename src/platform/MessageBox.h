#pragma once
// System message boxes ("Error" and the like) with CP932 text. Always written
// to standard error too. Headless runs (KADREL_HEADLESS set, or no video) and
// tests never block: the box is recorded instead of shown.
#include <string>
#include <vector>

namespace plat {

class Window;

struct RecordedMessage {
    std::string text;    // CP932
    std::string caption; // CP932
};

// Shows a modal box with one OK button and waits for it (owner may be null).
void showMessageBox(Window* owner, const char* textSjis, const char* captionSjis);

// Every box shown since the last clear (kept in all runs; tests read it).
const std::vector<RecordedMessage>& recordedMessages();
void clearRecordedMessages();
// Forces recording without showing (tests); headless runs record anyway.
void setMessageBoxHeadless(bool headless);
// Boxes are only recorded, not written to standard error either (benchmarks,
// whose output is their figures).
void setMessageBoxQuiet(bool quiet);

// Boxes are drawn in a window of our own with the game's Japanese font
// (MessageWindow.h); SDL's own box is the fallback when that window cannot be
// made. A pending termination signal (SIGTERM, SIGINT) ends the wait and is
// left for the game's window to report, so the game ends in order; with one
// already pending no box is shown at all (SDL's box could not be ended by it).

} // namespace plat
