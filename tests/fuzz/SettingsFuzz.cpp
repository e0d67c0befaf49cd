// The deployment settings file, and the host addresses read from it.

#include "FuzzSupport.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input serves twice: as the settings file here, and after the loop as a bare host text,
    // whatever the load made of it.
    platform::Settings settings =
        platform::Settings::Load(fuzz::Scratch().Write("settings.json", fuzz::Text(data, size)));
    // Each key goes through both lookups, so RequireHost also meets keys not named as hosts, such
    // as "score_salt".
    for (const char* key : {"game_api_host", "score_salt", "privacy_url", "sign_in_provider"}) {
        (void)settings.Require(key, "Fuzzing");
        (void)settings.RequireHost(key, "Fuzzing");
    }
    (void)platform::Settings::IsSecureHost(fuzz::Text(data, size));
    return 0;
}
