#include "meta/airstrike/AirstrikeCanvas.h"

#include <algorithm>

#include "core/AnalyticsAdjust.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "meta/airstrike/AirstrikeFart.h"
#include "meta/airstrike/AirstrikeFriend.h"
#include "meta/airstrike/AirstrikePayment.h"
#include "meta/airstrike/AirstrikeStarCounter.h"
#include "online/FirebaseManager.h"
#include "platform/cloud_save/CloudSave.h"
#include "presentation/SoundManager.h"

namespace {

// The hand's flight: the finger pulled, dropped, a pause, the rocket off to the right, a pause.
constexpr float PullSeconds = 0.5f;
constexpr float CoverSeconds = 0.25f;
constexpr float DropY = -675.0f;
constexpr float DropSeconds = 0.5f;
constexpr float PauseSeconds = 0.25f;
constexpr float FlyX = 2200.0f;
constexpr float FlySeconds = 0.5f;
constexpr float SpringSeconds = 0.15f;
constexpr int RocketSounds = 4;

engine::Vec2 Pointer()
{
    return engine::InputSystem::Current().TouchPosition();
}

} // namespace

void AirstrikeCanvas::HandleSendClick(bool skipFingerPull)
{
    AirstrikeFriend* target = selectedFriend.Get();
    AirstrikeFart* group = selectedFartGroup.Get();
    if (target == nullptr || group == nullptr || isSending) {
        return;
    }
    SoundManager::PlaySound(StringConst::SFX::UITap);
    PendingSend send;
    send.friendId = target->friendId;
    send.friendName = target->friendDisplayName;
    send.groupId = group->groupId;
    send.cost = group->cost;
    const std::string token = target->friendFCMToken;
    const int balance = SaveManager::GetCurrency();
    if (balance < send.cost) {
        engine::Log::Info("Not Enough Stars!");
        ResetFinger();
        return;
    }
    SetInput(false);
    isAnimComplete = false;
    isSending = true;
    isSendComplete = false;
    pendingSend = send;

    // The stars are taken once the push went out; until then the counter only shows what is left.
    if (AirstrikeStarCounter* counter = StarCounter.Get()) {
        counter->SetStarValueTween(balance - std::max(send.cost, 0));
    }
    SoundManager::PlaySound("collect-star-multiple");

    std::string clip;
    if (airstrikeData) {
        clip = airstrikeData->GetRandomClip(send.groupId).value_or("");
    }
    sendDeadline = engine::Time::realtimeSinceStartup() + SendTimeoutSeconds;
    // An earlier send that timed out and is still unanswered has its price settled now, by the backend's
    // count; its answer, should it come, is told from this send's by its number.
    const AirstrikePayment::Settled earlier = AirstrikePayment::SettleKept();
    if (lateSend) {
        lateSend->unpaid = earlier == AirstrikePayment::Settled::Dropped;
    }
    // The price is on disk before the push leaves, so an app that ends before the answer still pays it
    // once at its next start.
    AirstrikePayment::Begin(send.cost, FirebaseManager::GetCurrentUserID().value_or(""));
    const std::uint64_t number = FirebaseManager::instance().SendFCM(send.groupId, clip, {token});
    if (pendingSend && !pendingSend->answered) {
        pendingSend->send = number;
    }
    PlayHandSequence(skipFingerPull);
    AnalyticsAdjust::LogEvent(skipFingerPull ? "airstrike_pulled_finger" : "airstrike_clicked_send");
}

void AirstrikeCanvas::SpendStars(int amount)
{
    // A free group (or a table price below zero) takes nothing and needs no save.
    if (amount <= 0) {
        return;
    }
    SaveManager::SpendCurrency(amount);
    // The kept price goes in the same local write as the stars, and before the cloud copy sees them.
    AirstrikePayment::Drop();
    platform::CloudSave& save = platform::CloudSave::Get();
    save.Flush();
    save.Save();
}

void AirstrikeCanvas::SentFCM(std::uint64_t send, bool success)
{
    // An answer to a send older than the latest one belongs to a send that timed out: it must not end the
    // running send, nor settle its price (the kept record is the latest send's; the older one's was settled
    // when the latest began).
    if (FirebaseManager* bridge = boundBridge.Get(); bridge != nullptr && send != bridge->sendsMade) {
        const std::string line = "Airstrike: the answer to send " + std::to_string(send) +
                                 " came after send " + std::to_string(bridge->sendsMade) + " began";
        if (success && lateSend && lateSend->send == send && lateSend->unpaid) {
            // Counted as never gone out when the later send began, and it did go out after all.
            engine::Log::Info(line + "; it went out and is paid now");
            const int cost = lateSend->cost;
            lateSend.reset();
            if (cost > 0) {
                SaveManager::SpendCurrency(cost);
                platform::CloudSave& save = platform::CloudSave::Get();
                save.Flush();
                save.Save();
            }
            return;
        }
        engine::Log::Warning(line + "; it is dropped");
        if (lateSend && lateSend->send == send) {
            lateSend.reset();
        }
        return;
    }
    // Only the answer to this screen's running send ends it; a late one after the time-out only settles
    // the price kept for it.
    if (!pendingSend || pendingSend->answered) {
        lateSend.reset();
        AirstrikePayment::Settle(success);
        return;
    }
    if (success) {
        SpendStars(pendingSend->cost);
    } else {
        AirstrikePayment::Settle(false);
    }
    EndSend(success);
}

void AirstrikeCanvas::EndSend(bool success)
{
    pendingSend->answered = true;
    sendDeadline.reset();
    if (success) {
        FirebaseManager::instance().AddFirestoreNotification(
            {FriendNotificationData{pendingSend->friendName, pendingSend->friendId}});
    } else if (AirstrikeStarCounter* counter = StarCounter.Get()) {
        counter->SetStarValueTween(SaveManager::GetCurrency());
    }
    isSendComplete = true;
    CheckSendComplete();
}

void AirstrikeCanvas::HandAnimationComplete()
{
    isAnimComplete = true;
    CheckSendComplete();
}

void AirstrikeCanvas::CheckSendComplete()
{
    if (!isSendComplete || !isAnimComplete) {
        return;
    }
    isSendComplete = false;
    isAnimComplete = false;
    pendingSend.reset();
    SetInput(true);
    isSending = false;
    AnimateView("FriendsView", -1);
    HideSend();
    selectedFriend = nullptr;
    selectedFartGroup = nullptr;
    UpdateSelectedFriend();
    UpdateSelectedFart();
    ResetHand();
}

void AirstrikeCanvas::PlayHandSequence(bool skipFingerPull)
{
    engine::RectTransform* hand = Hand.Get();
    engine::RectTransform* finger = Finger();
    engine::CanvasGroup* cover = Cover();
    if (hand == nullptr || finger == nullptr) {
        SoundManager::PlaySound("airstrike-pull-finger");
        HandAnimationComplete();
        return;
    }
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.AppendCallback([] { SoundManager::PlaySound("airstrike-pull-finger"); });
    if (!skipFingerPull) {
        sequence.Append(AirstrikeCanvas::SlideX(finger, MaxFingerX, PullSeconds));
        if (cover != nullptr) {
            sequence.Join(engine::Tweens::Fade(cover, 0.0f, CoverSeconds).SetEase(engine::Ease::OutCubic));
        }
    }
    sequence.Append(AirstrikeCanvas::SlideY(finger, DropY, DropSeconds).SetEase(engine::Ease::InCubic))
        .AppendInterval(PauseSeconds)
        .AppendCallback([this] {
            StopAllFartSfx();
            const int rocket = engine::Random::RangeIntInclusive(1, RocketSounds);
            SoundManager::PlaySound("airstrike-hand-rocket-" + std::to_string(rocket));
        })
        .Append(AirstrikeCanvas::SlideX(hand, FlyX, FlySeconds).SetEase(engine::Ease::InBack))
        .AppendInterval(PauseSeconds)
        .SetLink(*this)
        .OnComplete([this] { HandAnimationComplete(); });
}

void AirstrikeCanvas::HandleFingerDown(engine::RectTransform* /*rect*/)
{
    if (isSending) {
        return;
    }
    isFingerDown = true;
    startDrag = Pointer();
    if (engine::RectTransform* finger = Finger()) {
        engine::Tweens::Kill(finger);
        startFinger = finger->anchoredPosition();
    }
}

void AirstrikeCanvas::UpdateFinger()
{
    if (isSending || !isFingerDown) {
        return;
    }
    if (!selectedFriend || !selectedFartGroup) {
        isFingerDown = false;
        ResetFinger();
        return;
    }
    const float x = std::clamp(startFinger.x + (Pointer().x - startDrag.x), RestFingerX, MaxFingerX);
    if (engine::RectTransform* finger = Finger()) {
        finger->SetAnchoredPositionX(x);
    }
    if (engine::CanvasGroup* cover = Cover()) {
        cover->SetAlpha(std::clamp(1.0f - (x - RestFingerX) / (ClearCoverX - RestFingerX), 0.0f, 1.0f));
    }
    if (x >= SendFingerX) {
        isFingerDown = false;
        HandleSendClick(true);
    }
}

void AirstrikeCanvas::HandleFingerUp(engine::RectTransform* /*rect*/)
{
    if (isFingerDown) {
        ResetFinger();
    }
    isFingerDown = false;
}

void AirstrikeCanvas::ResetFinger()
{
    engine::RectTransform* finger = Finger();
    engine::CanvasGroup* cover = Cover();
    if (finger != nullptr) {
        engine::Tweens::Kill(finger);
        SlideX(finger, RestFingerX, SpringSeconds);
    }
    if (cover != nullptr) {
        engine::Tweens::Kill(cover);
        engine::Tweens::Fade(cover, 1.0f, SpringSeconds).SetEase(engine::Ease::OutCubic);
    }
}
