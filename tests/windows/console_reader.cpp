// Reads back what a running program's console shows: finds the program by
// its image name, attaches to its console and prints every row of the
// screen buffer up to the cursor, trailing spaces removed. The console
// window tests read the screen this way, character for character.
//   console_reader PROGRAM.exe
#include <windows.h>

// After windows.h, whose types it uses.
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>

namespace {

DWORD processNamed(const char* imageName) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32 entry;
  entry.dwSize = sizeof entry;
  DWORD found = 0;
  for (BOOL more = Process32First(snapshot, &entry); more && found == 0;
       more = Process32Next(snapshot, &entry)) {
    if (_stricmp(entry.szExeFile, imageName) == 0) found = entry.th32ProcessID;
  }
  CloseHandle(snapshot);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: console_reader PROGRAM.exe\n");
    return 2;
  }
  // Standard output is a pipe of the test's, not a console handle, so it
  // stays valid when this program trades its console for the target's.
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD target = processNamed(argv[1]);
  if (target == 0) {
    std::fprintf(stderr, "console_reader: no process named %s\n", argv[1]);
    return 3;
  }
  FreeConsole();
  if (!AttachConsole(target)) {
    std::fprintf(stderr, "console_reader: cannot attach to %s (error %lu)\n", argv[1],
                 GetLastError());
    return 4;
  }
  HANDLE screen =
      CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info)) {
    std::fprintf(stderr, "console_reader: cannot read the console of %s\n", argv[1]);
    return 5;
  }
  // One more than the widest row read, for the line feed after it.
  char row[513];
  const SHORT widest = static_cast<SHORT>(sizeof row - 1);
  SHORT width = info.dwSize.X < widest ? info.dwSize.X : widest;
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterA(screen, row, static_cast<DWORD>(width), COORD{0, y}, &read);
    while (read > 0 && (row[read - 1] == ' ' || row[read - 1] == '\0')) --read;
    row[read++] = '\n';
    DWORD written;
    WriteFile(output, row, read, &written, nullptr);
  }
  return 0;
}
