/*
 * Answers questions about the device from one shared state, the environment and the file system,
 * and relays the application's lifecycle notices. Configure picks the data folder, which in turn
 * decides where UniqueIdentifier reads and stores its value, so it belongs before the first use of
 * either. Pause and focus notices go to the current world first, if there is one, and then to the
 * event's subscribers. Quit just sets a flag, separate from the Quitting event that NotifyQuit
 * raises.
 */
#include "platform/core/Device.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/World.h"

#ifndef KORVEX_VERSION
#define KORVEX_VERSION "0.0.0"
#endif

namespace Engine {
namespace {

struct DeviceState {
  DeviceConfig config;
  std::filesystem::path dataDir = Device::DefaultDataDir();
  std::string uniqueId;
  bool quitRequested = false;
  Event<bool> paused;
  Event<bool> focus;
  Event<> quitting;
};

StaticState<DeviceState> g_device("Device");

std::string RandomHex(std::size_t bytes) {
  std::random_device source;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes; ++i) {
    // Each byte becomes two digits, high half first: 0xA7 gives "a7". Asking for 16 bytes
    // therefore yields the 32 characters that IsValidId demands.
    const unsigned value = source() & 0xFF;
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 0xF]);
  }
  return out;
}

// Accepts just the form RandomHex(16) writes, so an empty, cut or upper-case line counts as no
// identifier.
bool IsValidId(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

void Device::Configure(DeviceConfig config) {
  DeviceState& s = *g_device;
  // The folder must be read before the next line moves config away.
  s.dataDir = config.dataDir.empty() ? DefaultDataDir() : config.dataDir;
  s.config = std::move(config);
  // The cached identifier belongs to the previous folder; once cleared, the next request looks in
  // the new one.
  s.uniqueId.clear();
  // The error code keeps a failed creation from throwing. It is logged, and the chosen folder
  // stays in use.
  std::error_code ec;
  std::filesystem::create_directories(s.dataDir, ec);
  if (ec) Log::Error("[Device] cannot create the data folder " + s.dataDir.string() + ": " + ec.message());
}

std::filesystem::path Device::DefaultDataDir() {
  // A variable that is set but empty counts as unset. With neither variable usable, the folder
  // goes under the system's temporary directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "korvex";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "korvex";
  }
  return std::filesystem::temp_directory_path() / "korvex";
}

const std::filesystem::path& Device::DataDir() { return g_device->dataDir; }

std::filesystem::path Device::ProgramDir() {
  std::error_code ec;
  // On Linux this link points at the running executable, so the result does not depend on the
  // working directory.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program.parent_path();
}

std::string Device::UniqueIdentifier() {
  DeviceState& s = *g_device;
  if (!s.uniqueId.empty()) return s.uniqueId;
  const std::filesystem::path file = s.dataDir / "device-id";
  std::string id;
  // A missing file leaves the id empty, which fails the check below and leads to a new one, just
  // as a damaged file does.
  if (std::ifstream in(file); in) std::getline(in, id);
  if (!IsValidId(id)) {
    id = RandomHex(16);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    // A file that could not be opened shows up here as well. The identifier is still returned and
    // cached, so it stays the same until Configure clears it.
    if (!out) Log::Warning("[Device] cannot store the device identifier in " + file.string());
  }
  s.uniqueId = id;
  return id;
}

std::string Device::SystemLanguage() {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNames{{
      {"en", "English"}, {"ru", "Russian"},   {"de", "German"},     {"es", "Spanish"},   {"ko", "Korean"},
      {"fr", "French"},  {"pt", "Portuguese"}, {"ja", "Japanese"},  {"it", "Italian"},   {"zh", "Chinese"},
      {"th", "Thai"},    {"ar", "Arabic"},    {"uk", "Ukrainian"},  {"be", "Belarusian"}, {"pl", "Polish"},
      {"tr", "Turkish"}, {"nl", "Dutch"},     {"sv", "Swedish"},    {"cs", "Czech"},     {"fi", "Finnish"},
      {"hu", "Hungarian"}, {"id", "Indonesian"}, {"vi", "Vietnamese"}, {"he", "Hebrew"},
  }};
  std::string locale = g_device->config.localeOverride;
  // The override wins when set; otherwise the first non-empty variable does, in the order POSIX
  // gives them.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!locale.empty()) break;
    if (const char* value = std::getenv(var); value && *value) locale = value;
  }
  // "ru_RU.UTF-8", "pt-BR", "de": the language is what stands before '_', '-', '.' or '@'.
  const std::string_view code = std::string_view(locale).substr(0, locale.find_first_of("_-.@"));
  // A locale with no separator, such as "de", arrives here whole, since substr takes npos as the
  // rest of the text.
  for (const auto& [iso, name] : kNames) {
    if (iso == code) return std::string(name);
  }
  return {};
}

bool Device::IsMobilePlatform() { return g_device->config.mobile; }

std::string Device::AppVersion() { return KORVEX_VERSION; }

std::optional<int> Device::VersionCode(std::string* error) {
#ifdef KORVEX_VERSION_CODE
  (void)error;
  return KORVEX_VERSION_CODE;
#else
  if (error) *error = "this build carries no version code";
  return std::nullopt;
#endif
}

void Application::Quit() { g_device->quitRequested = true; }
bool Application::QuitRequested() { return g_device->quitRequested; }
Event<bool>& Application::Paused() { return g_device->paused; }
Event<bool>& Application::FocusChanged() { return g_device->focus; }

void Application::NotifyPause(bool paused) {
  if (World* world = World::CurrentOrNull()) world->BroadcastPause(paused);
  g_device->paused.Raise(paused);
}

Event<>& Application::Quitting() { return g_device->quitting; }

void Application::NotifyQuit() { g_device->quitting.Raise(); }

void Application::NotifyFocus(bool focused) {
  if (World* world = World::CurrentOrNull()) world->BroadcastFocus(focused);
  g_device->focus.Raise(focused);
}

}  // namespace Engine
