// The real Kernel32, loaded by name and asked for each function by name,
// so that none of the console or memory functions stands in the program's
// import table.
#include <windows.h>

#include <cstring>

#include "library.h"
#include "runtime/fixed_text.h"

namespace collay {
namespace {

class WindowsKernel32 : public Library {
 public:
  RawFunction findFunction(const char* name) override {
    if (module_ == nullptr) module_ = LoadLibraryA("Kernel32");
    if (module_ == nullptr) return nullptr;
    return reinterpret_cast<RawFunction>(GetProcAddress(module_, name));
  }

  // The system's own words, in UTF-8, the form the failure report takes.
  const char* describeLastError() override {
    DWORD error = GetLastError();
    wchar_t wide[256];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, wide, 256, nullptr);
    while (length > 0 && (wide[length - 1] == L'\n' || wide[length - 1] == L'\r' ||
                          wide[length - 1] == L'.' || wide[length - 1] == L' ')) {
      --length;
    }
    int count = length == 0
                    ? 0
                    : WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), description_,
                                          sizeof description_ - 1, nullptr, nullptr);
    description_[count] = '\0';
    if (count == 0) {
      // The number in decimal, without the formatting code of a printf.
      char digits[12];
      char* first = digits + sizeof digits;
      *--first = '\0';
      do {
        *--first = static_cast<char>('0' + error % 10);
        error /= 10;
      } while (error != 0);
      FixedText<32> unknown("system error ");
      unknown << first;
      std::memcpy(description_, unknown.c_str(), unknown.view().size() + 1);
    }
    return description_;
  }

 private:
  HMODULE module_ = nullptr;
  char description_[512] = {};
};

// No guard runs at the first call.
constinit WindowsKernel32 windowsKernel32;

}  // namespace

Library& kernel32Library() {
  return windowsKernel32;
}

}  // namespace collay
