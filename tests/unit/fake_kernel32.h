// A fake "Kernel32" for the console and listing tests: it records every
// call with its arguments and hands out scripted input, one character per
// read, as the console does in line-input mode.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/library.h"

namespace collay::testing {

class FakeKernel32 : public Library {
 public:
  FakeKernel32();
  ~FakeKernel32();

  RawFunction findFunction(const char* name) override;
  const char* describeLastError() override { return lastError.c_str(); }
  std::string lastError;

  // Every call in order, as "Name(arguments)".
  std::vector<std::string> calls;
  // The bytes of every write, one entry per call.
  std::vector<std::string> written;
  // How often each function was looked up by name.
  std::map<std::string, int> lookups;

  // Characters the reads hand out, one per call. Once they run out a read
  // fails with the end-of-file error, as a console's does at the end of its
  // input; if readsFail, every read fails.
  std::string input;
  bool readsFail = false;
  // The reads, numbered from 0, that succeed and hand out nothing, as a
  // console's read does for a character wider than the room it is given.
  std::set<int> emptyReadsAt;
  // Every read succeeds and hands out nothing: a console that never ends
  // its input and never delivers.
  bool readsDeliverNothing = false;
  int readsMade = 0;
  bool writesFail = false;
  // Function names the fake does not have.
  std::vector<std::string> missing;
};

}  // namespace collay::testing
