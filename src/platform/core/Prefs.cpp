/*
 * Holds preferences in memory and tracks which keys have changed, so that a save hands the backend
 * just the difference. Set and Delete mark a key as dirty, DeleteAll replaces the marks with one
 * flag, and Save turns both into a change set for Persist. PlayerPrefs forwards to whichever store
 * is in use and adds the check of the kind and the logging of a failed save.
 */
#include "platform/core/Prefs.h"

#include <charconv>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace Engine {

const char* PrefKindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
  }
  // Reached only when the value is none of the three kinds, for instance after a cast from a raw
  // number.
  return "?";
}

std::optional<PrefKind> ParsePrefKind(std::string_view name) {
  if (name == "int") return PrefKind::Int;
  if (name == "float") return PrefKind::Float;
  if (name == "string") return PrefKind::String;
  return std::nullopt;
}

std::string PrefValueText(const PrefValue& value) {
  switch (value.kind) {
    case PrefKind::Int: return ToText(value.intValue);
    case PrefKind::Float: return ToText(value.floatValue);
    case PrefKind::String: return value.stringValue;
  }
  return {};
}

const PrefValue* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PreferenceStore::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // Only the key is noted; Save looks up the value, so several writes to one key are stored once,
  // with the last value. Checking first avoids building a string for a key already marked.
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

void PreferenceStore::Delete(std::string_view key) {
  auto it = values_.find(key);
  // Deleting an absent key leaves nothing to save.
  if (it == values_.end()) return;
  values_.erase(it);
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // The flag already covers the earlier changes. Later writes are marked again and applied after
  // the clearing: DeleteAll, then Set("a", 1), saves as clearAll with the single change a = 1.
  dirty_.clear();
  clearAll_ = true;
}

bool PreferenceStore::Save() {
  if (!HasPendingChanges()) return true;
  PrefChangeSet set;
  set.clearAll = clearAll_;
  set.changes.reserve(dirty_.size());
  // Find gives null for a deleted key, which is how the backend learns of the deletion. The views
  // and pointers refer into dirty_ and values_, so Persist must not keep them after it returns.
  for (const std::string& key : dirty_) set.changes.emplace_back(key, Find(key));
  // Leaving before the marks are cleared is what keeps a failed save pending.
  if (!Persist(set)) return false;
  dirty_.clear();
  clearAll_ = false;
  return true;
}

bool PreferenceStore::Persist(const PrefChangeSet&) { return true; }

void PreferenceStore::Load(std::string key, PrefValue value) {
  values_.insert_or_assign(std::move(key), std::move(value));
}

namespace {

struct PrefsState {
  // Starts with a memory-only store so that Store() has something to dereference before Use is
  // called.
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>();
};

// The open store is process state like any other: a simulated restart drops it, and the boot
// sequence opens the file again.
StaticState<PrefsState> g_prefs("PlayerPrefs");

// A value of another kind counts as absent: with 1.5 stored as a float, GetInt returns its
// default, while HasKey still says true.
const PrefValue* FindKind(std::string_view key, PrefKind kind) {
  const PrefValue* value = PlayerPrefs::Store().Find(key);
  return value && value->kind == kind ? value : nullptr;
}

}  // namespace

// Destroys the previous store without calling Save on it, and references obtained from Store() end
// with it. The new store must not be null.
void PlayerPrefs::Use(std::unique_ptr<PreferenceStore> store) { g_prefs->store = std::move(store); }
PreferenceStore& PlayerPrefs::Store() { return *g_prefs->store; }

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  const PrefValue* value = FindKind(key, PrefKind::Int);
  return value ? value->intValue : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const PrefValue* value = FindKind(key, PrefKind::Float);
  return value ? value->floatValue : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const PrefValue* value = FindKind(key, PrefKind::String);
  return value ? value->stringValue : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store().Set(key, PrefValue::Int(value)); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().Set(key, PrefValue::Float(value)); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().Set(key, PrefValue::String(std::string(value)));
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().Find(key) != nullptr; }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().Delete(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

bool PlayerPrefs::Save() {
  if (Store().Save()) return true;
  Log::Error("[PlayerPrefs::Save] the preference store could not be written; values are kept and saved again later");
  return false;
}

}  // namespace Engine
