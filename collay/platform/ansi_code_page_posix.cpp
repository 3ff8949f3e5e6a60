// The stand-in's ANSI code page is Latin-1: the first 256 code points map
// to one byte each, and anything beyond becomes '?', the default character,
// as the Windows conversion does for characters its code page lacks.
#include <algorithm>

#include "ansi_code_page.h"

namespace collay {
namespace {

class Latin1 : public CodePage {
 public:
  std::size_t sizeOf(std::u16string_view text) override { return text.size(); }

  std::size_t toBytes(std::u16string_view text, char* bytes, std::size_t capacity) override {
    std::size_t count = std::min(text.size(), capacity - 1);
    for (std::size_t i = 0; i < count; ++i) {
      bytes[i] = text[i] < 0x100 ? static_cast<char>(text[i]) : '?';
    }
    bytes[count] = '\0';
    return count;
  }

  std::size_t fromBytes(std::string_view bytes, char16_t* text, std::size_t capacity) override {
    std::size_t count = std::min(bytes.size(), capacity);
    for (std::size_t i = 0; i < count; ++i) {
      text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
    }
    return count;
  }
};

constinit Latin1 latin1;

}  // namespace

CodePage& ansiCodePage() {
  return latin1;
}

}  // namespace collay
