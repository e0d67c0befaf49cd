/*
 * Keeps local JSON copies of the user's sweepstakes and winner documents and runs the sign-up,
 * opt-out and entry steps. The listeners replace the copies, the typed getters read them with a
 * fallback, and SweepstakesEntry decides from those getters whether a run is sent. The three steps
 * share one pattern: a done callback holds a Handle to the manager, is called directly with an
 * error when firestoreRef or userRef is not set, and otherwise goes along with the backend
 * request. The listeners register nothing until userRef is set.
 */
#include "online/FirebaseManager.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/AnalyticsAdjust.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"

namespace {

// The stored value read as a decimal number; none when it is no finite number.
std::optional<double> ReadNumber(const engine::JsonValue& value)
{
    if (value.is_number()) {
        return value.get<double>();
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    double number = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number: "12.5" gives 12.5, while "12.5m" stops before the end, an
    // empty text sets ec, and "inf" parses but fails the finite test.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

} // namespace

void FirebaseManager::SetSweepstakesListener()
{
    if (!userRef) {
        return;
    }
    sweepstakesListener =
        ListenOwn({"sweepstakes", *userRef}, [](FirebaseManager& bridge, const platform::BackendDocument& s) {
            // A missing document becomes an empty object, so the getters fall back to their
            // defaults instead of reading an older copy.
            bridge.UserSweepstakes = s.exists ? s.fields : engine::JsonValue::object();
        });
}

void FirebaseManager::SetSweepstakesWinnersListener()
{
    if (!userRef) {
        return;
    }
    sweepstakesWinnersListener = ListenOwn(
        {"sweepstakes_winners", *userRef}, [](FirebaseManager& bridge, const platform::BackendDocument& s) {
            bridge.UserSweepstakesWinners = s.exists ? s.fields : engine::JsonValue::object();
        });
}

std::string FirebaseManager::GetMarketingProperty(const std::string& key,
                                                  const std::string& defaultValue) const
{
    return GetDictProperty(&*UserMarketing, key, defaultValue);
}

// The const char* form is needed beside the bool one: without it a literal default such as ""
// would convert to bool, a built-in conversion that ranks ahead of building a std::string, and the
// caller would get a bool back.
std::string FirebaseManager::GetMarketingProperty(const std::string& key, const char* defaultValue) const
{
    return GetDictProperty(&*UserMarketing, key, defaultValue);
}

bool FirebaseManager::GetMarketingProperty(const std::string& key, bool defaultValue) const
{
    return GetDictProperty(&*UserMarketing, key, defaultValue);
}

std::string FirebaseManager::GetSweepstakesProperty(const std::string& key,
                                                    const std::string& defaultValue) const
{
    return GetDictProperty(&*UserSweepstakes, key, defaultValue);
}

std::string FirebaseManager::GetSweepstakesProperty(const std::string& key, const char* defaultValue) const
{
    return GetDictProperty(&*UserSweepstakes, key, defaultValue);
}

bool FirebaseManager::GetSweepstakesProperty(const std::string& key, bool defaultValue) const
{
    return GetDictProperty(&*UserSweepstakes, key, defaultValue);
}

double FirebaseManager::GetSweepstakesProperty(const std::string& key, double defaultValue) const
{
    if (!UserSweepstakes->is_object()) {
        return defaultValue;
    }
    auto it = UserSweepstakes->find(key);
    return it == UserSweepstakes->end() ? defaultValue : ReadNumber(*it).value_or(defaultValue);
}

std::string FirebaseManager::GetSweepstakesWinnersProperty(const std::string& key,
                                                           const std::string& defaultValue) const
{
    return GetDictProperty(&*UserSweepstakesWinners, key, defaultValue);
}

std::string FirebaseManager::GetSweepstakesWinnersProperty(const std::string& key,
                                                           const char* defaultValue) const
{
    return GetDictProperty(&*UserSweepstakesWinners, key, defaultValue);
}

void FirebaseManager::SetUserMarketing(const std::string& key, const engine::JsonValue& value)
{
    // Keyed access throws on JSON that is neither an object nor null, so such a copy is replaced
    // by an empty object first.
    if (!UserMarketing->is_object()) {
        UserMarketing = engine::JsonValue::object();
    }
    (*UserMarketing)[key] = value;
    OnUserMarketingUpdated.RaiseGuarded("A marketing listener");
}

void FirebaseManager::SweepstakesSignUp(const std::string& email, bool optedInMarketing)
{
    engine::Handle<FirebaseManager> self(this);
    auto done = [self, email, optedInMarketing](const std::string& error) {
        FirebaseManager* bridge = self.Get();
        if (!error.empty()) {
            FirestoreError(error);
            if (bridge) {
                bridge->OnSweepstakesSignUp.RaiseGuarded("A sign-up listener", false);
            }
            return;
        }
        if (!bridge) {
            return;
        }
        // The local copy changes before the sign-up event, so its listeners already read the new
        // email. Both calls raise OnUserMarketingUpdated, so a listener there runs twice and on
        // the first run still sees the earlier opt-in value.
        bridge->SetUserMarketing("Email", email);
        bridge->SetUserMarketing("Opt In Marketing", optedInMarketing);
        engine::Log::Info("Sweepstakes Signed Up!");
        bridge->OnSweepstakesSignUp.RaiseGuarded("A sign-up listener", true);
        AnalyticsAdjust::LogEvent("sweepstakes_signed_up");
    };
    if (!firestoreRef || !userRef) {
        done("the backend is not ready");
        return;
    }
    firestoreRef->SetDocument({"marketing", *userRef},
                              {{"Email", email}, {"Opt In Marketing", optedInMarketing}}, false, done);
}

void FirebaseManager::SweepstakesOptOut()
{
    engine::Handle<FirebaseManager> self(this);
    auto done = [self](const std::string& error) {
        FirebaseManager* bridge = self.Get();
        if (!error.empty()) {
            engine::Log::Info("Firestore Error: " + engine::LogQuote(error));
            if (bridge) {
                bridge->OnSweepstakesOptOut.RaiseGuarded("An opt-out listener", false);
            }
            return;
        }
        if (!bridge) {
            return;
        }
        // With no "Email" left in the copy, SweepstakesEntry stops at its signed-up test.
        // OnUserMarketingUpdated is not raised here, and UserSweepstakes is left for its own
        // listener to replace.
        bridge->UserMarketing = engine::JsonValue::object();
        engine::Log::Info("Sweepstakes Opted Out!");
        bridge->OnSweepstakesOptOut.RaiseGuarded("An opt-out listener", true);
        AnalyticsAdjust::LogEvent("sweepstakes_opted_out");
    };
    if (!firestoreRef || !userRef) {
        done("the backend is not ready");
        return;
    }
    // Both deletions go in one commit, so done gets a single result for the pair.
    platform::BackendBatch batch;
    batch.Delete({"marketing", *userRef});
    batch.Delete({"sweepstakes", *userRef});
    firestoreRef->Commit(batch, done);
}

// Sends a run when the user has signed up, beat the stored distance, not entered yet and has no
// winner email. The answers come from the local copies, so they are as recent as the last listener
// update. A run turned away here raises no event.
void FirebaseManager::SweepstakesEntry(float distanceTraveled, float distanceToEnter)
{
    bool signedUp = !GetMarketingProperty("Email", "").empty();
    bool further = static_cast<double>(distanceTraveled) > GetSweepstakesProperty("Furthest Distance", 0.0);
    bool entered = GetSweepstakesProperty("Entered", false);
    bool winner = !GetSweepstakesWinnersProperty("Email", "").empty();
    if (!signedUp || !further || entered || winner) {
        return;
    }
    engine::Handle<FirebaseManager> self(this);
    auto done = [self](const std::string& error) {
        FirebaseManager* bridge = self.Get();
        if (!error.empty()) {
            engine::Log::Info("Firestore Error: " + engine::LogQuote(error));
            if (bridge) {
                bridge->OnSweepstakesEntry.RaiseGuarded("An entry listener", false);
            }
            return;
        }
        engine::Log::Info("Sweepstakes Entry!");
        if (bridge) {
            bridge->OnSweepstakesEntry.RaiseGuarded("An entry listener", true);
        }
        // Unlike sign-up and opt-out, a stored entry is logged to analytics even if the manager is
        // gone by then.
        AnalyticsAdjust::LogEvent("sweepstakes_entry");
    };
    if (!firestoreRef || !userRef) {
        done("the backend is not ready");
        return;
    }
    // An entry distance of 0 enters every run beyond 0 (the ratio is infinite).
    bool enters = distanceTraveled / distanceToEnter >= 1.0f;
    // With an entry distance of 1000, a run of 750 gives 0.75 and stores 750 with Entered false; a
    // later run of 1000 gives 1.0 and stores Entered true. Once the listener has delivered that,
    // further runs are turned away above.
    firestoreRef->SetDocument(
        {"sweepstakes", *userRef},
        {{"Furthest Distance", static_cast<double>(distanceTraveled)}, {"Entered", enters}}, false, done);
}
