/*
 * Start reads the saved creature once and builds two names from it, a text key for the title and a
 * sprite name for the picture.
 */
#include "run_ui/RescueScreen.h"

#include <cctype>

#include "core/SaveManager.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "presentation/TextBoxLocalizer.h"

std::string RescueScreen::TitleKey(const std::string& creature)
{
    return "rescue_" + creature + "_title";
}

std::string RescueScreen::HangSprite(const std::string& creature)
{
    std::string name = creature;
    if (!name.empty()) {
        // The cast matters because toupper is undefined for negative char values; an empty name
        // has no first letter to raise.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return "Rescue " + name + " Hang";
}

void RescueScreen::Start()
{
    const std::string creature = SaveManager::rescue_animal.Value();
    if (TextBoxLocalizer* title = rescueText.Get()) {
        title->localizationKey = TitleKey(creature);
        title->localizationSubKey = -1;
        // The template switches automatic localizing off, so the text is refreshed here, after
        // both keys are set.
        title->UpdateLocalizedText();
    }
    // A creature without a picture keeps the template's own (the shark's).
    engine::ToolkitSprite* hanger = rescueHanger.Get();
    const std::string picture = HangSprite(creature);
    if (hanger != nullptr && hanger->collection() && hanger->collection()->GetSpriteIdByName(picture) >= 0) {
        hanger->SetSprite(hanger->collection(), picture);
    }
}
