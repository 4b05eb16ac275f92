/*
 * Starts the server as a child process, learns its port from the first line it prints, and
 * exchanges plain HTTP requests with it. The constructor returns only once that line has arrived,
 * so the port is known before a request can be made. Stop ends the child and releases the pipe;
 * the destructor and the constructor's failure path both go through it. Control and Requests share
 * Exchange, which opens a new connection for each call.
 */
#include "support/DevServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the test's environment.
extern char** environ;

namespace Testing {
namespace {

// Percent-encodes a form name or value byte by byte: "a b&c" becomes "a%20b%26c", the space being
// 0x20 with high digit 2 and low digit 0. The loop variable is unsigned because isalnum is
// undefined for negative values, which bytes of UTF-8 text could otherwise give.
std::string FormEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Reads the first line of the child's stdout, giving up at `deadline`.
std::string ReadLine(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string line;
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Must be checked before poll, which treats a negative time-out as waiting forever. Less than
    // a whole millisecond left truncates to 0 and counts as expired.
    if (left.count() <= 0) throw std::runtime_error("korvex-devserver did not report its port in time");
    pollfd p{fd, POLLIN, 0};
    // Zero means the wait ran out and a negative result may be an interrupting signal; both go
    // back to the deadline check.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n <= 0) throw std::runtime_error("korvex-devserver ended before listening: " + line);
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace

std::filesystem::path DevServerProcess::DefaultBinary() {
  if (const char* overridden = std::getenv("KORVEX_DEVSERVER")) return overridden;
  return std::filesystem::path(KORVEX_BINARY_DIR) / "app" / "devserver" / "korvex-devserver";
}

DevServerProcess::DevServerProcess(Options options) {
  const std::filesystem::path binary = options.binary.empty() ? DefaultBinary() : options.binary;
  const std::filesystem::path data =
      options.dataDir.empty() ? std::filesystem::path(KORVEX_CONTENT_DIR) / "DevServer" : options.dataDir;
  // Port 0 lets the system choose a free port, so servers of tests running in parallel do not
  // collide.
  std::vector<std::string> args = {binary.string(), "--port", "0", "--data", data.string()};
  args.insert(args.end(), options.arguments.begin(), options.arguments.end());
  // The pointers refer into the strings of args, so args must not change until posix_spawn has
  // returned. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of spawned programs; the copy that dup2 makes as the
  // child's stdout does not carry the flag and survives.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  if (!options.errorLog.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end still open, read would never report end of file, and a child that
  // died early would look like one that is merely slow.
  close(pipeFds[1]);
  output_ = pipeFds[0];
  if (rc != 0) {
    pid_ = -1;
    // The destructor does not run for a constructor that throws, so the read end is closed here;
    // the catch block below calls Stop for the same reason.
    close(output_);
    throw std::runtime_error("cannot start " + binary.string());
  }
  try {
    const std::string line = ReadLine(output_, std::chrono::steady_clock::now() + options.startTimeout);
    static constexpr std::string_view kPrefix = "listening on 127.0.0.1:";
    if (line.rfind(kPrefix, 0) != 0) throw std::runtime_error("unexpected first line: " + line);
    port_ = std::atoi(line.c_str() + kPrefix.size());
    if (port_ <= 0) throw std::runtime_error("no port in: " + line);
  } catch (...) {
    Stop();
    throw;
  }
}

DevServerProcess::~DevServerProcess() { Stop(); }

// Can be called repeatedly: pid_ and output_ go back to -1 once released. waitpid reaps the killed
// child so that no zombie stays behind, and is repeated when a signal interrupts it.
void DevServerProcess::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  if (output_ >= 0) {
    close(output_);
    output_ = -1;
  }
}

std::string DevServerProcess::Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string DevServerProcess::Exchange(std::string_view method, std::string_view path, std::string_view body) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  // A server that hangs makes a blocking send or receive fail after 10 seconds instead of stalling
  // the test run.
  timeval timeout{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    throw std::runtime_error("cannot connect to korvex-devserver");
  }
  // HTTP/1.0 with "Connection: close" lets the end of the connection mark the end of the answer,
  // so the receive loop can simply read until nothing more comes.
  std::string request = std::string(method) + " " + std::string(path) + " HTTP/1.0\r\nHost: 127.0.0.1\r\n" +
                        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + std::string(body);
  for (std::size_t sent = 0; sent < request.size();) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed connection
    // into an error return; otherwise SIGPIPE would end the test process.
    const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  // The first blank line separates headers from body, and its four characters are skipped. The
  // status code is not examined.
  const std::size_t bodyAt = answer.find("\r\n\r\n");
  if (bodyAt == std::string::npos) throw std::runtime_error("no answer from korvex-devserver");
  return answer.substr(bodyAt + 4);
}

// Fields {"a", "1"} and {"b", "x y"} are sent as "a=1&b=x%20y". An answer that is not JSON makes
// parse throw.
nlohmann::json DevServerProcess::Control(const Fields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += FormEscape(name) + "=" + FormEscape(value);
  }
  return nlohmann::json::parse(Exchange("POST", "/__control", body));
}

nlohmann::json DevServerProcess::Requests() { return nlohmann::json::parse(Exchange("GET", "/__requests", "")); }

}  // namespace Testing
