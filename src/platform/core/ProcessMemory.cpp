/*
 * Reads memory figures from the Linux /proc status text, opening it afresh for each query.
 */
#include "platform/core/ProcessMemory.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace Engine {
namespace {

long StatusKb(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon must follow the name directly, so a longer field name with the same beginning does
    // not match. "VmRSS:  1234 kB" gives 1234.
    if (line.size() > field.size() && line.compare(0, field.size(), field) == 0 && line[field.size()] == ':') {
      return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
  }
  return 0;
}

}  // namespace

long ResidentKb() { return StatusKb("VmRSS"); }
long PeakResidentKb() { return StatusKb("VmHWM"); }

}  // namespace Engine
