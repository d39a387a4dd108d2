/*
 * Records each message, then tries to show it: a line on standard error, our own message window,
 * and SDL's box when that window reports that it could not be made. Quiet mode stops after the
 * recording; a headless run or a pending termination stops after the line on standard error.
 */
#include "platform/MessageBox.h"

#include "platform/Cp932.h"
#include "platform/MessageWindow.h"
#include "platform/Window.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

std::vector<RecordedMessage> recorded;
bool forcedHeadless = false;
bool quiet = false;

bool isHeadlessDriver(const char* name)
{
    return name && (!std::strcmp(name, "dummy") || !std::strcmp(name, "offscreen"));
}

// Nobody can answer a box: tests, CI, or a video driver without a screen.
bool headless()
{
    if (forcedHeadless) return true;
    if (const char* h = std::getenv("KADREL_HEADLESS"); h && *h) return true;
    // Once video is initialised, the driver really in use decides; before that the environment
    // variable is the one hint.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return isHeadlessDriver(SDL_GetCurrentVideoDriver());
    return isHeadlessDriver(std::getenv("SDL_VIDEODRIVER"));
}

} // namespace

void showMessageBox(Window* owner, const char* textSjis, const char* captionSjis)
{
    // A null text or caption counts as empty, since a std::string must not be built from a null
    // pointer.
    const char* text = textSjis ? textSjis : "";
    const char* caption = captionSjis ? captionSjis : "";
    recorded.push_back(RecordedMessage{text, caption});
    if (quiet) return;
    std::string textUtf8 = sjisToUtf8(text);
    std::string captionUtf8 = sjisToUtf8(caption);
    std::fprintf(stderr, "[%s] %s\n", captionUtf8.c_str(), textUtf8.c_str());
    std::fflush(stderr);
    if (headless() || terminatePending()) return;
    if (showMessageWindow(owner, textUtf8, captionUtf8)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, captionUtf8.c_str(), textUtf8.c_str(),
                             owner ? owner->sdlWindow() : nullptr);
}

const std::vector<RecordedMessage>& recordedMessages() { return recorded; }

void clearRecordedMessages() { recorded.clear(); }

void setMessageBoxHeadless(bool h) { forcedHeadless = h; }

void setMessageBoxQuiet(bool q) { quiet = q; }

} // namespace plat
