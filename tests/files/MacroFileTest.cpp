// The two macro file formats: the exact bytes written (element and attribute
// order, CR LF lines, no indentation), written then read back is equal, and
// how the forward-only reader treats files that other hands wrote.
#include "files/MacroFile.h"

#include "base/FileIo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvik {
namespace {

// Fixture shared by several tests. Steps are brace-initialized as desc, index, type, value,
// timestamp, the same order the writer emits them as attributes. The first and third steps share
// value 65 and timestamp 1001 and differ in desc, index and type, so a writer or reader that
// swapped fields would break the expected text.
MacroFileMacro burst() {
    MacroFileMacro m;
    m.macro_name = "Burst";
    m.macro_type = 0;
    m.play_times = 3;
    m.delay_type = 1;
    m.delay_time = 0;
    m.steps = {{"\xE2\x86\x93  A", 0, 2, 65, 1001}, {"100 ms", 1, 1, 100, 1002}, {"\xE2\x86\x91  A", 2, 3, 65, 1001}};
    return m;
}

// The expected string fixes the element order, the attribute order inside each element, a CR LF
// after every line and no indentation, so any change to the writer's layout fails this
// byte-for-byte comparison.
TEST(MacroFileTest, SingleMacroIsWrittenInItsExactLayout) {
    EXPECT_EQ(singleMacroFileText(burst()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<macro>\r\n"
              "<macroinfo macro_name=\"Burst\" macro_type=\"0\" play_times=\"3\" delay_type=\"1\" delay_time=\"0\"/>\r\n"
              "<macroitems>\r\n"
              "<item desc=\"\xE2\x86\x93  A\" index=\"0\" type=\"2\" value=\"65\" timestamp=\"1001\"/>\r\n"
              "<item desc=\"100 ms\" index=\"1\" type=\"1\" value=\"100\" timestamp=\"1002\"/>\r\n"
              "<item desc=\"\xE2\x86\x91  A\" index=\"2\" type=\"3\" value=\"65\" timestamp=\"1001\"/>\r\n"
              "</macroitems>\r\n"
              "</macro>\r\n");

    // A macro without steps still has its (empty) step list.
    MacroFileMacro empty;
    // Every setting differs from the zero default, so the round trip below would catch any setting
    // the reader dropped.
    empty.macro_name = "Empty";
    empty.macro_type = 2;
    empty.play_times = 1;
    empty.delay_type = 2;
    empty.delay_time = 50;
    // With no steps the writer emits a self-closed macroitems instead of an open and close pair,
    // yet the element is still present.
    EXPECT_EQ(singleMacroFileText(empty),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<macro>\r\n"
              "<macroinfo macro_name=\"Empty\" macro_type=\"2\" play_times=\"1\" delay_type=\"2\" delay_time=\"50\"/>\r\n"
              "<macroitems/>\r\n"
              "</macro>\r\n");
    // Round trip: parsing must return true and give back a struct equal to the written one,
    // including the empty step list.
    MacroFileMacro read;
    ASSERT_TRUE(parseSingleMacroFile(singleMacroFileText(empty), read));
    EXPECT_EQ(read, empty);
}

// Three macros: one step with non-default settings, no steps with mostly default settings, and two
// steps with negative numbers.
TEST(MacroFileTest, CollectionWritesAStepListOnlyForMacrosWithSteps) {
    MacroFileMacro a = burst();
    // Keeps only the first step of burst(), so this macro writes a single item line.
    a.steps.resize(1);
    // Only name and play_times are set; the other settings appear as "0" in the expected text, so
    // their defaults are zero.
    MacroFileMacro b;
    b.macro_name = "Custom 2";
    b.play_times = 1;
    MacroFileMacro c;
    c.macro_name = "Two";
    c.macro_type = 1;
    c.play_times = 1;
    // A negative timestamp and a negative value check that signed integers are written with their
    // sign and read back.
    c.steps = {{"\xE2\x86\x93  LB", 0, 4, 1, -7}, {"-5 ms", 1, 1, -5, 8}};
    // In the collection layout each macro is one macro_item with the settings as its own
    // attributes and its steps under record_item. A macro without steps is a self-closed
    // macro_item with no record_item.
    const std::string text = macroCollectionFileText({a, b, c});
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<macro>\r\n"
              "<macro_item macro_name=\"Burst\" macro_type=\"0\" play_times=\"3\" delay_type=\"1\" delay_time=\"0\">\r\n"
              "<record_item>\r\n"
              "<item desc=\"\xE2\x86\x93  A\" index=\"0\" type=\"2\" value=\"65\" timestamp=\"1001\"/>\r\n"
              "</record_item>\r\n"
              "</macro_item>\r\n"
              "<macro_item macro_name=\"Custom 2\" macro_type=\"0\" play_times=\"1\" delay_type=\"0\" delay_time=\"0\"/>\r\n"
              "<macro_item macro_name=\"Two\" macro_type=\"1\" play_times=\"1\" delay_type=\"0\" delay_time=\"0\">\r\n"
              "<record_item>\r\n"
              "<item desc=\"\xE2\x86\x93  LB\" index=\"0\" type=\"4\" value=\"1\" timestamp=\"-7\"/>\r\n"
              "<item desc=\"-5 ms\" index=\"1\" type=\"1\" value=\"-5\" timestamp=\"8\"/>\r\n"
              "</record_item>\r\n"
              "</macro_item>\r\n"
              "</macro>\r\n");
    // The whole vector is compared, so the reader must keep the macros in file order.
    std::vector<MacroFileMacro> read;
    ASSERT_TRUE(parseMacroCollectionFile(text, read));
    EXPECT_EQ(read, (std::vector<MacroFileMacro>{a, b, c}));

    // No macros at all: the root alone, and it reads back as an empty collection.
    const std::string none = macroCollectionFileText({});
    EXPECT_EQ(none, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<macro/>\r\n");
    // The output is pre-filled with one macro; the empty result after parsing shows the reader
    // replaces its output rather than appending to it.
    read.push_back(a);
    ASSERT_TRUE(parseMacroCollectionFile(none, read));
    EXPECT_TRUE(read.empty());
}

TEST(MacroFileTest, TextsWithMarkupCharactersAndChineseSurviveTheFile) {
    // mkdtemp replaces the trailing XXXXXX in place and returns nullptr on failure; the test works
    // in this fresh folder and removes it at the end.
    char pattern[] = "/tmp/quorvik-macrofile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    MacroFileMacro m = burst();
    // The name and desc carry every markup character plus non-ASCII text. The writer must escape
    // them, and the reader must restore the same bytes.
    m.macro_name = "<\"宏\" & 'x'>";
    m.steps[1].desc = "a&b<c>\"d\"'e'";
    // These go through the file system, not only through the text functions, so both the writing
    // and the reading of the file are covered.
    ASSERT_TRUE(writeSingleMacroFile(folder + "/one.xml", m));
    MacroFileMacro single;
    ASSERT_TRUE(readSingleMacroFile(folder + "/one.xml", single));
    EXPECT_EQ(single, m);
    // The collection holds the escaped macro and a plain one, to show that both come back and keep
    // their order.
    ASSERT_TRUE(writeMacroCollectionFile(folder + "/all.xml", {m, burst()}));
    std::vector<MacroFileMacro> all;
    ASSERT_TRUE(readMacroCollectionFile(folder + "/all.xml", all));
    EXPECT_EQ(all, (std::vector<MacroFileMacro>{m, burst()}));
    // Files on disk are the document text as UTF-8, without a byte-order mark.
    EXPECT_EQ(*readWholeFile(folder + "/one.xml"), singleMacroFileText(m));

    // A file that is not there, or a folder that cannot take one.
    EXPECT_FALSE(readSingleMacroFile(folder + "/missing.xml", single));
    // `single` held `m` before this call; it now equals a default macro, so a failed read still
    // resets the output.
    EXPECT_EQ(single, MacroFileMacro{});
    // `all` held two macros before; it is empty after the failed read.
    EXPECT_FALSE(readMacroCollectionFile(folder + "/missing.xml", all));
    EXPECT_TRUE(all.empty());
    // The writer does not create missing folders; it reports false when the file cannot be opened.
    EXPECT_FALSE(writeSingleMacroFile(folder + "/no/such/folder.xml", m));
    std::filesystem::remove_all(folder);
}

TEST(MacroFileTest, SingleMacroReaderFollowsTheDocumentForwardOnly) {
    const MacroFileStep a{"\xE2\x86\x93  A", 0, 2, 65, 9};
    // Each row gives a text, the expected return value and the expected macro. The rows show how
    // the reader treats input. It looks for macroinfo first and then for a macroitems after it, so
    // a macroitems placed earlier is missed. Only the first macroitems is read, and only its
    // direct item children count. Numbers take a leading integer ("12abc" gives 12, " -1" gives
    // -1). Non-numeric text such as "x" or "0x10" gives 0. "99999999999" clamps to 2147483647. A
    // missing attribute gives an empty or zero field.
    const struct {
        const char* name;
        const char* text;
        bool ok;
        MacroFileMacro expected;
    } rows[] = {
        {"wrong root", "<macros><macroinfo macro_name=\"x\"/><macroitems/></macros>", false, {}},
        {"not well-formed", "<macro><macroinfo macro_name=\"x\"/><macroitems>", false, {}},
        {"empty text", "", false, {}},
        {"two roots", "<macro/><macro/>", false, {}},
        {"root only", "<macro/>", true, {}},
        {"items before info: no steps",
         "<macro><macroitems><item desc=\"d\" index=\"0\" type=\"2\" value=\"65\" timestamp=\"9\"/></macroitems>"
         "<macroinfo macro_name=\"late\" macro_type=\"1\" play_times=\"1\" delay_type=\"2\" delay_time=\"30\"/></macro>",
         true,
         {"late", 1, 1, 2, 30, {}}},
        {"no info: empty settings, steps found",
         "<macro><macroitems><item desc=\"\xE2\x86\x93  A\" index=\"0\" type=\"2\" value=\"65\" timestamp=\"9\"/>"
         "</macroitems></macro>",
         true,
         {"", 0, 0, 0, 0, {a}}},
        {"item without index gets 0, any attribute order",
         "<macro><macroinfo delay_time=\"0\" play_times=\"4\" macro_name=\"m\"/><macroitems>"
         "<item timestamp=\"9\" value=\"65\" type=\"2\" desc=\"\xE2\x86\x93  A\"/></macroitems></macro>",
         true,
         {"m", 0, 4, 0, 0, {a}}},
        {"numbers that are not numbers",
         "<macro><macroinfo macro_name=\"n\" macro_type=\"x\" play_times=\"12abc\" delay_type=\" -1\" "
         "delay_time=\"99999999999\"/><macroitems><item index=\"-3\" type=\"\" value=\"0x10\"/></macroitems></macro>",
         true,
         {"n", 0, 12, -1, 2147483647, {{"", -3, 0, 0, 0}}}},
        {"other elements between items are passed over",
         "<macro><macroinfo macro_name=\"o\"/><note/><macroitems><x/><item index=\"5\"/><y><item index=\"6\"/></y>"
         "<item index=\"7\"/></macroitems><macroitems><item index=\"8\"/></macroitems></macro>",
         true,
         {"o", 0, 0, 0, 0, {{"", 5, 0, 0, 0}, {"", 7, 0, 0, 0}}}},
        {"collection read as a single macro: nothing of it",
         "<macro><macro_item macro_name=\"c\"><record_item><item index=\"1\"/></record_item></macro_item></macro>",
         true,
         {}},
    };
    // Each row starts from a macro named "stale". Even the rows that expect false must end equal
    // to their expected macro, so the reader resets its output before it can fail.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MacroFileMacro read;
        read.macro_name = "stale";
        EXPECT_EQ(parseSingleMacroFile(row.text, read), row.ok);
        EXPECT_EQ(read, row.expected);
    }
}

// The collection reader takes each macro_item that is a direct child of the root, in order. For
// each one it reads only items inside that macro_item's first record_item, and passes over other
// elements.
TEST(MacroFileTest, CollectionReaderTakesEveryMacroItemInFileOrder) {
    // Rows cover a wrong root or broken text (false and empty), a single-macro file (true but no
    // macros), items placed directly under macro_item (ignored), a second record_item (ignored)
    // and a nested macro_item (not collected).
    const struct {
        const char* name;
        const char* text;
        bool ok;
        std::vector<MacroFileMacro> expected;
    } rows[] = {
        {"wrong root", "<profile><macro_item macro_name=\"a\"/></profile>", false, {}},
        {"not well-formed", "<macro><macro_item macro_name=\"a\"></macro>", false, {}},
        {"single-macro file: no macros", "<macro><macroinfo macro_name=\"a\"/><macroitems/></macro>", true, {}},
        {"steps outside record_item are not steps",
         "<macro><macro_item macro_name=\"a\"><item index=\"1\"/></macro_item></macro>",
         true,
         {{"a", 0, 0, 0, 0, {}}}},
        {"only the first record_item counts, items after it in the macro are skipped",
         "<macro><macro_item macro_name=\"a\" play_times=\"2\"><record_item><item index=\"1\"/></record_item>"
         "<record_item><item index=\"2\"/></record_item></macro_item>"
         "<macro_item macro_name=\"b\"/><other/><macro_item macro_name=\"c\"><note/><record_item>"
         "<item desc=\"x\" index=\"3\" type=\"1\" value=\"10\" timestamp=\"4\"/></record_item></macro_item></macro>",
         true,
         {{"a", 0, 2, 0, 0, {{"", 1, 0, 0, 0}}}, {"b", 0, 0, 0, 0, {}}, {"c", 0, 0, 0, 0, {{"x", 3, 1, 10, 4}}}}},
        {"a nested macro_item is not a macro of the collection",
         "<macro><macro_item macro_name=\"outer\"><macro_item macro_name=\"inner\"/></macro_item></macro>",
         true,
         {{"outer", 0, 0, 0, 0, {}}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The vector starts with one default macro, so each expected result, even an empty one,
        // also checks that the reader clears what it was given.
        std::vector<MacroFileMacro> read(1);
        EXPECT_EQ(parseMacroCollectionFile(row.text, read), row.ok);
        EXPECT_EQ(read, row.expected);
    }
}

}  // namespace
}  // namespace quorvik
