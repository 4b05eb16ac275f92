#pragma once
// Asynchronous HTTP for the game: GET and URL-encoded form POST, gzip and deflate answers, run by
// one worker thread and completed on the main thread when the frame loop calls PumpCompletions()
// at the start of a frame.
//
// Safe by default: certificates are checked; only https is used, plain http only to this machine
// (the development server), and the same rule is applied to every redirect; at most 3 redirects;
// connect, total and low-speed time-outs; a cap on the bytes of an answer; no signals. A request
// always ends (the total time-out bounds it), and destroying the client stops everything in flight
// without calling back.
//
// A request is owned through its RequestHandle: destroying or cancelling the handle guarantees
// that the completion callback is never called afterwards, so a component that keeps its handles
// as members can capture `this` in the callback safely.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/FrameLoop.h"
#include "platform/web/Picture.h"
#include "platform/web/Url.h"

namespace Engine::Web {

enum class Outcome {
  InProgress,           // not completed yet (or cancelled)
  Success,              // an answer with an HTTP status below 300 (redirects are followed)
  ConnectionError,      // no answer: refused address, DNS, connect, TLS, time-out, redirect refused
  ProtocolError,        // the server answered with an HTTP status of 400 or more
  DataProcessingError,  // the answer could not be taken: too large, bad compression, bad picture
};

const char* OutcomeName(Outcome outcome);

struct Response {
  Outcome outcome = Outcome::InProgress;
  long httpCode = 0;   // last HTTP status seen, 0 when there was no answer
  std::string body;    // decoded body (also kept for errors of HTTP status)
  std::string error;   // human-readable reason when the outcome is not Success
  std::optional<Picture> picture;  // set by picture requests that succeeded
};

struct RequestOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{30'000};  // whole request, redirects included
  long lowSpeedBytesPerSecond = 16;                 // abort when slower than this ...
  std::chrono::seconds lowSpeedTime{15};            // ... for this long
  std::size_t maxBytes = 8u * 1024u * 1024u;        // decoded answer bytes [Limit: >= 1]
  int maxRedirects = 3;                             // [Limit: 0..10]
};

using Completion = std::function<void(const Response&)>;

class WebClient;
namespace Detail {
struct RequestState;
struct ClientCore;
}  // namespace Detail

// Owner of one request. Move-only; destruction cancels. Main thread only.
class RequestHandle {
 public:
  RequestHandle() = default;
  ~RequestHandle();
  RequestHandle(RequestHandle&& other) noexcept = default;
  RequestHandle& operator=(RequestHandle&& other) noexcept;
  RequestHandle(const RequestHandle&) = delete;
  RequestHandle& operator=(const RequestHandle&) = delete;

  bool Valid() const { return state_ != nullptr; }
  // True once the completion has been delivered by PumpCompletions (never after Cancel).
  bool Done() const;
  // The completed answer; outcome InProgress until Done().
  const Response& Result() const;
  // Stops the request; its callback will not be called. Safe to call at any time, also after the
  // client is gone, and more than once.
  void Cancel();

 private:
  friend class WebClient;
  RequestHandle(std::shared_ptr<Detail::RequestState> state, std::weak_ptr<Detail::ClientCore> core);
  std::shared_ptr<Detail::RequestState> state_;
  std::weak_ptr<Detail::ClientCore> core_;
};

class WebClient final : public FrameSystem {
 public:
  WebClient();
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  RequestHandle Get(std::string url, Completion done = {}, RequestOptions options = {});
  RequestHandle PostForm(std::string url, FormFields fields, Completion done = {}, RequestOptions options = {});
  // GET of a PNG or JPEG, decoded on the worker thread after its header passed `limits`. On success
  // Response::picture is set; a refused or broken picture is a DataProcessingError.
  RequestHandle GetPicture(std::string url, Completion done = {}, PictureLimits limits = {},
                           RequestOptions options = {});

  // Delivers the requests finished since the last call: marks their handles done and calls their
  // callbacks, in finishing order. Main thread, once per frame. Returns the number delivered.
  std::size_t PumpCompletions();
  void BeginFrame() override { PumpCompletions(); }
  // Requests started and neither delivered nor cancelled.
  std::size_t Pending() const;

 private:
  RequestHandle Start(std::shared_ptr<Detail::RequestState> state);
  std::shared_ptr<Detail::ClientCore> core_;
};

}  // namespace Engine::Web
