// A fuzz target's own checks: one that fails says what went wrong and
// aborts, which libFuzzer takes for a crash, keeping the input that did it.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void fuzzCheck(bool holds, const char* whatWentWrong) {
  if (holds) return;
  std::fprintf(stderr, "FAILED: %s\n", whatWentWrong);
  std::abort();
}
