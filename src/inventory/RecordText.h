#pragma once
// Reading and writing the stored text records: fields joined by ";", integers in decimal,
// booleans "True"/"False". Readers are strict about numbers (a damaged record is reported, never
// half-read) and lenient where the stored form always was: surrounding spaces, a leading "+",
// booleans in any letter case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Source::Scripts::Inventory::RecordText {

// Splits on `separator`; "a;;b;" gives {"a", "", "b", ""}.
std::vector<std::string_view> Split(std::string_view text, char separator = ';');

std::optional<int> ParseInt(std::string_view field);
std::optional<bool> ParseBool(std::string_view field);

inline const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace Source::Scripts::Inventory::RecordText
