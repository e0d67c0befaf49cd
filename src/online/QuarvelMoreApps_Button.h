#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

// Press feedback of the more-apps panel's buttons and cards: down to 0.9 at once on press, back to 1 over
// 0.25 s on release.
class QuarvelMoreApps_Button : public engine::Cloneable<QuarvelMoreApps_Button>,
                               public engine::PointerDownHandler,
                               public engine::PointerUpHandler {
public:
    QuarvelMoreApps_Button() = default;
    QuarvelMoreApps_Button(const QuarvelMoreApps_Button& other)
        : Cloneable(other), PointerDownHandler(), PointerUpHandler()
    {}

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};
