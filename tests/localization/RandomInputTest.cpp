// Arbitrary text never crashes or hangs the table reader or the Arabic shaper, and what they promise
// holds for every input. Seeded, so a failure repeats; the sanitizer build runs these too.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "localization/ArabicFixer.h"
#include "localization/ArabicFixerTool.h"
#include "localization/CsvParser.h"
#include "platform/unicode/Unicode.h"

namespace {

using Tavrin::DesignPatterns::CsvParser;
using namespace Tavrin::Localization;
namespace U = Engine::Unicode;

constexpr int kIterations = 3000;

std::u32string RandomText(std::mt19937& rng, std::u32string_view alphabet, std::size_t maxLength) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::u32string text(length(rng), U' ');
  for (char32_t& c : text) c = alphabet[pick(rng)];
  return text;
}

std::string RandomBytes(std::mt19937& rng, std::size_t maxLength) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text(length(rng), '\0');
  for (char& c : text) c = static_cast<char>(byte(rng));
  return text;
}

// Letters of every joining kind, marks, digits, placeholders, brackets, Latin, line breaks, and
// code points that take special paths (the ligature marker, a BOM, a presentation form, a plane-1
// symbol).
constexpr std::u32string_view kArabicAlphabet =
    U"\u0621\u0622\u0623\u0625\u0627\u0628\u062A\u062F\u0629\u0644\u0645\u0648\u064A\u06CC\u0649"
    U"\u064B\u064E\u0650\u0651\u0652\uFC60\u0660\u0663\u06F5\u200C\u0640\u061B\u061F"
    U"0123{}[]()<>*!.,: \r\nAbz\uFFFF\uFEFF\uFE91\uFEFB\U0001F600\u00A0";

bool IsVowelMark(char32_t c) { return (c >= 0x064B && c <= 0x0653) || (c >= 0xFC60 && c <= 0xFC62); }

TEST(RandomInput, ShaperKeepsItsPromises) {
  std::mt19937 rng(20240611);
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    const std::u32string line = RandomText(rng, kArabicAlphabet, 120);
    const std::u32string shaped = ArabicFixerTool::FixLine(line);
    const std::size_t kept = static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char32_t c) {
      return !IsVowelMark(c) && c != 0xFFFF;
    }));
    ASSERT_LE(shaped.size(), kept) << iteration;  // a lam-alef pair shrinks, nothing grows
    for (char32_t c : shaped) {
      ASSERT_FALSE(IsVowelMark(c)) << iteration;
      ASSERT_NE(c, char32_t{0xFFFF}) << iteration;
      ASSERT_LE(c, char32_t{0x10FFFF}) << iteration;
    }
    // Latin letters are neither changed nor lost, nor are braces (one may be drawn as the other,
    // mirrored in right-to-left text).
    const auto count = [](std::u32string_view text, std::u32string_view of) {
      return std::count_if(text.begin(), text.end(), [&](char32_t c) { return of.find(c) != of.npos; });
    };
    for (std::u32string_view kept : {U"A", U"b", U"z", U"*", U"{}"}) {
      ASSERT_EQ(count(shaped, kept), count(line, kept)) << iteration;
    }
  }
}

TEST(RandomInput, FixAcceptsAnyBytes) {
  std::mt19937 rng(7);
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    const std::string text = iteration % 2 == 0 ? RandomBytes(rng, 200)
                                                : U::EncodeUtf8(RandomText(rng, kArabicAlphabet, 200));
    const std::u32string fixed = U::DecodeUtf8(ArabicFixer::Fix(text));
    for (char32_t c : fixed) {
      ASSERT_FALSE(c >= 0x0660 && c <= 0x0669) << iteration;
      ASSERT_NE(c, char32_t{0x200C}) << iteration;
      ASSERT_NE(c, char32_t{0x064A}) << iteration;
    }
    // A "\r\n" pair is one line break, written as "\n"; only a lone "\r" stays in its line.
    bool loneCr = false;
    for (std::size_t i = text.find('\r'); i != std::string::npos; i = text.find('\r', i + 1)) {
      if (i + 1 >= text.size() || text[i + 1] != '\n') loneCr = true;
    }
    if (!loneCr) {
      ASSERT_EQ(std::count(fixed.begin(), fixed.end(), U'\r'), 0) << iteration;
    }
    // Tags are gone: no "[" survives (a "]" may, mirrored as "[" only if it had no opening one,
    // which the source text then shows too).
    if (text.find(']') == std::string::npos) {
      ASSERT_EQ(std::count(fixed.begin(), fixed.end(), U'['), 0) << iteration;
    }
  }
}

TEST(RandomInput, CsvReaderAcceptsAnyText) {
  std::mt19937 rng(99);
  constexpr std::u32string_view alphabet = U",,,\"\"\"\n\r  \tab\u00E9\u0628[]_";
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    const std::string text = iteration % 3 == 0 ? RandomBytes(rng, 300) : U::EncodeUtf8(RandomText(rng, alphabet, 300));
    const CsvParser::Rows rows = CsvParser::Parse(text);
    for (std::size_t i = 0; i < rows.Count(); ++i) {
      for (const std::string& cell : rows.Cells(i)) {
        ASSERT_EQ(cell.find('\r'), std::string::npos) << iteration;
        if (cell.empty()) continue;
        const std::u32string decoded = U::DecodeUtf8(cell);
        ASSERT_FALSE(U::IsWhiteSpace(decoded.front()) && decoded.front() != U'\n') << iteration;
        ASSERT_FALSE(U::IsWhiteSpace(decoded.back()) && decoded.back() != U'\n') << iteration;
      }
      ASSERT_LE(rows.RowAt(i).size(), rows.Columns().size()) << iteration;
    }
  }
}

// Writes cells the way the table's authors do: doubled quotes, and quotes around a cell that holds
// a comma or a line break.
std::string Encode(const std::vector<std::vector<std::string>>& lines) {
  std::string text;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l > 0) text += '\n';
    for (std::size_t j = 0; j < lines[l].size(); ++j) {
      if (j > 0) text += ',';
      std::string cell;
      for (char c : lines[l][j]) cell += c == '"' ? std::string("\"\"") : std::string(1, c);
      const bool quoted = lines[l][j].find_first_of(",\n") != std::string::npos;
      text += quoted ? "\"" + cell + "\"" : cell;
    }
  }
  return text;
}

TEST(RandomInput, AuthoredCellsReadBack) {
  std::mt19937 rng(31337);
  // No "[" (the reader's own markers start with it) and no carriage returns (they read as "\n").
  constexpr std::u32string_view alphabet = U"ab \"\",\n\u0628\u044F";
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    std::vector<std::vector<std::string>> lines(1 + rng() % 4);
    for (auto& line : lines) {
      line.resize(1 + rng() % 4);
      for (std::string& cell : line) {
        std::u32string text = RandomText(rng, alphabet, 8);
        // The reader trims every cell.
        while (!text.empty() && U::IsWhiteSpace(text.front())) text.erase(0, 1);
        while (!text.empty() && U::IsWhiteSpace(text.back())) text.pop_back();
        cell = U::EncodeUtf8(text);
      }
    }
    const std::vector<std::string> read = CsvParser::GetLines(Encode(lines));
    ASSERT_EQ(read.size(), lines.size()) << Encode(lines);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      ASSERT_EQ(CsvParser::ParseLine(read[l]), lines[l]) << Encode(lines);
    }
  }
}

}  // namespace
