// The stand-in console's line input, fed from a file: what it hands out,
// one character per call, for each way a line can end, and a line longer
// than its buffer.
#include "platform/standin_line_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace collay {
namespace {

struct LineInputCase {
  const char* name;
  std::string input;
  std::string handedOut;
};

void PrintTo(const LineInputCase& run, std::ostream* out) {
  *out << run.name;
}

// Everything the line input hands out, one character per call, until a
// call fails at the end of input.
std::string readAll(const std::string& input) {
  std::FILE* file = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), file);
  std::fflush(file);
  std::rewind(file);
  LineInput lineInput(fileno(file));
  std::string all;
  for (;;) {
    char character;
    std::size_t handed = 0;
    if (!lineInput.read(&character, 1, handed)) break;
    EXPECT_EQ(handed, 1u) << "a call that succeeds hands out a character";
    all += character;
  }
  EXPECT_EQ(lineInput.failure(), LineInput::endOfInput);
  char character;
  std::size_t handed = 0;
  EXPECT_FALSE(lineInput.read(&character, 1, handed)) << "the end of input stays the end";
  std::fclose(file);
  return all;
}

class LineInputTest : public testing::TestWithParam<LineInputCase> {};

TEST_P(LineInputTest, HandsOutEveryLineEndAsCarriageReturnAndLineFeed) {
  EXPECT_EQ(readAll(GetParam().input), GetParam().handedOut);
}

// A line end whose two halves arrive in different reads is still one.
const std::string pairAcrossReads = std::string(4095, 'x') + "\r\n" + "y\n";
const std::string longLine = std::string(LineInput::lineLimit * 2 + 5, 'z') + "\n";

INSTANTIATE_TEST_SUITE_P(
    Inputs, LineInputTest,
    testing::Values(LineInputCase{"LineFeeds", "ab\n\nc\n", "ab\r\n\r\nc\r\n"},
                    LineInputCase{"CarriageReturns", "a\rb\r\r", "a\r\nb\r\n\r\n"},
                    LineInputCase{"Pairs", "a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n"},
                    LineInputCase{"LineFeedThenCarriageReturn", "a\n\r", "a\r\n\r\n"},
                    LineInputCase{"NoLineEndAtTheEnd", "abc", "abc"},
                    LineInputCase{"Nothing", "", ""},
                    LineInputCase{"PairAcrossReads", pairAcrossReads,
                                  std::string(4095, 'x') + "\r\ny\r\n"},
                    LineInputCase{"LineLongerThanTheBuffer", longLine,
                                  std::string(LineInput::lineLimit * 2 + 5, 'z') + "\r\n"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LineInput, AReadErrorFailsTheCallAndKeepsItsErrno) {
  LineInput closed(-1);
  char character;
  std::size_t handed = 0;
  EXPECT_FALSE(closed.read(&character, 1, handed));
  EXPECT_EQ(closed.failure(), EBADF);
}

}  // namespace
}  // namespace collay
