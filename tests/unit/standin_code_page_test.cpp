// The stand-in's code page, Latin-1: one byte per character below U+0100,
// '?' for any other, and a cut at the room given.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/ansi_code_page.h"

namespace collay {
namespace {

// Calls into the code page as collay makes them. collay is built without
// RTTI, against which the sanitizers would check a virtual call made here.
[[gnu::no_sanitize("vptr")]] std::size_t sizeOf(std::u16string_view text) {
  return ansiCodePage().sizeOf(text);
}
[[gnu::no_sanitize("vptr")]] std::size_t toBytes(std::u16string_view text, char* bytes,
                                                 std::size_t capacity) {
  return ansiCodePage().toBytes(text, bytes, capacity);
}
[[gnu::no_sanitize("vptr")]] std::size_t fromBytes(std::string_view bytes, char16_t* text,
                                                   std::size_t capacity) {
  return ansiCodePage().fromBytes(bytes, text, capacity);
}

struct ToBytesCase {
  const char* name;
  std::u16string text;
  std::size_t capacity;
  std::string bytes;
};

void PrintTo(const ToBytesCase& c, std::ostream* out) {
  *out << c.name;
}

class StandinCodePageToBytes : public testing::TestWithParam<ToBytesCase> {};

TEST_P(StandinCodePageToBytes, GivesOneByteACharacterCutToTheRoomAndEndsWithNul) {
  const ToBytesCase& c = GetParam();
  char bytes[17];  // one past the most room a case gives
  std::memset(bytes, 'x', sizeof bytes);
  EXPECT_EQ(sizeOf(c.text), c.text.size());
  std::size_t count = toBytes(c.text, bytes, c.capacity);
  EXPECT_EQ(std::string(bytes, count), c.bytes);
  EXPECT_EQ(bytes[count], '\0');
  EXPECT_EQ(bytes[c.capacity], 'x') << "wrote past the room given";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StandinCodePageToBytes,
    testing::Values(ToBytesCase{"Ascii", u"a2(0, 1)\r\n", 16, "a2(0, 1)\r\n"},
                    ToBytesCase{"UpperHalfOfLatin1", u"caf\u00e9\u00ff", 16, "caf\xe9\xff"},
                    ToBytesCase{"BeyondLatin1IsTheDefault", u"\u0100\u20ac\u30c6", 16, "???"},
                    ToBytesCase{"CutToTheRoom", u"abcdef", 4, "abc"},
                    ToBytesCase{"RoomForTheNulAlone", u"abc", 1, ""}),
    [](const auto& run) { return std::string(run.param.name); });

TEST(StandinCodePageFromBytes, EveryByteIsTheCharacterOfItsValueCutToTheRoom) {
  char16_t text[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(fromBytes("\r\xe9\xff", text, 4), 3u);
  EXPECT_EQ(std::u16string(text, 3), u"\r\u00e9\u00ff");
  text[2] = u'x';
  EXPECT_EQ(fromBytes("abc", text, 2), 2u);
  EXPECT_EQ(std::u16string(text, 3), u"abx") << "wrote past the room given";
}

}  // namespace
}  // namespace collay
