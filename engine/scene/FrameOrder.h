#pragma once

namespace engine {

// The fixed order of one frame. Tests and every module rely on it.
//  1. Time: dt = real frame time (headless exactly 1/60 s), clamped to 1/3 s; scaled dt = dt * time scale.
//  2. Platform pump: input events, network polling, queued service results (EngineService::OnPlatformPump).
//  3. Pending starts.
//  4. While the fixed accumulator holds a whole step h (at most 8 per frame): pending starts; FixedUpdate;
//     fixed-step routines; physics (transform->body sync, step, body->transform, contact and trigger
//     events, deferred world edits) (EngineService::OnFixedStep).
//  5. Pending starts; Update; module per-frame work (EngineService::OnUpdate: animators, particles, audio).
//  6. Routines (next frame, game and real waits, wait-until, custom waits).
//  7. Tweens, game and unscaled, with their callbacks (EngineService::OnTweens).
//  8. Pending starts; LateUpdate (EngineService::OnLateUpdate).
//  9. Render cameras, then canvases (EngineService::OnRender); end-of-frame routines; screenshots.
// 10. Flush: deferred destroys (hooks, then handles read as none), component removals, scene
//     activations, asset releases (EngineService::OnFlush).
enum class FramePhase {
    Time,
    PlatformPump,
    PendingStarts,
    FixedSteps,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    Render,
    Flush,
};

// Longest frame time the engine accepts, in seconds.
constexpr double MaxFrameTime = 1.0 / 3.0;
// Most fixed steps in one frame.
constexpr int MaxFixedStepsPerFrame = 8;

} // namespace engine
