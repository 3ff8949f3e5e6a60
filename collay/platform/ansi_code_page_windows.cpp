// The system's ANSI code page (CP_ACP), converted by Windows itself.
// Windows converts nothing into storage too small for the whole text; the
// cutting that callers are promised is done here, a character at a time
// (the program only ever cuts its one-character pause buffer).
#include <windows.h>

#include "ansi_code_page.h"

namespace collay {
namespace {

const wchar_t* wide(std::u16string_view text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

int units(std::u16string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace

std::size_t ansiCodePageSize(std::u16string_view text) {
  if (text.empty()) return 0;
  return static_cast<std::size_t>(
      WideCharToMultiByte(CP_ACP, 0, wide(text), units(text), nullptr, 0, nullptr, nullptr));
}

std::size_t toAnsiCodePage(std::u16string_view text, char* bytes, std::size_t capacity) {
  int count = 0;
  while (!text.empty() && count == 0) {
    count = WideCharToMultiByte(CP_ACP, 0, wide(text), units(text), bytes,
                                static_cast<int>(capacity - 1), nullptr, nullptr);
    if (count == 0) text.remove_suffix(1);
  }
  bytes[count] = '\0';
  return static_cast<std::size_t>(count);
}

std::size_t fromAnsiCodePage(std::string_view bytes, char16_t* text, std::size_t capacity) {
  int count = 0;
  while (!bytes.empty() && count == 0) {
    count = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                reinterpret_cast<wchar_t*>(text), static_cast<int>(capacity));
    if (count == 0) bytes.remove_suffix(1);
  }
  return static_cast<std::size_t>(count);
}

}  // namespace collay
