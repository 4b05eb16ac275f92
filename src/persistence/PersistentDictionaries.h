#pragma once
// Families of persistent values under one key prefix: the element for key k lives under
// "<prefix>_<k>", k written in its default text form (decimal for integers, the member name for
// enumerations, the text itself for strings). Elements are created on first use and never removed;
// a dictionary cannot list its keys (its users keep the list).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "persistence/PersistentTypes.h"

namespace Tavrin::PersistentTypes {

template <class K>
std::string DictionaryKeyText(const K& key) {
  if constexpr (std::is_enum_v<K>) {
    // A value that is no member is written as its number, as enumerations print: two such keys
    // must not share one element key.
    const std::string_view name = Engine::EnumName(key);
    return name.empty() ? Engine::ToText(static_cast<std::underlying_type_t<K>>(key)) : std::string(name);
  } else if constexpr (std::is_arithmetic_v<K>) {
    return Engine::ToText(key);
  } else {
    return std::string(key);
  }
}

template <class TKey, class TPersistent, class TValue>
class PersistentTypeDictionary {
 public:
  Engine::Event<const TKey&, const TValue&> Changed;

  PersistentTypeDictionary(std::string prefix, std::function<TValue(const TKey&)> defaultValueGetter,
                           std::shared_ptr<IPersistentDataHandler> handler = DefaultHandler())
      : key_(std::move(prefix)), handler_(std::move(handler)), defaultValueGetter_(std::move(defaultValueGetter)) {}
  virtual ~PersistentTypeDictionary() = default;

  const TValue& Get(const TKey& key) { return Element(key).Value(); }
  void Set(const TKey& key, TValue value) {
    TPersistent& element = Element(key);
    element.SetValue(std::move(value));
    Changed.Raise(key, element.Value());
  }
  // The element's value (the default when absent) and whether its store key exists.
  bool TryGetValue(const TKey& key, TValue& value) {
    TPersistent& element = Element(key);
    value = element.Value();
    return element.HasKey();
  }
  std::string ElementKey(const TKey& key) const { return key_ + "_" + DictionaryKeyText(key); }

 protected:
  virtual std::unique_ptr<TPersistent> GetPersistentType(std::string key, std::shared_ptr<IPersistentDataHandler> handler,
                                                         TValue defaultValue) {
    return std::make_unique<TPersistent>(std::move(key), std::move(defaultValue), std::move(handler));
  }

 private:
  TPersistent& Element(const TKey& key) {
    auto it = persistentTypes_.find(key);
    if (it == persistentTypes_.end()) {
      it = persistentTypes_.emplace(key, GetPersistentType(ElementKey(key), handler_, defaultValueGetter_(key))).first;
    }
    return *it->second;
  }

  std::map<TKey, std::unique_ptr<TPersistent>> persistentTypes_;
  std::string key_;
  std::shared_ptr<IPersistentDataHandler> handler_;
  std::function<TValue(const TKey&)> defaultValueGetter_;
};

template <class TKey>
using PersistentBoolDictionary = PersistentTypeDictionary<TKey, PersistentBool, bool>;
template <class TKey>
using PersistentIntDictionary = PersistentTypeDictionary<TKey, PersistentInt, std::int32_t>;
template <class TKey>
using PersistentLongDictionary = PersistentTypeDictionary<TKey, PersistentLong, std::int64_t>;
template <class TKey>
using PersistentFloatDictionary = PersistentTypeDictionary<TKey, PersistentFloat, float>;
template <class TKey>
using PersistentStringDictionary = PersistentTypeDictionary<TKey, PersistentString, std::string>;
template <class TKey>
using PersistentDateTimeDictionary = PersistentTypeDictionary<TKey, PersistentDateTime, Engine::DateTime>;
template <class TKey>
using PersistentTexture2DDictionary = PersistentTypeDictionary<TKey, PersistentTexture2D, Texture>;
template <class TKey, class TEnum>
using PersistentEnumDictionary = PersistentTypeDictionary<TKey, PersistentEnum<TEnum>, TEnum>;
template <class TKey, class T>
using PersistentObjectDictionary = PersistentTypeDictionary<TKey, PersistentObject<T>, T>;

}  // namespace Tavrin::PersistentTypes
