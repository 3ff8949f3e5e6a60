// ConsoleIo against a fake Kernel32: each call and its arguments, the pause
// that ends only on a carriage return, and binding each function once.
#include "console_io.h"

#include <gtest/gtest.h>

#include "fake_code_pages.h"
#include "fake_kernel32.h"
#include "run_time_error_expectation.h"

namespace collay {
namespace {

using Calls = std::vector<std::string>;

class ConsoleIoTest : public ::testing::Test {
 protected:
  testing::FakeKernel32 fake;
  Kernel32 kernel32{fake};
  ConsoleIo console{kernel32};

  int readsMade() const {
    int reads = 0;
    for (const std::string& call : fake.calls) reads += call.starts_with("ReadConsoleA");
    return reads;
  }
};

TEST_F(ConsoleIoTest, OpenAndCloseMakeAndGiveUpTheConsole) {
  console.open();
  console.close();
  EXPECT_EQ(fake.calls, (Calls{"AllocConsole()", "FreeConsole()"}));
}

TEST_F(ConsoleIoTest, WriteFetchesTheOutputHandleAndWritesTheWholeTextInOneCall) {
  console.writeText(Bstr(u"a1(0): 0\r\n"));
  console.writeText(Bstr(u"\r\n"));
  EXPECT_EQ(fake.calls, (Calls{"GetStdHandle(-11)", "WriteConsoleA(output, 10, count 0, null)",
                               "GetStdHandle(-11)", "WriteConsoleA(output, 2, count 0, null)"}));
  EXPECT_EQ(fake.written, (Calls{"a1(0): 0\r\n", "\r\n"}));
  EXPECT_FALSE(console.writeFailure());
}

TEST_F(ConsoleIoTest, EnterAloneEndsThePauseWithOneRead) {
  fake.input = "\r\n";
  console.waitForCarriageReturn();
  EXPECT_EQ(fake.calls, (Calls{"GetStdHandle(-10)", "ReadConsoleA(input, 1, count 0, null)"}));
  EXPECT_EQ(fake.input, "\n");
}

TEST_F(ConsoleIoTest, ThreeCharactersAndEnterTakeFourReadsAndLeaveTheLineFeed) {
  fake.input = "abc\r\n";
  console.waitForCarriageReturn();
  EXPECT_EQ(readsMade(), 4);
  EXPECT_EQ(fake.input, "\n");

  // The next pause reads that line feed first and keeps waiting.
  fake.input += "x\r\n";
  fake.calls.clear();
  console.waitForCarriageReturn();
  EXPECT_EQ(readsMade(), 3);
  EXPECT_EQ(fake.input, "\n");
  Calls pass = {"GetStdHandle(-10)", "ReadConsoleA(input, 1, count 0, null)"};
  EXPECT_EQ(fake.calls, (Calls{pass[0], pass[1], pass[0], pass[1], pass[0], pass[1]}))
      << "every pass fetches the input handle anew and resets the count";
}

TEST_F(ConsoleIoTest, EndOfInputOrAFailedReadEndsThePause) {
  fake.input = "ab";  // the line never ends: the read after it meets the end
  console.waitForCarriageReturn();
  EXPECT_EQ(readsMade(), 3);

  fake.readsFail = true;
  fake.calls.clear();
  console.waitForCarriageReturn();
  EXPECT_EQ(readsMade(), 1);
}

// A console hands out a character wider than the one byte asked for as a
// successful read of nothing; the input has not ended, so the pause reads
// on. The pause after one that a carriage return ended starts with that
// carriage return still in its buffer, and must not take it for its own.
TEST_F(ConsoleIoTest, ReadThatDeliversNothingIsReadAgain) {
  fake.input = "\r";
  console.waitForCarriageReturn();
  ASSERT_EQ(readsMade(), 1);

  fake.calls.clear();
  fake.emptyReadsAt = {1, 2};
  fake.input = "\r\n";
  console.waitForCarriageReturn();
  EXPECT_EQ(readsMade(), 3);
  EXPECT_EQ(fake.input, "\n");
}

// A console whose reads succeed with nothing, forever: the pause gives up
// after a bounded run of them instead of spinning, and a character read in
// between starts the count again.
TEST_F(ConsoleIoTest, ConsoleThatDeliversNothingEndsThePauseAfterABoundedRun) {
  fake.readsDeliverNothing = true;
  console.waitForCarriageReturn();
  EXPECT_EQ(fake.readsMade, ConsoleIo::emptyReadsEndingAPause);

  fake.readsDeliverNothing = false;
  fake.readsMade = 0;
  for (int read = 0; read < ConsoleIo::emptyReadsEndingAPause - 1; ++read) {
    fake.emptyReadsAt.insert(read);
    fake.emptyReadsAt.insert(ConsoleIo::emptyReadsEndingAPause + read);
  }
  fake.input = "x\r\n";
  console.waitForCarriageReturn();
  EXPECT_EQ(fake.readsMade, 2 * ConsoleIo::emptyReadsEndingAPause)
      << "a character between two runs of empty reads that each fall one short";
  EXPECT_EQ(fake.input, "\n") << "the pause ended on its carriage return";
}

TEST_F(ConsoleIoTest, EachFunctionIsBoundByNameOnce) {
  console.open();
  for (int block = 0; block < 3; ++block) {
    fake.input = "\r\n";
    console.writeText(Bstr(u"x"));
    console.waitForCarriageReturn();
  }
  console.close();
  EXPECT_EQ(fake.lookups, (std::map<std::string, int>{{"AllocConsole", 1},
                                                      {"FreeConsole", 1},
                                                      {"GetStdHandle", 1},
                                                      {"ReadConsoleA", 1},
                                                      {"WriteConsoleA", 1}}));
}

// The failure is told at once, on one line of standard error, and once:
// a later write that fails too adds nothing.
TEST_F(ConsoleIoTest, FailedWriteIsRememberedAndLaterWritesStillGoOut) {
  ::testing::internal::CaptureStderr();
  fake.writesFail = true;
  console.writeText(Bstr(u"one"));
  fake.writesFail = false;
  console.writeText(Bstr(u"two"));
  fake.writesFail = true;
  console.writeText(Bstr(u"three"));
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(fake.written, (Calls{"one", "two", "three"}));
  ASSERT_NE(console.writeFailure(), nullptr);
  EXPECT_STREQ(console.writeFailure(), "the fake console refused");
  // The capture is read back as text: a Windows line end reads as "\n" too.
  EXPECT_EQ(told, "collay: cannot write to the console: the fake console refused\n");
}

TEST_F(ConsoleIoTest, FunctionMissingFromTheLibraryIsARunTimeErrorNamingIt) {
  fake.missing = {"ReadConsoleA"};
  testing::expectRunTimeError([&] { console.waitForCarriageReturn(); },
                              "function not found in Kernel32: ReadConsoleA");
}

// The console's A functions take and give bytes of a code page in which a
// character may take up to four bytes.
class ConsoleIoInCodePage : public ::testing::Test {
 protected:
  testing::FakeKernel32 fake;
  Kernel32 kernel32{fake};
  testing::Utf8CodePage utf8;
  testing::DoubleByteCodePage doubleByte;

  // Every conversion of the pause buffer had room for its whole character,
  // and each read byte was converted back alone: one per read, in order.
  void expectWholeCharactersAndOneByteViews(testing::RecordingCodePage& codePage,
                                            const std::string& bytesRead) {
    for (const auto& call : codePage.toBytesCalls) {
      EXPECT_EQ(call.result.size(), codePage.sizeOf(call.text))
          << "the pause buffer's character was cut, in room for " << call.capacity - 1;
    }
    ASSERT_EQ(codePage.fromBytesCalls.size(), bytesRead.size());
    for (std::size_t i = 0; i < bytesRead.size(); ++i) {
      EXPECT_EQ(codePage.fromBytesCalls[i].bytes, bytesRead.substr(i, 1)) << "read " << i;
    }
  }
};

TEST_F(ConsoleIoInCodePage, WriteGivesTheConsoleTheBytesTheConversionMade) {
  ConsoleIo console(kernel32, utf8);
  console.writeText(Bstr(u"\u00e9 \u30a2\r\n"));  // é ア: 2, 1 and 3 bytes
  EXPECT_EQ(fake.calls.back(), "WriteConsoleA(output, 8, count 0, null)");
  EXPECT_EQ(fake.written, (Calls{"\xc3\xa9 \xe3\x82\xa2\r\n"}));
}

TEST_F(ConsoleIoInCodePage, Utf8CharacterTypedAtAPauseIsReadAByteAtATime) {
  ConsoleIo console(kernel32, utf8);
  fake.input = "\xe3\x83\x86\r\n";  // テ, then Enter
  console.waitForCarriageReturn();
  EXPECT_EQ(fake.input, "\n");
  expectWholeCharactersAndOneByteViews(utf8, "\xe3\x83\x86\r");
  // A byte that is part of a character reads as the default character,
  // which then takes three bytes in the pause's byte buffer.
  EXPECT_EQ(utf8.fromBytesCalls[0].result, u"\ufffd");
  EXPECT_EQ(utf8.toBytesCalls.back().result, "\xef\xbf\xbd");
}

TEST_F(ConsoleIoInCodePage, LeadByteAloneBecomesTheDefaultCharacterNotNothing) {
  ConsoleIo console(kernel32, doubleByte);
  fake.input = "\x83\x65\r\n";  // テ in two bytes, then Enter
  console.waitForCarriageReturn();
  EXPECT_EQ(fake.input, "\n");
  expectWholeCharactersAndOneByteViews(doubleByte, "\x83\x65\r");
  ASSERT_EQ(doubleByte.fromBytesCalls.size(), 3u);
  EXPECT_EQ(doubleByte.fromBytesCalls[0].result, u"\u30fb");
  EXPECT_EQ(doubleByte.fromBytesCalls[1].result, u"e");
  ASSERT_EQ(doubleByte.toBytesCalls.size(), 3u);
  EXPECT_EQ(doubleByte.toBytesCalls[1].result, "\x81\x45") << "the default character, in full";
}

TEST_F(ConsoleIoInCodePage, WideCharacterHandedOutAsNothingEndsNoPause) {
  ConsoleIo console(kernel32, doubleByte);
  fake.emptyReadsAt = {0};  // テ, too wide for the byte asked for
  fake.input = "\r\n";
  console.waitForCarriageReturn();
  EXPECT_EQ(fake.readsMade, 2);
  fake.input += "\r\n";
  console.waitForCarriageReturn();
  EXPECT_EQ(fake.readsMade, 4) << "the second pause took its own Enter";
}

}  // namespace
}  // namespace collay
