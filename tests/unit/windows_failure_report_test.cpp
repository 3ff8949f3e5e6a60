// collay.exe's one-line failure report, in the person's own text.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/failure_report.h"

namespace collay {
namespace {

// The exact bytes `text` must show in a death test's simple regex.
std::string literally(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::strchr("^$.*+?\\()[]{}|", c) != nullptr) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// Standard error that is no console, here a file: the line is in the code
// page a console shows it in, whatever the system's ANSI code page is.
TEST(WindowsFailureReport, LineOutsideAConsoleIsInTheConsoleOutputCodePage) {
  UINT codePage = GetConsoleOutputCP();
  if (codePage == 0) codePage = GetOEMCP();
  char bytes[64];
  int count = WideCharToMultiByte(codePage, 0, L"collay: caf\u00e9 \u00c7\u30a2\r\n", -1, bytes,
                                  sizeof bytes, nullptr, nullptr);
  ASSERT_GT(count, 1);
  // The line end as written; the captured text may have lost its CR.
  std::string line(bytes, static_cast<std::size_t>(count - 3));
  EXPECT_EXIT(
      {
        reportFailure("caf\xc3\xa9 \xc3\x87\xe3\x82\xa2");
        std::exit(1);
      },
      ::testing::ExitedWithCode(1), "^" + literally(line) + "\r?\n$")
      << "in code page " << codePage;
}

}  // namespace
}  // namespace collay
