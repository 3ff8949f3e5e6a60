// Conversion between UTF-16 text and the system's ANSI code page, which the
// console's A functions read and write. The caller gives the storage.
#pragma once

#include <cstddef>
#include <string_view>

namespace collay {

// Bytes that `text` takes in the code page, without a terminating NUL.
std::size_t ansiCodePageSize(std::u16string_view text);

// `text` converted into `bytes` and NUL-terminated, cut to `capacity` - 1
// bytes; returns the number of bytes before the NUL.
std::size_t toAnsiCodePage(std::u16string_view text, char* bytes, std::size_t capacity);

// `bytes` converted into `text`, cut to `capacity` code units; returns the
// number of code units written.
std::size_t fromAnsiCodePage(std::string_view bytes, char16_t* text, std::size_t capacity);

}  // namespace collay
