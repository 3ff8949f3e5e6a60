// libFuzzer target: the stand-in's ANSI code page, Latin-1, both ways, each
// call given exactly the storage it is told of, so that a write past it is
// caught. Latin-1 is its own model: a code unit below 0x100 is the byte of
// that value and any other the default character '?'; a byte is the code
// unit of its value. A conversion cut short is the start of the whole one.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/ansi_code_page.h"

namespace {

using collay::CodePage;

std::string latin1Bytes(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) bytes += unit < 0x100 ? static_cast<char>(unit) : '?';
  return bytes;
}

void checkToBytes(CodePage& codePage, std::u16string_view text, std::size_t capacity) {
  std::size_t size = codePage.sizeOf(text);
  std::string whole = latin1Bytes(text);
  fuzzCheck(size == whole.size(), "sizeOf is not the size of the conversion");

  auto bytes = std::make_unique<char[]>(capacity);
  std::size_t length = codePage.toBytes(text, bytes.get(), capacity);
  fuzzCheck(length == std::min(whole.size(), capacity - 1),
            "toBytes did not fill the room it was given, or went past it");
  fuzzCheck(bytes[length] == '\0', "toBytes did not end the bytes with a NUL");
  fuzzCheck(std::string_view(bytes.get(), length) == std::string_view(whole).substr(0, length),
            "toBytes did not convert as Latin-1 does");
}

void checkFromBytes(CodePage& codePage, std::string_view bytes, std::size_t capacity) {
  auto text = std::make_unique<char16_t[]>(capacity);
  std::size_t length = codePage.fromBytes(bytes, text.get(), capacity);
  fuzzCheck(length == std::min(bytes.size(), capacity),
            "fromBytes did not fill the room it was given, or went past it");
  for (std::size_t i = 0; i < length; ++i) {
    fuzzCheck(text[i] == static_cast<unsigned char>(bytes[i]),
              "fromBytes did not convert as Latin-1 does");
  }
  // Every byte is a character of Latin-1: converted back, it is itself.
  auto back = std::make_unique<char[]>(length + 1);
  std::size_t backLength =
      codePage.toBytes(std::u16string_view(text.get(), length), back.get(), length + 1);
  fuzzCheck(std::string_view(back.get(), backLength) == bytes.substr(0, length),
            "bytes converted to text and back are not themselves");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  auto toBytesRoom = data.ConsumeIntegralInRange<std::size_t>(1, size / 2 + 2);
  auto fromBytesRoom = data.ConsumeIntegralInRange<std::size_t>(0, size + 1);
  std::string rest = data.ConsumeRemainingBytesAsString();
  std::u16string text;
  for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(rest[i]) |
                                  static_cast<unsigned char>(rest[i + 1]) << 8);
  }
  CodePage& codePage = collay::ansiCodePage();
  checkToBytes(codePage, text, toBytesRoom);
  checkFromBytes(codePage, rest, fromBytesRoom);
  return 0;
}
