#pragma once
// Glyphs for labels: a chain of font faces tried in order for each character (Latin, Cyrillic
// and Arabic forms, then Thai, then CJK and Hangul), rasterised on demand into shared atlas
// pages. FreeType stays inside this file's implementation.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace Engine::UI {

struct GlyphInfo {
  const Render::Image* page = nullptr;  // null for glyphs with no pixels (spaces)
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
  int width = 0, height = 0;       // bitmap pixels
  int bearingX = 0, bearingY = 0;  // from the pen position to the bitmap's top-left, y up
  float advance = 0.0f;            // pixels
  int face = -1;                   // index in the chain; -1 when no face has the character
};

struct FontMetrics {
  float ascender = 0.0f;   // pixels above the baseline
  float descender = 0.0f;  // pixels below the baseline (positive)
  float lineHeight = 0.0f;
};

// One entry of the fallback chain: candidate files for the regular and the bold style, the first
// that opens is used. Without a bold file the regular outlines are thickened.
struct FontFaceFiles {
  std::string name;
  std::vector<std::filesystem::path> regular;
  std::vector<std::filesystem::path> bold;
};

class FontLibrary {
 public:
  // Reads the chain from a JSON file: {"faces": [{"name", "regular": [paths], "bold": [paths]}]}.
  // Relative paths are taken from `contentDir`. Faces whose files are all missing are skipped
  // with a warning; null (and `error`) when no face at all can be opened. A candidate file that
  // exists but is damaged, cut off or larger than kMaxFontFileBytes is logged once and passed over.
  static std::shared_ptr<FontLibrary> Load(const std::filesystem::path& chainFile, const std::filesystem::path& contentDir,
                                           std::string* error = nullptr);
  static std::shared_ptr<FontLibrary> FromFaces(const std::vector<FontFaceFiles>& faces, std::string* error = nullptr);

  // The process-wide library labels use when their canvas has none.
  static void SetDefault(std::shared_ptr<FontLibrary> library);
  static FontLibrary* Default();

  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Rasterises on first use. pixelSize is clamped to [4, 256].
  const GlyphInfo& Glyph(char32_t codepoint, int pixelSize, bool bold);
  FontMetrics Metrics(int pixelSize);
  // First face of the chain that has the character; -1 when none has it.
  int FaceFor(char32_t codepoint);
  std::size_t FaceCount() const;
  const std::string& FaceName(std::size_t index) const;
  std::size_t PageCount() const { return pages_.size(); }
  const Render::Image& Page(std::size_t i) const { return *pages_[i]; }
  std::size_t CachedGlyphCount() const { return glyphs_.size(); }

  // One line per font file of the chain that exists but could not be used ("<path> is damaged: …").
  const std::vector<std::string>& DamagedFiles() const;

  static constexpr int kPageSize = 1024;
  // No font file larger than this is opened (the CJK fallback, the largest, is 3.4 MB).
  static constexpr std::uintmax_t kMaxFontFileBytes = 32u << 20;

 private:
  struct Faces;
  FontLibrary();
  bool Place(int width, int height, int& x, int& y, std::size_t& page);

  std::unique_ptr<Faces> faces_;
  std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;
  std::unordered_map<char32_t, int> faceOf_;
  std::vector<std::unique_ptr<Render::Image>> pages_;
  // Shelf packer state of the last page.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes give U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace Engine::UI
