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

// The system's own error code behind a failed write: Windows keeps it
// beside errno; elsewhere errno is all there is.
#if defined(_WIN32)
#define SYSTEM_ERROR static_cast<int>(_doserrno)
#else
#define SYSTEM_ERROR 0
#endif

int main() {
  signed char source[24];
  signed char a1[24];
  signed char a2[2][12];
  signed char a3[2][3][4];
  char text[512];
  // Kept below the buffer's size: a line that did not fit stays cut, and
  // the room left for the next never wraps around.
  int length;
  // A failed write is noted by a flag of its own: the C run time may fail
  // one with no system error code (a stream with no file behind it); the
  // codes kept beside the flag only name the cause.
  bool outputFailed = false;
  int outputSystemError = 0;
  int outputErrno = 0;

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
  if (fflush(stdout) != 0 && !outputFailed) {
    outputFailed = true;
    outputSystemError = SYSTEM_ERROR;
    outputErrno = errno;
  }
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
  if (fflush(stdout) != 0 && !outputFailed) {
    outputFailed = true;
    outputSystemError = SYSTEM_ERROR;
    outputErrno = errno;
  }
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
  if (fflush(stdout) != 0 && !outputFailed) {
    outputFailed = true;
    outputSystemError = SYSTEM_ERROR;
    outputErrno = errno;
  }
  getchar();

  // The listing has no way to report a failed write while it runs; say so
  // once at the end rather than exit as if all had been shown.
  if (outputFailed) {
    char reason[256];
    snprintf(reason, sizeof reason, "%s", strerror(outputErrno));
#if defined(_WIN32)
    // In the system's words where it gave a code: the C run time maps many
    // of its errors onto a few errno values (a reader that has gone away
    // becomes "Invalid argument").
    if (outputSystemError != 0) {
      DWORD said =
          FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                         static_cast<DWORD>(outputSystemError), 0, reason, sizeof reason, nullptr);
      while (said > 0 && strchr("\r\n. ", reason[said - 1]) != nullptr) --said;
      reason[said] = '\0';
      if (said == 0) snprintf(reason, sizeof reason, "system error %d", outputSystemError);
    }
#else
    static_cast<void>(outputSystemError);  // no code beside errno here
#endif
    fprintf(stderr, "rowlay: cannot write standard output: %s\n", reason);
    return 1;
  }
  return 0;
}
