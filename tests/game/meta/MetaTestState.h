#pragma once

#include <string>

#include "core/DeviceFeedback.h"
#include "core/EconomyLoader.h"
#include "core/ItemOwnership.h"
#include "core/SaveManager.h"
#include "engine/audio/TempFolder.h"
#include "engine/audio/WavBytes.h"
#include "engine/scene/Resources.h"
#include "gameplay/EffectObjects.h"
#include "meta/achievements/AchievementFunctions.h"
#include "meta/achievements/AchievementsUIManager.h"
#include "online/FirebaseManager.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"
#include "presentation/SoundManager.h"
#include "run_ui/GameUIManager.h"
#include "store/StoreFunctions.h"

namespace tz {

// What the fixtures of the achievement service and the achievements screen share: the statics they read,
// back at app start; a catalogue and achievement tables with prices and awards; a resource folder with
// the one sound clip a test listens for.
struct MetaTestState {
    // The bean's tier prices are 150, 300, 600 and 1200.
    static constexpr int BeanFirstPrice = 150;

    static void ResetStatics()
    {
        SaveManager::ResetState();
        SoundManager::ResetState();
        DeviceFeedback::ResetState();
        ItemOwnership::ResetState();
        EffectObjects::ResetState();
        FirebaseManager::ResetInstance();
        EconomyLoader::ResetToDefaults();
        AchievementFunctions::ResetTables();
        StoreFunctions::ResetCatalogue();
        Localizer::ResetForTests();
        QuarvelLocalization::ResetForTests();
        GameUIManager::debugHideUI = false;
        AchievementsUIManager::achievementsResynced = false;
    }

    // The bean's tier prices, and an award of 10 x (position in its table + 1) for every id.
    static void SetPrices()
    {
        for (StoreData& record : StoreFunctions::StoreListing["store_powerups"]) {
            if (record.Type == "bean") {
                record.CostTier = {BeanFirstPrice, 300, 600, 1200};
            }
        }
        for (auto* table : {&AchievementFunctions::Achievements, &AchievementFunctions::AchievementsW2,
                            &AchievementFunctions::AchievementsGlobal}) {
            int award = 10;
            for (auto& [id, record] : *table) {
                record.Earnings = award;
                award += 10;
            }
        }
    }

    // Resources from `folder` first, holding a silent clip "Sounds/SFX/<clip>.wav" of `seconds`, then the
    // game's own.
    static void UseSound(TempFolder& folder, const std::string& clip, double seconds)
    {
        folder.Write("Sounds/SFX/" + clip + ".wav", SilentWav(44100, 2, static_cast<int>(44100 * seconds)));
        engine::Resources::SetRoots({folder.path.string(), TZ_RESOURCE_DIR});
    }
};

} // namespace tz
