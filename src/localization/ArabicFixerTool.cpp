#include "localization/ArabicFixerTool.h"

#include <algorithm>
#include <vector>

#include "localization/ArabicTable.h"
#include "platform/core/ResetRegistry.h"
#include "platform/unicode/Unicode.h"

namespace Tavrin::Localization {
namespace {

namespace U = Engine::Unicode;

constexpr char32_t kRemoved = 0xFFFF;  // marks the alef swallowed by a lam-alef ligature
constexpr char32_t kHamza = 0xFE80;
constexpr char32_t kLamIsolated = 0xFEDD;
constexpr char32_t kShadda = 0x0651;
constexpr char32_t kFatha = 0x064E;
constexpr char32_t kDamma = 0x064F;
constexpr char32_t kKasra = 0x0650;

// Punctuation, numbers, cased letters and symbols: never shaped, and kept in left-to-right runs.
constexpr unsigned kNeutralOrLeftToRight =
    U::kPunctuation | U::kNumber | U::kLowerCase | U::kUpperCase | U::kSymbol;

Engine::StaticState<ArabicFixerSettings> g_settings("ArabicFixerTool.Settings");

bool IsVowelMark(char32_t c) { return (c >= 0x064B && c <= 0x0653) || (c >= 0xFC60 && c <= 0xFC62); }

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

// How many of the isolated, final, initial and medial forms follow an isolated form in Unicode.
int FormCount(char32_t isolated) {
  if (isolated == kHamza) return 1;
  if (isolated == 0xFE93 || IsRightJoining(isolated)) return 2;  // ta marbuta, right-joining
  return ArabicTable::ArabicMapper().IsIsolatedForm(static_cast<int>(isolated)) ? 4 : 1;
}

enum class Form { Isolated, Final, Initial, Medial };

// The presentation form of `c`, falling back to the nearest form the letter has (a letter that
// cannot join forward shows its final form where a medial one was asked for, its isolated form for
// an initial one). Code points without forms stay as they are. A lam-alef ligature made on this
// line is set on the lam as a base two below its isolated form; the same code points written into
// the text (a yeh initial form, a finished ligature) are ordinary presentation forms.
char32_t Shape(char32_t c, char32_t unconverted, Form form, bool ligature) {
  if (ligature) return form == Form::Initial ? c + 2 : c + 3;
  const int forms = FormCount(c);
  if (forms == 1) return form == Form::Isolated ? unconverted : c;
  if (forms == 2) {
    if (form == Form::Medial) form = Form::Final;
    if (form == Form::Initial) return unconverted;
  }
  switch (form) {
    case Form::Final: return c + 1;
    case Form::Initial: return c + 2;
    case Form::Medial: return c + 3;
    case Form::Isolated: break;
  }
  return unconverted;
}

char32_t Mirror(char32_t c, bool squareBrackets) {
  switch (c) {
    case U'(': return U')';
    case U')': return U'(';
    case U'<': return U'>';
    case U'>': return U'<';
    case U'[': return squareBrackets ? U']' : c;
    case U']': return squareBrackets ? U'[' : c;
    default: return c;
  }
}

bool IsLeftToRight(char32_t c) { return U::IsLowerCase(c) || U::IsUpperCase(c) || U::IsNumber(c); }

// Step 1: the line without vowel marks; with `marks`, each kept mark is recorded at the index of
// the character it follows (a mark that opens the line goes with the first character).
std::u32string StripVowelMarks(std::u32string_view line, std::vector<std::u32string>* marks) {
  std::u32string kept;
  kept.reserve(line.size());
  bool previousWasMark = false;
  for (char32_t c : line) {
    if (!IsVowelMark(c)) {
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

bool ArabicFixerTool::IsIgnoredCharacter(char32_t c) {
  if ((U::Classes(c) & kNeutralOrLeftToRight) != 0) return true;
  if (c == U'<' || c == U'>' || c == 0x061B) return true;
  const bool presentationForm = (c >= 0xFE70 && c <= 0xFEFF) || c == 0xFB56 || c == 0xFB7A ||
                                c == 0xFB8A || c == 0xFB92 || c == 0xFB8E || c == 0xFBFC;
  return !presentationForm;
}

bool ArabicFixerTool::IsFinishingLetter(std::u32string_view letters, std::size_t i) {
  if (i == 0) return false;
  const char32_t cur = letters[i];
  const char32_t before = letters[i - 1];
  return !IsRightJoining(before) && before != U' ' && before != U'<' && before != U'>' &&
         !U::IsPunctuation(before) && cur != U' ' && cur != kHamza;
}

bool ArabicFixerTool::IsMiddleLetter(std::u32string_view letters, std::size_t i) {
  if (i == 0 || i + 1 >= letters.size()) return false;
  const char32_t cur = letters[i];
  const char32_t before = letters[i - 1];
  const char32_t after = letters[i + 1];
  return !IsRightJoining(cur) && !IsRightJoining(before) && before != U' ' && before != U'<' &&
         before != U'>' && before != U'*' && !U::IsPunctuation(before) && after != U'\r' &&
         after != U' ' && after != kHamza && !U::IsNumber(after) && !U::IsSymbol(after) &&
         !U::IsPunctuation(after);
}

bool ArabicFixerTool::IsLeadingLetter(std::u32string_view letters, std::size_t i) {
  const char32_t cur = letters[i];
  bool startsHere = i == 0;
  if (!startsHere) {
    const char32_t before = letters[i - 1];
    startsHere = IsRightJoining(before) || before == U' ' || before == U'*' || before == U'A' ||
                 before == U'<' || before == U'>' || U::IsPunctuation(before);
  }
  if (!startsHere || cur == U' ' || IsRightJoining(cur) || i + 1 >= letters.size()) return false;
  const char32_t after = letters[i + 1];
  return after != U' ' && after != kHamza && !U::IsPunctuation(after) && !U::IsNumber(after) &&
         !U::IsSymbol(after) && !U::IsLowerCase(after) && !U::IsUpperCase(after);
}

std::u32string ArabicFixerTool::FixLine(std::u32string_view line) {
  const ArabicFixerSettings settings = Settings();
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

  // Step 3: contextual forms and digits.
  char32_t prev = U' ';
  for (std::size_t i = 0; i < n; ++i) {
    bool ligature = false;
    if (origin[i] == kLamIsolated && i + 1 < n) {
      if (const char32_t base = LamAlefBase(origin[i + 1]); base != 0) {
        origin[i] = base;
        final[i + 1] = kRemoved;
        ligature = true;
      }
    }
    if (!IsIgnoredCharacter(origin[i])) {
      if (IsMiddleLetter(origin, i)) {
        final[i] = Shape(origin[i], kept[i], Form::Medial, ligature);
      } else if (IsFinishingLetter(origin, i)) {
        final[i] = Shape(origin[i], kept[i], Form::Final, ligature);
      } else if (IsLeadingLetter(origin, i)) {
        final[i] = Shape(origin[i], kept[i], Form::Initial, ligature);
      } else if (ligature) {
        final[i] = origin[i] + 2;
      }
    }
    if (ligature) {
      if (!marks.empty()) {
        marks[i] += marks[i + 1];  // the alef's marks go with the ligature
        marks[i + 1].clear();
      }
      ++i;
    }
    if (settings.useHinduNumbers && prev != U'{' && prev != U'}' && origin[i] >= U'0' && origin[i] <= U'9') {
      final[i] = 0x0660 + (origin[i] - U'0');
    }
    prev = final[i];
  }

  // Step 4: visual order, walking from the logical end. Left-to-right runs collect in `pending`
  // (each character after its marks, so that the reversal puts the marks behind it).
  std::u32string out;
  out.reserve(n + 8);
  std::u32string pending;
  const auto emit = [&](char32_t c, std::size_t i) {
    out.push_back(c);
    out += marksOf(i);
  };
  const auto hold = [&](char32_t c, std::size_t i) {
    const std::u32string_view onLetter = marksOf(i);
    pending.append(onLetter.rbegin(), onLetter.rend());
    pending.push_back(c);
  };
  const auto flush = [&] {
    out.append(pending.rbegin(), pending.rend());
    pending.clear();
  };
  for (std::size_t k = n; k-- > 0;) {
    const char32_t c = final[k];
    const bool inner = k > 0 && k + 1 < n;
    if (U::IsPunctuation(c) && inner && (U::IsPunctuation(final[k - 1]) || U::IsPunctuation(final[k + 1]))) {
      if (c != kRemoved) emit(Mirror(c, true), k);
    } else if (c == U' ' && inner && IsLeftToRight(final[k - 1]) && IsLeftToRight(final[k + 1])) {
      hold(c, k);
    } else if ((U::Classes(c) & kNeutralOrLeftToRight) != 0) {
      if (c == U'[' || c == U']') {
        emit(Mirror(c, true), k);
      } else {
        hold(Mirror(c, false), k);
      }
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0xFFFF) {
      // Outside the basic plane: a unit of its own that keeps its place in a left-to-right run.
      hold(c, k);
    } else {
      flush();
      if (c != kRemoved) emit(c, k);
    }
  }
  flush();
  return out;
}

std::string ArabicFixerTool::FixLine(std::string_view line) {
  return U::EncodeUtf8(FixLine(U::DecodeUtf8(line)));
}

}  // namespace Tavrin::Localization
