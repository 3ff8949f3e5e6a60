// A windowed program has no standard error a person would see: the reason
// goes into a message box, and to standard error as well for a program
// started with one (from a shell, its output redirected). Both carry the
// person's own text: the line goes to a console as UTF-16, and elsewhere
// in the console's output code page, the one in which a console shows what
// was redirected; the box is given UTF-16 too. Standard error is the C run
// time's, so GetStdHandle, which collay binds by name, stays out of the
// import table.
#include <io.h>
#include <windows.h>

#include "failure_report.h"
#include "fixed_text.h"

namespace collay {
namespace {

constexpr int longestLine = 512;
// The most bytes one character takes in any code page (UTF-8's four).
constexpr int longestCharacter = 4;

// UTF-8 into UTF-16: no text has more code units than bytes, so a text of
// fewer than `longestLine` bytes always fits.
void widen(const FixedText<longestLine>& text, wchar_t (&wide)[longestLine]) {
  int count = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.view().size()),
                                  wide, longestLine - 1);
  wide[count] = L'\0';
}

void writeLine(const wchar_t* line, int length) {
  HANDLE error = reinterpret_cast<HANDLE>(_get_osfhandle(2));
  if (error == INVALID_HANDLE_VALUE || error == nullptr) return;
  DWORD done = 0;
  DWORD mode = 0;
  if (GetConsoleMode(error, &mode)) {
    WriteConsoleW(error, line, static_cast<DWORD>(length), &done, nullptr);
    return;
  }
  // With no console to ask, the code page a new one would use.
  UINT codePage = GetConsoleOutputCP();
  if (codePage == 0) codePage = GetOEMCP();
  char bytes[longestCharacter * longestLine];
  int count = WideCharToMultiByte(codePage, 0, line, length, bytes, sizeof bytes, nullptr, nullptr);
  WriteFile(error, bytes, static_cast<DWORD>(count), &done, nullptr);
}

}  // namespace

// `reason` is UTF-8.
void reportFailure(const char* reason) {
  FixedText<longestLine> line("collay: ");
  line << reason;
  line.endLine("\r\n");
  wchar_t wide[longestLine];
  widen(line, wide);
  writeLine(wide, static_cast<int>(wcslen(wide)));

  widen(FixedText<longestLine>(reason), wide);
  MessageBoxW(nullptr, wide, L"collay", MB_OK | MB_ICONERROR);
}

}  // namespace collay
