// korvex-tool: commands for content authors and support.
//   korvex-tool [--content-dir DIR] <command> [args…]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ToolCommand.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Tool {

// Holds the lists of commands and checks and sends a command line to the right one. The registrars
// of the other files fill both lists during static initialisation, before main starts. Each list
// is a static inside its function, so it exists by the first registration, whichever file is
// initialised first. main sets the content root, takes the command name off the arguments and
// passes the rest to the command, whose return value becomes the exit code.
std::vector<CommandInfo>& Commands() {
  static std::vector<CommandInfo> commands;
  return commands;
}

std::vector<CheckInfo>& Checks() {
  static std::vector<CheckInfo> checks;
  return checks;
}

// Takes the first match only; a repeated option stays in args for the caller to notice. A name in
// last place has no value and is left there too.
std::string TakeOption(Args& args, std::string_view name, std::string fallback) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) {
      std::string value = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return value;
    }
  }
  return fallback;
}

bool TakeFlag(Args& args, std::string_view name) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

}  // namespace Tool

namespace {

void PrintUsage() {
  std::printf("usage: korvex-tool [--content-dir DIR] <command> [args...]\n\ncommands:\n");
  std::printf("  %-44s %s\n", "check", "prove the shipped content sound (exit 1 on problems)");
  auto commands = Tool::Commands();
  std::sort(commands.begin(), commands.end(), [](auto& a, auto& b) { return a.name < b.name; });
  for (const auto& c : commands) std::printf("  %-44.*s %.*s\n", static_cast<int>(c.usage.size()), c.usage.data(),
                                             static_cast<int>(c.summary.size()), c.summary.data());
}

int RunChecks() {
  int problems = 0;
  auto checks = Tool::Checks();
  // Sorted on a copy, because the order of registration across files is not fixed.
  std::sort(checks.begin(), checks.end(), [](auto& a, auto& b) { return a.name < b.name; });
  for (const auto& check : checks) {
    const std::vector<std::string> found = check.run();
    std::printf("%-14.*s %s\n", static_cast<int>(check.name.size()), check.name.data(),
                found.empty() ? "ok" : "FAILED");
    for (const std::string& p : found) std::printf("  - %s\n", p.c_str());
    problems += static_cast<int>(found.size());
  }
  std::printf("%d problem(s) in %zu check(s)\n", problems, checks.size());
  return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Tool::Args args(argv + 1, argv + argc);
  Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
  // Taken out first, so that args[0] is the command name even when --content-dir comes before it.
  Engine::Resources::SetContentRoot(Tool::TakeOption(args, "--content-dir", Engine::Resources::DefaultContentRoot().string()));
  if (args.empty() || args[0] == "help" || args[0] == "--help") {
    PrintUsage();
    // Asking for help succeeds; giving no command at all is a usage error.
    return args.empty() ? 2 : 0;
  }
  const std::string name = args[0];
  args.erase(args.begin());
  // Handled before the lookup, so a registered command named check would not be reached.
  if (name == "check") return RunChecks();
  for (const auto& c : Tool::Commands()) {
    if (c.name == name) return c.run(args);
  }
  std::fprintf(stderr, "korvex-tool: unknown command '%s'\n", name.c_str());
  PrintUsage();
  return 2;
}
