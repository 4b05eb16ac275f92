#include "platform/unicode/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace Engine::Unicode {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

std::uint32_t CategoryMask(char32_t c) {
  if (c > kMaxCodePoint) return 0;
  return U_MASK(u_charType(static_cast<UChar32>(c)));
}

}  // namespace

bool IsPunctuation(char32_t c) { return (CategoryMask(c) & U_GC_P_MASK) != 0; }
bool IsNumber(char32_t c) { return (CategoryMask(c) & U_GC_N_MASK) != 0; }
bool IsLowerCase(char32_t c) { return (CategoryMask(c) & U_GC_LL_MASK) != 0; }
bool IsUpperCase(char32_t c) { return (CategoryMask(c) & U_GC_LU_MASK) != 0; }
bool IsSymbol(char32_t c) { return (CategoryMask(c) & U_GC_S_MASK) != 0; }

bool IsWhiteSpace(char32_t c) {
  return c <= kMaxCodePoint && u_isUWhiteSpace(static_cast<UChar32>(c));
}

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
