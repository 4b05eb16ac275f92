#pragma once
// Text forms of stored values for support tools: parsing a value typed by a person, and showing a
// key or string value on one line whatever bytes it holds.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Prefs.h"

namespace Engine {

// Parses `text` as a value of `kind`: an int is a decimal 32-bit integer ("-12"), a float a decimal
// or exponent number, "inf", "-inf" or "nan" that fits a 32-bit float ("0.75", "1e-3"), a string
// is taken as it is. The whole text must parse; on failure `error` says why.
std::optional<PrefValue> ParsePrefValue(PrefKind kind, std::string_view text, std::string& error);

// The text with backslash, control characters and DEL escaped (\\, \t, \n, \r, \xHH), so that a
// dump stays one line per key and shows what is really stored.
std::string EscapePrefText(std::string_view text);

}  // namespace Engine
