/*
 * Checks the text form of stored fields: which texts Decode refuses, that Decode followed by
 * Encode gives the same text back, and which values IsWritable admits. The refusals are a table of
 * named rows run through one parameterised test, so a new bad input needs a row and no new code.
 * Reading and writing have different rules: a delete marker is refused in stored text but allowed
 * as a member value in a write.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/BackendFields.h"

namespace tz {
namespace {

using platform::BackendFields;

struct BadFields {
    const char* name;
    std::string text;
};

class BackendFieldsBadInputTest : public ::testing::TestWithParam<BadFields> {};

TEST_P(BackendFieldsBadInputTest, IsRefusedWithoutThrowing)
{
    EXPECT_FALSE(BackendFields::Decode(GetParam().text).has_value());
}

// Several rows sit just past a limit. 1000000000 nanos is one more than the 999999999 that the
// read-back test accepts, and 18446744073709551615 fits an unsigned 64-bit integer but not a
// signed one. TooLong wraps MaxTextBytes letters in eight more bytes, so the whole text is over
// the limit although the string value alone is not.
INSTANTIATE_TEST_SUITE_P(
    Table, BackendFieldsBadInputTest,
    ::testing::Values(
        BadFields{"Empty", ""}, BadFields{"Truncated", "{\"a\": "}, BadFields{"NotJson", "hello"},
        BadFields{"Array", "[1,2]"}, BadFields{"Number", "12"}, BadFields{"Null", "null"},
        BadFields{"TopLevelTimestamp", R"({"$timestamp":{"seconds":1,"nanos":0}})"},
        BadFields{"StoredDeleteMarker", R"({"a":{"$delete":true}})"},
        BadFields{"UnknownTag", R"({"a":{"$ref":"users/x"}})"},
        BadFields{"TagBesideFields", R"({"a":{"$timestamp":{"seconds":1,"nanos":0},"b":1}})"},
        BadFields{"NanosTooLarge", R"({"a":{"$timestamp":{"seconds":1,"nanos":1000000000}}})"},
        BadFields{"NegativeNanos", R"({"a":{"$timestamp":{"seconds":1,"nanos":-1}}})"},
        BadFields{"FractionalSeconds", R"({"a":{"$timestamp":{"seconds":1.5,"nanos":0}}})"},
        BadFields{"SecondsBeyondInt64", R"({"a":{"$timestamp":{"seconds":18446744073709551615,"nanos":0}}})"},
        BadFields{"TagInList", R"({"a":[{"$delete":true}]})"},
        BadFields{"TooDeep", std::string("{\"a\":") + std::string(40, '[') + std::string(40, ']') + "}"},
        BadFields{"TooLong", "{\"a\":\"" + std::string(BackendFields::MaxTextBytes, 'x') + "\"}"},
        BadFields{"InvalidUtf8", "{\"a\":\"\xff\xfe\"}"}),
    [](const ::testing::TestParamInfo<BadFields>& param) { return std::string(param.param.name); });

TEST(BackendFieldsTest, StoredFieldsReadBackWithTheirKindsAndOrder)
{
    // Each value exposes a lossy step. 9007199254740993 is 2^53 + 1, which a double would round,
    // and "z" stands before "a" so that sorted keys would change the text.
    const std::string text =
        R"({"Display Name":"Bean Kicker","Can Receive":false,"n":9007199254740993,"d":0.5,"none":null,)"
        R"("map":{"z":1,"a":{"$timestamp":{"seconds":-5,"nanos":999999999}}},"list":[1,"x"]})";
    std::optional<engine::JsonValue> fields = BackendFields::Decode(text);
    ASSERT_TRUE(fields);
    EXPECT_EQ(BackendFields::Encode(*fields), text);
    EXPECT_TRUE(BackendFields::IsTimestamp((*fields)["map"]["a"]));
    EXPECT_EQ((*fields)["n"].get<std::int64_t>(), 9007199254740993);
}

TEST(BackendFieldsTest, WritesMayCarryDeleteMarkersOnlyAsMemberValues)
{
    EXPECT_TRUE(BackendFields::IsWritable({{"a", BackendFields::DeleteMarker()}}));
    EXPECT_TRUE(BackendFields::IsWritable({{"m", {{"b", BackendFields::DeleteMarker()}}}}));
    EXPECT_FALSE(BackendFields::IsWritable(BackendFields::DeleteMarker()));
    // The inner braces hold a single element that is no key and value pair, so they build a list
    // around the marker, unlike the nested object two checks above.
    EXPECT_FALSE(BackendFields::IsWritable({{"l", {BackendFields::DeleteMarker()}}}));
    EXPECT_FALSE(BackendFields::IsWritable({{"$own", 1}}));
    EXPECT_FALSE(BackendFields::IsWritable(engine::JsonValue::array()));
}

} // namespace
} // namespace tz
