// Both programs in a terminal of their own, as a person uses them: each
// pause waits for Enter, and the screen ends up showing the whole listing.
#include <gtest/gtest.h>

#include "listing_on_screen.h"
#include "programs_under_test.h"

namespace end_to_end {
namespace {

using std::chrono::milliseconds;

class PausesInTerminal : public testing::TestWithParam<Program> {};

TEST_P(PausesInTerminal, EachPauseWaitsForEnter) {
  if (isWasiModule(GetParam())) GTEST_SKIP() << noTerminalInWasi;
  TerminalSession terminal(commandFor(GetParam()), consoleWindowOf(GetParam()));
  for (int block = 1; block <= 3; ++block) {
    ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, GetParam(), block));
    terminal.pressEnter();
  }
  EXPECT_TRUE(terminal.waitUntilFinished(milliseconds(15000))) << terminal.screen();
}

TEST_P(PausesInTerminal, ScreenShowsTheWholeListing) {
  if (isWasiModule(GetParam())) GTEST_SKIP() << noTerminalInWasi;
  TerminalSession terminal(commandFor(GetParam()), consoleWindowOf(GetParam()));
  std::string atLastPause;
  for (int block = 1; block <= 3; ++block) {
    ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, GetParam(), block));
    if (block == 3) atLastPause = terminal.screen();
    terminal.pressEnter();
  }
  ASSERT_TRUE(terminal.waitUntilFinished(milliseconds(15000)));
  // A console window closes with its program: what it shows last is what
  // it showed at the last pause. A terminal keeps its screen.
  const std::string shown = consoleWindowOf(GetParam()).empty() ? terminal.screen() : atLastPause;
  EXPECT_EQ(nonEmptyLines(shown), nonEmptyLines(wholeListing(GetParam(), "\n")));
}

INSTANTIATE_TEST_SUITE_P(Programs, PausesInTerminal,
                         testing::Values(Program::Rowlay, Program::Collay),
                         [](const auto& program) { return std::string(nameOf(program.param)); });

}  // namespace
}  // namespace end_to_end
