/*
 * Restyles a text and its parent on every frame, so a change of the parent's words or of either
 * colour reaches the screen without a call from outside.
 */
#include "store/sweepstakes/SweepstakesTextShadow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void SweepstakesTextShadow::Start()
{
    rt = gameObject()->GetComponent<engine::RectTransform>();
    txt = gameObject()->GetComponent<engine::Text>();
    if (engine::GameObject* parent = gameObject()->parent()) {
        parentTxt = parent->GetComponent<engine::Text>();
    }
}

void SweepstakesTextShadow::Update()
{
    engine::RectTransform* rect = rt.Get();
    engine::Text* own = txt.Get();
    engine::Text* parent = parentTxt.Get();
    if (rect == nullptr || own == nullptr || parent == nullptr) {
        return;
    }
    // The same shift on both corners moves the rectangle without stretching it.
    rect->SetOffsetMin({ShadowShift, ShadowShift});
    rect->SetOffsetMax({ShadowShift, ShadowShift});
    own->SetColor(MainColor);
    parent->SetColor(ShadowColor);
    // Sets the text only when it differs, so an unchanged heading costs one comparison a frame.
    if (own->text() != parent->text()) {
        own->SetText(parent->text());
    }
}
