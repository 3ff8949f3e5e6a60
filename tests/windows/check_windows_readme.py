#!/usr/bin/env python3
"""Checks the README.txt that the Windows ZIP carries: plain text for a
Windows user, with CR LF line ends, and a table of values whose subscripts
are the ones the programs print.

    check_windows_readme.py README.txt
"""
import re
import sys

ROW = re.compile(r"^ +(\d+) +a2\[(\d+)\]\[(\d+)\] +a2\((\d+), (\d+)\) +"
                 r"a3\[(\d+)\]\[(\d+)\]\[(\d+)\] +a3\((\d+), (\d+), (\d+)\)$")


def problems_of(data):
    problems = []
    if b"\n" in data.replace(b"\r\n", b""):
        problems.append("a line ends without a carriage return")
    if b"\r" in data.replace(b"\r\n", b""):
        problems.append("a carriage return stands without a line feed")
    if not data.endswith(b"\r\n"):
        problems.append("the last line has no line end")
    if any(byte > 126 or (byte < 32 and byte not in b"\r\n") for byte in data):
        problems.append("characters other than plain ASCII")
    text = data.decode("ascii", "replace").replace("\r\n", "\n")
    for number, line in enumerate(text.split("\n"), 1):
        if len(line) > 78:
            problems.append(f"line {number} is wider than a window of 80 columns")
    # Markdown and the words of building mean nothing to a Windows user.
    for mark in ["```", "`", "](", "**", "| ", "./run", "cmake", "build/", "Linux", "Wine"]:
        if mark in text:
            problems.append(f"{mark!r} has no place in a Windows user's readme")
    for needed in ["collay.exe", "rowlay.exe", "Double-click", "Enter",
                   "Copyright (c) 2026 the rowcol-layouts developers", "MIT", "LICENSE.txt"]:
        if needed not in text:
            problems.append(f"says nothing of {needed!r}")
    values = []
    for line in text.split("\n"):
        match = ROW.match(line)
        if not match:
            continue
        v, ri, rj, ci, cj, ra, rb, rc, ca, cb, cc = (int(n) for n in match.groups())
        values.append(v)
        if (12 * ri + rj, ci + 12 * cj, 12 * ra + 4 * rb + rc, ca + 4 * cb + 12 * cc) != (v,) * 4:
            problems.append(f"the table's row for {v} names elements that do not hold {v}")
    if values != list(range(24)):
        problems.append(f"the table lists the values {values}, not 0 to 23")
    return problems


def main():
    with open(sys.argv[1], "rb") as readme:
        problems = problems_of(readme.read())
    for problem in problems:
        print(f"{sys.argv[1]}: {problem}")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
