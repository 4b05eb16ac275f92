// korvex-tool prefs: shows and edits a player's preference store for support. A damaged store is
// reported and left exactly as it is (the game itself moves damaged stores aside on start). Edit
// with the game closed: a running game saves its own values over keys it changes.
#include <cstdio>
#include <iostream>
#include <string>

#include "ToolCommand.h"
#include "platform/core/Device.h"
#include "platform/prefs/PrefsText.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // no store, no such key, or the store cannot be read or written
constexpr int kExitUsage = 2;   // bad arguments, or a value that does not parse as its kind

constexpr const char* kUsage =
    "usage: korvex-tool prefs [--data-dir D] dump\n"
    "       korvex-tool prefs [--data-dir D] get KEY\n"
    "       korvex-tool prefs [--data-dir D] set KEY int|float|string VALUE\n"
    "       korvex-tool prefs [--data-dir D] delete KEY\n";

int Usage(const std::string& problem) {
  std::cerr << "korvex-tool prefs: " << problem << "\n" << kUsage;
  return kExitUsage;
}

// "int\t12": a line of the dump without its key; strings escaped so that one line is one key.
std::string Shown(const Engine::PrefValue& value) {
  return std::string(Engine::PrefKindName(value.kind)) + "\t" + Engine::EscapePrefText(Engine::PrefValueText(value));
}

std::unique_ptr<Engine::SqlitePreferenceStore> OpenForSupport(const std::filesystem::path& dir, bool create) {
  Engine::SqlitePrefsOptions options;
  options.recoverDamaged = false;
  options.createIfMissing = create;
  Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir, options);
  // A store that can only be read still shows what it holds; a change to it fails at the save.
  const bool readable = opened.report.status == Engine::PrefsOpenStatus::Unavailable &&
                        opened.report.readFrom == opened.store->FilePath();
  if (opened.report.status != Engine::PrefsOpenStatus::Ok && !readable) {
    std::cerr << "korvex-tool prefs: cannot use the store in " << dir.string() << ": " << opened.report.detail << "\n";
    return nullptr;
  }
  return std::move(opened.store);
}

int Save(Engine::SqlitePreferenceStore& store) {
  if (store.Save()) return kExitOk;
  std::cerr << "korvex-tool prefs: the change could not be saved to " << store.FilePath().string() << "\n";
  return kExitFailed;
}

int RunPrefsCommand(const std::filesystem::path& dataDir, const Tool::Args& args) {
  if (args.empty()) return Usage("missing action");
  const std::string& action = args[0];
  const std::size_t expected = action == "dump" ? 1 : action == "set" ? 4 : 2;
  if (action != "dump" && action != "get" && action != "set" && action != "delete") {
    return Usage("unknown action '" + action + "'");
  }
  if (args.size() != expected) return Usage("wrong number of arguments for " + action);

  std::optional<Engine::PrefValue> value;
  if (action == "set") {
    const std::optional<Engine::PrefKind> kind = Engine::ParsePrefKind(args[2]);
    if (!kind) return Usage("unknown kind '" + args[2] + "' (int, float or string)");
    std::string error;
    value = Engine::ParsePrefValue(*kind, args[3], error);
    if (!value) {
      std::cerr << "korvex-tool prefs: " << error << "\n";
      return kExitUsage;
    }
  }

  std::unique_ptr<Engine::SqlitePreferenceStore> store = OpenForSupport(dataDir, action == "set");
  if (!store) return kExitFailed;
  if (action == "dump") {
    for (const auto& [key, stored] : store->Values()) std::cout << Engine::EscapePrefText(key) << "\t" << Shown(stored) << "\n";
    return kExitOk;
  }
  const std::string& key = args[1];
  const Engine::PrefValue* found = store->Find(key);
  if (action == "set") {
    store->Set(key, std::move(*value));
    return Save(*store);
  }
  if (!found) {
    std::cerr << "korvex-tool prefs: no key \"" << Engine::EscapePrefText(key) << "\"\n";
    return kExitFailed;
  }
  if (action == "get") {
    std::cout << Shown(*found) << "\n";
    return kExitOk;
  }
  store->Delete(key);
  return Save(*store);
}

}  // namespace

KORVEX_TOOL_COMMAND(prefs, "prefs [--data-dir D] dump|get K|set K KIND V|delete K", "inspect or edit a save") {
  Tool::Args rest = args;
  const std::string dir = Tool::TakeOption(rest, "--data-dir");
  return RunPrefsCommand(dir.empty() ? Engine::Device::DefaultDataDir() : std::filesystem::path(dir), rest);
}
