/*
 * Checks how the top list reader turns a response body into rows and a warning. Table cases cover
 * well-formed, damaged and foreign bodies, and a separate test covers the size limits. Rows and
 * warning are independent: a body with some bad entries gives both the good rows and a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "meta/TopListReader.h"

namespace {

// (index, name, score) of each row read.
using Row = std::tuple<std::size_t, std::string, int>;

// Flattens the entries into tuples, which compare as a whole and are printed by googletest when a
// case fails. The names are copied, so the result does not depend on the reading.
std::vector<Row> RowsOf(const TopListReading& reading)
{
    std::vector<Row> rows;
    for (const TopListEntry& entry : reading.rows) {
        rows.emplace_back(entry.index, entry.name, entry.score);
    }
    return rows;
}

// The name becomes the test's suffix, so it uses only letters, digits and underscores. The warns
// flag states whether a warning is expected, not its wording.
struct Case {
    const char* name;
    std::string body;
    std::vector<Row> rows;
    bool warns;
};

class TopListReaderTest : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(TopListReaderTest, ReadsOnlyWellFormedEntries)
{
    const Case& c = GetParam();
    const TopListReading reading = TopListReader::Read(c.body);
    EXPECT_EQ(RowsOf(reading), c.rows);
    EXPECT_EQ(!reading.warning.empty(), c.warns) << reading.warning;
}

// An index is the entry's place in the body, so skipped entries leave gaps: CAT is the only good
// entry of five and keeps index 2. A score of 1200.0 counts as whole, 12.5 does not. Names are cut
// at 24 characters, and a body that breaks off gives no rows even if its first entry is complete.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TopListReaderTest,
    ::testing::Values(
        Case{"two_entries",
             R"([{"name":"ANN","score":1200},{"name":"BOB","score":900}])",
             {{0, "ANN", 1200}, {1, "BOB", 900}},
             false},
        Case{"empty_list", "[]", {}, false},
        Case{"extra_fields_ignored",
             R"([{"name":"ANN","score":5,"when":"today","id":7}])",
             {{0, "ANN", 5}},
             false},
        Case{"score_with_nothing_after_the_point",
             R"([{"name":"ANN","score":1200.0}])",
             {{0, "ANN", 1200}},
             false},
        Case{"error_page", "<html><body>502 Bad Gateway</body></html>", {}, true},
        Case{"empty_body", "", {}, true}, Case{"object", "{}", {}, true},
        Case{"object_holding_a_list", R"({"scores":[{"name":"ANN","score":1}]})", {}, true},
        Case{"truncated", R"([{"name":"ANN","score":1200},{"name":"BO)", {}, true},
        Case{"numbers", "[1,2]", {}, true}, Case{"nulls_and_lists", R"([null,[],"ANN"])", {}, true},
        Case{
            "missing_fields_keep_their_index",
            R"([{"name":"ANN"},{"score":5},{"name":"CAT","score":7},{"name":3,"score":1},{"name":"DAN","score":"9"}])",
            {{2, "CAT", 7}},
            true},
        Case{"fractional_score",
             R"([{"name":"ANN","score":12.5},{"name":"BOB","score":3}])",
             {{1, "BOB", 3}},
             true},
        Case{
            "score_out_of_range",
            R"([{"name":"ANN","score":99999999999},{"name":"BOB","score":-99999999999},{"name":"CAT","score":1e300}])",
            {},
            true},
        Case{"control_characters_become_blanks",
             "[{\"name\":\"A\\nB\\u0007C\",\"score\":1}]",
             {{0, "A B C", 1}},
             false},
        Case{"long_name_cut_on_a_character",
             "[{\"name\":\"" + std::string(30, 'x') + "\\u00e9\",\"score\":1}]",
             {{0, std::string(24, 'x'), 1}},
             false},
        Case{"wide_characters_count_once",
             R"([{"name":"ééééééééééééééééééééééééé","score":1}])",
             {{0, "éééééééééééééééééééééééé", 1}},
             false},
        Case{"markup_is_kept_as_text",
             R"([{"name":"<color=#ff0000>RED</color>","score":1}])",
             {{0, "<color=#ff0000>RED</colo", 1}},
             false}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(TopListReaderLimits, HugeBodiesAreRefusedAndLongListsCut)
{
    // Blanks between brackets are a valid empty list, so only the length, two bytes over the
    // limit, can cause the refusal.
    std::string huge = "[" + std::string(TopListReader::MaxBodyBytes, ' ') + "]";
    TopListReading refused = TopListReader::Read(huge);
    EXPECT_TRUE(refused.rows.empty());
    EXPECT_NE(refused.warning.find("too long"), std::string::npos);

    std::string many = "[";
    // The comma goes before each entry but the first. Of the 150 entries the first 100 are kept,
    // so the last index is 99 and the warning speaks of 50 left out.
    for (int i = 0; i < 150; ++i) {
        many += (i ? "," : "") + std::string(R"({"name":"P","score":)") + std::to_string(i) + "}";
    }
    many += "]";
    TopListReading cut = TopListReader::Read(many);
    ASSERT_EQ(cut.rows.size(), TopListReader::MaxRows);
    EXPECT_EQ(cut.rows.back().index, TopListReader::MaxRows - 1);
    EXPECT_NE(cut.warning.find("50 entries after the first 100"), std::string::npos) << cut.warning;

    // Deep nesting neither crashes nor gives rows.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Only the absence of rows is checked here, not which limit turned the 200000 characters away.
    EXPECT_TRUE(TopListReader::Read(deep).rows.empty());
}
