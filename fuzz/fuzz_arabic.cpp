// The Arabic shaper, on any bytes (the table's texts and the server's news reach it).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "localization/ArabicFixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)Tavrin::Localization::ArabicFixer::Fix(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
