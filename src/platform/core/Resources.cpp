/*
 * Turns resource names into paths under the content root and keeps load results in three maps:
 * text, parsed JSON and typed values. LoadJson() gets its text from LoadText(), which on a miss
 * calls ReadAsset(), where the name is checked and the size limit applied; ReadJson() calls
 * ReadAsset() directly and leaves the maps alone. Pointers from LoadText() and LoadJson() point
 * into map entries, so they die with Clear(), which SetContentRoot() also calls. Typed values are
 * shared and outlive it while someone holds them.
 */
#include "platform/core/Resources.h"

#include <map>
#include <optional>
#include <string_view>

#include "platform/core/Device.h"
#include "platform/core/FileRead.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace Engine {
namespace {

// Typed assets by type and path. Looked up by a path view, so that a load from a hot path (a
// template built at a spawn, a weapon's look read for a kill line) makes no key string.
using TypedKey = std::pair<std::type_index, std::string>;
using TypedKeyView = std::pair<std::type_index, std::string_view>;
// Both key forms are reduced to a pair of views before comparing, so owned and borrowed keys order
// alike. The is_transparent alias is what lets find() accept the borrowed form.
struct TypedKeyLess {
  using is_transparent = void;
  static TypedKeyView View(const TypedKey& key) { return {key.first, key.second}; }
  static TypedKeyView View(const TypedKeyView& key) { return key; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return View(a) < View(b);
  }
};

struct ResourceState {
  std::filesystem::path root = "content";
  // A failed load is cached as an empty optional so that the error is logged once.
  std::map<std::string, std::optional<nlohmann::json>, std::less<>> json;
  // Keyed by path and extension joined, whereas json is keyed by the bare path: "GameData" there
  // is "GameData.json" here.
  std::map<std::string, std::optional<std::string>, std::less<>> text;
  // Holds successes only: Load() stores a value after FromJson has accepted it, so a refused asset
  // is converted and reported again at the next request.
  std::map<TypedKey, std::shared_ptr<const void>, TypedKeyLess> typed;
};

StaticState<ResourceState> g_resources("Resources");

bool IsSafeResourcePath(std::string_view path) {
  // Resource names are relative and stay inside the content folder.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Compares whole parts between slashes: "a/.." splits into "a" and "..", and is refused, while
  // "a..b" is one part and passes.
  while (start <= path.size()) {
    // With no further slash find() gives npos; min() turns that into the path's length, so that
    // start ends up past it and the loop stops. Unclamped, npos + 1 would wrap to 0 and scan the
    // path again without end.
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// The text of one asset, or nullopt with `error` saying why (refused name, missing, too large).
std::optional<std::string> ReadAsset(std::string_view path, std::string_view extension, std::string& error) {
  if (!IsSafeResourcePath(path)) {
    error = "refused resource name '" + std::string(path) + "'";
    return std::nullopt;
  }
  const std::filesystem::path file = Resources::PathOf(path, extension);
  std::string why;
  auto text = ReadWholeFile(file, Resources::kMaxAssetBytes, &why);
  if (!text) {
    std::error_code ec;
    // The reader's reason is used only if the file is there. The error_code overload returns false
    // instead of throwing when the lookup itself fails, so that case is reported as missing.
    error = std::filesystem::exists(file, ec) ? "asset " + file.string() + " " + why : "missing asset " + file.string();
  }
  return text;
}

}  // namespace

std::filesystem::path Resources::DefaultContentRoot() {
  // An unknown program directory, or an installed path that is not a directory, falls through to
  // the source tree.
  if (const std::filesystem::path program = Device::ProgramDir(); !program.empty()) {
    const std::filesystem::path installed = (program / KORVEX_INSTALLED_CONTENT).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return KORVEX_SOURCE_CONTENT_DIR;
}

void Resources::SetContentRoot(std::filesystem::path root) {
  g_resources->root = std::move(root);
  // Cache keys do not include the root, so entries read from the old folder would otherwise answer
  // for the new one.
  Clear();
}

const std::filesystem::path& Resources::ContentRoot() { return g_resources->root; }

// Does not check the name; Exists() and ReadAsset() do that before they use the path. The
// extension is appended as text, so a dot already in the name is kept.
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
  // An entry without text is an earlier failure and gives null without another read. Map nodes do
  // not move, so a pointer handed out here survives later inserts.
  if (auto it = s.text.find(key); it != s.text.end()) return it->second ? &*it->second : nullptr;
  std::string error;
  std::optional<std::string> text = ReadAsset(path, extension, error);
  if (!text) Log::Error("[Resources::Load] " + error);
  auto [it, inserted] = s.text.emplace(key, std::move(text));
  return it->second ? &*it->second : nullptr;
}

std::optional<nlohmann::json> Resources::ReadJson(std::string_view path, std::string& error) {
  const std::optional<std::string> text = ReadAsset(path, ".json", error);
  if (!text) return std::nullopt;
  std::optional<nlohmann::json> value = Json::Parse(*text, &error);
  if (!value) error = "malformed asset " + PathOf(path).string() + ": " + error;
  return value;
}

const nlohmann::json* Resources::LoadJson(std::string_view path) {
  ResourceState& s = *g_resources;
  if (auto it = s.json.find(path); it != s.json.end()) return it->second ? &*it->second : nullptr;
  // Stays empty both when the text could not be read, which LoadText() has reported, and when it
  // does not parse. Either way it is stored below, so no retry happens until Clear().
  std::optional<nlohmann::json> value;
  // Through LoadText, so a text asked for both ways is read once.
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
  auto it = typed.find(TypedKeyView{type, path});
  return it == typed.end() ? nullptr : it->second;
}

void Resources::StoreTyped(std::type_index type, std::string_view path, std::shared_ptr<const void> value) {
  // Replaces a value already stored for this type and path; holders of the old one keep it through
  // their own shared_ptr.
  g_resources->typed[{type, std::string(path)}] = std::move(value);
}

std::string Resources::InvalidAssetText(std::string_view path, const std::string& error) {
  return "invalid asset " + PathOf(path).string() + ": " + error;
}

void Resources::ReportInvalid(std::string_view path, const std::string& error) {
  Log::Error("[Resources::Load] " + InvalidAssetText(path, error));
}

}  // namespace Engine
