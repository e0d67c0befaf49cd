/*
 * Swaps a placeholder in a text box for an economy value. Start tries first, and Update tries
 * again each frame until DoReplace sets hasReplaced, since the localiser may finish later. The
 * flag stays false while the text box or value name is missing.
 */
#include "core/TextReplaceKeyWithEconomy.h"

#include "core/EconomyLoader.h"
#include "engine/toolkit/TextMesh.h"

void TextReplaceKeyWithEconomy::Start()
{
    if (engine::TextMesh* text = textBox.Get(); text != nullptr && findLocalizer != nullptr) {
        localizer = findLocalizer(*text->gameObject());
    }
    if (ReadyToReplace()) {
        DoReplace();
    }
}

void TextReplaceKeyWithEconomy::Update()
{
    if (!hasReplaced && ReadyToReplace()) {
        DoReplace();
    }
}

bool TextReplaceKeyWithEconomy::ReadyToReplace() const
{
    const engine::Component* textLocalizer = localizer.Get();
    // A missing localiser or an unset hasLocalized hook counts as ready, so plain text boxes do
    // not wait.
    return replaceAtStart &&
           (textLocalizer == nullptr || hasLocalized == nullptr || hasLocalized(*textLocalizer));
}

void TextReplaceKeyWithEconomy::DoReplace()
{
    engine::TextMesh* text = textBox.Get();
    if (text == nullptr || valueToUse.empty()) {
        return;
    }
    std::string value = GetStringValueFromEconomy(valueToUse);
    std::string content = text->text();
    if (keyToReplace.empty()) {
        content += value;
    } else {
        std::string replaced;
        // Matches are sought in the old text only, so a value containing the placeholder is not
        // expanded again. With "#" as key and "12" as value, "Have #!" matches at 5, resumes at 6
        // and becomes "Have 12!".
        std::size_t from = 0;
        for (std::size_t at = content.find(keyToReplace); at != std::string::npos;
             at = content.find(keyToReplace, from)) {
            replaced.append(content, from, at - from);
            replaced += value;
            from = at + keyToReplace.size();
        }
        replaced.append(content, from, std::string::npos);
        content = std::move(replaced);
    }
    text->SetText(std::move(content));
    hasReplaced = true;
}

std::string TextReplaceKeyWithEconomy::GetStringValueFromEconomy(const std::string& input)
{
    if (!EconomyLoader::instance) {
        return {};
    }
    if (input != "wobzel-bean-stars") {
        return "(Not found)";
    }
    return std::to_string(EconomyLoader::GetCurrentBeanStars());
}
