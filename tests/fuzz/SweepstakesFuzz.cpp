// The sweepstakes screens' outside input: cached backend records, the rules text and server times, into
// the views' progress, texts and the drawing's countdown.

#include <cstring>

#include "FuzzSupport.h"
#include "online/FirebaseManager.h"
#include "platform/TimeUtil.h"
#include "store/sweepstakes/SweepstakesController.h"
#include "store/sweepstakes/SweepstakesView_Entered.h"
#include "store/sweepstakes/SweepstakesView_Rules.h"
#include "store/sweepstakes/SweepstakesView_Winner.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzz::Text(data, size);
    (void)SweepstakesView_Rules::ParseRules(text);

    // With exceptions turned off, malformed text comes back as a discarded value, so the block
    // below runs for any text that is JSON, objects or not.
    engine::JsonValue record = engine::JsonValue::parse(text, nullptr, false);
    if (!record.is_discarded()) {
        FirebaseManager& bridge = FirebaseManager::instance();
        // One record fills both caches, so the property getters below meet missing keys and values
        // of the wrong type as well as good ones.
        bridge.UserSweepstakes = record;
        bridge.UserSweepstakesWinners = record;
        const double furthest = bridge.GetSweepstakesProperty("Furthest Distance", 0.0);
        const bool entered = bridge.GetSweepstakesProperty("Entered", false);
        const float progress = SweepstakesView_Entered::Progress(furthest, entered, 25000.0f);
        // The range test is negated so that NaN traps too: every comparison with NaN is false.
        if (!(progress >= 0.0f && progress <= 1.0f)) {
            __builtin_trap();
        }
        (void)SweepstakesView_Winner::InfoFor(bridge.GetSweepstakesWinnersProperty("Email", ""));
        // The manager is a shared instance that outlives this call. Emptying both caches keeps one
        // input's record from changing the result of the next, so a failing input can be replayed
        // alone.
        bridge.UserSweepstakes = engine::JsonValue::object();
        bridge.UserSweepstakesWinners = engine::JsonValue::object();
    }

    if (std::optional<std::int64_t> ms = FirebaseManager::ServerTimeFromDate(text)) {
        (void)SweepstakesView_Entered::Countdown(platform::TimeUtil::FromUnixMilliseconds(*ms));
    }
    // The input's first eight bytes also serve as a raw time, which reaches extremes that date
    // text may not. Copying them avoids a misaligned read.
    if (size >= sizeof(std::int64_t)) {
        std::int64_t ms = 0;
        std::memcpy(&ms, data, sizeof(ms));
        const std::string shown =
            SweepstakesView_Entered::Countdown(platform::TimeUtil::FromUnixMilliseconds(ms));
        if (shown.empty()) {
            __builtin_trap();
        }
    }
    if (size >= sizeof(double)) {
        double remote = 0;
        std::memcpy(&remote, data, sizeof(remote));
        const float distance = SweepstakesController::CheckedDistanceToEnter(remote);
        // Traps on zero, negative values and NaN.
        if (!(distance > 0.0f)) {
            __builtin_trap();
        }
    }
    return 0;
}
