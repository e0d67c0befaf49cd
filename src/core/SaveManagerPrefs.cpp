/*
 * Keeps the device-only player state in step between static fields and the preference store.
 * LoadGame fills the fields once per run and writes missing defaults; the setters then change
 * field, store and sound service together. The daily bests belong to a day key that comes from the
 * server date when there is one, and the date request ends in FinishServerDate whether it succeeds
 * or fails. The star average is worked out from a short list of runs stored as one text.
 */
#include "core/SaveManager.h"

#include "core/EconomyLoader.h"
#include "core/OnlineLink.h"
#include "core/ReplayManager.h"
#include "core/StringConst.h"
#include "core/ValueConst.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/base/WallClock.h"
#include "platform/Device.h"
#include "platform/Preferences.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using Prefs = StringConst::Prefs;

constexpr const char* randomIdKey = "randomID";
constexpr const char* deathWheelRespinKey = "tutorial-deathwheel-respin";

platform::Preferences& Store()
{
    return platform::Preferences::Get();
}

// "MMdd" of a month and day.
std::string MonthDay(unsigned month, unsigned day)
{
    char text[8];
    // The remainders keep each part to two digits, so the text is four characters and fits the
    // buffer. 9 March gives "0309".
    std::snprintf(text, sizeof text, "%02u%02u", month % 100, day % 100);
    return text;
}

// A number in the device's number format: its decimal separator follows the device language.
std::string DeviceFixed(double value, int decimals)
{
    std::string text = engine::FormatFixed(value, decimals);
    // Languages that group thousands with a comma use a point for decimals and keep the text as it
    // is; for the others 0.1234 becomes "0,1234".
    if (engine::GroupSeparatorForLanguage(platform::Device::Get().LanguageCode()) != ",") {
        for (char& c : text) {
            if (c == '.') {
                c = ',';
            }
        }
    }
    return text;
}

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfToEven(float value)
{
    float whole = std::floor(value);
    float fraction = value - whole;
    auto result = static_cast<long long>(whole);
    // The floor is raised when the fraction is above one half, or is exactly one half and the
    // floor is odd: 2.5 gives 2, 3.5 gives 4.
    if (fraction > 0.5f || (fraction == 0.5f && result % 2 != 0)) {
        ++result;
    }
    return static_cast<int>(result);
}

// The test is for the key, not the value, so a stored 0 is kept. The type of the argument picks
// this overload or the float one: 0 writes an integer, 0.0f a float.
void SetIfAbsent(const char* key, int value)
{
    if (!Store().HasKey(key)) {
        Store().SetInt(key, value);
    }
}

void SetIfAbsent(const char* key, float value)
{
    if (!Store().HasKey(key)) {
        Store().SetFloat(key, value);
    }
}

// Each key listed here gets a 0 in LoadGame when it is absent.
const char* const tutorialKeys[] = {
    Prefs::Tutorial1,  Prefs::Tutorial2,  Prefs::Tutorial3,  Prefs::Tutorial4,
    Prefs::Tutorial5,  Prefs::Tutorial6,  Prefs::Tutorial7,  Prefs::Tutorial8,
    Prefs::Tutorial9,  Prefs::Tutorial10, Prefs::Tutorial11, Prefs::Tutorial12,
    Prefs::Tutorial13, Prefs::Tutorial14, Prefs::Tutorial15, deathWheelRespinKey};

// Reads a stored mute flag into `field`, or writes the default when the key is absent.
void LoadMute(const char* key, bool& field, int absentValue)
{
    if (Store().HasKey(key)) {
        field = Store().GetInt(key) != 0;
    } else {
        Store().SetInt(key, absentValue);
    }
}

void LoadTimer(const char* key, float& field)
{
    if (Store().HasKey(key)) {
        field = Store().GetFloat(key);
    } else {
        Store().SetFloat(key, 0.0f);
    }
}

} // namespace

void SaveManager::LoadGame()
{
    // A second pass would raise the rating reminder count again and append the stored star runs
    // twice.
    if (prefsLoaded) {
        return;
    }
    // The wipe comes before the defaults below, which it would otherwise delete again.
    if (DebugBuild) {
        engine::Log::Warning("Debug-specific build flag set, reinitializing save data...");
        DEBUG_ResetAbsolutelyEverything(true, true);
    }
    platform::Preferences& prefs = Store();
    // The missing "rated" key marks a first start, so this test must stay ahead of the line that
    // writes its default.
    if (!prefs.HasKey(Prefs::Rated)) {
        OnlineLink::LogEvent("first_open_app");
    }

    // Defaults of a first start; written without an explicit save (the store keeps them at quit).
    SetIfAbsent(Prefs::StickerPopup, 0);
    SetIfAbsent(Prefs::PostersViewed, 0);
    // Counts starts: 1 when the key is absent, then one more in each run.
    prefs.SetInt(Prefs::RatedRemind,
                 prefs.HasKey(Prefs::RatedRemind) ? prefs.GetInt(Prefs::RatedRemind) + 1 : 1);
    SetIfAbsent(Prefs::Rated, 0);
    SetIfAbsent(Prefs::StoreCategory, 0);
    SetIfAbsent(Prefs::AnchorX, 0.0f);
    SetIfAbsent(Prefs::AnchorY, 0.0f);
    for (const char* key : tutorialKeys) {
        SetIfAbsent(key, 0);
    }
    SetIfAbsent(Prefs::DailyScore1, 0);
    SetIfAbsent(Prefs::DailyScore2, 0);
    // With no stored key, GetDailyDate gives the server date if one has arrived, else the local
    // date.
    if (!prefs.HasKey(Prefs::LastDate)) {
        prefs.SetString(Prefs::LastDate, GetDailyDate());
    }

    LoadMute(Prefs::MuteMusic, muteMusic, 0);
    LoadMute(Prefs::MuteSFX, muteSFX, 0);
    LoadMute(Prefs::MuteVibrate, muteVibrate, 1);
    // Sent whatever the value is, so the sound groups begin in line with the settings just read.
    if (services.muteMusic) {
        services.muteMusic(muteMusic);
    }
    if (services.muteSFX) {
        services.muteSFX(muteSFX);
    }

    LoadTimer(Prefs::FacebookTimer, FacebookTimer);
    LoadTimer(Prefs::InstagramTimer, InstagramTimer);

    if (prefs.HasKey(Prefs::AvgStars)) {
        std::string text = prefs.GetString(Prefs::AvgStars);
        bool parsed = true;
        std::size_t start = 0;
        // Cuts the text at each separator, oldest run first: "12|30|7" gives 12, 30 and 7. The
        // last part has no separator after it and ends the loop.
        while (true) {
            std::size_t end = text.find(lastAvgSplit, start);
            std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::optional<long long> value = engine::ParseInteger(part);
            // The range is checked on the 64-bit value, since the cast to int below could change a
            // larger number.
            if (!value || *value < std::numeric_limits<int>::min() ||
                *value > std::numeric_limits<int>::max()) {
                // The runs read so far stay; the average keeps its last value.
                engine::Log::Error("Error loading average star runs: \"" + part +
                                   "\" is not a whole number in the range of a 32-bit integer");
                parsed = false;
                break;
            }
            lastStarRuns.push_back(static_cast<int>(*value));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        if (parsed) {
            RecomputeAverage();
        }
    }
    prefsLoaded = true;
}

void SaveManager::SetUpRandomID()
{
    platform::Preferences& prefs = Store();
    // A stored id is reused unless a new one is forced; the forced one then overwrites it.
    if (prefs.HasKey(randomIdKey) && !ForceGenerateRandomID) {
        randomID = prefs.GetString(randomIdKey);
        return;
    }
    // The id must differ on every install, so it is drawn from the operating system's random source and
    // leaves the game's seeded source (and with it a reproducible run) untouched.
    engine::RandomSource source(engine::OsRandomBits());
    float v = source.Value();
    std::string id;
    // Below 1 the id is four decimals and two blocks of six digits, such as "0.1234" + "000042" +
    // "987654". At exactly 1 it is printed with sixteen decimals, which gives the same length of
    // 18 characters.
    if (v != 1.0f) {
        id = DeviceFixed(v, 4);
        for (int i = 0; i < 2; ++i) {
            char digits[8];
            // Zeros pad each block to six digits. Eight bytes would hold even the seven digits of
            // 1000000 and the end mark.
            std::snprintf(digits, sizeof digits, "%06d", source.RangeInt(0, 1000000));
            id += digits;
        }
    } else {
        id = DeviceFixed(v, 16);
    }
    randomID = id;
    engine::Log::Info("randomID set as " + id);
    prefs.SetString(randomIdKey, id);
    prefs.Save();
}

// Daily bests -----------------------------------------------------------------------------------

int SaveManager::GetDailyScore(int which)
{
    return Store().GetInt(which == 0 ? Prefs::DailyScore1 : Prefs::DailyScore2);
}

bool SaveManager::SetDailyScore(int amount, int which)
{
    // An equal score is not a new best: with 120 stored, 120 returns false and writes nothing.
    if (GetDailyScore(which) >= amount) {
        return false;
    }
    Store().SetInt(which == 0 ? Prefs::DailyScore1 : Prefs::DailyScore2, amount);
    Store().Save();
    return true;
}

std::string SaveManager::GetDailyDate()
{
    if (lastRetrievedDate != platform::TimeUtil::MinimumTime()) {
        // The time is cut down to whole days because a calendar date can only be made from a day
        // count. The day is the UTC one.
        std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(lastRetrievedDate)};
        return MonthDay(static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    }
    if (Store().HasKey(Prefs::LastDate)) {
        return Store().GetString(Prefs::LastDate);
    }
    engine::LocalDateTime now = engine::WallClock::Get().LocalNow();
    return MonthDay(static_cast<unsigned>(now.month), static_cast<unsigned>(now.day));
}

bool SaveManager::DailyScoreExpired()
{
    // Without a server date GetDailyDate returns the stored key itself, so a stored day does not
    // expire until a server date has arrived. The keys are compared for difference, not order, so
    // "1231" to "0101" counts as a new day.
    return !Store().HasKey(Prefs::LastDate) || Store().GetString(Prefs::LastDate) != GetDailyDate();
}

void SaveManager::ResetDailyScore()
{
    Store().SetInt(Prefs::DailyScore1, 0);
    Store().SetInt(Prefs::DailyScore2, 0);
    // Stored together with the zeros, so the next check finds the bests belonging to the current
    // day.
    Store().SetString(Prefs::LastDate, GetDailyDate());
    Store().Save();
}

void SaveManager::CheckDailyScoreAtStart()
{
    if (DailyScoreExpired()) {
        ResetDailyScore();
    }
    // From here on UpdateRetrievedDateDirect leaves the bests alone when the day changes.
    dailyScoreChecked = true;
}

void SaveManager::UpdateRetrievedDateDirect(platform::UtcTime newDate, bool setAsDone)
{
    // Read before anything is written, since both branches below replace the stored key.
    std::string previousDay = Store().HasKey(Prefs::LastDate) ? Store().GetString(Prefs::LastDate) : "";
    // Must be set before the comparison, because GetDailyDate builds its key from it. With "0309"
    // stored and a server date of 10 March, "0309" is compared with "0310".
    lastRetrievedDate = newDate;
    if (!dailyScoreChecked && !previousDay.empty() && previousDay != GetDailyDate()) {
        // The start-up check has not run yet and the bests on record belong to an earlier day:
        // they are cleared now, as that check would have done with this date.
        ResetDailyScore();
    } else {
        // After the start-up check a new day only moves the key; the bests stay until the next start.
        Store().SetString(Prefs::LastDate, GetDailyDate());
        Store().Save();
    }
    if (setAsDone) {
        ranTimeUpdate = true;
    }
}

bool SaveManager::HasRunTimeUpdate()
{
    return ranTimeUpdate;
}

void SaveManager::RunUpdateDateFromServer()
{
    // After a failure both flags are false, so a later call asks again; after a success no further
    // request is made in this run.
    if (ranTimeUpdate || runningTimeUpdate) {
        return;
    }
    // Set before the request is started: without a request function, done runs at once and clears
    // the flag, and setting it afterwards would block later requests.
    runningTimeUpdate = true;
    if (services.checkingState) {
        services.checkingState(true);
    }
    int generation = requestGeneration;
    // Keeps the number by value and compares it with the current one when the answer arrives, so
    // an answer from before a ResetState changes nothing.
    ServerTimeDone done = [generation](std::optional<platform::UtcTime> serverDate) {
        if (generation == requestGeneration) {
            FinishServerDate(serverDate);
        }
    };
    if (services.requestServerTime) {
        services.requestServerTime(std::move(done));
    } else {
        done(std::nullopt);
    }
}

void SaveManager::FinishServerDate(std::optional<platform::UtcTime> serverDate)
{
    if (!serverDate) {
        // Said once until a date arrives again: offline, every scene's ask fails the same way. Without a
        // time server nothing was asked, so nothing is said (the settings said the server time is off).
        const bool asked = !services.timeServerSet || services.timeServerSet();
        if (asked && !dateFailureReported) {
            engine::Log::Warning("Error retrieving date from server");
            dateFailureReported = true;
        }
        if (services.directState) {
            services.directState(false);
        }
    } else {
        // Allows the next failure to be logged once more.
        dateFailureReported = false;
        UpdateRetrievedDateDirect(*serverDate, false);
        ranTimeUpdate = true;
        if (services.directState) {
            services.directState(true);
        }
    }
    // Cleared on both paths, and the end of the check is announced after the online state, so
    // listeners hear the result first.
    runningTimeUpdate = false;
    if (services.checkingState) {
        services.checkingState(false);
    }
}

// Star average ------------------------------------------------------------------------------------

void SaveManager::AddRunStarCountToAverage(int amount)
{
    lastStarRuns.push_back(amount);
    // Drops the oldest runs from the front. The loop also shortens a stored list that is longer
    // than the limit.
    while (lastStarRuns.size() > static_cast<std::size_t>(ValueConst::MaxAverageRuns)) {
        lastStarRuns.erase(lastStarRuns.begin());
    }
    std::string text;
    for (std::size_t i = 0; i < lastStarRuns.size(); ++i) {
        if (i > 0) {
            text += lastAvgSplit;
        }
        text += std::to_string(lastStarRuns[i]);
    }
    RecomputeAverage();
    // Written in the form LoadGame reads back, with no separator at either end.
    Store().SetString(Prefs::AvgStars, text);
}

void SaveManager::RecomputeAverage()
{
    // Avoids dividing by zero; the average keeps its last value.
    if (lastStarRuns.empty()) {
        return;
    }
    // Summed in 64 bits, as several large int counts could overflow an int. Runs of 10 and 11
    // average 10.5 and are stored as 10, runs of 11 and 12 as 12.
    long long sum = 0;
    for (int run : lastStarRuns) {
        sum += run;
    }
    float average = static_cast<float>(sum) / static_cast<float>(lastStarRuns.size());
    lastStarAverage = RoundHalfToEven(average);
}

int SaveManager::GetAverageStarsPerRun()
{
    return lastStarAverage;
}

// Settings ------------------------------------------------------------------------------------------

bool SaveManager::GetHasRated()
{
    // Either record is enough, so a rating known only to the cloud copy still counts on a new
    // device.
    return (Store().HasKey(Prefs::Rated) && Store().GetInt(Prefs::Rated) != 0) || has_rated.Value();
}

void SaveManager::SetHasRated(bool state)
{
    // Both records are written, because a true left in either one would still make GetHasRated
    // answer true.
    Store().SetInt(Prefs::Rated, state ? 1 : 0);
    has_rated.SetValue(state);
    Store().Save();
}

void SaveManager::SetMuteMusic(bool muted)
{
    // An unchanged value returns early, which spares the store write and the save. The field is
    // therefore expected to match the store and the sound group already.
    if (muted == muteMusic) {
        return;
    }
    muteMusic = muted;
    Store().SetInt(Prefs::MuteMusic, muted ? 1 : 0);
    if (services.muteMusic) {
        services.muteMusic(muted);
    }
    Store().Save();
}

void SaveManager::SetMuteSFX(bool muted)
{
    if (muted == muteSFX) {
        return;
    }
    muteSFX = muted;
    Store().SetInt(Prefs::MuteSFX, muted ? 1 : 0);
    if (services.muteSFX) {
        services.muteSFX(muted);
    }
    Store().Save();
}

void SaveManager::SetMuteVibrate(bool muted)
{
    if (muted == muteVibrate) {
        return;
    }
    // No service is told about this one; code that vibrates has to read the field.
    muteVibrate = muted;
    Store().SetInt(Prefs::MuteVibrate, muted ? 1 : 0);
    Store().Save();
}

void SaveManager::SetReplaysOn(bool setOn)
{
    if (setOn == replaysOn) {
        return;
    }
    replaysOn = setOn;
    // The replay facade has its own copy of the flag, so both are changed together. Nothing is
    // written to the preference store here.
    ReplayManager::replaysEnabled = setOn;
}

// Share cooldowns -------------------------------------------------------------------------------------

void SaveManager::StartFacebookTimer()
{
    // Starts from the full economy value even if a cooldown is still running. The value is read at
    // this moment, so a later economy change does not alter a timer already started.
    FacebookTimer = static_cast<float>(EconomyLoader::FacebookCooldown);
}

void SaveManager::StartInstagramTimer()
{
    InstagramTimer = static_cast<float>(EconomyLoader::InstagramCooldown);
}

void SaveManager::TickShareTimers(float deltaTime)
{
    // Loops over the addresses of the two static fields, so the fields themselves change and not
    // copies.
    for (float* timer : {&FacebookTimer, &InstagramTimer}) {
        if (*timer > 0.0f) {
            *timer -= deltaTime;
        } else {
            *timer = 0.0f;
        }
    }
}
