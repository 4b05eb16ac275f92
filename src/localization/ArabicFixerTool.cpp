#include "localization/ArabicFixerTool.h"

#include <cstdint>
#include <vector>

#include "localization/ArabicTable.h"
#include "localization/BidiLevels.h"
#include "platform/core/ResetRegistry.h"
#include "platform/unicode/Unicode.h"

namespace Tavrin::Localization {
namespace {

namespace U = Engine::Unicode;

constexpr char32_t kRemoved = 0xFFFF;  // marks the alef swallowed by a lam-alef ligature
constexpr char32_t kHamza = 0xFE80;
constexpr char32_t kLamIsolated = 0xFEDD;
constexpr char32_t kTaMarbutaIsolated = 0xFE93;
constexpr char32_t kAlefWasla = 0x0671;  // right-joining; drawn as written, as it has no table forms
constexpr char32_t kTatweel = 0x0640;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kShadda = 0x0651;
constexpr char32_t kFatha = 0x064E;
constexpr char32_t kDamma = 0x064F;
constexpr char32_t kKasra = 0x0650;

Engine::StaticState<ArabicFixerSettings> g_settings("ArabicFixerTool.Settings");

// Shadda with fatha, damma or kasra as one spacing form.
char32_t CombinedShadda(char32_t vowel) { return 0xFC60 + (vowel - kFatha); }
bool IsShortVowel(char32_t c) { return c == kFatha || c == kDamma || c == kKasra; }

// Letters that join only to the letter before them (isolated forms).
bool IsRightJoining(char32_t c) {
  switch (c) {
    case 0xFE80: case 0xFE81: case 0xFE83: case 0xFE85: case 0xFE87: case 0xFE8D:
    case 0xFEA9: case 0xFEAB: case 0xFEAD: case 0xFEAF: case 0xFEED: case 0xFB8A:
      return true;
    default:
      return false;
  }
}

char32_t LamAlefBase(char32_t alef) {
  switch (alef) {
    case 0xFE81: return 0xFEF3;  // alef with madda
    case 0xFE83: return 0xFEF5;  // alef with hamza above
    case 0xFE87: return 0xFEF7;  // alef with hamza below
    case 0xFE8D: return 0xFEF9;  // alef
    default: return 0;
  }
}

bool IsLetter(char32_t c) { return ArabicTable::ArabicMapper().IsIsolatedForm(static_cast<int>(c)); }

// Tatweel and the zero-width joiner join on both sides without being letters.
bool IsJoinCausing(char32_t c) { return c == kTatweel || c == kZeroWidthJoiner; }

// Whether `c` (after Convert) joins the letter after it: the dual-joining letters. Hamza joins
// nothing; the right-joining letters and ta marbuta have no initial or medial forms.
bool JoinsForward(char32_t c) {
  if (IsJoinCausing(c)) return true;
  return IsLetter(c) && c != kHamza && c != kTaMarbutaIsolated && !IsRightJoining(c);
}

// Whether `c` joins the letter before it: every letter but hamza.
bool JoinsBackward(char32_t c) {
  if (IsJoinCausing(c) || c == kAlefWasla) return true;
  return IsLetter(c) && c != kHamza;
}

// Marks above or below a letter (other than the vowel marks, which are gone by now) sit on it
// without parting it from its neighbours.
bool IsTransparent(char32_t c) {
  return ((c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
          (c >= 0x06D6 && c <= 0x06ED)) &&
         U::BidiClassOf(c) == U::BidiClass::NSM;
}

// The neighbours of letters[i] that joining looks at, past transparent marks; npos when none.
std::size_t PreviousJoiner(std::u32string_view letters, std::size_t i) {
  while (i-- > 0) {
    if (!IsTransparent(letters[i])) return i;
  }
  return std::u32string_view::npos;
}

std::size_t NextJoiner(std::u32string_view letters, std::size_t i) {
  while (++i < letters.size()) {
    if (!IsTransparent(letters[i])) return i;
  }
  return std::u32string_view::npos;
}

bool JoinsBefore(std::u32string_view letters, std::size_t i) {
  const std::size_t before = PreviousJoiner(letters, i);
  return before != std::u32string_view::npos && JoinsForward(letters[before]) && JoinsBackward(letters[i]);
}

bool JoinsAfter(std::u32string_view letters, std::size_t i) {
  const std::size_t after = NextJoiner(letters, i);
  return after != std::u32string_view::npos && JoinsForward(letters[i]) && JoinsBackward(letters[after]);
}

// The presentation form of a table letter by its joins; a letter that joins nothing keeps the code
// point it was written with. The joins only ask for forms the letter has (see JoinsForward), which
// follow its isolated form F in Unicode as final F+1, initial F+2 and medial F+3.
char32_t Shape(char32_t isolated, char32_t written, bool before, bool after) {
  if (before && after) return isolated + 3;
  if (after) return isolated + 2;
  if (before) return isolated + 1;
  return written;
}

bool IsDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool IsSign(char32_t c) { return c == U'+' || c == U'-' || c == 0x2212; }

// The bidi class each character is ordered by. Arabic-Indic digits are ordered as the extended
// digits the fixer shows them as (European numbers, like ASCII digits).
U::BidiClass OrderingClass(std::u32string_view line, std::size_t i) {
  const char32_t c = line[i];
  if ((c >= 0x0660 && c <= 0x0669) || ArabicFixerTool::IsSignOfNumber(line, i) ||
      ArabicFixerTool::IsSpaceInNumber(line, i)) {
    return U::BidiClass::EN;
  }
  return U::BidiClassOf(c);
}

// Step 1: the line without vowel marks; with `marks`, each kept mark is recorded at the index of
// the character it follows (a mark that opens the line goes with the first character).
std::u32string StripVowelMarks(std::u32string_view line, std::vector<std::u32string>* marks) {
  std::u32string kept;
  kept.reserve(line.size());
  bool previousWasMark = false;
  for (char32_t c : line) {
    if (!ArabicFixerTool::IsVowelMark(c)) {
      kept.push_back(c);
      previousWasMark = false;
      continue;
    }
    if (marks != nullptr) {
      const std::size_t at = kept.empty() ? 0 : kept.size() - 1;
      if (marks->size() <= at) marks->resize(at + 1);
      std::u32string& onLetter = (*marks)[at];
      const char32_t last = previousWasMark && !onLetter.empty() ? onLetter.back() : 0;
      if (last == kShadda && IsShortVowel(c)) {
        onLetter.back() = CombinedShadda(c);
      } else if (IsShortVowel(last) && c == kShadda) {
        onLetter.back() = CombinedShadda(last);
      } else {
        onLetter.push_back(c);
      }
    }
    previousWasMark = true;
  }
  return kept;
}

}  // namespace

ArabicFixerSettings& ArabicFixerTool::Settings() { return g_settings.Get(); }

bool ArabicFixerTool::IsIgnoredCharacter(char32_t c) { return !IsLetter(c); }

bool ArabicFixerTool::IsFinishingLetter(std::u32string_view letters, std::size_t i) {
  return JoinsBefore(letters, i) && !JoinsAfter(letters, i);
}

bool ArabicFixerTool::IsMiddleLetter(std::u32string_view letters, std::size_t i) {
  return JoinsBefore(letters, i) && JoinsAfter(letters, i);
}

bool ArabicFixerTool::IsLeadingLetter(std::u32string_view letters, std::size_t i) {
  return !JoinsBefore(letters, i) && JoinsAfter(letters, i);
}

bool ArabicFixerTool::IsVowelMark(char32_t c) { return (c >= 0x064B && c <= 0x0653) || (c >= 0xFC60 && c <= 0xFC62); }

bool ArabicFixerTool::IsSignOfNumber(std::u32string_view line, std::size_t i) {
  return IsSign(line[i]) && i + 1 < line.size() && IsDigit(line[i + 1]) && (i == 0 || !IsDigit(line[i - 1]));
}

bool ArabicFixerTool::IsSpaceInNumber(std::u32string_view line, std::size_t i) {
  return line[i] == U' ' && i > 0 && i + 1 < line.size() && IsDigit(line[i - 1]) && IsDigit(line[i + 1]);
}

std::u32string ArabicFixerTool::FixLine(std::u32string_view line) { return FixLine(line, Settings()); }

std::u32string ArabicFixerTool::FixLine(std::u32string_view line, const ArabicFixerSettings& settings) {
  const ArabicTable& table = ArabicTable::ArabicMapper();

  std::vector<std::u32string> marks;
  const std::u32string kept = StripVowelMarks(line, settings.showTashkeel ? &marks : nullptr);
  const std::size_t n = kept.size();
  if (settings.showTashkeel) marks.resize(n);
  const auto marksOf = [&](std::size_t i) -> std::u32string_view {
    return marks.empty() ? std::u32string_view() : std::u32string_view(marks[i]);
  };

  // Step 2: `origin` holds every letter as its isolated form, `final` what will be shown.
  std::u32string origin(n, U'\0');
  for (std::size_t i = 0; i < n; ++i) origin[i] = static_cast<char32_t>(table.Convert(static_cast<int>(kept[i])));
  std::u32string final = kept;

  // Step 3: contextual forms. A lam before an alef (marks between them looked past) becomes one
  // ligature with it, in its isolated form or, joined to the letter before, its final form
  // (U+FEF5 … U+FEFC).
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t alef = origin[i] == kLamIsolated ? NextJoiner(origin, i) : std::u32string_view::npos;
    const char32_t ligatureBase = alef != std::u32string_view::npos ? LamAlefBase(origin[alef]) : 0;
    if (ligatureBase != 0) {
      final[i] = ligatureBase + (JoinsBefore(origin, i) ? 3 : 2);
      final[alef] = kRemoved;  // marks between the two stay after the ligature
      if (!marks.empty()) {
        marks[i] += marks[alef];  // the alef's marks go with the ligature
        marks[alef].clear();
      }
      i = alef;
    } else if (!IsIgnoredCharacter(origin[i])) {
      final[i] = Shape(origin[i], kept[i], JoinsBefore(origin, i), JoinsAfter(origin, i));
    }
  }
  // Hindu digits, but not a digit right after a brace, so that a placeholder such as {0} stays.
  if (settings.useHinduNumbers) {
    for (std::size_t i = 0; i < n; ++i) {
      const bool afterBrace = i > 0 && (kept[i - 1] == U'{' || kept[i - 1] == U'}');
      if (kept[i] >= U'0' && kept[i] <= U'9' && !afterBrace) final[i] = 0x0660 + (kept[i] - U'0');
    }
  }

  // Step 4: visual order. Each character's level comes from the bidi algorithm; walking from the
  // logical end, the right-to-left characters go out at once (mirrored where they have a mirror
  // glyph), and the left-to-right runs collect in `pending` and go out reversed (each character
  // after its marks, so that the reversal puts the marks behind it).
  std::vector<U::BidiClass> classes(n);
  for (std::size_t i = 0; i < n; ++i) classes[i] = OrderingClass(kept, i);
  std::vector<std::uint8_t> levels(n);
  ResolveRightToLeftLevels(kept, classes, levels);

  std::u32string out;
  out.reserve(n + 8);
  std::u32string pending;
  const auto flush = [&] {
    out.append(pending.rbegin(), pending.rend());
    pending.clear();
  };
  for (std::size_t k = n; k-- > 0;) {
    const char32_t c = final[k];
    if (c == kRemoved) continue;
    if (levels[k] == kLeftToRightLevel) {
      const std::u32string_view onLetter = marksOf(k);
      pending.append(onLetter.rbegin(), onLetter.rend());
      pending.push_back(c);
    } else {
      flush();
      out.push_back(U::MirroredOf(c));
      out += marksOf(k);
    }
  }
  flush();
  return out;
}

std::string ArabicFixerTool::FixLine(std::string_view line) {
  return U::EncodeUtf8(FixLine(U::DecodeUtf8(line)));
}

}  // namespace Tavrin::Localization
