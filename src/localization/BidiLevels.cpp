#include "localization/BidiLevels.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Tavrin::Localization {
namespace {

using Engine::Unicode::BidiClass;
using Engine::Unicode::BracketType;

// The paragraph is right to left, so the start and the end of the line count as R.
constexpr BidiClass kEmbedding = BidiClass::R;
// Brackets nested deeper than this end the pairing, as the algorithm prescribes.
constexpr std::size_t kMaxBracketDepth = 63;

bool RemovedBeforeResolving(BidiClass c) {
  switch (c) {
    case BidiClass::BN: case BidiClass::LRE: case BidiClass::LRO: case BidiClass::RLE: case BidiClass::RLO:
    case BidiClass::PDF: case BidiClass::LRI: case BidiClass::RLI: case BidiClass::FSI: case BidiClass::PDI:
      return true;
    default:
      return false;
  }
}

bool IsNeutral(BidiClass c) {
  return c == BidiClass::B || c == BidiClass::S || c == BidiClass::WS || c == BidiClass::ON;
}

// The direction a resolved type gives its neutral neighbours: numbers count as right to left.
// ON for a type that gives none.
BidiClass Direction(BidiClass c) {
  switch (c) {
    case BidiClass::L: return BidiClass::L;
    case BidiClass::R: case BidiClass::AL: case BidiClass::EN: case BidiClass::AN: return BidiClass::R;
    default: return BidiClass::ON;
  }
}

// Two code points of the angle brackets are canonically equivalent to the CJK ones.
char32_t CanonicalBracket(char32_t c) {
  if (c == 0x2329) return 0x3008;
  if (c == 0x232A) return 0x3009;
  return c;
}

// The working state: the characters that take part (all but boundary neutrals), their classes as
// given and as resolved so far.
struct Run {
  std::vector<std::size_t> at;
  std::vector<BidiClass> given;
  std::vector<BidiClass> type;
};

void ResolveWeakTypes(std::vector<BidiClass>& t) {
  const std::size_t m = t.size();
  // W1: a non-spacing mark takes the type of what it follows.
  for (std::size_t k = 0; k < m; ++k) {
    if (t[k] == BidiClass::NSM) t[k] = k == 0 ? kEmbedding : t[k - 1];
  }
  // W2, W3: a European number in Arabic context is an Arabic number; Arabic letters are R.
  BidiClass strong = kEmbedding;
  for (BidiClass& c : t) {
    if (c == BidiClass::L || c == BidiClass::R || c == BidiClass::AL) strong = c;
    if (c == BidiClass::EN && strong == BidiClass::AL) c = BidiClass::AN;
  }
  for (BidiClass& c : t) {
    if (c == BidiClass::AL) c = BidiClass::R;
  }
  // W4: one separator between two numbers of a kind joins them.
  for (std::size_t k = 1; k + 1 < m; ++k) {
    const BidiClass before = t[k - 1];
    const BidiClass after = t[k + 1];
    if ((t[k] == BidiClass::ES || t[k] == BidiClass::CS) && before == BidiClass::EN && after == BidiClass::EN) {
      t[k] = BidiClass::EN;
    } else if (t[k] == BidiClass::CS && before == BidiClass::AN && after == BidiClass::AN) {
      t[k] = BidiClass::AN;
    }
  }
  // W5: terminators next to a European number belong to it.
  for (std::size_t k = 0; k < m;) {
    if (t[k] != BidiClass::ET) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < m && t[end] == BidiClass::ET) ++end;
    if ((k > 0 && t[k - 1] == BidiClass::EN) || (end < m && t[end] == BidiClass::EN)) {
      std::fill(t.begin() + static_cast<std::ptrdiff_t>(k), t.begin() + static_cast<std::ptrdiff_t>(end), BidiClass::EN);
    }
    k = end;
  }
  // W6: the separators and terminators left over are neutral.
  for (BidiClass& c : t) {
    if (c == BidiClass::ES || c == BidiClass::ET || c == BidiClass::CS) c = BidiClass::ON;
  }
  // W7: a European number in left-to-right context is L.
  strong = kEmbedding;
  for (BidiClass& c : t) {
    if (c == BidiClass::L || c == BidiClass::R) strong = c;
    if (c == BidiClass::EN && strong == BidiClass::L) c = BidiClass::L;
  }
}

struct BracketPair {
  std::size_t open;
  std::size_t close;
};

// BD16: the bracket pairs among the neutrals, in order of their opening brackets.
std::vector<BracketPair> FindBracketPairs(std::u32string_view text, const Run& run) {
  struct Opening {
    char32_t closer;
    std::size_t at;
  };
  std::vector<Opening> stack;
  std::vector<BracketPair> pairs;
  for (std::size_t k = 0; k < run.type.size(); ++k) {
    if (run.type[k] != BidiClass::ON) continue;
    const char32_t c = text[run.at[k]];
    const Engine::Unicode::PairedBracket bracket = Engine::Unicode::PairedBracketOf(c);
    if (bracket.type == BracketType::Open) {
      if (stack.size() == kMaxBracketDepth) break;
      stack.push_back({CanonicalBracket(bracket.pair), k});
    } else if (bracket.type == BracketType::Close) {
      const char32_t closer = CanonicalBracket(c);
      for (std::size_t s = stack.size(); s-- > 0;) {
        if (stack[s].closer != closer) continue;
        pairs.push_back({stack[s].at, k});
        stack.resize(s);
        break;
      }
    }
  }
  std::sort(pairs.begin(), pairs.end(), [](const BracketPair& a, const BracketPair& b) { return a.open < b.open; });
  return pairs;
}

// N0: a bracket pair takes the paragraph's direction when the text inside has it, else the other
// direction when the text inside and the text before both have that.
void ResolveBrackets(std::u32string_view text, Run& run) {
  std::vector<BidiClass>& t = run.type;
  for (const BracketPair& pair : FindBracketPairs(text, run)) {
    bool inside = false;
    bool insideOpposite = false;
    for (std::size_t k = pair.open + 1; k < pair.close && !inside; ++k) {
      const BidiClass d = Direction(t[k]);
      inside = d == kEmbedding;
      insideOpposite = insideOpposite || d == BidiClass::L;
    }
    if (!inside && !insideOpposite) continue;
    BidiClass resolved = kEmbedding;
    if (!inside) {
      BidiClass before = kEmbedding;
      for (std::size_t k = pair.open; k-- > 0;) {
        if (const BidiClass d = Direction(t[k]); d != BidiClass::ON) {
          before = d;
          break;
        }
      }
      resolved = before;
    }
    for (const std::size_t bracket : {pair.open, pair.close}) {
      t[bracket] = resolved;
      // Marks on a bracket follow it.
      for (std::size_t k = bracket + 1; k < t.size() && run.given[k] == BidiClass::NSM; ++k) t[k] = resolved;
    }
  }
}

// N1, N2: neutrals between two stretches of one direction take it, the others the paragraph's.
void ResolveNeutrals(std::vector<BidiClass>& t) {
  const std::size_t m = t.size();
  for (std::size_t k = 0; k < m;) {
    if (!IsNeutral(t[k])) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < m && IsNeutral(t[end])) ++end;
    const BidiClass before = k > 0 ? Direction(t[k - 1]) : kEmbedding;
    const BidiClass after = end < m ? Direction(t[end]) : kEmbedding;
    const BidiClass resolved = before == after ? before : kEmbedding;
    std::fill(t.begin() + static_cast<std::ptrdiff_t>(k), t.begin() + static_cast<std::ptrdiff_t>(end), resolved);
    k = end;
  }
}

}  // namespace

void ResolveRightToLeftLevels(std::u32string_view text, std::span<const BidiClass> classes,
                              std::span<std::uint8_t> levels) {
  const std::size_t n = classes.size();
  Run run;
  run.at.reserve(n);
  run.given.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (RemovedBeforeResolving(classes[i])) continue;
    run.at.push_back(i);
    run.given.push_back(classes[i]);
  }
  run.type = run.given;
  ResolveWeakTypes(run.type);
  ResolveBrackets(text, run);
  ResolveNeutrals(run.type);

  // I2: at the paragraph's odd level, everything but R goes one level up. A boundary neutral takes
  // the level of what precedes it.
  std::size_t next = 0;
  std::uint8_t level = kRightToLeftLevel;
  for (std::size_t i = 0; i < n; ++i) {
    if (next < run.at.size() && run.at[next] == i) {
      level = run.type[next] == BidiClass::R ? kRightToLeftLevel : kLeftToRightLevel;
      ++next;
    }
    levels[i] = level;
  }
  // L1: separators, and the white space before them or at the end of the line, are at the
  // paragraph's level.
  bool reset = true;
  for (std::size_t i = n; i-- > 0;) {
    const BidiClass c = classes[i];
    if (c == BidiClass::S || c == BidiClass::B) {
      levels[i] = kRightToLeftLevel;
      reset = true;
    } else if (c == BidiClass::WS || RemovedBeforeResolving(c)) {
      if (reset) levels[i] = kRightToLeftLevel;
    } else {
      reset = false;
    }
  }
}

}  // namespace Tavrin::Localization
