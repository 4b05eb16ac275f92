#pragma once
// The game's untyped store access for progression, currency and inventory records: every Save
// flushes the preference store to disk at once, so a record written is a record kept.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Source::Scripts::DataStorage {

class IDataHandler {
 public:
  virtual ~IDataHandler() = default;
  virtual void SaveInt(std::string_view key, std::int32_t value) = 0;
  virtual void SaveFloat(std::string_view key, float value) = 0;
  virtual void SaveString(std::string_view key, std::string_view value) = 0;
  // Makes every write so far durable; false when the disk refused (values stay in memory).
  virtual bool Flush() = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
  virtual float GetFloat(std::string_view key) = 0;
  virtual std::string GetString(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
};

class PrefsDataHandler final : public IDataHandler {
 public:
  void SaveInt(std::string_view key, std::int32_t value) override;
  void SaveFloat(std::string_view key, float value) override;
  void SaveString(std::string_view key, std::string_view value) override;
  bool Flush() override;
  bool HasKey(std::string_view key) override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
  float GetFloat(std::string_view key) override;
  std::string GetString(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
};

class DataStorage {
 public:
  static DataStorage& Instance();

  // Writes ints, floats and strings; a value of any other type writes nothing. Flushes either way.
  template <class T>
  void Save(std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, int>) {
      handler_->SaveInt(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
      handler_->SaveFloat(key, value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      handler_->SaveString(key, value);
    }
    handler_->Flush();
  }
  bool HasKey(std::string_view key) { return handler_->HasKey(key); }
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) { return handler_->GetInt(key, defaultValue); }
  float GetFloat(std::string_view key) { return handler_->GetFloat(key); }
  std::string GetString(std::string_view key) { return handler_->GetString(key); }
  // Not flushed: the next Save carries it.
  void DeleteKey(std::string_view key) { handler_->DeleteKey(key); }

  DataStorage() : handler_(std::make_unique<PrefsDataHandler>()) {}

 private:
  std::unique_ptr<IDataHandler> handler_;
};

}  // namespace Source::Scripts::DataStorage
