// The one JSON reader: every fault of the text is a refusal with a reason, never an exception, and
// the size and depth limits hold before the library sees the text.
#include <gtest/gtest.h>

#include "platform/core/FileRead.h"
#include "platform/core/Json.h"
#include "support/TempDir.h"

namespace {

using Engine::Json::Limits;

struct RefusedCase {
  const char* name;
  std::string text;
  const char* reason;  // part of the error
  Limits limits = {};
};

TEST(JsonTest, FaultyTextIsRefusedWithItsReason) {
  const RefusedCase cases[] = {
      {"syntax", R"({"a": )", "parse error"},
      {"number too large", R"({"x": 1e400})", "number overflow"},
      {"number too small", R"([-1e400])", "number overflow"},
      {"string not UTF-8", "[\"\xC3\x28\"]", "UTF-8"},
      {"deep nesting", std::string(70000, '[') + std::string(70000, ']'), "nesting deeper than 64"},
      {"over the size limit", "[1, 2, 3]", "over the limit", {.maxBytes = 4}},
      {"over a lower depth limit", "[[[]]]", "nesting deeper than 2", {.maxDepth = 2}},
  };
  for (const RefusedCase& c : cases) {
    std::string error;
    EXPECT_FALSE(Engine::Json::Parse(c.text, &error, c.limits)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(JsonTest, BracketsInsideStringsDoNotCountAsNesting) {
  const std::string text = "[\"" + std::string(100, '[') + "\\\"\"]";
  const auto value = Engine::Json::Parse(text);
  ASSERT_TRUE(value);
  EXPECT_EQ((*value)[0].get<std::string>().size(), 101u);
  EXPECT_TRUE(Engine::Json::Parse(std::string(64, '[') + std::string(64, ']')));
}

TEST(FileReadTest, FilesOverTheCapFoldersAndMissingFilesAreRefused) {
  Testing::TempDir dir;
  const auto file = Testing::WriteFile(dir / "ten.txt", "0123456789");
  std::string error;
  EXPECT_EQ(Engine::ReadWholeFile(file, 10, &error), "0123456789");
  EXPECT_FALSE(Engine::ReadWholeFile(file, 9, &error));
  EXPECT_EQ(error, "is larger than 9 bytes");
  EXPECT_FALSE(Engine::ReadWholeFile(dir.Path(), 100, &error));
  EXPECT_EQ(error, "is a folder");
  EXPECT_FALSE(Engine::ReadWholeFile(dir / "none.txt", 100, &error));
  EXPECT_EQ(error, "cannot be read");
  // A device reports no size; the cap holds while reading.
  EXPECT_FALSE(Engine::ReadWholeFile("/dev/zero", 1000, &error));
  EXPECT_EQ(error, "is larger than 1000 bytes");
}

}  // namespace
