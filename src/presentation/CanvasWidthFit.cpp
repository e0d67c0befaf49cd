/*
 * Chooses each frame whether the canvas scaler follows the screen's width or height, by comparing
 * the two aspect ratios.
 */
#include "presentation/CanvasWidthFit.h"

#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

void CanvasWidthFit::Awake()
{
    Fit();
}

void CanvasWidthFit::Update()
{
    Fit();
}

void CanvasWidthFit::Fit()
{
    auto* scaler = GetComponent<engine::CanvasScaler>();
    // Without a usable reference or screen height the division below is impossible, so the scaler
    // keeps its last match.
    if (scaler == nullptr || scaler->referenceResolution.y <= 0.0f) {
        return;
    }
    auto& render = engine::Engine::Current().Service<engine::RenderService>();
    const float height = static_cast<float>(render.ScreenHeight());
    if (height <= 0.0f) {
        return;
    }
    scaler->matchWidthOrHeight = MatchFor(static_cast<float>(render.ScreenWidth()) / height,
                                          scaler->referenceResolution.x / scaler->referenceResolution.y);
}

float CanvasWidthFit::MatchFor(float screenAspect, float referenceAspect)
{
    // A 1024 by 768 screen (1.33) against a 1920 by 1080 reference (1.78) gives 0; equal aspects
    // give 1.
    return screenAspect < referenceAspect ? 0.0f : 1.0f;
}
