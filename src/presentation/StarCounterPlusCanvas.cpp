/*
 * Start caches the rectangles through FindCanvasRects; SetCanvasText later writes the text and,
 * when updateTextWidth is set, fits both rectangles to it.
 */
#include "presentation/StarCounterPlus.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The star counter's canvas text: its rectangle, its shadow's and the resize to the text.

void StarCounterPlus::FindCanvasRects()
{
    if (engine::Text* text = starTextUI.Get()) {
        textRect = text->rectTransform();
        if (findTextShadow) {
            shadowRect = findTextShadow(*text);
        }
    }
}

bool StarCounterPlus::SetCanvasText(const std::string& text)
{
    engine::Text* canvasText = starTextUI.Get();
    if (canvasText == nullptr) {
        return false;
    }
    canvasText->SetText(text);
    // The preferred size is read after SetText so that it measures the new string; without a
    // cached rectangle only the text changes.
    if (engine::RectTransform* rect = textRect.Get(); updateTextWidth && rect != nullptr) {
        const engine::Vec2 size(canvasText->preferredWidth(), canvasText->preferredHeight());
        rect->SetSizeDelta(size);
        if (engine::RectTransform* shadow = shadowRect.Get()) {
            shadow->SetSizeDelta(size);
        }
    }
    return true;
}
