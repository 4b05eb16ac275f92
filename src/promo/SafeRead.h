#pragma once
// Reading stored values that may have been damaged: a text that no longer decodes is logged and
// read as the given fallback, so a bad cache entry never stops a promotion.
#include <string>

#include "persistence/PersistentDictionaries.h"
#include "persistence/PersistentTypes.h"
#include "platform/core/FDebug.h"

namespace Tavrin::Sync::News {

template <class T>
T ValueOr(PersistentTypes::PersistentType<T>& value, T fallback) {
  try {
    return value.Value();
  } catch (const PersistentTypes::DecodeError& e) {
    FDebug::LogWarning("[Promo] stored value {0} is unreadable: {1}", value.Key(), e.what());
    return fallback;
  }
}

// The element's value and whether it is stored; a damaged element counts as absent.
template <class TKey, class TPersistent, class TValue>
bool TryGetOr(PersistentTypes::PersistentTypeDictionary<TKey, TPersistent, TValue>& dictionary, const TKey& key,
              TValue& out) {
  try {
    return dictionary.TryGetValue(key, out);
  } catch (const PersistentTypes::DecodeError& e) {
    FDebug::LogWarning("[Promo] stored value {0} is unreadable: {1}", dictionary.ElementKey(key), e.what());
    out = TValue{};
    return false;
  }
}

}  // namespace Tavrin::Sync::News
