// Feeds arbitrary more-apps content: the string table, the link manifest and the app manifest as the
// loader reads them, every entry's fields as the panel reads them, and colour texts; a colour that is
// read has channels 0..1 and alpha 1.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "online/QuarvelMoreApps.h"
#include "online/QuarvelMoreApps_Init.h"
#include "online/QuarvelMoreApps_Settings.h"

namespace {

void CheckColor(const std::string& text)
{
    if (std::optional<engine::Color> color = QuarvelMoreApps::StringToColor(text)) {
        for (float channel : {color->r, color->g, color->b}) {
            if (!(channel >= 0.0f && channel <= 1.0f)) {
                __builtin_trap();
            }
        }
        if (color->a != 1.0f) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzz::Text(data, size);
    if (std::optional<engine::JsonValue> table = QuarvelMoreApps_Init::ReadStringTable(text)) {
        (void)QuarvelMoreApps_Init::Field(*table, "all-apps");
        (void)QuarvelMoreApps_Settings::FromJson(*table);
    }
    if (std::optional<engine::JsonValue> links = QuarvelMoreApps_Init::ReadLinkManifest(text)) {
        (void)QuarvelMoreApps_Init::Field(*links, "facebookURL");
    }
    if (std::optional<engine::JsonValue> manifest = QuarvelMoreApps_Init::ReadManifest(text)) {
        for (const engine::JsonValue& entry : *manifest) {
            for (const char* key : {"name", "image", "text", "ioslink", "androidlink"}) {
                (void)QuarvelMoreApps_Init::Field(entry, key);
            }
            for (const char* key : {"bgcolor", "fgcolor", "fadecolor"}) {
                CheckColor(QuarvelMoreApps_Init::Field(entry, key));
            }
        }
    }
    CheckColor(text);
    return 0;
}
