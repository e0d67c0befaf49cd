#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class ToolkitSprite;
class Transform;
} // namespace engine

// Builds the end screen's bottom row of buttons from a list of names (the economy's "endbuttonorder"):
// copies of one button template, spread over a row width, each named and dressed after the name.
// On the end-screen object; the end screen's reveal asks it for the row.
class EndButtonMaker : public engine::Cloneable<EndButtonMaker> {
public:
    // What one accepted name makes: the object name and its big and normal sprites.
    struct ButtonKind {
        std::string objectName;
        std::string bigSprite;
        std::string normalSprite;
    };

    // An unset parent becomes this object's transform.
    void Start() override;

    // Lays the named buttons out along a row `rowWidth` wide around (originX, originY). Warns and gives
    // false without a template or names, or when nothing is left to lay out.
    bool MakeButtonArrangement(std::vector<std::string> buttonOrder, float rowWidth, float originX,
                               float originY);
    // A copy of the template named and dressed for `buttonName` at (rowPos, heightPos) from the
    // parent offset; none (with a warning) for a name that is not a button.
    engine::ToolkitSprite* MakeButton(const std::string& buttonName, float rowPos, float heightPos,
                                      bool useBigIfPossible);

    // The object name and sprites of a button name; none when the name is no button.
    static std::optional<ButtonKind> KindOf(const std::string& buttonName);
    // The x of each name of a row of `count` buttons (count 2 or more) with the template half-width
    // `halfWidth`.
    static std::vector<float> RowPositions(int count, float rowWidth, float originX, float halfWidth);

    // The button every row button copies; its bounds' width sets the spacing.
    engine::Handle<engine::ToolkitSprite> buttonTemplate;
    // Where the buttons go; this object when unset.
    engine::Handle<engine::Transform> buttonParent;
    // Added to every button's position.
    engine::Vec2 parentOffset;
};
