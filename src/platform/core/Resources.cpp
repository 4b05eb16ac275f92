#include "platform/core/Resources.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace Engine {
namespace {

struct ResourceState {
  std::filesystem::path root = "content";
  // A failed load is cached as an empty optional so that the error is logged once.
  std::map<std::string, std::optional<nlohmann::json>, std::less<>> json;
  std::map<std::string, std::optional<std::string>, std::less<>> text;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> typed;
};

StaticState<ResourceState> g_resources("Resources");

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return std::move(buffer).str();
}

bool IsSafeResourcePath(std::string_view path) {
  // Resource names are relative and stay inside the content folder.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

void Resources::SetContentRoot(std::filesystem::path root) {
  g_resources->root = std::move(root);
  Clear();
}

const std::filesystem::path& Resources::ContentRoot() { return g_resources->root; }

std::filesystem::path Resources::PathOf(std::string_view path, std::string_view extension) {
  return g_resources->root / (std::string(path) + std::string(extension));
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
  std::error_code ec;
  return IsSafeResourcePath(path) && std::filesystem::is_regular_file(PathOf(path, extension), ec);
}

const std::string* Resources::LoadText(std::string_view path, std::string_view extension) {
  ResourceState& s = *g_resources;
  const std::string key = std::string(path) + std::string(extension);
  if (auto it = s.text.find(key); it != s.text.end()) return it->second ? &*it->second : nullptr;
  std::optional<std::string> text;
  if (!IsSafeResourcePath(path)) {
    Log::Error("[Resources::Load] refused resource name '" + std::string(path) + "'");
  } else {
    text = ReadFile(PathOf(path, extension));
    if (!text) Log::Error("[Resources::Load] missing asset " + PathOf(path, extension).string());
  }
  auto [it, inserted] = s.text.emplace(key, std::move(text));
  return it->second ? &*it->second : nullptr;
}

const nlohmann::json* Resources::LoadJson(std::string_view path) {
  ResourceState& s = *g_resources;
  if (auto it = s.json.find(path); it != s.json.end()) return it->second ? &*it->second : nullptr;
  std::optional<nlohmann::json> value;
  if (const std::string* text = LoadText(path, ".json")) {
    std::string error;
    value = Json::Parse(*text, &error);
    if (!value) Log::Error("[Resources::Load] malformed asset " + PathOf(path).string() + ": " + error);
  }
  auto [it, inserted] = s.json.emplace(std::string(path), std::move(value));
  return it->second ? &*it->second : nullptr;
}

void Resources::Clear() {
  ResourceState& s = *g_resources;
  s.json.clear();
  s.text.clear();
  s.typed.clear();
}

std::shared_ptr<const void> Resources::FindTyped(std::type_index type, std::string_view path) {
  auto& typed = g_resources->typed;
  auto it = typed.find({type, std::string(path)});
  return it == typed.end() ? nullptr : it->second;
}

void Resources::StoreTyped(std::type_index type, std::string_view path, std::shared_ptr<const void> value) {
  g_resources->typed[{type, std::string(path)}] = std::move(value);
}

void Resources::ReportInvalid(std::string_view path, const std::string& error) {
  Log::Error("[Resources::Load] invalid asset " + PathOf(path).string() + ": " + error);
}

}  // namespace Engine
