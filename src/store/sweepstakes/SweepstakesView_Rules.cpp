/*
 * Builds the list of rules once from a JSON text resource and resets its scroll position on each
 * showing. Start clears the content object, loads the text, lets ParseRules turn it into header
 * and body pairs and creates one item for each, then fits the content's height. When the text is
 * missing or malformed, a warning is logged and the list stays empty. The back button returns
 * through the controller to the view stored when the rules were opened.
 */
#include "store/sweepstakes/SweepstakesView_Rules.h"

#include <nlohmann/json.hpp>

#include "core/AnalyticsAdjust.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "presentation/SoundManager.h"
#include "store/sweepstakes/SweepstakesController.h"

namespace {

std::string TextField(const nlohmann::json& rule, const char* key)
{
    // A missing key or a value that is no string gives an empty text, where a direct get would
    // throw: a header of 3 becomes "".
    auto it = rule.find(key);
    return it != rule.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void SetChildText(engine::GameObject& item, const char* child, const std::string& text)
{
    if (engine::Transform* t = item.transform()->Find(child)) {
        if (auto* label = t->gameObject()->GetComponent<engine::Text>()) {
            label->SetText(text);
        }
    }
}

} // namespace

std::vector<std::pair<std::string, std::string>> SweepstakesView_Rules::ParseRules(const std::string& json)
{
    std::vector<std::pair<std::string, std::string>> rules;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Warning("Sweepstakes rules: the rules text is no JSON object; no rules shown");
        return rules;
    }
    auto list = root.find("rules");
    if (list == root.end() || !list->is_array()) {
        engine::Log::Warning("Sweepstakes rules: no \"rules\" list; no rules shown");
        return rules;
    }
    for (const nlohmann::json& rule : *list) {
        if (!rule.is_object()) {
            // An entry that is no object still adds an empty pair, so the pairs keep the count and
            // order of the list.
            rules.emplace_back();
            continue;
        }
        rules.emplace_back(TextField(rule, "header"), TextField(rule, "body"));
    }
    return rules;
}

void SweepstakesView_Rules::Start()
{
    engine::ScrollRect* scroll = ScrollView.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    if (content == nullptr) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    // Collects the children before destroying them, since destroying one while walking the list
    // would change the list under the loop.
    std::vector<engine::GameObject*> old;
    for (const auto& child : content->gameObject()->children()) {
        old.push_back(child.get());
    }
    for (engine::GameObject* child : old) {
        eng.DestroyImmediate(child);
    }
    std::optional<std::string> text = engine::Resources::LoadText(RulesResource);
    if (!text) {
        engine::Log::Warning("Sweepstakes rules: the rules text is missing; no rules shown");
        return;
    }
    for (const auto& [header, body] : ParseRules(*text)) {
        engine::GameObject* item = eng.Instantiate(SweepstakesRulesItemPrefab, content->gameObject());
        item->SetName("Item");
        item->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        SetChildText(*item, "Header", header);
        SetChildText(*item, "Body", body);
    }
    // The content takes the height of its rules, so that the list scrolls down to the last one.
    if (auto* column = content->gameObject()->GetComponent<engine::GridLayoutGroup>()) {
        // Comes after the items are in place, as the preferred height depends on them.
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, column->preferredHeight());
    }
}

void SweepstakesView_Rules::OnEnable()
{
    Bind(BackBtn, [] {
        SoundManager::PlaySound("ui_button-tap");
        SweepstakesController::instance().ShowPrevView();
        AnalyticsAdjust::LogEvent("sweepstakes_clicked_back_rules");
    });
}

void SweepstakesView_Rules::OnDisable()
{
    UnbindAll();
}

void SweepstakesView_Rules::Setup()
{
    if (engine::ScrollRect* scroll = ScrollView.Get()) {
        // Without this the list would reopen where the player last left it.
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}
