/*
 * Keeps the last connection result with the local time it was set, and computes its age from the
 * clock when asked. The minimum time marks a result that was never set.
 */
#include "core/OnlineCheck.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"

namespace {

platform::LocalTime NeverChecked()
{
    return platform::LocalTime{platform::TimeUtil::MinimumTime().time_since_epoch()};
}

platform::LocalTime LocalNow()
{
    using namespace std::chrono;
    engine::LocalDateTime now = engine::WallClock::Get().LocalNow();
    local_days day{year{now.year} / month{static_cast<unsigned>(now.month)} / static_cast<unsigned>(now.day)};
    return platform::LocalTime{day} + hours{now.hour} + minutes{now.minute} + seconds{now.second} +
           milliseconds{now.millisecond};
}

} // namespace

bool OnlineCheck::lastState = false;
platform::LocalTime OnlineCheck::lastCheckTime = NeverChecked();
bool OnlineCheck::isChecking = false;

void OnlineCheck::CheckingStateSet(bool state)
{
    isChecking = state;
    if (state) {
        engine::Log::Info("OnlineCheck checking connection...");
    } else {
        // Logs whatever lastState holds now, so DirectStateSet has to run before the check is
        // marked finished.
        engine::Log::Info(std::string("OnlineCheck connection check done, result ") +
                          (lastState ? "True" : "False"));
    }
}

void OnlineCheck::DirectStateSet(bool state)
{
    lastState = state;
    lastCheckTime = LocalNow();
}

int OnlineCheck::GetLastCheckAge()
{
    if (lastCheckTime == NeverChecked()) {
        return AGE_NEVER_CHECKED;
    }
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(LocalNow() - lastCheckTime).count();
    // A negative difference means the local clock was moved back, so the age is unknown.
    if (elapsed < 0) {
        return AGE_NEVER_CHECKED;
    }
    // Part seconds are dropped: 1999 ms counts as 1. The cap is applied before the cast, so the
    // int cannot overflow.
    long long wholeSeconds = elapsed / 1000;
    return wholeSeconds >= AGE_NEVER_CHECKED ? AGE_NEVER_CHECKED : static_cast<int>(wholeSeconds);
}

void OnlineCheck::ResetState()
{
    lastState = false;
    lastCheckTime = NeverChecked();
    isChecking = false;
}
