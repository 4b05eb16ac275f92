// korvex-tool notifications: lists the reminders a desktop run left scheduled in its data folder,
// the ones a phone would show while the game is in the background or closed.
#include <iostream>
#include <string>

#include "ToolCommand.h"
#include "platform/core/Device.h"
#include "platform/notifications/FileNotificationCenter.h"

KORVEX_TOOL_COMMAND(notifications, "notifications [--data-dir D]", "list the scheduled reminders of a save") {
  Tool::Args rest = args;
  const std::string dir = Tool::TakeOption(rest, "--data-dir");
  if (!rest.empty()) {
    std::cerr << "korvex-tool notifications: unexpected argument '" << rest.front() << "'\n"
              << "usage: korvex-tool notifications [--data-dir D]\n";
    return 2;
  }
  const std::filesystem::path folder = dir.empty() ? Engine::Device::DefaultDataDir() : std::filesystem::path(dir);
  std::string error;
  const auto scheduled = Engine::Notifications::FileNotificationCenter::Read(folder, &error);
  if (!scheduled) {
    std::cerr << "korvex-tool notifications: " << error << "\n";
    return 1;
  }
  if (scheduled->empty()) std::cout << "no reminders scheduled\n";
  for (const auto& n : *scheduled) {
    std::cout << n.fireTime.ToString() << "\t" << n.channelId << "\t" << n.title << "\t" << n.text << "\n";
  }
  return 0;
}
