/*
 * Resolves a negative world to the current one and points the box at that name; both keys must be
 * set before UpdateLocalizedText uses them.
 */
#include "presentation/WorldHeaderText.h"

#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "presentation/TextBoxLocalizer.h"

void WorldHeaderText::UpdateWorldHeader(TextBoxLocalizer* worldHeader, int world)
{
    if (world < 0) {
        world = SaveManager::currentWorld;
    }
    if (worldHeader == nullptr) {
        return;
    }
    worldHeader->localizationKey = StringConst::Texts::WorldNames;
    worldHeader->localizationSubKey = world;
    worldHeader->UpdateLocalizedText();
}
