#include <gtest/gtest.h>

#include "PictureFiles.h"
#include "platform/web/Picture.h"

namespace {

using Engine::Web::DecodePicture;
using Engine::Web::PictureLimits;
using WebTests::FakePngHeader;
using WebTests::MakeJpeg;
using WebTests::MakePng;

TEST(DecodePicture, DecodesPngAndJpegToRgba) {
  for (const std::string& bytes : {MakePng(20, 10), MakeJpeg(20, 10)}) {
    std::string why;
    auto picture = DecodePicture(bytes, {}, &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, 20);
    EXPECT_EQ(picture->height, 10);
    ASSERT_EQ(picture->rgba.size(), 20u * 10u * 4u);
    // Pixel (3, 5) was written as (3, 5, 7, 255); JPEG is lossy, so allow a little.
    const std::size_t at = (5 * 20 + 3) * 4;
    EXPECT_NEAR(picture->rgba[at + 2], 7, 6);
    EXPECT_EQ(picture->rgba[at + 3], 255);
  }
}

// Each of these must be refused before any pixel memory is allocated for it.
TEST(DecodePicture, RefusesOversizedForeignOrBrokenPictures) {
  PictureLimits small;
  small.maxWidth = 64;
  small.maxHeight = 32;
  small.maxBytes = 1 << 20;
  const std::string png = MakePng(16, 16);
  const struct {
    const char* name;
    std::string bytes;
    PictureLimits limits;
    const char* reason;
  } cases[] = {
      {"header claims 5000x5000", FakePngHeader(5000, 5000), {}, "dimensions 5000x5000"},
      {"header claims 20000x20000", FakePngHeader(20000, 20000), {}, "picture"},  // the reader balks first
      {"header claims 4097x1", FakePngHeader(4097, 1), {}, "dimensions"},
      {"too wide for the limits", MakePng(65, 8), small, "dimensions"},
      {"too tall for the limits", MakePng(8, 33), small, "dimensions"},
      {"file over the byte limit", std::string(small.maxBytes + 1, '\0'), small, "bytes"},
      {"GIF", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13), {}, "neither PNG nor JPEG"},
      {"text", "<html>not a picture</html>", {}, "neither PNG nor JPEG"},
      {"empty", "", {}, "neither PNG nor JPEG"},
      {"header without pixel data", FakePngHeader(16, 16), {}, "does not decode"},
      {"truncated PNG", png.substr(0, png.size() / 2), {}, "does not decode"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(DecodePicture(c.bytes, c.limits, &why)) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
}

TEST(DecodePicture, AcceptsExactlyTheLimits) {
  PictureLimits limits;
  limits.maxWidth = 64;
  limits.maxHeight = 32;
  EXPECT_TRUE(DecodePicture(MakePng(64, 32), limits));
}

}  // namespace
