#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "store/sweepstakes/SweepstakesView.h"

namespace engine {
class Button;
class ScrollRect;
} // namespace engine

// The rules view: the contest rules from the app's rules text, one item per rule, in a scroll view.
class SweepstakesView_Rules : public SweepstakesView {
public:
    // Fills the scroll view's content from the rules text (once).
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Setup() override;

    // The header and body of each rule in a rules text; none for a text without a "rules" array.
    static std::vector<std::pair<std::string, std::string>> ParseRules(const std::string& json);
    static constexpr const char* RulesResource = "sweepstakes_contest_rules";

    engine::Handle<engine::ScrollRect> ScrollView;
    engine::Handle<engine::Button> BackBtn;
    // The item template: an object with the texts "Header" and "Body".
    std::string SweepstakesRulesItemPrefab = "SweepstakesRulesItem";
};
