// The program entry: runs the start-up procedure. A run-time error ends
// the run where it is raised, and a console that could not be written has
// been reported when it happened; the status says whether all went well.
#include "collay.h"
#include "console_io.h"
#include "platform/kernel32.h"

int main() {
  collay::Kernel32 kernel32(collay::kernel32Library());
  collay::ConsoleIo console(kernel32);
  collay::startUp(kernel32, console);
  return console.writeFailure() == nullptr ? 0 : 1;
}
