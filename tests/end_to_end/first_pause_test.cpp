// Both programs through pipes, with input that never comes: the first block
// is out in full before the first pause starts waiting, whatever the C
// library buffers (WASI's flushes nothing before a read), and the pause
// waits.
#include <gtest/gtest.h>

#include "expected_listings.h"
#include "listing_on_screen.h"
#include "process_run.h"
#include "programs_under_test.h"

namespace end_to_end {
namespace {

class FirstPauseThroughPipes : public testing::TestWithParam<Program> {};

TEST_P(FirstPauseThroughPipes, BlockOneIsOutBeforeThePauseWaits) {
  const Program program = GetParam();
  if (program == Program::Collay && isWindowsImage(program)) {
    GTEST_SKIP() << "collay.exe writes to a console of its own, never to standard output";
  }
  // collay writes its own carriage returns; rowlay the C run time's line end.
  const std::string lineEnd = program == Program::Collay ? "\r\n" : textModeLineEnd(program);
  const std::string blockOne = expected::withLineEnds(listingBlock(program, 1) + "\n", lineEnd);
  ProcessOptions options;
  options.input = StandardInput::silent();
  // Block 1 whole, then nothing more while the pause is watched; the limit
  // only guards against a program that never gets there.
  options.waitingWhen = [&](const ProcessResult& sofar) { return sofar.output == blockOne; };
  options.timeLimit = std::chrono::milliseconds(60000);
  ProcessResult result = runProcess(commandFor(program), options);
  EXPECT_TRUE(result.sawWaiting) << "the first pause did not wait after block 1";
  EXPECT_FALSE(result.finishedInTime) << "the program ended at its first pause";
  EXPECT_EQ(result.output, blockOne);
}

INSTANTIATE_TEST_SUITE_P(Programs, FirstPauseThroughPipes,
                         testing::Values(Program::Rowlay, Program::Collay),
                         [](const auto& program) { return std::string(nameOf(program.param)); });

}  // namespace
}  // namespace end_to_end
