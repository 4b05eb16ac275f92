/*
 * Holds the server client's settings in one shared static state and checks them on access. The
 * device id, web host, store, language and game must be set before they are read, or the getter
 * throws DalError; a missing news kit reads as 0 with a logged error. Messages go to the current
 * logger, and the default one prints to stderr only in debug mode.
 */
#include "server/DalSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/core/ResetRegistry.h"

namespace Dal {
namespace {

// The optional fields tell an unset value from a real one: after SetNewsKit(0), HasNewsKit is true
// and no error is logged.
struct SettingsState {
  std::string deviceId;
  std::optional<std::int64_t> newsKit;
  bool isDebug = false;
  std::optional<::Store> store;
  std::optional<Orvane::Core::Language> language;
  std::optional<std::int16_t> gameType;
  bool useCustomTransport = false;
  std::string webHost;
  std::shared_ptr<ILogger> logger = std::make_shared<ConsoleLogger>();
};

Engine::StaticState<SettingsState> g_settings("Dal::Settings");

// An empty text is blank too, since all_of holds for no characters. The unsigned char matters
// because isspace is undefined for negative values other than EOF.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// It does not return, so the getters may dereference their optional right after the check. Store,
// language and game pass false and throw without logging.
[[noreturn]] void Fail(const std::string& message, bool log = true) {
  if (log) Settings::Logger().Error(message);
  throw DalError(message);
}

}  // namespace

void ConsoleLogger::Error(const std::string& message) {
  if (Settings::IsDebug()) std::fprintf(stderr, "[DAL] %s\n", message.c_str());
}

void ConsoleLogger::Info(const std::string& message) {
  // The message is an argument, not the format, so percent signs in a server's answer are printed
  // as they are.
  if (Settings::IsDebug()) std::fprintf(stderr, "[DAL]%s\n", message.c_str());
}

std::string Settings::DeviceId() {
  if (IsBlank(g_settings->deviceId)) Fail("No DeviceId in DAL");
  return g_settings->deviceId;
}

void Settings::SetDeviceId(const std::string& value) {
  // The check comes before the assignment, so a refused value leaves the earlier id in place.
  if (IsBlank(value)) Fail("Not correct value for DeviceId");
  g_settings->deviceId = value;
}

std::int64_t Settings::NewsKit() {
  if (!g_settings->newsKit) {
    Logger().Error("Not exists newsKit");
    return 0;
  }
  return *g_settings->newsKit;
}

void Settings::SetNewsKit(std::int64_t value) { g_settings->newsKit = value; }
bool Settings::HasNewsKit() { return g_settings->newsKit.has_value(); }
bool Settings::IsDebug() { return g_settings->isDebug; }
void Settings::SetIsDebug(bool value) { g_settings->isDebug = value; }

::Store Settings::MyStore() {
  if (!g_settings->store) Fail("No store in DAL (Possible not yet init)", false);
  return *g_settings->store;
}
void Settings::SetMyStore(::Store store) { g_settings->store = store; }

Orvane::Core::Language Settings::MyLanguage() {
  if (!g_settings->language) Fail("No language in DAL (Possible not yet init)", false);
  return *g_settings->language;
}
void Settings::SetMyLanguage(Orvane::Core::Language language) { g_settings->language = language; }

std::int16_t Settings::MyGameType() {
  if (!g_settings->gameType) Fail("No game in DAL (Possible not yet init)", false);
  return *g_settings->gameType;
}
void Settings::SetMyGameType(std::int16_t game) { g_settings->gameType = game; }

bool Settings::UseCustomTransport() { return g_settings->useCustomTransport; }
void Settings::SetUseCustomTransport(bool value) { g_settings->useCustomTransport = value; }

std::string Settings::WebHost() {
  if (IsBlank(g_settings->webHost)) Fail("WebHost in DAL is NULL or Empty");
  return g_settings->webHost;
}

void Settings::SetWebHost(const std::string& value) {
  if (IsBlank(value)) Fail("Value (from set) WebHost DAL is NULL or Empty");
  g_settings->webHost = value;
  Logger().Info("WebHost in DAL changed on " + value);
}

// The reference is good only while the state or another owner keeps that logger; SetCustomLogger
// may release it.
ILogger& Settings::Logger() { return *g_settings->logger; }

void Settings::SetCustomLogger(std::shared_ptr<ILogger> logger) {
  // A null logger is ignored and the current one stays, which lets Logger() dereference the
  // pointer without a check.
  if (logger) g_settings->logger = std::move(logger);
}

}  // namespace Dal
