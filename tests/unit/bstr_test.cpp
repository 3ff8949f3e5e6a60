// Bstr texts, their decimal conversions, and the checked arithmetic and
// fixed message texts that stand beside them in collay's run time.
#include "runtime/bstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "run_time_error_expectation.h"
#include "runtime/checked_arithmetic.h"
#include "runtime/fixed_text.h"

namespace collay {
namespace {

// Each UTF-16 code unit becomes one char, which reads right only for the ASCII texts these tests
// build.
std::string narrow(std::u16string_view text) {
  return std::string(text.begin(), text.end());
}

TEST(Bstr, ConcatenationMakesACountedText) {
  Bstr part(u"11, ");
  // The four parts are 3 + 4 + 1 + 3 units, so 11 characters and a prefix of 22 bytes.
  Bstr joined = Bstr(u"a2(") & part & decimalText(std::int16_t{1}) & u"): ";
  EXPECT_EQ(narrow(joined), "a2(11, 1): ");
  EXPECT_EQ(joined.length(), 11u);
  EXPECT_EQ(joined.byteLengthPrefix(), 22u);
  EXPECT_EQ(joined.view().data()[joined.length()], u'\0') << "a counted text still ends in NUL";
  EXPECT_EQ(narrow(part), "11, ") << "a right operand is left alone";
}

// Only a temporary can be extended: a named text on the left would have to
// be copied, once for every line of a listing.
template <typename Left>
concept Concatenable = requires(Left&& left) { std::forward<Left>(left) & u"x"; };
// Only a Bstr rvalue can be the left operand of &; an lvalue, const or not, must fail to compile.
static_assert(Concatenable<Bstr&&>);
static_assert(!Concatenable<Bstr&>);
static_assert(!Concatenable<const Bstr&>);

// A default-constructed Bstr and one made from an empty literal both concatenate like empty texts,
// and appending to them still gives a real text.
TEST(Bstr, EmptyTextsConcatenateToEmpty) {
  Bstr empty(u"");
  EXPECT_EQ((Bstr() & empty).length(), 0u);
  EXPECT_EQ((Bstr(u"") & u"").byteLengthPrefix(), 0u);
  EXPECT_EQ(narrow(Bstr() & u"\r\n"), "\r\n");
}

// After a move the source reads as empty with a null data pointer, and it can be assigned again.
TEST(Bstr, MovedFromTextReadsEmpty) {
  Bstr text(u"abc");
  Bstr taken = std::move(text);
  EXPECT_EQ(narrow(taken), "abc");
  EXPECT_EQ(text.length(), 0u);
  EXPECT_EQ(text.view().data(), nullptr) << "a move hands the storage over, it does not copy";
  text = std::move(taken);
  EXPECT_EQ(narrow(text), "abc");
  EXPECT_EQ(taken.length(), 0u);
}

// A listing built as `text = std::move(text) & ...` grows in place: its
// storage moves a handful of times, not once per line.
TEST(Bstr, ConcatenationOntoATemporaryExtendsItsStorageInPlace) {
  // Compares the storage pointer before and after each of 24 concatenations, so that growth one
  // line at a time shows up as more than four moves.
  Bstr text(u"");
  std::string expected;
  int storageMoves = 0;
  for (std::int16_t i = 0; i < 24; ++i) {
    const char16_t* before = text.view().data();
    text = std::move(text) & u"a1(" & decimalText(i) & u"): " & decimalText(i) & u"\r\n";
    storageMoves += text.view().data() != before;
    expected += "a1(" + std::to_string(i) + "): " + std::to_string(i) + "\r\n";
  }
  EXPECT_EQ(narrow(text), expected);
  EXPECT_EQ(text.byteLengthPrefix(), 2 * expected.size());
  EXPECT_EQ(text.view().data()[text.length()], u'\0');
  EXPECT_LE(storageMoves, 4);
}

// The first append reads "abc" from the text's own storage while that storage may grow, giving
// "abcabc"; the second doubles it again to 12 characters.
TEST(Bstr, ATextAppendedToItselfIsReadBeforeItsStorageMoves) {
  Bstr text(u"abc");
  text.append(text.view());
  text.append(text.view());
  EXPECT_EQ(narrow(text), "abcabcabcabc");
}

TEST(DecimalText, HasNoLeadingZerosOrSpaceAndSignsNegatives) {
  struct Case {
    std::int16_t value;
    const char* text;
  };
  // Includes both ends of the 16-bit range, and 255 for the unsigned byte.
  for (Case c : {Case{0, "0"}, Case{7, "7"}, Case{23, "23"}, Case{-1, "-1"}, Case{32767, "32767"},
                 Case{-32768, "-32768"}}) {
    EXPECT_EQ(narrow(decimalText(c.value)), c.text);
  }
  EXPECT_EQ(narrow(decimalText(std::uint8_t{0})), "0");
  EXPECT_EQ(narrow(decimalText(std::uint8_t{255})), "255");
}

// Hands the call, the word "overflow" and the expected description to the shared run-time error
// expectation.
template <typename Call>
void expectOverflow(Call call, const char* what) {
  testing::expectRunTimeError(call, "overflow", what);
}

TEST(CheckedArithmetic, RaisesOverflowAtTheFirstValuePastTheRange) {
  // The 16-bit increment allows up to 32767; the next step past it overflows.
  EXPECT_EQ(checkedIncrement(32766), 32767);
  EXPECT_EQ(checkedIncrement(-1), 0);
  expectOverflow([] { checkedIncrement(32767); }, "32767 + 1");

  constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(checkedAdd(23, 1), 24);
  EXPECT_EQ(checkedAdd(most - 1, 1), most);
  expectOverflow([] { checkedAdd(most, 1); }, "2147483647 + 1");
  expectOverflow([] { checkedAdd(least, -1); }, "-2147483648 - 1");

  // Converts into 16 bits (-32768 to 32767) and into a byte (0 to 255), with one value past each
  // end.
  EXPECT_EQ(checkedToInt16(-32768), -32768);
  expectOverflow([] { checkedToInt16(32768); }, "32768 as a 16-bit integer");
  expectOverflow([] { checkedToInt16(-32769); }, "-32769 as a 16-bit integer");
  EXPECT_EQ(checkedToByte(255), 255);
  expectOverflow([] { checkedToByte(256); }, "256 as a byte");
  expectOverflow([] { checkedToByte(-1); }, "-1 as a byte");
}

TEST(FixedText, CutsWhatDoesNotFitButALineAlwaysEnds) {
  // As the views show, a FixedText<8> holds 7 characters, so "collay: " loses its space; endLine
  // then gives up the last character for the line end.
  FixedText<8> text("collay: ");
  EXPECT_EQ(text.view(), "collay:");
  text.endLine();
  EXPECT_EQ(text.view(), "collay\n");
  // "abcdefg" fills the room, so the two-character "\r\n" replaces "fg".
  FixedText<8> crlf("a");
  crlf << "bcdefgh";
  crlf.endLine("\r\n");
  EXPECT_EQ(crlf.view(), "abcde\r\n");
  FixedText<8> room("ab");
  room.endLine();
  EXPECT_EQ(room.view(), "ab\n");
}

}  // namespace
}  // namespace collay
