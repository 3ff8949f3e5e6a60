/*
 * Keeps the settings passed on the test binary's command line in file-local variables and answers
 * questions about each program from them. takeProgramFlags has to run first: until then every path
 * is empty, and commandFor marks the calling test failed. Whether a program is a Windows image or
 * a WASI module is decided only by its path's suffix.
 */
#include "programs_under_test.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>

namespace end_to_end {
namespace {

std::string rowlayPath;
std::string collayPath;
// Words put before every command, split on whitespace from --launcher=.
std::vector<std::string> launcher;
std::string consoleWindowReaderPath;
std::string consoleWindowDisplayName;
bool sanitized = false;

// Matches `flag` as a prefix, '=' included, and sets `value` to the rest; "--rowlay=/b/rowlay"
// gives "/b/rowlay". A repeated flag overwrites the earlier value.
bool takeFlag(std::string_view argument, std::string_view flag, std::string& value) {
  if (argument.substr(0, flag.size()) != flag) return false;
  value = std::string(argument.substr(flag.size()));
  return true;
}

// Any program other than Rowlay takes the collay path.
const std::string& pathOf(Program program) {
  return program == Program::Rowlay ? rowlayPath : collayPath;
}

}  // namespace

const char* nameOf(Program program) {
  return program == Program::Rowlay ? "Rowlay" : "Collay";
}

void PrintTo(Program program, std::ostream* out) {
  *out << nameOf(program);
}

// Compacts argv in place, keeping argv[0] and every unrecognised argument in order, so that what
// follows sees only its own flags.
void takeProgramFlags(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string launcherText;
    if (takeFlag(argv[i], "--rowlay=", rowlayPath) || takeFlag(argv[i], "--collay=", collayPath) ||
        takeFlag(argv[i], "--console-window-reader=", consoleWindowReaderPath) ||
        takeFlag(argv[i], "--console-window-display=", consoleWindowDisplayName)) {
      continue;
    }
    if (takeFlag(argv[i], "--launcher=", launcherText)) {
      std::istringstream words(launcherText);
      // Each --launcher= flag appends its words to the ones already taken.
      for (std::string word; words >> word;) launcher.push_back(word);
      continue;
    }
    if (std::string_view(argv[i]) == "--sanitized") {
      sanitized = true;
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  // Keeps argv null-terminated at its new length.
  argv[argc] = nullptr;
}

std::vector<std::string> commandFor(Program program, const std::vector<std::string>& arguments) {
  const std::string& path = pathOf(program);
  // This is a non-fatal failure, so the command is still built, with an empty path.
  EXPECT_FALSE(path.empty()) << "the program to test was not given (--rowlay= / --collay=)";
  std::vector<std::string> command = launcher;
  command.push_back(path);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

bool isWindowsImage(Program program) {
  return pathOf(program).ends_with(".exe");
}

std::string consoleWindowOf(Program program) {
  // Empty unless the program is collay as a .exe and a console-window reader was given.
  if (program != Program::Collay || !isWindowsImage(program) || consoleWindowReaderPath.empty()) {
    return "";
  }
  const std::string& path = pathOf(program);
  // The file name after the last '/'; with no '/', npos + 1 wraps to 0 and the whole path is
  // returned.
  return path.substr(path.find_last_of('/') + 1);
}

std::vector<std::string> consoleWindowReader() {
  std::vector<std::string> command = launcher;
  command.push_back(consoleWindowReaderPath);
  return command;
}

std::string consoleWindowDisplay() {
  return consoleWindowDisplayName;
}

bool isWasiModule(Program program) {
  return pathOf(program).ends_with(".wasm");
}

bool programsAreSanitized() {
  return sanitized;
}

long residentLimitKiB() {
  // Both are in KiB: 16 MiB with the sanitizers, 4 MiB without.
  return sanitized ? 16384 : 4096;
}

std::string textModeLineEnd(Program program) {
  return isWindowsImage(program) ? "\r\n" : "\n";
}

}  // namespace end_to_end
