// collay run as a separate process: its exact console output through
// pipes, pauses that end only on Enter in a terminal, inputs that end
// early, and its report when the console cannot be written.
#include <gtest/gtest.h>
#include <signal.h>

#include "expected_listings.h"
#include "listing_on_screen.h"
#include "piped_run.h"
#include "process_run.h"
#include "programs_under_test.h"
#include "terminal_session.h"

namespace end_to_end {
namespace {

using expected::columnMajorBlock;
using expected::withLineEnds;
using std::chrono::milliseconds;

TEST(ColumnMajorListing, BlocksHaveTheirDocumentedLinesAndLengths) {
  EXPECT_EQ(withLineEnds(columnMajorBlock(1) + "\n", "\r\n").size(), 270u);
  EXPECT_EQ(withLineEnds(columnMajorBlock(2) + "\n", "\r\n").size(), 332u);
  EXPECT_EQ(withLineEnds(columnMajorBlock(3), "\r\n").size(), 398u);
  EXPECT_TRUE(columnMajorBlock(2).starts_with("a2(0, 0): 0\na2(1, 0): 1\n"));
  EXPECT_TRUE(contains(columnMajorBlock(2), "\na2(11, 0): 11\na2(0, 1): 12\n"));
  EXPECT_TRUE(contains(columnMajorBlock(3), "\na3(3, 0, 0): 3\na3(0, 1, 0): 4\n"));
  EXPECT_TRUE(contains(columnMajorBlock(3), "\na3(3, 2, 0): 11\na3(0, 0, 1): 12\n"));
  EXPECT_TRUE(columnMajorBlock(3).ends_with("\na3(3, 2, 1): 23\n"));
}

class CollayThroughPipes : public testing::TestWithParam<PipedRun> {};

TEST_P(CollayThroughPipes, ListsExactly) {
  ProcessOptions options;
  options.input = GetParam().input;
  options.timeLimit = GetParam().timeLimit;
  ProcessResult result = runProcess(commandFor(Program::Collay, GetParam().arguments), options);
  ASSERT_TRUE(result.finishedInTime)
      << "collay did not finish in " << options.timeLimit.count() << " ms; it printed:\n"
      << result.output;
  if (isWindowsImage(Program::Collay)) {
    // Under Wine with neither a terminal nor a display, the console collay
    // makes can be neither written nor read: the run goes through its
    // pauses and says so on one line. The listing itself is checked by the
    // terminal and console window cases.
    const std::string lineEnd = textModeLineEnd(Program::Collay);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(result.errors.starts_with("collay: cannot write to the console: "))
        << result.errors;
    EXPECT_TRUE(result.errors.ends_with(lineEnd)) << result.errors;
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << "one line: " << result.errors;
    EXPECT_EQ(result.exitStatus, 1);
    return;
  }
  // collay writes its own carriage returns: "\r\n" on every build.
  EXPECT_EQ(result.output, wholeListing(Program::Collay, "\r\n"));
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exitStatus, 0);
}

// A line of 16 MiB, handed out in pieces. That the stand-in console's line
// input looks at each byte once is proven by count in its unit test, and
// bench/run-benchmark counts the instructions of this run; the time limit
// here only stops a hang, at more than ten times the sanitizers' build.
const std::string longLineThenLineEnds = std::string(16 << 20, 'x') + "\n\n\n";

INSTANTIATE_TEST_SUITE_P(
    Inputs, CollayThroughPipes,
    testing::Values(PipedRun{"ThreeLineEnds", StandardInput::of("\n\n\n")},
                    PipedRun{"EmptyInput", StandardInput::of("")},
                    PipedRun{"LineNeverEnded", StandardInput::of("ab")},
                    PipedRun{"ClosedInput", StandardInput::closed()},
                    PipedRun{"LoneCarriageReturns", StandardInput::of("a\rb\r\r")},
                    PipedRun{"CrLfPairs", StandardInput::of("\r\n\r\n\r\n")},
                    PipedRun{"EndlessCarriageReturns", StandardInput::endless("\r")},
                    PipedRun{"LongLineThenLineEnds",
                             StandardInput::of(longLineThenLineEnds),
                             {},
                             milliseconds(60000)}),
    pipedRunName);

// Input that never ends a line is a person who never presses Enter: the
// first pause goes on waiting, and the stand-in console's memory stays put.
TEST(CollayEndlessInput, NoLineEndKeepsTheFirstPauseWaitingInBoundedMemory) {
  if (isWindowsImage(Program::Collay)) {
    GTEST_SKIP() << "collay.exe reads the console of Wine, not the stand-in of native builds";
  }
  if (isWasiModule(Program::Collay)) GTEST_SKIP() << noResourceLimitsInWasi;
  ProcessOptions options;
  options.input = StandardInput::endless(std::string(1, '\0'));
  options.timeLimit = milliseconds(3000);
  ProcessResult result = runProcess(commandFor(Program::Collay), options);
  EXPECT_FALSE(result.finishedInTime) << "the first pause ended without a line end";
  EXPECT_EQ(result.output, withLineEnds(columnMajorBlock(1) + "\n", "\r\n"));
  EXPECT_LT(result.peakResidentKiB, residentLimitKiB()) << "resident memory grew with the input";
}

// A console that cannot be written is reported at once, on one line,
// while the first pause still waits; the run goes on and ends with status 1.
TEST(CollayOutputFailure, FullDiskIsReportedAtOnceAndTheRunEndsWithStatusOne) {
  if (isWindowsImage(Program::Collay)) {
    GTEST_SKIP() << "collay.exe writes to a console of its own, never to standard output";
  }
  const std::string report = "collay: cannot write to the console: No space left on device\n";
  ProcessOptions waiting;
  waiting.input = StandardInput::endless(std::string(1, '\0'));
  waiting.outputPath = "/dev/full";
  // The report, then nothing more while the pause is watched; the limit
  // only guards against a program that never gets there.
  waiting.waitingWhen = [&](const ProcessResult& sofar) { return sofar.errors == report; };
  waiting.timeLimit = milliseconds(60000);
  ProcessResult atFirstPause = runProcess(commandFor(Program::Collay), waiting);
  EXPECT_TRUE(atFirstPause.sawWaiting)
      << "not reported before the first pause, or the pause did not wait";
  EXPECT_FALSE(atFirstPause.finishedInTime);
  EXPECT_EQ(atFirstPause.errors, report);

  ProcessOptions answered;
  answered.input = StandardInput::of("\n\n\n");
  answered.outputPath = "/dev/full";
  ProcessResult result = runProcess(commandFor(Program::Collay), answered);
  ASSERT_TRUE(result.finishedInTime);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.errors, report) << "the failure is reported once";
}

// Natively, a reader that has gone away ends the run by SIGPIPE, as it ends
// any program on Linux. A WASI module has no signals: its host refuses the
// write, and collay reports that as any other failed write.
TEST(CollayOutputFailure, ReaderThatHasGoneAwayEndsTheRunBySigpipe) {
  if (isWindowsImage(Program::Collay)) {
    GTEST_SKIP() << "collay.exe writes to a console of its own, never to standard output";
  }
  ProcessOptions options;
  options.input = StandardInput::of("\n\n\n");
  options.outputReaderGone = true;
  ProcessResult result = runProcess(commandFor(Program::Collay), options);
  ASSERT_TRUE(result.finishedInTime);
  if (isWasiModule(Program::Collay)) {
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.errors, "collay: cannot write to the console: Broken pipe\n");
    return;
  }
  EXPECT_EQ(result.terminatingSignal, SIGPIPE);
  EXPECT_EQ(result.errors, "");
}

// In a terminal: only a carriage return ends a pause, and the line feed of
// a typed line is read first by the next pause.
TEST(CollayInTerminal, LineFeedLeftByTypedLineKeepsTheNextPauseWaiting) {
  if (isWasiModule(Program::Collay)) GTEST_SKIP() << noTerminalInWasi;
  TerminalSession terminal(commandFor(Program::Collay), consoleWindowOf(Program::Collay));
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Collay, 1));
  terminal.type("abc");
  terminal.pressEnter();
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Collay, 2));
  terminal.pressEnter();
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Collay, 3));
}

// Thirty lines pasted at the first pause: the pauses take three, and the
// rest go with the console when collay gives it up. Nothing of them reaches
// what reads the terminal next, as a shell would.
TEST(CollayInTerminal, PastedLinesThatNoPauseTookDoNotOutliveTheConsole) {
  if (isWasiModule(Program::Collay)) GTEST_SKIP() << noTerminalInWasi;
  if (isWindowsImage(Program::Collay)) {
    GTEST_SKIP() << "collay.exe's console belongs to Wine, not to the stand-in of native builds";
  }
  std::vector<std::string> command = {
      "sh", "-c",
      "\"$@\"; timeout --foreground 1 cat | sed 's/^/left over: /'; echo next program done", "sh"};
  for (const std::string& word : commandFor(Program::Collay)) command.push_back(word);
  TerminalSession terminal(command);
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Collay, 1));
  std::string pasted;
  for (int line = 1; line <= 30; ++line) pasted += "pasted line " + std::to_string(line) + "\r";
  terminal.type(pasted);
  ASSERT_TRUE(terminal.waitUntilFinished(milliseconds(15000))) << terminal.screen();
  const std::string screen = terminal.screen();
  EXPECT_TRUE(showsBlock(screen, Program::Collay, 3)) << screen;
  EXPECT_TRUE(contains(screen, "next program done")) << screen;
  EXPECT_FALSE(contains(screen, "left over: ")) << screen;
}

// A character typed at a pause, then Enter, ends that pause and no other,
// whatever the character's width in the console's code page. Under Wine
// the code page follows the locale: 1252 under C, 932 under ja_JP.UTF-8,
// where テ and ト were read as nothing and taken for the end of input.
struct KeyAtAPause {
  const char* name;
  const char* locale;
  const char* typed;
};

void PrintTo(const KeyAtAPause& key, std::ostream* out) {
  *out << key.name;
}

class CollayKeyAtAPause : public testing::TestWithParam<KeyAtAPause> {};

TEST_P(CollayKeyAtAPause, EndsExactlyOnePause) {
  const std::string locale = GetParam().locale;
  if (locale != "C") {
    ProcessResult locales = runProcess({"locale", "-a"}, {});
    ASSERT_TRUE(contains(locales.output, locale.substr(0, locale.find('.')) + ".utf8\n"))
        << locale << " is not generated here: tools/install-test-packages generates it";
  }
  std::vector<std::string> command = {"env", "-u", "LC_ALL", "-u", "LC_CTYPE", "LANG=" + locale};
  for (const std::string& word : commandFor(Program::Collay)) command.push_back(word);
  TerminalSession terminal(command, consoleWindowOf(Program::Collay));
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Collay, 1));
  // Enter is a key of its own, pressed once the character shows: Wine
  // reading both in one go under the C locale loses the carriage return.
  const std::string before = terminal.screen();
  terminal.type(GetParam().typed);
  ASSERT_TRUE(terminal.waitForScreen([&](const std::string& now) { return now != before; },
                                     milliseconds(10000)))
      << "the typed character was never echoed";
  terminal.pressEnter();
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Collay, 2));
  terminal.pressEnter();
  ASSERT_NO_FATAL_FAILURE(expectWaitingAfter(terminal, Program::Collay, 3));
  terminal.pressEnter();
  EXPECT_TRUE(terminal.waitUntilFinished(milliseconds(15000))) << terminal.screen();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CollayKeyAtAPause,
    testing::Values(KeyAtAPause{"EAcuteUnderC", "C", "\u00e9"},
                    KeyAtAPause{"KatakanaAUnderC", "C", "\u30a2"},
                    KeyAtAPause{"KatakanaTeUnderC", "C", "\u30c6"},
                    KeyAtAPause{"KatakanaToUnderC", "C", "\u30c8"},
                    KeyAtAPause{"EAcuteUnderJapanese", "ja_JP.UTF-8", "\u00e9"},
                    KeyAtAPause{"KatakanaAUnderJapanese", "ja_JP.UTF-8", "\u30a2"},
                    KeyAtAPause{"KatakanaTeUnderJapanese", "ja_JP.UTF-8", "\u30c6"},
                    KeyAtAPause{"KatakanaToUnderJapanese", "ja_JP.UTF-8", "\u30c8"}),
    [](const auto& key) { return std::string(key.param.name); });

}  // namespace
}  // namespace end_to_end
