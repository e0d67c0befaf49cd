// Feeds arbitrary invite addresses, deep-link service answers and link-creation bodies: an address either
// gives no inviter or a uid of 1-128 letters and digits; an answer is accepted only as a success or a
// 422 that names the path taken; the local link service answers every body with a known status.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "online/FirebaseManager.h"
#include "platform/LocalBackend.h"
#include "platform/LocalLinkService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> parts = fuzz::Parts(data, size, 2);

    if (std::optional<std::string> inviter = FirebaseManager::InviterFromLink(parts[0])) {
        const bool uid =
            !inviter->empty() && inviter->size() <= 128 &&
            std::all_of(inviter->begin(), inviter->end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            });
        if (!uid) {
            __builtin_trap();
        }
    }

    const long status = size > 0 ? 400 + data[0] % 64 : 422;
    if (FirebaseManager::DynamicLinkAccepted(false, status, parts[1]) && status != 422) {
        __builtin_trap();
    }

    static platform::LocalBackend store(":memory:", "");
    const long answer = platform::LocalLinkService(&store).Create(parts[1]).status;
    if (answer != 201 && answer != 400 && answer != 422 && answer != 503) {
        __builtin_trap();
    }
    return 0;
}
