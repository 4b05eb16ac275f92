#pragma once
// The embedding levels of one line of a right-to-left paragraph by the Unicode bidirectional
// algorithm (weak types, paired brackets, neutrals, implicit levels, and the reset of separators and
// trailing white space), for a shaper that then reverses the line for a left-to-right display.
// Explicit embeddings, overrides and isolates are not honoured: their controls count as boundary
// neutrals, as does anything of class BN.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/unicode/Unicode.h"

namespace Tavrin::Localization {

inline constexpr std::uint8_t kRightToLeftLevel = 1;
inline constexpr std::uint8_t kLeftToRightLevel = 2;

// `classes[i]` is the bidi class to use for `text[i]` (a caller may order some characters as
// another class); `text` is read only to pair brackets. Fills `levels[i]` with kRightToLeftLevel or
// kLeftToRightLevel. All three have the same size.
void ResolveRightToLeftLevels(std::u32string_view text, std::span<const Engine::Unicode::BidiClass> classes,
                              std::span<std::uint8_t> levels);

}  // namespace Tavrin::Localization
