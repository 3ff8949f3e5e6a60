#include "console_io.h"

#include <memory>

#include "runtime/allocation.h"
#include "runtime/failure_report.h"

namespace collay {
namespace {

struct FreeStorage {
  void operator()(char* bytes) const { freeStorage(bytes); }
};

}  // namespace

void ConsoleIo::open() {
  kernel32_.AllocConsole();
}

void ConsoleIo::writeText(const Bstr& text) {
  win::Handle output = kernel32_.GetStdHandle(win::STD_OUTPUT_HANDLE);
  transferCount_ = 0;
  // The converted text lives only for this write. The console is given the
  // bytes the conversion made, however many characters they stand for.
  std::size_t capacity = codePage_.sizeOf(text.view()) + 1;
  std::unique_ptr<char, FreeStorage> bytes(static_cast<char*>(allocateStorage(capacity)));
  std::size_t length = codePage_.toBytes(text.view(), bytes.get(), capacity);
  win::Bool written = kernel32_.WriteConsoleA(output, bytes.get(), static_cast<win::Dword>(length),
                                              &transferCount_, nullptr);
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
  int emptyReadsInARow = 0;
  for (;;) {
    win::Handle input = kernel32_.GetStdHandle(win::STD_INPUT_HANDLE);
    transferCount_ = 0;
    // Room for the pause buffer's character in any code page, and a NUL.
    char bytes[CodePage::longestCharacter + 1] = {};
    codePage_.toBytes(std::u16string_view(&pauseBuffer_, 1), bytes, sizeof bytes);
    // A console reports the end of its input as a failed read. Neither an
    // ended console nor one that cannot be read will deliver the carriage
    // return: end the pause rather than wait forever.
    if (!kernel32_.ReadConsoleA(input, bytes, 1, &transferCount_, nullptr)) return;
    // A read that succeeds with nothing is not the end of input (a console
    // hands out a character wider than the one byte asked for that way):
    // the pause buffer keeps its character, and the pause reads again. A
    // console that only ever delivers nothing would keep the pause spinning:
    // after a run of such reads no typed character can explain, it ends.
    if (transferCount_ == 0) {
      if (++emptyReadsInARow == emptyReadsEndingAPause) return;
      continue;
    }
    emptyReadsInARow = 0;
    // Back into the one-character buffer, from the byte read and no more.
    char16_t read = u' ';
    codePage_.fromBytes(std::string_view(bytes, 1), &read, 1);
    pauseBuffer_ = read;
    if (pauseBuffer_ == u'\r') return;
  }
}

void ConsoleIo::close() {
  kernel32_.FreeConsole();
}

}  // namespace collay
