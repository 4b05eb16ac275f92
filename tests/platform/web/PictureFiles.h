#pragma once
// Small encoded pictures made in memory for the picture tests.
#include <cstdint>
#include <string>

namespace WebTests {

// A width x height PNG (or JPEG) whose pixel (x, y) is (x, y, 7, 255) modulo 256.
std::string MakePng(int width, int height);
std::string MakeJpeg(int width, int height);
// A PNG that is only a signature and a header chunk claiming width x height: no pixel data.
std::string FakePngHeader(std::uint32_t width, std::uint32_t height);

}  // namespace WebTests
