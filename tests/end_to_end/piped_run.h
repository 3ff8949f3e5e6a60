// One case of a table of runs through pipes: its name in the test's name,
// what standard input holds, the program's arguments, and how long it may
// take (a case that must finish quickly says so).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "process_run.h"

namespace end_to_end {

struct PipedRun {
  const char* name;
  StandardInput input;
  std::vector<std::string> arguments = {};
  std::chrono::milliseconds timeLimit = std::chrono::milliseconds(20000);
};

inline void PrintTo(const PipedRun& run, std::ostream* out) {
  *out << run.name;
}

// Names each instantiated case after its run.
inline std::string pipedRunName(const testing::TestParamInfo<PipedRun>& info) {
  return info.param.name;
}

}  // namespace end_to_end
