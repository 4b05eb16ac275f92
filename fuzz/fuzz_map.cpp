// The map reader: text to a map, or a refusal naming the field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "maps/MapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto result = Source::Scripts::Maps::ParseMapText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (!result.map && result.error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
