#pragma once

// Readable, stable names for the cases of parameterised suites: each case type carries a
// description (`name` or `what`); the suite passes CaseNamed{} as its name generator and its
// namespace says `using engine_test::PrintTo;` so that gtest prints a case as its description
// instead of its raw bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace engine_test {

template <class T>
concept NamedCase = requires(const T& c)
{
    std::string(c.name);
};
template <class T>
concept WhatCase = requires(const T& c)
{
    std::string(c.what);
};
template <class T>
concept DescribedCase = NamedCase<T> || WhatCase<T>;

template <DescribedCase T> std::string Describe(const T& c)
{
    if constexpr (NamedCase<T>) {
        return std::string(c.name);
    } else {
        return std::string(c.what);
    }
}

// A test name from a description: letters and digits stay, anything else becomes '_'.
inline std::string CaseName(const std::string& description)
{
    std::string out;
    out.reserve(description.size());
    for (char ch : description) {
        out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return out;
}

// Name generator for INSTANTIATE_TEST_SUITE_P over described cases.
struct CaseNamed {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        return CaseName(Describe(info.param));
    }
};

// gtest prints a described case as its description.
template <DescribedCase T> void PrintTo(const T& c, std::ostream* os)
{
    *os << Describe(c);
}

} // namespace engine_test
