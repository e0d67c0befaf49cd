#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiService.h"
#include "support/FixedFont.h"
#include "support/TestDriver.h"

namespace uitest {

using tz::FixedFont;

// Touches fed to the UI frame by frame; an empty script means no touch.
class PointerScript {
public:
    void Tap(engine::Vec2 at)
    {
        frames.push_back({at, true, true, false});
        frames.push_back({at, false, false, true});
    }
    // Down at `from`, held while moving in `steps` frames to `to`, released there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps)
    {
        frames.push_back({from, true, true, false});
        for (int i = 1; i <= steps; ++i) {
            frames.push_back(
                {engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps), false, true, false});
        }
        frames.push_back({to, false, false, true});
    }
    engine::UiPointer Next()
    {
        if (frames.empty()) {
            return {};
        }
        engine::UiPointer p = frames.front();
        frames.pop_front();
        return p;
    }
    std::size_t Pending() const { return frames.size(); }

private:
    std::deque<engine::UiPointer> frames;
};

// An 800x600 screen with one canvas (scale 1, raycaster on), an event system, the fixed font and scripted
// touches.
class UiFixture {
public:
    UiFixture()
    {
        ui().SetScreenSize({800, 600});
        ui().SetDefaultFont(std::make_shared<FixedFont>());
        ui().SetPointerSource([this] { return pointer.Next(); });
        eventSystemObject = engine().CreateObject("EventSystem");
        eventSystem = eventSystemObject->AddComponent<engine::EventSystem>();
        canvasObject = engine().CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        raycaster = canvasObject->AddComponent<engine::GraphicRaycaster>();
    }

    engine::Engine& engine() { return driver.engine(); }
    engine::UiService& ui() { return engine().Service<engine::UiService>(); }

    // A child rectangle with centre anchors and pivot at a position from its parent's centre.
    engine::GameObject* AddRect(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size)
    {
        engine::GameObject* o = engine().CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return o;
    }

    // Runs frames until the scripted touches are used up, plus one.
    void RunScript()
    {
        while (pointer.Pending() > 0) {
            driver.Step();
        }
        driver.Step();
    }

    tz::TestDriver driver;
    PointerScript pointer;
    engine::GameObject* eventSystemObject = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GraphicRaycaster* raycaster = nullptr;
};

} // namespace uitest
