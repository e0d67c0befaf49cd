// Feeds arbitrary stored fields texts to the backend's document-field decoder, then checks that what it
// accepts is an object that encodes and decodes back to itself, and that a merge over it stays decodable.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/BackendFields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::JsonValue> fields = platform::BackendFields::Decode(text);
    if (!fields) {
        return 0;
    }
    if (!fields->is_object() || !platform::BackendFields::IsWritable(*fields)) {
        std::abort();
    }
    const std::string encoded = platform::BackendFields::Encode(*fields);
    // Numbers may encode longer than they were written; past the size cap a re-read is refused by design.
    if (encoded.size() > platform::BackendFields::MaxTextBytes / 2) {
        return 0;
    }
    std::optional<engine::JsonValue> again = platform::BackendFields::Decode(encoded);
    if (!again || platform::BackendFields::Encode(*again) != encoded) {
        std::abort();
    }
    // Laying the fields over themselves, with one field deleted, keeps a storable document.
    engine::JsonValue patch = *fields;
    if (!patch.empty()) {
        patch[patch.begin().key()] = platform::BackendFields::DeleteMarker();
    }
    platform::BackendFields::Merge(*again, patch);
    if (!platform::BackendFields::Decode(platform::BackendFields::Encode(*again))) {
        std::abort();
    }
    return 0;
}
