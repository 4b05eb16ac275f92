#pragma once
// The translation table built from its CSV text: the header's first cell is empty and names the
// key column, the other header cells are language names; every further line is a key and its
// translations. A table whose language names or keys are empty or repeated is refused.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tavrin::Localization {

struct TransparentStringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Language name → translation. A language is absent for a key whose line had fewer cells.
using Translations = std::map<std::string, std::string, std::less<>>;
using KeysValuesMap = std::unordered_map<std::string, Translations, TransparentStringHash, std::equal_to<>>;

struct LocalizationTable {
  std::vector<std::string> knownLanguages;  // column order
  KeysValuesMap keysValues;
};

struct TableBuild {
  std::optional<LocalizationTable> table;  // empty when the text fails a check
  std::vector<std::string> errors;         // the error lines to log, in order
};

// The text after a UTF-8 byte-order mark, if it starts with one.
std::string_view WithoutByteOrderMark(std::string_view text);

// Lines whose cells are all empty (a blank last line, say) carry no key and are skipped.
TableBuild BuildTable(std::string_view csvText);

}  // namespace Tavrin::Localization
