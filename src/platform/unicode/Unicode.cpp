/*
 * Answers questions about single code points from ICU's property tables and converts between UTF-8
 * and UTF-32. The category tests go through Classes, which reads a lazily built table for the
 * basic plane and asks ICU beyond it; the bidi lookups ask ICU directly. Decoding replaces
 * malformed input and AppendUtf8 replaces values that cannot be encoded, so conversions report no
 * errors; FirstInvalidUtf8 is the call that finds them.
 */
#include "platform/unicode/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdint>

namespace Engine::Unicode {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// The general category becomes a one-bit mask, so each test against a group is a single AND. '5'
// has category Nd and yields kNumber (2). Title-case letters (Lt) set neither case bit, and white
// space comes from its own property rather than a category.
unsigned ClassesFromIcu(char32_t c) {
  if (c > kMaxCodePoint) return 0;
  const auto cp = static_cast<UChar32>(c);
  const std::uint32_t mask = U_MASK(u_charType(cp));
  unsigned classes = 0;
  if (mask & U_GC_P_MASK) classes |= kPunctuation;
  if (mask & U_GC_N_MASK) classes |= kNumber;
  if (mask & U_GC_LL_MASK) classes |= kLowerCase;
  if (mask & U_GC_LU_MASK) classes |= kUpperCase;
  if (mask & U_GC_S_MASK) classes |= kSymbol;
  if (u_isUWhiteSpace(cp)) classes |= kWhiteSpace;
  return classes;
}

// 64 KiB, immutable once built.
const std::array<std::uint8_t, 0x10000>& BasicPlaneClasses() {
  // A function-local static is initialised once even when several threads arrive together; later
  // calls only read it.
  static const auto table = [] {
    std::array<std::uint8_t, 0x10000> built{};
    // The six class bits add up to at most 63, so narrowing to a byte loses nothing; a class
    // beyond the eighth bit would need a wider table.
    for (char32_t c = 0; c < 0x10000; ++c) built[c] = static_cast<std::uint8_t>(ClassesFromIcu(c));
    return built;
  }();
  return table;
}

}  // namespace

unsigned Classes(char32_t c) { return c < 0x10000 ? BasicPlaneClasses()[c] : ClassesFromIcu(c); }

bool IsPunctuation(char32_t c) { return (Classes(c) & kPunctuation) != 0; }
bool IsNumber(char32_t c) { return (Classes(c) & kNumber) != 0; }
bool IsLowerCase(char32_t c) { return (Classes(c) & kLowerCase) != 0; }
bool IsUpperCase(char32_t c) { return (Classes(c) & kUpperCase) != 0; }
bool IsSymbol(char32_t c) { return (Classes(c) & kSymbol) != 0; }
bool IsWhiteSpace(char32_t c) { return (Classes(c) & kWhiteSpace) != 0; }

// Translates ICU's constants one by one instead of casting, so the order of BidiClass does not
// depend on ICU's numbering.
BidiClass BidiClassOf(char32_t c) {
  if (c > kMaxCodePoint) return BidiClass::ON;
  switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_LEFT_TO_RIGHT: return BidiClass::L;
    case U_RIGHT_TO_LEFT: return BidiClass::R;
    case U_RIGHT_TO_LEFT_ARABIC: return BidiClass::AL;
    case U_EUROPEAN_NUMBER: return BidiClass::EN;
    case U_EUROPEAN_NUMBER_SEPARATOR: return BidiClass::ES;
    case U_EUROPEAN_NUMBER_TERMINATOR: return BidiClass::ET;
    case U_ARABIC_NUMBER: return BidiClass::AN;
    case U_COMMON_NUMBER_SEPARATOR: return BidiClass::CS;
    case U_DIR_NON_SPACING_MARK: return BidiClass::NSM;
    case U_BOUNDARY_NEUTRAL: return BidiClass::BN;
    case U_BLOCK_SEPARATOR: return BidiClass::B;
    case U_SEGMENT_SEPARATOR: return BidiClass::S;
    case U_WHITE_SPACE_NEUTRAL: return BidiClass::WS;
    case U_LEFT_TO_RIGHT_EMBEDDING: return BidiClass::LRE;
    case U_LEFT_TO_RIGHT_OVERRIDE: return BidiClass::LRO;
    case U_RIGHT_TO_LEFT_EMBEDDING: return BidiClass::RLE;
    case U_RIGHT_TO_LEFT_OVERRIDE: return BidiClass::RLO;
    case U_POP_DIRECTIONAL_FORMAT: return BidiClass::PDF;
    case U_LEFT_TO_RIGHT_ISOLATE: return BidiClass::LRI;
    case U_RIGHT_TO_LEFT_ISOLATE: return BidiClass::RLI;
    case U_FIRST_STRONG_ISOLATE: return BidiClass::FSI;
    case U_POP_DIRECTIONAL_ISOLATE: return BidiClass::PDI;
    default: return BidiClass::ON;
  }
}

char32_t MirroredOf(char32_t c) {
  if (c > kMaxCodePoint) return c;
  return static_cast<char32_t>(u_charMirror(static_cast<UChar32>(c)));
}

PairedBracket PairedBracketOf(char32_t c) {
  if (c > kMaxCodePoint) return {};
  const auto cp = static_cast<UChar32>(c);
  switch (u_getIntPropertyValue(cp, UCHAR_BIDI_PAIRED_BRACKET_TYPE)) {
    case U_BPT_OPEN: return {BracketType::Open, static_cast<char32_t>(u_getBidiPairedBracket(cp))};
    case U_BPT_CLOSE: return {BracketType::Close, static_cast<char32_t>(u_getBidiPairedBracket(cp))};
    default: return {};
  }
}

std::string CodePointName(char32_t c) {
  // Room for "U+", the eight hex digits of the largest 32-bit value and the terminator: 11 bytes
  // at most.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

std::string CodePointNames(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (!out.empty()) out.push_back(' ');
    out += CodePointName(c);
  }
  return out;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each decoded character uses up at least one byte, so the byte count is enough capacity.
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT_OR_FFFD(bytes, i, length, c);
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

std::size_t FirstInvalidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // ICU walks int32 offsets: a text longer than that is reported invalid where the walk stops.
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
  std::int32_t i = 0;
  while (i < length) {
    // U8_NEXT moves `i` past the bad bytes, so the start is kept for the answer. For 'a' followed
    // by a lone 0xC3, the second step starts at 1, gets a negative `c`, and 1 is returned.
    const std::int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return static_cast<std::size_t>(start);
  }
  return static_cast<std::size_t>(length) == text.size() ? std::string_view::npos : static_cast<std::size_t>(length);
}

// The lead byte's high bits announce the sequence length and each following byte carries six bits.
// U+0434 is below 0x800: 0x434 >> 6 is 0x10, giving 0xD0, and the low bits 0x34 give 0xB4.
void AppendUtf8(std::string& out, char32_t c) {
  if (c > kMaxCodePoint || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::string ToUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The mapping is one character to one, so 'ß' stays as it is rather than becoming "SS"; the byte
  // length may still change.
  for (char32_t c : DecodeUtf8(text)) AppendUtf8(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))));
  return out;
}

}  // namespace Engine::Unicode
