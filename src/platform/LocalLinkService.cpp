/*
 * Answers link-creation requests by parsing the JSON body, checking the path's form and then
 * claiming it in the backend store. The cheap checks run first, so a malformed body or path gets
 * 400 even when there is no store. Each outcome, failures included, comes back as a status with a
 * JSON object.
 */
#include "platform/LocalLinkService.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"
#include "platform/LocalBackend.h"

namespace platform {

namespace {

// Link paths are words of letters, digits, "-" and "_" joined by single "/".
bool IsLinkPath(const std::string& path)
{
    // The empty test must come first, because front() and back() are undefined on an empty string.
    // A path of 256 bytes passes and one of 257 fails; "invite/ab-1" passes, "a//b" does not.
    if (path.empty() || path.size() > LocalLinkService::MaxPathBytes || path.front() == '/' ||
        path.back() == '/' || path.find("//") != std::string::npos) {
        return false;
    }
    for (char c : path) {
        bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '/';
        if (!word) {
            return false;
        }
    }
    return true;
}

LocalLinkService::Reply Error(long status, const std::string& message)
{
    engine::JsonValue text = engine::JsonValue::object();
    text["error"] = message;
    return {status, text.dump()};
}

} // namespace

LocalLinkService::Reply LocalLinkService::Create(const std::string& body) const
{
    std::optional<engine::JsonValue> request = engine::ParseJson(body);
    if (!request || !request->is_object() || !request->contains("path") || !(*request)["path"].is_string()) {
        return Error(400, "a link needs a path");
    }
    std::string path = (*request)["path"].get<std::string>();
    if (!IsLinkPath(path)) {
        return Error(400, "invalid path");
    }
    if (!store) {
        return Error(503, "link store unavailable");
    }
    std::string error;
    std::optional<bool> claimed = store->ClaimLinkPath(path, error);
    // No value means the claim could not be decided (503); a value of false means the path already
    // exists (422).
    if (!claimed) {
        return Error(503, "link store unavailable");
    }
    if (!*claimed) {
        return Error(422, "path taken");
    }
    engine::JsonValue created = engine::JsonValue::object();
    created["path"] = path;
    return {201, created.dump()};
}

} // namespace platform
