/*
 * Connects the game to push messages in both directions. StartCloudMessaging registers the
 * callbacks, and GetFCMToken fetches the device token and passes it on to the profile. An arriving
 * message may play a sound and show an in-game line, after which HandleNotification puts its stars
 * and hat into the pending gift fields, where they stay until the Clear methods empty them.
 * SendFCM goes the other way and asks a backend function to notify other players, using the same
 * in-game keys that the receiving side reads.
 */
#include "online/FirebaseManager.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/AnalyticsAdjust.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"

void FirebaseManager::StartCloudMessaging()
{
    engine::Handle<FirebaseManager> self(this);
    platform::PushMessaging& messaging = platform::PushMessaging::Get();
    // A message that waited for the app plays its sound on arrival, so nothing is delivered before the
    // sound service is up (the bridge starts before the first scene makes it).
    messaging.HoldDeliveryWhile([] { return !SoundManager::soundObject; });
    messaging.Start(
        [self](const std::string& token) {
            if (FirebaseManager* bridge = self.Get()) {
                bridge->OnTokenReceived(token);
            }
        },
        [self](const platform::PushMessage& message) {
            if (FirebaseManager* bridge = self.Get()) {
                bridge->OnMessageReceived(message);
            }
        });
}

void FirebaseManager::GetFCMToken()
{
    engine::Handle<FirebaseManager> self(this);
    platform::PushMessaging::Get().GetToken([self](const std::string& token, const std::string& error) {
        FirebaseManager* bridge = self.Get();
        if (!error.empty()) {
            // Leaves messagingInitialized as it was. If it has not been set yet, a queued invite
            // goes on waiting in UpdateDynamicLink.
            engine::Log::Error("Push token request failed: " + engine::LogQuote(error));
            return;
        }
        if (!bridge || token.empty()) {
            return;
        }
        engine::Log::Info("Push token obtained");
        bridge->messagingInitialized = true;
        bridge->CurrentFCMToken = token;
        // Comes last because it reads CurrentFCMToken, which must already hold the new token.
        bridge->UpdateUserFCMToken();
    });
}

// Only notes the event. The token that gets stored comes from GetFCMToken.
void FirebaseManager::OnTokenReceived(const std::string&)
{
    engine::Log::Info("Received Registration Token");
}

void FirebaseManager::OnMessageReceived(const platform::PushMessage& message)
{
    if (message.kept) {
        // No message: the gift of earlier app runs that still waits for the title to hand it out.
        engine::Log::Info("Push: a gift kept from an earlier run waits to be collected");
        // A kept gift goes straight to the reward step, with no sound and no in-game line.
        if (message.data) {
            HandleNotification("", platform::PushMessaging::DataObject(*message.data), true);
        }
        return;
    }
    engine::Log::Info("Received a new message from: " + engine::LogQuote(message.from));
    engine::Log::Info(std::string("Message Opened From System Tray: ") +
                      (message.notificationOpened ? "True" : "False"));
    if (!message.data || message.data->empty()) {
        return;
    }
    const engine::JsonValue data = platform::PushMessaging::DataObject(*message.data);
    if (auto sound = data.find("sound"); sound != data.end()) {
        // A clip looked up by name; a name without a clip is logged there and skipped.
        SoundManager::PlaySound(sound->get<std::string>(), true, true, 0.0f, 1.0f, 1.0f);
    }
    auto key = data.find("in_game_key");
    auto args = data.find("in_game_args");
    // The in-game line is for players who did not come in by opening the notification, and it
    // needs both the text key and its argument.
    if (!message.notificationOpened && key != data.end() && args != data.end()) {
        // The argument goes in front of the translated text. SendFCM puts the sender's name there,
        // so the line starts with that name.
        const std::string text =
            args->get<std::string>() + " " + Localizer::GetLocalizedString(key->get<std::string>());
        if (notificationLayer.addNotification) {
            notificationLayer.addNotification(text);
        } else {
            engine::Log::Warning("No in-app notification layer: the notification " + engine::LogQuote(text) +
                                 " is not shown");
        }
    }
    HandleNotification("", data, true);
}

// Stars add up over several messages, while a hat replaces the one before it. A payload that is
// missing or is no object changes nothing, not even the chosen keys.
void FirebaseManager::HandleNotification(const std::string&,
                                         const std::optional<engine::JsonValue>& additionalData, bool)
{
    if (!additionalData || !additionalData->is_object()) {
        return;
    }
    const engine::JsonValue& data = *additionalData;
    // The chosen keys describe the latest payload only, so they are cleared even if it brings no
    // gift; the pending gift itself stays.
    chosenStarKey.clear();
    if (std::optional<std::string> starKey =
            platform::PushMessaging::FindPayloadKey(data, STARPAYLOADKEYID)) {
        chosenStarKey = *starKey;
        std::optional<std::int32_t> stars = platform::PushMessaging::ReadStars(data[*starKey]);
        if (!stars) {
            engine::Log::Warning("Error casting payload value for reward notification currency");
        } else if (*stars > 0) {
            // Added in 64 bits and then capped, since the sum can exceed 32 bits: 2147483640 + 10
            // gives 2147483650 and is stored as 2147483647. In the usual case 5 waiting stars and
            // 10 new ones make 15.
            std::int64_t sum = static_cast<std::int64_t>(starsToGiftFromNotification) + *stars;
            starsToGiftFromNotification =
                static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
            engine::Log::Info("Successfully added " + std::to_string(*stars) + " stars to reward queue");
        } else {
            engine::Log::Warning("Successfully found payload value but got non-positive number " +
                                 std::to_string(*stars) + ", will not add to reward queue");
        }
    }
    chosenHatKey.clear();
    if (std::optional<std::string> hatKey = platform::PushMessaging::FindPayloadKey(data, HATPAYLOADKEYID)) {
        chosenHatKey = *hatKey;
        const engine::JsonValue& hat = data[*hatKey];
        if (!hat.is_string()) {
            // A value of the wrong type keeps the hat that was already waiting, and so does an
            // empty string.
            engine::Log::Warning("Error casting payload value for reward notification hat");
        } else if (!hat.get<std::string>().empty()) {
            hatToGiftFromNotification = hat.get<std::string>();
            engine::Log::Info("Successfully added " + engine::LogQuote(hatToGiftFromNotification) +
                              " hat to rewards");
        }
    }
}

// Empties the count in memory and also reports the stars as collected to PushMessaging, which can
// hand over gifts kept from earlier runs. Call it once the stars have been awarded, because the
// count is lost here.
void FirebaseManager::ClearStarsToAward()
{
    starsToGiftFromNotification = 0;
    platform::PushMessaging::Get().CollectGift(platform::PushGiftPart::Stars);
}

void FirebaseManager::ClearHatToAward()
{
    hatToGiftFromNotification.clear();
    // Reports only the hat, so stars that still wait are unaffected.
    platform::PushMessaging::Get().CollectGift(platform::PushGiftPart::Hat);
}

// Returns a number for this send, which OnSendFCMAnswer repeats so that a listener can match
// answers to sends. Without a backend the listeners are told of the failure before this returns,
// so the caller does not have the number yet at that moment.
std::uint64_t FirebaseManager::SendFCM(const std::string& fartGroupId, const std::string& fartSfx,
                                       const std::vector<std::string>& fcmTokens)
{
    const std::uint64_t send = ++sendsMade;
    // The fallback name applies only when the profile has no such entry; a stored empty name is
    // sent as it is.
    std::string sender = GetUserProperty("Display Name", "WobzelUser");
    engine::JsonValue tokens = engine::JsonValue::array();
    for (const std::string& token : fcmTokens) {
        tokens.push_back(token);
    }
    // Title and body travel as text keys with the sender as argument, not as finished sentences.
    // The in_game pair is what OnMessageReceived looks up on the other side.
    engine::JsonValue call{{"title_loc_key", "notification_airstrike_title"},
                           {"body_loc_key", "notification_airstrike_body"},
                           {"body_loc_args", engine::JsonValue::array({sender})},
                           {"tokens", tokens},
                           {"sound", fartSfx},
                           {"in_game_key", "airstrike-notification-in-game"},
                           {"in_game_args", sender}};
    std::string group = fartGroupId;
    for (char& c : group) {
        // Changes only the name given to analytics, so "a-b" is logged as "a_b"; the group is not
        // part of the call itself.
        c = c == '-' ? '_' : c;
    }
    auto finish = [self = engine::Handle<FirebaseManager>(this), group, send](bool ok) {
        if (FirebaseManager* bridge = self.Get()) {
            bridge->OnSendFCM.RaiseGuarded("A send listener", ok);
            bridge->OnSendFCMAnswer.RaiseGuarded("A send listener", send, ok);
        }
        AnalyticsAdjust::LogEvent("airstrike_sent", AnalyticsAdjust::Parameters{{"fart_group", group}});
    };
    if (!functionRef) {
        FirestoreError("the backend is not ready");
        finish(false);
        return send;
    }
    functionRef->CallFunction(platform::LocalBackend::SendPushFunction, call,
                              [finish](const std::optional<engine::JsonValue>&, const std::string& error) {
                                  if (!error.empty()) {
                                      FirestoreError(error);
                                      finish(false);
                                      return;
                                  }
                                  engine::Log::Info("FCM Sent!");
                                  finish(true);
                              });
    return send;
}
