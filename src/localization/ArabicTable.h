#pragma once
// The Arabic letters the shaper knows, each mapped to its isolated presentation form. Every isolated
// form F of this table is followed in Unicode by its final (F+1), initial (F+2) and medial (F+3)
// forms, where the letter has them.
#include <array>
#include <cstddef>
#include <span>

namespace Tavrin::Localization {

// Letters by their base code point.
enum class GeneralArabicLetters : int {
  Hamza = 0x0621,
  Alef = 0x0627,
  AlefHamza = 0x0623,
  WawHamza = 0x0624,
  AlefMaksoor = 0x0625,
  AlefMagsora = 0x0649,
  Ya2 = 0x0649,
  HamzaNabera = 0x0626,
  Ba = 0x0628,
  Ta = 0x062A,
  Tha2 = 0x062B,
  Jeem = 0x062C,
  H7aa = 0x062D,
  Khaa2 = 0x062E,
  Dal = 0x062F,
  Thal = 0x0630,
  Ra2 = 0x0631,
  Zeen = 0x0632,
  Seen = 0x0633,
  Sheen = 0x0634,
  S9a = 0x0635,
  Dha = 0x0636,
  T6a = 0x0637,
  T6ha = 0x0638,
  Ain = 0x0639,
  Gain = 0x063A,
  Fa = 0x0641,
  Gaf = 0x0642,
  Kaf = 0x0643,
  Lam = 0x0644,
  Meem = 0x0645,
  Noon = 0x0646,
  Ha = 0x0647,
  Waw = 0x0648,
  Ya1 = 0xFBFD,
  Ya3 = 0x06CC,
  AlefMad = 0x0622,
  TaMarboota = 0x0629,
  PersianPe = 0x067E,
  PersianChe = 0x0686,
  PersianZe = 0x0698,
  PersianGaf = 0x06AF,
  PersianGaf2 = 0x06A9,
};

// The same letters by their isolated presentation form.
enum class IsolatedArabicLetters : int {
  Hamza = 0xFE80,
  Alef = 0xFE8D,
  AlefHamza = 0xFE83,
  WawHamza = 0xFE85,
  AlefMaksoor = 0xFE87,
  AlefMaksora = 0xFBFC,
  Ya = 0xFBFC,
  HamzaNabera = 0xFE89,
  Ba = 0xFE8F,
  Ta = 0xFE95,
  Tha2 = 0xFE99,
  Jeem = 0xFE9D,
  H7aa = 0xFEA1,
  Khaa2 = 0xFEA5,
  Dal = 0xFEA9,
  Thal = 0xFEAB,
  Ra2 = 0xFEAD,
  Zeen = 0xFEAF,
  Seen = 0xFEB1,
  Sheen = 0xFEB5,
  S9a = 0xFEB9,
  Dha = 0xFEBD,
  T6a = 0xFEC1,
  T6ha = 0xFEC5,
  Ain = 0xFEC9,
  Gain = 0xFECD,
  Fa = 0xFED1,
  Gaf = 0xFED5,
  Kaf = 0xFED9,
  Lam = 0xFEDD,
  Meem = 0xFEE1,
  Noon = 0xFEE5,
  Ha = 0xFEE9,
  Waw = 0xFEED,
  AlefMad = 0xFE81,
  TaMarboota = 0xFE93,
  PersianPe = 0xFB56,
  PersianChe = 0xFB7A,
  PersianZe = 0xFB8A,
  PersianGaf = 0xFB92,
  PersianGaf2 = 0xFB8E,
};

struct ArabicMapping {
  int from;
  int to;
};

class ArabicTable {
 public:
  // The single table, built on first use.
  static const ArabicTable& ArabicMapper();

  // The isolated form of a known letter; any other code point unchanged.
  int Convert(int c) const;
  std::span<const ArabicMapping> Mappings() const { return mappings_; }
  // Whether `c` is the isolated form of a letter of the table (the `to` of a pair).
  bool IsIsolatedForm(int c) const {
    return c >= kFormsStart && c < kFormsStart + static_cast<int>(isolated_.size()) &&
           isolated_[static_cast<std::size_t>(c - kFormsStart)];
  }

 private:
  ArabicTable();

  static constexpr int kBlockStart = 0x0600;
  static constexpr int kFormsStart = 0xFB00;  // every isolated form lies in U+FB00 … U+FEFF
  std::array<ArabicMapping, 42> mappings_;
  // Convert() for U+0600 … U+06FF, where all but one of the letters live (0 = not a letter).
  std::array<int, 256> block_{};
  // The pairs outside that block, in table order.
  std::array<ArabicMapping, 42> outside_{};
  std::size_t outsideCount_ = 0;
  std::array<bool, 0x400> isolated_{};
};

}  // namespace Tavrin::Localization
