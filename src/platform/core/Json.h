#pragma once
// The one JSON reader of the tree, for content, saves and server answers alike: it never throws
// into game code, and its size and depth limits keep hostile text from exhausting memory or the
// stack of the code that walks the result.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::Json {

struct Limits {
  std::size_t maxBytes = 8u << 20;  // [Limit: >= 0] the text's length
  int maxDepth = 64;                // [Limit: >= 0] arrays and objects nested in each other
};

// The parsed value, or nullopt with `error` describing the fault (position and reason).
std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr, Limits limits = {});

// A member by exact name, else the first whose name matches ignoring ASCII case; null if none.
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view name);

}  // namespace Engine::Json
