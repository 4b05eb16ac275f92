/*
 * Compares the characters the interface may draw with the glyphs its fonts contain. The font chain
 * is loaded and the table built first, and a failure of either ends the check with a single
 * message. Then the translations and the Arabic shaper's output pass through one filter, which
 * records each uncovered character with its first use. The result is a list of readable problems,
 * empty when everything is covered.
 */
#include <map>

#include "localization/ArabicFixer.h"
#include "localization/ArabicFixerTool.h"
#include "localization/ArabicTable.h"
#include "localization/LocalizationCheck.h"
#include "localizationviews/GlyphCoverageCheck.h"
#include "localization/LocalizationTable.h"
#include "platform/ui/Font.h"
#include "platform/unicode/Unicode.h"

namespace Tavrin::Localization {
namespace {

// Line breaks and other controls are never drawn.
bool Drawn(char32_t c) { return c >= 0x20 && c != 0x7F; }

// What the shaper puts out for every letter it knows, alone, at the start, in the middle and at
// the end of a word, every lam-alef ligature alone and joined, and the digits.
std::u32string ShaperForms() {
  // Ba joins to both neighbours, so a letter set between two of them is seen in its connected
  // form.
  constexpr char32_t kBa = 0x0628;
  constexpr char32_t kLam = 0x0644;
  std::u32string forms;
  for (const ArabicMapping& m : ArabicTable::ArabicMapper().Mappings()) {
    const auto letter = static_cast<char32_t>(m.from);
    // The tripled letter gives the start, middle and end forms of letters that join on both sides.
    // Alef does not join to the letter after it, so three alefs all stay unconnected; the word
    // with ba on either side brings out its joined form.
    for (const std::u32string& word : {std::u32string{letter}, std::u32string{letter, letter, letter},
                                       std::u32string{kBa, letter, kBa}}) {
      forms += ArabicFixerTool::FixLine(word);
    }
  }
  for (char32_t alef : {U'\u0622', U'\u0623', U'\u0625', U'\u0627'}) {
    forms += ArabicFixerTool::FixLine(std::u32string{kLam, alef});
    // The leading ba makes the shaper choose the joined form of the ligature instead of the
    // standalone one.
    forms += ArabicFixerTool::FixLine(std::u32string{kBa, kLam, alef});
  }
  forms += Engine::Unicode::DecodeUtf8(ArabicFixer::Fix("0123456789"));
  return forms;
}

}  // namespace

std::vector<std::string> CheckGlyphCoverage(std::string_view csvText, const std::filesystem::path& fontChain,
                                            const std::filesystem::path& contentRoot) {
  std::string error;
  const std::shared_ptr<Engine::UI::FontLibrary> fonts = Engine::UI::FontLibrary::Load(fontChain, contentRoot, &error);
  if (!fonts) return {"the font chain cannot be opened: " + error};
  const TableBuild build = BuildTable(csvText);
  if (!build.table) return {"the table fails its own checks"};

  std::map<char32_t, std::string> missing;  // the first use of each character, for the report
  // The place is passed as a callable, so its text is built only when a character is actually
  // recorded.
  const auto need = [&](char32_t c, auto&& where) {
    if (Drawn(c) && !missing.contains(c) && fonts->FaceFor(c) < 0) missing.emplace(c, where());
  };
  for (const auto& entry : build.table->keysValues) {
    for (const auto& cell : entry.second) {
      const std::string& language = cell.first;
      // Arabic is checked after shaping, because the presentation forms on screen differ from the
      // letters stored in the table.
      const std::string shown = language == "Arabic" ? ArabicFixer::Fix(cell.second) : cell.second;
      for (char32_t c : Engine::Unicode::DecodeUtf8(shown)) {
        need(c, [&] { return "key '" + entry.first + "' in " + language; });
      }
    }
  }
  // Runs after the table, so a character missing from both is reported with the key that uses it
  // rather than with the shaper.
  for (char32_t c : ShaperForms()) need(c, [] { return std::string("the Arabic shaper's forms"); });

  std::vector<std::string> problems = fonts->DamagedFiles();
  // The map is sorted, so the missing characters follow the damaged files in code point order.
  for (const auto& [c, where] : missing) problems.push_back(Engine::Unicode::CodePointName(c) + " (" + where + ") has no glyph in any font");
  return problems;
}

}  // namespace Tavrin::Localization
