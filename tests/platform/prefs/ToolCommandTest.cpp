// `korvex-tool prefs` shows and edits a store, refuses values that do not parse as their kind,
// and never alters a damaged store.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/prefs/support/StoreFixture.h"

// POSIX leaves it to the program to declare this variable. It hands the test's own environment on
// to the tool.
extern char** environ;

namespace {

using Engine::PrefValue;

// The exit code stays -1 unless the tool ran and exited normally, so a failed start or a death by
// signal cannot match an expected 0, 1 or 2.
struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

class ToolCommandTest : public Testing::StoreFixture {
 protected:
  // Runs the tool to its end and returns what it printed. Output goes to files rather than pipes,
  // so the tool can print any amount while the test simply waits. With {"dump"} the arguments
  // become the tool path, prefs, --data-dir, the test folder, dump.
  ToolRun Tool(std::vector<std::string> args) {
    args.insert(args.begin(), {KORVEX_TOOL_PATH, "prefs", "--data-dir", Dir().string()});
    const std::string outPath = (Dir() / "tool.out").string(), errPath = (Dir() / "tool.err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // These pointers lead into the strings of `args`, which must not change until the spawn is
    // done. The list has to end in a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ToolRun run;
    // Returns an error number directly instead of setting errno; 0 means the process was started.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = Testing::ReadBytes(outPath);
    run.err = Testing::ReadBytes(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
  }

  // The store is dropped on return, before a tool process opens it. The function must return void
  // because ASSERT_TRUE leaves it with a plain return; the calling test still goes on.
  void Seed(const Testing::PrefMap& values) {
    Engine::OpenedPreferenceStore opened = Open();
    for (const auto& [key, value] : values) opened.store->Set(key, value);
    ASSERT_TRUE(opened.store->Save());
  }
};

TEST_F(ToolCommandTest, DumpShowsEveryKeyWithKindAndValueOnePerLine) {
  Seed({{"coins", PrefValue::Int(-5)},
        {"volume", PrefValue::Float(0.1f)},
        {"I1", PrefValue::String("7;True;0")},
        {"multi\nline", PrefValue::String("tab\there")}});
  const ToolRun run = Tool({"dump"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Upper case sorts before lower case, so "I1" comes first. The newline in a key and the tab in a
  // value are printed as escapes, which keeps one entry per line and three fields between tabs.
  EXPECT_EQ(run.out, "I1\tstring\t7;True;0\ncoins\tint\t-5\nmulti\\nline\tstring\ttab\\there\nvolume\tfloat\t0.1\n");
}

TEST_F(ToolCommandTest, SetSavesEachKindAndGetReadsItBack) {
  struct Case {
    const char* kind;
    const char* text;
    PrefValue expected;
  };
  const Case cases[] = {
      {"int", "2147483647", PrefValue::Int(2147483647)},
      {"float", "0.75", PrefValue::Float(0.75f)},
      {"string", "12", PrefValue::String("12")},
  };
  // The passes share one key, so each set after the first also changes the kind of a stored value.
  for (const Case& c : cases) {
    const ToolRun set = Tool({"set", "key", c.kind, c.text});
    EXPECT_EQ(set.exitCode, 0) << c.kind << ": " << set.err;
    EXPECT_EQ(Tool({"get", "key"}).out, std::string(c.kind) + "\t" + c.text + "\n");
    EXPECT_TRUE(Testing::SameValue(Reopened().at("key"), c.expected)) << c.kind;
  }
}

TEST_F(ToolCommandTest, RefusesValuesThatDoNotParseAsTheirKind) {
  Seed({{"coins", PrefValue::Int(10)}});
  // In order: trailing characters, a number beyond the int maximum of 2147483647, text that is no
  // number, an unknown kind, a missing value, a missing key and an unknown command.
  const std::vector<std::string> refused[] = {
      {"set", "coins", "int", "12x"},     {"set", "coins", "int", "99999999999"}, {"set", "coins", "float", "abc"},
      {"set", "coins", "number", "1"},    {"set", "coins", "int"},                {"get"},
      {"rename", "coins", "gold"},
  };
  for (const auto& args : refused) {
    const ToolRun run = Tool(args);
    // Some of these commands have fewer than four words, so the message checks the size before it
    // reads args[3].
    EXPECT_EQ(run.exitCode, 2) << args[0] << " " << (args.size() > 3 ? args[3] : "");
    EXPECT_NE(run.err.find("korvex-tool prefs: "), std::string::npos);
  }
  EXPECT_NE(Tool({"set", "coins", "int", "12x"}).err.find("\"12x\" is not an int"), std::string::npos);
  EXPECT_EQ(Reopened().at("coins").intValue, 10);
}

TEST_F(ToolCommandTest, DeleteRemovesTheKeyAndMissingKeysFail) {
  Seed({{"a", PrefValue::Int(1)}, {"b", PrefValue::Int(2)}});
  EXPECT_EQ(Tool({"delete", "a"}).exitCode, 0);
  EXPECT_TRUE(Testing::SameValues(Reopened(), {{"b", PrefValue::Int(2)}}));
  // The key is already gone. A missing key gives 1, unlike the 2 for a command or value that does
  // not parse.
  EXPECT_EQ(Tool({"delete", "a"}).exitCode, 1);
  EXPECT_EQ(Tool({"get", "a"}).exitCode, 1);
}

TEST_F(ToolCommandTest, LeavesADamagedOrMissingStoreAlone) {
  // No store exists yet: reading must fail without creating an empty one as a side effect.
  EXPECT_EQ(Tool({"dump"}).exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(StorePath()));
  Testing::WriteFile(StorePath(), "not a database");
  const ToolRun run = Tool({"set", "a", "int", "1"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
  EXPECT_EQ(Testing::ReadBytes(StorePath()), "not a database");
}

}  // namespace
