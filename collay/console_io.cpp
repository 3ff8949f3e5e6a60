#include "console_io.h"

#include <cstdlib>
#include <memory>

#include "platform/ansi_code_page.h"
#include "runtime/failure_report.h"
#include "runtime/run_time_error.h"

namespace collay {
namespace {

struct FreeBytes {
  void operator()(char* bytes) const { std::free(bytes); }
};

}  // namespace

void ConsoleIo::open() {
  kernel32_.AllocConsole();
}

void ConsoleIo::writeText(const Bstr& text) {
  win::Handle output = kernel32_.GetStdHandle(win::STD_OUTPUT_HANDLE);
  transferCount_ = 0;
  // The converted text lives only for this write.
  std::size_t capacity = ansiCodePageSize(text.view()) + 1;
  std::unique_ptr<char, FreeBytes> bytes(static_cast<char*>(std::malloc(capacity)));
  if (bytes == nullptr) raiseRunTimeError(RunTimeErrorKind::OutOfMemory);
  toAnsiCodePage(text.view(), bytes.get(), capacity);
  win::Bool written = kernel32_.WriteConsoleA(
      output, bytes.get(), static_cast<win::Dword>(text.length()), &transferCount_, nullptr);
  // The person is told at once, while the console is still theirs; the
  // listing goes on regardless, and the run ends with a failure status.
  if (!written && writeFailure_.empty()) {
    writeFailure_ << kernel32_.library.describeLastError();
    FixedText<256> reason("cannot write to the console: ");
    reason << writeFailure_.view();
    reportFailure(reason.c_str());
  }
}

void ConsoleIo::waitForCarriageReturn() {
  do {
    win::Handle input = kernel32_.GetStdHandle(win::STD_INPUT_HANDLE);
    transferCount_ = 0;
    // One character (two bytes in a double-byte code page) and a NUL.
    char bytes[3];
    toAnsiCodePage(std::u16string_view(&pauseBuffer_, 1), bytes, sizeof bytes);
    win::Bool succeeded = kernel32_.ReadConsoleA(input, bytes, 1, &transferCount_, nullptr);
    // A console that cannot be read, or whose input has ended, will never
    // deliver the carriage return: end the pause rather than wait forever.
    if (!succeeded || transferCount_ == 0) return;
    // Back into the one-character buffer: cut, or filled with a space when
    // the byte read was NUL.
    char16_t read = u' ';
    fromAnsiCodePage(std::string_view(bytes), &read, 1);
    pauseBuffer_ = read;
  } while (pauseBuffer_ != u'\r');
}

void ConsoleIo::close() {
  kernel32_.FreeConsole();
}

}  // namespace collay
