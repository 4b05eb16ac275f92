// The decoders of stored values: one stored text read as every kind of persistent value and as the
// inventory's weapon records. A decoder may refuse (DecodeError); anything else escaping is a
// finding.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/InventoryItem.h"
#include "persistence/PersistentTypes.h"
#include "platform/core/Prefs.h"

namespace {

using namespace Tavrin::PersistentTypes;

enum class Colour : int { Red = 0, Green = 2, Blue = 5 };

template <class Value, class... Defaults>
void Decode(Defaults... defaults) {
  Value value("fuzz", defaults...);
  try {
    (void)value.Value();
  } catch (const DecodeError&) {
  }
}

}  // namespace

template <>
struct Engine::EnumMembers<Colour> {
  static constexpr std::pair<Colour, std::string_view> list[] = {
      {Colour::Red, "Red"}, {Colour::Green, "Green"}, {Colour::Blue, "Blue"}};
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::PlayerPrefs::SetString("fuzz", text);
  Decode<PersistentString>();
  Decode<PersistentLong>();
  Decode<PersistentDateTime>();
  Decode<PersistentEnum<Colour>>(Colour::Red);
  Decode<PersistentObject<std::vector<int>>>();
  Decode<PersistentObject<std::vector<std::string>>>();
  Decode<PersistentObject<std::map<std::string, int>>>();
  Decode<PersistentTexture2D>();
  (void)Source::Scripts::Inventory::ParseWeaponRecord(text);
  (void)Source::Scripts::Inventory::ParseLegacyWeaponRecord(text);
  return 0;
}
