#include "core/AnalyticsAdjust.h"

#include "online/FirebaseManager.h"

void AnalyticsAdjust::LogEvent(const std::string& eventID, const std::optional<Parameters>& extra)
{
    FirebaseManager::instance();
    if (extra) {
        FirebaseManager::LogFirebase(eventID, extra);
    } else {
        FirebaseManager::LogFirebase(eventID);
    }
}
