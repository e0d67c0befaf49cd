/*
 * Scripts a cloud: requests only set flags or countdowns, OnPump counts them down, and the Deliver
 * methods post the outcome, so callers hear nothing from inside Initialise or Load. Loads merge
 * the cloud copy into the local one; Save merges the other way at once.
 */
#include "support/FakeCloudSave.h"

#include <utility>

namespace tz {

FakeCloudSave::FakeCloudSave(std::string deviceId, Clock clock)
    : CloudSave(std::move(deviceId), std::move(clock))
{}

void FakeCloudSave::Initialise(bool withCloudSaving, bool withAutoSignIn, bool withAutoLoad)
{
    ++initialiseCalls;
    cloudSaving = withCloudSaving;
    autoSignIn = withAutoSignIn;
    autoLoad = withAutoLoad;
    periodicAutoLoad = withAutoLoad;
    initPending = true;
    // With -1 the countdown never runs, leaving the request pending until AnswerInit; a scripted
    // count must be at least 1 to fire.
    initCountdown = script.init == Answer::AfterPumps ? script.initPumps : -1;
}

void FakeCloudSave::Load()
{
    ++loadCalls;
    loadCountdowns.push_back(script.load == Answer::AfterPumps ? script.loadPumps : -1);
}

void FakeCloudSave::Save()
{
    ++saveCalls;
    platform::CloudSaveData merged = LocalCopy();
    merged.MergeFrom(cloud, DeviceId(), Now());
    cloud = std::move(merged);
}

void FakeCloudSave::AnswerInit()
{
    if (initPending) {
        initCountdown = -1;
        DeliverInit();
    }
}

void FakeCloudSave::AnswerLoad(bool success)
{
    if (!loadCountdowns.empty()) {
        loadCountdowns.erase(loadCountdowns.begin());
        DeliverLoad(success);
    }
}

void FakeCloudSave::OnPump()
{
    if (initPending && initCountdown > 0 && --initCountdown == 0) {
        DeliverInit();
    }
    // The index stays put after an erase because the next entry slides into its place: {1, 2, 1}
    // delivers two loads and leaves {1}.
    for (std::size_t i = 0; i < loadCountdowns.size();) {
        if (loadCountdowns[i] > 0 && --loadCountdowns[i] == 0) {
            loadCountdowns.erase(loadCountdowns.begin() + static_cast<std::ptrdiff_t>(i));
            DeliverLoad(script.loadSucceeds);
        } else {
            ++i;
        }
    }
}

void FakeCloudSave::DeliverInit()
{
    initPending = false;
    Post([this] {
        SetInitialised(true);
        RaiseInitComplete();
    });
}

void FakeCloudSave::DeliverLoad(bool success)
{
    // The cloud copy is read when the posted call runs, so later changes still count; merging
    // precedes the event so listeners see merged data.
    Post([this, success] {
        if (success) {
            MergeIntoLocal(cloud);
        }
        RaiseLoadComplete(success);
    });
}

bool FakeCloudSave::WriteLocal(const platform::CloudSaveData& /*data*/,
                               const std::vector<std::string>& /*changedKeys*/)
{
    ++localWrites;
    return true;
}

} // namespace tz
