#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "platform/Device.h"

namespace tz {

// A screen a phone or tablet may have: its pixel size and its unsafe edges.
struct ScreenShape {
    const char* name;
    int width;
    int height;
    platform::SafeAreaInsets insets;
};

// The shapes every screen is laid out for: a 4:3 tablet, a 16:9 phone, and a 19.5:9 phone with its notch
// and rounded corners on both long sides.
inline const ScreenShape ScreenShapes[] = {
    {"FourByThree", 1024, 768, {}},
    {"SixteenByNine", 1280, 720, {}},
    {"WideWithNotches", 2340, 1080, {120, 0, 120, 0}},
};

inline std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info)
{
    return info.param.name;
}

// Gives the device the shape's screen and safe area, and the renderer a target of that size.
inline void UseScreen(const ScreenShape& shape, engine::Engine& eng)
{
    platform::DeviceOverrides overrides;
    overrides.screenWidth = shape.width;
    overrides.screenHeight = shape.height;
    overrides.safeArea = shape.insets;
    platform::Device::Install(std::make_unique<platform::Device>(overrides));
    eng.Service<engine::RenderService>().AttachWindow(engine::Window::OpenNull(shape.width, shape.height));
}

// One element of a laid-out screen, in screen pixels.
struct ScreenBox {
    std::string name;
    engine::Rect pixels;
    // Taken by the player's finger: it must lie inside the safe area.
    bool tappable = false;
};

// The screen rectangle of world bounds seen by the camera.
inline engine::Rect OnScreen(const engine::Camera& camera, const engine::Bounds& world)
{
    const engine::Vec3 a = camera.WorldToScreenPoint(world.min());
    const engine::Vec3 b = camera.WorldToScreenPoint(world.max());
    return engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                std::max(a.y, b.y));
}

// The screen rectangle of everything the object and its active children draw.
inline engine::Rect DrawnBox(const engine::Camera& camera, const engine::GameObject& object)
{
    bool any = false;
    engine::Rect box;
    for (const engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>()) {
        const engine::Rect r = OnScreen(camera, renderer->WorldBounds());
        box = any ? engine::Rect::MinMax(std::min(box.xMin(), r.xMin()), std::min(box.yMin(), r.yMin()),
                                         std::max(box.xMax(), r.xMax()), std::max(box.yMax(), r.yMax()))
                  : r;
        any = true;
    }
    EXPECT_TRUE(any) << object.name() << " draws nothing";
    return box;
}

inline std::string Describe(const engine::Rect& r)
{
    return "[" + std::to_string(static_cast<int>(r.xMin())) + ".." +
           std::to_string(static_cast<int>(r.xMax())) + " x " + std::to_string(static_cast<int>(r.yMin())) +
           ".." + std::to_string(static_cast<int>(r.yMax())) + "]";
}

// Every box lies on the screen, every tappable one inside the safe area, and no two boxes overlap by more
// than `slack` pixels each way.
inline void ExpectLaidOut(const std::vector<ScreenBox>& boxes, const ScreenShape& shape, float slack = 1.0f)
{
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    const engine::Rect safe =
        engine::Rect::MinMax(static_cast<float>(shape.insets.left), static_cast<float>(shape.insets.bottom),
                             static_cast<float>(shape.width - shape.insets.right),
                             static_cast<float>(shape.height - shape.insets.top));
    for (const ScreenBox& box : boxes) {
        const engine::Rect& r = box.pixels;
        const engine::Rect& bound = box.tappable ? safe : screen;
        EXPECT_TRUE(r.xMin() >= bound.xMin() - slack && r.xMax() <= bound.xMax() + slack &&
                    r.yMin() >= bound.yMin() - slack && r.yMax() <= bound.yMax() + slack)
            << box.name << " " << Describe(r) << " leaves the " << (box.tappable ? "safe area " : "screen ")
            << Describe(bound);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const engine::Rect& a = boxes[i].pixels;
            const engine::Rect& b = boxes[j].pixels;
            const float across = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
            const float down = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
            EXPECT_FALSE(across > slack && down > slack)
                << boxes[i].name << " " << Describe(a) << " overlaps " << boxes[j].name << " " << Describe(b);
        }
    }
}

} // namespace tz
