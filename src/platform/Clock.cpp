/*
 * Reads time and sleeps through POSIX calls, behind one process-wide pointer that clock()
 * dereferences and setClock() swaps without locking; null puts the built-in clock back, so the
 * pointer stays valid.
 */
#include "platform/Clock.h"

#include <cerrno>
#include <time.h>

namespace plat {
namespace {

class SystemClock : public Clock {
public:
    std::uint32_t milliseconds() override
    {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::uint64_t ms = std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1000000u;
        // Keeps the low 32 bits, so the count wraps after about 49.7 days.
        return static_cast<std::uint32_t>(ms);
    }

    void sleepMs(std::uint32_t ms) override
    {
        // 1500 ms becomes 1 s and 500000000 ns; after a signal the loop sleeps only the remainder.
        timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        timespec rem;
        while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
    }

    std::int64_t calendarSeconds() override { return static_cast<std::int64_t>(time(nullptr)); }

    LocalTime localTime() override
    {
        time_t now = time(nullptr);
        tm t{};
        localtime_r(&now, &t);
        return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    }
};

SystemClock systemClock;
Clock* current = &systemClock;

} // namespace

Clock& clock() { return *current; }

void setClock(Clock* c) { current = c ? c : &systemClock; }

} // namespace plat
