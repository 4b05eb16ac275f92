#include "platform/core/StopSignal.h"

#include <atomic>
#include <csignal>

namespace Engine::StopSignal {
namespace {

// Only a lock-free atomic may be touched from a signal handler.
std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free);

void RecordSignal(int signal) { g_received.store(signal, std::memory_order_relaxed); }

}  // namespace

void Install() {
  struct sigaction action {};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int Received() { return g_received.load(std::memory_order_relaxed); }

}  // namespace Engine::StopSignal
