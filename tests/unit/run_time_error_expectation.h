// A run-time error ends the run where it is raised: these cases run the
// call in a child process (a death test) and look for status 1 and the
// one-line report on standard error.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace collay::testing {

template <typename Call>
void expectRunTimeError(Call call, const std::string& what, const std::string& context = {}) {
  EXPECT_EXIT(call(), ::testing::ExitedWithCode(1), "collay: run-time error: " + what) << context;
}

}  // namespace collay::testing
