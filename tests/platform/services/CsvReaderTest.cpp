/*
 * Checks CSV parsing and header lookup on text held in the test itself. Two parameterized suites
 * pass their cases to CsvReader::Parse: one compares the full grid of field texts, the other looks
 * at the error state and at how many records were kept. Single tests then cover field positions
 * and the lookup of columns by name. The cases share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/csv/CsvHeader.h"
#include "platform/csv/CsvReader.h"

namespace platform {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Drops line and column numbers so that a whole table compares with nested braces in one
// EXPECT_EQ. The row is appended before its fields, so a record without fields would show up as an
// empty row instead of vanishing.
Rows Texts(const CsvTable& table) {
    Rows rows;
    for (const CsvRow& row : table.rows) {
        rows.emplace_back();
        for (const CsvField& field : row.fields) rows.back().push_back(field.text);
    }
    return rows;
}

struct QuotingCase {
    const char* name;
    std::string text;
    Rows rows;
};

// gtest finds this overload through the argument's namespace and prints the case name in a failure
// instead of the bytes of the struct.
void PrintTo(const QuotingCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvQuoting : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(CsvQuoting, ReadsFieldsAsWritten) {
    CsvTable table = CsvReader::Parse(GetParam().text, "t.csv");
    ASSERT_TRUE(table.ok) << table.error;
    EXPECT_EQ(Texts(table), GetParam().rows);
}

// In DoubledQuotes the field written as four quotes is an opening quote, one escaped quote and a
// closing quote, so its text is a single quote. In EmptyFields three commas make four fields, and
// a quoted empty field equals an unquoted one.
INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvQuoting,
    ::testing::Values(
        QuotingCase{"Plain", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        QuotingCase{"NoFinalLineBreak", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        QuotingCase{"QuotedComma", "\"x,y\",z\n", {{"x,y", "z"}}},
        QuotingCase{"DoubledQuotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}},
        QuotingCase{"NewlineInsideQuotes", "\"two\nlines\",b\nc,d\n", {{"two\nlines", "b"}, {"c", "d"}}},
        QuotingCase{"CrlfRecords", "a,b\r\n1,\"x\r\ny\"\r\n", {{"a", "b"}, {"1", "x\r\ny"}}},
        QuotingCase{"EmptyFields", ",a,,\n\"\",b\n", {{"", "a", "", ""}, {"", "b"}}},
        QuotingCase{"SpacesKept", " a , b \n\" q \", c\n", {{" a ", " b "}, {" q ", " c"}}},
        QuotingCase{"BlankLinesSkipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
        QuotingCase{"ByteOrderMarkIgnored", "\xEF\xBB\xBFlevel,w\n0,1\n", {{"level", "w"}, {"0", "1"}}},
        QuotingCase{"Utf8Text",
                    "1,\"\xE9\x9D\x92\xE9\x93\x9C\",Bronze\n",
                    {{"1", "\xE9\x9D\x92\xE9\x93\x9C", "Bronze"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, ReportsLineAndColumnOfEachField) {
    CsvTable table = CsvReader::Parse("h1,h2\r\n\"multi\nline\",x\n\nlast,\"y\"\n", "t.csv");
    ASSERT_TRUE(table.ok) << table.error;
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].line, 1);
    // A row carries the line on which its record starts, while a field after a quoted line break
    // carries its own later line.
    EXPECT_EQ(table.rows[1].line, 2);
    EXPECT_EQ(table.rows[1][1].line, 3);  // after the quoted line break
    EXPECT_EQ(table.rows[1][1].column, 2);
    EXPECT_EQ(table.rows[2].line, 5);  // blank line 4 skipped
    EXPECT_EQ(table.rows[2][0].column, 1);
    EXPECT_EQ(table.rows[2][1].line, 5);
    EXPECT_EQ(table.rows[2][1].column, 2);
}

struct ErrorCase {
    const char* name;
    std::string text;
    int line;
    size_t rowsBefore;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CsvErrors, NamesFileAndLine) {
    CsvTable table = CsvReader::Parse(GetParam().text, "rank.csv");
    EXPECT_FALSE(table.ok);
    EXPECT_EQ(table.errorLine, GetParam().line);
    EXPECT_NE(table.error.find("rank.csv"), std::string::npos) << table.error;
    EXPECT_NE(table.error.find("line " + std::to_string(GetParam().line)), std::string::npos) << table.error;
    EXPECT_EQ(table.rows.size(), GetParam().rowsBefore);
}

INSTANTIATE_TEST_SUITE_P(Malformed, CsvErrors,
                         ::testing::Values(ErrorCase{"UnterminatedQuoteAtEnd", "a,b\n1,\"open\nstill open\n",
                                                     2, 1},
                                           ErrorCase{"TextAfterClosingQuote", "a\nb\n\"x\"y,z\n", 3, 2},
                                           ErrorCase{"QuoteInsideUnquotedField", "a\nab\"c\n", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvHeader, MapsColumnNamesToIndices) {
    // The column "name" occurs at index 1 and again at index 4. The lookup returns the first, and
    // the column count still includes both, giving 5.
    CsvTable table = CsvReader::Parse("rank,name,name_en,exp,name\n", "rank.csv");
    ASSERT_TRUE(table.ok);
    CsvHeader header(table.rows[0]);
    EXPECT_EQ(header.IndexOf("rank"), 0u);
    EXPECT_EQ(header.IndexOf("exp"), 3u);
    EXPECT_EQ(header.IndexOf("name"), 1u);
    EXPECT_FALSE(header.Has("bonus"));
    EXPECT_EQ(header.ColumnCount(), 5u);
}

}  // namespace
}  // namespace platform
