// The program's command line and the device flags it hands to the platform layer.

#include "FuzzSupport.h"
#include "Options.h"
#include "platform/Device.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Arguments are separated by zero bytes, as in argv.
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::string error;
    std::optional<Options> options = ParseOptions(args, error);
    if (!options) {
        return 0;
    }
    platform::DeviceOverrides overrides;
    for (const auto& [flag, value] : options->deviceFlags) {
        if (!overrides.ApplyFlag(flag, value)) {
            return 0;
        }
    }
    platform::Device device(overrides);
    (void)device.SafeArea();
    (void)device.LanguageCode();
    return 0;
}
