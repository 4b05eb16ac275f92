#pragma once
// Levelled log lines to stderr and, once opened, a log file. Tests capture the lines, because many
// behaviours of the game are defined by the message they log.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// Keeps a log file bounded: once it holds more than maxBytes it becomes <name>.1 (the older ones
// move up to <name>.<keptFiles>, the oldest is dropped) and a fresh file goes on.
struct LogFileLimits {
  std::uintmax_t maxBytes = 1024 * 1024;
  int keptFiles = 2;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  // Appends every later line to `path` (created with its folder), each with its UTC time, after a
  // line that marks the start of the session. Returns false when it cannot be opened; logging to
  // stderr goes on regardless.
  static bool OpenFile(const std::filesystem::path& path, LogFileLimits limits = {});
  static void CloseFile();
  // Lines below this level are not written to stderr (they still reach the file and captures).
  static void SetConsoleLevel(LogLevel level);
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// While alive, records every logged line (in addition to the normal outputs). Captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }
  std::string Joined() const;

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace Engine
