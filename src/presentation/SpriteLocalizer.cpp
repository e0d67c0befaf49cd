/*
 * Awake first parses each entry's language list; LocalizeSprite then gets the current language
 * code and hands the first matching entry's collection and sprite name to the toolkit sprite.
 * Entries are tried in stored order, so a code listed in two of them resolves to the earlier one.
 */
#include "presentation/SpriteLocalizer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "presentation/LocalizedFontReference.h"
#include "presentation/QuarvelLocalization.h"

void ImageEntry::SetUpEntry()
{
    languageArray = LocalizedFontReference::LanguageStringToArray(languages);
    if (!languageArray) {
        engine::Log::Warning("cannot check language compatibility for sprite replacement");
    }
}

bool ImageEntry::CheckIfReplacement(const std::string& code) const
{
    if (!languageArray) {
        engine::Log::Warning("language check not available for sprite replacement");
        return false;
    }
    return std::find(languageArray->begin(), languageArray->end(), code) != languageArray->end();
}

void SpriteLocalizer::Awake()
{
    sprite = GetComponent<engine::ToolkitSprite>();
    // Has to run before LocalizeSprite: an entry without its parsed array matches no language and
    // only logs a warning.
    for (ImageEntry& entry : entries) {
        entry.SetUpEntry();
    }
    if (autoLocalize) {
        LocalizeSprite();
    }
}

void SpriteLocalizer::LocalizeSprite()
{
    if (sprite == nullptr) {
        engine::Log::Warning("no sprite on SpriteLocalizer object " + gameObject()->name());
        return;
    }
    std::string code = QuarvelLocalization::GetLanguage(true);
    for (const ImageEntry& entry : entries) {
        if (entry.CheckIfReplacement(code)) {
            sprite->SetSprite(entry.collectionData, entry.spriteName);
            return;
        }
    }
}
