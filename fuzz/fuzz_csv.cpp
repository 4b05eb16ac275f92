// The translation table's CSV reader and the table built from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "localization/CsvParser.h"
#include "localization/LocalizationTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto rows = Tavrin::DesignPatterns::CsvParser::Parse(text);
  for (const auto& row : rows) (void)row.size();
  (void)Tavrin::Localization::BuildTable(text);
  return 0;
}
