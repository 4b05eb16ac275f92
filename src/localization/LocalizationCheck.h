#pragma once
// Proof that the translation table serves the game: it passes its own checks, has a column for
// every language the game offers, a non-empty translation of every key in every language, the same
// format placeholders in every language, placeholders that survive the Arabic fixing, Arabic that
// the shaper draws as the reference shaping does, and a row for every key the code and the content
// use.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrin::Localization {

// The languages the game offers, in the order of the server's language numbers (1 … 12).
std::span<const std::string_view> GameLanguages();

struct UsedKey {
  std::string key;
  std::string where;  // the file (or rule) that uses it, for the problem text
};

// The problems of `csvText` (empty when there are none). `defaultLanguage` is the language the
// placeholders of the others are compared with.
std::vector<std::string> CheckTranslations(std::string_view csvText, std::string_view defaultLanguage,
                                           std::span<const std::string_view> languages,
                                           std::span<const UsedKey> usedKeys);

// The keys used by the code below `sourceRoot` (string literals that start with "ui." or
// "notifications.", and literal keys given to LocalizationController::Get) and by the content
// below `contentRoot` (such strings in any JSON file, every map's name, "Weapon_<id>" for every
// catalogue weapon), plus the reward kinds' names. A missing root is skipped.
std::vector<UsedKey> CollectUsedKeys(const std::filesystem::path& sourceRoot,
                                     const std::filesystem::path& contentRoot);

// CheckTranslations on the table the settings record names, with the keys of CollectUsedKeys.
// Reads the files directly, so it also runs before the game has started anything.
std::vector<std::string> CheckShippedLocalization(const std::filesystem::path& sourceRoot,
                                                  const std::filesystem::path& contentRoot);

}  // namespace Tavrin::Localization
