/*
 * Keeps header fields as an ordered list that is searched from the front, comparing names by ASCII
 * letters only.
 */
#include "platform/http/HttpHeaders.h"

#include <algorithm>

namespace platform {

bool HttpHeaders::SameName(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

void HttpHeaders::Add(std::string name, std::string value)
{
    fields.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Set(std::string name, std::string value)
{
    // The old fields go before the new one is appended, so a replaced field moves to the end of
    // the order.
    std::erase_if(fields, [&](const auto& field) { return SameName(field.first, name); });
    Add(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const
{
    for (const auto& [fieldName, value] : fields) {
        if (SameName(fieldName, name)) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace platform
