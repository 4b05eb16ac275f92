/*
 * Runs HTTP transfers on one worker thread and hands the results back to the main thread. A call
 * such as Get fills a RequestState and queues it in ClientCore::incoming; the worker aims a curl
 * handle at its address, drives it through the shared multi handle, follows redirects itself,
 * classifies the end and queues the state in `finished`. PumpCompletions then takes that queue and
 * runs the callbacks. ClientCore::mutex guards the queues, and passing a state through them is
 * also what hands its plain fields from one thread to the other. Shutdown has a fixed order: set
 * `stopping`, wake the worker, join it, then clean up the multi handle.
 */
#include "platform/web/WebClient.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/web/CurlLibrary.h"

namespace Engine::Web {
namespace {

// Only reached by a client that found the library: one without it starts no transfer.
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }

}  // namespace

// There is no default label, so a compiler can warn when a new Outcome lacks a case; a value
// outside the enum gives "Unknown".
const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::InProgress: return "InProgress";
    case Outcome::Success: return "Success";
    case Outcome::ConnectionError: return "ConnectionError";
    case Outcome::ProtocolError: return "ProtocolError";
    case Outcome::DataProcessingError: return "DataProcessingError";
  }
  return "Unknown";
}

namespace Detail {

enum class Method { Get, Post };

// One request, shared by its RequestHandle, the queues and the worker. Apart from `cancelled` the
// fields have no synchronisation of their own: each group belongs to one thread at a time, and
// ownership changes only through a queue under ClientCore::mutex.
struct RequestState {
  // Written before the request is handed to the worker, read-only afterwards.
  std::uint64_t id = 0;
  // The worker rewrites method, url and form when it follows a redirect, so the main thread must
  // not read these three after the hand-over.
  Method method = Method::Get;
  std::string url;
  std::string form;
  RequestOptions options;
  bool picture = false;
  PictureLimits pictureLimits;

  // Main thread only.
  Completion completion;
  bool done = false;
  Response delivered;

  // Set on the main thread and read on both. For the worker it is only a hint to stop early, since
  // Cancel also queues the id; for PumpCompletions it is what suppresses the callback.
  std::atomic<bool> cancelled{false};

  // Worker thread only, until the state is queued as finished.
  CURL* easy = nullptr;
  bool inMulti = false;
  // Set again by Aim for each hop, because OpenSocket decides by it whether a non-loopback address
  // is refused.
  bool plainHttp = false;
  // Tells Classify that WriteBody stopped the transfer over the size cap; curl itself reports just
  // a write error, which a cancel causes too.
  bool capHit = false;
  bool refusedAddress = false;
  int redirects = 0;
  // Fixed once in Worker::Start and not moved by redirects, so all hops together share
  // totalTimeout.
  std::chrono::steady_clock::time_point deadline;
  Response result;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// State shared by the client and its worker. WebClient owns it and RequestHandle holds only a
// weak_ptr, so a handle that outlives the client finds no core and leaves the queues alone.
struct ClientCore {
  std::mutex mutex;  // guards the three queues and `stopping`
  std::deque<std::shared_ptr<RequestState>> incoming;
  std::vector<std::uint64_t> cancels;
  std::vector<std::shared_ptr<RequestState>> finished;
  // finished.size(), readable without the lock: a frame with nothing finished takes no lock.
  std::atomic<std::size_t> finishedCount{0};
  bool stopping = false;

  // Null when the library was not found, and again once the destructor has cleaned up. Start and
  // Cancel test it before they call curl.
  CURLM* multi = nullptr;
  std::thread worker;

  // Main thread only.
  std::uint64_t nextId = 1;
  // Raised by WebClient::Start and lowered exactly once per request, either by Cancel or by
  // delivery; `done` and `cancelled` keep the two from both counting.
  std::size_t pending = 0;
  // Swapped with `finished` on every delivery, so both keep their capacity and a busy frame does
  // not allocate either.
  std::vector<std::shared_ptr<RequestState>> delivering;
};

namespace {

bool IsLoopbackAddress(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
  }
  if (address->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    if (IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr) && v6->sin6_addr.s6_addr[12] == 127;
  }
  return false;
}

// Counts the decoded bytes of the answer; going over the cap stops the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* state = static_cast<RequestState*>(user);
  const std::size_t bytes = size * count;
  if (state->cancelled.load(std::memory_order_relaxed)) return 0;
  // The body never exceeds maxBytes, so the subtraction cannot wrap. With a cap of 10 and 8 bytes
  // stored, a chunk of 2 fits and one of 3 is refused whole. Returning a count other than `bytes`
  // makes curl end the transfer with CURLE_WRITE_ERROR.
  if (bytes > state->options.maxBytes - state->result.body.size()) {
    state->capHit = true;
    return 0;
  }
  state->result.body.append(data, bytes);
  return bytes;
}

// Second line of the plain-http rule: whatever a host name resolved to, an http connection is
// only ever opened to a loopback address.
curl_socket_t OpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
  auto* state = static_cast<RequestState*>(user);
  if (state->plainHttp && !IsLoopbackAddress(&address->addr)) {
    state->refusedAddress = true;
    return CURL_SOCKET_BAD;
  }
  // SOCK_CLOEXEC keeps the descriptor from being inherited by a program this process executes.
  return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// Leaves out 300 and 304, which do not order a move to another address; OnTransferDone ends those
// as errors without a target.
bool IsRedirectStatus(long code) {
  return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

// Rounds towards zero, so 0.4 ms becomes 0. Aim raises its results to at least 1 for that reason.
long Milliseconds(std::chrono::steady_clock::duration d) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// Lives on the worker thread's stack for the whole of Run. It holds ClientCore by reference, which
// stays valid because ~WebClient joins the thread before it lets go of the core.
class Worker {
 public:
  explicit Worker(ClientCore& core) : core_(core) {}
  void Run();

 private:
  void Start(const std::shared_ptr<RequestState>& state);
  bool Aim(RequestState& state, std::string& why);
  void OnTransferDone(CURL* easy, CURLcode code);
  void FollowRedirect(const std::shared_ptr<RequestState>& state, long status, std::string location);
  void Classify(RequestState& state, CURLcode code);
  void Finish(const std::shared_ptr<RequestState>& state, Outcome outcome, std::string error = {});
  void Drop(const std::shared_ptr<RequestState>& state);
  void Release(RequestState& state);

  ClientCore& core_;
  // Keeps each started request alive while curl holds raw pointers to its state (private data,
  // error buffer, write and socket callbacks). Finish and Drop release the curl handle before they
  // erase the entry.
  std::unordered_map<std::uint64_t, std::shared_ptr<RequestState>> active_;
};

// Each pass takes the queues, applies cancels, starts new requests, advances the transfers,
// handles the finished ones and then sleeps for up to a second. Queues are swapped out so that the
// lock is not held during curl calls or picture decoding.
void Worker::Run() {
  for (;;) {
    std::deque<std::shared_ptr<RequestState>> incoming;
    std::vector<std::uint64_t> cancels;
    {
      std::lock_guard lock(core_.mutex);
      if (core_.stopping) break;
      incoming.swap(core_.incoming);
      cancels.swap(core_.cancels);
    }
    // An id may be absent here, because its request already finished or was never started. A
    // request cancelled before its start is caught by the flag test below; one cancelled after
    // that test has its id in `cancels` on a later pass.
    for (std::uint64_t id : cancels) {
      auto found = active_.find(id);
      if (found != active_.end()) Drop(found->second);
    }
    for (auto& state : incoming)
      if (!state->cancelled) Start(state);

    int running = 0;
    Curl().multi_perform(core_.multi, &running);
    int left = 0;
    // The message belongs to curl and becomes invalid once its handle is removed. Both fields are
    // therefore passed by value, and `message` is not touched after the call.
    while (CURLMsg* message = Curl().multi_info_read(core_.multi, &left))
      if (message->msg == CURLMSG_DONE) OnTransferDone(message->easy_handle, message->data.result);
    // Woken early by new requests, cancels and shutdown (curl_multi_wakeup).
    Curl().multi_poll(core_.multi, nullptr, 0, 1000, nullptr);
  }
  // Copied first because Drop erases from active_, which would break a loop over the map. Dropping
  // here leaves no easy handle attached when the destructor cleans up the multi handle, and
  // nothing reaches `finished`, so no callback follows.
  std::vector<std::shared_ptr<RequestState>> remaining;
  for (auto& [id, state] : active_) remaining.push_back(state);
  for (auto& state : remaining) Drop(state);
}

// Creates the curl handle and sets the options that hold for every hop; Aim adds those that depend
// on the address. Failures go through Finish, so the caller still gets a completion.
void Worker::Start(const std::shared_ptr<RequestState>& state) {
  state->deadline = std::chrono::steady_clock::now() + state->options.totalTimeout;
  CURL* easy = Curl().easy_init();
  if (!easy) {
    Finish(state, Outcome::ConnectionError, "cannot create a request");
    return;
  }
  state->easy = easy;
  const RequestOptions& o = state->options;
  // Without this, curl may use signals for name-lookup time-outs, which does not work in a process
  // with several threads.
  Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(easy, CURLOPT_PRIVATE, state.get());
  Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
  Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  Curl().easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
  Curl().easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenSocket);
  Curl().easy_setopt(easy, CURLOPT_OPENSOCKETDATA, state.get());
  // curl decompresses before it calls WriteBody, which is why maxBytes limits decoded bytes.
  Curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  // Redirects are followed here, not by curl, so each target passes the same address rule.
  Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // This sets the lowest version accepted; later TLS versions can still be negotiated.
  Curl().easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  Curl().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytesPerSecond);
  Curl().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(o.lowSpeedTime.count()));
  // Lets curl refuse an answer by its announced length before the body arrives. That length is the
  // compressed one, so WriteBody still has to count: with an 8 MiB cap, 1 MiB of gzip that unpacks
  // to 20 MiB passes here and is stopped there.
  Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
  Curl().easy_setopt(easy, CURLOPT_USERAGENT, "Korvex");
  std::string why;
  if (!Aim(*state, why)) {
    Finish(state, Outcome::ConnectionError, "address refused: " + why);
    return;
  }
  // Entered before the handle is added, so the map already owns the state when curl can use it. If
  // adding fails, Finish takes the entry out again.
  active_[state->id] = state;
  if (Curl().multi_add_handle(core_.multi, easy) != CURLM_OK) {
    Finish(state, Outcome::ConnectionError, "cannot start the request");
    return;
  }
  state->inMulti = true;
}

// Points the request at state.url with the options that depend on the address and the method.
bool Worker::Aim(RequestState& state, std::string& why) {
  UrlParts parts;
  if (!IsAllowedRequestUrl(state.url, &why) || !ParseUrl(state.url, parts, &why)) return false;
  const auto remaining = state.deadline - std::chrono::steady_clock::now();
  if (remaining <= std::chrono::milliseconds(0)) {
    why = "no time left for the request";
    return false;
  }
  CURL* easy = state.easy;
  state.plainHttp = parts.scheme == "http";
  const char* protocols = state.plainHttp ? "http" : "https";
  Curl().easy_setopt(easy, CURLOPT_URL, state.url.c_str());
  Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
  Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  // This machine is never reached through a proxy; other hosts follow the user's proxy settings.
  Curl().easy_setopt(easy, CURLOPT_PROXY, IsLoopbackHost(parts.host) ? "" : nullptr);
  // Only what is left of the total is granted. With 30 s in total and 12 s used before a redirect,
  // the next hop gets 18000 ms, and its connect time-out is the smaller of 18000 and
  // connectTimeout. The floor of 1 matters because curl takes 0 as "no time-out" here and as its
  // own long default for connecting.
  Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, Milliseconds(remaining)));
  Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   std::max(1L, std::min(Milliseconds(remaining), Milliseconds(state.options.connectTimeout))));
  if (state.method == Method::Post) {
    // The size has to be set before CURLOPT_COPYPOSTFIELDS, which copies that many bytes at the
    // moment of the call.
    Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state.form.size()));
    Curl().easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, state.form.c_str());
  } else {
    Curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  return true;
}

// Sorts a finished transfer into a redirect to follow, a redirect that leads nowhere, or a final
// answer. The entry is looked up by id, and the local shared_ptr keeps the state alive while
// Finish erases it.
void Worker::OnTransferDone(CURL* easy, CURLcode code) {
  RequestState* raw = nullptr;
  Curl().easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
  auto found = raw ? active_.find(raw->id) : active_.end();
  if (found == active_.end()) return;
  std::shared_ptr<RequestState> state = found->second;
  long status = 0;
  Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  state->result.httpCode = status;
  if (code == CURLE_OK && status >= 300 && status < 400) {
    char* location = nullptr;
    // curl returns the target as an absolute URL, already resolved against the current one, so Aim
    // can parse it. The text belongs to the easy handle; FollowRedirect takes a std::string by
    // value and so has its own copy before it changes that handle.
    if (IsRedirectStatus(status)) Curl().easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    if (location && *location) {
      FollowRedirect(state, status, location);
      return;
    }
    // A redirect with nowhere to go is not the answer that was asked for: its body (often "{}" or
    // a page) must not be taken as the resource.
    Finish(state, Outcome::ConnectionError, "redirect (status " + std::to_string(status) + ") without a target");
    return;
  }
  Classify(*state, code);
  if (state->result.outcome == Outcome::Success && state->picture) {
    std::string why;
    // Decoding happens on the worker, so the frame loop is not held up, but other transfers wait
    // until it returns.
    state->result.picture = DecodePicture(state->result.body, state->pictureLimits, &why);
    if (!state->result.picture) {
      state->result.outcome = Outcome::DataProcessingError;
      state->result.error = why;
    }
  }
  // Finish takes the error by value. It assigns to result.error, and a reference to that same
  // string would be moved onto itself.
  Finish(state, state->result.outcome, state->result.error);
}

void Worker::FollowRedirect(const std::shared_ptr<RequestState>& state, long status, std::string location) {
  // Counted before the test: with maxRedirects 3 the fourth redirect fails, and with 0 the first
  // one does.
  if (++state->redirects > state->options.maxRedirects) {
    Finish(state, Outcome::ConnectionError,
           "more than " + std::to_string(state->options.maxRedirects) + " redirects");
    return;
  }
  // The same easy handle is reused: it is taken out, changed and added again, which starts a new
  // transfer. inMulti must follow each step, or Release would remove a handle that is not
  // attached.
  Curl().multi_remove_handle(core_.multi, state->easy);
  state->inMulti = false;
  // As browsers do: 301, 302 and 303 turn a POST into a GET without the form; 307 and 308 repeat it.
  if (state->method == Method::Post && status != 307 && status != 308) {
    state->method = Method::Get;
    state->form.clear();
    // Setting CURLOPT_POSTFIELDS implies a POST, so this has to come before Aim, whose
    // CURLOPT_HTTPGET then switches the handle to GET.
    Curl().easy_setopt(state->easy, CURLOPT_POSTFIELDS, nullptr);
  }
  // The redirect's own body would otherwise count towards the cap and stand in front of the real
  // answer.
  state->result.body.clear();
  state->capHit = false;
  state->url = std::move(location);
  std::string why;
  if (!Aim(*state, why)) {
    Finish(state, Outcome::ConnectionError, "redirect refused: " + why);
    return;
  }
  if (Curl().multi_add_handle(core_.multi, state->easy) != CURLM_OK) {
    Finish(state, Outcome::ConnectionError, "cannot follow the redirect");
    return;
  }
  state->inMulti = true;
}

// Turns curl's result into an Outcome and a reason. Statuses from 300 to 399 with CURLE_OK have
// been handled by the caller, so 204 becomes Success and 404 ProtocolError with its body kept.
// When the transfer itself failed, the partial body is thrown away.
void Worker::Classify(RequestState& state, CURLcode code) {
  Response& r = state.result;
  // The error buffer has the more specific text but may be empty; curl's general text for the code
  // then stands in.
  const std::string detail = state.errorBuffer[0] ? state.errorBuffer : Curl().easy_strerror(code);
  if (code == CURLE_OK) {
    r.outcome = r.httpCode >= 400 ? Outcome::ProtocolError : Outcome::Success;
    if (r.httpCode >= 400) r.error = "HTTP error " + std::to_string(r.httpCode);
    return;
  }
  r.body.clear();
  if ((code == CURLE_WRITE_ERROR && state.capHit) || code == CURLE_FILESIZE_EXCEEDED) {
    r.outcome = Outcome::DataProcessingError;
    r.error = "answer is larger than " + std::to_string(state.options.maxBytes) + " bytes";
  } else if (code == CURLE_BAD_CONTENT_ENCODING) {
    r.outcome = Outcome::DataProcessingError;
    r.error = "answer does not decompress: " + detail;
  } else if (state.refusedAddress) {
    r.outcome = Outcome::ConnectionError;
    r.error = "plain http may only connect to this machine";
  } else {
    r.outcome = Outcome::ConnectionError;
    r.error = detail;
  }
}

// Does nothing when there is no easy handle, so Finish can call it for a request that never got
// one. The handle must leave the multi handle before easy_cleanup frees it.
void Worker::Release(RequestState& state) {
  if (!state.easy) return;
  if (state.inMulti) Curl().multi_remove_handle(core_.multi, state.easy);
  Curl().easy_cleanup(state.easy);
  state.easy = nullptr;
  state.inMulti = false;
}

// The single way to `finished` on the worker. The curl handle is released first, because the main
// thread may destroy the state as soon as it is queued and curl still holds pointers into it.
void Worker::Finish(const std::shared_ptr<RequestState>& state, Outcome outcome, std::string error) {
  Release(*state);
  std::shared_ptr<RequestState> keep = state;  // `state` may refer to the map entry erased below
  active_.erase(keep->id);
  keep->result.outcome = outcome;
  keep->result.error = outcome == Outcome::Success ? std::string() : std::move(error);
  std::lock_guard lock(core_.mutex);
  core_.finished.push_back(std::move(keep));
  // Stored under the lock, so it cannot cross with the reset to 0 in PumpCompletions.
  core_.finishedCount.store(core_.finished.size(), std::memory_order_release);
}

void Worker::Drop(const std::shared_ptr<RequestState>& state) {
  // Run passes a reference to the map entry itself, which the erase below destroys.
  std::shared_ptr<RequestState> keep = state;
  Release(*keep);
  active_.erase(keep->id);
}

}  // namespace
}  // namespace Detail

// --- RequestHandle -----------------------------------------------------------------------------

RequestHandle::RequestHandle(std::shared_ptr<Detail::RequestState> state, std::weak_ptr<Detail::ClientCore> core)
    : state_(std::move(state)), core_(std::move(core)) {}

// A moved-from handle has a null state_, so destroying it cancels nothing.
RequestHandle::~RequestHandle() { Cancel(); }

// The request held so far is cancelled before the new one is taken over. Without the self test,
// assigning a handle to itself would cancel its own request.
RequestHandle& RequestHandle::operator=(RequestHandle&& other) noexcept {
  if (this != &other) {
    Cancel();
    state_ = std::move(other.state_);
    core_ = std::move(other.core_);
  }
  return *this;
}

bool RequestHandle::Done() const { return state_ && state_->done; }

// An empty handle refers to a shared default Response. A cancelled one returns its untouched
// `delivered`, which also reads InProgress.
const Response& RequestHandle::Result() const {
  static const Response kNone;
  return state_ ? state_->delivered : kNone;
}

void RequestHandle::Cancel() {
  // The exchange lets only the first call through, so `pending` drops once. Inside its own
  // callback a request is already done, so cancelling there has no effect.
  if (!state_ || state_->done || state_->cancelled.exchange(true)) return;
  state_->completion = nullptr;  // releases what the callback captured, now, on this thread
  if (auto core = core_.lock()) {
    --core->pending;
    std::lock_guard lock(core->mutex);
    if (!core->stopping && core->multi) {
      core->cancels.push_back(state_->id);
      Curl().multi_wakeup(core->multi);
    }
  }
}

// --- WebClient ---------------------------------------------------------------------------------

WebClient::WebClient() : core_(std::make_shared<Detail::ClientCore>()) {
  if (!CurlLibrary::Get()) return;  // every request then fails as a connection error
  core_->multi = Curl().multi_init();
  // As browsers do: a few connections per host, further requests wait for one of them. A burst of
  // calls then reuses kept-alive connections instead of opening one each.
  Curl().multi_setopt(core_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
  Detail::ClientCore* core = core_.get();
  core_->worker = std::thread([core] { Detail::Worker(*core).Run(); });
  pthread_setname_np(core_->worker.native_handle(), "korvex-web");
}

// The flag is set under the lock that Run takes at the start of each pass. The join must come
// before the cleanup, since until then the worker still uses the multi handle.
WebClient::~WebClient() {
  if (!core_->multi) return;
  {
    std::lock_guard lock(core_->mutex);
    core_->stopping = true;
  }
  Curl().multi_wakeup(core_->multi);
  core_->worker.join();
  Curl().multi_cleanup(core_->multi);
  core_->multi = nullptr;
}

RequestHandle WebClient::Start(std::shared_ptr<Detail::RequestState> state) {
  state->id = core_->nextId++;
  // A cap of 0 would mean "no limit" to CURLOPT_MAXFILESIZE_LARGE while WriteBody refused every
  // byte; at least 1 keeps the two in agreement.
  state->options.maxBytes = std::max<std::size_t>(1, state->options.maxBytes);
  state->options.maxRedirects = std::clamp(state->options.maxRedirects, 0, 10);
  ++core_->pending;
  std::lock_guard lock(core_->mutex);
  if (!core_->multi) {
    state->result.outcome = Outcome::ConnectionError;
    state->result.error = "no libcurl to send requests with";
    // Queued like a worker's result, so the callback comes from a later PumpCompletions and does
    // not run inside Get, before the caller has its handle.
    core_->finished.push_back(state);
    core_->finishedCount.store(core_->finished.size(), std::memory_order_release);
    return RequestHandle(std::move(state), core_);
  }
  core_->incoming.push_back(state);
  Curl().multi_wakeup(core_->multi);
  return RequestHandle(std::move(state), core_);
}

RequestHandle WebClient::Get(std::string url, Completion done, RequestOptions options) {
  auto state = std::make_shared<Detail::RequestState>();
  state->method = Detail::Method::Get;
  state->url = std::move(url);
  state->completion = std::move(done);
  state->options = options;
  return Start(std::move(state));
}

RequestHandle WebClient::PostForm(std::string url, FormFields fields, Completion done, RequestOptions options) {
  auto state = std::make_shared<Detail::RequestState>();
  state->method = Detail::Method::Post;
  state->url = std::move(url);
  // Encoded on the calling thread; the worker sees only the finished text.
  state->form = EncodeForm(fields);
  state->completion = std::move(done);
  state->options = options;
  return Start(std::move(state));
}

RequestHandle WebClient::GetPicture(std::string url, Completion done, PictureLimits limits, RequestOptions options) {
  auto state = std::make_shared<Detail::RequestState>();
  state->method = Detail::Method::Get;
  state->url = std::move(url);
  state->completion = std::move(done);
  state->picture = true;
  state->pictureLimits = limits;
  // The stricter cap wins: 8 MiB in the options and 2 MiB in the limits stop the download at 2
  // MiB.
  options.maxBytes = std::min(options.maxBytes, limits.maxBytes);
  state->options = options;
  return Start(std::move(state));
}

std::size_t WebClient::PumpCompletions() {
  // A count read too early as 0 only delays delivery to the next call.
  if (core_->finishedCount.load(std::memory_order_acquire) == 0) return 0;
  // Taken out for the walk, so a completion that pumps again walks a batch of its own.
  std::vector<std::shared_ptr<Detail::RequestState>> batch = std::move(core_->delivering);
  {
    std::lock_guard lock(core_->mutex);
    batch.swap(core_->finished);
    core_->finishedCount.store(0, std::memory_order_relaxed);
  }
  std::size_t delivered = 0;
  for (auto& state : batch) {
    // A callback earlier in this batch may have cancelled a later request: check each in turn.
    if (state->cancelled) continue;
    state->delivered = std::move(state->result);
    // Set before the callback runs, so Done() and Result() already hold inside it. If three
    // requests finished and the first callback cancels the second, two are delivered and 2 is
    // returned.
    state->done = true;
    --core_->pending;
    ++delivered;
    // Moved to a local so that its captures are released at the end of this round, even if the
    // handle keeps the state for longer.
    Completion completion = std::move(state->completion);
    state->completion = nullptr;
    if (!completion) continue;
    try {
      completion(state->delivered);
    } catch (const std::exception& error) {
      Log::Error(std::string("[WebClient::PumpCompletions] completion threw: ") + error.what());
    } catch (...) {
      Log::Error("[WebClient::PumpCompletions] completion threw");
    }
  }
  batch.clear();
  core_->delivering = std::move(batch);
  return delivered;
}

std::size_t WebClient::Pending() const { return core_->pending; }

}  // namespace Engine::Web
