#pragma once
// Standard Base64 (RFC 4648, with padding).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

std::string Base64Encode(const std::uint8_t* data, std::size_t size);
inline std::string Base64Encode(const std::vector<std::uint8_t>& bytes) { return Base64Encode(bytes.data(), bytes.size()); }
// Nullopt when the text is not valid Base64 (wrong length, foreign characters, bad padding).
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace Engine
