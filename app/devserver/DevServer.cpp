/*
 * Answers a game client's HTTP calls from files in a data folder and lets tests alter those
 * answers while the server runs. Install binds paths to handlers; the wrapped ones first pass
 * through Intercept, which logs the request, waits if told to, and may answer by itself. Otherwise
 * the handler builds the answer, and API answers and found files leave through Send, which applies
 * the encoding switch. Control changes the switches and can stop the listener, after which the
 * caller collects the pause from TakeDowntime. Handlers run on several threads, so mutex_ guards
 * the switches, log, address and downtime.
 */
#include "DevServer.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace DevServer {
namespace {

constexpr std::size_t kMaxLoggedRequests = 10000;
constexpr long long kMaxHelperBytes = 64ll * 1024 * 1024;
constexpr int kMaxDelayMs = 120'000;
constexpr long long kNotQuery = 3;
constexpr long long kNullQueryResult = 9;
constexpr long long kNotCorrectParams = 6110;

// The form fields each game-server route expects, as the client sends them. A call that lacks
// one is answered with the error NOT_CORRECT_PARAMS, which is what makes a wrongly built call
// visible in tests.
const std::map<std::string, std::vector<std::string>>& RequiredFields() {
  // Built once and returned by reference, so the find and end iterators that ApiAnswer takes from
  // separate calls belong to the same map.
  static const std::map<std::string, std::vector<std::string>> table = {
      {"api/Game/Get/BaseInfo", {"store", "game"}},
      {"api/Game/Enter", {"uid", "store", "game"}},
      {"api/Game/Get/Info", {"games", "store", "game", "lang"}},
      {"api/Game/Get/ShortInfo", {"store", "game"}},
      {"api/Game/Get/User", {"newsKit", "store"}},
      {"api/Game/Get/Setting", {"store", "game"}},
      {"api/News/Get/Alone", {"newsId", "game", "lang"}},
      {"api/News/Get/All", {"news", "game", "lang"}},
      {"api/manage/catalog/alone", {"nameCatalog"}},
  };
  return table;
}

// Ids stay text and become file names: "007" looks for 007.json, while an empty, signed or longer
// than six-digit id is refused.
bool IsNumber(const std::string& text) {
  return !text.empty() && text.size() <= 6 && std::all_of(text.begin(), text.end(), ::isdigit);
}

// Order and duplicates are kept and bad parts dropped: "12,,x,7" gives "12" and "7".
std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  std::stringstream stream(text);
  for (std::string id; std::getline(stream, id, ',');)
    if (IsNumber(id)) ids.push_back(id);
  return ids;
}

// A route is "api" and plain words joined by '/', so it can never name a path outside the data folder.
bool IsRoute(const std::string& route) {
  if (route.rfind("api/", 0) != 0 || route.back() == '/') return false;
  // Starting with '/' makes the loop refuse "api//x", just as it refuses a doubled slash further
  // on.
  char previous = '/';
  for (char c : route.substr(4)) {
    if (c == '/' && previous == '/') return false;
    if (c != '/' && !std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    previous = c;
  }
  return true;
}

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, because an empty string matches at every position.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// windowBits 15 + 16 writes a gzip member, 15 a zlib stream (what HTTP calls "deflate").
std::string Compress(const std::string& text, int windowBits) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // One deflate call with Z_FINISH completes the stream only if the whole output fits, hence the
  // worst-case size here and the trim to total_out afterwards.
  std::string out(deflateBound(&stream, text.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The match is case-sensitive, so ".PNG" is sent as octet-stream. ReadData also relies on this
// result to pick the files whose ${SERVER} text is replaced.
std::string ContentTypeOf(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

// Takes the raw text after '?', still encoded, so that ParseForm sees the fields in the order
// sent.
std::string QueryOf(const httplib::Request& request) {
  const std::size_t at = request.target.find('?');
  return at == std::string::npos ? std::string() : request.target.substr(at + 1);
}

// Compares only the start, so a trailing "; charset=UTF-8" is accepted.
bool IsFormBody(const httplib::Request& request) {
  return request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0;
}

// Pairs become two-element arrays, not object members, so order and repeats survive: "a=1&a=2"
// gives [["a","1"],["a","2"]].
Json FieldsJson(const Fields& fields) {
  Json out = Json::array();
  for (const auto& [name, value] : fields) out.push_back({name, value});
  return out;
}

}  // namespace

Server::Server(std::filesystem::path data, Switches initial) : data_(std::move(data)), global_(std::move(initial)) {}

// Call this before requests are served: until then ReadData replaces ${SERVER} with empty text.
void Server::SetOwnAddress(std::string address) {
  std::lock_guard lock(mutex_);
  ownAddress_ = std::move(address);
}

// Reading and clearing happen under one lock, so each requested pause is acted on once; a second
// call returns 0.
int Server::TakeDowntime() {
  std::lock_guard lock(mutex_);
  return std::exchange(downtimeMs_, 0);
}

// Returns a copy, so callers can sleep or compress without holding the lock. A route's own set
// replaces the global one entirely: if only its delay was set, a global forced status no longer
// reaches that path.
Switches Server::SwitchesFor(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Control stores routes without the leading '/', so "/api/Game/Enter" is looked up as
  // "api/Game/Enter".
  const std::string key = path.empty() ? path : path.substr(1);
  auto found = byRoute_.find(key);
  return found != byRoute_.end() ? found->second : global_;
}

void Server::Record(const httplib::Request& request) {
  // A POST is read from its form body and other methods from the query. A POST with another
  // content type logs no fields, though its query text is still kept.
  const Fields fields = request.method == "POST" ? (IsFormBody(request) ? ParseForm(request.body) : Fields{})
                                                 : ParseForm(QueryOf(request));
  Json entry = {{"method", request.method},
                          {"path", request.path},
                          {"query", QueryOf(request)},
                          {"fields", FieldsJson(fields)},
                          {"acceptEncoding", request.get_header_value("Accept-Encoding")},
                          {"contentType", request.get_header_value("Content-Type")}};
  std::lock_guard lock(mutex_);
  // At the limit the oldest entry goes first, so the log holds the latest 10000 requests.
  if (log_.size() >= kMaxLoggedRequests) log_.erase(log_.begin());
  log_.push_back(std::move(entry));
}

// Recording comes first so that forced answers are logged too. The delay applies to every outcome,
// and a forced status wins over garbage.
bool Server::Intercept(const httplib::Request& request, httplib::Response& response) {
  Record(request);
  // Answers with an error status pass the error handler too; this mark keeps them logged once.
  response.set_header("X-Devserver-Recorded", "1");
  const Switches switches = SwitchesFor(request.path);
  if (switches.delayMs > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(switches.delayMs, kMaxDelayMs)));
  if (switches.status > 0) {
    response.status = switches.status;
    response.set_content("forced status " + std::to_string(switches.status), "text/plain");
    return true;
  }
  if (switches.garbage) {
    response.status = 200;
    response.set_content("<html><body>502 Bad Gateway {\"error\": oops</body>", "text/html");
    return true;
  }
  return false;
}

void Server::Send(std::string body, std::string contentType, const httplib::Request& request,
                  httplib::Response& response) {
  // The switches are read afresh here, so a control call made during the delay already affects the
  // encoding. The request's Accept-Encoding is not consulted for the switch, and an unknown
  // encoding name falls through to the plain branch.
  const Switches switches = SwitchesFor(request.path);
  // Compressed bodies go out as octet-stream so that the HTTP library does not compress again.
  if (switches.encoding == "gzip" || switches.encoding == "deflate") {
    response.set_header("Content-Encoding", switches.encoding);
    response.set_content(Compress(body, switches.encoding == "gzip" ? 15 + 16 : 15), "application/octet-stream");
  } else if (switches.encoding == "broken") {
    response.set_header("Content-Encoding", "gzip");
    response.set_content("this text claims to be gzip but is not", "application/octet-stream");
  } else {
    response.set_content(std::move(body), contentType);
  }
}

std::optional<std::string> Server::ReadData(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // Opening a directory as a stream can succeed on some systems, so it is ruled out explicitly.
  if (!file || std::filesystem::is_directory(path)) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  std::string address;
  {
    // The lock covers only the copy of the address, not the file work. Callers must not hold
    // mutex_ already, since std::mutex cannot be locked twice by one thread.
    std::lock_guard lock(mutex_);
    address = ownAddress_;
  }
  if (ContentTypeOf(path) == "application/json") return ReplaceAll(text.str(), "${SERVER}", address);
  return text.str();
}

std::optional<Json> Server::ReadJson(const std::filesystem::path& path) {
  auto text = ReadData(path);
  if (!text) return std::nullopt;
  // With exceptions turned off, malformed text yields a discarded value, so callers treat a broken
  // file like a missing one.
  auto json = Json::parse(*text, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

void Server::SendFile(const std::filesystem::path& path, const std::string& contentType,
                      const httplib::Request& request, httplib::Response& response) {
  auto text = ReadData(path);
  if (!text) {
    response.status = 404;
    response.set_content("no such file in the data folder", "text/plain");
    return;
  }
  Send(std::move(*text), contentType, request, response);
}

// `status` arrives as 200 and changes only when no data file answers the route. Missing fields and
// unknown news are therefore reported in "error" under HTTP 200.
Json Server::ApiAnswer(const std::string& route, const Fields& fields, int& status) {
  // Routes absent from the table skip this check. A field sent with an empty value counts as
  // present.
  auto required = RequiredFields().find(route);
  if (required != RequiredFields().end())
    for (const std::string& name : required->second)
      if (!FindField(fields, name)) return {{"error", kNotCorrectParams}};

  if (route == "api/News/Get/Alone") {
    const std::string* id = FindField(fields, "newsId");
    // The pointer cannot be null, because the table requires newsId for this route. The number
    // check runs before the id becomes part of a path.
    auto item = IsNumber(*id) ? ReadJson(data_ / "news" / (*id + ".json")) : std::nullopt;
    if (!item) return {{"error", kNullQueryResult}};
    return {{"error", 0}, {"Value", *item}};
  }
  if (route == "api/News/Get/All" || route == "api/Game/Get/Info") {
    const bool news = route == "api/News/Get/All";
    Json items = Json::array();
    // Ids without a readable file are left out: "12,99" with only 12.json present gives one item
    // and still error 0.
    for (const std::string& id : SplitIds(*FindField(fields, news ? "news" : "games")))
      if (auto item = ReadJson(data_ / (news ? "news" : "games") / (id + ".json"))) items.push_back(*item);
    return {{"error", 0}, {"Items", items}};
  }
  // The route doubles as the file path, so "api/Game/Enter" is answered by api/Game/Enter.json in
  // the data folder.
  if (auto answer = ReadJson(data_ / (route + ".json"))) return *answer;
  status = 404;
  return {{"error", kNotQuery}};
}

void Server::Api(const std::string& route, const httplib::Request& request, httplib::Response& response) {
  int status = 404;
  Json answer = {{"error", kNotQuery}};
  if (IsRoute(route)) {
    status = 200;
    answer = ApiAnswer(route, IsFormBody(request) ? ParseForm(request.body) : Fields{}, status);
  }
  const Switches switches = SwitchesFor(request.path);
  if (switches.error) {
    // A data file may hold an array or a plain value, which cannot take a string key, so an object
    // replaces it. The HTTP status stays as it was.
    if (!answer.is_object()) answer = Json::object();
    answer["error"] = *switches.error;
  }
  response.status = status;
  Send(answer.dump(), "application/json", request, response);
}

void Server::Control(const httplib::Request& request, httplib::Response& response, httplib::Server& http) {
  const Fields fields = IsFormBody(request) ? ParseForm(request.body) : ParseForm(QueryOf(request));
  // Held to the end of the call, so nothing in here may call SwitchesFor, which takes the same
  // lock.
  std::lock_guard lock(mutex_);
  const std::string* route = FindField(fields, "route");
  // Naming a route creates its entry with default switches, so even a call that sets nothing else
  // detaches that path from the global set.
  Switches& target = route && !route->empty() ? byRoute_[*route] : global_;
  for (const auto& [name, value] : fields) {
    // Text that is not a number reads as 0 and turns the delay off; 999999 is cut to 120000.
    if (name == "delay_ms") target.delayMs = std::clamp(std::atoi(value.c_str()), 0, kMaxDelayMs);
    if (name == "garbage") target.garbage = value == "1" || value == "true";
    if (name == "status") target.status = std::clamp(std::atoi(value.c_str()), 0, 599);
    // An empty value removes the override, while "0" forces the error code 0.
    if (name == "error") target.error = value.empty() ? std::nullopt : std::optional<long long>(std::atoll(value.c_str()));
    if (name == "encoding") target.encoding = value;
    if (name == "clear_requests" && value == "1") log_ = Json::array();
    if (name == "reset" && value == "1") {
      global_ = {};
      byRoute_.clear();
      log_ = Json::array();
    }
    if (name == "down_ms") downtimeMs_ = std::clamp(std::atoi(value.c_str()), 0, kMaxDelayMs);
  }
  const Switches& shown = route && !route->empty() ? byRoute_[*route] : global_;
  Json state = {{"delay_ms", shown.delayMs},
                          {"garbage", shown.garbage},
                          {"status", shown.status},
                          {"encoding", shown.encoding},
                          {"error", shown.error ? Json(*shown.error) : Json()}};
  response.set_content(state.dump(), "application/json");
  // The answer is still written on this connection; the port closes for new ones.
  if (downtimeMs_ > 0) http.stop();
}

void Server::Install(httplib::Server& http) {
  http.set_payload_max_length(1024 * 1024);
  // Clients keep connections open; with a small pool, idle kept-alive connections would hold every
  // worker and stall new ones until their keep-alive time ran out.
  http.new_task_queue = [] { return new httplib::ThreadPool(64); };
  // Counted in seconds: an idle connection gives its worker back after two.
  http.set_keep_alive_timeout(2);
  // Every route but the two control ones is recorded and subject to the switches. This runs inside
  // the handlers, not before routing, because only there the request body has been read.
  auto wrap = [this](auto handler) {
    // The handler is captured by copy because the wrapper outlives this call. `this` is captured
    // as well, so the Server must outlive `http`.
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
      if (!Intercept(request, response)) handler(request, response);
    };
  };
  // Requests that no route took (unknown paths) are logged here.
  http.set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (response.has_header("X-Devserver-Recorded")) return;
    if (request.path != "/__control" && request.path != "/__requests") Record(request);
  });
  http.Post("/__control", [this, &http](const httplib::Request& q, httplib::Response& r) { Control(q, r, http); });
  http.Get("/__requests", [this](const httplib::Request&, httplib::Response& response) {
    // Requests on other threads append to the log, so it is turned into text under the lock.
    std::lock_guard lock(mutex_);
    response.set_content(log_.dump(), "application/json");
  });
  http.Get(R"(/__bytes/(\d{1,12}))", wrap([](const httplib::Request& request, httplib::Response& response) {
    // Twelve digits fit a long long, so the conversion cannot overflow before the cap:
    // 999999999999 becomes 67108864.
    const long long count = std::min(std::atoll(request.matches[1].str().c_str()), kMaxHelperBytes);
    if (request.get_param_value("chunked") != "1") {
      response.set_content(std::string(static_cast<std::size_t>(count), 'x'), "application/octet-stream");
      return;
    }
    response.set_chunked_content_provider("application/octet-stream",
                                          [count, sent = 0ll](std::size_t, httplib::DataSink& sink) mutable {
                                            const std::string chunk(16384, 'x');
                                            // For a count of 40000 the calls write 16384, 16384
                                            // and 7232 bytes, and the last one ends the stream. A
                                            // count of 0 writes nothing and ends at once.
                                            const long long n = std::min<long long>(count - sent, 16384);
                                            if (n > 0) sink.write(chunk.data(), static_cast<std::size_t>(n));
                                            sent += n;
                                            if (sent >= count) sink.done();
                                            return true;
                                          });
  }));
  auto redirect = [](const httplib::Request& request, httplib::Response& response) {
    // The target is read from the query even on a POST, and must be escaped if it has a query of
    // its own: "to=/a%3Fx%3D1" leads to "/a?x=1".
    const Fields query = ParseForm(QueryOf(request));
    const std::string* to = FindField(query, "to");
    const std::string* status = FindField(query, "status");
    response.set_redirect(to ? *to : "/", status ? std::atoi(status->c_str()) : 302);
  };
  http.Get("/__redirect", wrap(redirect));
  http.Post("/__redirect", wrap(redirect));
  http.Get(R"(/__redirect_chain/(\d{1,3}))", wrap([](const httplib::Request& request, httplib::Response& response) {
    // "/__redirect_chain/2" leads to 1, then to 0, which answers "end" after two redirects.
    const int left = std::atoi(request.matches[1].str().c_str());
    if (left <= 0)
      response.set_content("end", "text/plain");
    else
      response.set_redirect("/__redirect_chain/" + std::to_string(left - 1));
  }));
  http.Get(R"(/(?:[A-Za-z0-9_.~-]+/)*Config_QM5_([A-Za-z0-9]{1,40})\.json)",
           wrap([this](const httplib::Request& request, httplib::Response& response) {
             // Leading folders in the URL are ignored, and the captured part holds only letters
             // and digits, so the name always lies directly in the data folder.
             SendFile(data_ / ("Config_QM5_" + request.matches[1].str() + ".json"), "application/json", request,
                      response);
           }));
  http.Get(R"(/pictures/([A-Za-z0-9_-][A-Za-z0-9_.-]{0,80}))",
           wrap([this](const httplib::Request& request, httplib::Response& response) {
             // The pattern allows no '/' and no leading dot, so ".." never reaches this path.
             const std::filesystem::path path = data_ / "pictures" / request.matches[1].str();
             SendFile(path, ContentTypeOf(path), request, response);
           }));
  http.Post(R"(/(api/.+))", wrap([this](const httplib::Request& request, httplib::Response& response) {
    // The capture leaves out the leading '/', which is the form IsRoute expects; the loose pattern
    // leaves the checking of the rest to it.
    Api(request.matches[1].str(), request, response);
  }));
}

}  // namespace DevServer
