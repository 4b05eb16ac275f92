#pragma once
// SHA-256 (FIPS 180-4) over bytes, in one call or fed in pieces.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  void Update(std::string_view bytes);
  // The digest of everything fed so far; the object starts over afterwards.
  Digest Finish();

  static Digest Of(std::string_view bytes);
  // Two lower-case hexadecimal digits per byte of the digest.
  static std::string HexOf(std::string_view bytes);
  static std::string ToHex(const Digest& digest);

 private:
  void Reset();
  void Block(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_{};
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t totalBytes_ = 0;
};

}  // namespace Engine
