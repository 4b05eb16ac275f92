#pragma once
// Runs a program to its end and collects its exit code and combined output.
#include <string>
#include <vector>

namespace Testing {

struct ProcessResult {
  int exitCode = -1;
  std::string output;
};

ProcessResult RunProcess(const std::vector<std::string>& argv);

}  // namespace Testing
