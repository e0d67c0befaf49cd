// The store catalogue's texts from the string table, written into its records by the localiser.
#include <nlohmann/ordered_map.hpp>

#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"
#include "store/StoreData.h"
#include "store/StoreFunctions.h"

// Runs once per catalogue load: the flag is set only after the texts are written, so a call that
// comes before the catalogue is filled does not use up the one run.
void Localizer::SetUpLocalizedStoreData()
{
    if (storeDataLocalized) {
        return;
    }
    if (StoreFunctions::StoreListing.empty()) {
        return; // tried again on the next call
    }
    SetUpStoreDictionary(StoreFunctions::StoreListing);
    storeDataLocalized = true;
}

// Clearing the flag is what makes the texts be looked up again; with an empty catalogue it stays
// clear, and the next set-up call does the work.
void Localizer::ReloadLocalizedStoreData()
{
    storeDataLocalized = false;
    SetUpLocalizedStoreData();
}

// Pages missing from the catalogue are passed over, and a page not named here keeps its texts.
// Powerups are handled apart because their records can hold one title and body per tier.
void Localizer::SetUpStoreDictionary(StoreListingMap& catalogue) const
{
    for (const char* page : {"store_farts", "store_wheels", "store_boosters", "store_launchers",
                             "store_explosives", "store_rescue", "store_vehicles"}) {
        if (catalogue.find(page) != catalogue.end()) {
            SetUpSelectableUpgradeLocalization(page, catalogue);
        }
    }
    auto powerups = catalogue.find("store_powerups");
    if (powerups == catalogue.end()) {
        return;
    }
    for (StoreData& record : powerups->second) {
        StoreData copy = record;
        // Both tier lists must have entries to be filled, from keys made of the type plus "_title"
        // or "_description"; otherwise the single title and body are used.
        if (!copy.TitleTier.empty() && !copy.BodyTier.empty()) {
            GetStringValues(copy.TitleTier, copy.Type + "_title");
            GetStringValues(copy.BodyTier, copy.Type + "_description");
        } else {
            copy.Title = GetStringValue(copy.Title, copy.Type, 0);
            copy.Body = GetStringValue(copy.Body, copy.Type, 1);
        }
        record = copy;
    }
}

void Localizer::SetUpSelectableUpgradeLocalization(const std::string& pageId,
                                                   StoreListingMap& catalogue) const
{
    auto page = catalogue.find(pageId);
    if (page == catalogue.end()) {
        return;
    }
    for (StoreData& record : page->second) {
        std::string title = QuarvelLocalization::GetLocalizedString(record.Type, 0);
        std::string body = QuarvelLocalization::GetLocalizedString(record.Type, 1);
        // When neither text is found, the record keeps what the catalogue gave it.
        if (title.empty() && body.empty()) {
            continue;
        }
        StoreData copy = record;
        copy.Title = title;
        copy.Body = body;
        record = copy;
    }
}
