// A library whose functions are found by name at run time. The program
// binds every console and memory function this way; tests stand a fake
// library in for the real one.
#pragma once

// The calling convention of the platform's functions: stdcall on 32-bit
// Windows, a mismatch with which corrupts the stack.
#if defined(_WIN32)
#define KERNEL32_CALL __stdcall
#else
#define KERNEL32_CALL
#endif

namespace collay {

class Library {
 public:
  // The generic function-pointer type that addresses are handed out as.
  using RawFunction = void (*)();

  // Null when the library has no function of that name.
  virtual RawFunction findFunction(const char* name) = 0;
  // Why the most recent failed call into the library failed, in words, in
  // UTF-8; the text lasts until the next call.
  virtual const char* describeLastError() = 0;

 protected:
  // A library is never deleted through this interface.
  ~Library() = default;
};

// A function's address in the form findFunction hands it out.
template <typename Function>
Library::RawFunction asRawFunction(Function function) {
  return reinterpret_cast<Library::RawFunction>(function);
}

// The library "Kernel32" of the platform the program runs on: the real one
// on Windows, our stand-in console elsewhere.
Library& kernel32Library();

}  // namespace collay
