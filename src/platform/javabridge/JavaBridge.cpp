/*
 * Keeps the installed runtime in a function-local static, so it exists from first use, whatever
 * the order of static initialisation.
 */
#include "platform/javabridge/JavaBridge.h"

#include <utility>

namespace Engine::Java {
namespace {

std::shared_ptr<JavaRuntime>& Installed() {
  static std::shared_ptr<JavaRuntime> runtime;
  return runtime;
}

}  // namespace

JavaRuntime* Runtime() { return Installed().get(); }

void InstallRuntime(std::shared_ptr<JavaRuntime> runtime) { Installed() = std::move(runtime); }

}  // namespace Engine::Java
