#pragma once
// Observable in-memory values with a default and a Changed event. Never stored.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

namespace Tavrin::DesignPatterns {

template <class T>
struct IsNullable : std::false_type {};
template <class T>
struct IsNullable<T*> : std::true_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};

// An observable value. Assigning a value equal to the current one does nothing; otherwise the value
// is replaced and Changed raised. With `NullAlwaysReplaced`, a null current value (pointer-like types)
// is replaced even by null, and raises.
template <class T, bool NullAlwaysReplaced>
class BasicReactiveParameter {
 public:
  Engine::Event<const T&> Changed;

  explicit BasicReactiveParameter(T defaultValue = {}) : defaultValue_(defaultValue), value_(std::move(defaultValue)) {}

  const T& Value() const { return value_; }
  void SetValue(T value) {
    bool currentIsNull = false;
    if constexpr (NullAlwaysReplaced && IsNullable<T>::value) currentIsNull = !value_;
    if (!currentIsNull && value_ == value) return;
    value_ = std::move(value);
    Changed.Raise(value_);
  }
  const T& DefaultValue() const { return defaultValue_; }

 protected:
  T defaultValue_;
  T value_;
};

template <class T>
using ReactiveParameter = BasicReactiveParameter<T, true>;

}  // namespace Tavrin::DesignPatterns

namespace Source::Scripts::Utils {

template <class T>
using ReactiveParameter = Tavrin::DesignPatterns::BasicReactiveParameter<T, false>;

}  // namespace Source::Scripts::Utils

namespace Source::Scripts::SerializableTypes {

// A value prepared in content. Loading it raises Changed once when anyone listens.
template <class T>
class SerializableParameter : public Tavrin::DesignPatterns::BasicReactiveParameter<T, true> {
 public:
  using Tavrin::DesignPatterns::BasicReactiveParameter<T, true>::BasicReactiveParameter;
  void LoadPrepared(T value) {
    this->value_ = std::move(value);
    if (this->Changed.HasSubscribers()) this->Changed.Raise(this->value_);
  }
};

template <class TKey, class TValue>
struct SerializableKeyValuePair {
  TKey Key{};
  TValue Value{};
};

// A lookup table prepared in content as a list of pairs; the map is built on first use.
template <class TKey, class TValue>
class SerializableDictionary {
 public:
  std::vector<SerializableKeyValuePair<TKey, TValue>> items;

  // Throws std::out_of_range for a key that is not present, std::invalid_argument when two pairs
  // share a key.
  const TValue& operator[](const TKey& key) const {
    const auto& storage = Storage();
    auto it = storage.find(key);
    if (it == storage.end()) throw std::out_of_range("key not present in the table");
    return it->second;
  }
  // Replaces the prepared list; the map is rebuilt from it on the next lookup.
  void LoadPrepared(std::vector<SerializableKeyValuePair<TKey, TValue>> list) {
    items = std::move(list);
    storage_.reset();
  }
  auto begin() const { return Storage().begin(); }
  auto end() const { return Storage().end(); }

 private:
  const std::map<TKey, TValue>& Storage() const {
    if (!storage_) {
      std::map<TKey, TValue> built;
      for (const auto& pair : items) {
        if (!built.emplace(pair.Key, pair.Value).second) throw std::invalid_argument("two pairs with one key");
      }
      storage_ = std::move(built);
    }
    return *storage_;
  }
  mutable std::optional<std::map<TKey, TValue>> storage_;
};

}  // namespace Source::Scripts::SerializableTypes
