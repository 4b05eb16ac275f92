/*
 * Turns sound names into shared clips through one registry, building them on demand, in one
 * parallel batch or ahead of time in the background. Get tries finished clips, then pending work,
 * then the recipes, which is why a registered clip hides a recipe of the same name. Workers run
 * recipes and hand back clips; the maps are changed on the calling thread alone, so they need no
 * lock.
 */
#include "platform/audio/Clips.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace Engine::Audio {

namespace {

struct Registry {
  // std::less<> allows lookups by string_view or C string without building a std::string.
  std::map<std::string, ClipPtr, std::less<>> clips;
  // Recipes being built by a prefetch; dropping one waits for its worker.
  std::map<std::string, std::future<ClipPtr>, std::less<>> pending;
  std::set<std::string, std::less<>> warned;
  bool silent = false;
};
StaticState<Registry> g_registry("Audio::Clips");

const ClipRecipe* FindRecipe(std::string_view name) {
  for (const ClipRecipe& r : Recipes()) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

ClipPtr Build(const ClipRecipe& recipe, bool silent) { return silent ? SilentClip(recipe) : Synthesize(recipe); }

}  // namespace

ClipPtr Synthesize(const ClipRecipe& recipe) {
  return std::make_shared<AudioClip>(recipe.name, recipe.channels, 48000, recipe.build());
}

ClipPtr SilentClip(const ClipRecipe& recipe) {
  return std::make_shared<AudioClip>(recipe.name, recipe.channels, 48000, static_cast<std::size_t>(recipe.frames));
}

ClipPtr Clips::Get(std::string_view name) {
  Registry& reg = *g_registry;
  if (auto it = reg.clips.find(name); it != reg.clips.end()) return it->second;
  if (auto it = reg.pending.find(name); it != reg.pending.end()) {
    // Blocks until the worker is done. A future gives its result once, so the entry is erased and
    // the clip moves to `clips`.
    ClipPtr clip = it->second.get();
    reg.pending.erase(it);
    reg.clips.emplace(std::string(name), clip);
    return clip;
  }
  if (const ClipRecipe* recipe = FindRecipe(name)) {
    ClipPtr clip = Build(*recipe, reg.silent);
    reg.clips.emplace(std::string(name), clip);
    return clip;
  }
  // emplace reports true just the first time a name goes in, which limits the log to one line per
  // name.
  if (reg.warned.emplace(name).second) Log::Warning("[Audio::Clips::Get] unknown clip: " + std::string(name));
  return nullptr;
}

bool Clips::Has(std::string_view name) {
  return FindRecipe(name) != nullptr || g_registry->clips.find(name) != g_registry->clips.end();
}

std::vector<std::string> Clips::Names() {
  std::set<std::string> names;
  for (const ClipRecipe& r : Recipes()) names.emplace(r.name);
  for (const auto& [name, clip] : g_registry->clips) names.insert(name);
  return {names.begin(), names.end()};
}

void Clips::Register(std::string name, ClipPtr clip) {
  if (!clip) return;
  // Replaces an existing clip, unlike the emplace calls elsewhere, which keep it. Holders of the
  // old ClipPtr are unaffected.
  g_registry->clips.insert_or_assign(std::move(name), std::move(clip));
}

bool Clips::LoadWav(std::string name, const std::filesystem::path& path) {
  std::string error;
  ClipPtr clip = Audio::LoadWav(path, &error);
  if (!clip) {
    Log::Warning("[Audio::Clips::LoadWav] " + error);
    return false;
  }
  Register(std::move(name), std::move(clip));
  return true;
}

int Clips::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  int loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // The comparison is case-sensitive: "shot_auto.wav" loads as "shot_auto", while a ".WAV" file
    // is skipped.
    if (!entry.is_regular_file() || entry.path().extension() != ".wav") continue;
    if (LoadWav(entry.path().stem().string(), entry.path())) ++loaded;
  }
  return loaded;
}

void Clips::SynthesizeAll(int threads) {
  Registry& reg = *g_registry;
  std::vector<const ClipRecipe*> todo;
  for (const ClipRecipe& r : Recipes()) {
    // Pending names are left out because the loop below collects them, and building them again
    // would waste the work.
    if (reg.clips.find(r.name) == reg.clips.end() && reg.pending.find(r.name) == reg.pending.end()) todo.push_back(&r);
  }
  // Waits for each prefetch. emplace keeps a clip registered under that name in the meantime, so
  // the prefetched one is dropped.
  for (auto& [name, work] : reg.pending) reg.clips.emplace(name, work.get());
  reg.pending.clear();
  if (todo.empty()) return;
  if (reg.silent) {
    for (const ClipRecipe* r : todo) reg.clips.emplace(r->name, SilentClip(*r));
    return;
  }
  // The longest recipes first, so no worker is left with a long one at the end.
  std::stable_sort(todo.begin(), todo.end(), [](const ClipRecipe* a, const ClipRecipe* b) {
    // Channel count stands in for length: stereo music goes before mono effects, and ties keep
    // recipe order.
    return a->channels > b->channels;
  });
  std::vector<ClipPtr> built(todo.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // fetch_add hands each index to one worker, and `built` already has its full size, so every
    // worker writes its own slots without a lock.
    for (std::size_t i; (i = next.fetch_add(1)) < todo.size();) built[i] = Synthesize(*todo[i]);
  };
  // hardware_concurrency may return 0, hence the minimum of one.
  unsigned count = threads > 0 ? static_cast<unsigned>(threads) : std::max(1u, std::thread::hardware_concurrency());
  count = std::min<unsigned>(count, static_cast<unsigned>(todo.size()));
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread works too: a count of 4 means three new threads.
  for (unsigned t = 1; t < count; ++t) workers.emplace_back(work);
  work();
  for (std::thread& t : workers) t.join();
  for (std::size_t i = 0; i < todo.size(); ++i) reg.clips.emplace(todo[i]->name, std::move(built[i]));
}

void Clips::PrefetchMusic() {
  Registry& reg = *g_registry;
  if (reg.silent) return;
  for (const ClipRecipe& r : Recipes()) {
    if (r.channels != 2 || reg.clips.contains(r.name) || reg.pending.contains(r.name)) continue;
    // launch::async starts the work now rather than at get(). The lambda refers to the recipe
    // entry itself, so the recipe table must outlive the worker.
    reg.pending.emplace(r.name, std::async(std::launch::async, [&r] { return Synthesize(r); }));
  }
}

void Clips::Clear() {
  // Dropping the futures waits for running workers. The silent flag is kept, and unknown names
  // will be logged again.
  g_registry->pending.clear();
  g_registry->clips.clear();
  g_registry->warned.clear();
}

void Clips::SetSilent(bool silent) {
  Registry& reg = *g_registry;
  // Real clips, such as loaded WAV files, survive the switch in either direction.
  if (reg.silent && !silent) std::erase_if(reg.clips, [](const auto& entry) { return entry.second->Silent(); });
  if (silent) reg.pending.clear();  // a silent process asks for silent clips
  reg.silent = silent;
}

bool Clips::IsSilent() { return g_registry->silent; }

}  // namespace Engine::Audio
