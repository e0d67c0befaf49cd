/*
 * Runs fuzz::Parts over a table of inputs and compares the whole list returned, so missing parts
 * must come back as empty texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

std::vector<std::string> PartsOf(const std::string& bytes, std::size_t count)
{
    return fuzz::Parts(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), count);
}

TEST(FuzzPartsTest, CutsAtZeroBytesAndLeavesTheRestToTheLastPart)
{
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        std::size_t count;
        std::vector<std::string> parts;
    };
    // The s suffix keeps what follows a zero byte: "a\0b\0c"s has five bytes, while the plain
    // literal would become a string of one, with nothing to cut.
    const Case cases[] = {
        {""s, 3, {"", "", ""}},
        {"abc"s, 3, {"abc", "", ""}},
        {"a\0b\0c"s, 3, {"a", "b", "c"}},
        {"a\0\0c"s, 3, {"a", "", "c"}},
        {"\0"s, 2, {"", ""}},
        {"a\0"s, 2, {"a", ""}},
        // Zero bytes past the last cut stay in the last part.
        {"a\0b\0c\0d"s, 2, {"a", "b\0c\0d"s}},
        {"a\0b"s, 1, {"a\0b"s}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PartsOf(c.bytes, c.count), c.parts) << "input of " << c.bytes.size() << " bytes";
    }
}

} // namespace
