/*
 * Converts between UTF-16 text and code-page bytes one character at a time: the shared toBytes and
 * fromBytes pass their input through each code page's encode or decode, keep only the whole
 * characters that fit, and append the call and its result to a record. sizeOf totals the encoded
 * bytes with no limit, so a test can compare it with what toBytes kept. The UTF-8 page encodes
 * full code points; the double-byte page covers ASCII and a small table.
 */
#include "fake_code_pages.h"

#include <cstring>
#include <utility>

namespace collay::testing {
namespace {

bool isHighSurrogate(char16_t unit) {
  return unit >= 0xd800 && unit < 0xdc00;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xdc00 && unit < 0xe000;
}

const std::pair<char16_t, const char*> doubleBytes[] = {
    {u'ア', "\x83\x41"}, {u'テ', "\x83\x65"}, {u'ト', "\x83\x67"}, {u'\u30fb', "\x81\x45"}};

// Bytes that begin a two-byte pair; any other byte stands alone.
bool isLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

}  // namespace

std::size_t RecordingCodePage::sizeOf(std::u16string_view text) {
  std::size_t size = 0;
  // Each pass drops the one or two code units that the character just encoded took.
  for (std::size_t units = 0; !text.empty(); text.remove_prefix(units)) {
    size += encode(text, units).size();
  }
  return size;
}

std::size_t RecordingCodePage::toBytes(std::u16string_view text, char* bytes,
                                       std::size_t capacity) {
  std::string result;
  std::u16string_view rest = text;
  for (std::size_t units = 0; !rest.empty(); rest.remove_prefix(units)) {
    std::string character = encode(rest, units);
    // One byte of capacity is held back for the null written after the copy.
    if (result.size() + character.size() > capacity - 1) break;  // cut at a whole character
    result += character;
  }
  std::memcpy(bytes, result.data(), result.size());
  bytes[result.size()] = '\0';
  toBytesCalls.push_back({std::u16string(text), capacity, result});
  return result.size();
}

std::size_t RecordingCodePage::fromBytes(std::string_view bytes, char16_t* text,
                                         std::size_t capacity) {
  std::u16string result;
  std::string_view rest = bytes;
  for (std::size_t taken = 0; !rest.empty(); rest.remove_prefix(taken)) {
    std::u16string character = decode(rest, taken);
    // Here the capacity counts code units with none kept for a terminator, and no terminator is
    // written.
    if (result.size() + character.size() > capacity) break;
    result += character;
  }
  std::copy(result.begin(), result.end(), text);
  fromBytesCalls.push_back({std::string(bytes), result});
  return result.size();
}

std::string Utf8CodePage::encode(std::u16string_view text, std::size_t& units) const {
  char32_t code = text[0];
  units = 1;
  if (isHighSurrogate(text[0]) && text.size() > 1 && isLowSurrogate(text[1])) {
    // Combines the pair into one code point: 0xd800 then 0xdc00 gives 0x10000.
    code = 0x10000 + ((code - 0xd800) << 10) + (text[1] - 0xdc00);
    units = 2;
  } else if (isHighSurrogate(text[0]) || isLowSurrogate(text[0])) {
    code = 0xfffd;
  }
  std::string bytes;
  auto add = [&](char32_t byte) { bytes += static_cast<char>(byte); };
  // é, U+00E9, is below 0x800, so it becomes 0xc0 | 3 = 0xc3 and then 0x80 | 0x29 = 0xa9.
  if (code < 0x80) {
    add(code);
  } else if (code < 0x800) {
    add(0xc0 | code >> 6);
    add(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    add(0xe0 | code >> 12);
    add(0x80 | ((code >> 6) & 0x3f));
    add(0x80 | (code & 0x3f));
  } else {
    add(0xf0 | code >> 18);
    add(0x80 | ((code >> 12) & 0x3f));
    add(0x80 | ((code >> 6) & 0x3f));
    add(0x80 | (code & 0x3f));
  }
  return bytes;
}

// A byte that starts no complete sequence stands for U+FFFD on its own.
std::u16string Utf8CodePage::decode(std::string_view bytes, std::size_t& taken) const {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  std::size_t length = byte(0) < 0x80    ? 1
                       : byte(0) >= 0xf0 ? 4
                       : byte(0) >= 0xe0 ? 3
                       : byte(0) >= 0xc0 ? 2
                                         : 0;
  bool complete = length != 0 && bytes.size() >= length;
  for (std::size_t i = 1; complete && i < length; ++i) complete = (byte(i) & 0xc0) == 0x80;
  // A malformed or short sequence takes only its first byte, so any non-ASCII byte handed over
  // alone, as the pause reads them, decodes to U+FFFD.
  taken = complete ? length : 1;
  if (!complete) return u"\ufffd";
  if (length == 1) return std::u16string(1, byte(0));
  // 0x7f >> length keeps the lead byte's payload bits: 0x1f, 0x0f or 0x07 for two, three or four
  // bytes; each continuation byte then adds six bits.
  char32_t code = byte(0) & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) code = code << 6 | (byte(i) & 0x3f);
  if (code < 0x10000) return std::u16string(1, static_cast<char16_t>(code));
  code -= 0x10000;
  return {static_cast<char16_t>(0xd800 + (code >> 10)),
          static_cast<char16_t>(0xdc00 + (code & 0x3ff))};
}

std::string DoubleByteCodePage::encode(std::u16string_view text, std::size_t& units) const {
  // A surrogate pair is taken whole, but since it is neither ASCII nor in the table it comes out
  // as one question mark.
  units = isHighSurrogate(text[0]) && text.size() > 1 && isLowSurrogate(text[1]) ? 2 : 1;
  if (text[0] < 0x80) return std::string(1, static_cast<char>(text[0]));
  for (const auto& [character, bytes] : doubleBytes) {
    if (text[0] == character) return bytes;
  }
  return "?";
}

// A lead byte alone, or a pair the table lacks, stands for the default
// character.
std::u16string DoubleByteCodePage::decode(std::string_view bytes, std::size_t& taken) const {
  auto first = static_cast<unsigned char>(bytes[0]);
  // A lead byte takes the next byte along only when there is one; alone it matches no pair in the
  // table and falls to the default character.
  taken = isLeadByte(first) && bytes.size() > 1 ? 2 : 1;
  if (first < 0x80) return std::u16string(1, first);
  for (const auto& [character, pair] : doubleBytes) {
    if (bytes.substr(0, taken) == pair) return std::u16string(1, character);
  }
  return std::u16string(1, defaultCharacter);
}

}  // namespace collay::testing
