#include "run_ui/EndScreenManager.h"

#include <cmath>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunLedger.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "presentation/StarEndPosition.h"
#include "run_ui/BadgeCounters.h"
#include "run_ui/EndButtonMaker.h"
#include "run_ui/RendererAlpha.h"
#include "run_ui/VideoBonus.h"

namespace {

// Where the icons fly in from, and the bend of their path.
constexpr float IconStartX = -2750.0f;
const engine::Vec3 IconPathBend{-1250.0f, 200.0f, 0.0f};
// Local y of the header and the totals panel before and after they slide in.
constexpr float HeaderStartY = 315.0f;
constexpr float HeaderEndY = -275.0f;
constexpr float ContainerStartY = 250.0f;
constexpr float ContainerEndY = -1000.0f;
// The share button's rise.
constexpr float ShareStartY = -350.0f;
constexpr float ShareEndY = -705.0f;
// Catmull-Rom samples per segment of the icons' paths.
constexpr int IconPathSamples = 10;
// A video button that is off is drawn at this opacity.
constexpr float AdButtonOffAlpha = 0.25f;
// The total's count-up after a paid video.
constexpr float VideoStarCountSeconds = 0.5f;

const char* const BottomButtons[] = {"HomeButton",    "RestartButton",  "StoreButton", "AdButton",
                                     "TheatreButton", "ContinueButton", "ShareButton"};

engine::Renderer* RendererOf(engine::Transform* node)
{
    return node != nullptr ? node->gameObject()->GetComponent<engine::Renderer>() : nullptr;
}

// A count-up of one of the screen's values from `from` to `to`, shown in `text` on every step.
engine::Tween CountUp(engine::Handle<EndScreenManager> screen, int from, int to, float seconds,
                      int EndScreenManager::*value, engine::TextMesh* text)
{
    engine::Handle<engine::TextMesh> shown(text);
    return engine::Tweens::Value(from, to, seconds, [screen, value, shown](int v) {
        if (EndScreenManager* manager = screen.Get()) {
            manager->*value = v;
            manager->UpdateTally(shown.Get(), static_cast<float>(v));
        }
    });
}

// Runs the screen's operations in order while it exists.
template <class... Ops> std::function<void()> Calls(engine::Handle<EndScreenManager> screen, Ops... ops)
{
    return [screen, ops...] {
        if (EndScreenManager* manager = screen.Get()) {
            (((*manager).*ops)(), ...);
        }
    };
}

} // namespace

engine::Transform* EndScreenManager::Child(const std::string& path) const
{
    return transform()->Find(path);
}

engine::TextMesh* EndScreenManager::TextAt(const std::string& path) const
{
    engine::Transform* node = Child(path);
    return node != nullptr ? node->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}

std::string EndScreenManager::Grouped(long long number)
{
    if (Localizer* localizer = Localizer::instance()) {
        return localizer->GetCommaInt(number);
    }
    return engine::FormatGrouped(number, ",");
}

std::string EndScreenManager::DistanceDisplay(int feet)
{
    if (Localizer* localizer = Localizer::instance()) {
        return localizer->GetUnitDisplay(feet, false);
    }
    return engine::FormatGrouped(feet, ",");
}

void EndScreenManager::UpdateTally(engine::TextMesh* text, float tally)
{
    if (text == nullptr) {
        return;
    }
    const long long value = std::llround(tally);
    const std::string& name = text->gameObject()->name();
    if (name == "StarText") {
        text->SetText("+" + Grouped(value));
    } else if (name.find("DistanceText") != std::string::npos) {
        text->SetText(DistanceDisplay(static_cast<int>(value)));
    } else {
        text->SetText(Grouped(value));
    }
}

void EndScreenManager::UpdateBike()
{
    engine::Transform* bike = Child("Parallax/BikeIcon");
    if (bike == nullptr) {
        return;
    }
    if (engine::Transform* rocket = bike->Find("Rocket")) {
        const int number = SaveManager::rocket.Value();
        rocket->gameObject()->SetActive(number > 0);
        if (number > 0) {
            if (auto* sprite = rocket->gameObject()->GetComponent<engine::ToolkitSprite>()) {
                sprite->SetSprite(sprite->collection(), "Rocket_" + std::to_string(number) + "_01");
            }
        }
    }
    const std::string wheel = "Wheel_" + std::to_string(SaveManager::wheel.Value());
    for (const char* name : {"Wheel-Front", "Wheel-Back"}) {
        if (engine::Transform* node = bike->Find(name)) {
            if (auto* sprite = node->gameObject()->GetComponent<engine::ToolkitSprite>()) {
                sprite->SetSprite(sprite->collection(), wheel);
            }
        }
    }
}

void EndScreenManager::SetStarBoxText()
{
    engine::GameObject* box = adButtonStarBox.Get();
    engine::Transform* text = box != nullptr ? box->transform()->Find("Text") : nullptr;
    if (text != nullptr) {
        if (auto* mesh = text->gameObject()->GetComponent<engine::TextMesh>()) {
            mesh->SetText("+" + std::to_string(VideoBonus::GetVideoBonusStarAmount()));
        }
    }
}

void EndScreenManager::PrepareButtons()
{
    for (const char* name : BottomButtons) {
        engine::Transform* button = Child(std::string("Bottom/") + name);
        if (button == nullptr) {
            continue;
        }
        // Invisible until the end buttons pop in.
        button->SetLocalScale({0.0f, 0.0f, 0.0f});
        const std::string buttonName = name;
        if (buttonName == "AdButton") {
            engine::GameObject* object = button->gameObject();
            adButtonRef = object->GetComponent<engine::TappableItem>();
            adButtonSprite = object->GetComponent<engine::ToolkitSprite>();
            adButtonCollider = object->GetComponent<engine::TapCollider>();
            engine::Transform* icon = button->Find("Icon");
            adButtonStarBox = icon != nullptr ? icon->gameObject() : nullptr;
            if (icon != nullptr) {
                icon->gameObject()->SetActive(true);
            }
            SetStarBoxText();
        } else if (buttonName == "StoreButton") {
            if (engine::Transform* counter = button->Find("Counter")) {
                BadgeCounters::UpdateStoreCounter(counter->gameObject(), true);
            }
        } else if (buttonName == "TheatreButton") {
            if (engine::Transform* counter = button->Find("Counter")) {
                BadgeCounters::UpdateTheatreCounter(counter->gameObject());
            }
        }
    }
}

engine::Sequence EndScreenManager::DoShowAnimation(float delay, int starsInit, int starsEarned,
                                                   int distanceStars, bool highscore, int oldhighscore,
                                                   std::function<void()> callAfterPanUp)
{
    starsTally = starsInit;
    starsDist = distanceStars;
    starsPlusDist = starsEarned + distanceStars;
    starsTotal = starsEarned + distanceStars + starsInit;
    animHighScore = oldhighscore;
    if (!TutorialHand) {
        if (engine::Transform* hand = Child("TutorialHand")) {
            TutorialHand = hand->gameObject();
        }
    }
    UpdateBike();

    struct Icon {
        engine::Transform* node = nullptr;
        engine::Vec3 rest;
        float angle = 0.0f;
    };
    Icon wobzelIcon{Child("Parallax/WobzelIcon"), {}, 0.0f};
    Icon bikeIcon{Child("Parallax/BikeIcon"), {}, 0.0f};
    for (Icon* icon : {&wobzelIcon, &bikeIcon}) {
        if (icon->node == nullptr) {
            continue;
        }
        icon->rest = icon->node->localPosition();
        icon->angle = std::fmod(icon->node->localEulerAngles().z, 360.0f);
        if (icon->angle < 0.0f) {
            icon->angle += 360.0f;
        }
        icon->node->SetLocalPosition({IconStartX, icon->rest.y, icon->rest.z});
        icon->node->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }

    engine::TextMesh* distanceText = TextAt("Header/DistanceText");
    engine::TextMesh* starText = TextAt("Center/StarText");
    engine::TextMesh* bestText = TextAt("Center/Container/BestDistanceText");
    engine::TextMesh* totalText = TextAt("Center/Container/TotalStarText");
    engine::Transform* header = Child("Header");
    engine::Transform* container = Child("Center/Container");
    engine::Renderer* stars1 = RendererOf(Child("Center/Stars1"));
    engine::Renderer* stars2 = RendererOf(Child("Center/Stars2"));
    engine::Renderer* starIcon = RendererOf(Child("Center/StarText/StarIcon"));
    if (distanceText != nullptr) {
        distanceText->SetText("0");
    }
    if (header != nullptr) {
        engine::Vec3 p = header->localPosition();
        header->SetLocalPosition({p.x, HeaderStartY, p.z});
    }
    if (engine::Transform* share = Child("Center/ShareEndButton")) {
        share->gameObject()->SetActive(false);
    }
    if (starText != nullptr) {
        starText->SetText("+0");
    }
    for (engine::Renderer* faded : {static_cast<engine::Renderer*>(starText), stars1, stars2, starIcon}) {
        if (faded != nullptr) {
            faded->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        }
    }
    if (bestText != nullptr) {
        bestText->SetText(DistanceDisplay(oldhighscore));
    }
    if (totalText != nullptr) {
        totalText->SetText(Grouped(starsTally));
    }
    if (container != nullptr) {
        engine::Vec3 p = container->localPosition();
        container->SetLocalPosition({p.x, ContainerStartY, p.z});
    }
    if (auto* maker = gameObject()->GetComponent<EndButtonMaker>()) {
        maker->MakeButtonArrangement(EconomyLoader::endButtonOrder, EconomyLoader::endButtonAreaWidth, 0.0f,
                                     0.0f);
    }
    PrepareButtons();

    const int distance = RunLedger::CurrentDistance();
    engine::Handle<EndScreenManager> self(this);
    engine::Sequence reveal = engine::Sequence::Create();
    reveal.SetLink(*gameObject());

    // 1-2: the header and the totals slide in.
    reveal.AppendInterval(delay);
    if (header != nullptr) {
        reveal.Append(engine::Tweens::MoveLocalY(header, HeaderEndY, 0.5f).SetEase(engine::Ease::OutCubic));
    }
    if (container != nullptr) {
        reveal.Join(
            engine::Tweens::MoveLocalY(container, ContainerEndY, 0.5f).SetEase(engine::Ease::OutCubic));
    }
    // 3: the camera's pan-up frees what the run no longer needs.
    reveal.AppendCallback([callAfterPanUp] {
        if (callAfterPanUp) {
            callAfterPanUp();
        }
    });
    // 4: the icons fly in and the run's star counter appears.
    bool iconPhase = false;
    auto place = [&reveal, &iconPhase](const engine::Tween& tween) {
        if (iconPhase) {
            reveal.Join(tween);
        } else {
            reveal.Append(tween);
            iconPhase = true;
        }
    };
    if (wobzelIcon.node != nullptr) {
        engine::Handle<engine::Transform> node(wobzelIcon.node);
        place(engine::Tweens::PathLocal(wobzelIcon.node, {wobzelIcon.rest + IconPathBend, wobzelIcon.rest},
                                        0.75f, IconPathSamples)
                  .SetEase(engine::Ease::OutSine)
                  .OnComplete([node] {
                      if (engine::Transform* n = node.Get()) {
                          if (auto* animator = n->gameObject()->GetComponent<engine::SpriteAnimator>()) {
                              animator->Stop();
                          }
                      }
                  }));
        place(engine::Tweens::RotateLocal(wobzelIcon.node, wobzelIcon.angle, 0.75f)
                  .SetEase(engine::Ease::OutSine));
    }
    if (bikeIcon.node != nullptr) {
        place(engine::Tweens::PathLocal(bikeIcon.node, {bikeIcon.rest + IconPathBend, bikeIcon.rest}, 0.5f,
                                        IconPathSamples)
                  .SetEase(engine::Ease::OutSine));
        place(
            engine::Tweens::RotateLocal(bikeIcon.node, bikeIcon.angle, 0.5f).SetEase(engine::Ease::OutSine));
    }
    for (engine::Renderer* faded : {stars1, starIcon, stars2}) {
        if (faded != nullptr) {
            place(engine::Tweens::Fade(faded, 1.0f, 0.25f).SetDelay(0.2f).SetEase(engine::Ease::OutCubic));
        }
    }
    if (starText != nullptr) {
        place(engine::Tweens::Fade(starText, 1.0f, 0.25f).SetEase(engine::Ease::OutCubic));
    }
    // 5: the run's stars count up.
    if (starsEarned > 0) {
        reveal.Append(CountUp(self, 0, starsEarned, EconomyLoader::endDurationCollected,
                              &EndScreenManager::animStarsEarned, starText)
                          .SetEase(engine::Ease::OutCubic));
        reveal.AppendInterval(EconomyLoader::endDelayCollected);
    }
    // 6: the distance counts up, paying its stars into the run's counter.
    if (distance > 0) {
        if (distanceStars > 0) {
            reveal.AppendCallback(
                Calls(self, &EndScreenManager::SetStarTargetsForDistance, &EndScreenManager::StartStars));
        }
        const float seconds = EconomyLoader::endDurationDistance;
        reveal.Append(CountUp(self, 0, distance, seconds, &EndScreenManager::animScoreTotal, distanceText)
                          .SetEase(engine::Ease::InCubic));
        if (highscore) {
            reveal.Join(
                CountUp(self, oldhighscore, distance, seconds, &EndScreenManager::animHighScore, bestText)
                    .SetEase(engine::Ease::InOutCubic));
        }
        if (distanceStars > 0) {
            reveal.Join(CountUp(self, starsEarned, starsPlusDist, seconds, &EndScreenManager::animStarsEarned,
                                starText)
                            .SetEase(engine::Ease::OutCubic));
        }
        reveal.AppendCallback(Calls(self, &EndScreenManager::StopStars));
        reveal.AppendInterval(EconomyLoader::endDelayDistance);
    }
    // 7: the run's stars fly into the balance, which counts up to the new total.
    if (starsPlusDist > 0) {
        reveal.AppendCallback(
            Calls(self, &EndScreenManager::SetStarTargetsForFinal, &EndScreenManager::StartStars));
        reveal.Append(CountUp(self, starsInit, starsTotal, EconomyLoader::endDurationTotal,
                              &EndScreenManager::starsTally, totalText)
                          .SetEase(engine::Ease::OutCubic));
        reveal.AppendCallback(Calls(self, &EndScreenManager::StopStars));
    }
    return reveal;
}

void EndScreenManager::SetStarTargetsForDistance()
{
    curStarSrc = Child("Header/DistanceText");
    curStarTarget = Child("Center/StarText/StarIcon");
    starStartAlpha = 0.0f;
    starEndScale = 1.0f;
    starCount = starsDist;
}

void EndScreenManager::SetStarTargetsForFinal()
{
    curStarSrc = Child("Center/StarText/StarIcon");
    curStarTarget = Child("Center/Container/StarIcon");
    starStartAlpha = 1.0f;
    starEndScale = 0.5f;
    starCount = starsPlusDist;
}

void EndScreenManager::StartStars()
{
    starTimer = 0.0f;
    isCreatingStars = true;
}

void EndScreenManager::StopStars()
{
    isCreatingStars = false;
    starCount = 0;
}

void EndScreenManager::Update()
{
    if (!isCreatingStars) {
        return;
    }
    starTimer += engine::Time::deltaTime();
    if (starTimer >= starTime) {
        starTimer = 0.0f;
        CreateStar();
    }
}

void EndScreenManager::CreateStar()
{
    engine::Transform* source = curStarSrc.Get();
    engine::Transform* target = curStarTarget.Get();
    engine::Transform* icon = Child("Center/StarText/StarIcon");
    if (starCount <= 0 || source == nullptr || target == nullptr || icon == nullptr) {
        return;
    }
    --starCount;
    SoundManager::PlaySound("collect-star");
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* star = eng.Instantiate(*icon->gameObject(), gameObject());
    star->SetName("FlyingStar");
    if (auto* placement = star->GetComponent<StarEndPosition>()) {
        star->RemoveComponent(placement);
    }
    const engine::Vec3 from = source->position();
    const engine::Vec3 to = target->position();
    engine::Transform* node = star->transform();
    node->SetPosition({from.x, from.y, to.z - 1.0f});
    engine::Handle<engine::GameObject> handle(star);
    engine::Tweens::Move(node, {to.x, to.y, to.z - 1.0f}, 0.2f)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([handle] {
            if (engine::GameObject* arrived = handle.Get()) {
                engine::Engine::Current().Destroy(arrived);
            }
        });
    engine::Tweens::Scale(node, starEndScale, 0.2f).SetEase(engine::Ease::InOutSine);
    if (auto* sprite = star->GetComponent<engine::ToolkitSprite>()) {
        SetRendererAlpha(sprite, starStartAlpha);
        engine::Tweens::Fade(sprite, 1.0f, starFadeTime).SetEase(engine::Ease::Linear);
    }
}

void EndScreenManager::DoShowShare()
{
    engine::Renderer* starIcon = RendererOf(Child("Center/StarText/StarIcon"));
    engine::Renderer* starText = RendererOf(Child("Center/StarText"));
    engine::Transform* share = Child("Center/ShareEndButton");
    engine::Sequence show = engine::Sequence::Create();
    show.SetLink(*gameObject());
    show.AppendInterval(0.5f);
    bool first = true;
    for (engine::Renderer* faded : {starIcon, starText}) {
        if (faded == nullptr) {
            continue;
        }
        engine::Tween fade = engine::Tweens::Fade(faded, 0.0f, 0.25f).SetEase(engine::Ease::OutCubic);
        first ? show.Append(fade) : show.Join(fade);
        first = false;
    }
    if (share == nullptr) {
        return;
    }
    engine::Handle<engine::Transform> shareHandle(share);
    show.AppendCallback([shareHandle] {
        if (engine::Transform* node = shareHandle.Get()) {
            engine::Vec3 p = node->localPosition();
            node->SetLocalPosition({p.x, ShareStartY, p.z});
            node->gameObject()->SetActive(true);
        }
    });
    show.Append(engine::Tweens::MoveLocalY(share, ShareEndY, 0.5f).SetEase(engine::Ease::OutCubic));
}

void EndScreenManager::UpdateStarBox()
{
    if (engine::GameObject* box = adButtonStarBox.Get()) {
        box->SetActive(true);
    }
    SetStarBoxText();
}

void EndScreenManager::ShowRewardedVideoButton()
{
    engine::TappableItem* item = adButtonRef.Get();
    if (item == nullptr || item->enabled()) {
        return;
    }
    item->SetEnabled(true);
    if (engine::TapCollider* collider = adButtonCollider.Get()) {
        collider->SetEnabled(true);
    }
    SetRendererAlpha(adButtonSprite.Get(), 1.0f);
    UpdateStarBox();
}

void EndScreenManager::HideRewardedVideoButton()
{
    engine::TappableItem* item = adButtonRef.Get();
    if (item == nullptr || !item->enabled()) {
        return;
    }
    item->SetEnabled(false);
    if (engine::TapCollider* collider = adButtonCollider.Get()) {
        collider->SetEnabled(false);
    }
    SetRendererAlpha(adButtonSprite.Get(), AdButtonOffAlpha);
    if (engine::GameObject* box = adButtonStarBox.Get()) {
        box->SetActive(false);
    }
}

void EndScreenManager::DelayedStarUpdate()
{
    SoundManager::PlaySound("collect-star-multiple");
    engine::TextMesh* total = TextAt("Center/Container/TotalStarText");
    if (total == nullptr) {
        return;
    }
    const int balance = SaveManager::GetCurrency();
    const int from = balance - VideoBonus::GetVideoBonusStarAmount();
    engine::Handle<engine::TextMesh> text(total);
    videoStarTween.Kill(false);
    total->SetText(Grouped(from));
    videoStarTween = engine::Tweens::Value(from, balance, VideoStarCountSeconds,
                                           [text](int value) {
                                               if (engine::TextMesh* mesh = text.Get()) {
                                                   mesh->SetText(Grouped(value));
                                               }
                                           })
                         .SetEase(engine::Ease::OutCubic)
                         .SetLink(*this);
}
