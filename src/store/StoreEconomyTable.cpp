// The store catalogue's part in the economy table: its star prices are written by every economy load,
// backed up with the table and rebuilt with its defaults.
#include <type_traits>
#include <utility>

#include "core/EconomyExporter.h"
#include "core/EconomyLoader.h"
#include "core/OnlineLink.h"
#include "core/StringConst.h"
#include "store/StoreData.h"
#include "store/StoreFunctions.h"
#include "store/sweepstakes/SweepstakesController.h"

static_assert(std::is_same_v<StoreFunctions::StoreListingMap, EconomyRecordMap<std::vector<StoreData>>>);

void EconomyLoader::UpdateStoreStarPrices(EconomyRecordMap<std::vector<StoreData>>& listing,
                                          const engine::JsonValue& data)
{
    for (auto& [pageId, records] : listing) {
        for (StoreData& record : records) {
            const engine::JsonValue* value = FindMember(data, record.Type);
            if (StoreFunctions::StoreItemIsTiered(record.Type)) {
                std::vector<int> tiers = GetValueArrayInt(value, ",");
                if (!tiers.empty()) {
                    record.CostTier = std::move(tiers);
                }
            } else {
                record.Cost = GetValue(value, record.Cost, record.Type);
            }
        }
    }
}

std::string EconomyExporter::FormatStorePrices(const EconomyRecordMap<std::vector<StoreData>>& listing)
{
    std::string text;
    for (const auto& [pageId, records] : listing) {
        for (const StoreData& record : records) {
            // The "no booster" choice is never sold.
            if (record.Type == "rocket-0") {
                continue;
            }
            if (!text.empty()) {
                text += ",";
            }
            // A tiered upgrade without tier prices is written as an empty list, which a load reads
            // as "keep"; its plain price would read back as a one-entry tier list of that price.
            if (StoreFunctions::StoreItemIsTiered(record.Type) || !record.CostTier.empty()) {
                text += MakeValue(record.Type, record.CostTier);
            } else {
                text += MakeValue(record.Type, record.Cost);
            }
        }
    }
    return text;
}

void StoreFunctions::RegisterEconomyTable()
{
    EconomyLoader::EconomyTable table;
    table.apply = [](const engine::JsonValue& data) {
        EconomyLoader::UpdateStoreStarPrices(StoreListing, data);
    };
    // The prices are always followed by ",", even when the catalogue sells nothing.
    table.backupMembers = [] { return EconomyExporter::FormatStorePrices(StoreListing) + ","; };
    table.reset = [] { ResetCatalogue(); };
    EconomyLoader::RegisterEconomyTable("store prices", std::move(table));

    EconomyLoader::EconomyTable sweepstakes;
    sweepstakes.loadRemote = [] {
        SweepstakesController::DISTANCE_TO_ENTER =
            SweepstakesController::CheckedDistanceToEnter(OnlineLink::RemoteNumber(
                StringConst::RemoteVars::DistanceToEnter, SweepstakesController::DefaultDistanceToEnter));
    };
    EconomyLoader::RegisterEconomyTable("sweepstakes entry distance", std::move(sweepstakes));
}
