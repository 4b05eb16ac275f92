#pragma once
// The server client's settings: filled during start-up and by the synchronised data service.
// Reading a setting that was never set fails with a DalError (the message names the setting).
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/Store.h"
#include "server/Enums.h"

namespace Dal {

class DalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Error(const std::string& message) = 0;
  virtual void Info(const std::string& message) = 0;
};

// Writes to the console only while Settings::IsDebug is set: "[DAL] <message>" / "[DAL]<message>".
class ConsoleLogger final : public ILogger {
 public:
  void Error(const std::string& message) override;
  void Info(const std::string& message) override;
};

class Settings {
 public:
  static std::string DeviceId();
  static void SetDeviceId(const std::string& value);
  // 0 (and an error line) while unset.
  static std::int64_t NewsKit();
  static void SetNewsKit(std::int64_t value);
  static bool HasNewsKit();
  static bool IsDebug();
  static void SetIsDebug(bool value);
  static ::Store MyStore();
  static void SetMyStore(::Store store);
  static Orvane::Core::Language MyLanguage();
  static void SetMyLanguage(Orvane::Core::Language language);
  static std::int16_t MyGameType();
  static void SetMyGameType(std::int16_t game);
  static bool UseCustomTransport();
  static void SetUseCustomTransport(bool value);
  static std::string WebHost();
  static void SetWebHost(const std::string& value);
  static ILogger& Logger();
  static void SetCustomLogger(std::shared_ptr<ILogger> logger);
};

}  // namespace Dal
