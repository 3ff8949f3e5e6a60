// rowlay run as a separate process: its exact output through pipes, its
// pauses in a terminal, and its report when standard output fails.
#include <gtest/gtest.h>
#include <signal.h>

#include <cctype>

#include "expected_listings.h"
#include "listing_on_screen.h"
#include "piped_run.h"
#include "process_run.h"
#include "programs_under_test.h"
#include "terminal_session.h"

namespace end_to_end {
namespace {

using std::chrono::milliseconds;

// rowlay's own blocks, as it writes them with its input at its end, held to
// the lines and lengths the README and the manual page give, apart from
// the listing the other cases compare with.
TEST(RowMajorListing, BlocksHaveTheirDocumentedLinesAndLengths) {
  ProcessOptions options;
  options.input = StandardInput::of("");
  ProcessResult result = runProcess(commandFor(Program::Rowlay), options);
  ASSERT_TRUE(result.finishedInTime) << "rowlay did not finish; it printed:\n" << result.output;
  const std::vector<std::string> blocks = blocksOf(result.output);
  ASSERT_EQ(blocks.size(), 3u) << result.output;
  EXPECT_EQ(blocks[0].size(), 244u);
  EXPECT_EQ(blocks[1].size(), 306u);
  EXPECT_EQ(blocks[2].size(), 374u);
  EXPECT_TRUE(blocks[0].starts_with("a1[0]: 0\na1[1]: 1\n")) << blocks[0];
  EXPECT_TRUE(blocks[0].ends_with("\na1[23]: 23\n")) << blocks[0];
  EXPECT_TRUE(contains(blocks[1], "a2[0][11]: 11\na2[1][0]: 12\n")) << blocks[1];
  EXPECT_TRUE(blocks[1].ends_with("\na2[1][11]: 23\n")) << blocks[1];
  EXPECT_TRUE(contains(blocks[2], "a3[0][0][3]: 3\na3[0][1][0]: 4\n")) << blocks[2];
  EXPECT_TRUE(contains(blocks[2], "a3[0][2][3]: 11\na3[1][0][0]: 12\n")) << blocks[2];
  EXPECT_TRUE(blocks[2].ends_with("\na3[1][2][3]: 23\n")) << blocks[2];
}

class RowlayThroughPipes : public testing::TestWithParam<PipedRun> {};

TEST_P(RowlayThroughPipes, ListsExactly) {
  ProcessOptions options;
  options.input = GetParam().input;
  ProcessResult result = runProcess(commandFor(Program::Rowlay, GetParam().arguments), options);
  ASSERT_TRUE(result.finishedInTime) << "rowlay did not finish; it printed:\n" << result.output;
  EXPECT_EQ(result.output, wholeListing(Program::Rowlay, textModeLineEnd(Program::Rowlay)));
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exitStatus, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RowlayThroughPipes,
    testing::Values(PipedRun{"EmptyInput", StandardInput::of(""), {}},
                    PipedRun{"OneLineAnswersAllPauses", StandardInput::of("xy\n"), {}},
                    PipedRun{"ClosedInput", StandardInput::closed(), {}},
                    PipedRun{"ArgumentsAreIgnored", StandardInput::of(""), {"-h", "a2", "--x=1"}}),
    pipedRunName);

TEST(RowlayOutputFailure, FullDiskIsReportedOnStandardErrorWithStatusOne) {
  ProcessOptions options;
  options.outputPath = "/dev/full";
  ProcessResult result = runProcess(commandFor(Program::Rowlay), options);
  ASSERT_TRUE(result.finishedInTime);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(result.errors.starts_with("rowlay: cannot write standard output: ")) << result.errors;
  EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1)
      << "expected one line: " << result.errors;
}

// A stream with no file behind it: the C run time may fail the write
// without any system error code, and the failure must still be reported.
TEST(RowlayOutputFailure, ClosedStandardOutputIsReportedWithStatusOne) {
  if (isWasiModule(Program::Rowlay)) {
    GTEST_SKIP() << "node, the modules' host here, opens a closed standard stream on /dev/null";
  }
  ProcessOptions options;
  options.outputClosed = true;
  ProcessResult result = runProcess(commandFor(Program::Rowlay), options);
  ASSERT_TRUE(result.finishedInTime);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(result.errors.starts_with("rowlay: cannot write standard output: ")) << result.errors;
  EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << "one line: " << result.errors;
}

// A reader that has gone away: natively the write raises SIGPIPE, which
// ends the program as it ends any on Linux; a Windows image hears of it
// from the system and names that cause, not the C run time's mapping of
// it, and so does a WASI module, which has no signals, from its host.
TEST(RowlayOutputFailure, ReaderThatHasGoneAwayEndsTheRunNamingTheRealCause) {
  ProcessOptions options;
  options.outputReaderGone = true;
  ProcessResult result = runProcess(commandFor(Program::Rowlay), options);
  ASSERT_TRUE(result.finishedInTime);
  if (!isWindowsImage(Program::Rowlay) && !isWasiModule(Program::Rowlay)) {
    EXPECT_EQ(result.terminatingSignal, SIGPIPE);
    EXPECT_EQ(result.errors, "");
    return;
  }
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(result.errors.starts_with("rowlay: cannot write standard output: ")) << result.errors;
  EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << "one line: " << result.errors;
  EXPECT_FALSE(contains(result.errors, "Invalid argument")) << result.errors;
  std::string lowered = result.errors;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_TRUE(contains(lowered, "pipe")) << "the cause is the pipe: " << result.errors;
}

// In a terminal: one typed line serves the pauses that follow.
TEST(RowlayInTerminal, TwoCharactersAndEnterEndAllThreePauses) {
  if (isWasiModule(Program::Rowlay)) GTEST_SKIP() << noTerminalInWasi;
  TerminalSession terminal(commandFor(Program::Rowlay));
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Rowlay, 1));
  terminal.type("xy");
  terminal.pressEnter();
  EXPECT_TRUE(terminal.waitUntilFinished(milliseconds(10000))) << terminal.screen();
  EXPECT_TRUE(showsBlock(terminal.screen(), Program::Rowlay, 3));
}

// "é" in a UTF-8 terminal is two bytes: with the line end they answer all
// three pauses, one byte each. The page's terminal hands it over the same.
TEST(RowlayInTerminal, EAcuteAndEnterEndAllThreePauses) {
  if (isWasiModule(Program::Rowlay)) GTEST_SKIP() << noTerminalInWasi;
  if (isWindowsImage(Program::Rowlay)) {
    GTEST_SKIP() << "Wine's console hands rowlay.exe a character in its own code page";
  }
  TerminalSession terminal(commandFor(Program::Rowlay));
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Rowlay, 1));
  terminal.type("\u00e9");
  terminal.pressEnter();
  EXPECT_TRUE(terminal.waitUntilFinished(milliseconds(10000))) << terminal.screen();
  EXPECT_TRUE(showsBlock(terminal.screen(), Program::Rowlay, 3));
}

// Output through a pipe still shows each block before its pause.
TEST(RowlayInTerminal, BlockShowsBeforeThePauseWhenOutputIsAPipe) {
  if (isWasiModule(Program::Rowlay)) GTEST_SKIP() << noTerminalInWasi;
  std::vector<std::string> command = {"sh", "-c", "\"$@\" | cat", "sh"};
  for (const std::string& word : commandFor(Program::Rowlay)) command.push_back(word);
  TerminalSession terminal(command);
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Rowlay, 1));
  terminal.pressEnter();
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Rowlay, 2));
}

}  // namespace
}  // namespace end_to_end
