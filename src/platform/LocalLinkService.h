#pragma once

#include <string>

namespace platform {

class LocalBackend;

// The deep-link service on this machine, for when no service host is set: it registers link paths in
// the local backend's store (table links(path)), so invite links can be made and shared here. It answers
// like the hosted service: 201 for a new path, 422 "path taken" for one that is registered already, 400
// for a body without a usable "path" and 503 when the store cannot be reached.
class LocalLinkService {
public:
    // A service answer: the status and its JSON text.
    struct Reply {
        long status = 0;
        std::string text;
    };
    // Longest path accepted, in bytes.
    static constexpr std::size_t MaxPathBytes = 256;

    explicit LocalLinkService(LocalBackend* store) : store(store) {}

    // Registers the "path" of a creation request's JSON body.
    Reply Create(const std::string& body) const;

private:
    LocalBackend* store;
};

} // namespace platform
