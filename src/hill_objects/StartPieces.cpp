/*
 * Maps an explosive's number to its template name and hands back its power through the reference,
 * where 1 to 3 are the TNT and 4 to 6 the boost bombs, each from full size down to a quarter.
 */
#include "core/EconomyLoader.h"
#include "hill_objects/HillObjectTemplates.h"

const char* HillObjectTemplates::StartExplosiveTemplate(int tnt, float& power)
{
    switch (tnt) {
    case 1:
        power = EconomyLoader::RampBomb3Power;
        return "TNT";
    case 2:
        power = EconomyLoader::RampBomb2Power;
        return "TNT_Half";
    case 3:
        power = EconomyLoader::RampBomb1Power;
        return "TNT_Quarter";
    case 4:
        power = EconomyLoader::RampBomb6Power;
        return "Boost_Bomb";
    case 5:
        power = EconomyLoader::RampBomb5Power;
        return "Boost_Bomb_Half";
    case 6:
        power = EconomyLoader::RampBomb4Power;
        return "Boost_Bomb_Quarter";
    default:
        // `power` is not written here, so a caller must check for null before using it.
        return nullptr;
    }
}
