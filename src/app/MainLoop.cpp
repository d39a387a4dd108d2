#include "app/MainLoop.h"

#include "app/WinMain.h"
#include "platform/Clock.h"

bool FramePacer::due(std::uint32_t now) const { return elapsed(now) >= frameWait - 5; }

void FramePacer::frameDone(std::uint32_t now)
{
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
            clock.sleepMs(1);
            continue;
        }
        host.frame();
        pacer.frameDone(now);
        if (host.quitting()) return 0;
    }
}
