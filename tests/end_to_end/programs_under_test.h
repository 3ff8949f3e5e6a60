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

// Takes --rowlay=PATH, --collay=PATH, --launcher=COMMAND and --sanitized
// out of argv.
void takeProgramFlags(int& argc, char** argv);

// The command line that starts `program` with `arguments`; fails the
// calling test if that program was not given.
std::vector<std::string> commandFor(Program program,
                                    const std::vector<std::string>& arguments = {});

bool isWindowsImage(Program program);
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
