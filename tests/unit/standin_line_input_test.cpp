// The stand-in console's line input, fed from a file: what it hands out,
// one character per call, for each way a line can end, and a line longer
// than its buffer.
#include "platform/standin_line_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

TEST_P(LineInputTest, HandsOutCrLf) {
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

// Linear time on a long line, by count rather than by clock: the file
// offset says how many bytes the line input has fetched. Each byte of the
// input is fetched once, none again, and never more than its read-ahead and
// its line buffer beyond what it has handed out.
TEST(LineInput, LongLineFetchesEachInputByteOnceAndStaysCloseBehind) {
  const std::size_t lineLength = LineInput::lineLimit * 64 + 5;
  const std::string input = std::string(lineLength, 'z') + "\n\n";
  std::FILE* file = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), file);
  std::fflush(file);
  std::rewind(file);
  LineInput lineInput(fileno(file));
  const std::size_t readAhead = 4096;
  std::size_t handedOut = 0;
  std::size_t furthestAhead = 0;
  char characters[LineInput::lineLimit + 2];
  for (;;) {
    std::size_t handed = 0;
    if (!lineInput.read(characters, sizeof characters, handed)) {
      ASSERT_EQ(lineInput.failure(), LineInput::endOfInput);
      break;
    }
    handedOut += handed;
    auto fetched = static_cast<std::size_t>(lseek(fileno(file), 0, SEEK_CUR));
    if (fetched > handedOut) furthestAhead = std::max(furthestAhead, fetched - handedOut);
  }
  auto fetched = static_cast<std::size_t>(lseek(fileno(file), 0, SEEK_CUR));
  std::fclose(file);
  EXPECT_EQ(handedOut, lineLength + 4) << "the line and two line ends, each as CR LF";
  EXPECT_EQ(fetched, input.size()) << "bytes fetched for " << input.size() << " bytes of input";
  EXPECT_LE(furthestAhead, readAhead + LineInput::lineLimit);
}

// As read(2) allows: a call that asks for nothing may give no storage. It
// hands out nothing, and the line it waited for is handed out next.
TEST(LineInput, ACallForNoCharactersNeedsNoStorageAndLosesNothing) {
  std::FILE* file = std::tmpfile();
  std::fputs("ab\n", file);
  std::fflush(file);
  std::rewind(file);
  LineInput lineInput(fileno(file));
  std::size_t handed = 1;
  EXPECT_TRUE(lineInput.read(nullptr, 0, handed));
  EXPECT_EQ(handed, 0u);
  char characters[8];
  ASSERT_TRUE(lineInput.read(characters, sizeof characters, handed));
  EXPECT_EQ(std::string(characters, handed), "ab\r\n");
  std::fclose(file);
}

TEST(LineInput, AReadErrorFailsTheCallAndKeepsItsErrno) {
  LineInput closed(-1);
  char character;
  std::size_t handed = 0;
  EXPECT_FALSE(closed.read(&character, 1, handed));
  EXPECT_EQ(closed.failure(), EBADF);
}

}  // namespace
}  // namespace collay
