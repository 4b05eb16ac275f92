#pragma once
// Typed values kept under one store key each: a cached value, a default while the key is absent,
// and a Changed event raised after every assignment. The store is read at most once per object;
// writes go to the store at once but are not flushed (DataStorage flushes; the platform saves at
// pause and quit). The exact encodings are fixed here because saves must read back across versions.
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "persistence/JsonDecode.h"
#include "persistence/PersistentDataHandler.h"
#include "platform/core/Clock.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/image/Image.h"

namespace Tavrin::PersistentTypes {

using DataHandlers::IPersistentDataHandler;

// A stored text that does not decode as the value's type. The value stays unassigned, so the next
// read tries again.
class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::shared_ptr<IPersistentDataHandler> DefaultHandler();

template <class T>
class PersistentType {
 public:
  Engine::Event<const T&> Changed;

  PersistentType(std::string key, std::shared_ptr<IPersistentDataHandler> handler, T defaultValue)
      : key_(std::move(key)), handler_(std::move(handler)), defaultValue_(std::move(defaultValue)) {}
  virtual ~PersistentType() = default;
  PersistentType(const PersistentType&) = delete;
  PersistentType& operator=(const PersistentType&) = delete;

  // The cached value; on the first read the stored value (or the default while the key is absent).
  // Throws DecodeError when the stored text does not decode.
  const T& Value() {
    if (!isValueAssigned_) {
      value_ = handler_->HasKey(key_) ? GetValue(key_, *handler_) : defaultValue_;
      isValueAssigned_ = true;
    }
    return value_;
  }
  // Writes the encoding at once and raises Changed, also when the value did not change.
  void SetValue(T value) {
    value_ = std::move(value);
    isValueAssigned_ = true;
    StoreValue(key_, value_, *handler_);
    Changed.Raise(value_);
  }
  bool HasKey() { return handler_->HasKey(key_); }
  // Removes the key; the cached value stays as it is.
  void DeleteKey() { handler_->DeleteKey(key_); }
  const std::string& Key() const { return key_; }

 protected:
  virtual T GetValue(std::string_view key, IPersistentDataHandler& handler) = 0;
  virtual void StoreValue(std::string_view key, const T& value, IPersistentDataHandler& handler) = 0;

 private:
  std::string key_;
  std::shared_ptr<IPersistentDataHandler> handler_;
  T defaultValue_;
  T value_{};
  bool isValueAssigned_ = false;
};

class PersistentInt : public PersistentType<std::int32_t> {
 public:
  PersistentInt(std::string key, std::int32_t defaultValue = 0, std::shared_ptr<IPersistentDataHandler> h = DefaultHandler())
      : PersistentType(std::move(key), std::move(h), defaultValue) {}

 protected:
  std::int32_t GetValue(std::string_view key, IPersistentDataHandler& h) override { return h.GetInt(key); }
  void StoreValue(std::string_view key, const std::int32_t& v, IPersistentDataHandler& h) override { h.SetInt(key, v); }
};

class PersistentBool : public PersistentType<bool> {
 public:
  PersistentBool(std::string key, bool defaultValue = false, std::shared_ptr<IPersistentDataHandler> h = DefaultHandler())
      : PersistentType(std::move(key), std::move(h), defaultValue) {}

 protected:
  bool GetValue(std::string_view key, IPersistentDataHandler& h) override { return h.GetBool(key); }
  void StoreValue(std::string_view key, const bool& v, IPersistentDataHandler& h) override { h.SetBool(key, v); }
};

class PersistentFloat : public PersistentType<float> {
 public:
  PersistentFloat(std::string key, float defaultValue = 0.0f, std::shared_ptr<IPersistentDataHandler> h = DefaultHandler())
      : PersistentType(std::move(key), std::move(h), defaultValue) {}

 protected:
  float GetValue(std::string_view key, IPersistentDataHandler& h) override { return h.GetFloat(key); }
  void StoreValue(std::string_view key, const float& v, IPersistentDataHandler& h) override { h.SetFloat(key, v); }
};

class PersistentString : public PersistentType<std::string> {
 public:
  PersistentString(std::string key, std::string defaultValue = {},
                   std::shared_ptr<IPersistentDataHandler> h = DefaultHandler())
      : PersistentType(std::move(key), std::move(h), std::move(defaultValue)) {}

 protected:
  std::string GetValue(std::string_view key, IPersistentDataHandler& h) override {
    return h.GetString(key).value_or(std::string());
  }
  void StoreValue(std::string_view key, const std::string& v, IPersistentDataHandler& h) override {
    h.SetString(key, v);
  }
};

// Strict decimal parse of a whole text; DecodeError otherwise.
std::int64_t ParseDecimal(std::string_view text, std::string_view what);

class PersistentLong : public PersistentType<std::int64_t> {
 public:
  PersistentLong(std::string key, std::int64_t defaultValue = 0, std::shared_ptr<IPersistentDataHandler> h = DefaultHandler())
      : PersistentType(std::move(key), std::move(h), defaultValue) {}

 protected:
  std::int64_t GetValue(std::string_view key, IPersistentDataHandler& h) override {
    return ParseDecimal(h.GetString(key).value_or(""), key);
  }
  void StoreValue(std::string_view key, const std::int64_t& v, IPersistentDataHandler& h) override {
    h.SetString(key, Engine::ToText(v));
  }
};

// Milliseconds of the calendar reading since 1970-01-01 00:00:00, in decimal; read back as UTC.
class PersistentDateTime : public PersistentType<Engine::DateTime> {
 public:
  PersistentDateTime(std::string key, Engine::DateTime defaultValue = {},
                     std::shared_ptr<IPersistentDataHandler> h = DefaultHandler())
      : PersistentType(std::move(key), std::move(h), defaultValue) {}

 protected:
  Engine::DateTime GetValue(std::string_view key, IPersistentDataHandler& h) override {
    return Engine::DateTime::FromUnixMilliseconds(ParseDecimal(h.GetString(key).value_or(""), key),
                                                  Engine::DateTimeKind::Utc);
  }
  void StoreValue(std::string_view key, const Engine::DateTime& v, IPersistentDataHandler& h) override {
    h.SetString(key, Engine::ToText(v.UnixMilliseconds()));
  }
};

// The member's underlying value in decimal; read back from a number or a member name.
template <Engine::NamedEnum E>
class PersistentEnum : public PersistentType<E> {
 public:
  PersistentEnum(std::string key, E defaultValue, std::shared_ptr<IPersistentDataHandler> h = DefaultHandler())
      : PersistentType<E>(std::move(key), std::move(h), defaultValue) {}

 protected:
  E GetValue(std::string_view key, IPersistentDataHandler& h) override {
    const std::string text = h.GetString(key).value_or("");
    if (auto parsed = Engine::ParseEnum<E>(text)) return *parsed;
    throw DecodeError("stored value '" + text + "' of " + std::string(key) + " is no member");
  }
  void StoreValue(std::string_view key, const E& v, IPersistentDataHandler& h) override {
    h.SetString(key, Engine::ToText(static_cast<std::underlying_type_t<E>>(v)));
  }
};

// The object's compact JSON text. Reading populates the default instance given at construction
// (members present in the text overwrite it) and returns that same instance.
template <class T>
class PersistentObject : public PersistentType<T> {
 public:
  PersistentObject(std::string key, T defaultValue = {}, std::shared_ptr<IPersistentDataHandler> h = DefaultHandler())
      : PersistentType<T>(std::move(key), std::move(h), defaultValue), instance_(std::move(defaultValue)) {}

 protected:
  T GetValue(std::string_view key, IPersistentDataHandler& h) override {
    const std::string text = h.GetString(key).value_or("");
    std::string why;
    const std::optional<nlohmann::json> json = Engine::Json::Parse(text, &why);
    if (!json) throw DecodeError("stored value of " + std::string(key) + " is not JSON: " + why);
    try {
      DecodeJson(*json, instance_);
    } catch (const JsonDecodeError& e) {
      throw DecodeError("stored value of " + std::string(key) + " does not fit: " + e.what());
    }
    return instance_;
  }
  void StoreValue(std::string_view key, const T& v, IPersistentDataHandler& h) override {
    h.SetString(key, nlohmann::json(v).dump());
  }

 private:
  T instance_;
};

using Texture = std::shared_ptr<const Engine::Image>;

// Base64 text of the image encoded as PNG; read back as an RGB image with point filtering.
class PersistentTexture2D : public PersistentType<Texture> {
 public:
  PersistentTexture2D(std::string key, Texture defaultValue = nullptr,
                      std::shared_ptr<IPersistentDataHandler> h = DefaultHandler())
      : PersistentType(std::move(key), std::move(h), std::move(defaultValue)) {}

 protected:
  Texture GetValue(std::string_view key, IPersistentDataHandler& h) override;
  void StoreValue(std::string_view key, const Texture& v, IPersistentDataHandler& h) override;
};

}  // namespace Tavrin::PersistentTypes
