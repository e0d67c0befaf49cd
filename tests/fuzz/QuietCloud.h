#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cloud_save/CloudSave.h"

namespace fuzz {

// A cloud facility that keeps the saved values in memory and never talks to anything, for harnesses whose
// parsers read or write saved values.
class QuietCloud : public platform::CloudSave {
public:
    QuietCloud() : platform::CloudSave("fuzz-device", [] { return std::int64_t{0}; }) {}
    void Initialise(bool, bool, bool) override {}
    void SetPeriodicAutoLoad(bool) override {}
    void Load() override {}
    void Save() override {}

protected:
    bool WriteLocal(const platform::CloudSaveData&, const std::vector<std::string>&) override { return true; }
};

} // namespace fuzz
