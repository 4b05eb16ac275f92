#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;  // web workers may log; everything else is main-thread
  std::ofstream file;
  LogLevel consoleLevel = LogLevel::Info;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (level >= state.consoleLevel) {
    std::fprintf(stderr, "%s %.*s\n", LevelTag(level), static_cast<int>(message.size()), message.data());
  }
  if (state.file.is_open()) {
    state.file << LevelTag(level) << ' ' << message << '\n';
    state.file.flush();
  }
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, std::string(message)});
}

bool Log::OpenFile(const std::filesystem::path& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  state.file.close();
  state.file.open(path, std::ios::app);
  return state.file.is_open();
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.file.close();
}

void Log::SetConsoleLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.consoleLevel = level;
}

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.captures, this);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

std::size_t LogCapture::Count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(text) != std::string::npos;
  }));
}

std::string LogCapture::Joined() const {
  std::string out;
  for (const LogLine& line : lines_) {
    out += line.text;
    out += '\n';
  }
  return out;
}

}  // namespace Engine
