/*
 * Pins how CSV text becomes table rows, as a whole through Parse and in two steps: GetLines splits
 * the text into lines and turns commas and line breaks inside quotes into markers such as
 * [_comma_], then ParseLine splits at the commas left over and decodes the markers. Rows gives a
 * data line by position through Cells or by column name through RowAt, and the two differ when a
 * line and the header are not equally long.
 */
#include "localization/CsvParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tavrin::DesignPatterns::CsvParser;
using Cells = std::vector<std::string>;

// Every data line of `text` as its cells.
std::vector<Cells> DataCells(std::string_view text) {
  const CsvParser::Rows rows = CsvParser::Parse(text);
  std::vector<Cells> out;
  // Cells keeps what a line holds beyond the header, which RowAt drops. The cases below need that:
  // their header is the single column h, while many of their lines give two or three cells.
  for (std::size_t i = 0; i < rows.Count(); ++i) out.push_back(rows.Cells(i));
  return out;
}

TEST(CsvParser, HeaderNamesTheColumnsOfEveryRow) {
  const CsvParser::Rows rows = CsvParser::Parse("Key,English,Russian\nbtn.play,Play,Играть");
  EXPECT_EQ(rows.Columns(), (Cells{"Key", "English", "Russian"}));
  ASSERT_EQ(rows.Count(), 1u);
  const CsvParser::Row row = rows.RowAt(0);
  EXPECT_EQ(row, (CsvParser::Row{{"Key", "btn.play"}, {"English", "Play"}, {"Russian", "Играть"}}));
  std::vector<CsvParser::Row> iterated(rows.begin(), rows.end());
  EXPECT_EQ(iterated, std::vector<CsvParser::Row>{row});
}

TEST(CsvParser, Cells) {
  struct Case {
    const char* name;
    std::string text;  // one header line, then the data
    std::vector<Cells> rows;
  };
  // A doubled quote stands for one quote character wherever it occurs, so the line "",x starts
  // with the cell " and not with an empty one.
  const Case cases[] = {
      {"quoted comma", "h\n\"Hello, world\",x", {{"Hello, world", "x"}}},
      {"doubled quotes inside quotes", "h\n\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
      {"two quotes alone are one quote", "h\n\"\",x", {{"\"", "x"}}},
      {"doubled quote outside quotes", "h\na\"\"b", {{"a\"b"}}},
      {"quoted line feed", "h\n\"one\ntwo\",x", {{"one\ntwo", "x"}}},
      {"quoted CR LF reads as LF", "h\r\n\"one\r\ntwo\"\r\nnext", {{"one\ntwo"}, {"next"}}},
      {"quoted lone CR reads as LF", "h\r\"one\rtwo\"", {{"one\ntwo"}}},
      {"trimmed ends, inner spaces kept", "h\n  a b  ,\tc\u00A0", {{"a b", "c"}}},
      {"trimmed inside quotes too", "h\n\" padded \"", {{"padded"}}},
      {"empty cells", "h\n,,", {{"", "", ""}}},
      {"empty lines stay", "h\n\na\n", {{""}, {"a"}, {""}}},
      {"unclosed quote is kept", "h\n\"open,x", {{"\"open", "x"}}},
      {"the same quoted cell twice", "h\n\"a,b\",\"a,b\"", {{"a,b", "a,b"}}},
      {"quoted stretches are shortest", "h\n\"a\",\"b,c\"", {{"a", "b,c"}}},
      {"markers typed in a cell decode", "h\nx[_comma_]y", {{"x,y"}}},
      // The run between two quoted cells looks like a quoted cell too; it is not one.
      {"separator run equal to an earlier cell", "h\n\", \"\n\"a,b\", \"c,d\"", {{","}, {"a,b", "c,d"}}},
  };
  for (const Case& k : cases) EXPECT_EQ(DataCells(k.text), k.rows) << k.name;
}

TEST(CsvParser, GetLinesEncodesQuotedStretches) {
  EXPECT_EQ(CsvParser::GetLines("a,\"b,c\"\n\"d\ne\""),
            (Cells{"a,b[_comma_]c", "d[_newline_]e"}));
  EXPECT_EQ(CsvParser::GetLines(""), (Cells{""}));
  // The line break decoded from [_newline_] stays at the end of z, while the space after x is
  // trimmed.
  EXPECT_EQ(CsvParser::ParseLine("x , y[_quote_],z[_newline_]"), (Cells{"x", "y\"", "z\n"}));
}

TEST(CsvParser, ShortAndLongLines) {
  const CsvParser::Rows rows = CsvParser::Parse("Key,A,B\nk1,a\nk2,a,b,extra");
  // A short line leaves B out of the row instead of giving it an empty value, so the two can be
  // told apart.
  EXPECT_EQ(rows.RowAt(0), (CsvParser::Row{{"Key", "k1"}, {"A", "a"}}));
  EXPECT_EQ(rows.RowAt(1), (CsvParser::Row{{"Key", "k2"}, {"A", "a"}, {"B", "b"}}));
}

TEST(CsvParser, FirstColumnOfARepeatedNameWins) {
  const CsvParser::Rows rows = CsvParser::Parse("Key,A,A\nk,first,second");
  EXPECT_EQ(rows.Columns(), (Cells{"Key", "A", "A"}));
  EXPECT_EQ(rows.RowAt(0), (CsvParser::Row{{"Key", "k"}, {"A", "first"}}));
}

}  // namespace
