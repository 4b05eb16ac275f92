/*
 * Builds a fixed lookup from Arabic letters to their isolated presentation forms and answers
 * queries from it. The constructor takes one list of pairs and derives from it a directly indexed
 * block, a short list for letters outside that block, and a set of flags marking the isolated
 * forms. Convert tries the block first and the short list only for code points beyond it. Nothing
 * changes after construction, so the one shared instance can be read from anywhere.
 */
#include "localization/ArabicTable.h"

namespace Tavrin::Localization {
namespace {

constexpr ArabicMapping Map(GeneralArabicLetters from, IsolatedArabicLetters to) {
  return {static_cast<int>(from), static_cast<int>(to)};
}

}  // namespace

// The number of pairs must equal the size of mappings_ in the header. With fewer, the rest would
// be {0, 0}, and the flag index computed from such an entry would fall outside isolated_. Several
// letters may share a form: U+0649, U+06CC and U+FBFD all map to U+FBFC, so the table cannot be
// inverted.
ArabicTable::ArabicTable()
    : mappings_{{
          Map(GeneralArabicLetters::Hamza, IsolatedArabicLetters::Hamza),
          Map(GeneralArabicLetters::Alef, IsolatedArabicLetters::Alef),
          Map(GeneralArabicLetters::AlefHamza, IsolatedArabicLetters::AlefHamza),
          Map(GeneralArabicLetters::WawHamza, IsolatedArabicLetters::WawHamza),
          Map(GeneralArabicLetters::AlefMaksoor, IsolatedArabicLetters::AlefMaksoor),
          Map(GeneralArabicLetters::AlefMagsora, IsolatedArabicLetters::AlefMaksora),
          Map(GeneralArabicLetters::HamzaNabera, IsolatedArabicLetters::HamzaNabera),
          Map(GeneralArabicLetters::Ba, IsolatedArabicLetters::Ba),
          Map(GeneralArabicLetters::Ta, IsolatedArabicLetters::Ta),
          Map(GeneralArabicLetters::Tha2, IsolatedArabicLetters::Tha2),
          Map(GeneralArabicLetters::Jeem, IsolatedArabicLetters::Jeem),
          Map(GeneralArabicLetters::H7aa, IsolatedArabicLetters::H7aa),
          Map(GeneralArabicLetters::Khaa2, IsolatedArabicLetters::Khaa2),
          Map(GeneralArabicLetters::Dal, IsolatedArabicLetters::Dal),
          Map(GeneralArabicLetters::Thal, IsolatedArabicLetters::Thal),
          Map(GeneralArabicLetters::Ra2, IsolatedArabicLetters::Ra2),
          Map(GeneralArabicLetters::Zeen, IsolatedArabicLetters::Zeen),
          Map(GeneralArabicLetters::Seen, IsolatedArabicLetters::Seen),
          Map(GeneralArabicLetters::Sheen, IsolatedArabicLetters::Sheen),
          Map(GeneralArabicLetters::S9a, IsolatedArabicLetters::S9a),
          Map(GeneralArabicLetters::Dha, IsolatedArabicLetters::Dha),
          Map(GeneralArabicLetters::T6a, IsolatedArabicLetters::T6a),
          Map(GeneralArabicLetters::T6ha, IsolatedArabicLetters::T6ha),
          Map(GeneralArabicLetters::Ain, IsolatedArabicLetters::Ain),
          Map(GeneralArabicLetters::Gain, IsolatedArabicLetters::Gain),
          Map(GeneralArabicLetters::Fa, IsolatedArabicLetters::Fa),
          Map(GeneralArabicLetters::Gaf, IsolatedArabicLetters::Gaf),
          Map(GeneralArabicLetters::Kaf, IsolatedArabicLetters::Kaf),
          Map(GeneralArabicLetters::Lam, IsolatedArabicLetters::Lam),
          Map(GeneralArabicLetters::Meem, IsolatedArabicLetters::Meem),
          Map(GeneralArabicLetters::Noon, IsolatedArabicLetters::Noon),
          Map(GeneralArabicLetters::Ha, IsolatedArabicLetters::Ha),
          Map(GeneralArabicLetters::Waw, IsolatedArabicLetters::Waw),
          Map(GeneralArabicLetters::Ya1, IsolatedArabicLetters::Ya),
          Map(GeneralArabicLetters::Ya3, IsolatedArabicLetters::Ya),
          Map(GeneralArabicLetters::AlefMad, IsolatedArabicLetters::AlefMad),
          Map(GeneralArabicLetters::TaMarboota, IsolatedArabicLetters::TaMarboota),
          Map(GeneralArabicLetters::PersianPe, IsolatedArabicLetters::PersianPe),
          Map(GeneralArabicLetters::PersianChe, IsolatedArabicLetters::PersianChe),
          Map(GeneralArabicLetters::PersianZe, IsolatedArabicLetters::PersianZe),
          Map(GeneralArabicLetters::PersianGaf, IsolatedArabicLetters::PersianGaf),
          Map(GeneralArabicLetters::PersianGaf2, IsolatedArabicLetters::PersianGaf2),
      }} {
  // Filled backwards so that the first pair for a code point wins, as a linear search would.
  for (auto it = mappings_.rbegin(); it != mappings_.rend(); ++it) {
    // U+0628 gives offset 0x28, so block_[0x28] holds 0xFE8F.
    const int offset = it->from - kBlockStart;
    if (offset >= 0 && offset < static_cast<int>(block_.size())) block_[offset] = it->to;
  }
  for (const ArabicMapping& mapping : mappings_) {
    const int offset = mapping.from - kBlockStart;
    // Of the present pairs only U+FBFD lands here, which leaves outsideCount_ at 1. outside_ is as
    // large as mappings_, so it cannot overflow.
    if (offset < 0 || offset >= static_cast<int>(block_.size())) outside_[outsideCount_++] = mapping;
    // A new form must lie in U+FB00 … U+FEFF, since the index is not checked here. U+FE8F sets
    // flag 0x38F.
    isolated_[static_cast<std::size_t>(mapping.to - kFormsStart)] = true;
  }
}

// The static local is initialised once even when several threads make the first call together, and
// the reference stays valid until the program ends.
const ArabicTable& ArabicTable::ArabicMapper() {
  static const ArabicTable table;  // immutable, so nothing to reset between runs
  return table;
}

int ArabicTable::Convert(int c) const {
  // Compared before subtracting, so that any int (a code point far outside Unicode) is safe.
  if (c >= kBlockStart && c < kBlockStart + static_cast<int>(block_.size())) {
    const int to = block_[static_cast<std::size_t>(c - kBlockStart)];
    // Zero marks a code point in the block that is no known letter: U+0640 finds 0 and comes back
    // as U+0640. Callers can thus pass any character and detect an unknown one by its unchanged
    // value.
    return to != 0 ? to : c;
  }
  for (std::size_t i = 0; i < outsideCount_; ++i) {
    if (outside_[i].from == c) return outside_[i].to;
  }
  return c;
}

}  // namespace Tavrin::Localization
