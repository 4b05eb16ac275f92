#pragma once
// URL-encoded form and query text, read in the order the fields were sent (the request log must
// show that order, which a map would lose).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DevServer {

using Fields = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=x+y" -> {{"a","1"},{"b","x y"}}; '+' is a space, %XX a byte, a bad escape stays as written.
Fields ParseForm(std::string_view text);
std::string DecodeComponent(std::string_view text);
// The value of the first field called `name`, or nothing.
const std::string* FindField(const Fields& fields, std::string_view name);

}  // namespace DevServer
