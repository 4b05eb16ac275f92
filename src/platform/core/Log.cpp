/*
 * Sends each message to stderr, an optional log file and the live captures. All of them hang off
 * one process-wide state whose mutex the public Log calls take; the file helpers expect it to be
 * held already and do not lock. The file is flushed after every line and rotated once it outgrows
 * its byte limit. A LogCapture registers itself on construction and collects lines until it is
 * destroyed.
 */
#include "platform/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;  // web workers may log; everything else is main-thread
  std::ofstream file;
  std::filesystem::path path;
  LogFileLimits limits;
  // Running size of the open file, so that a write need not ask the file system.
  std::uintmax_t fileBytes = 0;
  // Filters stderr only; the file and the captures receive every level.
  LogLevel consoleLevel = LogLevel::Info;
  std::vector<LogCapture*> captures;
};

// Built on first use, so logging also works from the static initializers of other source files.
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

// "2026-12-24T17:45:46.123Z"
std::string UtcTimestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

// Appends the number to the full name: "game.log" with generation 2 becomes "game.log.2".
std::filesystem::path Older(const std::filesystem::path& path, int generation) {
  return path.string() + "." + std::to_string(generation);
}

// Moves the file to <name>.1 and the older ones one place up, dropping the oldest.
void RotateFiles(const LogState& state) {
  std::error_code ignored;
  const int kept = std::max(state.limits.keptFiles, 0);
  // Frees the last slot. With nothing to keep, the log itself is deleted.
  std::filesystem::remove(kept > 0 ? Older(state.path, kept) : state.path, ignored);
  // Runs from old to new because a rename replaces its target. With three kept, .2 moves to .3 and
  // then .1 to .2, before the log becomes .1.
  for (int generation = kept - 1; generation >= 1; --generation) {
    std::filesystem::rename(Older(state.path, generation), Older(state.path, generation + 1), ignored);
  }
  if (kept > 0) std::filesystem::rename(state.path, Older(state.path, 1), ignored);
}

void WriteFileLine(LogState& state, std::string_view tag, std::string_view message) {
  const std::string stamp = UtcTimestamp();
  state.file << stamp << ' ' << tag << ' ' << message << '\n';
  state.file.flush();
  // The 3 stands for the two spaces and the newline.
  state.fileBytes += stamp.size() + tag.size() + message.size() + 3;
}

void StartFile(LogState& state, std::string_view mark) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(state.path, ec);
  // A size that cannot be read, as for a file that does not exist yet, counts as empty.
  state.fileBytes = ec ? 0 : size;
  if (state.fileBytes >= state.limits.maxBytes) {
    RotateFiles(state);
    state.fileBytes = 0;
  }
  state.file.open(state.path, std::ios::app);
  if (state.file.is_open()) WriteFileLine(state, "-----", mark);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (level >= state.consoleLevel) {
    // The precision bounds the output, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s %.*s\n", LevelTag(level), static_cast<int>(message.size()), message.data());
  }
  if (state.file.is_open()) {
    WriteFileLine(state, LevelTag(level), message);
    // Checked after writing, so the line that crosses the limit stays in the old file. The file is
    // closed first, then StartFile sees the full size, rotates and opens a fresh one.
    if (state.fileBytes > state.limits.maxBytes) {
      state.file.close();
      StartFile(state, "session goes on from " + Older(state.path, 1).filename().string());
    }
  }
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, std::string(message)});
}

bool Log::OpenFile(const std::filesystem::path& path, LogFileLimits limits) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::error_code ignored;
  // A failure here is not reported by itself; it shows when the file cannot be opened and the
  // result is false.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  state.file.close();
  state.path = path;
  state.limits = limits;
  StartFile(state, "session start, process " + std::to_string(getpid()));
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
  // The log keeps this raw address until the destructor removes it, so a capture must stay where
  // it was built.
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

// Counts matching lines, not occurrences: a line holding the text twice counts once.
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
