// The stand-in Kernel32 of native builds: the six functions collay binds,
// with the Windows meanings it relies on, served from the process's own
// standard input and output. The console is whatever those streams are, a
// terminal or not.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "kernel32.h"
#include "library.h"
#include "standin_line_input.h"
#include "standin_terminal.h"

namespace collay {
namespace {

using win::Bool;
using win::Dword;
using win::Handle;

constexpr Bool TRUE = 1;
constexpr Bool FALSE = 0;

// The errno of the last call that failed, for describeLastError.
int lastError = 0;

Bool fail(int error) {
  lastError = error;
  return FALSE;
}

// A console handle is the address of the output or of the input below.
struct StandardOutput {
  int fd;
};

constinit StandardOutput standardOutput{STDOUT_FILENO};
LineInput standardInput(STDIN_FILENO);

Bool AllocConsole() {
  return TRUE;
}

// The person's terminal outlives the console: what they typed ahead and the
// program never took goes with the console, not on to the shell.
Bool FreeConsole() {
  discardTypedAhead(STDIN_FILENO);
  return TRUE;
}

Handle GetStdHandle(Dword which) {
  if (which == win::STD_INPUT_HANDLE) return &standardInput;
  if (which == win::STD_OUTPUT_HANDLE) return &standardOutput;
  return reinterpret_cast<Handle>(static_cast<std::intptr_t>(-1));
}

// Everything in one write call, unless the system takes it in parts.
Bool WriteConsoleA(Handle console, const void* characters, Dword count, Dword* written, void*) {
  if (console != &standardOutput) return fail(EBADF);
  const char* next = static_cast<const char*>(characters);
  Dword left = count;
  while (left > 0) {
    ssize_t done = write(standardOutput.fd, next, left);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return fail(errno);
    next += done;
    left -= static_cast<Dword>(done);
  }
  if (written != nullptr) *written = count;
  return TRUE;
}

Bool ReadConsoleA(Handle console, void* characters, Dword count, Dword* read, void*) {
  if (console != &standardInput) return fail(EBADF);
  std::size_t handed = 0;
  if (!standardInput.read(static_cast<char*>(characters), count, handed)) {
    return fail(standardInput.failure());
  }
  if (read != nullptr) *read = static_cast<Dword>(handed);
  return TRUE;
}

void RtlMoveMemory(void* destination, const void* source, std::size_t length) {
  std::memmove(destination, source, length);
}

class StandInKernel32 : public Library {
 public:
  RawFunction findFunction(const char* name) override {
    std::string_view wanted(name);
    if (wanted == "AllocConsole") return asRawFunction(&AllocConsole);
    if (wanted == "FreeConsole") return asRawFunction(&FreeConsole);
    if (wanted == "GetStdHandle") return asRawFunction(&GetStdHandle);
    if (wanted == "WriteConsoleA") return asRawFunction(&WriteConsoleA);
    if (wanted == "ReadConsoleA") return asRawFunction(&ReadConsoleA);
    if (wanted == "RtlMoveMemory") return asRawFunction(&RtlMoveMemory);
    return nullptr;
  }

  const char* describeLastError() override {
    return lastError == LineInput::endOfInput ? "end of input" : std::strerror(lastError);
  }
};

// No guard runs at the first call.
constinit StandInKernel32 standInKernel32;

}  // namespace

Library& kernel32Library() {
  return standInKernel32;
}

}  // namespace collay
