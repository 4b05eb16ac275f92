#pragma once
// The framework's access to the preference store. PrefsHandler is the only implementation; every
// user makes its own instance (they hold no state).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrin::DataHandlers {

class IPersistentDataHandler {
 public:
  virtual ~IPersistentDataHandler() = default;
  // A missing key gives no string; callers ask HasKey first.
  virtual std::optional<std::string> GetString(std::string_view key) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual float GetFloat(std::string_view key) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::int32_t GetInt(std::string_view key) = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual bool GetBool(std::string_view key) = 0;
  virtual void SetBool(std::string_view key, bool value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Sync() = 0;
};

class PrefsHandler final : public IPersistentDataHandler {
 public:
  std::optional<std::string> GetString(std::string_view key) override;
  void SetString(std::string_view key, std::string_view value) override;
  float GetFloat(std::string_view key) override;
  void SetFloat(std::string_view key, float value) override;
  std::int32_t GetInt(std::string_view key) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  // True when the stored int is greater than 0.
  bool GetBool(std::string_view key) override;
  void SetBool(std::string_view key, bool value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Does nothing: the persistent values never flush the store.
  void Sync() override {}

  // The string value parsed as a signed 64-bit decimal; 0 when missing or unparsable.
  std::int64_t GetLong(std::string_view key);
  void SetLong(std::string_view key, std::int64_t value);
  bool IsCustomDefault() const { return false; }
};

}  // namespace Tavrin::DataHandlers
