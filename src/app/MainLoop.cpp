/*
 * Each pass polls the input, handles at most one window event, and starts a frame only when no
 * event waits and the pacer says it is due. Quitting is checked after an event and after a frame.
 */
#include "app/MainLoop.h"

#include "app/WinMain.h"
#include "platform/Clock.h"

bool FramePacer::due(std::uint32_t now) const { return elapsed(now) >= frameWait - 5; }

std::uint32_t FramePacer::untilDue(std::uint32_t now) const
{
    return due(now) ? 0u : static_cast<std::uint32_t>(frameWait - 5 - elapsed(now));
}

void LoopHost::wait(plat::Clock& clock, std::uint32_t ms) { clock.sleepMs(ms); }

void FramePacer::frameDone(std::uint32_t now)
{
    // With the reference at 1000, a frame at 1029 moves it to 1033, while one at 1040 moves it to
    // 1040.
    if (elapsed(now) < frameWait)
        reference_ += static_cast<std::uint32_t>(frameWait);
    else
        reference_ = now;
}

int runMainLoop(plat::Clock& clock, LoopHost& host)
{
    FramePacer pacer(clock.milliseconds());
    for (;;) {
        host.pollInput();
        if (host.dispatchEvent()) {
            if (host.quitting()) return 0;
            continue;
        }
        std::uint32_t now = clock.milliseconds();
        if (!pacer.due(now)) {
            host.wait(clock, pacer.untilDue(now));
            continue;
        }
        host.frame();
        pacer.frameDone(now);
        if (host.quitting()) return 0;
    }
}
