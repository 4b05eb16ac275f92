#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/web/SafeUrl.h"
#include "platform/web/Url.h"
#include "support/TempDir.h"

namespace {

using Engine::SafeUrl;
using Engine::Web::EncodeForm;
using Engine::Web::IsAllowedRequestUrl;
using Engine::Web::UrlEncode;

TEST(UrlEncode, EncodesFormComponents) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"abcXYZ019", "abcXYZ019"},
      {"*-._", "*-._"},
      {"a b", "a+b"},
      {"a&b=c", "a%26b%3Dc"},
      {"+%/~?#", "%2B%25%2F%7E%3F%23"},
      {"\xc3\xa9", "%C3%A9"},
      {std::string("a\0b\n", 4), "a%00b%0A"},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

TEST(UrlEncode, FormKeepsFieldOrderAndEmptyValues) {
  EXPECT_EQ(EncodeForm({{"newsId", "5"}, {"game", "121"}, {"lang", "1"}}), "newsId=5&game=121&lang=1");
  EXPECT_EQ(EncodeForm({{"b", ""}, {"a", "x y"}, {"b", "&"}}), "b=&a=x+y&b=%26");
  EXPECT_EQ(EncodeForm({}), "");
}

TEST(RequestUrlRule, HttpsAnywhereHttpOnlyToThisMachine) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.org/Config_QM5_Unknown.json", true},
      {"https://10.1.2.3:8443/api/", true},
      {"http://127.0.0.1:8766/api/Game/Enter", true},
      {"http://127.45.6.7/", true},
      {"http://localhost:1/", true},
      {"http://LOCALHOST/", true},
      {"http://[::1]:8766/", true},
      {"http://0x7f.1/", true},  // another spelling of 127.0.0.1
      {"http://example.org/", false},
      {"http://10.0.0.1/", false},
      {"http://127.0.0.1.example.org/", false},
      {"http://localhost.example.org/", false},
      {"http://[::ffff:10.0.0.1]/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"gopher://127.0.0.1/", false},
      {"127.0.0.1/api", false},
      {"", false},
      {"https://exa mple.org/", false},
      {"https://example.org/\r\nX-Injected: 1", false},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(IsAllowedRequestUrl(c.url, &why), c.allowed) << c.url;
    if (!c.allowed) {
      EXPECT_FALSE(why.empty()) << c.url;
    }
  }
  EXPECT_FALSE(IsAllowedRequestUrl("https://example.org/" + std::string(9000, 'a')));
}

TEST(SafeUrl, ChecksLinksBeforeOpening) {
  const std::string longest = "https://example.org/" + std::string(SafeUrl::kMaxBytes - 1 - 20, 'a');
  ASSERT_EQ(longest.size(), SafeUrl::kMaxBytes - 1);
  const struct {
    std::string url;
    bool allowed;
  } cases[] = {
      {"https://example.org/korvex/store", true},
      {"https://example.org/store?id=com.example.game&hl=en#top", true},
      {"http://127.0.0.1:8766/news", true},
      {"http://localhost/", true},
      {longest, true},
      {longest + "a", false},
      {"", false},
      {"http://example.org/", false},
      {"ftp://example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://example.org/", false},
      {"--help", false},
      {"https://exa mple.org/", false},
      {"https://example.org/\tx", false},
      {"https://example.org/\n", false},
      {"https://example.org/\x7f", false},
      {"https://example.org/caf\xc3\xa9", false},
      {"https://user:secret@example.org/", false},
      {"https://play.example.org@evil.example/", false},
      {"https://", false},
      {"example.org", false},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(SafeUrl::Check(c.url, &why), c.allowed) << c.url;
    if (!c.allowed) {
      EXPECT_FALSE(why.empty()) << c.url;
    }
  }
}

TEST(SafeUrl, OpenRefusesAndLogsABadLink) {
  Engine::LogCapture log;
  EXPECT_FALSE(SafeUrl::Open("-https://example.org/"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[SafeUrl::Open] refused"));
}

// The link reaches the opener as exactly one argument, byte for byte, and nothing in it runs.
TEST(SafeUrl, SpawnPassesTheLinkAsOneArgumentWithoutAShell) {
  Testing::TempDir dir;
  const auto script = Testing::WriteFile(dir / "opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.out\"\n");
  ASSERT_EQ(chmod(script.c_str(), 0700), 0);
  const std::string marker = (dir / "ran").string();
  const std::string url = "https://example.org/a?b=$(touch " + marker + ");c=`touch " + marker + "`|x&y";

  const pid_t pid = SafeUrl::Spawn(script.c_str(), url);
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::ifstream out(script.string() + ".out");
  std::string count, argument;
  std::getline(out, count);
  std::getline(out, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, url);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(SafeUrl, SpawnReportsAMissingProgram) {
  EXPECT_EQ(SafeUrl::Spawn("korvex-no-such-opener", "https://example.org/"), -1);
}

}  // namespace
