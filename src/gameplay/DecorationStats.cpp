/*
 * Finds a decoration's half width by exact sprite name, the first match winning; callers get the
 * same 0 for an unlisted name as for an object with no sprite.
 */
#include "gameplay/DecorationStats.h"

#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"

float DecorationStats::FindWidth(const std::string& spriteName) const
{
    std::string name = spriteName;
    if (name.empty()) {
        const auto* sprite = gameObject() ? gameObject()->GetComponent<engine::ToolkitSprite>() : nullptr;
        if (sprite == nullptr) {
            return 0.0f;
        }
        name = sprite->spriteName();
    }
    for (const DecorationWidth& entry : Widths) {
        if (entry.Type == name) {
            return entry.Width;
        }
    }
    return 0.0f;
}
