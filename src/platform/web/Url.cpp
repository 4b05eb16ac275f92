/*
 * Encodes form data and judges web addresses. ParseUrl lets libcurl split an address and keeps the
 * lower-case scheme, the host and whether a user name or password is present. IsAllowedRequestUrl
 * decides on the scheme and host: https to any host, http only to a loopback one. Parsing needs
 * the table from CurlLibrary::Get, and the handles and strings libcurl hands out go back to it
 * through the deleters.
 */
#include "platform/web/Url.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/web/CurlLibrary.h"

namespace Engine::Web {
namespace {

// Longest address the client sends. Real addresses of the game are far shorter; a longer one is a
// sign of a broken or hostile configuration.
constexpr std::size_t kMaxRequestUrlBytes = 8192;

// unique_ptr skips the deleter for a null pointer, and a non-null handle exists only if Get
// succeeded, so Get needs no check here.
struct UrlDeleter {
  void operator()(CURLU* url) const { CurlLibrary::Get()->url_cleanup(url); }
};
struct CurlStringDeleter {
  void operator()(char* text) const { CurlLibrary::Get()->free(text); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

CurlString GetPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (CurlLibrary::Get()->url_get(url, part, &text, 0) != CURLUE_OK) return CurlString(nullptr);
  return CurlString(text);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool HasControlOrSpace(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

// Form encoding, not path encoding: a space becomes '+', and other bytes outside the kept set
// become '%' and two hex digits. "a b&c" gives "a+b%26c".
std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

std::string EncodeForm(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even an empty name and value leave '=' behind, so only the first field goes without '&'.
    if (!out.empty()) out += '&';
    out += UrlEncode(name);
    out += '=';
    out += UrlEncode(value);
  }
  return out;
}

// `parts` is written only after scheme and host were both found, so a failed call leaves it as it
// was.
bool ParseUrl(std::string_view url, UrlParts& parts, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // This also refuses a zero byte, which would otherwise cut the address short at c_str below.
  if (HasControlOrSpace(url)) return fail("address contains a space or a control character");
  if (!CurlLibrary::Get()) return fail("no libcurl to read the address with");
  std::unique_ptr<CURLU, UrlDeleter> handle(CurlLibrary::Get()->url());
  if (!handle) return fail("out of memory");
  const std::string text(url);
  // Only absolute addresses: no default scheme is guessed for a bare host name.
  const CURLUcode rc = CurlLibrary::Get()->url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
  if (rc != CURLUE_OK) return fail(std::string("address does not parse: ") + CurlLibrary::Get()->url_strerror(rc));
  CurlString scheme = GetPart(handle.get(), CURLUPART_SCHEME);
  CurlString host = GetPart(handle.get(), CURLUPART_HOST);
  if (!scheme || !host || *host == '\0') return fail("address has no host");
  parts.scheme = Lower(scheme.get());
  std::string hostText = host.get();
  // An IPv6 host comes in brackets; "[::1]" is kept as "::1", the form inet_pton reads.
  if (hostText.size() >= 2 && hostText.front() == '[' && hostText.back() == ']')
    hostText = hostText.substr(1, hostText.size() - 2);
  parts.host = std::move(hostText);
  parts.hasUserInfo = GetPart(handle.get(), CURLUPART_USER) != nullptr ||
                      GetPart(handle.get(), CURLUPART_PASSWORD) != nullptr;
  return true;
}

// No name is looked up: besides "localhost", only literal addresses can match.
bool IsLoopbackHost(std::string_view host) {
  const std::string text = Lower(host);
  if (text == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1)
    return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

bool IsAllowedRequestUrl(std::string_view url, std::string* why) {
  if (url.size() > kMaxRequestUrlBytes) {
    if (why) *why = "address is longer than " + std::to_string(kMaxRequestUrlBytes) + " bytes";
    return false;
  }
  UrlParts parts;
  if (!ParseUrl(url, parts, why)) return false;
  if (parts.scheme == "https") return true;
  if (parts.scheme == "http") {
    if (IsLoopbackHost(parts.host)) return true;
    if (why) *why = "plain http is allowed only to this machine, not to " + parts.host;
    return false;
  }
  if (why) *why = "scheme " + parts.scheme + " is not allowed";
  return false;
}

}  // namespace Engine::Web
