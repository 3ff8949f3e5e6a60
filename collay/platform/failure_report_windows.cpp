// A windowed program has no standard error a person would see: the reason
// goes into a message box, and to standard error as well for a program
// started with one (from a shell, its output redirected). The C run time
// writes that line, so no console function enters the import table; and
// fputs, unlike fprintf, brings no formatting code of mingw's own.
#include <windows.h>

#include <cstdio>

#include "failure_report.h"
#include "runtime/fixed_text.h"

namespace collay {

void reportFailure(const char* reason) {
  FixedText<256> line("collay: ");
  line << reason << "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  MessageBoxA(nullptr, reason, "collay", MB_OK | MB_ICONERROR);
}

}  // namespace collay
