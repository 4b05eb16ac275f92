#pragma once
// The routes of the development server and the switches that tests flip at run time.
//
//   GET  /<anything>/Config_QM5_<Store>.json  the configuration file <data>/Config_QM5_<Store>.json
//   POST /api/...                             the game-server API, answered from <data>
//   GET  /pictures/<name>                     <data>/pictures/<name>
//   POST /__control                           change switches (fields below), answer their state
//   GET  /__requests                          the requests received so far, as JSON
//   GET  /__bytes/<n>[?chunked=1]             n bytes of 'x' (test helper, at most 64 MiB)
//   GET|POST /__redirect?to=<url>[&status=N]  a redirect to <url> (test helper)
//   GET  /__redirect_chain/<n>                n redirects in a row, then "end"
//
// In every answer of the data folder the text ${SERVER} stands for this server's own address
// ("http://127.0.0.1:PORT"), so pictures and game-server addresses point back here.
#include <httplib.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Form.h"

namespace DevServer {

// Answers keep the member order of the data files.
using Json = nlohmann::ordered_json;

// What the server does to an answer. Control fields: delay_ms, garbage (0/1), status (an HTTP
// status to answer instead, 0 = none), error (a code written into the JSON answer's "error", empty
// = as in the data), encoding ("", "gzip", "deflate", "broken": compress the answer ourselves, or
// claim gzip and send plain text). With route=<path without the leading '/'> the switches apply
// to that path only. Other control fields: reset=1 (all switches off and the log cleared),
// clear_requests=1, down_ms=N (close the port for N ms, then listen again).
struct Switches {
  int delayMs = 0;
  bool garbage = false;
  int status = 0;
  std::optional<long long> error;
  std::string encoding;
};

class Server {
 public:
  explicit Server(std::filesystem::path data, Switches initial = {});

  // Registers every route on `http`; a down_ms control calls http.stop().
  void Install(httplib::Server& http);
  void SetOwnAddress(std::string address);
  // Milliseconds of downtime asked for by the last control call (0 when none), and clears it.
  int TakeDowntime();

 private:
  Switches SwitchesFor(const std::string& path);
  void Record(const httplib::Request& request);
  // Applies delay, forced status and garbage. True when the answer is already made.
  bool Intercept(const httplib::Request& request, httplib::Response& response);
  void Control(const httplib::Request& request, httplib::Response& response, httplib::Server& http);
  void Api(const std::string& route, const httplib::Request& request, httplib::Response& response);
  Json ApiAnswer(const std::string& route, const Fields& fields, int& status);
  void SendFile(const std::filesystem::path& path, const std::string& contentType, const httplib::Request& request,
                httplib::Response& response);
  void Send(std::string body, std::string contentType, const httplib::Request& request, httplib::Response& response);
  std::optional<std::string> ReadData(const std::filesystem::path& path);
  std::optional<Json> ReadJson(const std::filesystem::path& path);

  std::filesystem::path data_;
  std::mutex mutex_;  // guards everything below
  Switches global_;
  std::map<std::string, Switches> byRoute_;
  Json log_ = Json::array();
  std::string ownAddress_;
  int downtimeMs_ = 0;
};

}  // namespace DevServer
