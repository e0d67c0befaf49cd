#include "core/EconomyLoader.h"

#include <nlohmann/json.hpp>

#include "core/EconomyExporter.h"
#include "core/OnlineLink.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

namespace {

const char* const remoteTag = "<color=\"white\">Remote config</color>";

std::string RemoteLine(const char* text)
{
    return std::string(remoteTag) + " " + text;
}

} // namespace

void EconomyLoader::Awake()
{
    instance = this;
    if (gameObject() != nullptr && gameObject()->parent() == nullptr && engine::Engine::HasCurrent()) {
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    }
}

bool EconomyLoader::LocalLoadWanted()
{
    return ForceLocalReadOnly || !baseEconomyFileLoaded;
}

void EconomyLoader::LoadPricesRemote()
{
    // The resource is only read when it will be applied.
    if (!LocalLoadWanted()) {
        return;
    }
    LoadPricesRemote(engine::Resources::LoadText("economy"));
}

void EconomyLoader::LoadPricesRemote(const std::optional<std::string>& resourceText)
{
    if (!ForceLocalReadOnly) {
        if (baseEconomyFileLoaded) {
            return;
        }
        engine::Log::Info("using default economy...");
    }
    LoadPricesFromLocal(resourceText, false);
    baseEconomyFileLoaded = true;
}

void EconomyLoader::LoadPricesFromLocal(bool forceBaseFile)
{
    LoadPricesFromLocal(engine::Resources::LoadText("economy"), forceBaseFile);
}

void EconomyLoader::LoadPricesFromLocal(const std::optional<std::string>& resourceText, bool forceBaseFile)
{
    if (!resourceText) {
        engine::Log::Warning("Economy resource \"economy\" is missing; keeping the built-in values");
    } else if (!ApplyLocalText(*resourceText)) {
        engine::Log::Warning("Economy resource \"economy\" could not be parsed; skipped");
    }
    if (forceBaseFile) {
        return;
    }
    engine::Log::Info("loading any existing backup info...");
    std::string backup = EconomyExporter::LoadEconomyFromPrefs();
    if (!backup.empty() && !ApplyLocalText(backup)) {
        engine::Log::Warning("Economy backup \"localEconomy\" could not be parsed; skipped");
    }
}

bool EconomyLoader::ApplyLocalText(std::string_view text)
{
    // An empty text is a value without keys: nothing to apply.
    if (text.empty()) {
        return true;
    }
    std::optional<engine::JsonValue> data = engine::ParseJson(text);
    if (!data) {
        return false;
    }
    LoadEconomyFromData(*data);
    return true;
}

void EconomyLoader::InitRemoteVariables()
{
    if (!instance) {
        return;
    }
    LoadRemoteVariables();
}

void EconomyLoader::InitWithRemoteConfigCoroutine()
{
    if (!instance) {
        return;
    }
    LoadEconomyFromRemoteConfig();
}

void EconomyLoader::LoadRemoteVariables()
{
    LoadEconomyTablesRemote();
}

void EconomyLoader::LoadEconomyFromRemoteConfig()
{
    const std::string base = OnlineLink::RemoteString(StringConst::RemoteVars::BaseEconomy).value_or("");
    const std::string patch = OnlineLink::RemoteString(StringConst::RemoteVars::BasePatch).value_or("");
    LoadEconomyFromRemoteConfig(base, patch);
}

void EconomyLoader::LoadEconomyFromRemoteConfig(std::string_view economyJSON, std::string_view patchJSON)
{
    engine::Log::Info(RemoteLine("success in fetching economy data"));
    if (economyJSON.empty() && !ForceLocalReadOnly && !baseEconomyFileLoaded) {
        // The server holds no base economy and the start-up load has not run yet: the table starts from the
        // app's own economy and the player's backup, as an offline start would, so the backup written below
        // keeps them instead of the bare defaults.
        LoadPricesRemote(engine::Resources::LoadText("economy"));
    }
    ApplyRemoteText(economyJSON, "REMOTE", "base");
    ApplyRemoteText(patchJSON, "PATCHED", "patch");
    EconomyExporter::SaveEconomyToPrefs();
    baseEconomyFileLoaded = true;
}

void EconomyLoader::ApplyRemoteText(std::string_view text, const char* label, const char* name)
{
    const std::string part = std::string(name) + " economy";
    if (text.empty()) {
        engine::Log::Warning(RemoteLine((part + " has no contents").c_str()));
    }
    // An empty text is a value without keys: it is labelled and applies nothing.
    std::optional<engine::JsonValue> data =
        text.empty() ? std::optional<engine::JsonValue>(engine::JsonValue()) : engine::ParseJson(text);
    if (!data) {
        engine::Log::Warning(RemoteLine((part + " not parsed").c_str()));
        return;
    }
    // The label goes first, so an "economy_version" in the data wins.
    subEconomyGroup = label;
    LoadEconomyFromData(*data);
    engine::Log::Info(RemoteLine(("success in parsing " + part).c_str()));
}
