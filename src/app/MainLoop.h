#pragma once
// The main loop and its frame pacing: frames start on a 33 ms grid, at most
// 5 ms early; a late frame restarts the grid at itself (missed frames are
// dropped, never caught up). Between frames the loop waits for the window's
// next event, at most until the next frame may start: an event is handled at
// once, and an idle screen wakes the process once a frame, not once a
// millisecond.
#include <cstdint>

namespace plat {
class Clock;
}

class FramePacer {
public:
    explicit FramePacer(std::uint32_t reference) : reference_(reference) {}

    // Time since the frame reference as a signed 32-bit difference: the
    // reference may run ahead of the clock, and the clock wraps at 2^32.
    std::int32_t elapsed(std::uint32_t now) const { return static_cast<std::int32_t>(now - reference_); }
    // A frame may start (28 ms or more since the reference).
    bool due(std::uint32_t now) const;
    // Milliseconds until a frame may start (0 when one may start now).
    std::uint32_t untilDue(std::uint32_t now) const;
    // After a frame that started at `now`: the reference moves on by exactly
    // one period, or to `now` when the frame came late.
    void frameDone(std::uint32_t now);
    std::uint32_t reference() const { return reference_; }

private:
    std::uint32_t reference_;
};

// What the loop drives.
class LoopHost {
public:
    virtual ~LoopHost() = default;
    // Once per pass: the root's mouse poll.
    virtual void pollInput() = 0;
    // Handles one waiting window event; false when none waits.
    virtual bool dispatchEvent() = 0;
    // Nothing is due for `ms` milliseconds: wait that long, or less when a
    // window event arrives.
    virtual void wait(plat::Clock& clock, std::uint32_t ms);
    // One frame.
    virtual void frame() = 0;
    // The program ends: the loop returns.
    virtual bool quitting() const = 0;
};

// Runs the loop until the host quits; returns the exit code 0.
int runMainLoop(plat::Clock& clock, LoopHost& host);
