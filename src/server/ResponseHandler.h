#pragma once
// The pending result of one server call: completes once, with a result or with a failure, on the
// main thread. Callbacks subscribed after completion are not called.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "server/ErrorCode.h"

namespace Dal::Core {

template <class T>
class ResponseHandler : public std::enable_shared_from_this<ResponseHandler<T>> {
 public:
  using Ptr = std::shared_ptr<ResponseHandler<T>>;

  static Ptr Create() { return Ptr(new ResponseHandler()); }
  // Already holding a new T with error 0.
  static Ptr GetEmptyVistaHandler() {
    Ptr h = Create();
    h->SetResult(T{});
    return h;
  }
  // Already holding a new T with error NOT_CORRECT_PARAMS and the failure "not correct params".
  static Ptr NotCorrectParams() {
    Ptr h = Create();
    T value{};
    value.error = Orvane::Core::ErrorCode::NOT_CORRECT_PARAMS;
    h->result_ = std::move(value);
    h->exception_ = "not correct params";
    return h;
  }

  const std::optional<T>& Result() const { return result_; }
  const std::optional<std::string>& Exception() const { return exception_; }
  Orvane::Core::ErrorCode Error() const {
    return result_ ? result_->error : Orvane::Core::ErrorCode::NOT_CORRECT_DATA;
  }
  bool IsComplete() const { return result_ || exception_; }

  ResponseHandler& Subscribe(std::function<void(const T&)> callback) {
    onResult_.push_back(std::move(callback));
    return *this;
  }
  ResponseHandler& Catch(std::function<void(const std::string&)> callback) {
    onFailure_.push_back(std::move(callback));
    return *this;
  }
  // Ends in the first frame in which a result or a failure is present.
  Engine::Routine WaitUntilComplete() {
    const Ptr self = this->shared_from_this();  // kept in this frame while the routine waits
    const ResponseHandler* handler = self.get();
    co_await Engine::WaitUntil([handler] { return handler->IsComplete(); });
  }

  void SetResult(T value) {
    if (IsComplete()) return;
    result_ = std::move(value);
    for (auto& callback : std::exchange(onResult_, {})) callback(*result_);
    onFailure_.clear();
  }
  void SetException(std::string message) {
    if (IsComplete()) return;
    exception_ = std::move(message);
    for (auto& callback : std::exchange(onFailure_, {})) callback(*exception_);
    onResult_.clear();
  }

 private:
  ResponseHandler() = default;
  std::optional<T> result_;
  std::optional<std::string> exception_;
  std::vector<std::function<void(const T&)>> onResult_;
  std::vector<std::function<void(const std::string&)>> onFailure_;
};

}  // namespace Dal::Core
