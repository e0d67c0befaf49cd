/*
 * Pushes the host's text to the guests late in the frame, comparing first so that SetText runs
 * only on a difference.
 */
#include "presentation/TextLink.h"

#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"

void TextLink::LateUpdate()
{
    const engine::TextMesh* source = host.Get();
    if (source == nullptr) {
        return;
    }
    for (const auto& guest : guests) {
        if (engine::TextMesh* copy = guest.Get(); copy != nullptr && copy->text() != source->text()) {
            copy->SetText(source->text());
        }
    }
}
