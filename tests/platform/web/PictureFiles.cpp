#include "PictureFiles.h"

#include <stb_image_write.h>

#include <vector>

namespace WebTests {
namespace {

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::vector<unsigned char> Pixels(int width, int height) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
      p[0] = static_cast<unsigned char>(x);
      p[1] = static_cast<unsigned char>(y);
      p[2] = 7;
      p[3] = 255;
    }
  return rgba;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

}  // namespace

std::string MakePng(int width, int height) {
  std::string out;
  const auto rgba = Pixels(width, height);
  stbi_write_png_to_func(&Append, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

std::string MakeJpeg(int width, int height) {
  std::string out;
  const auto rgba = Pixels(width, height);
  stbi_write_jpg_to_func(&Append, &out, width, height, 4, rgba.data(), 95);
  return out;
}

std::string FakePngHeader(std::uint32_t width, std::uint32_t height) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  PutBigEndian(out, 13);
  out += "IHDR";
  PutBigEndian(out, width);
  PutBigEndian(out, height);
  out += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  PutBigEndian(out, 0);                            // checksum (not checked by the header reader)
  return out;
}

}  // namespace WebTests
