/*
 * Holds the registered scene builders and carries out the change from one scene to the next.
 * LoadScene() just notes a name; ApplyPendingLoad() takes it later and hands it to
 * LoadSceneImmediate(), which tears down the old scene, runs the builder and raises the events
 * around both steps. A registry reset drops builders, names and events together.
 */
#include "platform/core/Scenes.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

struct SceneState {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::string active;
  std::string pending;
  Event<const std::string&> loaded;
  Event<const std::string&> unloading;
  Event<const std::string&> unloaded;
};

StaticState<SceneState> g_scenes("SceneManager");

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
  g_scenes->builders.insert_or_assign(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) { return g_scenes->builders.contains(name); }

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Error("[SceneManager::LoadScene] no scene named '" + std::string(name) + "'");
    return;
  }
  // A second request before the pending load is applied replaces the first; an unknown name has
  // returned above and leaves an earlier request in place.
  g_scenes->pending = std::string(name);
}

void SceneManager::LoadSceneImmediate(std::string_view name) {
  SceneState& s = *g_scenes;
  auto it = s.builders.find(name);
  if (it == s.builders.end()) {
    Log::Error("[SceneManager::LoadScene] no scene named '" + std::string(name) + "'");
    return;
  }
  const Builder builder = it->second;  // the builder may register scenes
  const std::string previous = s.active;
  // The first load has no previous name, so neither unload event is raised, though scene objects
  // are still destroyed.
  if (!previous.empty()) s.unloading.Raise(previous);
  World::Current().DestroySceneObjects();
  if (!previous.empty()) s.unloaded.Raise(previous);
  // Set after the unloaded event, so its handlers still see the old name in ActiveSceneName(),
  // while the builder sees the new one.
  s.active = std::string(name);
  Log::Info("[SceneManager] loading scene " + s.active);
  builder();
  s.loaded.Raise(s.active);
}

const std::string& SceneManager::ActiveSceneName() { return g_scenes->active; }
bool SceneManager::HasPendingLoad() { return !g_scenes->pending.empty(); }
Event<const std::string&>& SceneManager::SceneLoaded() { return g_scenes->loaded; }
Event<const std::string&>& SceneManager::SceneUnloading() { return g_scenes->unloading; }
Event<const std::string&>& SceneManager::SceneUnloaded() { return g_scenes->unloaded; }

void SceneManager::ApplyPendingLoad() {
  // Exists() comes first because the arrow operator would create the state just to find nothing
  // pending.
  if (!g_scenes.Exists() || g_scenes->pending.empty()) return;
  // Emptied before loading, so a LoadScene() call made by the builder or an event handler stays
  // pending for the next call instead of being wiped.
  const std::string name = std::exchange(g_scenes->pending, {});
  LoadSceneImmediate(name);
}

}  // namespace Engine
