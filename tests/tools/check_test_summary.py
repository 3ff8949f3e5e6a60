#!/usr/bin/env python3
"""Checks tools/summarize-test-results on the results of a made-up run: a
failed GoogleTest case is named, and a CTest entry that timed out is named
with its timeout and the case it was running; a skip
by exit status, a GoogleTest skip in an entry of its own and GoogleTest
skips inside one CTest entry are each listed with their reason; every
GoogleTest case inside an entry is counted. Node's cases are named by their
suite, and those that a failed hook cancelled give the hook's error, which
only node's TAP output holds.

    check_test_summary.py SUMMARIZE_TEST_RESULTS
"""
import pathlib
import subprocess
import sys
import tempfile

CTEST = """<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="(empty)" tests="7" failures="3" disabled="0" skipped="2">
  <testcase name="manual_page" classname="manual_page" time="0.1" status="run">
    <system-out></system-out>
  </testcase>
  <testcase name="packaged_programs_in_empty_root" classname="p" time="0.1" status="notrun">
    <skipped message="SKIP_RETURN_CODE=77"/>
    <system-out>setting up
this system refuses a user namespace
</system-out>
  </testcase>
  <testcase name="slow_check" classname="slow_check" time="120.0071" status="fail">
    <failure message=""/>
    <system-out>[ RUN      ] Collay.Piped
[       OK ] Collay.Piped (12 ms)
[ RUN      ] Collay.InTerminal
still waiting
</system-out>
  </testcase>
  <testcase name="Outer/Pipes.Lists/Empty" classname="Outer/Pipes.Lists/Empty" status="fail">
    <failure message="Failed"/>
    <system-out>[  FAILED  ]</system-out>
  </testcase>
  <testcase name="Memory.Shrinks" classname="Memory.Shrinks" time="0" status="notrun">
    <skipped message="Skipped"/>
    <system-out>[  SKIPPED ]</system-out>
  </testcase>
  <testcase name="end_to_end" classname="end_to_end" time="9" status="run">
    <system-out>[  PASSED  ] 2 tests.</system-out>
  </testcase>
  <testcase name="page.firefox" classname="page.firefox" time="3" status="fail">
    <failure message="Failed"/>
    <system-out>TAP version 13
# Subtest: the page in firefox
    # Subtest: shows block 1
    not ok 1 - shows block 1
      ---
      failureType: 'cancelledByParent'
      error: 'test did not finish before its parent and was cancelled'
      ...
    1..1
not ok 1 - the page in firefox
  ---
  type: 'suite'
  failureType: 'hookFailed'
  error: |-
    Timed out after 30000 ms while waiting for the WS endpoint URL to appear
  code: 'ERR_TEST_FAILURE'
  ...
# Subtest: the page where it cannot run
not ok 2 - the page where it cannot run
  ---
  failureType: 'subtestsFailed'
  error: '1 subtest failed'
  ...
</system-out>
  </testcase>
</testsuite>
"""

# CTest's own lines: its JUnit file does not tell a timeout from a failure.
CTEST_OUT = """    Start 3: slow_check
3/6 Test #3: slow_check .......................***Timeout 120.01 sec
    Start 4: Outer/Pipes.Lists/Empty
4/6 Test #4: Outer/Pipes.Lists/Empty ..........***Failed    0.01 sec
"""

GOOGLETEST = {
    "Outer/Pipes.Lists/Empty.xml": """<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="1" failures="1">
  <testsuite name="Outer/Pipes" tests="1" failures="1">
    <testcase name="Lists/Empty" status="run" result="completed" classname="Outer/Pipes">
      <failure message="./tests/a_test.cpp:31&#x0A;Expected equality of these values:" type=""/>
    </testcase>
  </testsuite>
</testsuites>
""",
    "Memory.Shrinks.xml": """<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="1">
  <testsuite name="Memory" tests="1" skipped="1">
    <testcase name="Shrinks" status="run" result="skipped" classname="Memory">
      <skipped message="./tests/b_test.cpp:104&#x0A;needs the plain build"/>
    </testcase>
  </testsuite>
</testsuites>
""",
    "end_to_end.xml": """<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="3">
  <testsuite name="Collay" tests="3" skipped="1">
    <testcase name="Piped" status="run" result="completed" classname="Collay"/>
    <testcase name="InTerminal" status="run" result="completed" classname="Collay"/>
    <testcase name="Endless" status="run" result="skipped" classname="Collay">
      <skipped message="./tests/c_test.cpp:84&#x0A;reads the console of Wine"/>
    </testcase>
  </testsuite>
</testsuites>
""",
    "page.firefox.xml": """<?xml version="1.0" encoding="utf-8"?>
<testsuites>
  <testsuite name="the page in firefox" tests="1" failures="1" skipped="0">
    <testcase name="shows block 1" classname="test" failure="cancelled">
      <failure type="cancelledByParent" message="test did not finish before its parent and was cancelled"/>
    </testcase>
  </testsuite>
  <testsuite name="the page where it cannot run" tests="3" failures="1" skipped="1">
    <testcase name="says so" classname="test"/>
    <testcase name="needs a file" classname="test" failure="x">
      <failure type="testCodeFailure" message="Expected values to be strictly equal"/>
    </testcase>
    <testcase name="emulates" classname="test">
      <skipped type="skipped" message="firefox cannot emulate"/>
    </testcase>
  </testsuite>
</testsuites>
""",
}

EXPECTED = """4 passed, 4 failed, 4 skipped
skipped: packaged_programs_in_empty_root: this system refuses a user namespace
failed: slow_check: timed out after 120 s, in Collay.InTerminal
failed: Outer/Pipes.Lists/Empty: Expected equality of these values:
skipped: Memory.Shrinks: needs the plain build
skipped: Collay.Endless (in end_to_end): reads the console of Wine
failed: the page in firefox > shows block 1 (in page.firefox): a hook of its suite failed: Timed out after 30000 ms while waiting for the WS endpoint URL to appear
failed: the page where it cannot run > needs a file (in page.firefox): Expected values to be strictly equal
skipped: the page where it cannot run > emulates (in page.firefox): firefox cannot emulate
"""


def main():
    with tempfile.TemporaryDirectory() as folder:
        results = pathlib.Path(folder)
        (results / "ctest.xml").write_text(CTEST)
        (results / "ctest.out").write_text(CTEST_OUT)
        for name, content in GOOGLETEST.items():
            path = results / "gtest" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(content)
        summary = subprocess.run([sys.argv[1], str(results)], capture_output=True, text=True,
                                 check=True).stdout
        missing = subprocess.run([sys.argv[1], str(results / "none")], capture_output=True,
                                 text=True, check=True).stdout
    problems = []
    if summary != EXPECTED:
        problems.append(f"the summary reads:\n{summary}\ninstead of:\n{EXPECTED}")
    if not missing.startswith("0 passed, 0 failed, 0 skipped\nno test results"):
        problems.append(f"without results it says:\n{missing}")
    print("\n".join(problems) or "the summary names every failure and every skip with its reason")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
