#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Json.h"

// The game's analytics events: the wrappers through which game code raises events for the social
// network and the backend, and the records that are built and dropped. These are the operations other
// code has always called as ManagerUtilities' LogEventFacebook, LogMissionEndDDNA and so on; they keep
// those names here, as their own job. Static only; runs on the main thread and never waits.
class AnalyticsEvents {
public:
    // Text parameters of an analytics event, in insertion order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;


    // A social app event, when the social wrapper exists; `isTimed` has no effect.
    static void LogEventFacebook(const std::string& eventName,
                                 const std::optional<Parameters>& eventParms = std::nullopt,
                                 bool isTimed = false);
    // A backend event with a parameter map (an absent one counts as empty).
    static void LogEventFirebase(const std::string& eventName,
                                 const std::optional<Parameters>& eventParms = std::nullopt);
    // The backend and social events "store_" + item id.
    static void LogStoreItemPurchaseToFirebase(const std::string& itemID,
                                               std::optional<Parameters> info = std::nullopt);
    // As LogStoreItemPurchaseToFirebase, with "Tier" added.
    static void LogTierItemToFirebase(const std::string& itemID, int tier,
                                      std::optional<Parameters> info = std::nullopt);
    // The backend and social events "hat_random" or "hat_specific" with "Hat" and "Free".
    static void LogHatPurchaseToFirebase(const std::string& hat, bool free, bool random,
                                         std::optional<Parameters> info = std::nullopt);
    // Logs the error locally and sends the backend event "error_log" with the message and device facts.
    static void LogErrorToFirebase(const std::string& errorMessage,
                                   std::optional<Parameters> info = std::nullopt);

    // Records that are built and dropped; they send nothing and change nothing.
    static void LogEventDDNA(const std::string& eventName, const Parameters& eventParms);
    static void LogEventDDNA(const std::string& eventName, const std::optional<engine::JsonValue>& eventParms);
    // As above without parameters.
    static void LogEventDDNA(const std::string& eventName);
    static void LogCurrencyExchangeDDNA(int added, int spent, bool isAd, const std::string& trigger,
                                        const std::string& addedType = "stars");
    static void LogMissionStartDDNA();
    static void LogMissionEndDDNA(bool didFinish, int numBeans, int numBikes, int numDWheels, bool didRescue,
                                  bool didRescueAd, int flatchyHit, int cannonHit, int forkHit, int numStars,
                                  float distance);
    static void LogABGroupDDNA(const std::string& abCampaign, const std::string& abVariant);
    static void LogUIInteractionDDNA(const std::string& uiAction, const std::string& uiLocation,
                                     const std::string& uiName, const std::string& uiType);
    static void LogTutorialDDNA(const std::string& tutorial, bool isComplete);
    static void LogAdEventDDNA(const std::string& eventName, const std::string& provider,
                               const std::string& type, const std::string& point, const std::string& error);
    static void FinishMissionTrackingDDNA(const std::string& eventName, const Parameters& eventData);
    static void FinishLogTrackingDDNA(const std::string& eventName, const Parameters& eventData);
    // "Hill 1" or "Hill 2" by the current hill.
    static std::string GetCurrentHillName();
    // The launcher id of the saved launcher level, or "undefined".
    static std::string GetCurrentRampName();
    // "truck+rocket", "truck", "rocket" or "none".
    static std::string GetCurrentVehicleName();

};
