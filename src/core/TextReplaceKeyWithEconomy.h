#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TextMesh;
} // namespace engine

// Writes an economy value into a bitmap text: every occurrence of a placeholder is replaced by the
// value (or the value is appended when there is no placeholder), once, after the text box's
// localiser has written its text so that it does not overwrite the value. Set up in the scene.
class TextReplaceKeyWithEconomy : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Makes the replacement now; nothing without a text box or a value name.
    void DoReplace();
    // The text of the named economy value: "" without the economy loader object, "(Not found)" for
    // a name it does not know ("wobzel-bean-stars" is the one it knows).
    static std::string GetStringValueFromEconomy(const std::string& input);

    // The text to change.
    engine::Handle<engine::TextMesh> textBox;
    // The placeholder; when empty the value is appended.
    std::string keyToReplace;
    // The economy value's name.
    std::string valueToUse;
    // Replace on its own, once the text is localised; without it the component does nothing.
    bool replaceAtStart = false;
    // The text box's localiser, taken when the scene starts.
    engine::Handle<engine::Component> localizer;
    bool hasReplaced = false;

    // The text boxes' localiser on a text's object (nullptr: none), and whether it has written its
    // text; installed by the app's registration (unset: no localiser is waited for).
    static inline engine::Component* (*findLocalizer)(engine::GameObject& textObject) = nullptr;
    static inline bool (*hasLocalized)(const engine::Component& localizer) = nullptr;

private:
    // True when the replacement may happen now.
    bool ReadyToReplace() const;
};
