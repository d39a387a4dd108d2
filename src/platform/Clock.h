#pragma once
// Time: 32-bit wrapping milliseconds, sleeping, the calendar and local time.
// Tests install a fake clock that advances only when told.
#include <cstdint>
#include <ctime>

namespace plat {

struct LocalTime {
    int year, month, day, hour, minute, second;  // month 1..12
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary origin, wrapping at 2^32.
    virtual std::uint32_t milliseconds() = 0;
    virtual void sleepMs(std::uint32_t ms) = 0;
    // Seconds since the epoch.
    virtual std::int64_t calendarSeconds() = 0;
    virtual LocalTime localTime() = 0;
};

// The process's clock: the system one unless a test installed another.
Clock& clock();
// Installs a clock (nullptr restores the system clock). Not owned.
void setClock(Clock* c);

// A clock for tests: time moves only through advance() and sleepMs().
class FakeClock : public Clock {
public:
    std::uint32_t ms = 0;
    std::int64_t seconds = 0;
    LocalTime local{2026, 1, 1, 0, 0, 0};
    std::uint32_t sleeps = 0;  // number of sleepMs calls

    std::uint32_t milliseconds() override { return ms; }
    void sleepMs(std::uint32_t d) override { ms += d; ++sleeps; }
    std::int64_t calendarSeconds() override { return seconds; }
    LocalTime localTime() override { return local; }
    void advance(std::uint32_t d) { ms += d; }
};

} // namespace plat
