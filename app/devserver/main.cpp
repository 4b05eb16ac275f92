// korvex-devserver: serves the configuration file and the game-server API on 127.0.0.1 from a data
// folder. Prints "listening on 127.0.0.1:PORT" on stdout once it accepts connections, then one line
// per request on stderr ("POST /api/User/Get 200"), so a developer can watch the game talk to it.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "DevServer.h"
#include "platform/core/Resources.h"

namespace {

constexpr const char* kHost = "127.0.0.1";

void Usage() {
  std::cerr << "usage: korvex-devserver [--port N] [--data DIR] [--delay-ms N] [--garbage] [--status N]\n"
               "                        [--error N] [--encoding gzip|deflate|broken] [--quiet]\n"
               "  --port 0 picks a free port. The server binds to 127.0.0.1 only.\n"
               "  --quiet prints no line per request (benchmarks).\n";
}

struct Arguments {
  int port = 8766;
  std::filesystem::path data = Engine::Resources::DefaultContentRoot() / "DevServer";
  DevServer::Switches switches;
  bool quiet = false;
};

bool Parse(int argc, char** argv, Arguments& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (name == "--garbage" || name == "--quiet") {
      (name == "--garbage" ? out.switches.garbage : out.quiet) = true;
      continue;
    }
    if (name == "--help") return false;
    const char* v = value();
    if (!v) return false;
    if (name == "--port") out.port = std::atoi(v);
    else if (name == "--data") out.data = v;
    else if (name == "--delay-ms") out.switches.delayMs = std::atoi(v);
    else if (name == "--status") out.switches.status = std::atoi(v);
    else if (name == "--error") out.switches.error = std::atoll(v);
    else if (name == "--encoding") out.switches.encoding = v;
    else return false;
  }
  return out.port >= 0 && out.port <= 65535;
}

// Socket options of the listening socket, which accepted connections inherit. Answers go out as
// headers and body in two writes; without TCP_NODELAY each answer on a kept-alive connection waits
// out the peer's delayed acknowledgement (40 ms on Linux). SO_REUSEADDR (not the library's
// SO_REUSEPORT, which would let another process share the port) allows listening again at once
// after a downtime. The socket is remembered so that its backlog can be raised after binding.
void UseSocketOptions(httplib::Server& http, int& listening) {
  http.set_socket_options([&listening](socket_t sock) {
    int on = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    listening = sock;
  });
}

// The library listens with a backlog of 5, so a burst of parallel clients sees dropped connection
// attempts that are retried only a second later. Listening again on the bound socket raises it.
void RaiseBacklog(int listening) {
  if (listening >= 0) ::listen(listening, SOMAXCONN);
}

// One line per answered request; the JSON request log (/__requests) keeps the details.
void PrintRequests(httplib::Server& http) {
  http.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(), response.status);
  });
}

// Binds the port again after a downtime; the previous listener may take a moment to let go.
bool Rebind(httplib::Server& http, int port) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (http.bind_to_port(kHost, port)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!Parse(argc, argv, args)) {
    Usage();
    return 2;
  }
  if (!std::filesystem::is_directory(args.data)) {
    std::cerr << "korvex-devserver: data folder " << args.data << " does not exist\n";
    return 1;
  }
  DevServer::Server server(args.data, args.switches);
  int port = args.port;
  for (bool first = true;; first = false) {
    httplib::Server http;
    int listening = -1;
    server.Install(http);
    UseSocketOptions(http, listening);
    if (!args.quiet) PrintRequests(http);
    if (first) {
      port = port == 0 ? http.bind_to_any_port(kHost) : (http.bind_to_port(kHost, port) ? port : -1);
      if (port <= 0) {
        std::cerr << "korvex-devserver: cannot listen on " << kHost << ":" << args.port << "\n";
        return 1;
      }
      server.SetOwnAddress("http://" + std::string(kHost) + ":" + std::to_string(port));
      std::cout << "listening on " << kHost << ":" << port << std::endl;
      std::cerr << "korvex-devserver: data from " << args.data << "\n";
    } else if (!Rebind(http, port)) {
      std::cerr << "korvex-devserver: cannot listen again on port " << port << "\n";
      return 1;
    }
    RaiseBacklog(listening);
    http.listen_after_bind();
    const int downtime = server.TakeDowntime();
    if (downtime <= 0) break;
    std::cerr << "korvex-devserver: down for " << downtime << " ms\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(downtime));
  }
  return 0;
}
