/*
 * Sends GET and POST requests with a limited number of attempts and reports the outcome through
 * callbacks. RequestToServer starts a POST routine on the TickerController, while the two
 * routine-returning methods leave running it to the caller; all of them end up in Transfer. The
 * web client is shared state that UseClient has to set first. A routine that runs to its end calls
 * either success or fail, once; one that is stopped earlier may call neither.
 */
#include "server/TransferController.h"

#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/web/WebClient.h"
#include "framework/TickerController.h"

namespace Tavrin::Utils {
namespace {

struct TransferState {
  // Borrowed, never deleted here: whoever owns the client must keep it alive while requests run
  // and call UseClient again before destroying it.
  Engine::Web::WebClient* client = nullptr;
};

Engine::StaticState<TransferState> g_transfer("TransferController");

enum class Method { Get, Post };

// The parameters are taken by value because a coroutine keeps them in its frame across
// suspensions, where references could outlive the caller's objects.
Engine::Routine Transfer(Method method, Dal::Transport::DataTransportTask task, Dal::Transport::SuccessCallback success,
                         Dal::Transport::FailCallback fail, int attempts) {
  const char* prefix = method == Method::Get ? "[GET]" : "[POST]";
  std::string lastError;
  for (int i = 0; i < attempts; ++i) {
    // Fetched anew on each attempt, so a client set during the wait between attempts is used by
    // the next one.
    Engine::Web::WebClient* client = g_transfer->client;
    if (!client) {
      lastError = "no web client";
    } else {
      Engine::Web::RequestHandle request;
      if (method == Method::Get) {
        request = client->Get(task.Address);
      } else {
        // Copied, not moved, since a later attempt needs the same parameters again.
        Engine::Web::FormFields fields(task.Parameters.begin(), task.Parameters.end());
        request = client->PostForm(task.Address, std::move(fields));
      }
      // The handle lives in this frame: stopping the routine cancels the request.
      co_await Engine::WaitUntil([&request] { return request.Done(); });
      const Engine::Web::Response& answer = request.Result();
      switch (answer.outcome) {
        case Engine::Web::Outcome::Success:
          success(answer.body);
          co_return;
        case Engine::Web::Outcome::ConnectionError:
        case Engine::Web::Outcome::ProtocolError:
        case Engine::Web::Outcome::DataProcessingError:
          lastError = answer.error;
          FDebug::LogError(std::string(prefix) + " Fail to async connect: {0}. Error: {1}. Attempt: {2}/{3}",
                           task.Address, lastError, i + 1, attempts);
          break;
        // Uses up the attempt but records no error text, so lastError keeps what an earlier
        // attempt left.
        case Engine::Web::Outcome::InProgress:
          FDebug::LogError(std::string(prefix) + " No progress yet");
          break;
      }
    }
    // Waits between attempts but not after the last: with 3 attempts there are two waits, after i
    // = 0 and i = 1. A missing client waits as well.
    if (i < attempts - 1) co_await Engine::WaitSeconds{TransferController::DefaultTimeout};
  }
  FDebug::LogError(std::string(prefix) + " Fail to async connect: " + task.Address + ". All attempts.");
  // The text is that of the latest recorded error. With attempts at 0 the loop is skipped and a
  // POST fails with "[POST] Unknown Error".
  fail(lastError.empty() ? std::string(prefix) + " Unknown Error" : lastError);
}

}  // namespace

void TransferController::UseClient(Engine::Web::WebClient* client) { g_transfer->client = client; }
Engine::Web::WebClient* TransferController::Client() { return g_transfer->client; }

void TransferController::RequestToServer(const Dal::Transport::DataTransportTask& task,
                                         Dal::Transport::SuccessCallback success, Dal::Transport::FailCallback fail) {
  // The task is copied into the routine, so the caller's object may go away as soon as this
  // returns.
  TickerController::Instance().StartRoutine(RequestToServerPost(task, std::move(success), std::move(fail), DefaultAttempts));
}

// Not a coroutine itself: it passes on the routine made by Transfer, and the caller has to run it.
Engine::Routine TransferController::RequestToServerPost(Dal::Transport::DataTransportTask task,
                                                        Dal::Transport::SuccessCallback success,
                                                        Dal::Transport::FailCallback fail, int attempts) {
  return Transfer(Method::Post, std::move(task), std::move(success), std::move(fail), attempts);
}

Engine::Routine TransferController::RequestToServerGet(Dal::Transport::DataTransportTask task,
                                                       Dal::Transport::SuccessCallback success,
                                                       Dal::Transport::FailCallback fail, int attempts) {
  return Transfer(Method::Get, std::move(task), std::move(success), std::move(fail), attempts);
}

}  // namespace Tavrin::Utils
