#pragma once

#include "platform/cloud_save/CloudSave.h"

#include <string>

namespace tz {

// A scriptable cloud-save facility for tests. Values behave as in the real facility (same merge
// rules); the "cloud" is the `cloud` copy held here. Initialisation and loads answer after a number
// of Pump() calls, only when told (Manual), or never; loads can fail. Calls are counted.
class FakeCloudSave final : public platform::CloudSave {
public:
    // How a request is answered.
    enum class Answer {
        AfterPumps,
        Manual,
        Never
    };

    struct Script {
        Answer init = Answer::AfterPumps;
        int initPumps = 1;
        Answer load = Answer::AfterPumps;
        int loadPumps = 1;
        // A failed load merges nothing and reports false.
        bool loadSucceeds = true;
    };

    explicit FakeCloudSave(std::string deviceId = "fake-device", Clock clock = {});

    void Initialise(bool cloudSaving, bool autoSignIn, bool autoLoad) override;
    void SetPeriodicAutoLoad(bool enabled) override { periodicAutoLoad = enabled; }
    void Load() override;
    void Save() override;

    // Answers the pending initialisation now (delivered at the next Pump()).
    void AnswerInit();
    // Answers the oldest pending load now (delivered at the next Pump()).
    void AnswerLoad(bool success);

    Script script;
    // The cloud copy: loads merge it into the local copy, saves merge the local copy into it.
    platform::CloudSaveData cloud;

    // Recorded calls and settings.
    int initialiseCalls = 0;
    int loadCalls = 0;
    int saveCalls = 0;
    int localWrites = 0;
    bool cloudSaving = false;
    bool autoSignIn = false;
    bool autoLoad = false;
    bool periodicAutoLoad = false;

protected:
    void OnPump() override;
    bool WriteLocal(const platform::CloudSaveData& data,
                    const std::vector<std::string>& changedKeys) override;

private:
    void DeliverInit();
    void DeliverLoad(bool success);

    int initCountdown = -1;
    std::vector<int> loadCountdowns;
    bool initPending = false;
};

} // namespace tz
