#include "localization/LocalizationTable.h"

#include <algorithm>

#include "localization/CsvParser.h"
#include "platform/core/Format.h"
#include "platform/unicode/Unicode.h"

namespace Tavrin::Localization {
namespace {

using DesignPatterns::CsvParser;

// The checks every list of names (the languages, the keys) must pass: nothing empty, nothing twice.
// Appends the error lines; true when there were none.
bool CheckNames(const std::vector<std::string_view>& names, std::string_view word, std::vector<std::string>& errors) {
  if (std::any_of(names.begin(), names.end(), [](std::string_view n) { return n.empty(); })) {
    errors.push_back(Engine::Format("Localization {0} has empty value!", word));
    return false;
  }
  std::unordered_map<std::string_view, int> counts;
  std::vector<std::string_view> order;  // first occurrences, so the lines come in table order
  for (std::string_view name : names) {
    if (counts[name]++ == 0) order.push_back(name);
  }
  bool sound = true;
  for (std::string_view name : order) {
    if (const int count = counts[name]; count > 1) {
      errors.push_back(Engine::Format("Localization {0} '{1}' has {2} duplicates!", word, name, count - 1));
      sound = false;
    }
  }
  return sound;
}

// Every text of the table is drawn and compared as UTF-8, and a NUL would cut a text short where
// it is handed on as a C string: a table with either fault is refused, naming the line.
bool CheckEncoding(std::string_view text, std::vector<std::string>& errors) {
  const std::size_t invalid = Engine::Unicode::FirstInvalidUtf8(text);
  const std::size_t nul = text.find('\0');
  const std::size_t at = std::min(invalid, nul);
  if (at == std::string_view::npos) return true;
  const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  errors.push_back(Engine::Format("Localization table has {0} on line {1}!", at == nul ? "a NUL byte" : "bytes that are not UTF-8", line));
  return false;
}

bool AllEmpty(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.starts_with(kMark)) text.remove_prefix(kMark.size());
  return text;
}

TableBuild BuildTable(std::string_view csvText) {
  TableBuild result;
  if (!CheckEncoding(csvText, result.errors)) return result;
  std::string text = "Key";
  text += csvText;
  const CsvParser::Rows rows = CsvParser::Parse(text);
  const std::vector<std::string>& columns = rows.Columns();

  const std::vector<std::string_view> languages(columns.begin() + 1, columns.end());
  if (!CheckNames(languages, "language", result.errors)) return result;

  std::vector<std::vector<std::string>> lines;
  lines.reserve(rows.Count());
  for (std::size_t i = 0; i < rows.Count(); ++i) {
    std::vector<std::string> cells = rows.Cells(i);
    if (!AllEmpty(cells)) lines.push_back(std::move(cells));
  }
  std::vector<std::string_view> keys;
  keys.reserve(lines.size());
  for (const auto& cells : lines) keys.push_back(cells.front());
  if (!CheckNames(keys, "key", result.errors)) return result;

  LocalizationTable table;
  table.knownLanguages.assign(languages.begin(), languages.end());
  table.keysValues.reserve(lines.size());
  for (auto& cells : lines) {
    Translations translations;
    const std::size_t count = std::min(cells.size(), columns.size());
    for (std::size_t j = 1; j < count; ++j) translations.emplace(columns[j], std::move(cells[j]));
    table.keysValues.emplace(std::move(cells.front()), std::move(translations));
  }
  result.table = std::move(table);
  return result;
}

}  // namespace Tavrin::Localization
