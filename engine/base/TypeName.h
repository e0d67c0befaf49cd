#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

namespace detail {
// Drops the namespaces and enclosing classes (or functions) from a qualified type name, keeping the
// template arguments whole: "tz::Outer::Inner<std::string>" reads "Inner<std::string>".
constexpr std::string_view UnqualifiedName(std::string_view name)
{
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

// The qualified name of T as the compiler spells it inside this function's signature.
template <class T> constexpr std::string_view QualifiedTypeName()
{
    // GCC: "... QualifiedTypeName() [with T = tz::Bike; std::string_view = ...]"
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view lead = "T = ";
    constexpr std::size_t from = signature.find(lead) + lead.size();
    std::size_t to = from;
    int depth = 0;
    for (; to < signature.size(); ++to) {
        const char c = signature[to];
        if (c == '<' || c == '(' || c == '[') {
            ++depth;
        } else if (c == '>' || c == ')' || (c == ']' && depth > 0)) {
            --depth;
        } else if (depth == 0 && (c == ';' || c == ']')) {
            break;
        }
    }
    return signature.substr(from, to - from);
}
} // namespace detail

// The name of class T without its namespaces or enclosing classes, worked out while compiling
// ("Bike" for tz::Bike); for log lines.
template <class T> constexpr std::string_view TypeName()
{
    return detail::UnqualifiedName(detail::QualifiedTypeName<T>());
}

} // namespace engine
