#!/usr/bin/env python3
"""The Windows programs in console windows, as their users meet them.

On a virtual X display with a window manager and no terminal, each program
is started as a desktop starts it, with `start` and no standard handles of
its own: collay.exe's AllocConsole opens a console window, and rowlay.exe,
a console program, is given one. At each pause the block is read back from the console's
screen buffer (console_reader.exe attaches to the program's console), the
program must still be running with the next block not shown, and keys
typed through the X server answer the pause. A screenshot of the window is
kept after each block.

    console_window_test.py --launcher WINE_RUN --reader console_reader.exe
        --expected print_expected_block --rowlay rowlay.exe --collay collay.exe
        --artifacts FOLDER
"""
import argparse
import os
import pathlib
import re
import signal
import subprocess
import sys
import time

# The first start of Wine in a brand-new prefix has taken more than 15 s
# to show its window; later starts take one or two.
WINDOW_LIMIT = 60
SCREEN_LIMIT = 20
# How long a pause must hold before it counts as waiting.
SETTLE = 0.8
WHOLE_RUN_LIMIT = 300


class Failure(Exception):
    pass


class Desktop:
    """Xvfb on a display of its own, with openbox so that typed keys reach
    the focused window. Everything started here is ended on exit."""

    def __init__(self, launcher):
        self.launcher = launcher
        self.processes = []

    def __enter__(self):
        # Wine's desktop process belongs to the prefix's server and keeps the
        # display it started with; this test starts both afresh on its own
        # display, and ends them again for the tests that follow.
        end_wine_server(self.launcher)
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp"], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        display = xvfb.stdout.readline().strip()
        if not display:
            raise Failure("Xvfb did not start")
        self.environment = dict(os.environ, DISPLAY=f":{display.decode()}")
        self.processes.append(subprocess.Popen(["openbox"], env=self.environment,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        return self

    def __exit__(self, *error):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()
        # The tests that follow find the prefix as its fixture left it: one
        # quiet server, started without a display.
        settle = pathlib.Path(__file__).with_name("settle-wine-prefix")
        subprocess.run([str(settle), *self.launcher], env=dict(os.environ, DISPLAY=""),
                       timeout=120, check=True)

    def start(self, command):
        process = subprocess.Popen(command, env=self.environment, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def run(self, *command):
        return subprocess.run(command, env=self.environment, capture_output=True, timeout=30)

    def window_names(self):
        found = self.run("xdotool", "search", "--name", ".")
        names = [self.run("xdotool", "getwindowname", window).stdout.decode().strip()
                 for window in found.stdout.decode().split()]
        return ", ".join(names) or "no window"

    def window_of(self, image):
        """The window whose title ends in the image's name, or None."""
        found = self.run("xdotool", "search", "--name", re.escape(image) + "$")
        windows = found.stdout.split()
        return windows[0].decode() if windows else None


class ConsoleWindow:
    """One program in its console window, read and typed into."""

    def __init__(self, desktop, arguments, image, process):
        self.desktop = desktop
        self.arguments = arguments
        self.image = image
        self.process = process
        self.window = wait_for(lambda: desktop.window_of(image), WINDOW_LIMIT,
                               f"no console window appeared for {image}; the display shows "
                               + desktop.window_names())
        desktop.run("xdotool", "windowactivate", "--sync", self.window)

    def screen_lines(self):
        """The rows of the console's screen buffer up to the cursor, blank
        rows dropped."""
        read = self.desktop.run(*self.arguments.launcher, self.arguments.reader,
                                self.image)
        if read.returncode != 0:
            return []
        rows = read.stdout.decode("utf-8", "replace").split("\n")
        return [row for row in rows if row.strip()]

    def expect_waiting_after(self, program, block, typed_since):
        """The block's 24 lines are the last the console shows, the program
        still runs, and after a while nothing more has appeared."""
        expected = typed_since + expected_block(self.arguments, program, block)
        wait_for(lambda: self.screen_lines()[-len(expected):] == expected, SCREEN_LIMIT,
                 f"{program} block {block} was not shown as expected; the console shows:\n"
                 + "\n".join(self.screen_lines()[-30:]))
        time.sleep(SETTLE)
        if self.process.poll() is not None:
            raise Failure(f"{program} ended at pause {block} instead of waiting")
        if self.screen_lines()[-len(expected):] != expected:
            raise Failure(f"{program} showed more after block {block} without an Enter")
        screenshot = pathlib.Path(self.arguments.artifacts) / f"{program}-block{block}.png"
        self.desktop.run("import", "-window", self.window, str(screenshot))

    def type(self, characters):
        self.desktop.run("xdotool", "type", "--delay", "40", characters)

    def press_enter(self):
        self.desktop.run("xdotool", "key", "Return")

    def expect_finished(self, program):
        try:
            status = self.process.wait(timeout=SCREEN_LIMIT)
        except subprocess.TimeoutExpired:
            raise Failure(f"{program} did not end after its last pause")
        if status != 0:
            raise Failure(f"{program} ended with status {status}")
        wait_for(lambda: self.desktop.window_of(self.image) is None, SCREEN_LIMIT,
                 f"the console window of {program} stayed open")


def end_wine_server(launcher):
    """Ends every Wine process of the prefix, and waits until they are gone."""
    subprocess.run([*launcher, "wineserver", "-k"], stderr=subprocess.DEVNULL, timeout=30)
    subprocess.run([*launcher, "wineserver", "-w"], timeout=30)


def wait_for(condition, limit, message):
    deadline = time.monotonic() + limit
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(message)
        time.sleep(0.2)


def expected_block(arguments, program, block):
    listing = subprocess.run([arguments.expected, program, str(block)], check=True,
                             capture_output=True).stdout.decode()
    return listing.rstrip("\n").split("\n")


def collay_in_its_window(desktop, arguments):
    """Each pause waits for Enter; "abc" and Enter at the first pause leave
    the line feed behind, so the second pause waits for one more Enter."""
    process = desktop.start([*arguments.launcher, "start", "/wait", "/unix", arguments.collay])
    console = ConsoleWindow(desktop, arguments, "collay.exe", process)
    console.expect_waiting_after("collay", 1, [])
    console.type("abc")
    console.press_enter()
    # The console echoes the typed line before the next block.
    console.expect_waiting_after("collay", 2, ["abc"])
    console.press_enter()
    console.expect_waiting_after("collay", 3, [])
    console.press_enter()
    console.expect_finished("collay")


def rowlay_in_a_window(desktop, arguments):
    """Each Enter shows the next block; the third ends the run."""
    process = desktop.start([*arguments.launcher, "start", "/wait", "/unix",
                             arguments.rowlay])
    console = ConsoleWindow(desktop, arguments, "rowlay.exe", process)
    for block in (1, 2, 3):
        console.expect_waiting_after("rowlay", block, [])
        console.press_enter()
    console.expect_finished("rowlay")


def main():
    parser = argparse.ArgumentParser()
    for option in ("launcher", "reader", "expected", "rowlay", "collay", "artifacts"):
        parser.add_argument("--" + option, required=True)
    arguments = parser.parse_args()
    arguments.launcher = arguments.launcher.split()
    pathlib.Path(arguments.artifacts).mkdir(parents=True, exist_ok=True)

    def out_of_time(*_):
        raise Failure(f"the console window test took more than {WHOLE_RUN_LIMIT} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(WHOLE_RUN_LIMIT)
    try:
        with Desktop(arguments.launcher) as desktop:
            collay_in_its_window(desktop, arguments)
            rowlay_in_a_window(desktop, arguments)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print(f"collay.exe and rowlay.exe passed in console windows; screenshots in "
          f"{arguments.artifacts}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
