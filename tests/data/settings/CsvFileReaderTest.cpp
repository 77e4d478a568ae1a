/*
 * Runs short tab-separated texts through CsvFileReader and compares the rows, then checks the
 * typed getters of DataTable and the number parser ParseInt32. ReadText reads a whole text from
 * memory, while a later test steps through ReadRow and calls the static ReadAll on a stream and on
 * a file. The expected values fix how quotes, line ends, defaults and exceptions behave.
 */
#include "data/settings/CsvFileReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace game;
using Rows = std::vector<std::vector<std::string>>;

namespace {
// Passes 0 as the number of leading rows to drop, so a header row stays in the result.
Rows ReadText(const std::string& text, EmptyLineBehavior behavior) {
    std::istringstream in(text);
    CsvFileReader reader(in, behavior);
    Rows rows;
    reader.ReadAll(rows, 0);
    return rows;
}
} // namespace

TEST(CsvFileReader, ReadsCellsLinesAndQuotes) {
    struct Case { const char* name; std::string text; Rows rows; };
    // CR LF counts as one line end, so the "line ends" text gives four rows with no empty one
    // between a and b.
    const Case cases[] = {
        {"plain", "a\tb\tc", {{"a", "b", "c"}}},
        {"quoted tab, doubled quote, line break", "\"x\ty\"\"z\nw\"\tq", {{"x\ty\"z\nw", "q"}}},
        {"quoted line break across CR LF", "\"a\r\nb\"", {{"a\nb"}}},
        {"trailing delimiter", "a\t", {{"a", ""}}},
        {"only a delimiter", "\t", {{"", ""}}},
        {"line ends", "a\r\nb\rc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"final newline adds no row", "a\n", {{"a"}}},
        {"byte-order mark", "\xEF\xBB\xBFid\tx\n1\ty", {{"id", "x"}, {"1", "y"}}},
        {"text after the closing quote", "\"ab\"cd\te", {{"abcd", "e"}}},
        {"input ends inside quotes", "\"ab\ncd", {{"ab\ncd"}}},
        {"quote inside an unquoted cell", "a\"b\tc", {{"a\"b", "c"}}},
        {"no trimming", " a \t b", {{" a ", " b"}}},
        {"UTF-8 text", "1\t中文\t日本語", {{"1", "中文", "日本語"}}},
        {"empty input", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadText(c.text, EmptyLineBehavior::NoColumns), c.rows) << c.name;
}

TEST(CsvFileReader, EmptyLinesFollowTheChosenBehaviour) {
    // The empty middle line becomes a row without cells, a row with one empty cell, no row at all,
    // or the end of reading, in which case b is not returned.
    const std::string text = "a\n\nb";
    EXPECT_EQ(ReadText(text, EmptyLineBehavior::NoColumns), (Rows{{"a"}, {}, {"b"}}));
    EXPECT_EQ(ReadText(text, EmptyLineBehavior::EmptyColumn), (Rows{{"a"}, {""}, {"b"}}));
    EXPECT_EQ(ReadText(text, EmptyLineBehavior::Ignore), (Rows{{"a"}, {"b"}}));
    EXPECT_EQ(ReadText(text, EmptyLineBehavior::EndOfFile), (Rows{{"a"}}));
}

TEST(CsvFileReader, ReadRowReusesTheListAndReadAllDropsScannedRows) {
    std::istringstream in("a\tb\tc\nd\n");
    CsvFileReader reader(in);
    // Four old cells against three new ones: a leftover fourth would show if ReadRow overwrote
    // cells without shrinking the list.
    std::vector<std::string> row{"old", "old", "old", "old"};
    ASSERT_TRUE(reader.ReadRow(row));
    EXPECT_EQ(row, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(reader.ReadRow(row));
    EXPECT_EQ(row, (std::vector<std::string>{"d"}));
    EXPECT_FALSE(reader.ReadRow(row));

    std::istringstream table("head\tx\n1\ta\n2\tb\n");
    DataTable t = CsvFileReader::ReadAll(table, 1);
    EXPECT_EQ(t.rows, (Rows{{"1", "a"}, {"2", "b"}}));

    rrtest::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // ReadAll opens the file.
    std::ofstream(dir.path() / "f.txt", std::ios::binary) << "h\n1\n";
    EXPECT_EQ(CsvFileReader::ReadAll(dir.path() / "f.txt"), (Rows{{"h"}, {"1"}}));
    EXPECT_THROW(CsvFileReader::ReadAll(dir.path() / "missing.txt"), std::runtime_error);
}

TEST(DataTable, TypedGetters) {
    DataTable t;
    t.rows = {{"", "7", " -12 ", "x", "1.5", "2_3.5", "True", "1_2_3", "9999999999"}};
    EXPECT_EQ(t.GetString(0, 0, "def"), "def");
    EXPECT_EQ(t.GetString(0, 1, "def"), "7");
    EXPECT_EQ(t.GetInt(0, 0, 4), 4);
    EXPECT_EQ(t.GetInt(0, 2, 0), -12);
    // GetInt falls back to its default for an empty cell but throws on the text x, whereas
    // GetFloat returns its default for that same cell.
    EXPECT_THROW(t.GetInt(0, 3, 0), std::invalid_argument);
    EXPECT_THROW(t.GetInt(0, 8, 0), std::out_of_range);
    EXPECT_EQ(t.GetLong(0, 8, 0), 9999999999LL);
    EXPECT_EQ(t.GetFloat(0, 4, 0), 1.5f);
    EXPECT_EQ(t.GetFloat(0, 3, 2.5f), 2.5f);
    EXPECT_TRUE(t.GetBool(0, 6, false));
    EXPECT_TRUE(t.GetBool(0, 0, true));
    EXPECT_THROW(t.GetBool(0, 1, false), std::invalid_argument);
    // The underscore separates x from y. The cells 1_2_3 and x do not hold two parts and give the
    // zero vector instead of an exception.
    EXPECT_EQ(t.GetVector2(0, 5), engine::Vector2(2.0f, 3.5f));
    EXPECT_EQ(t.GetVector2(0, 7), engine::Vector2(0, 0));
    EXPECT_EQ(t.GetVector2(0, 3), engine::Vector2(0, 0));
    EXPECT_THROW(t.GetString(1, 0, ""), std::out_of_range);
}

TEST(ParseInt32, AcceptsSignAndWhiteSpaceOnly) {
    EXPECT_EQ(ParseInt32("1009001"), 1009001);
    EXPECT_EQ(ParseInt32(" +5\t"), 5);
    EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseInt32("2147483647"), INT32_MAX);
    for (const char* bad : {"", " ", "12a", "1 2", "0x10", "1.0", "+", "--1"})
        EXPECT_THROW(ParseInt32(bad), std::invalid_argument) << bad;
    // The first two lie one past either end of the 32-bit range; a well-formed number that is too
    // large gets a different exception from malformed text.
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999999"})
        EXPECT_THROW(ParseInt32(big), std::out_of_range) << big;
}
