// Which built programs the end-to-end cases run, and through what launcher.
// The same cases serve the native programs and the Windows images, which
// run through a launcher such as wine; CTest passes both in as flags.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace end_to_end {

enum class Program { Rowlay, Collay };

// Its name, in test names and in failure messages.
const char* nameOf(Program program);
void PrintTo(Program program, std::ostream* out);

// Takes --rowlay=PATH, --collay=PATH, --launcher=COMMAND, --sanitized and
// the --console-window-... flags out of argv.
void takeProgramFlags(int& argc, char** argv);

// The command line that starts `program` with `arguments`; fails the
// calling test if that program was not given.
std::vector<std::string> commandFor(Program program,
                                    const std::vector<std::string>& arguments = {});

bool isWindowsImage(Program program);

// Where Wine opens a console window for the console that collay.exe makes
// (Wine 8 drew it on the terminal collay.exe runs in), the image whose
// console window a terminal session reads and types into instead of the
// terminal; empty where the console is the terminal. Given by
// --console-window-reader=PATH, the program that reads and types there, and
// --console-window-display=DISPLAY, the X display the windows open on: only
// the sessions that read a console window get it, and a program run
// through pipes has no display, as before.
std::string consoleWindowOf(Program program);
std::vector<std::string> consoleWindowReader();
std::string consoleWindowDisplay();
bool isWasiModule(Program program);

// Why a case does not apply to a WASI module, which the host runs with
// plain standard streams: no terminal, no signals of its own and no
// resource limits of its own.
inline constexpr const char* noTerminalInWasi =
    "a WASI module has no terminal: WASI has no terminal control";
inline constexpr const char* noResourceLimitsInWasi =
    "a WASI module's memory and address space are its host's, not a process of its own";

// Whether the programs were built with the sanitizers, whose shadow memory
// fills address space and resident memory of its own.
bool programsAreSanitized();

// The most resident memory a waiting program may hold: a few MiB for the
// program itself, more for the sanitizers' bookkeeping.
long residentLimitKiB();

// The line end the program's C runtime writes in text mode: "\r\n" for a
// Windows image, "\n" for a native program.
std::string textModeLineEnd(Program program);

}  // namespace end_to_end
