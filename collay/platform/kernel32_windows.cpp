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

  const char* describeLastError() override {
    DWORD error = GetLastError();
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, description_, sizeof description_, nullptr);
    while (length > 0 && (description_[length - 1] == '\n' || description_[length - 1] == '\r' ||
                          description_[length - 1] == '.' || description_[length - 1] == ' ')) {
      --length;
    }
    description_[length] = '\0';
    if (length == 0) {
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
