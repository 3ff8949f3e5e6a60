// A Windows code page, converted by Windows itself: the system's ANSI code
// page for the console, or any other by its number.
#pragma once

#include "ansi_code_page.h"

namespace collay {

class WindowsCodePage final : public CodePage {
 public:
  // 0 is CP_ACP, the system's ANSI code page.
  explicit constexpr WindowsCodePage(unsigned identifier) : identifier_(identifier) {}

  std::size_t sizeOf(std::u16string_view text) override;
  std::size_t toBytes(std::u16string_view text, char* bytes, std::size_t capacity) override;
  std::size_t fromBytes(std::string_view bytes, char16_t* text, std::size_t capacity) override;

 private:
  unsigned identifier_;
};

}  // namespace collay
