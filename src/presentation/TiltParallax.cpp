/*
 * Eases the object toward a target computed from the accelerometer's deviation from the anchor,
 * and moves the anchor to the reading once the object has stayed close to that target. OnEnable
 * loads the anchor and OnDisable stores it; Update also needs the rest position that Start takes.
 */
#include "presentation/TiltParallax.h"

#include "core/StringConst.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "platform/Preferences.h"

void TiltParallax::OnEnable()
{
    platform::Preferences& prefs = platform::Preferences::Get();
    AnchorX = prefs.GetFloat(StringConst::Prefs::AnchorX, 0.0f);
    AnchorY = prefs.GetFloat(StringConst::Prefs::AnchorY, 0.0f);
}

void TiltParallax::Start()
{
    StartPos = transform()->localPosition();
}

void TiltParallax::Update()
{
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 reading = engine::InputSystem::Current().Acceleration();
    const float x = engine::Clamp(reading.x, -1.0f, 1.0f);
    const float y = engine::Clamp(reading.y, -1.0f, 1.0f);
    // With an amount of 40, an anchor of 0 and a reading of 0.25, the target lies 10 units above
    // StartPos on that axis.
    const engine::Vec3 target(StartPos.x - ParallaxAmount * (AnchorX - x),
                              StartPos.y - ParallaxAmount * (AnchorY - y), StartPos.z);
    engine::Transform* own = transform();
    const engine::Vec3 now = engine::Vec3::Lerp(own->localPosition(), target, engine::Clamp01(2.0f * dt));
    own->SetLocalPosition(now);
    if (engine::Vec3::Distance(now, target) <= CalibrateThreshold) {
        CalibrateTimer += dt;
        if (CalibrateTimer >= CalibrateSeconds) {
            // The timer keeps running, so the anchor follows the reading on further frames until
            // the object strays beyond the threshold.
            AnchorX = reading.x;
            AnchorY = reading.y;
        }
    } else {
        CalibrateTimer = 0.0f;
    }
}

void TiltParallax::OnDisable()
{
    platform::Preferences& prefs = platform::Preferences::Get();
    prefs.SetFloat(StringConst::Prefs::AnchorX, AnchorX);
    prefs.SetFloat(StringConst::Prefs::AnchorY, AnchorY);
}
