// Conversion between UTF-16 text and a code page, the form the console's A
// functions read and write. The caller gives the storage, and a conversion
// never writes past it nor asks Windows for a size it did not mean to.
#pragma once

#include <cstddef>
#include <string_view>

namespace collay {

class CodePage {
 public:
  // The most bytes one character takes in any code page (UTF-8's four).
  static constexpr std::size_t longestCharacter = 4;

  // Bytes that `text` takes in the code page, without a terminating NUL.
  virtual std::size_t sizeOf(std::u16string_view text) = 0;

  // `text` converted into `bytes` and NUL-terminated, cut at a whole
  // character to `capacity` - 1 bytes (`capacity` is at least 1). A
  // character the code page lacks becomes its default character. Returns
  // the number of bytes before the NUL.
  virtual std::size_t toBytes(std::u16string_view text, char* bytes, std::size_t capacity) = 0;

  // `bytes` converted into `text`, cut to `capacity` code units. Bytes that
  // form no character (a lead byte alone) become the code page's default
  // character, never nothing. Returns the number of code units written.
  virtual std::size_t fromBytes(std::string_view bytes, char16_t* text, std::size_t capacity) = 0;

 protected:
  // A code page is never deleted through this interface.
  ~CodePage() = default;
};

// The system's ANSI code page, which WriteConsoleA and ReadConsoleA use.
CodePage& ansiCodePage();

}  // namespace collay
