#pragma once
// The key-value preference store: a flat map from case-sensitive keys to a 32-bit int, a 32-bit
// float or a string. Values live in memory; Save() makes every change since the last successful
// save durable at once. A value keeps the kind it was written with: reading it as another kind
// gives the caller's default.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class PrefKind : std::uint8_t { Int = 1, Float = 2, String = 3 };

struct PrefValue {
  PrefKind kind = PrefKind::Int;
  std::int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;

  static PrefValue Int(std::int32_t v) { return {PrefKind::Int, v, 0.0f, {}}; }
  static PrefValue Float(float v) { return {PrefKind::Float, 0, v, {}}; }
  static PrefValue String(std::string v) { return {PrefKind::String, 0, 0.0f, std::move(v)}; }
  bool operator==(const PrefValue&) const = default;
};

const char* PrefKindName(PrefKind kind);
std::optional<PrefKind> ParsePrefKind(std::string_view name);
// "12", "1.5", "text" — the value as a support tool shows it.
std::string PrefValueText(const PrefValue& value);

// The changes a backend must make durable in one atomic step.
struct PrefChangeSet {
  bool clearAll = false;  // remove every stored key before applying `changes`
  // A null value means the key was deleted.
  std::vector<std::pair<std::string_view, const PrefValue*>> changes;
};

// The in-memory store with change tracking. The base keeps everything in memory only; persistent
// backends override Persist() and fill the map with Load() when they open.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  const PrefValue* Find(std::string_view key) const;
  void Set(std::string_view key, PrefValue value);
  void Delete(std::string_view key);
  void DeleteAll();
  std::size_t Count() const { return values_.size(); }
  const std::map<std::string, PrefValue, std::less<>>& Values() const { return values_; }

  // Makes the pending changes durable. On failure they stay pending (and in memory) and the next
  // Save tries them again; the return value says which happened.
  bool Save();
  bool HasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

 protected:
  virtual bool Persist(const PrefChangeSet& changes);
  // Puts a value read from the backing medium into memory without marking it changed.
  void Load(std::string key, PrefValue value);

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  bool clearAll_ = false;
};

// The game's access to the store that the application opened (an in-memory one until then).
class PlayerPrefs {
 public:
  static void Use(std::unique_ptr<PreferenceStore> store);
  static PreferenceStore& Store();

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
};

}  // namespace Engine
