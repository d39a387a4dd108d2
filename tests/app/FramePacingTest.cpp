// Frame pacing: a 33 ms grid, frames at most 5 ms early, late frames re-base
// the grid, waits for events in between, the elapsed time a signed 32-bit
// difference.
#include <gtest/gtest.h>

#include <vector>

#include "app/MainLoop.h"
#include "platform/Clock.h"

namespace {

struct PacerCase {
    std::uint32_t reference;
    std::uint32_t now;
    bool due;
    std::uint32_t referenceAfter; // after a frame at `now` (when due)
};

TEST(FramePacer, DecidesAndAdvances)
{
    const PacerCase cases[] = {
        {0, 27, false, 0}, // 27 ms: sleep
        {0, 28, true, 33}, // 5 ms early at most
        {0, 30, true, 33}, // on time: exactly one period on
        {0, 32, true, 33},
        {0, 33, true, 33},                      // a full period late: re-based to the frame
        {0, 40, true, 40},                      // late: re-based, missed time dropped
        {1000, 5000, true, 5000},               // far behind: no catching up
        {0xFFFFFFF0u, 0x0000000Cu, true, 0x11}, // 28 ms across the wrap
        {0xFFFFFFF0u, 0x00000008u, false, 0},   // 24 ms across the wrap
        {33, 28, false, 0},                     // the reference ran ahead of the clock
        {0x80000010u, 0x00000010u, false, 0},   // 2^31 behind counts as ahead, never a frame storm
    };
    for (const PacerCase& c : cases) {
        FramePacer p(c.reference);
        EXPECT_EQ(p.due(c.now), c.due) << c.reference << " " << c.now;
        if (c.due) {
            p.frameDone(c.now);
            EXPECT_EQ(p.reference(), c.referenceAfter) << c.reference << " " << c.now;
        }
    }
}

// A host whose frames take scripted time; it ends after the script.
class ScriptHost : public LoopHost {
public:
    ScriptHost(plat::FakeClock& clock, std::vector<std::uint32_t> frameCosts)
        : clock_(clock), costs_(std::move(frameCosts))
    {
    }
    void pollInput() override { ++polls; }
    bool dispatchEvent() override
    {
        if (pendingEvents == 0) return false;
        --pendingEvents;
        ++events;
        handled.push_back(clock_.ms);
        return true;
    }
    // The wait ends early when an event arrives during it.
    void wait(plat::Clock& clock, std::uint32_t ms) override
    {
        waits.push_back(ms);
        for (std::uint32_t t : arrivals)
            if (t > clock_.ms && t <= clock_.ms + ms) {
                clock_.ms = t;
                ++pendingEvents;
                return;
            }
        clock.sleepMs(ms);
    }
    void frame() override
    {
        starts.push_back(clock_.ms);
        sleepsBefore.push_back(clock_.sleeps);
        clock_.advance(costs_[starts.size() - 1]);
    }
    bool quitting() const override { return starts.size() >= costs_.size(); }

    int polls = 0, events = 0, pendingEvents = 0;
    std::vector<std::uint32_t> starts, sleepsBefore, waits, handled;
    std::vector<std::uint32_t> arrivals; // times at which an event arrives

private:
    plat::FakeClock& clock_;
    std::vector<std::uint32_t> costs_;
};

TEST(MainLoop, FramesOnTheGridAndLateFramesDropped)
{
    plat::FakeClock clock;
    clock.ms = 1000;
    // Frame 2 takes 45 ms, so frame 3 starts late and re-bases the grid.
    ScriptHost host(clock, {0, 45, 0, 0});
    EXPECT_EQ(runMainLoop(clock, host), 0);
    // 1028: 28 ms after the reference; 1061: one period on; 1106: late (45
    // after 1061) and the grid restarts there; 1134: 28 ms after it.
    EXPECT_EQ(host.starts, (std::vector<std::uint32_t>{1028, 1061, 1106, 1134}));
    // One wait before each frame, up to the moment it may start: 28, then 33
    // up to the grid, none before the late frame, 28 after it.
    EXPECT_EQ(host.waits, (std::vector<std::uint32_t>{28, 33, 28}));
    EXPECT_EQ(host.sleepsBefore, (std::vector<std::uint32_t>{1, 2, 2, 3}));
}

TEST(MainLoop, EventsFirstAndMousePolledEveryPass)
{
    plat::FakeClock clock;
    ScriptHost host(clock, {0});
    host.pendingEvents = 3;
    runMainLoop(clock, host);
    EXPECT_EQ(host.events, 3);
    // Every pass polls: 3 event passes, 1 waiting pass, 1 frame pass.
    EXPECT_EQ(host.polls, 3 + 1 + 1);
    EXPECT_EQ(host.starts, (std::vector<std::uint32_t>{28}));
}

TEST(MainLoop, EventsDuringTheWaitAreHandledAtOnceAndKeepTheGrid)
{
    plat::FakeClock clock;
    ScriptHost host(clock, {0, 0});
    host.arrivals = {10, 20, 40};
    runMainLoop(clock, host);
    EXPECT_EQ(host.handled, (std::vector<std::uint32_t>{10, 20, 40}));
    EXPECT_EQ(host.starts, (std::vector<std::uint32_t>{28, 61}));
    // Each wait runs only to the next frame slot from where it began.
    EXPECT_EQ(host.waits, (std::vector<std::uint32_t>{28, 18, 8, 33, 21}));
}

TEST(MainLoop, RunsAcrossTheClockWrap)
{
    plat::FakeClock clock;
    clock.ms = 0xFFFFFFF0u;
    ScriptHost host(clock, {0, 0, 0});
    runMainLoop(clock, host);
    EXPECT_EQ(host.starts, (std::vector<std::uint32_t>{0x0000000Cu, 0x0000002Du, 0x0000004Eu}));
}

} // namespace
