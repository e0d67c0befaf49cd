/*
 * Runs the bean can and the star counter on the run screen, and can grant a short run one helping
 * drop. UpdateBeanCan and UpdateBeanFlash advance by a time step and act on state the other
 * methods leave behind: UpdateBeanLid stores how far the lid should stand open, AnimateBean marks
 * a transfer in progress, and FlashBeans marks the can as blinking. A transfer takes precedence,
 * since it holds the lid at its flipped angle and keeps the can from blinking until its pulse
 * completes. The can's parts are looked up through BeanCanParts at each use, and a missing part is
 * skipped.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/EconomyLoader.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunLedger.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "presentation/Localizer.h"
#include "run_ui/BeanCanParts.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/TutorialProgress.h"

namespace {

// Rest heights of the can's sprite and its count.
constexpr float BaseRestY = -43.5f;
// ShowBeanCount raises the count to this height and ShakeBeanOff puts it back here, so both have
// to use the same value.
constexpr float TextRestY = -85.0f;
// The count hides this low while the bean tutorial teases the can.
constexpr float TextTeaserY = -500.0f;

// The can's parts its builder handed over; none without a can.
const BeanCanParts* CanOf(const engine::Handle<engine::Transform>& beans)
{
    return beans ? beans->gameObject()->GetComponent<BeanCanParts>() : nullptr;
}

// One part of the can, none without a can.
engine::Transform* Part(const engine::Handle<engine::Transform>& beans,
                        engine::Handle<engine::Transform> BeanCanParts::*part)
{
    const BeanCanParts* can = CanOf(beans);
    // The caller picks the part with a pointer to member, so one lookup serves them all. A missing
    // can and an empty part handle both come back as null.
    return can != nullptr ? (can->*part).Get() : nullptr;
}

// The colour is read back first so that only its alpha changes and any tint survives. Null nodes
// are accepted, which lets UpdateBeanFlash pass its parts in unchecked.
void SetAlpha(engine::Transform* node, float alpha)
{
    if (node == nullptr) {
        return;
    }
    if (auto* sprite = node->gameObject()->GetComponent<engine::Renderer>()) {
        engine::Color c = sprite->color();
        c.a = alpha;
        sprite->SetColor(c);
    }
}

// The rotation a normalised blend of two z rotations gives: the shorter way, like a quaternion nlerp.
float BlendAngle(float fromDegrees, float toDegrees, float t)
{
    // Adding 540 and taking 180 off again wraps the difference into -180 up to 180. From 350 to 10
    // degrees: -340 + 540 = 200, less 180 gives +20, so the blend crosses zero instead of turning
    // back 340 degrees. This holds while the difference is not below -540, because fmod keeps the
    // sign of its first argument. The result itself is not wrapped and may pass 360.
    float delta = std::fmod(toDegrees - fromDegrees + 540.0f, 360.0f) - 180.0f;
    return fromDegrees + delta * t;
}

} // namespace

// Pulses the can without its count until the tutorial is cleared. The pulse loops without end, so
// something has to stop it: ShowBeanCount kills the can's tweens, and AnimateBean kills BeanTween.
void GameUIManager::BeanTeaser()
{
    if (TutorialProgress::HasClearedTutorial(StringConst::Prefs::Tutorial2) || !Beans) {
        return;
    }
    if (engine::Transform* text = Part(Beans, &BeanCanParts::text)) {
        engine::Vec3 p = text->localPosition();
        text->SetLocalPosition({p.x, TextTeaserY, p.z});
    }
    BeanTween = engine::Tweens::Scale(Beans.Get(), 1.2f, 0.5f)
                    .SetEase(engine::Ease::InOutCubic)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

// The flag makes this a one-time slide: a repeated call returns before it can start a second
// tween.
void GameUIManager::ShowBeanUI()
{
    if (beanShow) {
        return;
    }
    beanShow = true;
    engine::Tweens::MoveLocalX(Beans.Get(), BeansHome.x, 0.5f).SetEase(engine::Ease::OutCubic);
}

void GameUIManager::ShowBeanCount()
{
    if (!Beans) {
        return;
    }
    // The teaser's endless pulse has to stop before the scale is reset, or it would go on writing
    // its own scale. The slide starts afterwards so that this kill does not take it too.
    engine::Tweens::Kill(Beans.Get());
    Beans->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Tweens::MoveLocalX(Beans.Get(), BeansHome.x, 0.5f).SetEase(engine::Ease::OutCubic);
    if (engine::Transform* text = Part(Beans, &BeanCanParts::text)) {
        engine::Tweens::MoveLocalY(text, TextRestY, 0.5f).SetEase(engine::Ease::OutBack);
    }
}

void GameUIManager::UpdateBeanCount(int count)
{
    if (BeanText) {
        // The infinite flag wins over the number, so count is ignored while it is set. Otherwise a
        // count of 3 reads "x3".
        BeanText->SetText(Wobzel::hasInfiniteBean ? "\u221e" : "x" + std::to_string(count));
    }
}

// Only stores the target fraction; UpdateBeanCan turns the lid towards it. 30 of 40 gives 0.75,
// and 50 of 40 is clamped to 1.
void GameUIManager::UpdateBeanLid(int count, int total)
{
    // With no stars to a bean there is nothing to fill: the lid stays closed rather than reading inf or NaN.
    BeanLidPercent =
        total > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
}

// Starts a transfer: the lid flips, the can pulses, and UpdateBeanCan sends out beans for as long
// as isAnimatingBeans stays set. The pulse is the clock, because its completion ends the transfer.
void GameUIManager::AnimateBean(bool beansGoingIn)
{
    isAnimatingBeans = true;
    beansEjecting = !beansGoingIn;
    if (BeanLid) {
        engine::Tweens::Kill(BeanLid.Get());
        engine::Tweens::RotateLocal(BeanLid.Get(), lidFlipDegrees, 0.1f).SetEase(engine::Ease::OutCubic);
    }
    BeanTween.Kill();
    if (Beans) {
        // A pulse cut off halfway leaves the can enlarged, so the scale is reset before the next
        // pulse starts from it.
        Beans->SetLocalScale({1.0f, 1.0f, 1.0f});
        engine::Handle<GameUIManager> self(this);
        // Two yoyo loops of 0.2 seconds go up to 1.25 and back to 1, so a transfer lasts 0.4
        // seconds.
        BeanTween = engine::Tweens::Scale(Beans.Get(), 1.25f, 0.2f)
                        .SetEase(engine::Ease::OutCubic)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .OnComplete([self] {
                            if (GameUIManager* hud = self.Get()) {
                                hud->isAnimatingBeans = false;
                                // From here the timer no longer spaces waves. It holds the lid at
                                // its flipped angle for another 0.275 seconds before UpdateBeanCan
                                // eases it back.
                                hud->beanTimer = 0.275f;
                            }
                        });
    } else {
        // Without a can no tween will complete, so the flag is cleared here; left set, it would
        // keep UpdateBeanCan from ever reaching the lid.
        isAnimatingBeans = false;
    }
    if (beansGoingIn && beanStar) {
        engine::Transform* star = beanStar.Get();
        star->gameObject()->SetActive(true);
        // The star grows for half a second, shrinks for another half and is then switched off. The
        // chained callbacks hold a handle because the star may be destroyed in between.
        star->SetLocalScale({0.01f, 0.01f, 0.01f});
        engine::Handle<engine::Transform> starHandle(star);
        engine::Tweens::Scale(star, 1.5f, 0.5f).SetEase(engine::Ease::OutCubic).OnComplete([starHandle] {
            if (engine::Transform* s = starHandle.Get()) {
                engine::Tweens::Scale(s, 0.01f, 0.5f).SetEase(engine::Ease::InCubic).OnComplete([starHandle] {
                    if (engine::Transform* done = starHandle.Get()) {
                        done->gameObject()->SetActive(false);
                    }
                });
            }
        });
    }
}

void GameUIManager::UpdateBeanCan(float dt)
{
    // One timer has two uses: the gap between waves during a transfer, and the lid's hold after
    // it.
    beanTimer -= dt;
    if (isAnimatingBeans) {
        if (beanTimer <= 0.0f) {
            beanTimer = 0.1f;
            for (int n = 1; n <= 3; ++n) {
                SpawnFlyingBean(n, beansEjecting);
            }
        }
        return;
    }
    if (beanTimer <= 0.0f && BeanLid) {
        // At 60 frames a second this closes a third of the remaining angle per step. The cap at 1
        // keeps a step longer than 0.05 seconds from overshooting the target.
        const float t = std::min(dt * 20.0f, 1.0f);
        engine::Vec3 euler = BeanLid->localEulerAngles();
        BeanLid->SetLocalEulerAngles(
            {euler.x, euler.y, BlendAngle(euler.z, BeanLidPercent * lidOpenDegrees, t)});
    }
}

// Copies the bean at the given spawn point and flies it for 0.4 seconds. Going in, it travels from
// the spawn to the end marker; coming out, from the eject marker to the spawn. The copy is
// parented to base, and the markers' local positions are used as its own.
void GameUIManager::SpawnFlyingBean(int spawnIndex, bool out)
{
    const BeanCanParts* can = CanOf(Beans);
    if (can == nullptr) {
        return;
    }
    engine::Transform* base = can->base.Get();
    engine::Transform* spawn = can->Spawn(spawnIndex);
    engine::Transform* eject = can->ejectSpawn.Get();
    engine::Transform* end = can->end.Get();
    if (base == nullptr || spawn == nullptr || eject == nullptr || end == nullptr) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::RandomSource& random = eng.random();
    engine::GameObject* bean = eng.Instantiate(*spawn->gameObject(), base->gameObject());
    bean->SetName("Bean");
    bean->SetActive(true);
    engine::Transform* node = bean->transform();
    const engine::Vec3 from = (out ? eject : spawn)->localPosition();
    node->SetLocalPosition(
        {from.x + random.Range(-25.0f, 25.0f), from.y + random.Range(-25.0f, 25.0f), from.z});
    node->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(random.RangeInt(0, 360))});
    if (auto* sprite = bean->GetComponent<engine::Renderer>()) {
        sprite->SetEnabled(true);
        // The bean starts transparent and fades in, so it does not pop into view at its scattered
        // start.
        sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        engine::Tweens::Fade(sprite, 1.0f, 0.2f).SetEase(engine::Ease::InSine);
    }
    const engine::Vec3 to = (out ? spawn : end)->localPosition();
    engine::Handle<engine::GameObject> beanHandle(bean);
    engine::Tweens::MoveLocal(node, to, 0.4f)
        .SetEase(engine::Ease::InSine)
        .SetDelay(random.Range(0.05f, 0.1f))
        .OnComplete([beanHandle] {
            // The handle covers a bean that was destroyed before its flight finished.
            if (engine::GameObject* done = beanHandle.Get()) {
                engine::Engine::Current().Destroy(done);
            }
        });
    const engine::Vec3 scale = spawn->localScale();
    if (out) {
        node->SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::Tweens::Scale(node, scale, 0.1f).SetEase(engine::Ease::OutSine).SetDelay(0.05f);
    } else {
        // The shrink ends at 0.4 seconds, just before the delayed flight lands between 0.45 and
        // 0.5, so the bean has vanished by the time it is destroyed.
        engine::Tweens::Scale(node, 0.0f, 0.1f).SetEase(engine::Ease::InSine).SetDelay(0.3f);
    }
    engine::Tweens::RotateLocal(node, static_cast<float>(random.RangeInt(0, 360)), 0.4f)
        .SetEase(engine::Ease::InSine);
}

void GameUIManager::DoFlashBeans()
{
    StartRoutine(FlashBeans());
}

// Only raises and lowers the flag; UpdateBeanFlash does the blinking. A can that holds beans has
// nothing to warn about, so the routine ends at once.
engine::Routine GameUIManager::FlashBeans()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel != nullptr && wobzel->BeanCount > 0) {
        co_return;
    }
    isBeanFlashing = true;
    co_await engine::WaitGame{beanFlashSeconds};
    isBeanFlashing = false;
}

void GameUIManager::UpdateBeanFlash(float dt)
{
    beanflashTimer -= dt;
    if (beanflashTimer > 0.0f) {
        return;
    }
    beanflashTimer = beanFlashStep;
    Wobzel* wobzel = Wobzel::instance.Get();
    const bool hasBeans = wobzel != nullptr && (wobzel->BeanCount > 0 || Wobzel::hasInfiniteBean);
    engine::Transform* noBean = Part(Beans, &BeanCanParts::noBean);
    // A can with beans, or one in the middle of a transfer, is shown solid even if the flash is
    // still running.
    if (!isBeanFlashing || hasBeans || isAnimatingBeans) {
        beanAlpha = 1.0f;
        if (noBean != nullptr) {
            noBean->gameObject()->SetActive(!hasBeans);
        }
    } else {
        // The index alternates between 0 and 1, so beanAlphaCycle needs at least two entries.
        beanAlphaIndex = (beanAlphaIndex + 1) % 2;
        beanAlpha = beanAlphaCycle[static_cast<std::size_t>(beanAlphaIndex)];
        if (noBean != nullptr) {
            noBean->gameObject()->SetActive(true);
        }
    }
    SetAlpha(Part(Beans, &BeanCanParts::base), beanAlpha);
    SetAlpha(BeanLid.Get(), beanAlpha);
}

void GameUIManager::ShakeBean()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (beanShaking || wobzel == nullptr || wobzel->BeanCount <= 0) {
        return;
    }
    beanShaking = true;
    for (auto part : {&BeanCanParts::base, &BeanCanParts::text}) {
        if (engine::Transform* node = Part(Beans, part)) {
            engine::Tweens::Kill(node);
            // The bob is relative to wherever the part stands and loops without end, so only
            // ShakeBeanOff brings it to rest.
            engine::Tweens::MoveLocalY(node, 50.0f, 0.25f)
                .SetRelative()
                .SetEase(engine::Ease::OutCubic)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    ShowTutorialHand("SwipeAnim", 0.0f, 0.0f, 0.0f);
}

void GameUIManager::ShakeBeanOff()
{
    if (!beanShaking) {
        return;
    }
    beanShaking = false;
    for (auto [part, y] :
         {std::pair{&BeanCanParts::base, BaseRestY}, std::pair{&BeanCanParts::text, TextRestY}}) {
        if (engine::Transform* node = Part(Beans, part)) {
            engine::Tweens::Kill(node);
            // The bob can be stopped anywhere along its 50 units, so the height comes from the
            // rest constants; x and z are kept.
            engine::Vec3 p = node->localPosition();
            node->SetLocalPosition({p.x, y, p.z});
        }
    }
    HideTutorialHand();
}

void GameUIManager::SetStars(int value)
{
    shownStars = value;
    UpdateStarCounter();
}

int GameUIManager::starsEarned() const
{
    const RunLedger* ledger = RunLedger::Current();
    return ledger != nullptr ? ledger->starsEarned() : 0;
}

void GameUIManager::UpdateStarCounter()
{
    starTween.Kill();
    engine::Handle<GameUIManager> self(this);
    // Counting starts from the number on display, which each tick stores in currentStars. If the
    // target changes to 30 while 14 is showing, the count runs on from 14 without a jump.
    starTween = engine::Tweens::Value(currentStars, shownStars, 0.25f, [self](int v) {
                    if (GameUIManager* hud = self.Get()) {
                        hud->currentStars = v;
                        if (hud->StarText) {
                            const Localizer* localizer = Localizer::instance();
                            hud->StarText->SetText(localizer != nullptr ? localizer->GetCommaInt(v)
                                                                        : engine::FormatGrouped(v, ","));
                        }
                    }
                }).SetEase(engine::Ease::InOutCubic);
}

// Returns the name of the object dropped, or nothing. Until one draw succeeds, each call within
// the distance limit draws again; after that the run gets no more.
std::optional<std::string> GameUIManager::AttemptHelpBoost()
{
    const int distance = RunLedger::CurrentDistance();
    if (distance > EconomyLoader::maxDistanceNeedHelp || helpBoostedThisRun) {
        return std::nullopt;
    }
    engine::RandomSource& random = engine::Engine::Current().random();
    if (random.Value() > EconomyLoader::chanceOfHelpBoost) {
        return std::nullopt;
    }
    const std::string drop =
        random.Value() <= EconomyLoader::chanceOfBoostBeingMeteor ? "Asteroid" : "RescueBomb";
    // Set before the hill is looked up, so a successful draw uses up the run's boost even when
    // there is no hill to drop on.
    helpBoostedThisRun = true;
    ProceduralTerrain* hill = ProceduralTerrain::instance.Get();
    if (hill == nullptr) {
        return std::nullopt;
    }
    engine::Log::Info("Help boost: " + drop);
    hill->SpawnObject(drop);
    return drop;
}
