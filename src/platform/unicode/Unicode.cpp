#include "platform/unicode/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>

namespace Engine::Unicode {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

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
  static const auto table = [] {
    std::array<std::uint8_t, 0x10000> built{};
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

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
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

}  // namespace Engine::Unicode
