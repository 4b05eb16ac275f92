#pragma once
// The CSV dialect of the translation table. Cells are separated by ",", lines by "\r\n", "\r" or
// "\n". A stretch between double quotes may hold commas and line breaks (a line break inside it
// reads as one "\n"); a doubled double quote stands for one double quote, inside quotes or not.
// Every cell loses the white space at both of its ends. Any text parses: there are no errors.
#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrin::DesignPatterns {

class CsvParser {
 public:
  // Column name → cell. A line with fewer cells than the header has no entry for the missing
  // columns; cells beyond the header are dropped. Of two columns with one name the first wins.
  using Row = std::map<std::string, std::string, std::less<>>;

  class Rows;

  // The header line names the columns; every further line (empty ones included) is one row, built
  // when it is reached.
  static Rows Parse(std::string_view text);
  // The lines of the text with quoted stretches and doubled quotes encoded, ready for ParseLine.
  // Always at least one line (an empty text is one empty line).
  static std::vector<std::string> GetLines(std::string_view text);
  // The cells of one line from GetLines, trimmed and decoded.
  static std::vector<std::string> ParseLine(std::string_view line);
};

class CsvParser::Rows {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Row;

    Iterator(const Rows* rows, std::size_t line) : rows_(rows), line_(line) {}
    Row operator*() const { return rows_->RowAt(line_); }
    Iterator& operator++() {
      ++line_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return line_ == other.line_; }

   private:
    const Rows* rows_;
    std::size_t line_;
  };

  explicit Rows(std::vector<std::string> lines);

  // The header cells in order, duplicates included.
  const std::vector<std::string>& Columns() const { return columns_; }
  // The cells of data row `index` (0 is the line after the header), in column order.
  std::vector<std::string> Cells(std::size_t index) const { return ParseLine(lines_[index + 1]); }
  std::size_t Count() const { return lines_.size() - 1; }
  Row RowAt(std::size_t index) const;

  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, Count()); }

 private:
  std::vector<std::string> lines_;  // header first
  std::vector<std::string> columns_;
};

}  // namespace Tavrin::DesignPatterns
