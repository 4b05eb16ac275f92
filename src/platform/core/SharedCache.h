#pragma once
// Immutable values shared by key while anyone holds them: once the last holder lets go the value
// goes, and the next Find() misses. For things many objects would otherwise each build alike (the
// meshes of identical bodies and weapons). Main thread only.
#include <map>
#include <memory>

namespace Engine {

template <class Key, class T>
class SharedCache {
 public:
  // The live value for `key`, or null.
  std::shared_ptr<const T> Find(const Key& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.lock();
  }
  void Put(const Key& key, const std::shared_ptr<const T>& value) { entries_[key] = value; }

  // The live value for `key`, or what `make()` returns, kept for the next holder.
  template <class Make>
  std::shared_ptr<const T> Get(const Key& key, Make&& make) {
    std::weak_ptr<const T>& entry = entries_[key];
    if (std::shared_ptr<const T> live = entry.lock()) return live;
    std::shared_ptr<const T> made = make();
    entry = made;
    return made;
  }

 private:
  std::map<Key, std::weak_ptr<const T>> entries_;
};

}  // namespace Engine
