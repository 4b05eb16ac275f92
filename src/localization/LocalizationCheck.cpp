/*
 * Finds faults in a translation table by building it with the game's own BuildTable and holding it
 * against the keys that code and content ask for. CheckShippedLocalization reads the settings
 * record and the table it names, lets CollectUsedKeys walk both directory trees, and hands
 * everything to CheckTranslations. The scanners append to one shared list, repeats included, and
 * the repeats are dropped only when missing keys are reported. Sources are searched as plain text
 * rather than compiled, so a key put together at run time is seen only where a rule here adds it.
 */
#include "localization/LocalizationCheck.h"

#include <algorithm>
#include <array>
#include <set>

#include <nlohmann/json.hpp>

#include "localization/ArabicFixer.h"
#include "localization/ArabicReference.h"
#include "localization/LocalizationTable.h"
#include "platform/core/FileRead.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"

namespace Tavrin::Localization {
namespace {

namespace fs = std::filesystem;

// The names are compared letter for letter with the table's header cells. The position carries the
// server's number less one: Russian, at index 1, is number 2.
constexpr std::array<std::string_view, 12> kGameLanguages = {
    "English", "Russian", "German",   "Spanish", "Korean", "French",
    "Portuguese", "Japanese", "Italian", "Chinese", "Thai",   "Arabic",
};

// The reward kinds are looked up by their member names.
constexpr std::array<std::string_view, 6> kItemTypeNames = {"Coins", "WeaponPart", "Weapon", "Armor", "MGL", "Grenade"};

// Something must follow the prefix, so the bare prefixes tested here do not count as keys when
// source text is scanned. "ui.shop.title_2" passes; "ui.shop title" fails on the space.
bool IsKeyLike(std::string_view s) {
  std::string_view rest;
  if (s.starts_with("ui.")) {
    rest = s.substr(3);
  } else if (s.starts_with("notifications.")) {
    rest = s.substr(14);
  } else {
    return false;
  }
  return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '.';
  });
}

// Every "{n…}" placeholder index of a composite format ("{{" is a brace, not a placeholder).
std::set<int> Placeholders(std::string_view text) {
  std::set<int> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    // Stepping over the second brace keeps "{{0}" from being read as placeholder 0.
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    // Reading digits stops once the index reaches 1000, which keeps it from overflowing: "{12345}"
    // stops at 1234 with '5' next, so the test below finds no end of the index and counts nothing.
    int index = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && index < 1000) index = index * 10 + (text[j++] - '0');
    if (j > i + 1 && j < text.size() && (text[j] == '}' || text[j] == ':' || text[j] == ',')) found.insert(index);
  }
  return found;
}

// Every placeholder as written, "{0}" or "{0:D2}": shaping must leave each one whole, its format
// digits included.
std::multiset<std::string> PlaceholderTexts(std::string_view text) {
  // A multiset, so a placeholder written twice in the text has to be there twice after shaping as
  // well.
  std::multiset<std::string> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    if (i + 1 >= text.size() || text[i + 1] < '0' || text[i + 1] > '9') continue;
    const std::size_t close = text.find('}', i + 1);
    // No closing brace from here on means that no later placeholder can be complete either.
    if (close == std::string_view::npos) break;
    found.insert(std::string(text.substr(i, close - i + 1)));
    i = close;
  }
  return found;
}

// Gives the indices in ascending order for a problem line, such as "{0}, {2}".
std::string Describe(const std::set<int>& indices) {
  std::string out;
  for (int i : indices) out += (out.empty() ? "{" : ", {") + std::to_string(i) + "}";
  return out.empty() ? "none" : out;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  return Engine::ReadWholeFile(path, Engine::Resources::kMaxAssetBytes);
}

// The string literals of a C++ text, with their positions (escapes kept as written; a literal
// that reaches the end of its line is dropped). Character literals such as '"' are skipped.
std::vector<std::pair<std::size_t, std::string>> StringLiterals(std::string_view text) {
  std::vector<std::pair<std::size_t, std::string>> literals;
  std::size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '\'') {
      // The search for the closing quote starts behind the character itself: two places on for
      // 'a', three for an escape. Otherwise the quote inside '\'' would end the literal too early.
      // A quote without a partner ends the scan.
      const std::size_t close = text.find('\'', i + (i + 1 < text.size() && text[i + 1] == '\\' ? 3 : 2));
      i = close == std::string_view::npos ? text.size() : close + 1;
      continue;
    }
    if (ch == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      // A comment on the last line has no line break after it; find then gives npos, which is past
      // the size and ends the loop.
      i = text.find('\n', i);  // comments mention keys too, but nothing uses them
      continue;
    }
    if (ch != '"') {
      ++i;
      continue;
    }
    // A backslash takes the next character with it, so \" does not end the literal. That step may
    // carry j past the end of the text, hence the bounds test before the literal is stored.
    std::size_t j = i + 1;
    while (j < text.size() && text[j] != '"' && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
    if (j < text.size() && text[j] == '"') literals.emplace_back(i, std::string(text.substr(i + 1, j - i - 1)));
    i = j + 1;
  }
  return literals;
}

// Takes a literal for a key by its look or by its place. Directly after the Get call's opening
// bracket any non-empty literal counts, which finds keys without a known prefix.
void ScanSource(const fs::path& file, const std::string& text, std::vector<UsedKey>& out) {
  constexpr std::string_view kGet = "LocalizationController::Get(";
  const std::string where = file.filename().string();
  for (const auto& [at, value] : StringLiterals(text)) {
    // Walking back over spaces and line breaks recognises a call whose argument was wrapped onto
    // the next line.
    std::size_t before = at;
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\n')) --before;
    // The length test comes first because the subtraction is unsigned and would wrap for a literal
    // near the start of the text.
    const bool givenToGet = before >= kGet.size() && std::string_view(text).substr(before - kGet.size(), kGet.size()) == kGet;
    if ((givenToGet && !value.empty()) || IsKeyLike(value)) out.push_back({value, where});
  }
}

void ScanJson(const nlohmann::json& value, const std::string& where, std::vector<UsedKey>& out) {
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if (IsKeyLike(s)) out.push_back({s, where});
  } else if (value.is_structured()) {
    // Iterating an object yields its values, so member names are never taken for keys.
    for (const auto& item : value) ScanJson(item, where, out);
  }
}

void CollectFromSources(const fs::path& root, std::vector<UsedKey>& out) {
  std::error_code error;
  if (!fs::is_directory(root, error)) return;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    if (const auto text = ReadFile(entry.path())) ScanSource(entry.path(), *text, out);
  }
}

void CollectFromContent(const fs::path& root, std::vector<UsedKey>& out) {
  std::error_code error;
  if (!fs::is_directory(root, error)) return;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const auto text = ReadFile(entry.path());
    if (!text) continue;
    const std::optional<nlohmann::json> parsed = Engine::Json::Parse(*text);
    if (!parsed) continue;  // malformed files are the business of their own checks
    const nlohmann::json& json = *parsed;
    // Relative and with forward slashes on every platform, so the path tests below can compare
    // plain text.
    const std::string where = fs::relative(entry.path(), root, error).generic_string();
    ScanJson(json, where, out);
    // A map's name is a key without either prefix, which ScanJson would pass over. One that does
    // have a prefix is listed twice, which does no harm.
    if (where.starts_with("Maps/") && json.is_object() && json.contains("name") && json["name"].is_string()) {
      out.push_back({json["name"].get<std::string>(), where});
    }
    if (where == "WeaponData.json" && json.is_object() && json.contains("allWeapons") && json["allWeapons"].is_array()) {
      // The key's number is the place in the array, not a field of the weapon: three entries ask
      // for Weapon_0, Weapon_1 and Weapon_2.
      for (std::size_t id = 0; id < json["allWeapons"].size(); ++id) out.push_back({"Weapon_" + std::to_string(id), where});
    }
  }
}

}  // namespace

std::span<const std::string_view> GameLanguages() { return kGameLanguages; }

// Goes from the whole to the parts: the table's own checks, its columns, each cell, then the used
// keys. Faults are collected rather than stopping the run, except that a refused table leaves
// nothing further to compare.
std::vector<std::string> CheckTranslations(std::string_view csvText, std::string_view defaultLanguage,
                                           std::span<const std::string_view> languages,
                                           std::span<const UsedKey> usedKeys) {
  TableBuild build = BuildTable(csvText);
  std::vector<std::string> problems = std::move(build.errors);
  if (!build.table) return problems;
  const LocalizationTable& table = *build.table;

  const auto& known = table.knownLanguages;
  for (std::string_view language : languages) {
    if (std::find(known.begin(), known.end(), language) == known.end()) {
      problems.push_back("language '" + std::string(language) + "' has no column");
    }
  }
  // The reverse of the loop above; together they demand equal sets of names, in whatever order the
  // columns stand.
  for (const std::string& column : known) {
    if (std::find(languages.begin(), languages.end(), column) == languages.end()) {
      problems.push_back("column '" + column + "' is not a language the game offers");
    }
  }
  if (std::find(known.begin(), known.end(), defaultLanguage) == known.end()) {
    problems.push_back("the default language '" + std::string(defaultLanguage) + "' has no column");
  }

  std::vector<std::string> keys;
  for (const auto& [key, translations] : table.keysValues) keys.push_back(key);
  std::sort(keys.begin(), keys.end());  // problems in a stable order
  for (const std::string& key : keys) {
    const Translations& translations = table.keysValues.at(key);
    const auto base = translations.find(defaultLanguage);
    // Without a default translation the expected set is empty, so another language's "{0} kills"
    // is reported as having {0} instead of none, beside the line for the missing translation.
    const std::set<int> expected = base != translations.end() ? Placeholders(base->second) : std::set<int>{};
    for (const std::string& language : known) {
      const auto cell = translations.find(language);
      // A line with too few cells leaves the language out, while a blank cell stores an empty
      // text; both count as untranslated.
      if (cell == translations.end() || cell->second.empty()) {
        problems.push_back("key '" + key + "' has no " + language + " translation");
        continue;
      }
      // Only the set of indices is compared, so word order, repeats and format may differ: "{1} of
      // {0}" agrees with "{0}: {1:D2}".
      const std::set<int> own = Placeholders(cell->second);
      if (own != expected) {
        problems.push_back("key '" + key + "' in " + language + " has placeholders " + Describe(own) + " instead of " +
                           Describe(expected));
      } else if (language == "Arabic" && PlaceholderTexts(ArabicFixer::Fix(cell->second)) != PlaceholderTexts(cell->second)) {
        // Reached only when the indices already agree, so a wrong placeholder in the table is not
        // blamed on the shaping too.
        problems.push_back("key '" + key + "' in Arabic loses a placeholder when shaped: give it one digit and no format");
      }
      if (language != "Arabic") continue;
      if (const auto difference = CompareWithReference(cell->second)) {
        problems.push_back("key '" + key + "' in Arabic is drawn unlike the reference shaping (" +
                           DescribeDifference(*difference) + "): the shaper cannot draw this text, so reword it");
      }
    }
  }

  std::set<std::string> reported;
  for (const UsedKey& used : usedKeys) {
    // The insert succeeds once per key, so a missing key used in many places gives one line,
    // naming the first user in the list.
    if (!table.keysValues.contains(used.key) && reported.insert(used.key).second) {
      problems.push_back("key '" + used.key + "' used by " + used.where + " is not in the table");
    }
  }
  return problems;
}

std::vector<UsedKey> CollectUsedKeys(const fs::path& sourceRoot, const fs::path& contentRoot) {
  std::vector<UsedKey> used;
  // These names have no prefix to be recognised by, so they are listed outright. Coming first,
  // they are also named first as the user of a missing key.
  for (std::string_view name : kItemTypeNames) used.push_back({std::string(name), "the reward kinds"});
  CollectFromSources(sourceRoot, used);
  CollectFromContent(contentRoot, used);
  return used;
}

std::vector<std::string> CheckShippedLocalization(const fs::path& sourceRoot, const fs::path& contentRoot) {
  const auto settingsText = ReadFile(contentRoot / "LocalizationSettings.json");
  if (!settingsText) return {"LocalizationSettings.json cannot be read"};
  // Malformed JSON becomes a null value, which is no object and so gets the same answer as missing
  // fields.
  const nlohmann::json settings = Engine::Json::Parse(*settingsText).value_or(nlohmann::json());
  // The record is const, and operator[] on a const object requires the member to exist, so each
  // contains() has to stand before its read.
  if (!settings.is_object() || !settings.contains("Asset") || !settings["Asset"].is_string() ||
      !settings.contains("DefaultLanguage") || !settings["DefaultLanguage"].is_string()) {
    return {"LocalizationSettings.json needs the strings DefaultLanguage and Asset"};
  }
  const std::string asset = settings["Asset"].get<std::string>() + ".csv";
  const auto table = ReadFile(contentRoot / asset);
  if (!table) return {asset + " cannot be read"};
  const std::vector<UsedKey> used = CollectUsedKeys(sourceRoot, contentRoot);
  // The callee takes views; the table text and the temporary language name both live until the
  // call returns.
  return CheckTranslations(WithoutByteOrderMark(*table), settings["DefaultLanguage"].get<std::string>(), GameLanguages(), used);
}

}  // namespace Tavrin::Localization
