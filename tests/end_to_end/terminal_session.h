// A program running in a terminal of its own, driven as a person would:
// keys typed into it, its screen read back as shown. tmux provides both the
// pseudo-terminal and the terminal emulation that turns cursor controls
// into a screen.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "process_run.h"

namespace end_to_end {

class TerminalSession {
 public:
  // `consoleWindow`: the image whose console is a window of its own
  // (consoleWindowOf), read and typed into in place of the terminal, which
  // still runs the command and shows whatever it says outside that window.
  explicit TerminalSession(const std::vector<std::string>& command, std::string consoleWindow = "");
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // The screen and its scrolled-off history, one text line per row,
  // trailing blank rows dropped.
  std::string screen();
  bool running();

  void type(const std::string& characters);
  void pressEnter();

  // Polls the screen until it satisfies `ready`; false if the limit passes.
  bool waitForScreen(const std::function<bool(const std::string&)>& ready,
                     std::chrono::milliseconds limit);
  bool waitUntilFinished(std::chrono::milliseconds limit);

  // Waits until the program the session runs, its processes found by name
  // (`name`, or `name`.exe under Wine) among the terminal's, or all of the
  // terminal's where none has the name (a module run by node), is asleep and
  // has not run at all between two looks: all it does without more input,
  // it has done. True then, or once the program has ended; false if the
  // limit passes first.
  bool waitUntilAsleep(const std::string& name, std::chrono::milliseconds limit);

 private:
  std::string tmux(const std::vector<std::string>& arguments);
  ProcessResult consoleWindow(const std::vector<std::string>& arguments);

  std::string socketName_;
  std::string configPath_;
  std::string consoleWindow_;
};

bool contains(const std::string& text, const std::string& part);

// The lines of `text` that hold anything but spaces, trailing spaces and
// carriage returns removed: what a reader sees, without the blank rows.
std::vector<std::string> nonEmptyLines(const std::string& text);

}  // namespace end_to_end
