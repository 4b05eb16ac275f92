#pragma once
// Hashing for the server client: the SHA-256 digest of a text's UTF-8 bytes as lower-case hex.
#include <string>
#include <string_view>

namespace Orvane::Crypt {

class CryptSHA {
 public:
  // The per-byte format of the text: two lower-case hexadecimal digits.
  static constexpr std::string_view MODE = "x2";
  static std::string GenerateHash(std::string_view text);
};

}  // namespace Orvane::Crypt
