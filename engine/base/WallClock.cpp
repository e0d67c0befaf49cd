/*
 * Keeps one process-wide clock in a shared slot that Get reads and Install replaces.
 */
#include "engine/base/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

class SystemWallClock : public WallClock {
public:
    int64_t UtcMillis() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    LocalDateTime LocalNow() const override
    {
        // One reading supplies both the seconds and the milliseconds, so they cannot straddle a
        // second boundary.
        int64_t ms = UtcMillis();
        std::time_t seconds = static_cast<std::time_t>(ms / 1000);
        std::tm tm{};
        localtime_r(&seconds, &tm);
        // tm counts years from 1900 and months from 0.
        return {tm.tm_year + 1900,          tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(ms % 1000)};
    }
};

std::shared_ptr<WallClock>& Slot()
{
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}

} // namespace

WallClock& WallClock::Get()
{
    return *Slot();
}

void WallClock::Install(std::shared_ptr<WallClock> clock)
{
    // The slot gives up its hold on the previous clock here, so don't keep a reference from Get
    // across this call.
    Slot() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

} // namespace engine
