// Code pages for the console tests, converting as Windows does for UTF-8
// (65001) and for a double-byte code page such as 932: whole characters
// only, cut to the room given, a default character for what cannot be
// converted. Each records what it was asked to convert.
#pragma once

#include <string>
#include <vector>

#include "platform/ansi_code_page.h"

namespace collay::testing {

class RecordingCodePage : public CodePage {
 public:
  struct ToBytes {
    std::u16string text;
    std::size_t capacity;
    std::string result;
  };
  struct FromBytes {
    std::string bytes;
    std::u16string result;
  };

  std::size_t sizeOf(std::u16string_view text) override;
  std::size_t toBytes(std::u16string_view text, char* bytes, std::size_t capacity) override;
  std::size_t fromBytes(std::string_view bytes, char16_t* text, std::size_t capacity) override;

  std::vector<ToBytes> toBytesCalls;
  std::vector<FromBytes> fromBytesCalls;

 protected:
  ~RecordingCodePage() = default;
  // One character in the code page; `units` says how many code units of
  // `text` it took.
  virtual std::string encode(std::u16string_view text, std::size_t& units) const = 0;
  // The character the bytes at the start of `bytes` stand for; `taken` says
  // how many bytes that was.
  virtual std::u16string decode(std::string_view bytes, std::size_t& taken) const = 0;
};

class Utf8CodePage final : public RecordingCodePage {
 protected:
  std::string encode(std::u16string_view text, std::size_t& units) const override;
  std::u16string decode(std::string_view bytes, std::size_t& taken) const override;
};

// ASCII in one byte, and ア, テ, ト and ・ in two, as in code page 932.
class DoubleByteCodePage final : public RecordingCodePage {
 public:
  static constexpr char16_t defaultCharacter = u'\u30fb';  // ・

 protected:
  std::string encode(std::u16string_view text, std::size_t& units) const override;
  std::u16string decode(std::string_view bytes, std::size_t& taken) const override;
};

}  // namespace collay::testing
