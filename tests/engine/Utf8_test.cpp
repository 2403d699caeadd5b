// Character counting and cutting of UTF-8 text.
#include "engine/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf8, CountsCharactersNotBytes) {
    struct Case {
        std::string text;
        size_t chars;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"江湖", 2},
        {"江湖abc", 5},
        {"\xF0\x9F\x98\x80", 1},  // one character outside the BMP
        {"\xE6\xB1", 2},          // a cut-off sequence: each byte alone
        {"\xC0\xAF", 2},          // overlong form
        {"\xED\xA0\x80", 3},      // a surrogate is not a character
    };
    for (auto& c : cases) EXPECT_EQ(utf8::Length(c.text), c.chars) << c.text;
}

TEST(Utf8, TruncateCutsOnlyAtCharacterBoundaries) {
    EXPECT_EQ(utf8::Truncate("江湖风云录", 3), "江湖风");
    EXPECT_EQ(utf8::Truncate("a江b", 2), "a江");
    EXPECT_EQ(utf8::Truncate("江湖", 5), "江湖");
    EXPECT_EQ(utf8::Truncate("江湖", 0), "");
}

TEST(Utf8, SanitizeReplacesMalformedBytesAndKeepsGoodText) {
    EXPECT_TRUE(utf8::IsValid("江湖 ok"));
    EXPECT_FALSE(utf8::IsValid("\xFF"));
    EXPECT_EQ(utf8::Sanitize("a\xFF"
                             "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf8::Sanitize("江湖"), "江湖");
    EXPECT_EQ(utf8::Encode(utf8::Decode("侠客 Ω")), "侠客 Ω");
    EXPECT_EQ(utf8::Decode("江")[0], U'江');
}
