#pragma once
// Authored data assets by resource name ("GameData", "Maps/Town", "ScriptableObjects/AI/…"), read
// from the content folder, parsed once and cached for the process. A missing or malformed asset is
// one clear logged error and a null result: the caller falls back, the game keeps running.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

namespace Engine {

class Resources {
 public:
  // No content file is read past this size (today's largest is under 40 KB): a damaged or hostile
  // file is refused before it can fill memory.
  static constexpr std::size_t kMaxAssetBytes = 2u << 20;

  // Where the authored assets are when no folder is named: next to the program in the layout that
  // `cmake --install` makes (<prefix>/bin/korvex and <prefix>/share/korvex/content), else the
  // source tree the program was built from.
  static std::filesystem::path DefaultContentRoot();
  static void SetContentRoot(std::filesystem::path root);
  static const std::filesystem::path& ContentRoot();
  // <root>/<path><extension>
  static std::filesystem::path PathOf(std::string_view path, std::string_view extension = ".json");
  static bool Exists(std::string_view path, std::string_view extension = ".json");

  // The parsed JSON of <path>.json, or null.
  static const nlohmann::json* LoadJson(std::string_view path);
  // The text of <path><extension> (".csv", ".txt" …), or null.
  static const std::string* LoadText(std::string_view path, std::string_view extension);

  // <path>.json read and parsed afresh, as LoadJson reads it but neither cached nor logged: the
  // content check proves a file with the reader the game uses. Nullopt with `error` on a fault.
  static std::optional<nlohmann::json> ReadJson(std::string_view path, std::string& error);
  // The same for a typed asset, through T::FromJson; false with `error` naming file or field.
  template <class T>
  static bool Read(std::string_view path, T& out, std::string& error) {
    const std::optional<nlohmann::json> json = ReadJson(path, error);
    if (!json) return false;
    if (FromJsonGuarded(*json, out, error)) return true;
    error = InvalidAssetText(path, error);
    return false;
  }

  // A typed asset, read once from LoadJson(path) by `T::FromJson(const nlohmann::json&, T&,
  // std::string& error) -> bool`. Null (and the error logged with the file name) if that fails.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view path) {
    if (auto cached = FindTyped(typeid(T), path)) return std::static_pointer_cast<const T>(cached);
    const nlohmann::json* json = LoadJson(path);
    if (!json) return nullptr;
    auto value = std::make_shared<T>();
    std::string error;
    if (!FromJsonGuarded(*json, *value, error)) {
      ReportInvalid(path, error);
      return nullptr;
    }
    StoreTyped(typeid(T), path, value);
    return value;
  }

  // Forgets every cached asset (content edited on disk, or a simulated restart).
  static void Clear();

 private:
  // T::FromJson, where an exception of the JSON library (a reader asking a value for the wrong type)
  // is a refusal like any other, not a crash of the game.
  template <class T>
  static bool FromJsonGuarded(const nlohmann::json& json, T& out, std::string& error) {
    try {
      return T::FromJson(json, out, error);
    } catch (const nlohmann::json::exception& e) {
      error = e.what();
      return false;
    }
  }
  static std::shared_ptr<const void> FindTyped(std::type_index type, std::string_view path);
  static void StoreTyped(std::type_index type, std::string_view path, std::shared_ptr<const void> value);
  static void ReportInvalid(std::string_view path, const std::string& error);
  static std::string InvalidAssetText(std::string_view path, const std::string& error);
};

}  // namespace Engine
