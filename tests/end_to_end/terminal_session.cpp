#include "terminal_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "programs_under_test.h"

namespace end_to_end {
namespace {

std::string uniqueName() {
  static std::atomic<int> sessions{0};
  return "e2e-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
}

// Of one process of the program: its state, and how often its main thread
// has been switched out, which grows every time it runs and stops again.
struct ProcessActivity {
  char state = '?';
  long switches = -1;
  bool operator==(const ProcessActivity&) const = default;
};

// The processes below (and including) `root` named `name` or `name`.exe
// (any name, for an empty `name`), by pid, from /proc.
std::map<int, ProcessActivity> activityOf(int root, const std::string& name) {
  std::map<int, int> parents;
  std::map<int, std::string> names;
  std::map<int, char> states;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...; comm may hold spaces and parentheses.
    std::size_t open = line.find('(');
    std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = '?';
    int parent = 0;
    rest >> state >> parent;
    names[std::stoi(pid)] = line.substr(open + 1, close - open - 1);
    states[std::stoi(pid)] = state;
    parents[std::stoi(pid)] = parent;
  }
  std::map<int, ProcessActivity> activity;
  for (const auto& [pid, processName] : names) {
    if (!name.empty() && processName != name && processName != name + ".exe") continue;
    int above = pid;
    while (above > 1 && above != root) above = parents.count(above) ? parents[above] : 0;
    if (above != root) continue;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long switches = 0;
    for (std::string line; std::getline(status, line);) {
      if (line.find("ctxt_switches:") != std::string::npos) {
        switches += std::stol(line.substr(line.find(':') + 1));
      }
    }
    activity[pid] = {states[pid], switches};
  }
  return activity;
}

}  // namespace

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::vector<std::string> nonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TerminalSession::TerminalSession(const std::vector<std::string>& command, std::string consoleWindow)
    : socketName_(uniqueName()),
      configPath_("/tmp/" + socketName_ + ".conf"),
      consoleWindow_(std::move(consoleWindow)) {
  // The pane stays after the program ends, so its last screen and its exit
  // can still be read; tmux adds no words of its own to that screen. A
  // one-word command goes through the default shell, which for an account
  // that may not log in (nobody's, a service's) is nologin: use sh.
  std::ofstream(configPath_) << "set -g default-shell /bin/sh\n"
                                "set -g remain-on-exit on\n"
                                "set -g remain-on-exit-format \"\"\n"
                                "set -g history-limit 10000\n";
  std::vector<std::string> start = {"new-session", "-d", "-x", "100", "-y", "50", "--"};
  if (!consoleWindow_.empty()) {
    start.insert(start.end(), {"env", "DISPLAY=" + consoleWindowDisplay()});
  }
  start.insert(start.end(), command.begin(), command.end());
  tmux(start);
}

// A destructor must not throw: a tmux that does not answer here is ended
// by the time limit of its run, and the session is gone either way.
TerminalSession::~TerminalSession() {
  try {
    tmux({"kill-server"});
    // The reader finds a console window by its image's name: the next
    // session must not find this one's, still closing.
    if (!consoleWindow_.empty()) {
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (consoleWindow({consoleWindow_}).exitStatus == 0 &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  } catch (const std::exception& error) {
    ADD_FAILURE() << "ending the terminal session: " << error.what();
  }
  unlink(configPath_.c_str());
}

ProcessResult TerminalSession::consoleWindow(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = consoleWindowReader();
  command.insert(command.end(), arguments.begin(), arguments.end());
  ProcessOptions options;
  options.timeLimit = std::chrono::milliseconds(10000);
  ProcessResult result = runProcess(command, options);
  if (!result.finishedInTime) throw std::runtime_error("the console window reader did not answer");
  return result;
}

std::string TerminalSession::tmux(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"tmux", "-L", socketName_, "-f", configPath_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ProcessOptions options;
  options.timeLimit = std::chrono::milliseconds(10000);
  ProcessResult result = runProcess(command, options);
  if (!result.finishedInTime) throw std::runtime_error("tmux did not answer");
  return result.output;
}

std::string TerminalSession::screen() {
  // Until the console window opens, and after it has closed, the terminal
  // shows what there is: Wine's words, or the program's report.
  std::string text;
  if (!consoleWindow_.empty()) {
    ProcessResult read = consoleWindow({consoleWindow_});
    if (read.exitStatus == 0) text = read.output;
  }
  if (text.empty()) text = tmux({"capture-pane", "-p", "-J", "-S", "-"});
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool TerminalSession::running() {
  return tmux({"display-message", "-p", "#{pane_dead}"}) == "0\n";
}

void TerminalSession::type(const std::string& characters) {
  if (!consoleWindow_.empty()) {
    ProcessResult typed = consoleWindow({"--type", consoleWindow_, characters});
    EXPECT_EQ(typed.exitStatus, 0) << "typing into the console window: " << typed.errors;
    return;
  }
  tmux({"send-keys", "-l", characters});
}

void TerminalSession::pressEnter() {
  if (!consoleWindow_.empty()) {
    type("\r");
    return;
  }
  tmux({"send-keys", "Enter"});
}

bool TerminalSession::waitForScreen(const std::function<bool(const std::string&)>& ready,
                                    std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (ready(screen())) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool TerminalSession::waitUntilAsleep(const std::string& name, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  std::map<int, ProcessActivity> before;
  for (;;) {
    if (!running()) return true;
    const int panePid = std::atoi(tmux({"display-message", "-p", "#{pane_pid}"}).c_str());
    std::map<int, ProcessActivity> now = activityOf(panePid, name);
    // A module run by a host of another name (node) is that host.
    if (now.empty()) now = activityOf(panePid, "");
    bool asleep = !now.empty();
    for (const auto& [pid, activity] : now) asleep = asleep && activity.state == 'S';
    if (asleep && now == before) return true;
    before = now;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool TerminalSession::waitUntilFinished(std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (running()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace end_to_end
