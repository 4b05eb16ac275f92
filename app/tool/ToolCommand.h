#pragma once
// Subcommands of korvex-tool register themselves from their own file:
//
//   KORVEX_TOOL_COMMAND(prefs, "prefs --data-dir D dump|get|set|delete …", "inspect or edit a save") {
//     return RunPrefs(args);   // args: everything after the subcommand name
//   }
//
// and content checks for `korvex-tool check` likewise:
//
//   KORVEX_CONTENT_CHECK(catalogue) { return CheckCatalogue(); }   // -> std::vector<std::string>
//
// The files are compiled straight into the tool (not a library), so the registrations are kept.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tool {

using Args = std::vector<std::string>;
using CommandFn = int (*)(const Args& args);
// Returns the problems found; empty when the content is sound.
using CheckFn = std::vector<std::string> (*)();

struct CommandInfo {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;
  CommandFn run;
};

struct CheckInfo {
  std::string_view name;
  CheckFn run;
};

std::vector<CommandInfo>& Commands();
std::vector<CheckInfo>& Checks();

struct CommandRegistrar {
  CommandRegistrar(std::string_view name, std::string_view usage, std::string_view summary, CommandFn fn) {
    Commands().push_back({name, usage, summary, fn});
  }
};

struct CheckRegistrar {
  CheckRegistrar(std::string_view name, CheckFn fn) { Checks().push_back({name, fn}); }
};

// The value after `--name` in args (and removes both), or `fallback`.
std::string TakeOption(Args& args, std::string_view name, std::string fallback = {});
bool TakeFlag(Args& args, std::string_view name);

}  // namespace Tool

#define KORVEX_TOOL_COMMAND(id, usage, summary)                                              \
  static int KorvexToolCommand_##id(const ::Tool::Args& args);                               \
  static const ::Tool::CommandRegistrar korvexToolRegistrar_##id(#id, usage, summary,        \
                                                                 &KorvexToolCommand_##id);   \
  static int KorvexToolCommand_##id([[maybe_unused]] const ::Tool::Args& args)

#define KORVEX_CONTENT_CHECK(id)                                                             \
  static std::vector<std::string> KorvexContentCheck_##id();                                 \
  static const ::Tool::CheckRegistrar korvexCheckRegistrar_##id(#id, &KorvexContentCheck_##id); \
  static std::vector<std::string> KorvexContentCheck_##id()
