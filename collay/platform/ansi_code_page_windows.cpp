// Windows converts nothing into storage too small for the whole text, and
// reads a room of 0 as a question for the size: the cutting that callers
// are promised is done here, a character at a time, and a room of 0 is
// never passed on.
#include <windows.h>

#include "windows_code_page.h"

namespace collay {
namespace {

const wchar_t* wide(std::u16string_view text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

int units(std::u16string_view text) {
  return static_cast<int>(text.size());
}

// The last character off the end: both halves of a surrogate pair.
void dropLastCharacter(std::u16string_view& text) {
  bool pair =
      text.size() >= 2 && IS_LOW_SURROGATE(text.back()) && IS_HIGH_SURROGATE(text[text.size() - 2]);
  text.remove_suffix(pair ? 2 : 1);
}

constinit WindowsCodePage systemAnsiCodePage(CP_ACP);

}  // namespace

std::size_t WindowsCodePage::sizeOf(std::u16string_view text) {
  if (text.empty()) return 0;
  return static_cast<std::size_t>(
      WideCharToMultiByte(identifier_, 0, wide(text), units(text), nullptr, 0, nullptr, nullptr));
}

std::size_t WindowsCodePage::toBytes(std::u16string_view text, char* bytes, std::size_t capacity) {
  int room = static_cast<int>(capacity - 1);
  int count = 0;
  // A character the code page lacks becomes its default character (flags
  // 0), so a conversion fails only for want of room.
  while (!text.empty() && room > 0 && count == 0) {
    count =
        WideCharToMultiByte(identifier_, 0, wide(text), units(text), bytes, room, nullptr, nullptr);
    if (count == 0) dropLastCharacter(text);
  }
  bytes[count] = '\0';
  return static_cast<std::size_t>(count);
}

std::size_t WindowsCodePage::fromBytes(std::string_view bytes, char16_t* text,
                                       std::size_t capacity) {
  if (bytes.empty() || capacity == 0) return 0;
  std::string_view taken = bytes;
  int count = 0;
  while (!taken.empty() && count == 0) {
    count = MultiByteToWideChar(identifier_, 0, taken.data(), static_cast<int>(taken.size()),
                                reinterpret_cast<wchar_t*>(text), static_cast<int>(capacity));
    if (count == 0) taken.remove_suffix(1);
  }
  if (count > 0) return static_cast<std::size_t>(count);
  // Bytes that Windows turns into nothing at all, such as a lead byte
  // alone on some versions, are one character it cannot read.
  CPINFOEXW info;
  text[0] =
      GetCPInfoExW(identifier_, 0, &info) ? static_cast<char16_t>(info.UnicodeDefaultChar) : u'?';
  return 1;
}

CodePage& ansiCodePage() {
  return systemAnsiCodePage;
}

}  // namespace collay
