/*
 * Loads a file into one string chunk by chunk, checking the cap before each chunk is kept.
 */
#include "platform/core/FileRead.h"

#include <fstream>

namespace Engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  const auto tooLarge = [&] { return fail("is larger than " + std::to_string(maxBytes) + " bytes"); };
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return fail("is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot be read");
  const auto reported = std::filesystem::file_size(file, ec);
  if (!ec && reported > maxBytes) return tooLarge();

  std::string bytes;
  if (!ec) bytes.reserve(static_cast<std::size_t>(reported));
  char chunk[64 * 1024];
  while (in) {
    in.read(chunk, sizeof chunk);
    const auto got = static_cast<std::size_t>(in.gcount());
    // Subtracting cannot wrap, because bytes.size() never exceeds maxBytes here. With a cap of 100
    // and 90 bytes held, 10 more are accepted and 11 refused.
    if (got > maxBytes - bytes.size()) return tooLarge();
    bytes.append(chunk, got);
  }
  // Reaching the end also sets the fail bit, so only bad() marks a real read error.
  if (in.bad()) return fail("cannot be read");
  return bytes;
}

}  // namespace Engine
