// Damaged and hostile content: the content check names every fault, and neither the check nor the
// game dies of one. Each case spoils one file of a copy of the shipped content.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Replaces the whole file, making its directories if needed. The stream is a temporary, closed at
// the end of the statement, so the bytes are on file before a child process reads them.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened gives an empty string, not an error.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A private copy of the content for one test, removed with its temporary directory, so spoiling it
// leaves the shipped files and other cases alone.
class SpoiltContent {
 public:
  SpoiltContent() { fs::copy(KORVEX_CONTENT_DIR, Root(), fs::copy_options::recursive); }
  fs::path Root() const { return dir_ / "content"; }
  Testing::ProcessResult Tool(std::vector<std::string> args) const {
    // Put in front of the caller's words: {"check"} becomes the tool, --content-dir, the copy's
    // path, then check.
    args.insert(args.begin(), {KORVEX_TOOL_BINARY, "--content-dir", Root().string()});
    return Testing::RunProcess(args);
  }

 private:
  Testing::TempDir dir_;
};

struct SpoilCase {
  const char* name;
  std::function<void(const fs::path& content)> spoil;
  const char* problem;  // a text the check must print
};
// Lets a failing case be reported by its name; gtest would otherwise dump the struct's raw bytes.
void PrintTo(const SpoilCase& c, std::ostream* out) { *out << c.name; }

// Every bracket is closed, so this is well-formed JSON and its depth of 70000 is the one thing to
// object to.
const std::string kDeepArray = std::string(70000, '[') + std::string(70000, ']');

// Each entry aims at one fault. 1e400 is correct JSON syntax but beyond a double's range of about
// 1.8e308; \xC3 opens a two-byte UTF-8 sequence that \x28 cannot continue; 3u << 20 is 3145728
// bytes of padding against a cap of 2097152.
const SpoilCase kSpoilCases[] = {
    {"NumberOutOfRangeInAMap", [](const fs::path& c) { Write(c / "Maps/Town.json", R"({"x": 1e400})"); },
     "Town.json: not valid JSON"},
    {"DeeplyNestedContentJson", [](const fs::path& c) { Write(c / "GameTexts.json", kDeepArray); },
     "GameTexts: malformed asset"},
    {"DeeplyNestedServerAnswer", [](const fs::path& c) { Write(c / "DevServer/news/1.json", kDeepArray); },
     "DevServer/news/1.json: nesting deeper than"},
    {"BrokenGameSettings", [](const fs::path& c) { Write(c / "GameSettings.json", R"({"Store": )"); },
     "GameSettings.json"},
    {"WrongTypeInGameSettings", [](const fs::path& c) { Write(c / "GameSettings.json", R"({"IsTest": "yes"})"); },
     "invalid asset"},
    {"BrokenDeploymentSettings", [](const fs::path& c) { Write(c / "DeploymentSettings.json", "[1, 2"); },
     "DeploymentSettings.json"},
    {"BrokenBindings", [](const fs::path& c) { Write(c / "Input/Bindings.json", R"({"actions": 3})"); },
     "Input/Bindings.json"},
    {"TableWithInvalidUtf8",
     [](const fs::path& c) { Write(c / "Localization/Languages.csv", Read(c / "Localization/Languages.csv") + "ui.bad,\xC3\x28\n"); },
     "bytes that are not UTF-8"},
    {"TableWithNul",
     [](const fs::path& c) {
       // The length 11 is given because the string would otherwise end at the NUL, after 8
       // characters; recount it if the text changes.
       Write(c / "Localization/Languages.csv", Read(c / "Localization/Languages.csv") + std::string("ui.bad,a\0b\n", 11));
     },
     "a NUL byte"},
    {"MapOverTheSizeCap",
     [](const fs::path& c) { Write(c / "Maps/Outpost.json", R"({"pad": ")" + std::string(3u << 20, 'x') + R"("})"); },
     "is larger than 2097152 bytes"},
    {"TruncatedFont",
     [](const fs::path& c) {
       // Keeps at most the first 100000 bytes, so the font begins properly and breaks off.
       Write(c / "Fonts/DejaVuSans.ttf", Read("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").substr(0, 100000));
     },
     "Fonts/DejaVuSans.ttf is damaged"},
    {"FileNoCheckReads", [](const fs::path& c) { Write(c / "Extra.json", "{}"); }, "Extra.json is read by no check"},
};

class HostileContentTest : public ::testing::TestWithParam<SpoilCase> {};

TEST_P(HostileContentTest, CheckNamesTheFaultAndEndsNormally) {
  SpoiltContent content;
  GetParam().spoil(content.Root());
  const auto result = content.Tool({"check"});
  // Exit code 1 means the check finished and found faults; it is 0 for sound content.
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find(GetParam().problem), std::string::npos) << result.output;
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, HostileContentTest, ::testing::ValuesIn(kSpoilCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileContentTest, MapWithNumberOutOfRangeIsRefusedByTheToolAndTheGame) {
  SpoiltContent content;
  Write(content.Root() / "Maps/Town.json", R"({"x": 1e400})");
  const auto map = content.Tool({"map", "Town"});
  EXPECT_EQ(map.exitCode, 1) << map.output;
  EXPECT_NE(map.output.find("not valid JSON"), std::string::npos) << map.output;

  Testing::TempDir data;
  const auto game = Testing::RunProcess({KORVEX_GAME_BINARY, "--headless", "--scene", "Town", "--frames", "10",
                                         "--data-dir", data.Path().string(), "--content-dir", content.Root().string()});
  // The same broken map ends the tool with 1 but the game with 0: the game logs the fault and
  // still runs its 10 frames.
  EXPECT_EQ(game.exitCode, 0) << game.output;
  EXPECT_NE(game.output.find("Town.json: not valid JSON"), std::string::npos) << game.output;
}

}  // namespace
