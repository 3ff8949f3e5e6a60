// rowlay: lists 24 bytes (values 0 to 23) through row-major arrays of one,
// two and three dimensions, pausing for one character of input after each.
//
// The C headers, not their C++ twins: on Windows these leave printf and
// getchar to the system's C run time (msvcrt), where the C++ headers would
// bring in mingw's own printf, several times the size of the whole program.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#if defined(_WIN32)
#include <windows.h>
#endif

// A failed write is noted by a flag of its own: the C run time may fail one
// with no error code (a stream with no file behind it); the codes kept
// beside the flag only name the cause. Windows keeps the system's own code
// beside errno; elsewhere errno is all there is.
struct OutputFailure {
  bool failed = false;
  int systemError = 0;
  int errnoValue = 0;
};

// Sends out the block written so far, noting the first flush that fails.
// The codes are cleared first: one left by an earlier call (a failed read
// at a pause) would otherwise be taken for this failure's cause.
static void flushBlock(OutputFailure& failure) {
  errno = 0;
#if defined(_WIN32)
  _doserrno = 0;
#endif
  if (fflush(stdout) == 0 || failure.failed) return;
  failure.failed = true;
  failure.errnoValue = errno;
#if defined(_WIN32)
  failure.systemError = static_cast<int>(_doserrno);
#endif
}

int main() {
  signed char source[24];
  signed char a1[24];
  signed char a2[2][12];
  signed char a3[2][3][4];
  char text[512];
  // Kept below the buffer's size: a line that did not fit stays cut, and
  // the room left for the next never wraps around.
  int length;
  OutputFailure output;

  // A whole block goes out in one write, so stream it fully buffered and
  // flush it before each pause: whoever answers the pause sees the block.
  setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);

  for (int n = 0; n < 24; ++n) {
    source[n] = static_cast<signed char>(n);
  }

  memcpy(a1, source, 24);
  length = 0;
  text[0] = '\0';
  for (int i = 0; i < 24; ++i) {
    length += snprintf(text + length, sizeof text - static_cast<size_t>(length), "a1[%d]: %d\n", i,
                       a1[i]);
    if (length >= static_cast<int>(sizeof text)) length = static_cast<int>(sizeof text) - 1;
  }
  printf("%s\n", text);
  flushBlock(output);
  getchar();

  memcpy(a2, source, 24);
  length = 0;
  text[0] = '\0';
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 12; ++j) {
      length += snprintf(text + length, sizeof text - static_cast<size_t>(length),
                         "a2[%d][%d]: %d\n", i, j, a2[i][j]);
      if (length >= static_cast<int>(sizeof text)) length = static_cast<int>(sizeof text) - 1;
    }
  }
  printf("%s\n", text);
  flushBlock(output);
  getchar();

  memcpy(a3, source, 24);
  length = 0;
  text[0] = '\0';
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 4; ++k) {
        length += snprintf(text + length, sizeof text - static_cast<size_t>(length),
                           "a3[%d][%d][%d]: %d\n", i, j, k, a3[i][j][k]);
        if (length >= static_cast<int>(sizeof text)) length = static_cast<int>(sizeof text) - 1;
      }
    }
  }
  printf("%s", text);
  flushBlock(output);
  getchar();

  // The listing has no way to report a failed write while it runs; say so
  // once at the end rather than exit as if all had been shown.
  if (output.failed) {
    char reason[256];
    snprintf(reason, sizeof reason, "%s",
             output.errnoValue != 0 ? strerror(output.errnoValue) : "no cause given");
#if defined(_WIN32)
    // In the system's words where it gave a code: the C run time maps many
    // of its errors onto a few errno values (a reader that has gone away
    // becomes "Invalid argument").
    if (output.systemError != 0) {
      DWORD said =
          FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                         static_cast<DWORD>(output.systemError), 0, reason, sizeof reason, nullptr);
      while (said > 0 && strchr("\r\n. ", reason[said - 1]) != nullptr) --said;
      reason[said] = '\0';
      if (said == 0) snprintf(reason, sizeof reason, "system error %d", output.systemError);
    }
#endif
    fprintf(stderr, "rowlay: cannot write standard output: %s\n", reason);
    return 1;
  }
  return 0;
}
