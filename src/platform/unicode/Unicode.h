#pragma once
// Character properties and UTF-8 conversion. The category tests follow the standard Unicode general
// categories (the tables come from ICU): a code point outside the Unicode range, or one not assigned
// yet, answers false to every test.
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Unicode {

// The classes below as bits of one answer, for callers that ask several questions about one
// character.
enum CharClass : unsigned {
  kPunctuation = 1u << 0,
  kNumber = 1u << 1,
  kLowerCase = 1u << 2,
  kUpperCase = 1u << 3,
  kSymbol = 1u << 4,
  kWhiteSpace = 1u << 5,
};
// A table lookup for the basic plane (built on first use), ICU beyond it.
unsigned Classes(char32_t c);

// Pc, Pd, Ps, Pe, Pi, Pf, Po.
bool IsPunctuation(char32_t c);
// Nd, Nl, No.
bool IsNumber(char32_t c);
// Ll.
bool IsLowerCase(char32_t c);
// Lu.
bool IsUpperCase(char32_t c);
// Sm, Sc, Sk, So.
bool IsSymbol(char32_t c);
// The White_Space property (spaces, tabs, line breaks, no-break and ideographic spaces).
bool IsWhiteSpace(char32_t c);

// Bidirectional character types (the Bidi_Class property), named as the bidi algorithm names them.
// A value that is no code point is an other neutral.
enum class BidiClass : std::uint8_t {
  L, R, AL,                                  // strong
  EN, ES, ET, AN, CS, NSM, BN,               // weak
  B, S, WS, ON,                              // neutral
  LRE, LRO, RLE, RLO, PDF, LRI, RLI, FSI, PDI,  // explicit formatting
};
BidiClass BidiClassOf(char32_t c);

// The Bidi_Mirroring_Glyph of `c` (the character drawn for it in right-to-left text), or `c` itself.
char32_t MirroredOf(char32_t c);

// Bidi_Paired_Bracket_Type and Bidi_Paired_Bracket: "(" opens and pairs with ")".
enum class BracketType : std::uint8_t { None, Open, Close };
struct PairedBracket {
  BracketType type = BracketType::None;
  char32_t pair = 0;  // the other bracket of the pair, when `type` is not None
};
PairedBracket PairedBracketOf(char32_t c);

// "U+0628" (four hex digits at least), for messages that name a character.
std::string CodePointName(char32_t c);
// Every code point of `text` so named, separated by spaces.
std::string CodePointNames(std::u32string_view text);

// Invalid or truncated sequences (and encoded surrogates) become U+FFFD, one per maximal invalid
// subsequence, so any byte string decodes.
std::u32string DecodeUtf8(std::string_view text);
// The byte offset of the first invalid or truncated sequence (or encoded surrogate), or npos when
// the whole text is well-formed UTF-8.
std::size_t FirstInvalidUtf8(std::string_view text);
// Code points above U+10FFFF and surrogates are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(std::u32string_view text);

// Each character's simple upper-case mapping ("день" → "ДЕНЬ"); scripts without case pass as they are.
std::string ToUpper(std::string_view text);

}  // namespace Engine::Unicode
