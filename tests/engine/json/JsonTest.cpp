/*
 * Follows JSON text through ParseJson into a JsonValue, reads it back with JsonReader, and turns
 * it into text again with DumpJson or JsonValueAsText. Repeated names are judged against the
 * nlohmann library's own parse, so both parsers must agree on member order and final values. The
 * last two tests cover the holders OptionalJson and JsonBox, which differ when nothing is left in
 * them: the first is then empty, the second holds an empty object. Each test builds its own values
 * and shares no state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"

using namespace engine;

TEST(JsonTest, MalformedTextGivesNone)
{
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}x", "\"\\u12\""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseJson(text).has_value());
    }
    // The text null is a valid document, so the optional is filled and holds a JSON null. Callers
    // must not take a null value for a failed parse.
    ASSERT_TRUE(ParseJson("null").has_value());
    EXPECT_TRUE(ParseJson("null")->is_null());
}

TEST(JsonTest, AbsentAndMistypedValuesReadEmpty)
{
    auto doc = ParseJson(R"({"n":2.75,"i":-3,"s":"text","b":true,"num":"12.5","arr":[1,"x"],"nil":null})");
    ASSERT_TRUE(doc);
    JsonReader root(*doc);
    // A lookup that finds nothing still gives a reader, so a chain such as missing["deeper"][3]
    // needs no check at each level.
    JsonReader missing = root["nothing"];
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.AsDouble(), 0.0);
    EXPECT_EQ(missing.AsInt(), 0);
    EXPECT_FALSE(missing.AsBool());
    EXPECT_EQ(missing.AsString(), "");
    EXPECT_FALSE(missing["deeper"][3].Exists());

    EXPECT_EQ(root["n"].AsDouble(), 2.75);
    // The fraction is dropped, not rounded: 2.75 reads as 2.
    EXPECT_EQ(root["n"].AsInt(), 2);
    EXPECT_EQ(root["i"].AsInt(), -3);
    // A string that holds a number converts to one, while "text" falls back to 0.0. The reverse
    // does not hold: a number read as a string gives an empty string.
    EXPECT_EQ(root["num"].AsDouble(), 12.5);
    EXPECT_EQ(root["s"].AsDouble(), 0.0);
    EXPECT_TRUE(root["b"].AsBool());
    EXPECT_EQ(root["n"].AsString(), "");
    EXPECT_EQ(root["arr"][1].AsString(), "x");
    EXPECT_FALSE(root["arr"][2].Exists());
    EXPECT_FALSE(root["s"]["sub"].Exists());
    // A null member counts as present, which tells it apart from a name that is not there.
    EXPECT_TRUE(root["nil"].IsNull());
    EXPECT_TRUE(root["nil"].Exists());
    EXPECT_TRUE(root["i"].IsInteger());
    EXPECT_FALSE(root["n"].IsInteger());
    EXPECT_TRUE(root.Has("nil"));
    EXPECT_FALSE(root.Has("nothing"));
}

TEST(JsonTest, MembersKeepDocumentOrder)
{
    auto doc = ParseJson(R"({"zeta":1,"alpha":2,"mid":3})");
    ASSERT_TRUE(doc);
    JsonReader root(*doc);
    // These names are not in alphabetical order, so a container sorted by key would give alpha,
    // mid, zeta and fail here.
    std::vector<std::string> expected = {"zeta", "alpha", "mid"};
    EXPECT_EQ(root.Keys(), expected);
    auto members = root.Members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[1].second.AsInt(), 2);
    EXPECT_EQ(DumpJson(*doc), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(JsonTest, ParsesAsTheLibraryDoesRepeatedNamesIncluded)
{
    // A name that repeats keeps the place of its first member and the value of its last, at every depth.
    std::string large = "{";
    // 7919 and 600 share no factor, so the 600 names each appear once, in scattered order: k0,
    // then k119 (7919 % 600), then k238.
    for (int i = 0; i < 600; ++i) {
        large += "\"k" + std::to_string((i * 7919) % 600) + "\":" + std::to_string(i) + ",";
    }
    // These three names already exist, so their values are replaced while their places stay. The
    // object given to k599 repeats a name of its own, and the comma left by the loop joins this
    // tail to the rest.
    large += "\"k5\":\"last\",\"k599\":{\"x\":1,\"x\":[2]},\"k0\":null}";
    const std::string texts[] = {
        R"({"b":1,"a":2,"b":3})",
        R"({"a":1,"a":2,"a":3,"c":4,"a":5})",
        R"({"z":{"y":1,"x":2,"y":{"q":1,"q":2}},"w":[{"v":1,"v":2},{"u":[],"u":{}}],"z":{"n":0}})",
        R"({"":1,"":2,"a\u0000b":3,"a":4})",
        R"([{"k":1},{"k":2,"k":3},[],{}])",
        R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10})",
        R"("text")",
        "-1.5e3",
        large,
    };
    for (const std::string& text : texts) {
        // The cut keeps the large text from flooding a failure message.
        SCOPED_TRACE(text.substr(0, 80));
        std::optional<JsonValue> parsed = ParseJson(text);
        ASSERT_TRUE(parsed.has_value());
        JsonValue expected = JsonValue::parse(text);
        EXPECT_EQ(DumpJson(*parsed), DumpJson(expected));
        EXPECT_EQ(*parsed, expected);
    }
    // Here the result is spelled out without the library: b stays first and takes the value 3.
    std::optional<JsonValue> parsed = ParseJson(R"({"b":1,"a":2,"b":3})");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(JsonReader(*parsed).Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(JsonReader(*parsed)["b"].AsInt(), 3);
}

TEST(JsonTest, ValueAsTextIsInvariant)
{
    struct Case {
        const char* json;
        const char* text;
    };
    // Strings lose their quotes, booleans get a capital, null becomes empty text and 1e2 is
    // written out as 100, but an array stays JSON.
    const Case cases[] = {
        {"0.5", "0.5"},   {"12", "12"},     {"-7", "-7"},
        {"1e2", "100"},   {"true", "True"}, {"false", "False"},
        {"\"hi\"", "hi"}, {"null", ""},     {"[1,{\"a\":\"b\"}]", "[1,{\"a\":\"b\"}]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto value = ParseJson(c.json);
        ASSERT_TRUE(value);
        EXPECT_EQ(JsonValueAsText(*value), c.text);
    }
}

TEST(JsonTest, DumpEscapesAndSurvivesBadText)
{
    JsonValue value = JsonValue::object();
    value["quote"] = "say \"hi\"\\ \n\t\x01";
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, and the library's dump throws on them by
    // default. DumpJson must still return text that parses.
    value["bad"] = std::string("\xff\xfe");
    std::string text = DumpJson(value);
    // JSON does not allow a raw newline inside a string, so it has to come out as an escape.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find(R"(say \"hi\"\\ \n\t\u0001)"), std::string::npos);
    auto back = ParseJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["quote"], value["quote"]);
}

TEST(JsonTest, OptionalJsonHoldsCopiesAndClearsLikeAnOptional)
{
    OptionalJson held;
    EXPECT_FALSE(held.has_value());
    held = JsonValue{{"hat", "cap"}};
    ASSERT_TRUE(held);
    EXPECT_EQ((*held)["hat"], "cap");

    // Copies are deep: changing one leaves the other as it was.
    OptionalJson copy = held;
    (*copy)["hat"] = "crown";
    EXPECT_EQ((*held)["hat"], "cap");
    copy = held;
    EXPECT_EQ((*copy)["hat"], "cap");
    // Through this alias the source and the target are one object, so an assignment that cleared
    // its target before reading the source would lose the value.
    const OptionalJson& same = held;
    held = same;
    EXPECT_EQ(held->at("hat"), "cap") << "assigning a holder to itself keeps the value";

    // An empty optional and nullopt both clear; a moved-from holder is empty.
    copy = std::optional<JsonValue>();
    EXPECT_FALSE(copy.has_value());
    copy = std::optional<JsonValue>(JsonValue::array({1, 2}));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->size(), 2u);
    OptionalJson moved = std::move(copy);
    EXPECT_TRUE(moved);
    // A std::optional that is moved from still has a value; this holder must report itself empty
    // instead.
    EXPECT_FALSE(copy.has_value());
    moved = std::nullopt;
    EXPECT_FALSE(moved);
    held.reset();
    EXPECT_FALSE(held);
    OptionalJson emptyCopy = held;
    EXPECT_FALSE(emptyCopy);
}

TEST(JsonTest, JsonBoxCopiesDeeplyAndIsNeverWithoutAValue)
{
    JsonBox box;
    EXPECT_EQ(*box, JsonValue::object()) << "starts as an empty object";
    box = JsonValue{{"hat", "cap"}};
    JsonBox copy = box;
    (*copy)["hat"] = "crown";
    EXPECT_EQ(box->at("hat"), "cap");
    const JsonBox& same = box;
    box = same;
    EXPECT_EQ(box->at("hat"), "cap") << "assigning a box to itself keeps the value";

    // A moved-from box, by construction or by assignment, holds an empty object and can be used again.
    JsonBox moved = std::move(copy);
    EXPECT_EQ(moved->at("hat"), "crown");
    EXPECT_EQ(*copy, JsonValue::object());
    box = std::move(moved);
    EXPECT_EQ(box->at("hat"), "crown");
    // An assignment that merely swapped the two boxes would leave the old "cap" object here and
    // fail.
    EXPECT_EQ(*moved, JsonValue::object());
    (*moved)["again"] = 1;
    EXPECT_EQ(moved->size(), 1u);
}
