// Reads back what a running program's console shows, or types into it:
// finds the program by its image name and attaches to its console. Reading
// prints every row of the screen buffer up to the cursor in UTF-8, trailing
// spaces removed; typing puts each character of TEXT (UTF-8; a carriage
// return is the Enter key) into the console's input as a key pressed and
// released. The console window tests, and the terminal cases where Wine
// gives collay.exe a console window, read and type this way.
//   console_reader PROGRAM.exe
//   console_reader --type PROGRAM.exe TEXT
#include <windows.h>

// After windows.h, whose types it uses.
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

HANDLE openConsole(const char* name) {
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

std::string utf8Of(const wchar_t* text, int length) {
  std::string bytes(static_cast<std::size_t>(length) * 3, '\0');
  int written = WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(),
                                    static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return bytes;
}

int readScreen(HANDLE output, const char* imageName) {
  HANDLE screen = openConsole("CONOUT$");
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info)) {
    std::fprintf(stderr, "console_reader: cannot read the console of %s\n", imageName);
    return 5;
  }
  std::vector<wchar_t> row(static_cast<std::size_t>(info.dwSize.X));
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, row.data(), static_cast<DWORD>(row.size()), COORD{0, y},
                                &read);
    while (read > 0 && (row[read - 1] == L' ' || row[read - 1] == L'\0')) --read;
    std::string line = utf8Of(row.data(), static_cast<int>(read)) + "\n";
    DWORD written;
    WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
  return 0;
}

INPUT_RECORD keyEvent(wchar_t character, bool down) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  if (character == L'\r') {
    record.Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    record.Event.KeyEvent.wVirtualScanCode =
        static_cast<WORD>(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC));
  }
  return record;
}

// The text comes from the wide command line: the narrow argv holds it in
// the code page of the locale, which may not have its characters.
int typeText(const char* imageName) {
  HANDLE input = openConsole("CONIN$");
  if (input == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "console_reader: cannot type into the console of %s\n", imageName);
    return 5;
  }
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 4) {
    std::fprintf(stderr, "console_reader: cannot read the text to type\n");
    return 2;
  }
  std::vector<INPUT_RECORD> keys;
  for (const wchar_t* character = arguments[3]; *character != L'\0'; ++character) {
    keys.push_back(keyEvent(*character, true));
    keys.push_back(keyEvent(*character, false));
  }
  LocalFree(arguments);
  DWORD written = 0;
  if (!keys.empty() &&
      !WriteConsoleInputW(input, keys.data(), static_cast<DWORD>(keys.size()), &written)) {
    std::fprintf(stderr, "console_reader: typing into %s failed (error %lu)\n", imageName,
                 GetLastError());
    return 6;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool typing = argc == 4 && std::strcmp(argv[1], "--type") == 0;
  if (argc != 2 && !typing) {
    std::fprintf(stderr, "usage: console_reader PROGRAM.exe | --type PROGRAM.exe TEXT\n");
    return 2;
  }
  const char* imageName = typing ? argv[2] : argv[1];
  // Standard output is a pipe of the test's, not a console handle, so it
  // stays valid when this program trades its console for the target's.
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD target = processNamed(imageName);
  if (target == 0) {
    std::fprintf(stderr, "console_reader: no process named %s\n", imageName);
    return 3;
  }
  FreeConsole();
  if (!AttachConsole(target)) {
    std::fprintf(stderr, "console_reader: cannot attach to %s (error %lu)\n", imageName,
                 GetLastError());
    return 4;
  }
  return typing ? typeText(imageName) : readScreen(output, imageName);
}
