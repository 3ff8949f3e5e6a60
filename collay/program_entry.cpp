// The program entry: runs the start-up procedure. A run-time error ends
// the run where it is raised; what is left to report here is a console
// that could not be written.
#include "collay.h"
#include "console_io.h"
#include "platform/kernel32.h"
#include "runtime/failure_report.h"
#include "runtime/fixed_text.h"

int main() {
  collay::Kernel32 kernel32(collay::platformKernel32());
  collay::ConsoleIo console(kernel32);
  collay::startUp(kernel32, console);
  if (console.writeFailure() != nullptr) {
    collay::FixedText<256> reason("cannot write to the console: ");
    reason << console.writeFailure();
    collay::reportFailure(reason.c_str());
    return 1;
  }
  return 0;
}
