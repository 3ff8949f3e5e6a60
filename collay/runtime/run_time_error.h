// The run-time errors of collay's own code. Nothing in the program handles
// one: raising it reports it where the person running collay sees it, and
// ends the run with status 1.
#pragma once

namespace collay {

enum class RunTimeErrorKind {
  SubscriptOutOfRange,
  Overflow,
  OutOfMemory,
  UnboundFunction,  // a platform function could not be found by name
};

// Reports "run-time error: " and what went wrong (naming the function, for
// one that could not be bound), then ends the run with status 1.
[[noreturn]] void raiseRunTimeError(RunTimeErrorKind kind, const char* functionName = nullptr);

}  // namespace collay
