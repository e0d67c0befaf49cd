/*
 * Checks that UrlEscape percent-encodes text byte by byte and that UrlUnescape turns it back.
 */
#include <gtest/gtest.h>

#include "platform/http/UrlEscape.h"

using namespace platform;

TEST(UrlEscapeTest, EscapesAllButUnreservedCharacters)
{
    EXPECT_EQ(UrlEscape("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(UrlEscape("a b&c=d/e?f#g+h%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25");
    EXPECT_EQ(UrlEscape("\xc3\xa9"), "%C3%A9");
    // The length is given because a string built from "\0" alone would be empty.
    EXPECT_EQ(UrlEscape(std::string("\0", 1)), "%00");
}

TEST(UrlEscapeTest, UnescapeUndoesEscapes)
{
    struct Case {
        const char* escaped;
        const char* plain;
    };
    // A plus reads as a blank; incomplete or non-hex escapes stay as they are.
    const Case cases[] = {
        {"a%20b", "a b"}, {"a+b", "a b"}, {"%c3%A9", "\xc3\xa9"}, {"100%", "100%"},
        {"%zz", "%zz"},   {"%4", "%4"},   {"%41%42", "AB"},       {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(UrlUnescape(c.escaped), c.plain);
    }
    for (const char* text : {"name=J\xc3\xb6rg & co", "1+1=2", "%%%"}) {
        EXPECT_EQ(UrlUnescape(UrlEscape(text)), text);
    }
}
