// Number reading, formatting, "%d" marks of language texts and UTF conversions.
#include "base/NumberMarks.h"
#include "base/Text.h"

#include <climits>
#include <gtest/gtest.h>

namespace quorvik {
namespace {

// The cases expect wtoi to work like strtol in base 10 clamped to int. It skips leading whitespace
// and takes one sign only when a digit follows it ("- 5" gives 0). It stops at the first
// non-digit, so "0x10" gives 0 and "12 34" gives 12. Values out of range clamp to INT_MAX or
// INT_MIN instead of wrapping.
TEST(Wtoi, FollowsLeadingDigitsRule) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"", 0},          {"abc", 0},       {"1abc", 1},        {"  42", 42},
        {"\t-7x", -7},    {"+15", 15},      {"- 5", 0},         {"007", 7},
        {"99999999999", INT_MAX},           {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},            {"-2147483648", INT_MIN},
        {"12 34", 12},    {"0x10", 0},
    };
    // Printing the text in quotes names the failing case and makes empty or blank-led texts
    // visible.
    for (const auto& c : cases) EXPECT_EQ(wtoi(c.text), c.expected) << '"' << c.text << '"';
}

// hexToLong accepts leading blanks, a sign, an optional 0x or 0X, and digits in either case. It
// stops at the first non-hex character ("12zz" gives 0x12), and a prefix with no digit after it
// gives 0.
TEST(HexToLong, AcceptsOptionalPrefixAndEitherCase) {
    struct Case {
        const char* text;
        long expected;
    } cases[] = {
        {"1209", 0x1209}, {"0x1209", 0x1209}, {"0X1209", 0x1209}, {"abCD", 0xABCD},
        {" 0xff", 255},   {"-0x10", -16},     {"0x", 0},          {"0xg", 0},
        {"", 0},          {"zz", 0},          {"12zz", 0x12},
    };
    for (const auto& c : cases) EXPECT_EQ(hexToLong(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Format, PrintfStyle) {
    EXPECT_EQ(format("%d", -12), "-12");
    EXPECT_EQ(format("%X", 0xab), "AB");
    EXPECT_EQ(format("%02X", 5), "05");
    EXPECT_EQ(format("%s: v%s", "Version", "1.0.0"), "Version: v1.0.0");
    EXPECT_EQ(format("%s", ""), "");
    // An argument far longer than any small fixed buffer checks that the output is not cut: 5000
    // characters plus "!" must give 5001.
    const std::string longText(5000, 'x');
    EXPECT_EQ(format("%s!", longText.c_str()).size(), 5001u);
}

// Only %d marks are filled, one number per mark from left to right. Surplus numbers are dropped
// and surplus marks stay as literal "%d". Other marks, %% included, are left exactly as written,
// and multi-byte text around the marks is kept.
TEST(FillNumberMarks, FillsOnlyDecimalMarksInOrder) {
    const struct {
        const char* text;
        std::vector<long long> numbers;
        const char* expected;
    } rows[] = {
        {"first %d of %d steps", {202, 240}, "first 202 of 240 steps"},
        {"只有前 %d 个（共 %d 个）", {3, 9}, "只有前 3 个（共 9 个）"},
        {"%d%d", {1, -2}, "1-2"},
        {"one mark %d, two numbers", {5, 6}, "one mark 5, two numbers"},
        {"marks left over %d %d", {7}, "marks left over 7 %d"},
        {"other marks %s %x %% stay, %d", {8}, "other marks %s %x %% stay, 8"},
        {"", {1}, ""},
        {"no numbers %d", {}, "no numbers %d"},
    };
    for (const auto& row : rows) {
        // The trace labels any failure with the row's template text.
        SCOPED_TRACE(row.text);
        EXPECT_EQ(fillNumberMarks(row.text, row.numbers), row.expected);
    }
}

// The sample mixes sequences of one, two, three and four bytes. Cutting at 2 code points keeps 1 +
// 2 = 3 bytes, and cutting at 4 keeps everything before the final "z". A count above the length
// returns the whole string unchanged.
TEST(CodePoints, CountAndCutNeverSplitASequence) {
    const std::string mixed = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";  // a é 中 😀 z
    EXPECT_EQ(codePointCount(mixed), 5u);
    EXPECT_EQ(cutCodePoints(mixed, 0), "");
    EXPECT_EQ(cutCodePoints(mixed, 2), "a\xC3\xA9");
    EXPECT_EQ(cutCodePoints(mixed, 4), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(cutCodePoints(mixed, 99), mixed);
}

TEST(Utf8Validity, RejectsMalformedSequences) {
    struct Case {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"plain", true},
        {"\xC3\xA9", true},
        {"\xEF\xBF\xBD", true},             // a real U+FFFD
        {"\xC3", false},                    // truncated
        {"\x80", false},                    // lone continuation
        {"\xC0\xAF", false},                // overlong
        {"\xED\xA0\x80", false},            // surrogate
        {"\xF4\x90\x80\x80", false},        // above U+10FFFF
        {"\xF0\x9F\x98\x80", true},
    };
    // PrintToString shows the bytes escaped, so a failing invalid sequence stays readable.
    for (const auto& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(Utf16, RoundTripsAllPlanes) {
    const std::string text = "Quorvik \xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    const std::u16string wide = utf8ToUtf16(text);
    // "Quorvik " gives 8 units, the two- and three-byte characters give one unit each, and the
    // four-byte one needs a surrogate pair of two units.
    EXPECT_EQ(wide.size(), 8u + 1 + 1 + 2);
    EXPECT_EQ(utf16ToUtf8(wide), text);
    // A lone high surrogate is not dropped. It becomes the three-byte replacement character
    // checked as valid above.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// Only ASCII letters change case; the bytes of the multi-byte sequence are copied as they are.
// Texts of different length never compare equal.
TEST(AsciiCase, LeavesNonAsciiAlone) {
    EXPECT_EQ(asciiLower("UTF-8 \xC3\x89"), "utf-8 \xC3\x89");
    EXPECT_TRUE(equalsIgnoreAsciiCase("Shift_JIS", "shift_jis"));
    EXPECT_FALSE(equalsIgnoreAsciiCase("abc", "abcd"));
}

}  // namespace
}  // namespace quorvik
