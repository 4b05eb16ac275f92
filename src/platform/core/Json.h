#pragma once
// JSON from files and from outside: parsing that never throws into game code, with size and depth
// limits for text that comes from a server or a save.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::Json {

struct Limits {
  std::size_t maxBytes = 8u << 20;
  int maxDepth = 64;
};

// The parsed value, or nullopt with `error` describing the fault (position and reason).
std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr, Limits limits = {});

// A member by exact name, else the first whose name matches ignoring ASCII case; null if none.
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view name);

}  // namespace Engine::Json
