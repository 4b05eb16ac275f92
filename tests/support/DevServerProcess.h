#pragma once
// Runs korvex-devserver for one test: started on a free port of 127.0.0.1, stopped (killed and
// reaped) when the object dies. Talks to the server's control routes over a plain socket, so the
// fixture does not depend on the web client that tests exercise.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Testing {

class DevServerProcess {
 public:
  struct Options {
    std::filesystem::path dataDir;            // empty: content/DevServer
    std::vector<std::string> arguments;       // extra command-line switches
    std::filesystem::path binary;             // empty: DefaultBinary()
    std::filesystem::path errorLog;           // empty: the server's stderr is the test's
    std::chrono::milliseconds startTimeout{10'000};
  };
  using Fields = std::vector<std::pair<std::string, std::string>>;

  DevServerProcess() : DevServerProcess(Options{}) {}
  // A server that prints no line per request (benchmarks, where the printing would be measured).
  static Options Quiet() {
    Options options;
    options.arguments = {"--quiet"};
    return options;
  }
  // Starts the server and waits for its "listening on 127.0.0.1:PORT" line; throws
  // std::runtime_error when it does not come within the time-out.
  explicit DevServerProcess(Options options);
  ~DevServerProcess();
  DevServerProcess(const DevServerProcess&) = delete;
  DevServerProcess& operator=(const DevServerProcess&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:PORT"; Url("/x") appends a path.
  std::string Address() const;
  std::string Url(std::string_view path) const { return Address() + std::string(path); }
  bool Running() const { return pid_ > 0; }
  // Kills the server; its port then refuses connections.
  void Stop();

  // POST /__control with the fields; returns the answer (the switches in force).
  nlohmann::json Control(const Fields& fields);
  // GET /__requests: every request the server got, oldest first (method, path, query, fields ...).
  nlohmann::json Requests();

  // The binary built next to the tests ($KORVEX_DEVSERVER overrides it).
  static std::filesystem::path DefaultBinary();

 private:
  std::string Exchange(std::string_view method, std::string_view path, std::string_view body);
  pid_t pid_ = -1;
  int output_ = -1;
  int port_ = 0;
};

}  // namespace Testing
