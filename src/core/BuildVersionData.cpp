/*
 * Turns a JSON object into the two version texts, either from the app's resources or from text the
 * caller holds. Both roads end in FromDocument and so accept the same shapes, but only Load logs a
 * failure.
 */
#include "core/BuildVersionData.h"

#include "engine/base/Log.h"
#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* resourcePath = "BuildVersionData";

std::string TextMember(const nlohmann::ordered_json& document, const char* name)
{
    auto it = document.find(name);
    // The type is tested before the read because get<std::string>() throws on another type;
    // {"Version": 3} thus gives an empty Version.
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<BuildVersionData> FromDocument(const nlohmann::ordered_json& document)
{
    if (!document.is_object()) {
        return std::nullopt;
    }
    return BuildVersionData{TextMember(document, "Version"), TextMember(document, "Build")};
}

} // namespace

std::optional<BuildVersionData> BuildVersionData::Load()
{
    std::optional<nlohmann::ordered_json> document = engine::Resources::LoadJson(resourcePath);
    // A missing asset and a root that is not an object both end as none here, so one log line
    // serves both.
    std::optional<BuildVersionData> data = document ? FromDocument(*document) : std::nullopt;
    if (!data) {
        engine::Log::Error("BuildVersionData could not be read");
    }
    return data;
}

std::optional<BuildVersionData> BuildVersionData::FromJson(std::string_view text)
{
    // The last argument turns parse exceptions off: text such as "{" comes back as a discarded
    // value, which is tested next.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return std::nullopt;
    }
    return FromDocument(document);
}
