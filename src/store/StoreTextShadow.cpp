/*
 * Shows one text in two colours by keeping a second text in step with it. Start recolours the
 * original, takes the preset copy or clones one, and stores handles to both. LateUpdate then works
 * through those handles and returns at once while either text is missing. Awake separately gives
 * the star counter its way to reach a preset copy.
 */
#include "store/StoreTextShadow.h"

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/StarCounterPlus.h"

void StoreTextShadow::InstallCounterLookUp()
{
    // The first install wins. The lambda captures nothing, so it stays valid after the component
    // that installed it is gone.
    if (StarCounterPlus::findTextShadow) {
        return;
    }
    StarCounterPlus::findTextShadow = [](engine::Text& text) -> engine::RectTransform* {
        StoreTextShadow* shadow = text.gameObject()->GetComponent<StoreTextShadow>();
        if (shadow == nullptr) {
            return nullptr;
        }
        // Texts whose copy was cloned in Start give null here, because the clone is not written to
        // shadowPreset.
        engine::GameObject* preset = shadow->shadowPreset.Get();
        return preset != nullptr ? preset->GetComponent<engine::RectTransform>() : nullptr;
    };
}

void StoreTextShadow::Awake()
{
    InstallCounterLookUp();
}

void StoreTextShadow::Start()
{
    engine::Engine& eng = engine::Engine::Current();
    tmpRT = gameObject()->GetComponent<engine::RectTransform>();
    engine::RectTransform* ownRect = tmpRT.Get();
    tmp = gameObject()->GetComponent<engine::Text>();
    engine::Text* own = tmp.Get();
    if (ownRect == nullptr || own == nullptr) {
        return;
    }
    // The text steps down by the offset's x: the copy's sideways shift, kept as the store's texts expect.
    engine::Vec2 position = ownRect->anchoredPosition();
    // With the default Offset of (2, 3) the text drops by 2 and the copy sits 3 above it, so the
    // copy ends 2 right and 1 up from the text's starting place.
    ownRect->SetAnchoredPosition({position.x, position.y - Offset.x});

    // Read before the overwrite below; the copy gets this colour at the end.
    origColor = own->color();
    own->SetColor(ShadowColor);

    engine::GameObject* copy = shadowPreset.Get();
    if (copy == nullptr) {
        // The copy never carries this component (it would copy itself again when it starts).
        engine::InstantiateOptions options;
        // Made beside the text and then moved under it: a copy made under its own original would copy
        // itself again while the original's children are copied.
        options.parent = gameObject()->parent();
        options.strip = engine::StripComponents<StoreTextShadow>();
        copy = eng.Instantiate(*gameObject(), options);
        copy->transform()->SetParent(gameObject()->transform(), false);
        copy->transform()->SetLocalRotation(engine::Quat::Identity());
        copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // Gathered first because destroying a child changes the list being walked. Without this
        // step the text's cloned children would show twice.
        std::vector<engine::GameObject*> below;
        for (const auto& child : copy->children()) {
            below.push_back(child.get());
        }
        for (engine::GameObject* child : below) {
            eng.DestroyImmediate(child);
        }
    }
    auto* copyRect = copy->GetComponent<engine::RectTransform>();
    if (copyRect != nullptr) {
        copyRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        copyRect->SetPivot({0.5f, 0.5f});
        copyRect->SetOffsetMin({0.0f, 0.0f});
        copyRect->SetOffsetMax({0.0f, 0.0f});
        // With both anchors on one point, the size delta is the full size, so the copy matches the
        // text's rect.
        copyRect->SetSizeDelta(ownRect->size());
        copyRect->SetAnchoredPosition(Offset);
    }
    shadowTMPRT = copyRect;
    shadowTMP = copy->GetComponent<engine::Text>();
    if (engine::Text* copyText = shadowTMP.Get()) {
        copyText->SetColor(origColor);
    }
}

void StoreTextShadow::LateUpdate()
{
    engine::Text* own = tmp.Get();
    engine::Text* copyText = shadowTMP.Get();
    if (own == nullptr || copyText == nullptr) {
        return;
    }
    // The copy takes the size the original's fitting arrived at; fitting by itself could give a
    // different one.
    copyText->SetResizeTextForBestFit(false);
    copyText->SetFontSize(own->resultingFontSize());
    if (copyText->text() != own->text()) {
        copyText->SetText(own->text());
    }
    if (engine::RectTransform* copyRect = shadowTMPRT.Get()) {
        if (engine::RectTransform* ownRect = tmpRT.Get()) {
            copyRect->SetSizeDelta(ownRect->size());
        }
    }
}
