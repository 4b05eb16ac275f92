#pragma once
// Three ways of making one shared instance: a plain object, a component found in (or added to) the
// world, and a settings record loaded from content. Every instance is process state and goes with
// a simulated restart.
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"

namespace Tavrin::DesignPatterns::Singletons {

// Created on first use with T's parameterless constructor.
template <class T>
class Singleton {
 public:
  static T& Instance() { return *Holder(); }

 protected:
  Singleton() = default;

 private:
  static Engine::StaticState<T>& Holder() {
    static Engine::StaticState<T> instance(typeid(T).name());
    return instance;
  }
};

// A shared component. T may declare `static constexpr std::string_view ResourceName` (a template
// instantiated to make the instance) and override Persistent() (the instance survives scene loads).
template <class T>
class SingletonComponent : public Engine::Component {
 public:
  static T* Instance() {
    State& s = *StateHolder();
    if (!s.created) Create(s);
    return s.instance.Get();
  }
  virtual bool Persistent() const { return false; }

  void Awake() override {
    State& s = *StateHolder();
    T* self = static_cast<T*>(this);
    if (s.instance) {
      if (s.instance.Get() != self) {
        Engine::Destroy(gameObject());
      } else if (Persistent()) {
        gameObject().DontDestroyOnLoad();
      }
      return;
    }
    if (Persistent() && !s.destroyed) {
      s.instance = self;
      s.created = true;
      gameObject().DontDestroyOnLoad();
    }
  }
  void OnDestroy() override {
    State& s = *StateHolder();
    if (s.instance.Get() == static_cast<T*>(this)) s.destroyed = true;
  }

 private:
  struct State {
    Engine::Ref<T> instance;
    bool created = false;
    bool destroyed = false;
  };
  static Engine::StaticState<State>& StateHolder() {
    static Engine::StaticState<State> state(typeid(T).name());
    return state;
  }
  static std::string TypeName() { return std::string(T::SingletonName); }

  static void Create(State& s) {
    if (s.destroyed) return;
    std::vector<T*> found;
    Engine::World::Current().FindObjectsOfType(found, true);
    if (found.size() > 1) {
      FDebug::LogWarning(
          "There is more than one instance of Singleton of type '{0}'. Keeping the first one. Destroying the others.",
          TypeName());
      for (std::size_t i = 1; i < found.size(); ++i) Engine::Destroy(found[i]->gameObject());
    }
    if (!found.empty()) {
      s.instance = found[0];
      found[0]->gameObject().SetActive(true);
      s.created = true;
      return;
    }
    Engine::GameObject* go = nullptr;
    if constexpr (requires { T::ResourceName; }) {
      go = Engine::Templates::Instantiate(T::ResourceName);
      if (!go) {
        FDebug::LogError("[SingletonComponent] resource '{0}' for '{1}' cannot be found", T::ResourceName, TypeName());
        return;
      }
      go->SetName(std::string(T::ResourceName));
    } else {
      go = &Engine::GameObject::Create(TypeName());
    }
    T* component = go->GetComponent<T>();
    if (!component) component = &go->AddComponent<T>();
    s.instance = component;
    s.created = true;
  }
};

// A settings record loaded from content by `T::AssetName`, through `T::FromJson`. When the asset
// cannot be loaded a blank record takes its place.
template <class T>
class SingletonScriptableObject {
 public:
  static const T& Instance() {
    Engine::StaticState<Holder>& h = HolderState();
    if (!h->record) h->record = Load();
    return *h->record;
  }
  // Replaces the record (tests and command-line overrides of the deployment settings).
  static void Override(T record) { HolderState()->record = std::make_shared<const T>(std::move(record)); }

 private:
  struct Holder {
    std::shared_ptr<const T> record;
  };
  static Engine::StaticState<Holder>& HolderState() {
    static Engine::StaticState<Holder> state(typeid(T).name());
    return state;
  }
  static std::shared_ptr<const T> Load() {
    const std::string type(T::SingletonName);
    if constexpr (!requires { T::AssetName; }) {
      FDebug::LogError("[" + type + "::LoadAsset] AssetAttribute required");
      return std::make_shared<const T>();
    } else {
      const std::string name(T::AssetName);
      if (auto loaded = Engine::Resources::Load<T>(name)) {
        FDebug::Log("[" + type + "::LoadAsset] " + name + " load success");
        return loaded;
      }
      FDebug::Log("[" + type + "::LoadAsset] " + name + " load fail");
      FDebug::Log("[" + type + "::CreateAsset] " + name + " creation success");
      return std::make_shared<const T>();
    }
  }
};

}  // namespace Tavrin::DesignPatterns::Singletons
