/*
 * Turns characters into bitmaps packed in shared atlas pages and remembers each result. Load reads
 * the chain from JSON and hands the resolved paths to FromFaces, which starts FreeType and opens
 * the fonts through Faces::Open. From then on Glyph does the work on demand: FaceFor picks the
 * face, FreeType renders the outline, Place reserves room on a page and the pixels are copied
 * there. FromFaces returns a library only when at least one face opened, and Metrics and Glyph
 * rely on that when they use the first entry.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <nlohmann/json.hpp>

#include "platform/core/FileRead.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Engine::UI {

namespace {

// Font files store numbers high byte first. Each byte is widened before its shift so the top one
// cannot land in the sign bit of an int; the bytes 00 01 00 00 give 65536.
std::uint32_t BigEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Empty when the file is a font whose table directory fits in it, else what is wrong. FreeType reads
// tables lazily, so a cut-off file opens and fails glyph by glyph later; the directory says up
// front where every table ends.
std::string CheckFontFile(const std::filesystem::path& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The error_code overload reports a failure here instead of throwing out of font loading.
  if (ec) return "its size cannot be read";
  if (size > FontLibrary::kMaxFontFileBytes) return "larger than " + std::to_string(FontLibrary::kMaxFontFileBytes) + " bytes";
  std::ifstream in(path, std::ios::binary);
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return "shorter than a font header";
  if (BigEndian32(header) == 0x74746366) return {};  // 'ttcf': a collection, its fonts are checked by FreeType
  // The table count is a 16-bit number at byte 4, so 00 0C means 12 records of 16 bytes follow the
  // header.
  const unsigned tables = static_cast<unsigned>(header[4]) << 8 | header[5];
  for (unsigned i = 0; i < tables; ++i) {
    unsigned char record[16];
    if (!in.read(reinterpret_cast<char*>(record), sizeof record)) return "its table directory is cut off";
    // Offset and length are added in 64 bits. In 32 bits 0xFFFFFFF0 + 0x20 would wrap to 0x10 and
    // pass the size test below.
    const std::uint64_t end = std::uint64_t{BigEndian32(record + 8)} + BigEndian32(record + 12);
    if (end > size) return "cut off (a table ends at byte " + std::to_string(end) + " of " + std::to_string(size) + ")";
  }
  return {};
}

}  // namespace

// Owns the FreeType library and every face opened from it. Entry is a plain record whose copies
// share the same handles, so only this destructor releases them.
struct FontLibrary::Faces {
  struct Entry {
    std::string name;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
  };
  // Faces go before the library, because FT_Done_FreeType destroys the faces still open and a
  // later FT_Done_Face would touch freed memory. The null checks cover a library that never
  // started and entries without a bold face.
  ~Faces() {
    for (Entry& e : entries) {
      if (e.bold) FT_Done_Face(e.bold);
      if (e.regular) FT_Done_Face(e.regular);
    }
    if (library) FT_Done_FreeType(library);
  }

  FT_Library library = nullptr;
  std::vector<Entry> entries;
  std::vector<std::string> damaged;  // one line per candidate file that exists but cannot serve

  // The first candidate that opens. A missing candidate is expected (a content copy not shipped,
  // a system font not installed); one that exists but is damaged is logged and remembered, and the
  // next candidate is tried.
  FT_Face Open(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& path : candidates) {
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) continue;
      std::string fault = CheckFontFile(path);
      FT_Face face = nullptr;
      // FreeType sees the file only after the directory check passed. Index 0 selects the first
      // font of a collection.
      if (fault.empty() && FT_New_Face(library, path.c_str(), 0, &face) != 0) fault = "FreeType cannot open it";
      if (fault.empty()) return face;
      damaged.push_back(path.string() + " is damaged: " + fault);
      Log::Warning("[FontLibrary] font file " + damaged.back());
    }
    return nullptr;
  }
};

namespace {
// The static inside the function is built on first use, so it does not depend on the
// initialisation order of other source files.
std::shared_ptr<FontLibrary>& DefaultSlot() {
  static std::shared_ptr<FontLibrary> library;
  return library;
}

// Packs the code point in bits 0-31, the size from bit 32 and bold in bit 48. Glyph clamps the
// size to 256 first, so it cannot reach the bold bit. 'A' at 16 pixels in bold gives
// 0x0001001000000041.
std::uint64_t GlyphKey(char32_t cp, int pixelSize, bool bold) {
  return static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(pixelSize) << 32) | (static_cast<std::uint64_t>(bold) << 48);
}

void Fail(std::string* error, const std::string& message) {
  Log::Error("[FontLibrary] " + message);
  if (error) *error = message;
}
}  // namespace

// The caller must keep i below s.size(), since the lead byte is read unchecked. Each path moves i
// forward by at least one byte, so a decoding loop ends even on malformed text.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) { ++i; return lead; }
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
  else { ++i; return 0xFFFD; }
  // i + extra is the index of the last byte needed. A three-byte lead at index 4 of a six-byte
  // string needs index 6, so the rest is consumed as one U+FFFD.
  if (i + static_cast<std::size_t>(extra) >= s.size()) { i = s.size(); return 0xFFFD; }  // cut short
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = byte(i + static_cast<std::size_t>(k));
    // Stops on the offending byte rather than after it, so a good character there is not
    // swallowed: C3 41 gives U+FFFD, then 'A'.
    if ((c & 0xC0) != 0x80) { i += static_cast<std::size_t>(k); return 0xFFFD; }
    // Each continuation byte adds six bits. E2 82 AC goes from 2 to 0x82 to 0x20AC, the euro sign.
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  // Rejects values written with more bytes than they need, such as C0 80 for zero. Surrogates and
  // values past 0x10FFFF are refused as well; i has already moved past the whole sequence.
  const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

FontLibrary::FontLibrary() : faces_(std::make_unique<Faces>()) {}
FontLibrary::~FontLibrary() = default;

std::shared_ptr<FontLibrary> FontLibrary::FromFaces(const std::vector<FontFaceFiles>& faces, std::string* error) {
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<FontLibrary> self(new FontLibrary());
  if (FT_Init_FreeType(&self->faces_->library) != 0) {
    Fail(error, "cannot start FreeType");
    return nullptr;
  }
  for (const FontFaceFiles& files : faces) {
    Faces::Entry entry{files.name, self->faces_->Open(files.regular), nullptr};
    if (!entry.regular) {
      Log::Warning("[FontLibrary] no file found for font " + files.name);
      continue;
    }
    // A null bold face is accepted and makes Glyph thicken the regular one. A missing regular face
    // drops the entry above, before any bold file is opened.
    entry.bold = self->faces_->Open(files.bold);
    self->faces_->entries.push_back(entry);
  }
  if (self->faces_->entries.empty()) {
    Fail(error, "no font of the chain could be opened");
    return nullptr;
  }
  return self;
}

std::shared_ptr<FontLibrary> FontLibrary::Load(const std::filesystem::path& chainFile, const std::filesystem::path& contentDir,
                                               std::string* error) {
  std::string why;
  const std::optional<std::string> text = ReadWholeFile(chainFile, Resources::kMaxAssetBytes, &why);
  if (!text) {
    Fail(error, chainFile.string() + " " + why);
    return nullptr;
  }
  // A parse failure becomes a null JSON value, which the object test below turns into an error.
  const nlohmann::json doc = Json::Parse(*text, &why).value_or(nlohmann::json());
  if (!doc.is_object() || !doc.contains("faces") || !doc["faces"].is_array()) {
    Fail(error, chainFile.string() + ": expected an object with a \"faces\" array");
    return nullptr;
  }
  // A missing or non-array key yields an empty list and entries that are not strings are skipped,
  // so a face may leave out "bold".
  auto paths = [&](const nlohmann::json& face, const char* key) {
    std::vector<std::filesystem::path> out;
    if (!face.contains(key) || !face[key].is_array()) return out;
    for (const auto& p : face[key]) {
      if (!p.is_string()) continue;
      std::filesystem::path path = p.get<std::string>();
      out.push_back(path.is_relative() ? contentDir / path : path);
    }
    return out;
  };
  std::vector<FontFaceFiles> faces;
  for (const auto& face : doc["faces"]) {
    // One face without a name rejects the whole chain file, whereas a named face with no usable
    // file is merely skipped in FromFaces.
    if (!face.is_object() || !face.contains("name") || !face["name"].is_string()) {
      Fail(error, chainFile.string() + ": every face needs a \"name\"");
      return nullptr;
    }
    faces.push_back({face["name"].get<std::string>(), paths(face, "regular"), paths(face, "bold")});
  }
  return FromFaces(faces, error);
}

void FontLibrary::SetDefault(std::shared_ptr<FontLibrary> library) { DefaultSlot() = std::move(library); }
FontLibrary* FontLibrary::Default() { return DefaultSlot().get(); }

const std::vector<std::string>& FontLibrary::DamagedFiles() const { return faces_->damaged; }

std::size_t FontLibrary::FaceCount() const { return faces_->entries.size(); }
const std::string& FontLibrary::FaceName(std::size_t index) const { return faces_->entries.at(index).name; }

// Misses are cached as -1 too, so an unsupported character walks the chain only once. Only regular
// faces are asked; FT_Get_Char_Index returns 0 when a face lacks the character.
int FontLibrary::FaceFor(char32_t cp) {
  if (auto it = faceOf_.find(cp); it != faceOf_.end()) return it->second;
  int found = -1;
  for (std::size_t i = 0; i < faces_->entries.size(); ++i) {
    if (FT_Get_Char_Index(faces_->entries[i].regular, cp) != 0) {
      found = static_cast<int>(i);
      break;
    }
  }
  faceOf_.emplace(cp, found);
  return found;
}

FontMetrics FontLibrary::Metrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  // The first face sets the line metrics, whichever faces later supply the glyphs. Changing its
  // size here does not disturb Glyph, which sets the size again before each load.
  FT_Face face = faces_->entries.front().regular;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  const auto& m = face->size->metrics;
  // FreeType measures in 1/64 pixel, so 1280 becomes 20. Its descender is negative below the
  // baseline, hence the sign change.
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
          static_cast<float>(m.height) / 64.0f};
}

// Fills the last page in shelves from left to right and top to bottom, with one free pixel right
// of and below each glyph. False means the bitmap plus that gap exceeds a page; x, y and page are
// then untouched.
bool FontLibrary::Place(int width, int height, int& x, int& y, std::size_t& page) {
  constexpr int kPad = 1;
  if (width + kPad > kPageSize || height + kPad > kPageSize) return false;
  // With shelfX_ at 1000, a glyph 30 wide would end at 1031, past 1024, so a new shelf opens below
  // the tallest glyph of the current one.
  if (pages_.empty() || shelfX_ + width + kPad > kPageSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // Tested after the shelf change, as the new shelf may itself start too low. Earlier pages are
  // not tried again.
  if (pages_.empty() || shelfY_ + height + kPad > kPageSize) {
    pages_.push_back(std::make_unique<Render::Image>(kPageSize, kPageSize, Render::PixelFormat::Alpha8));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  x = shelfX_;
  y = shelfY_;
  page = pages_.size() - 1;
  shelfX_ += width + kPad;
  shelfHeight_ = std::max(shelfHeight_, height + kPad);
  return true;
}

// The reference points into glyphs_, whose elements stay in place when the map rehashes.
const GlyphInfo& FontLibrary::Glyph(char32_t cp, int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  const std::uint64_t key = GlyphKey(cp, pixelSize, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphInfo info;
  info.face = FaceFor(cp);
  // A face of -1 falls back to entry 0 for drawing, while info.face keeps -1 for the caller.
  const Faces::Entry& entry = faces_->entries[static_cast<std::size_t>(std::max(info.face, 0))];
  // A character no face has shows the first face's missing-glyph box.
  const bool synthetic = bold && !entry.bold;
  FT_Face face = bold && entry.bold ? entry.bold : entry.regular;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  const FT_UInt index = info.face >= 0 ? FT_Get_Char_Index(face, cp) : 0;
  // Embedded bitmaps are refused because the thickening below needs an outline.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
    FT_GlyphSlot slot = face->glyph;
    float extraAdvance = 0.0f;
    if (synthetic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      // Strength is in 1/64 pixel: an eighteenth of the size, but at least one pixel. At 36 pixels
      // it is 128, or two pixels; at 12 it would be 42 and is raised to 64.
      const FT_Pos strength = std::max<FT_Pos>(64, pixelSize * 64 / 18);
      FT_Outline_Embolden(&slot->outline, strength);
      extraAdvance = static_cast<float>(strength) / 64.0f;
    }
    // Set before rendering, so a space still moves the pen although it gets no page.
    info.advance = static_cast<float>(slot->advance.x) / 64.0f + extraAdvance;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
      const FT_Bitmap& bm = slot->bitmap;
      int x = 0, y = 0;
      std::size_t page = 0;
      if (Place(static_cast<int>(bm.width), static_cast<int>(bm.rows), x, y, page)) {
        Render::Image& image = *pages_[page];
        auto& px = image.MutablePixels();
        for (unsigned row = 0; row < bm.rows; ++row) {
          // Rows are pitch bytes apart, which need not equal the width, so each is copied
          // separately.
          const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
          std::copy(src, src + bm.width, px.begin() + (static_cast<std::ptrdiff_t>(y + static_cast<int>(row)) * kPageSize + x));
        }
        image.Touch();
        info.page = &image;
        info.width = static_cast<int>(bm.width);
        info.height = static_cast<int>(bm.rows);
        info.bearingX = slot->bitmap_left;
        info.bearingY = slot->bitmap_top;
        const float inv = 1.0f / static_cast<float>(kPageSize);
        info.uvMin = {static_cast<float>(x) * inv, static_cast<float>(y) * inv};
        info.uvMax = {static_cast<float>(x + info.width) * inv, static_cast<float>(y + info.height) * inv};
      }
    }
  }
  // Stored even when loading or placing failed, so a bad glyph is not tried again on each draw.
  return glyphs_.emplace(key, info).first->second;
}

}  // namespace Engine::UI
