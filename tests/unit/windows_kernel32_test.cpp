// The real Kernel32 on Windows: each function found by name and called
// through its pointer with the platform's calling convention, and the ANSI
// code page conversion.
#include <gtest/gtest.h>
#include <io.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ansi_code_page.h"
#include "platform/kernel32.h"
#include "platform/windows_code_page.h"

namespace collay {
namespace {

TEST(WindowsKernel32, FindsEachFunctionByNameAndNothingElse) {
  for (const char* name : {"AllocConsole", "GetStdHandle", "WriteConsoleA", "ReadConsoleA",
                           "FreeConsole", "RtlMoveMemory"}) {
    EXPECT_NE(kernel32Library().findFunction(name), nullptr) << name;
  }
  EXPECT_EQ(kernel32Library().findFunction("NoSuchFunction"), nullptr);
}

TEST(WindowsKernel32, BoundFunctionsAreCalledWithTheirCallingConvention) {
  Kernel32 kernel32(kernel32Library());
  // A wrong calling convention leaves the stack off by the arguments' size
  // on every call; many calls in one frame make that show.
  unsigned char source[24];
  for (int n = 0; n < 24; ++n) source[n] = static_cast<unsigned char>(n);
  for (int round = 0; round < 1000; ++round) {
    unsigned char target[24] = {};
    kernel32.RtlMoveMemory(target, source, sizeof target);
    ASSERT_EQ(std::memcmp(target, source, sizeof target), 0) << "round " << round;
  }
  void* output = kernel32.GetStdHandle(win::STD_OUTPUT_HANDLE);
  EXPECT_EQ(output, reinterpret_cast<void*>(_get_osfhandle(1)));
}

TEST(WindowsCodePage, ConvertsTheListingTextBothWaysAndCutsToTheStorageGiven) {
  CodePage& ansi = ansiCodePage();
  char bytes[32];
  EXPECT_EQ(ansi.sizeOf(u"a2(11, 0): 11\r\n"), 15u);
  EXPECT_EQ(ansi.toBytes(u"a2(11, 0): 11\r\n", bytes, sizeof bytes), 15u);
  EXPECT_STREQ(bytes, "a2(11, 0): 11\r\n");
  EXPECT_EQ(ansi.toBytes(u"", bytes, sizeof bytes), 0u);
  EXPECT_STREQ(bytes, "");
  EXPECT_EQ(ansi.toBytes(u"abc", bytes, 3), 2u);
  EXPECT_STREQ(bytes, "ab");

  char16_t unit = u' ';
  EXPECT_EQ(ansi.fromBytes("\r", &unit, 1), 1u);
  EXPECT_EQ(unit, u'\r');
  EXPECT_EQ(ansi.fromBytes("xy", &unit, 1), 1u);
  EXPECT_EQ(unit, u'x');
}

// UTF-8 and a double-byte code page, whatever the system's own: characters
// of two to four bytes, cut whole, never written past the room given, and
// a lead byte alone read as a character rather than as nothing.
TEST(WindowsCodePage, ConvertsWholeCharactersOfUtf8AndOfADoubleByteCodePage) {
  WindowsCodePage utf8(65001);
  WindowsCodePage japanese(932);
  struct Case {
    WindowsCodePage& codePage;
    std::u16string_view text;
    std::string_view bytes;
  };
  for (const Case& c :
       {Case{utf8, u"\u00e9", "\xc3\xa9"}, Case{utf8, u"\u30c6", "\xe3\x83\x86"},
        Case{utf8, u"\U0001f600", "\xf0\x9f\x98\x80"}, Case{japanese, u"\u30c6", "\x83\x65"},
        Case{japanese, u"\u30c8", "\x83\x67"}}) {
    char bytes[8];
    EXPECT_EQ(c.codePage.sizeOf(c.text), c.bytes.size());
    ASSERT_EQ(c.codePage.toBytes(c.text, bytes, sizeof bytes), c.bytes.size());
    EXPECT_EQ(std::string_view(bytes), c.bytes);
    // One byte short: the character is left out whole, and nothing is
    // written past the room.
    std::memset(bytes, 'x', sizeof bytes);
    EXPECT_EQ(c.codePage.toBytes(c.text, bytes, c.bytes.size()), 0u);
    EXPECT_EQ(bytes[0], '\0');
    EXPECT_EQ(std::string_view(bytes + 1, sizeof bytes - 1), std::string(sizeof bytes - 1, 'x'));

    char16_t units[2] = {};
    EXPECT_EQ(c.codePage.fromBytes(c.bytes, units, 2), c.text.size());
    EXPECT_EQ(std::u16string_view(units, c.text.size()), c.text);
  }

  // Room for the NUL alone: not a question for the size, which Windows
  // would answer by writing nothing and the caller by writing past it.
  char tight[2] = {'x', 'x'};
  EXPECT_EQ(utf8.toBytes(u"\u00e9", tight, 1), 0u);
  EXPECT_EQ(tight[0], '\0');
  EXPECT_EQ(tight[1], 'x');

  // A lead byte alone is one character the code page cannot read: its
  // default character.
  struct Lone {
    WindowsCodePage& codePage;
    const char* lead;
    char16_t read;
  };
  for (const Lone& c : {Lone{japanese, "\x83", u'\u30fb'}, Lone{utf8, "\xe3", u'\ufffd'}}) {
    char16_t unit = u'\0';
    EXPECT_EQ(c.codePage.fromBytes(c.lead, &unit, 1), 1u);
    EXPECT_EQ(unit, c.read);
  }
}

}  // namespace
}  // namespace collay
