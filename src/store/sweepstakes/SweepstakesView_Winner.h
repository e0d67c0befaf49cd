#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "store/sweepstakes/SweepstakesView.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The winner view: where the reward goes, with rules and opt-out.
class SweepstakesView_Winner : public SweepstakesView {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Setup() override;

    // The info line for the winner record's address.
    static std::string InfoFor(const std::string& email);

    engine::Handle<engine::Text> InfoText;
    engine::Handle<engine::Button> CloseBtn;
    engine::Handle<engine::Button> RulesBtn;
    engine::Handle<engine::Button> OptOutBtn;
};
