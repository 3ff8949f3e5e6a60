// libFuzzer target: the stand-in console's line input over a descriptor
// whose reads the input scripts, as a terminal or a pipe might answer them:
// chunks of any size, long runs of one byte, reads interrupted by a signal,
// then the end of input or a read error. Each call asks for a number of
// characters the input chooses, into storage of exactly that size.
//
// What is handed out is the stream with every line end as CR LF, never more
// than was asked for and never past a line end in one call; the end of
// input is reported as such, and stays so without another read; a read
// error is reported with its errno, after a part of what came before.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/standin_line_input.h"

namespace {

using collay::LineInput;

// What one read(2) of the scripted descriptor does.
struct ReadAnswer {
  std::string bytes;  // handed out over as many reads as it takes
  bool interrupted = false;
};

// The reads of one run, in order, and how the input ends after them.
struct ReadScript {
  std::vector<ReadAnswer> answers;
  std::size_t next = 0;
  std::size_t handedOfNext = 0;
  int endError = 0;  // 0: the end of input
  std::string delivered;
  int readsAfterTheEnd = 0;
  bool ended = false;

  ssize_t read(char* buffer, std::size_t size) {
    if (next == answers.size()) {
      readsAfterTheEnd += ended;
      ended = true;
      if (endError == 0) return 0;
      errno = endError;
      return -1;
    }
    ReadAnswer& answer = answers[next];
    if (answer.interrupted) {
      ++next;
      errno = EINTR;
      return -1;
    }
    // Like a pipe: what does not fit is left for the next read.
    std::size_t count = std::min(size, answer.bytes.size() - handedOfNext);
    std::memcpy(buffer, answer.bytes.data() + handedOfNext, count);
    delivered.append(answer.bytes, handedOfNext, count);
    handedOfNext += count;
    if (handedOfNext == answer.bytes.size()) {
      ++next;
      handedOfNext = 0;
    }
    return static_cast<ssize_t>(count);
  }
};

// No open descriptor has this number; reads of it are the script's.
constexpr int scriptedDescriptor = 1 << 24;
ReadScript* script = nullptr;

ReadScript scriptFrom(FuzzedDataProvider& data) {
  ReadScript made;
  if (data.ConsumeBool()) made.endError = EIO;
  while (data.remaining_bytes() > 0) {
    switch (data.ConsumeIntegralInRange(0, 5)) {
      case 0:
        made.answers.push_back({.bytes = {}, .interrupted = true});
        break;
      case 1: {
        // A run of one byte a few bytes either side of a whole number of
        // line buffers, where lines are cut.
        char byte = data.ConsumeIntegral<char>();
        auto buffers = data.ConsumeIntegralInRange<std::size_t>(0, 2);
        std::size_t length =
            buffers * LineInput::lineLimit + data.ConsumeIntegralInRange<std::size_t>(0, 8);
        made.answers.push_back({.bytes = std::string(std::max<std::size_t>(length, 5) - 4, byte)});
        break;
      }
      default: {
        auto length = data.ConsumeIntegralInRange<std::size_t>(1, 6000);
        std::string bytes = data.ConsumeBytesAsString(length);
        if (!bytes.empty()) made.answers.push_back({.bytes = std::move(bytes)});
      }
    }
  }
  return made;
}

// The stream as a console hands it out, said another way than the code
// says it: each pair CR LF is one line end, then so is each CR or LF left,
// and every line end is CR LF.
std::string withConsoleLineEnds(std::string stream) {
  auto replaceAll = [&stream](const std::string& from, const std::string& to) {
    std::string replaced;
    std::size_t start = 0;
    for (std::size_t found; (found = stream.find(from, start)) != std::string::npos;) {
      replaced.append(stream, start, found - start).append(to);
      start = found + from.size();
    }
    stream = replaced.append(stream, start);
  };
  replaceAll("\r\n", "\n");
  replaceAll("\r", "\n");
  replaceAll("\n", "\r\n");
  return stream;
}

}  // namespace

// The line input's own calls of read(2), redirected here by the linker
// (--wrap=read); every other descriptor is read as usual.
extern "C" ssize_t __real_read(int descriptor, void* buffer, std::size_t size);
extern "C" ssize_t __wrap_read(int descriptor, void* buffer, std::size_t size) {
  if (descriptor != scriptedDescriptor) return __real_read(descriptor, buffer, size);
  return script->read(static_cast<char*>(buffer), size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  std::vector<std::size_t> counts(data.ConsumeIntegralInRange<std::size_t>(1, 8));
  for (std::size_t& count : counts) {
    count = data.ConsumeIntegralInRange<std::size_t>(0, LineInput::lineLimit + 3);
  }
  // A call that asks for nothing hands out nothing: some call must ask.
  if (std::count(counts.begin(), counts.end(), 0u) == std::ssize(counts)) counts[0] = 1;
  ReadScript readScript = scriptFrom(data);
  script = &readScript;

  // Each call's storage ends where the allocation ends, so that a write
  // past it is caught; a call for nothing gives none.
  const std::size_t room = *std::max_element(counts.begin(), counts.end());
  auto storage = std::make_unique<char[]>(room);
  LineInput input(scriptedDescriptor);
  std::string handedOut;
  for (std::size_t call = 0;; ++call) {
    std::size_t count = counts[call % counts.size()];
    char* characters = count == 0 ? nullptr : storage.get() + room - count;
    std::fill_n(characters, count, '\x7f');
    std::size_t handed = 0;
    if (!input.read(characters, count, handed)) break;
    fuzzCheck(handed <= count, "more characters handed out than asked for");
    fuzzCheck(count == 0 || handed > 0, "a call that succeeds hands out nothing");
    std::string_view piece(characters, handed);
    std::size_t lineFeed = piece.find('\n');
    fuzzCheck(lineFeed == std::string_view::npos || lineFeed == handed - 1,
              "one call handed out characters past a line end");
    fuzzCheck(
        std::all_of(characters + handed, characters + count, [](char c) { return c == '\x7f'; }),
        "storage past what was handed out was written");
    handedOut.append(piece);
  }

  std::string expected = withConsoleLineEnds(readScript.delivered);
  if (readScript.endError == 0) {
    fuzzCheck(input.failure() == LineInput::endOfInput, "the end of input is not reported as such");
    fuzzCheck(handedOut == expected, "what was handed out is not the input with CR LF line ends");
    char character;
    std::size_t handed = 0;
    fuzzCheck(!input.read(&character, 1, handed), "a read after the end of input succeeds");
    fuzzCheck(readScript.readsAfterTheEnd == 0, "the descriptor is read again after its end");
  } else {
    fuzzCheck(input.failure() == readScript.endError, "a read error is reported with another code");
    fuzzCheck(expected.starts_with(handedOut),
              "what was handed out before an error is not the input");
  }
  script = nullptr;
  return 0;
}
