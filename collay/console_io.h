// ConsoleIo: the console collay makes for itself. It opens one, writes each
// listing to it in one call, pauses until a carriage return is read, and
// gives the console up at the end. Every call goes through the Kernel32
// functions bound by name.
#pragma once

#include "platform/ansi_code_page.h"
#include "platform/kernel32.h"
#include "runtime/bstr.h"
#include "runtime/fixed_text.h"

namespace collay {

class ConsoleIo {
 public:
  // Texts go through the console in `codePage`: the system's ANSI code
  // page, which the A functions use, unless a test stands in another.
  explicit ConsoleIo(Kernel32& kernel32, CodePage& codePage = ansiCodePage())
      : kernel32_(kernel32), codePage_(codePage) {}

  // A character wider than the byte a read asks for comes out as one read
  // of nothing. This many in a row, far more than a typed or pasted line
  // holds, is a console that delivers nothing at all: the pause ends.
  static constexpr int emptyReadsEndingAPause = 1 << 16;

  void open();
  void writeText(const Bstr& text);
  void waitForCarriageReturn();
  void close();

  // Why the first write that failed did so; null if every write went out.
  // That failure is reported as it happens.
  const char* writeFailure() const {
    return writeFailure_.empty() ? nullptr : writeFailure_.c_str();
  }

 private:
  Kernel32& kernel32_;
  CodePage& codePage_;
  // One character, kept from pause to pause; NUL when the run begins.
  char16_t pauseBuffer_ = u'\0';
  win::Dword transferCount_ = 0;
  FixedText<256> writeFailure_;
};

}  // namespace collay
