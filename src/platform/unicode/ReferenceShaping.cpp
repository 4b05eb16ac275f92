#include "platform/unicode/ReferenceShaping.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/ushape.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine::Unicode {
namespace {

// The characters to order as numbers are replaced, for ICU, by private-use code points of plane 16
// that the class callback below declares European digits; after ordering they are put back.
constexpr UChar32 kFirstStandIn = 0x100000;
constexpr UChar32 kLastStandIn = 0x10FFFD;

struct BidiCloser {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

UCharDirection U_CALLCONV OrderStandInsAsNumbers(const void* /*context*/, UChar32 c) {
  return c >= kFirstStandIn && c <= kLastStandIn ? U_EUROPEAN_NUMBER : u_charDirection(c);
}

// Surrogates must go too: a lone one appended to the UTF-16 text could pair up with its neighbour.
UChar32 ValidCodePoint(char32_t c) {
  return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : static_cast<UChar32>(c);
}

}  // namespace

std::optional<std::u32string> ReferenceRightToLeftLine(std::u32string_view logical,
                                                       std::span<const std::size_t> orderedAsNumber) {
  std::vector<bool> asNumber(logical.size(), false);
  for (std::size_t at : orderedAsNumber) {
    if (at < logical.size()) asNumber[at] = true;
  }
  // Each distinct character ordered as a number gets one stand-in.
  std::vector<UChar32> replaced;
  std::vector<UChar> text;
  text.reserve(logical.size() + 8);
  for (std::size_t i = 0; i < logical.size(); ++i) {
    UChar32 c = ValidCodePoint(logical[i]);
    if (asNumber[i]) {
      auto found = std::find(replaced.begin(), replaced.end(), c);
      if (found == replaced.end() && replaced.size() <= static_cast<std::size_t>(kLastStandIn - kFirstStandIn)) {
        found = replaced.insert(replaced.end(), c);
      }
      if (found != replaced.end()) c = kFirstStandIn + static_cast<UChar32>(found - replaced.begin());
    }
    UChar units[2];
    std::int32_t length = 0;
    U16_APPEND_UNSAFE(units, length, c);
    text.insert(text.end(), units, units + length);
  }
  const auto length = static_cast<std::int32_t>(text.size());

  // Letter shaping never lengthens a line (a lam-alef pair shrinks to one ligature).
  UErrorCode error = U_ZERO_ERROR;
  std::vector<UChar> shaped(text.size() + 1);
  const std::int32_t shapedLength =
      u_shapeArabic(text.data(), length, shaped.data(), static_cast<std::int32_t>(shaped.size()),
                    U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK, &error);
  if (U_FAILURE(error)) return std::nullopt;

  const std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
  if (!bidi) return std::nullopt;
  // The callback must be set before ubidi_setPara, which is where the classes are read. These ICU
  // calls do nothing once `error` holds a failure, so one check after the last covers all three.
  ubidi_setClassCallback(bidi.get(), OrderStandInsAsNumbers, nullptr, nullptr, nullptr, &error);
  ubidi_setPara(bidi.get(), shaped.data(), shapedLength, UBIDI_RTL, nullptr, &error);
  std::vector<UChar> visual(static_cast<std::size_t>(shapedLength) + 1);
  const std::int32_t visualLength =
      ubidi_writeReordered(bidi.get(), visual.data(), static_cast<std::int32_t>(visual.size()),
                           UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &error);
  if (U_FAILURE(error)) return std::nullopt;

  std::u32string out;
  out.reserve(static_cast<std::size_t>(visualLength));
  for (std::int32_t i = 0; i < visualLength;) {
    UChar32 c;
    U16_NEXT(visual.data(), i, visualLength, c);
    if (c >= kFirstStandIn && c - kFirstStandIn < static_cast<UChar32>(replaced.size())) c = replaced[c - kFirstStandIn];
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

}  // namespace Engine::Unicode
