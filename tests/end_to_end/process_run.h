// Runs a program as a child process with chosen standard streams and
// collects what it wrote, its exit status and whether it finished in time.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace end_to_end {

struct StandardInput {
  enum class Kind { Text, Closed, Endless, Silent };
  Kind kind = Kind::Text;
  // Text: the whole of standard input, end of input after it. Endless: a
  // pattern repeated through a pipe for as long as the program reads.
  // Silent: a pipe that stays open and empty, a person who types nothing.
  std::string text;

  static StandardInput of(std::string text) { return {Kind::Text, std::move(text)}; }
  static StandardInput closed() { return {Kind::Closed, {}}; }
  static StandardInput endless(std::string pattern) { return {Kind::Endless, std::move(pattern)}; }
  static StandardInput silent() { return {Kind::Silent, {}}; }
};

struct ProcessResult;

struct ProcessOptions {
  StandardInput input;
  // Standard output is captured unless it goes to this file instead, into
  // a pipe whose reader has gone away before the program starts, or nowhere:
  // closed, with no file behind it.
  std::optional<std::string> outputPath;
  bool outputReaderGone = false;
  bool outputClosed = false;
  std::chrono::milliseconds timeLimit{20000};
  // A program expected to wait: once what it wrote so far (the result's
  // output and errors) satisfies `waitingWhen` and nothing more has come
  // for `settle`, it is taken to wait and is stopped there, so that the
  // time limit only guards against a program that never gets there,
  // however slow its start.
  std::function<bool(const ProcessResult& sofar)> waitingWhen;
  std::chrono::milliseconds settle{1000};
};

struct ProcessResult {
  std::string output;
  std::string errors;
  bool finishedInTime = false;
  int exitStatus = -1;        // meaningful only when finishedInTime
  int terminatingSignal = 0;  // when the program was ended by a signal of its own
  // Stopped because it was waiting as `waitingWhen` expected.
  bool sawWaiting = false;
  // The program's peak resident memory, read just before it was stopped at
  // the time limit; 0 if it finished in time.
  long peakResidentKiB = 0;
};

ProcessResult runProcess(const std::vector<std::string>& command, const ProcessOptions& options);

}  // namespace end_to_end
