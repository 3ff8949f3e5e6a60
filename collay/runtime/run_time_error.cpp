/*
 * Turns a run-time error kind into a one-line reason, hands it to reportFailure and ends the
 * process with status 1.
 */
#include "run_time_error.h"

#include <cstdlib>
#include <string_view>

#include "failure_report.h"
#include "fixed_text.h"

namespace collay {
namespace {

std::string_view whatWentWrong(RunTimeErrorKind kind) {
  switch (kind) {
    case RunTimeErrorKind::SubscriptOutOfRange:
      return "subscript out of range";
    case RunTimeErrorKind::Overflow:
      return "overflow";
    case RunTimeErrorKind::OutOfMemory:
      return "out of memory";
    case RunTimeErrorKind::UnboundFunction:
      // The trailing space leaves room for the function name appended after it.
      return "function not found in Kernel32: ";
  }
  // Reached only for a value outside the enumerators.
  return "unknown error";
}

}  // namespace

void raiseRunTimeError(RunTimeErrorKind kind, const char* functionName) {
  FixedText<160> reason("run-time error: ");
  reason << whatWentWrong(kind);
  if (kind == RunTimeErrorKind::UnboundFunction && functionName != nullptr) reason << functionName;
  reportFailure(reason.c_str());
  std::exit(1);
}

}  // namespace collay
