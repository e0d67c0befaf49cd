// The analytics event wrappers and the records built from the saved state.
#include "core/AnalyticsEvents.h"

#include <nlohmann/json.hpp>

#include "core/OnlineLink.h"
#include "core/SaveManager.h"
#include "core/VehicleAvailability.h"
#include "engine/base/Log.h"
#include "platform/Device.h"

namespace {

using Parameters = AnalyticsEvents::Parameters;

// Sets `key` to `value`, replacing an entry that is already there.
void SetParameter(Parameters& parameters, const std::string& key, const std::string& value)
{
    // The list is a vector of pairs, so the key is looked for from the front. Overwriting in place
    // keeps the entry's position: setting "Tier" to "3" in {Tier: 1, Shop: main} gives {Tier: 3,
    // Shop: main}. If a caller's list holds a key twice, just the first entry changes.
    for (auto& [name, current] : parameters) {
        if (name == key) {
            current = value;
            return;
        }
    }
    parameters.emplace_back(key, value);
}

// Adds `key` only when the map does not hold it yet.
void AddParameterIfAbsent(Parameters& parameters, const std::string& key, const std::string& value)
{
    // The caller's value wins here, the reverse of SetParameter: a list that already has "OS"
    // keeps its own text, even an empty one.
    for (const auto& entry : parameters) {
        if (entry.first == key) {
            return;
        }
    }
    parameters.emplace_back(key, value);
}

// Parameters holds nothing but strings, so flags travel as text. The capitalised spelling is part
// of what is sent as "Free" in the hat events, so changing it changes the data received.
const char* FlagText(bool value)
{
    return value ? "True" : "False";
}

} // namespace

// Hands the optional on as it is, so an absent list stays absent for the social event, whereas
// LogEventFirebase turns it into an empty one.
void AnalyticsEvents::LogEventFacebook(const std::string& eventName,
                                       const std::optional<Parameters>& eventParms, bool /*isTimed*/)
{
    OnlineLink::LogSocialEvent(eventName, eventParms);
}

void AnalyticsEvents::LogEventFirebase(const std::string& eventName,
                                       const std::optional<Parameters>& eventParms)
{
    OnlineLink::LogEvent(eventName, eventParms.value_or(Parameters{}));
}

// Raises one name on three roads: item "truck" gives "store_truck" for the backend, the social
// event and the dropped record. With no `info` the backend gets an empty list while the social
// event gets none. LogTierItemToFirebase ends here too, so a change to the name or the roads
// affects both operations.
void AnalyticsEvents::LogStoreItemPurchaseToFirebase(const std::string& itemID,
                                                     std::optional<Parameters> info)
{
    std::string name = "store_" + itemID;
    OnlineLink::LogEvent(name, info.value_or(Parameters{}));
    LogEventFacebook(name, info);
    LogEventDDNA(name, info.value_or(Parameters{}));
}

void AnalyticsEvents::LogTierItemToFirebase(const std::string& itemID, int tier,
                                            std::optional<Parameters> info)
{
    Parameters parameters = info.value_or(Parameters{});
    // The argument overrides a "Tier" the caller may already have put into `info`, so the event
    // cannot carry two tiers.
    SetParameter(parameters, "Tier", std::to_string(tier));
    LogStoreItemPurchaseToFirebase(itemID, std::move(parameters));
}

// The hat goes into the parameters and not into the event name, so there are two names however
// many hats exist. For example, hat "cap" with free true and random false sends "hat_specific"
// with Hat=cap and Free=True.
void AnalyticsEvents::LogHatPurchaseToFirebase(const std::string& hat, bool free, bool random,
                                               std::optional<Parameters> info)
{
    std::string name = std::string("hat_") + (random ? "random" : "specific");
    Parameters parameters = info.value_or(Parameters{});
    SetParameter(parameters, "Hat", hat);
    SetParameter(parameters, "Free", FlagText(free));
    OnlineLink::LogEvent(name, parameters);
    LogEventFacebook(name, parameters);
    LogEventDDNA(name, parameters);
}

void AnalyticsEvents::LogErrorToFirebase(const std::string& errorMessage, std::optional<Parameters> info)
{
    // The local log comes first and gets the bare message, without the parameters added below.
    engine::Log::Error(errorMessage);
    Parameters parameters = info.value_or(Parameters{});
    // "Message" is forced to the error text, while the device facts below are filled in only where
    // the caller gave none. A caller may thus override "Platform" or "Device", but not the
    // message.
    SetParameter(parameters, "Message", errorMessage);
    platform::Device& device = platform::Device::Get();
    AddParameterIfAbsent(parameters, "Platform", "Android");
    AddParameterIfAbsent(parameters, "Device", device.Model());
    AddParameterIfAbsent(parameters, "OS", device.OperatingSystem());
    AddParameterIfAbsent(parameters, "AppVersion", device.AppVersion());
    OnlineLink::LogEvent("error_log", parameters);
}

// Records without effect ------------------------------------------------------------------------------
// Each builds its record the way the analytics back end would want it and drops it: there is no such
// back end in this game, and callers may call these freely.

void AnalyticsEvents::LogEventDDNA(const std::string& /*eventName*/, const Parameters& eventParms)
{
    [[maybe_unused]] Parameters copy = eventParms;
}

void AnalyticsEvents::LogEventDDNA(const std::string& /*eventName*/,
                                   const std::optional<engine::JsonValue>& /*eventParms*/)
{}

void AnalyticsEvents::LogEventDDNA(const std::string& eventName)
{
    // The spelled-out optional type picks the JSON overload. A plain {} would convert to either
    // two-argument overload and make the call ambiguous.
    LogEventDDNA(eventName, std::optional<engine::JsonValue>());
}

void AnalyticsEvents::LogCurrencyExchangeDDNA(int added, int spent, bool isAd, const std::string& trigger,
                                              const std::string& addedType)
{
    // The balance is read during the call, so whether it includes the exchange depends on whether
    // the caller changed the currency before or after calling.
    [[maybe_unused]] Parameters record{
        {"added", std::to_string(added)}, {"spent", std::to_string(spent)},
        {"isAd", FlagText(isAd)},         {"trigger", trigger},
        {"addedType", addedType},         {"balance", std::to_string(SaveManager::GetCurrency())}};
}

void AnalyticsEvents::LogMissionStartDDNA()
{
    // Although the record is dropped, building it still runs the three name getters, which read
    // the saved world and ramp and ask for the available vehicles.
    [[maybe_unused]] Parameters record{
        {"hill", GetCurrentHillName()}, {"ramp", GetCurrentRampName()}, {"vehicle", GetCurrentVehicleName()}};
}

void AnalyticsEvents::LogMissionEndDDNA(bool didFinish, int numBeans, int numBikes, int numDWheels,
                                        bool didRescue, bool didRescueAd, int flatchyHit, int cannonHit,
                                        int forkHit, int numStars, float distance)
{
    // std::to_string writes a float with six decimals, so a distance of 12.5 becomes "12.500000".
    // The hill is taken from the saved state at the moment of the call, not from the time the
    // mission started.
    [[maybe_unused]] Parameters record{
        {"didFinish", FlagText(didFinish)},         {"numBeans", std::to_string(numBeans)},
        {"numBikes", std::to_string(numBikes)},     {"numDWheels", std::to_string(numDWheels)},
        {"didRescue", FlagText(didRescue)},         {"didRescueAd", FlagText(didRescueAd)},
        {"flatchyHit", std::to_string(flatchyHit)}, {"cannonHit", std::to_string(cannonHit)},
        {"forkHit", std::to_string(forkHit)},       {"numStars", std::to_string(numStars)},
        {"distance", std::to_string(distance)},     {"hill", GetCurrentHillName()}};
}

void AnalyticsEvents::LogABGroupDDNA(const std::string& abCampaign, const std::string& abVariant)
{
    [[maybe_unused]] Parameters record{{"abCampaign", abCampaign}, {"abVariant", abVariant}};
}

void AnalyticsEvents::LogUIInteractionDDNA(const std::string& uiAction, const std::string& uiLocation,
                                           const std::string& uiName, const std::string& uiType)
{
    [[maybe_unused]] Parameters record{
        {"UIAction", uiAction}, {"UILocation", uiLocation}, {"UIName", uiName}, {"UIType", uiType}};
}

void AnalyticsEvents::LogTutorialDDNA(const std::string& tutorial, bool isComplete)
{
    [[maybe_unused]] Parameters record{{"tutorial", tutorial}, {"isComplete", FlagText(isComplete)}};
}

void AnalyticsEvents::LogAdEventDDNA(const std::string& eventName, const std::string& provider,
                                     const std::string& type, const std::string& point,
                                     const std::string& error)
{
    [[maybe_unused]] Parameters record{
        {"event", eventName}, {"provider", provider}, {"type", type}, {"point", point}, {"error", error}};
}

void AnalyticsEvents::FinishMissionTrackingDDNA(const std::string& eventName, const Parameters& eventData)
{
    // The argument is a Parameters list, so this resolves to the overload that copies the list and
    // drops it.
    LogEventDDNA(eventName, eventData);
}

void AnalyticsEvents::FinishLogTrackingDDNA(const std::string& eventName, const Parameters& eventData)
{
    LogEventDDNA(eventName, eventData);
}

std::string AnalyticsEvents::GetCurrentHillName()
{
    // Any world other than 0 reads as "Hill 2": 1 does, and so would 5 or -1.
    return SaveManager::currentWorld == 0 ? "Hill 1" : "Hill 2";
}

std::string AnalyticsEvents::GetCurrentRampName()
{
    // The digit in each text repeats the saved level, as in 7 and "ramp-7-portal". Levels 4 and 5
    // have no case, so they give "undefined" just like a negative level or one above 9.
    switch (SaveManager::ramp.Value()) {
    case 0:
        return "ramp-0-stump";
    case 1:
        return "ramp-1-trash";
    case 2:
        return "ramp-2-ramp";
    case 3:
        return "ramp-3-bigramp";
    case 6:
        return "ramp-6-oven";
    case 7:
        return "ramp-7-portal";
    case 8:
        return "ramp-8-tvstump";
    case 9:
        return "ramp-9-sticktire";
    default:
        return "undefined";
    }
}

std::string AnalyticsEvents::GetCurrentVehicleName()
{
    bool truck = VehicleAvailability::GetAvailableVehicleTruck();
    bool rocket = VehicleAvailability::GetAvailableVehicleRocketShip();
    // The pair must be tested before the single vehicles; with the truck test first, a player with
    // both would be reported as "truck".
    if (truck && rocket) {
        return "truck+rocket";
    }
    if (truck) {
        return "truck";
    }
    // The truck is ruled out by now, so the rocket alone decides between the last two names.
    return rocket ? "rocket" : "none";
}
