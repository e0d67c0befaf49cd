/*
 * Drives the panel from its opening fade to its teardown, with the Download routine opening it in
 * stages: Start hides the strip and shows the loader, the routine builds the cards, then isEnabled
 * lets Update animate and inputsEnabled lets touches through. Navigation does not move cards
 * itself: it changes currentCard, SetNewCard turns that into an offset and target colours, and
 * Update glides the strip and colours towards them. Cards are matched to their records and hold
 * times by object, since child order differs from creation order. QuitMoreApps removes the panel
 * and its blockers, then calls the loader's Close.
 */
#include "online/QuarvelMoreApps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/QuarvelMoreAppsCard.h"
#include "online/QuarvelMoreApps_Init.h"
#include "platform/Device.h"
#include "platform/UrlOpener.h"

namespace {

// The card band: how far from the strip's y a press may begin, as a share of the screen height.
constexpr float LandscapeBand = 0.28f;
// On a screen 2000 pixels high this gives 360 pixels above and below the strip's y.
constexpr float PortraitBand = 0.18f;
// Overlay alpha and effect grow with the distance from the centre.
constexpr float DistanceFactor = 0.001f;
// With DistanceFactor the cap is reached 750 units from the centre; a card at 400 units gets alpha
// 0.4.
constexpr float MaxOverlayAlpha = 0.75f;
// Scale lost per unit of distance from the centre; CenterScale applies it and stops at 1.
constexpr float ScaleFalloff = 0.0001f;
// Game time a new card stays at its off-screen start before Update may glide or rescale it.
constexpr float CardHoldSeconds = 0.5f;
// Counted from the moment the cards are built, so with the equal card hold, touches open at about
// the time the cards begin to glide in.
constexpr float InputDelaySeconds = 0.5f;
constexpr float PopSeconds = 0.25f;
// Input blockers, in canvas units.
constexpr engine::Vec2 LandscapeBlocker{2852, 1536};
constexpr engine::Vec2 PortraitBlocker{1536, 2852};

// The three start colours hold until SetupCards selects a card; SetNewCard then replaces them as
// targets.
const engine::Color StartBG = engine::Color::FromBytes(30, 174, 251);
const engine::Color StartFG = engine::Color::FromBytes(5, 155, 236);
const engine::Color StartFade = engine::Color::FromBytes(1, 84, 162);

// Linear blend of all four channels: t = 0 gives `from`, t = 1 gives `to`, and 0.2 towards 0.6 at
// t = 0.25 gives 0.3. It does not limit t, so callers pass a clamped value.
engine::Color Toward(engine::Color from, engine::Color to, float t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

QuarvelMoreApps_Init& MoreAppsLoader()
{
    return QuarvelMoreApps_Init::instance();
}

std::string Text(const engine::JsonValue& table, const std::string& key)
{
    return QuarvelMoreApps_Init::Field(table, key);
}

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned. The comparison is case-sensitive.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The card's tint, handed over by the card template's builder.
engine::Image* CardOverlay(const engine::Transform& card)
{
    const QuarvelMoreAppsCard* parts = card.gameObject()->GetComponent<QuarvelMoreAppsCard>();
    return parts != nullptr ? parts->overlay.Get() : nullptr;
}

} // namespace

// The sorting order comes from the loader's settings, so the panel's place among other canvases is
// set there; an object without a canvas is left as it is.
void QuarvelMoreApps::Awake()
{
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) {
        canvas->SetSortingOrder(MoreAppsLoader().Settings.CanvasSortingOrder);
    }
}

// Subscribes each live button and keeps its token so that OnDisable can undo exactly this set;
// without that pairing, a second enable would run every action twice per tap.
void QuarvelMoreApps::OnEnable()
{
    for (engine::Handle<engine::Button>& handle : Buttons) {
        engine::Button* button = handle.Get();
        if (!button) {
            continue;
        }
        // The handler holds handles rather than pointers, so a click that arrives after the panel
        // or the button is gone does nothing. The button's name is read at the click, not here.
        engine::Handle<QuarvelMoreApps> self(this);
        engine::Handle<engine::GameObject> object(button->gameObject());
        engine::EventToken token = button->onClick.Add([self, object] {
            QuarvelMoreApps* panel = self.Get();
            engine::GameObject* pressed = object.Get();
            if (panel && pressed) {
                panel->HandleClick(pressed->name());
            }
        });
        clickTokens.emplace_back(handle, token);
    }
}

void QuarvelMoreApps::OnDisable()
{
    for (auto& [handle, token] : clickTokens) {
        if (engine::Button* button = handle.Get()) {
            button->onClick.Remove(token);
        }
    }
    clickTokens.clear();
}

void QuarvelMoreApps::Start()
{
    CardTemplate = CardTemplateName;
    CreateColliders();
    // The strip stays hidden until Download has built the cards and calls EnableMoreApps.
    DisableMoreApps();
    HotSwapPortrait();
    currentBGColor = StartBG;
    currentFGColor = StartFG;
    currentFadeColor = StartFade;
    // Applies the start colours at once; Update blends colours only after isEnabled is set, so the
    // loading state would otherwise keep whatever the images had.
    SetColors();
    if (engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(0);
        engine::Tweens::Fade(group, 1.0f, PopSeconds).SetEase(engine::Ease::OutCubic);
    }
    ShowLoader();
    // Stops earlier routines first so that two Download runs cannot build cards side by side.
    StopAllRoutines();
    StartRoutine(Download());
}

void QuarvelMoreApps::Update()
{
    if (quitting) {
        return;
    }
    engine::InputSystem& input = engine::InputSystem::Current();
    // Checked before the input and content gates, so the back key closes the panel even while it
    // is loading or has nothing to show. The return keeps the rest of the frame off a panel being
    // torn down.
    if (input.GetBackKeyDown()) {
        QuitMoreApps();
        return;
    }
    // Repeated each frame so the layout follows a change of screen size. Card scale, spacing and
    // strip position are chosen once, in SetupCards.
    HotSwapPortrait();
    // Down, hold and up run in this order within one frame, so a flick whose movement first shows
    // in its release frame still counts as a swipe before OnUp clears the state.
    if (inputsEnabled) {
        if (input.GetTouchDown()) {
            OnDown();
        }
        if (isDown) {
            OnHold();
        }
        if (input.GetTouchUp()) {
            OnUp();
        }
    }
    if (!isEnabled) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Covers a share of the remaining difference each frame: at 0.02 s and speed 5 that is 10%.
    // The clamp stops a long frame from overshooting, as 0.3 s would give 1.5.
    const float t = Clamp01(dt * colorSpeed);
    if (engine::Image* bg = BG.Get()) {
        bg->SetColor(Toward(bg->color(), {currentBGColor.r, currentBGColor.g, currentBGColor.b, 1}, t));
    }
    if (engine::Image* fg = FG.Get()) {
        fg->SetColor(Toward(fg->color(), {currentFGColor.r, currentFGColor.g, currentFGColor.b, 1}, t));
    }
    engine::RectTransform* content = Content.Get();
    if (!content) {
        return;
    }
    engine::Transform* strip = content->transform();
    const float m = Clamp01(dt * moveSpeed);
    for (int i = 0; i < strip->childCount(); ++i) {
        engine::Transform* card = strip->GetChild(i);
        const QuarvelCardData* data = nullptr;
        // Looked up by object because SetupCards puts each new card first among its siblings,
        // which makes the child index run against the CardContent index. A child without an entry
        // is not moved but still gets the tint and scale steps.
        for (const CardEntry& entry : CardContent) {
            if (entry.first.Get() == card->gameObject()) {
                data = &entry.second;
                break;
            }
        }
        const bool moving = IsMoving(card->gameObject());
        if (!moving && data) {
            engine::Vec3 p = card->localPosition();
            // Subtracting the offset brings the current card to x = 0. With home positions 50 and
            // 1124 and the second card current, the targets are -1074 and 0.
            engine::Vec3 target{data->homePos.x - offset, data->homePos.y, 0};
            card->SetLocalPosition(
                {p.x + (target.x - p.x) * m, p.y + (target.y - p.y) * m, p.z + (0 - p.z) * m});
        }
        // Read after the move, so tint, effect and scale match the position the card has in this
        // frame.
        const float x = card->localPosition().x;
        const float reach = std::fabs(x) * DistanceFactor;
        if (engine::Image* image = CardOverlay(*card)) {
            engine::Color c = image->color();
            engine::Color target{currentFadeColor.r, currentFadeColor.g, currentFadeColor.b,
                                 std::min(reach, MaxOverlayAlpha)};
            image->SetColor(Toward(c, target, t));
        }
        if (engine::Image* picture = card->gameObject()->GetComponent<engine::Image>()) {
            picture->material().SetFloat("_EffectAmount", std::min(reach, 1.0f));
            picture->SetVerticesDirty();
        }
        if (doesCenterScale && !moving) {
            const float s = CenterScale(x);
            card->SetLocalScale({s, s, 1});
        }
    }
}

// With cardCenterScale at 1.12, a card at x = 0 gets 1.12, at 500 units 1.07, and from 1200 units
// outwards 1, on either side.
float QuarvelMoreApps::CenterScale(float localX) const
{
    float s = cardCenterScale - ScaleFalloff * std::fabs(localX);
    s = std::min(s, cardCenterScale);
    return std::max(s, 1.0f);
}

// A card without an entry counts as free to move. The stored pointers are only compared, not
// dereferenced.
bool QuarvelMoreApps::IsMoving(const engine::GameObject* card) const
{
    const double now = engine::Time::time();
    for (const auto& [object, until] : movingUntil) {
        if (object == card) {
            return now < until;
        }
    }
    return false;
}

// Both the loader's pages and the cards' store links pass through here. An empty address has
// neither prefix, so it logs the warning and opens nothing.
void QuarvelMoreApps::OpenPage(const std::string& url)
{
    if (!StartsWith(url, "https://") && !StartsWith(url, "market://")) {
        engine::Log::Warning("More apps: only https and store pages open; the page is left closed");
        return;
    }
    platform::UrlOpener::Get().Open(url);
}

void QuarvelMoreApps::SetButtonAction(const std::string& buttonName, ButtonAction action)
{
    buttonActions.Set(buttonName, std::move(action));
}

bool QuarvelMoreApps::HasButtonAction(const std::string& buttonName) const
{
    return buttonActions.Has(buttonName);
}

void QuarvelMoreApps::HandleClick(const std::string& btnName)
{
    buttonActions.Run(btnName, *this);
}

// Takes a pointer to the loader's member rather than a string, so the address is read at the tap
// and a value loaded after the button was built is used.
void QuarvelMoreApps::OpenLoaderPage(std::string QuarvelMoreApps_Init::*page)
{
    OpenPage(MoreAppsLoader().*page);
}

engine::GameObject* QuarvelMoreApps::CardAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(CardContent.size())) {
        return nullptr;
    }
    return CardContent[static_cast<std::size_t>(index)].first.Get();
}

void QuarvelMoreApps::HandleCardClick(engine::GameObject* obj)
{
    // A swipe that ends on a card also produces a click. didScroll catches it when the click comes
    // before OnUp in that frame, and swipeReleaseFrame when it comes after OnUp has cleared the
    // flag.
    if (didScroll || !inputsEnabled || swipeReleaseFrame == engine::Time::frameCount()) {
        return;
    }
    for (std::size_t i = 0; i < CardContent.size(); ++i) {
        if (CardContent[i].first.Get() != obj) {
            continue;
        }
        if (static_cast<int>(i) != currentCard) {
            currentCard = static_cast<int>(i);
            SetNewCard();
        } else {
            OpenPage(CardContent[i].second.androidLink);
        }
        return;
    }
}

void QuarvelMoreApps::GoLeft()
{
    currentCard = std::max(currentCard - 1, 0);
    SetNewCard();
}

// The inner max keeps the index at 0 for an empty list, where size - 1 would be -1; SetNewCard
// then finds no card and changes nothing. At the last card the index stays put.
void QuarvelMoreApps::GoRight()
{
    currentCard = std::min(currentCard + 1, std::max(static_cast<int>(CardContent.size()) - 1, 0));
    SetNewCard();
}

// Sets targets only; Update does the visible movement and blending over the next frames. An index
// outside the list leaves the previous targets in place.
void QuarvelMoreApps::SetNewCard()
{
    if (currentCard < 0 || currentCard >= static_cast<int>(CardContent.size())) {
        return;
    }
    const QuarvelCardData& data = CardContent[static_cast<std::size_t>(currentCard)].second;
    offset = data.homePos.x;
    currentBGColor = data.bgColor;
    currentFGColor = data.fgColor;
    currentFadeColor = data.fadeColor;
}

// Needs the loader's string table, so Download calls it after the preload wait. It runs before the
// check for cards, so the labels are filled in even when no card can be built.
void QuarvelMoreApps::SetupButtons()
{
    const engine::JsonValue& table = MoreAppsLoader().strings;
    const std::pair<std::vector<engine::Handle<engine::Text>>*, const char*> labels[] = {
        {&AllAppsText, "all-apps"}, {&SubscribeText, "subscribe"}, {&WebsiteText, "website"}};
    for (const auto& [texts, key] : labels) {
        for (engine::Handle<engine::Text>& handle : *texts) {
            if (engine::Text* text = handle.Get()) {
                text->SetText(Text(table, key));
            }
        }
    }
}

std::optional<engine::Color> QuarvelMoreApps::StringToColor(const std::string& colorString)
{
    std::array<int, 3> parts{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::size_t end = colorString.find(',', at);
        // The first two numbers must be followed by a comma and the third must not: "1,2" fails at
        // the second number and "1,2,3,4" at the third.
        if ((i < 2) != (end != std::string::npos)) {
            return std::nullopt;
        }
        std::string part = colorString.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Blanks around a number are allowed; nothing else.
        std::size_t first = part.find_first_not_of(' ');
        std::size_t last = part.find_last_not_of(' ');
        if (first == std::string::npos) {
            return std::nullopt;
        }
        part = part.substr(first, last - first + 1);
        // The three-character limit comes before the conversion, so std::stoi cannot overflow or
        // throw. Signs and inner blanks fail the digit test; "007" passes as 7.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        parts[i] = std::stoi(part);
        if (parts[i] > 255) {
            return std::nullopt;
        }
        at = end + 1;
    }
    return engine::Color::FromBytes(static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                                    static_cast<std::uint8_t>(parts[2]));
}

bool QuarvelMoreApps::isSlim(int screenWidth, int screenHeight)
{
    if (screenHeight <= 0) {
        return false;
    }
    // Both sides are rounded to text the same way, which gives the match its tolerance: 750 x 1334
    // is 0.5622 and 1080 x 1920 is 0.5625, and both become "0.56".
    auto twoDecimals = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return std::string(text);
    };
    const std::string ratio =
        twoDecimals(static_cast<double>(screenWidth) / static_cast<double>(screenHeight));
    // 1080 x 2340 gives "0.46" and matches the last reference; 1080 x 2400 gives "0.45" and
    // matches none, so it uses the normal layout.
    for (double reference : {0.5625, 0.625, 0.4864865, 0.4615385}) {
        if (ratio == twoDecimals(reference)) {
            return true;
        }
    }
    return false;
}

bool QuarvelMoreApps::isSlim() const
{
    platform::Device& device = platform::Device::Get();
    return isSlim(device.ScreenWidth(), device.ScreenHeight());
}

// Expects the normal layout at index 0 and the slim one at index 1, and shows one of them at a
// time. Landscape panels and shorter lists are left untouched.
void QuarvelMoreApps::HotSwapPortrait()
{
    if (isLandscape || HotSwap.size() < 2) {
        return;
    }
    const bool slim = isSlim();
    if (engine::GameObject* normal = HotSwap[0].Get()) {
        normal->SetActive(!slim);
    }
    if (engine::GameObject* slimLayout = HotSwap[1].Get()) {
        slimLayout->SetActive(slim);
    }
    if (engine::Image* loader = Loader.Get()) {
        loader->rectTransform()->SetAnchoredPosition({0, slim ? -100.0f : 0.0f});
    }
}

void QuarvelMoreApps::CreateColliders()
{
    engine::Engine& eng = engine::Engine::Current();
    const QuarvelMoreApps_Settings& settings = MoreAppsLoader().Settings;
    int layer = 0;
    // A negative lookup result becomes layer 0, so the blockers always get a usable index.
    layer = std::max(eng.Service<engine::PhysicsWorld>().layers().NameToLayer(settings.ColliderLayer), 0);
    const engine::Vec2 size = isLandscape ? LandscapeBlocker : PortraitBlocker;
    const engine::Vec3 at{0, 0, settings.ColliderDepth};

    // The toolkit's tappable world objects take touches through tap boxes; this one is nearer than they are.
    engine::GameObject* block3d = eng.CreateObject("BlockInput3D");
    block3d->SetLayer(layer);
    block3d->transform()->SetPosition(at);
    block3d->AddComponent<engine::TapCollider>()->size = size;
    // The blockers are not attached to the panel here, so these handles are what QuitMoreApps uses
    // to destroy them.
    collider3d = block3d;

    engine::GameObject* block2d = eng.CreateObject("BlockInput2D");
    block2d->SetLayer(layer);
    block2d->transform()->SetPosition(at);
    auto* box = block2d->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    collider2d = block2d;
}

void QuarvelMoreApps::ShowLoader()
{
    engine::Image* loader = Loader.Get();
    if (!loader) {
        return;
    }
    engine::Transform* t = loader->transform();
    // Ends a running pop or shrink first; otherwise two tweens would write the same scale.
    engine::TweenManager::Current().KillTweensOf(t);
    t->SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(t, engine::Vec3{1, 1, 1}, PopSeconds).SetEase(engine::Ease::OutBack);
}

void QuarvelMoreApps::HideLoader()
{
    engine::Image* loader = Loader.Get();
    if (!loader) {
        return;
    }
    engine::Transform* t = loader->transform();
    engine::TweenManager::Current().KillTweensOf(t);
    // Shrinks from the current scale, so it also works in the middle of the opening pop. The
    // loader object stays active at zero size.
    engine::Tweens::Scale(t, engine::Vec3{0, 0, 1}, PopSeconds).SetEase(engine::Ease::InBack);
}

void QuarvelMoreApps::EnableMoreApps()
{
    if (engine::RectTransform* content = Content.Get()) {
        content->gameObject()->SetActive(true);
    }
}

// Switches the strip's object only; the panel itself stays active, so its Update and routine keep
// running.
void QuarvelMoreApps::DisableMoreApps()
{
    if (engine::RectTransform* content = Content.Get()) {
        content->gameObject()->SetActive(false);
    }
}

void QuarvelMoreApps::OnDown()
{
    engine::RectTransform* content = Content.Get();
    if (!content) {
        return;
    }
    const engine::Vec2 press = engine::InputSystem::Current().TouchPosition();
    const float stripY = content->transform()->position().y;
    const float band = (isLandscape ? LandscapeBand : PortraitBand) *
                       static_cast<float>(platform::Device::Get().ScreenHeight());
    // A press outside the band leaves isDown false, so OnHold does not run and dragging elsewhere
    // cannot turn the strip.
    if (std::fabs(press.y - stripY) > band) {
        return;
    }
    startPos = press;
    isDown = true;
    didScroll = false;
}

void QuarvelMoreApps::OnHold()
{
    const engine::Vec2 at = engine::InputSystem::Current().TouchPosition();
    const float moved = at.x - startPos.x;
    // At the default 0.03 and a width of 1000 pixels, the finger must travel more than 30 pixels
    // sideways.
    if (std::fabs(moved) <= moveThreshold * static_cast<float>(platform::Device::Get().ScreenWidth())) {
        return;
    }
    // Ending the hold here limits a press to one card, however far the finger goes on. didScroll
    // stays set until the release so the click can be told from a tap.
    isDown = false;
    didScroll = true;
    // The strip follows the finger: a move to the left brings in the next card.
    if (moved < 0) {
        GoRight();
    } else {
        GoLeft();
    }
}

void QuarvelMoreApps::OnUp()
{
    if (didScroll) {
        swipeReleaseFrame = engine::Time::frameCount();
    }
    isDown = false;
    didScroll = false;
}

void QuarvelMoreApps::QuitMoreApps()
{
    if (quitting) {
        return;
    }
    quitting = true;
    // Routines stop before anything is destroyed, so Download cannot resume and build cards on a
    // panel that is going away. The unused assets are released after the objects that used them
    // have been handed over for destruction.
    StopAllRoutines();
    engine::Engine& eng = engine::Engine::Current();
    for (engine::Handle<engine::GameObject>* blocker : {&collider3d, &collider2d}) {
        if (engine::GameObject* object = blocker->Get()) {
            eng.Destroy(object);
        }
    }
    eng.Destroy(gameObject());
    eng.ReleaseUnusedAssets();
    MoreAppsLoader().Close();
}

engine::Routine QuarvelMoreApps::Download()
{
    QuarvelMoreApps_Init& loader = MoreAppsLoader();
    if (!loader.isContentPreloaded) {
        engine::Log::Info("Content Not Preloaded. Restarting Download...");
        loader.RestartPreload();
        // Waits for the preload to end, not for it to succeed, which is why the content flag is
        // tested again below.
        engine::WaitWhile preloading{[&loader] { return loader.IsPreloading(); }};
        co_await preloading;
    }
    SetupButtons();
    // On failure the loader stays visible and both flags stay false, so touches do nothing on the
    // strip while the back key still works.
    if (!loader.isContentPreloaded || !SetupCards()) {
        co_return;
    }
    HideLoader();
    EnableMoreApps();
    isEnabled = true;
    engine::WaitGame settle{InputDelaySeconds};
    co_await settle;
    inputsEnabled = true;
}

bool QuarvelMoreApps::SetupCards()
{
    CardContent.clear();
    movingUntil.clear();
    engine::RectTransform* content = Content.Get();
    QuarvelMoreApps_Init& loader = MoreAppsLoader();
    if (!content || !loader.manifest || !loader.manifest->is_array()) {
        return false;
    }
    if (!isLandscape) {
        // Replaces the spacing and scale set on the panel for portrait screens; landscape panels
        // keep theirs.
        if (isSlim()) {
            cardScale = 1.24f;
            content->SetAnchoredPosition({0, -925});
            cardSpacing = 300;
        } else {
            cardScale = 1;
            content->SetAnchoredPosition({0, -825});
            cardSpacing = 50;
        }
    }
    engine::Engine& eng = engine::Engine::Current();
    const float screenWidth = static_cast<float>(platform::Device::Get().ScreenWidth());
    int i = 0;
    float r = 0;
    for (const engine::JsonValue& entry : *loader.manifest) {
        const std::string name = QuarvelMoreApps_Init::Field(entry, "name");
        // Skips the running game's own entry. Skipped entries advance neither i nor r, so they
        // leave no gap in the strip.
        if (!entry.is_object() || name == loader.Settings.CurrentGameName) {
            continue;
        }
        auto picture = loader.ImageDownloads.find(name);
        if (picture == loader.ImageDownloads.end() || !picture->second) {
            continue;
        }
        std::optional<engine::Color> bg = StringToColor(QuarvelMoreApps_Init::Field(entry, "bgcolor"));
        std::optional<engine::Color> fg = StringToColor(QuarvelMoreApps_Init::Field(entry, "fgcolor"));
        std::optional<engine::Color> fade = StringToColor(QuarvelMoreApps_Init::Field(entry, "fadecolor"));
        if (!bg || !fg || !fade) {
            engine::Log::Warning("More apps: the app \"" + engine::LogQuote(name, 64) +
                                 "\" has a colour that is not three numbers 0-255; it gets no card");
            continue;
        }
        engine::GameObject* card =
            eng.Instantiate(CardTemplate.empty() ? CardTemplateName : CardTemplate, content->gameObject());
        if (!card) {
            return false;
        }
        card->SetName("Card");
        card->transform()->SetAsFirstSibling();
        // Starts left of the strip by the screen width plus one card width: 1080 pixels wide gives
        // x = -2104. The card glides in from there when its hold ends.
        card->transform()->SetLocalPosition({-screenWidth - 1024.0f, 0, 0});
        if (auto* button = card->GetComponent<engine::Button>()) {
            engine::Handle<QuarvelMoreApps> self(this);
            engine::Handle<engine::GameObject> tapped(card);
            button->onClick.Add([self, tapped] {
                if (QuarvelMoreApps* panel = self.Get()) {
                    panel->HandleCardClick(tapped.Get());
                }
            });
        }
        if (auto* image = card->GetComponent<engine::Image>()) {
            image->SetSprite(engine::Sprite::Create(picture->second));
            image->material();
        }
        const QuarvelMoreAppsCard* parts = card->GetComponent<QuarvelMoreAppsCard>();
        if (engine::Text* text = parts != nullptr ? parts->caption.Get() : nullptr) {
            text->SetText(Text(loader.strings, QuarvelMoreApps_Init::Field(entry, "text")));
        }
        // Spacing is added before the position is taken, so it also precedes the first card: with
        // 50 the homes are 50, 1124 and 2198.
        r += cardSpacing;
        QuarvelCardData data;
        data.appName = name;
        data.iosLink = QuarvelMoreApps_Init::Field(entry, "ioslink");
        data.androidLink = QuarvelMoreApps_Init::Field(entry, "androidlink");
        data.homePos = {r + CardWidth * static_cast<float>(i), 0};
        data.bgColor = *bg;
        data.fgColor = *fg;
        data.fadeColor = *fade;
        // With centre scaling on, this lasts only through the hold; Update then sets the scale
        // from the card's position.
        const float scale = i == 0 && doesCenterScale ? cardCenterScale : cardScale;
        card->transform()->SetLocalScale({scale, scale, 1});
        movingUntil.emplace_back(card, engine::Time::time() + CardHoldSeconds);
        CardContent.emplace_back(card, std::move(data));
        ++i;
    }
    if (CardContent.empty()) {
        return false;
    }
    // Keeps an earlier selection where it still fits and pulls it back to the last card when the
    // new list is shorter.
    currentCard = std::clamp(currentCard, 0, static_cast<int>(CardContent.size()) - 1);
    SetNewCard();
    return true;
}

// Writes the current targets straight to the images, without the gradual blend of Update, and uses
// the same distance rule for the card tint.
void QuarvelMoreApps::SetColors()
{
    if (engine::Image* bg = BG.Get()) {
        bg->SetColor({currentBGColor.r, currentBGColor.g, currentBGColor.b, 1});
    }
    if (engine::Image* fg = FG.Get()) {
        fg->SetColor({currentFGColor.r, currentFGColor.g, currentFGColor.b, 1});
    }
    engine::RectTransform* content = Content.Get();
    if (!content) {
        return;
    }
    engine::Transform* strip = content->transform();
    for (int i = 0; i < strip->childCount(); ++i) {
        engine::Transform* card = strip->GetChild(i);
        if (engine::Image* image = CardOverlay(*card)) {
            const float alpha =
                std::min(std::fabs(card->localPosition().x) * DistanceFactor, MaxOverlayAlpha);
            image->SetColor({currentFadeColor.r, currentFadeColor.g, currentFadeColor.b, alpha});
        }
    }
}
