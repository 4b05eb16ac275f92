#include "localization/LocalizationTool.h"

#include <algorithm>

#include "localization/ArabicFixer.h"
#include "localization/LocalizationController.h"
#include "platform/core/Log.h"

namespace Tavrin::Localization {
namespace {

constexpr const char* kUsage =
    "usage: korvex-tool loc KEY [--lang NAME]\n"
    "       korvex-tool loc --arabic TEXT\n";

int Usage(std::ostream& err, const std::string& problem) {
  err << "korvex-tool loc: " << problem << "\n" << kUsage;
  return 2;
}

// Removes "--name VALUE" from args; false (and args unchanged) when absent.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
  const auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end() || it + 1 == args.end()) return false;
  value = *(it + 1);
  args.erase(it, it + 2);
  return true;
}

}  // namespace

int RunLocCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  std::string text;
  if (TakeOption(args, "--arabic", text)) {
    if (!args.empty()) return Usage(err, "--arabic takes one text and nothing else");
    out << ArabicFixer::Fix(text) << "\n";
    return 0;
  }
  std::string language;
  const bool chosen = TakeOption(args, "--lang", language);
  if (args.size() != 1 || args[0].starts_with("--")) return Usage(err, "give one key");

  Engine::LogCapture capture;
  const auto& known = LocalizationController::KnownLanguages();
  // A language outside the table is what a stored choice can hold; the game takes it and falls back
  // to the default language for every text, so the tool shows that fallback (and reports it).
  if (chosen && std::find(known.begin(), known.end(), language) == known.end()) {
    std::string list;
    for (const std::string& name : known) list += (list.empty() ? "" : ", ") + name;
    err << "korvex-tool loc: no language '" << language << "' in the table (" << list
        << "); the game shows the default language's text, as below\n";
  }
  if (chosen) LocalizationController::Language().SetValue(language);
  out << LocalizationController::Get(args[0]) << "\n";  // the reasons of a failure are logged
  const bool failed = std::any_of(capture.Lines().begin(), capture.Lines().end(), [](const Engine::LogLine& line) {
    return line.level == Engine::LogLevel::Error && line.text.starts_with("Localization key");
  });
  return failed ? 1 : 0;
}

}  // namespace Tavrin::Localization
