#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// A calendar date and time of day, local to the device.
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Source of wall-clock time; replaceable so tests control dates.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Milliseconds since the Unix epoch, UTC.
    virtual int64_t UtcMillis() const = 0;
    // The device's local date and time now.
    virtual LocalDateTime LocalNow() const = 0;

    // The installed clock (the system clock by default).
    static WallClock& Get();
    // Installs a clock; nullptr restores the system clock.
    static void Install(std::shared_ptr<WallClock> clock);
};

// A wall clock set and advanced by hand.
class FakeWallClock : public WallClock {
public:
    int64_t UtcMillis() const override { return utcMillis; }
    LocalDateTime LocalNow() const override { return local; }
    void Set(int64_t utc, LocalDateTime localTime)
    {
        utcMillis = utc;
        local = localTime;
    }
    int64_t utcMillis = 1'700'000'000'000;
    LocalDateTime local{2023, 11, 14, 22, 13, 20, 0};
};

} // namespace engine
