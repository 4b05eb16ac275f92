/*
 * Queries the disposition of SIGXFSZ first and ignores the signal only if that is still the
 * default.
 */
#include "platform/core/FileSizeSignal.h"

#include <signal.h>

namespace Engine {

void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace Engine
