#pragma once
// The store or portal a build is for; also sent to the game server. Member names appear in the
// configuration file's name.
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

enum class Store : std::uint16_t {
  Unknown = 1,
  GooglePlay = 2,
  IOS = 3,
  Wendaro = 7,
  Amazon = 16,
  YandexWeb = 37,
  VK = 39,
  OK = 40,
  Azerion = 41,
  AzerionAndroidPremium = 42,
  GamePush = 50,
};

template <>
struct Engine::EnumMembers<Store> {
  static constexpr std::pair<Store, std::string_view> list[] = {
      {Store::Unknown, "Unknown"},   {Store::GooglePlay, "GooglePlay"},
      {Store::IOS, "IOS"},           {Store::Wendaro, "Wendaro"},
      {Store::Amazon, "Amazon"},     {Store::YandexWeb, "YandexWeb"},
      {Store::VK, "VK"},             {Store::OK, "OK"},
      {Store::Azerion, "Azerion"},   {Store::AzerionAndroidPremium, "AzerionAndroidPremium"},
      {Store::GamePush, "GamePush"},
  };
};
