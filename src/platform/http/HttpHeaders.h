#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// HTTP header fields in the order they came, looked up without regard to letter case.
class HttpHeaders {
public:
    // Appends a field (repeated names are kept).
    void Add(std::string name, std::string value);
    // Replaces every field of that name by one.
    void Set(std::string name, std::string value);
    // The first value of the name, or none.
    std::optional<std::string> Find(std::string_view name) const;
    // The first value of the name, or "".
    std::string Get(std::string_view name) const { return Find(name).value_or(""); }
    bool Has(std::string_view name) const { return Find(name).has_value(); }
    // Every field in order.
    const std::vector<std::pair<std::string, std::string>>& All() const { return fields; }
    bool Empty() const { return fields.empty(); }
    void Clear() { fields.clear(); }

    // True when the names match without regard to ASCII letter case.
    static bool SameName(std::string_view a, std::string_view b);

private:
    std::vector<std::pair<std::string, std::string>> fields;
};

} // namespace platform
