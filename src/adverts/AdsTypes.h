#pragma once
// Where an interstitial is asked for, and the two kinds of full-screen advert.
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace Source::Scripts::Advert {

enum class AdsCallPlace { Undefined = 0, BeforeBattle = 1, AfterBattle = 2, Settings = 3 };
enum class AdsType { Rewarded = 1, Interstitial = 2 };

}  // namespace Source::Scripts::Advert

template <>
struct Engine::EnumMembers<Source::Scripts::Advert::AdsCallPlace> {
  using E = Source::Scripts::Advert::AdsCallPlace;
  static constexpr std::pair<E, std::string_view> list[] = {
      {E::Undefined, "Undefined"}, {E::BeforeBattle, "BeforeBattle"}, {E::AfterBattle, "AfterBattle"}, {E::Settings, "Settings"}};
};
