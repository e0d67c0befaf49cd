/*
 * Shows the run's tutorial popups one at a time and closes them on a button or a swipe.
 * ShowTutorial claims the isTutorial flag, waits out the delay, pauses the world and builds a
 * popup from the template, placed by the layout table. When the popup has grown to full size,
 * EnableTutorial lets UpdateTutorialSwipe read the touch. HideTutorial records the tutorial as
 * cleared, shrinks the popup away and resumes the world, passing on the swipe direction if there
 * was one. Tween callbacks hold handles, because the HUD or popup may be gone when they fire.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/SwipeGesture.h"
#include "gameplay/character/Wobzel.h"
#include "platform/Preferences.h"
#include "presentation/QuarvelLocalization.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/TutorialPopupParts.h"
#include "run_ui/TutorialProgress.h"

namespace {

// Where a popup goes: the middle container unless another is named, and which coordinates it sets.
enum class Container {
    Middle,
    LowerLeft,
    LowerRight
};

// The position is where the hand comes to rest, in its parent's coordinates; the rotation is about
// z.
struct TutorialHandPose {
    const char* clip;
    engine::Vec2 position;
    float rotation;
};

// One tutorial's layout: the hand, the popup's place and the arrows it shows.
struct TutorialLayout {
    const char* key;
    // Without a value the tutorial shows no hand.
    std::optional<TutorialHandPose> hand;
    Container container;
    // A coordinate left unset keeps the popup's starting one: tutorial6 sets x to 176 and stays at
    // y -450.
    std::optional<float> x;
    std::optional<float> y;
    std::vector<const char*> arrows;
};

// The popups' layouts. A popup starts in the middle container at (0, -450); an entry moves it.
const std::vector<TutorialLayout>& Layouts()
{
    // Built on first use and unchanged afterwards, so the pointers FindLayout returns into it stay
    // valid.
    static const std::vector<TutorialLayout> table{
        {"tutorial1",
         TutorialHandPose{"TapAnim", {-490.0f, -680.0f}, -55.0f},
         Container::LowerRight,
         -960.0f,
         750.0f,
         {"Arrow-Bottom"}},
        {"tutorial2",
         TutorialHandPose{"SwipeAnim", {367.0f, 672.0f}, 35.0f},
         Container::LowerLeft,
         880.0f,
         380.0f,
         {"Arrow-Left"}},
        {"tutorial3", std::nullopt, Container::Middle, std::nullopt, std::nullopt, {}},
        {"tutorial4",
         TutorialHandPose{"TapAnim", {200.0f, 0.0f}, 0.0f},
         Container::Middle,
         std::nullopt,
         std::nullopt,
         {}},
        {"tutorial5", std::nullopt, Container::Middle, std::nullopt, std::nullopt, {}},
        {"tutorial6", std::nullopt, Container::Middle, 176.0f, std::nullopt, {}},
        {"tutorial7",
         TutorialHandPose{"TapAnim", {200.0f, 0.0f}, 0.0f},
         Container::Middle,
         -100.0f,
         std::nullopt,
         {}},
        {"tutorial8", std::nullopt, Container::LowerLeft, 1028.0f, 306.0f, {"Arrow-Left"}},
        {"tutorial10", std::nullopt, Container::Middle, std::nullopt, std::nullopt, {}},
        {"tutorial11", std::nullopt, Container::Middle, std::nullopt, std::nullopt, {}},
        {"tutorial12", std::nullopt, Container::Middle, std::nullopt, std::nullopt, {}},
        {"tutorial13",
         std::nullopt,
         Container::Middle,
         -310.0f,
         115.0f,
         {"Arrow-Large-Left", "Arrow-Large-Right"}},
        {"tutorial14", std::nullopt, Container::Middle, std::nullopt, std::nullopt, {}},
        {"tutorial15", std::nullopt, Container::Middle, std::nullopt, std::nullopt, {}},
    };
    return table;
}

// Gives null for a type with no entry, such as tutorial9; that popup stays at PopupStart, without
// hand or arrows.
const TutorialLayout* FindLayout(const std::string& key)
{
    for (const TutorialLayout& layout : Layouts()) {
        if (key == layout.key) {
            return &layout;
        }
    }
    return nullptr;
}

constexpr engine::Vec3 PopupStart{0.0f, -450.0f, -15.0f};
constexpr engine::Vec3 CenteredIconPos{-354.0f, -10.0f, -1.0f};
constexpr engine::Vec3 SlugIconPos{-371.0f, 20.0f, -1.0f};
// The hand starts this far below its pose and rises into it.
constexpr float HandRise = 1024.0f;

// The search goes on after the inserted text, so a replacement that contains the searched text
// can't loop: "a" to "aa" turns "ab" into "aab" and continues at index 2. The searched text must
// not be empty, as an empty one is found at every position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

} // namespace

void GameUIManager::RunTutorial(const std::string& type, const std::string& icon, float delay,
                                bool centeredIcon)
{
    StartRoutine(ShowTutorial(type, icon, delay, centeredIcon));
}

// The strings are taken by value because the routine outlives the call that starts it; references
// could dangle after the delay.
engine::Routine GameUIManager::ShowTutorial(std::string type, std::string icon, float delay,
                                            bool centeredIcon)
{
    // A request made while another tutorial is active is dropped, not queued.
    if (TutorialProgress::HasClearedTutorial(type) || isTutorial) {
        co_return;
    }
    // The flag is claimed before the delay, so a second request during the wait is turned away.
    // Input stays off until the popup has finished growing.
    isTutorialInput = false;
    isTutorial = true;
    tutorialInputType = type;
    if (delay > 0.0f) {
        co_await engine::WaitGame{delay};
    }
    if (GameManager* run = GameManager::instance.Get()) {
        run->PauseWorld();
    }
    const TutorialLayout* layout = FindLayout(type);
    if (layout != nullptr && layout->hand) {
        ShowTutorialHand(layout->hand->clip, layout->hand->position.x, layout->hand->position.y,
                         layout->hand->rotation);
    }
    std::string title = "TUTORIAL NAME";
    std::string body = "TUTORIAL TEXT GOES HERE";
    const std::string localTitle = QuarvelLocalization::GetLocalizedString(type, 0);
    std::string localBody = QuarvelLocalization::GetLocalizedString(type, 1);
    // Title and body are taken as a pair: if either translation is missing, both placeholders
    // stay.
    if (!localTitle.empty() && !localBody.empty()) {
        ReplaceAll(localBody, "#BEANSTARS", std::to_string(EconomyLoader::GetCurrentBeanStars()));
        title = localTitle;
        body = localBody;
    }
    if (!TutorialTemplate || !MiddleContainer) {
        co_return;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* popup = eng.Instantiate(*TutorialTemplate.Get(), MiddleContainer->gameObject());
    // The name is more than a label: HideTutorial reads it back as the preference key and to find
    // the tutorial's flag bit, so it must remain the tutorial's type.
    popup->SetName(type);
    popup->SetActive(true);
    tutorial = popup;
    engine::Transform* node = popup->transform();
    // The start position has to be set before PlaceTutorial, which reads it for the coordinates a
    // layout leaves out. Scale zero lets the tween below grow the popup from nothing.
    node->SetLocalPosition(PopupStart);
    node->SetLocalScale({0.0f, 0.0f, 0.0f});
    PlaceTutorial(*popup, type, centeredIcon);
    // The popup is a copy made just now; its parts are the copy's own, handed over by its builder.
    const TutorialPopupParts* parts = popup->GetComponent<TutorialPopupParts>();
    if (parts == nullptr) {
        engine::Log::Warning("The tutorial popup " + type + " has no parts; it shows without its text");
    }
    engine::Transform* iconNode = parts != nullptr ? parts->icon.Get() : nullptr;
    if (iconNode != nullptr) {
        if (auto* sprite = iconNode->gameObject()->GetComponent<engine::ToolkitSprite>()) {
            sprite->SetSprite(sprite->collection(), icon);
        }
    }
    engine::TextMesh* titleText = parts != nullptr ? parts->title.Get() : nullptr;
    engine::TextMesh* bodyText = parts != nullptr ? parts->body.Get() : nullptr;
    if (titleText != nullptr && bodyText != nullptr) {
        titleText->SetText(title);
        bodyText->SetText(body);
        // Heights are measured after the texts are set, since they depend on the wording. Both
        // texts then share one y, half the difference of the heights. With a title standing on
        // that line and a body hanging below it, heights 40 and 100 give y 30, and the pair spans
        // 70 to -70, centred on zero.
        const float t = titleText->EstimatedBounds().size().y;
        const float b = bodyText->EstimatedBounds().size().y;
        for (engine::TextMesh* text : {titleText, bodyText}) {
            engine::Vec3 p = text->transform()->localPosition();
            text->transform()->SetLocalPosition({p.x, (b - t) / 2.0f, p.z});
        }
    }
    if (layout != nullptr && parts != nullptr) {
        for (const char* arrow : layout->arrows) {
            if (engine::GameObject* arrowObject = parts->Arrow(arrow)) {
                arrowObject->SetActive(true);
            }
        }
    }
    // The tutorial2 popup gets no close button because it is ended by a swipe, in
    // UpdateTutorialSwipe.
    if (type != "tutorial2" && parts != nullptr) {
        if (engine::TappableItem* close = parts->closeButton.Get()) {
            close->gameObject()->SetActive(true);
            close->gameObject()->SetName("CloseButtonTutorial");
            AssignButtonHandleBtn(close);
        }
    }
    // The tutorial12 position wins over centeredIcon; in other cases the icon keeps the template's
    // place.
    if (iconNode != nullptr) {
        if (type == "tutorial12") {
            iconNode->SetLocalPosition(SlugIconPos);
        } else if (centeredIcon) {
            iconNode->SetLocalPosition(CenteredIconPos);
        }
    }
    engine::Handle<GameUIManager> self(this);
    engine::Tweens::Scale(node, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (GameUIManager* hud = self.Get()) {
            hud->EnableTutorial();
        }
    });
}

// The popup changes parent before its coordinates are set, because they are meant relative to the
// new container. For tutorial8 the result is (1028, 306, -15) under the lower left container. If
// that container is missing, the popup stays in the middle one but still takes the entry's
// coordinates.
void GameUIManager::PlaceTutorial(engine::GameObject& popup, const std::string& type, bool /*centeredIcon*/)
{
    const TutorialLayout* layout = FindLayout(type);
    if (layout == nullptr) {
        return;
    }
    engine::Transform* node = popup.transform();
    engine::Transform* parent = layout->container == Container::LowerLeft    ? LowerLeftContainer.Get()
                                : layout->container == Container::LowerRight ? LowerRightContainer.Get()
                                                                             : nullptr;
    if (parent != nullptr) {
        node->SetParent(parent, false);
    }
    engine::Vec3 p = node->localPosition();
    node->SetLocalPosition({layout->x.value_or(p.x), layout->y.value_or(p.y), p.z});
}

// A zero direction just closes the popup; any other also uses a bean that way, after the world has
// resumed. The flags are cleared first, so a second call during the closing tween returns at once.
void GameUIManager::HideTutorial(engine::Vec2 direction)
{
    if (!isTutorial) {
        return;
    }
    isTutorial = false;
    isTutorialInput = false;
    tutorialInputType.clear();
    if (engine::GameObject* popup = tutorial.Get()) {
        const std::string& key = popup->name();
        platform::Preferences::Get().SetInt(key, 1);
        // Cleared tutorials are also kept as bits of one integer. Index 12 sets 1 << 12 = 4096,
        // and the OR keeps the bits already there. Indexes 32 apart share a bit. The shift is done
        // unsigned so that bit 31 is no problem.
        const auto bit = static_cast<unsigned>(TutorialProgress::TutorialTypeToInt(key) % 32);
        SaveManager::tutorial_flags.SetValue(
            static_cast<int>(static_cast<unsigned>(SaveManager::tutorial_flags.Value()) | (1u << bit)));
        engine::Handle<GameUIManager> self(this);
        // The closing popup gets a handle of its own because the tutorial member is cleared just
        // below. A new tutorial may open during the 0.25 s tween, and its popup must not be the
        // one destroyed.
        engine::Handle<engine::GameObject> closing(popup);
        engine::Tweens::Scale(popup->transform(), 0.0f, 0.25f)
            .SetEase(engine::Ease::InBack)
            .OnComplete([self, closing] {
                if (GameUIManager* hud = self.Get()) {
                    hud->DisableTutorial(closing.Get());
                }
            });
        tutorial = nullptr;
    }
    HideTutorialHand();
    ResumeWorld();
    if (direction.x != 0.0f || direction.y != 0.0f) {
        if (Wobzel* wobzel = Wobzel::instance.Get()) {
            wobzel->UseBean(direction, true);
        }
    }
}

void GameUIManager::EnableTutorial()
{
    isTutorialInput = true;
}

void GameUIManager::DisableTutorial(engine::GameObject* popup)
{
    if (popup != nullptr) {
        engine::Engine::Current().Destroy(popup);
    }
}

// For tutorial2 the hand starts at y 672 - 1024 = -352 and rises to 672.
void GameUIManager::ShowTutorialHand(const std::string& anim, float customX, float customY, float customRot)
{
    if (!TutorialHand) {
        return;
    }
    TutorialHand->SetActive(true);
    engine::Transform* node = TutorialHand->transform();
    engine::Vec3 p = node->localPosition();
    node->SetLocalPosition({customX, customY - HandRise, p.z});
    node->SetLocalEulerAngles({0.0f, 0.0f, customRot});
    engine::SpriteAnimator* animator = handAnim.Get();
    if (animator != nullptr) {
        // Starting the clip and stopping it at once leaves the hand on the first frame while it
        // rises; the tween's end starts the clip properly.
        animator->PlayFromFrame(anim, 0);
        animator->Stop();
    }
    engine::Handle<engine::SpriteAnimator> animHandle(animator);
    // The callback copies the clip name, since the caller's string is a temporary that is gone by
    // the time the hand arrives.
    engine::Tweens::MoveLocalY(node, customY, 0.25f)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete([animHandle, anim] {
            if (engine::SpriteAnimator* a = animHandle.Get()) {
                a->PlayFromStart(anim);
            }
        });
}

void GameUIManager::HideTutorialHand()
{
    if (TutorialHand) {
        TutorialHand->SetActive(false);
    }
}

engine::Vec2 GameUIManager::TouchWorld() const
{
    return ScreenToWorld(engine::InputSystem::Current().TouchPosition());
}

// With no main camera the screen point comes back unchanged, so callers still get a usable start
// and end in the same units.
engine::Vec2 GameUIManager::ScreenToWorld(engine::Vec2 screen) const
{
    engine::Engine& eng = engine::Engine::Current();
    if (engine::Camera* camera = eng.Service<engine::RenderService>().MainCamera()) {
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
    }
    return screen;
}

float GameUIManager::ScreenHeight() const
{
    return static_cast<float>(engine::Engine::Current().Service<engine::RenderService>().ScreenHeight());
}

// Two measures of the same drag are used: world points give the swipe's direction, while screen
// points and the screen height give the length compared with swipeThreshold.
void GameUIManager::UpdateTutorialSwipe()
{
    // A press begun before input is enabled is forgotten; the finger has to go down again to
    // swipe.
    if (!isTutorialInput) {
        isInput = false;
        return;
    }
    const engine::InputSystem& input = engine::InputSystem::Current();
    if (input.GetTouchDown()) {
        // From where the finger went down: a flick pressed and released within this frame is a swipe too.
        isInput = true;
        startInputScreen = input.TouchDownPosition();
        startInput = ScreenToWorld(startInputScreen);
    }
    if (isInput) {
        const engine::Vec2 p = TouchWorld();
        const engine::Vec2 direction = SwipeGesture::Direction(startInput, p);
        if (SwipeGesture::ReferenceDistance(startInputScreen, input.TouchPosition(), ScreenHeight()) >
            swipeThreshold) {
            // Ending the press here lets one touch count as one swipe at most, even if the finger
            // keeps moving.
            isInput = false;
            if (tutorialInputType == "tutorial2") {
                ShowBeanCount();
                HideTutorial(direction);
            }
        }
    }
    // The release is handled after the distance check, so movement in the finger's last frame
    // still counts.
    if (input.GetTouchUp()) {
        isInput = false;
    }
}
