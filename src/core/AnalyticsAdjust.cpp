/*
 * Forwards analytics events to OnlineLink, ensuring the bridge first and passing parameters only
 * when given.
 */
#include "core/AnalyticsAdjust.h"

#include "core/OnlineLink.h"

void AnalyticsAdjust::LogEvent(const std::string& eventID, const std::optional<Parameters>& extra)
{
    OnlineLink::EnsureBridge();
    if (extra) {
        OnlineLink::LogEvent(eventID, extra);
    } else {
        OnlineLink::LogEvent(eventID);
    }
}
