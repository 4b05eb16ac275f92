/*
 * Models one reward as a kind, an item id and an amount, and converts it to and from JSON through
 * JsonRecord.
 */
#pragma once
// A reward as the game server describes it (news bonuses, promotions).
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"
#include "server/JsonFields.h"

namespace Orvane::News {

enum class OuterItemType : std::int32_t { Soft = 1, Hard = 2 };

// An answer without "Type" reads as Soft, because absent members keep their initial value.
struct RewardInfo : Dal::Json::JsonRecord<RewardInfo> {
  OuterItemType Type = OuterItemType::Soft;
  std::int16_t ItemId = 0;
  std::int32_t Value = 0;

  // The constructor below suppresses the implicit default one, which ReadValue needs to create
  // list elements.
  RewardInfo() = default;
  RewardInfo(OuterItemType type, std::int16_t itemId, std::int32_t value) : Type(type), ItemId(itemId), Value(value) {}
  template <class V>
  void Fields(V&& v) {
    v("Type", Type);
    v("ItemId", ItemId);
    v("Value", Value);
  }
};

}  // namespace Orvane::News

// May follow the record because Fields is a template, instantiated only when a reward is
// converted.
template <>
struct Engine::EnumMembers<Orvane::News::OuterItemType> {
  static constexpr std::pair<Orvane::News::OuterItemType, std::string_view> list[] = {
      {Orvane::News::OuterItemType::Soft, "Soft"},
      {Orvane::News::OuterItemType::Hard, "Hard"},
  };
};
