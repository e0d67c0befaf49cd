/*
 * Switches one overlay's canvas groups between shown and hidden, and answers whether the drawing
 * may be offered to this player. Setup has to run first: it fills the handles and the view list
 * that the show and hide methods read, and before it those methods find nothing to act on. A show
 * request goes from the player's records to a view value, from there to a name, and from the name
 * to the group whose object bears it. No eligibility answer is stored; each is asked again of the
 * backend bridge, the device or the localization.
 */
#include "store/sweepstakes/SweepstakesController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "online/FirebaseManager.h"
#include "platform/Device.h"
#include "platform/TimeUtil.h"
#include "presentation/QuarvelLocalization.h"
#include "store/sweepstakes/SweepstakesOverlayParts.h"

namespace {

std::string Lower(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, and where char is signed the
    // bytes of non-ASCII text are negative, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Hiding leaves the object active and changes two things together: with alpha 0 alone, an
// invisible group would still catch input. A null group is skipped, so callers can pass a handle's
// Get() unchecked.
void SetGroup(engine::CanvasGroup* group, bool shown)
{
    if (group != nullptr) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->blocksRaycasts = shown;
    }
}

} // namespace

engine::Handle<SweepstakesController> SweepstakesController::current;

// These strings are lookup keys, not just labels: ShowView compares them, ignoring case, with the
// names of the view objects, so the two must be changed together.
const char* SweepstakesViewName(e_SweepstakesView view)
{
    switch (view) {
    case e_SweepstakesView::SignUpView:
        return "SignUpView";
    case e_SweepstakesView::EnteredView:
        return "EnteredView";
    case e_SweepstakesView::WinnerView:
        return "WinnerView";
    case e_SweepstakesView::RulesView:
        return "RulesView";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

void SweepstakesController::Awake()
{
    current = this;
    // Only a root object is marked to persist; a manager placed under a parent is left as it is.
    if (gameObject()->parent() == nullptr) {
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    }
}

void SweepstakesController::OnDestroy()
{
    // If a second manager has taken over the handle, destroying the first must not clear it.
    if (current.Get() == this) {
        current = nullptr;
    }
}

SweepstakesController& SweepstakesController::instance()
{
    if (SweepstakesController* existing = current.Get()) {
        return *existing;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* object = eng.CreateObject("Sweepstakes Controller");
    // Awake marks a root object too, but it may not have run by the time this returns.
    eng.DontDestroyOnLoad(object);
    SweepstakesController* created = object->AddComponent<SweepstakesController>();
    // Awake may wait for a running scene build; the accessor must answer now.
    current = created;
    return *created;
}

bool SweepstakesController::HasInstance()
{
    return current.Get() != nullptr;
}

void SweepstakesController::Load()
{
    instance().Setup();
}

void SweepstakesController::Setup()
{
    // The flag is raised before the building starts, so a second call returns at once, also when
    // the template was missing the first time.
    if (isSetup) {
        return;
    }
    isSetup = true;
    engine::Log::Info("Sweepstakes Controller Setup!");
    engine::Engine& eng = engine::Engine::Current();

    engine::GameObject* canvas = nullptr;
    if (eng.HasTemplate(CanvasTemplate)) {
        canvas = eng.Instantiate(CanvasTemplate, gameObject());
        canvas->SetName(CanvasTemplate);
        canvas->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    } else {
        engine::Log::Warning("Sweepstakes overlay template is missing; the overlay stays empty.");
    }

    // Taps of the sprite toolkit stop at this box while the overlay is shown.
    engine::GameObject* blocker = eng.CreateObject("Input Blocker", gameObject());
    blocker->transform()->SetLocalPosition({0.0f, 0.0f, BlockerDepth});
    blocker->transform()->SetLocalRotation(engine::Quat::Identity());
    blocker->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    blocker->AddComponent<engine::TapCollider>()->size = {BlockerWidth, BlockerHeight};
    blocker->SetActive(false);
    inputBlocker = blocker;

    if (canvas != nullptr) {
        viewGroups.clear();
        // The views are the viewport's children that are active when the overlay is made; the overlay's
        // builder hands over the viewport and the loader.
        const SweepstakesOverlayParts* parts = canvas->GetComponent<SweepstakesOverlayParts>();
        // Without the parts component or its viewport the list stays empty, and ShowView then has
        // no group to switch.
        if (engine::Transform* viewport = parts != nullptr ? parts->viewport.Get() : nullptr) {
            if (auto* own = viewport->gameObject()->GetComponent<engine::CanvasGroup>()) {
                viewGroups.emplace_back(own);
            }
            for (const auto& child : viewport->gameObject()->children()) {
                if (!child->activeSelf()) {
                    continue;
                }
                if (auto* group = child->GetComponent<engine::CanvasGroup>()) {
                    viewGroups.emplace_back(group);
                }
            }
        }
        if (parts != nullptr) {
            loader = parts->loader.Get();
            loaderCaption = parts->loaderCaption.Get();
        }
        HideLoader();
        canvasGroup = canvas->GetComponent<engine::CanvasGroup>();
    }
    // Comes last because it works through inputBlocker and canvasGroup, both filled above. With no
    // canvas, only the blocker part has an effect.
    HideSweepstakes();
}

// The order of the tests matters: a missing sign-up comes before everything, and a win comes
// before an entry. EnteredView is the fallback for a signed-up player who has not won, whether or
// not IsAlreadyEntered() is true. Availability is not tested here.
void SweepstakesController::ShowSweepstakes()
{
    if (engine::GameObject* blocker = inputBlocker.Get()) {
        blocker->SetActive(true);
    }
    SetGroup(canvasGroup.Get(), true);
    if (!IsSignedUp()) {
        ShowView(e_SweepstakesView::SignUpView);
    } else if (IsAlreadyWinner()) {
        ShowView(e_SweepstakesView::WinnerView);
    } else {
        ShowView(e_SweepstakesView::EnteredView);
    }
}

void SweepstakesController::HideSweepstakes()
{
    if (engine::GameObject* blocker = inputBlocker.Get()) {
        blocker->SetActive(false);
    }
    SetGroup(canvasGroup.Get(), false);
}

// Exactly the groups whose object name matches are shown; if none matches, all listed groups end
// up hidden. prevView is not touched, so a caller that wants ShowPrevView() to come back must call
// SetPrevView() itself.
void SweepstakesController::ShowView(e_SweepstakesView view)
{
    const std::string wanted = Lower(SweepstakesViewName(view));
    for (const auto& handle : viewGroups) {
        engine::CanvasGroup* group = handle.Get();
        if (group == nullptr) {
            continue;
        }
        if (Lower(group->gameObject()->name()) == wanted) {
            SetGroup(group, true);
            // Runs at every showing, not just the first, so the view can take up records that
            // changed since.
            if (auto* shown = group->gameObject()->GetComponent<SweepstakesView>()) {
                shown->Setup();
            }
        } else {
            SetGroup(group, false);
        }
    }
}

void SweepstakesController::ShowLoader(const std::string& text)
{
    engine::CanvasGroup* cover = loader.Get();
    // The cover is required but the caption is optional: without a cover the text is not changed
    // either.
    if (cover == nullptr) {
        return;
    }
    if (engine::Text* label = loaderCaption.Get()) {
        label->SetText(text);
    }
    SetGroup(cover, true);
}

void SweepstakesController::HideLoader()
{
    SetGroup(loader.Get(), false);
}

// A stored, non-empty e-mail is what counts as signed up; there is no separate flag.
bool SweepstakesController::IsSignedUp() const
{
    return !FirebaseManager::instance().GetMarketingProperty("Email", "").empty();
}

bool SweepstakesController::IsAlreadyEntered() const
{
    return FirebaseManager::instance().GetSweepstakesProperty("Entered", false);
}

bool SweepstakesController::IsAlreadyWinner() const
{
    return !FirebaseManager::instance().GetSweepstakesWinnersProperty("Email", "").empty();
}

bool SweepstakesController::IsZoneInAmericas(const std::string& zone)
{
    // An empty zone is not looked up and counts as outside. Otherwise the looked-up name decides
    // by substring: "America/Chicago" passes, "Europe/Paris" and "Pacific/Honolulu" do not.
    std::optional<std::string> name = zone.empty() ? std::nullopt : platform::TimeUtil::ZoneName(zone);
    return name && !name->empty() && Lower(*name).find("america") != std::string::npos;
}

bool SweepstakesController::IsLanguageOffered(const std::string& language)
{
    // The whole code must match: "EN" passes, "en-US" does not.
    return Lower(language) == "en";
}

bool SweepstakesController::IsSweepstakesAvailable() const
{
    // The remote switch is read last, only once zone and language have passed.
    return IsZoneInAmericas(platform::Device::Get().TimeZone()) &&
           IsLanguageOffered(QuarvelLocalization::GetLanguage(true)) &&
           FirebaseManager::GetRemoteBool("sweepstakes_active");
}

bool SweepstakesController::CanShowSweepstakes() const
{
    return IsSignedUp() && IsSweepstakesAvailable() && !IsAlreadyEntered() && !IsAlreadyWinner();
}

// The order of the tests matters: the range check precedes the cast, since converting a double
// beyond float's range is undefined, and 3.0e38 lies just below that limit. For example, 1e-50 is
// a positive double but casts to 0.0f, so the default of 25000 is returned.
float SweepstakesController::CheckedDistanceToEnter(double remote)
{
    // A value too small for a float would become 0 and divide the progress by nothing.
    if (!std::isfinite(remote) || remote <= 0.0 || remote > 3.0e38 || static_cast<float>(remote) <= 0.0f) {
        engine::Log::Warning("Sweepstakes: distance to enter " + std::to_string(remote) +
                             " is not a positive number; keeping " + std::to_string(DefaultDistanceToEnter));
        return DefaultDistanceToEnter;
    }
    return static_cast<float>(remote);
}
