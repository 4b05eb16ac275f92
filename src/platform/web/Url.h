#pragma once
// URL helpers shared by the web client and the link opener: form encoding and the address rules.
//
// The rule for every address the game contacts or opens: https to any host, or plain http only to
// this machine (127.0.0.0/8, ::1, "localhost"), which is where the development server runs.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Web {

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded encoding of one name or value (UTF-8 bytes): letters, digits
// and "*-._" stay, a space becomes '+', every other byte becomes %XX (upper-case hex).
std::string UrlEncode(std::string_view text);
// "name=value&name=value" in the order given.
std::string EncodeForm(const FormFields& fields);

struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // as written, without the brackets of an IPv6 literal
  bool hasUserInfo = false;
};

// Splits an absolute URL. Returns false (with a reason) when it does not parse.
bool ParseUrl(std::string_view url, UrlParts& parts, std::string* why = nullptr);

// True for "localhost", any 127.x.y.z and ::1.
bool IsLoopbackHost(std::string_view host);

// The address rule above, for a request or a redirect target. `why` receives the reason of a refusal.
bool IsAllowedRequestUrl(std::string_view url, std::string* why = nullptr);

}  // namespace Engine::Web
