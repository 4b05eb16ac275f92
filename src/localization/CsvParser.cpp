#include "localization/CsvParser.h"

#include <algorithm>

#include "platform/unicode/Unicode.h"

namespace Tavrin::DesignPatterns {
namespace {

constexpr std::string_view kNewRow = "[_newrow_]";
constexpr std::string_view kNewLine = "[_newline_]";
constexpr std::string_view kQuote = "[_quote_]";
constexpr std::string_view kComma = "[_comma_]";

// Replaces every occurrence of `from` (not empty), scanning left to right without overlaps.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
  }
  out.append(text, start);
  return out;
}

// White space at the start and at the end of a cell, in bytes. ASCII is answered without decoding.
bool IsWhiteSpaceAt(std::string_view s, std::size_t start, std::size_t length) {
  const auto lead = static_cast<unsigned char>(s[start]);
  if (lead < 0x80) return length == 1 && Engine::Unicode::IsWhiteSpace(lead);
  const std::u32string decoded = Engine::Unicode::DecodeUtf8(s.substr(start, length));
  return decoded.size() == 1 && Engine::Unicode::IsWhiteSpace(decoded.front());
}

// Bytes in the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::size_t LeadingWhiteSpace(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
    if (!IsWhiteSpaceAt(s, i, length)) break;
    i += length;
  }
  return i;
}

std::size_t TrailingWhiteSpace(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0) {
    std::size_t start = end - 1;
    // Back to the lead byte of the last character (at most three continuation bytes).
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    if (!IsWhiteSpaceAt(s, start, end - start)) break;
    end = start;
  }
  return s.size() - end;
}

std::string_view Trim(std::string_view s) {
  s.remove_prefix(LeadingWhiteSpace(s));
  s.remove_suffix(TrailingWhiteSpace(s));
  return s;
}

std::string DecodeCell(std::string_view cell) {
  std::string out = ReplaceAll(cell, kQuote, "\"");
  out = ReplaceAll(out, kComma, ",");
  return ReplaceAll(out, kNewLine, "\n");
}

// Each quoted stretch with its quotes removed and its commas and line breaks encoded.
std::string EncodeStretch(std::string_view stretch) {
  std::string bare;
  bare.reserve(stretch.size());
  for (char c : stretch) {
    if (c != '"') bare.push_back(c);
  }
  return ReplaceAll(ReplaceAll(bare, ",", kComma), kNewRow, kNewLine);
}

}  // namespace

std::vector<std::string> CsvParser::GetLines(std::string_view text) {
  std::string s = ReplaceAll(text, "\r\n", kNewRow);
  s = ReplaceAll(s, "\r", kNewRow);
  s = ReplaceAll(s, "\n", kNewRow);
  s = ReplaceAll(s, "\"\"", kQuote);

  // The quoted stretches: a quote, at least one character, the next quote. No two quotes are
  // adjacent any more, so the next quote is always at least two characters on. Each stretch is
  // encoded where it stands; text elsewhere that merely looks like it (the run between two quoted
  // cells, say) is left alone.
  std::string encoded;
  encoded.reserve(s.size() + s.size() / 8);
  std::size_t copied = 0;
  for (std::size_t open = s.find('"'); open != std::string::npos;) {
    const std::size_t close = s.find('"', open + 1);
    if (close == std::string::npos) break;
    encoded.append(s, copied, open - copied);
    encoded += EncodeStretch(std::string_view(s).substr(open, close - open + 1));
    copied = close + 1;
    open = s.find('"', copied);
  }
  encoded.append(s, copied);
  s = std::move(encoded);

  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(kNewRow, start);
    if (at == std::string::npos) break;
    lines.emplace_back(s, start, at - start);
    start = at + kNewRow.size();
  }
  lines.emplace_back(s, start);
  return lines;
}

std::vector<std::string> CsvParser::ParseLine(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    cells.push_back(DecodeCell(Trim(line.substr(start, end - start))));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cells;
}

CsvParser::Rows::Rows(std::vector<std::string> lines)
    : lines_(std::move(lines)), columns_(ParseLine(lines_.front())) {}

CsvParser::Row CsvParser::Rows::RowAt(std::size_t index) const {
  const std::vector<std::string> cells = Cells(index);
  Row row;
  const std::size_t count = std::min(cells.size(), columns_.size());
  for (std::size_t j = 0; j < count; ++j) row.emplace(columns_[j], cells[j]);  // first name wins
  return row;
}

CsvParser::Rows CsvParser::Parse(std::string_view text) { return Rows(GetLines(text)); }

}  // namespace Tavrin::DesignPatterns
