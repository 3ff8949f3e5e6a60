/*
 * Keeps each text in one block obtained from allocation.h: a 32-bit byte count, the UTF-16
 * characters, then a NUL, with the object pointing just past the count. reserveText sizes the
 * block and setLength then writes the count and NUL, so every change passes through both.
 * Appending grows capacity geometrically, apart from the stored length. DecimalText writes digits
 * backwards into its own array.
 */
#include "bstr.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "allocation.h"

namespace collay {
namespace {

constexpr std::size_t prefixSize = sizeof(std::uint32_t);
// The least room a growing text is given, so that short texts grow once.
constexpr std::size_t leastGrowth = 64;

// Steps back from the characters to the start of the block, where the prefix lives.
unsigned char* blockOf(char16_t* characters) {
  return reinterpret_cast<unsigned char*>(characters) - prefixSize;
}

// Storage for `capacity` characters and a NUL, moved from `characters`
// (null for new storage); the caller sets the length.
char16_t* reserveText(char16_t* characters, std::size_t capacity) {
  void* old = characters == nullptr ? nullptr : blockOf(characters);
  // Room for the prefix, the characters and the NUL: 10 characters take 4 + 11 * 2 = 26 bytes.
  void* block = reallocateStorage(old, prefixSize + (capacity + 1) * sizeof(char16_t));
  return reinterpret_cast<char16_t*>(static_cast<unsigned char*>(block) + prefixSize);
}

void setLength(char16_t* characters, std::size_t length) {
  auto prefix = static_cast<std::uint32_t>(length * sizeof(char16_t));
  std::memcpy(blockOf(characters), &prefix, prefixSize);
  characters[length] = u'\0';
}

}  // namespace

Bstr::Bstr(std::u16string_view text)
    : characters_(reserveText(nullptr, text.size())), capacity_(text.size()) {
  // std::copy, unlike memcpy, is defined for the empty view of an absent text.
  std::copy(text.begin(), text.end(), characters_);
  setLength(characters_, text.size());
}

Bstr::~Bstr() {
  // A moved-from text holds null and owns nothing to free.
  if (characters_ != nullptr) freeStorage(blockOf(characters_));
}

Bstr::Bstr(Bstr&& other) noexcept
    : characters_(std::exchange(other.characters_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)) {}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
  // The old storage moves into a local and is freed on return.
  Bstr old(std::move(*this));
  characters_ = std::exchange(other.characters_, nullptr);
  capacity_ = std::exchange(other.capacity_, 0);
  return *this;
}

std::uint32_t Bstr::byteLengthPrefix() const {
  if (characters_ == nullptr) return 0;
  std::uint32_t prefix;
  std::memcpy(&prefix, blockOf(characters_), prefixSize);
  return prefix;
}

std::size_t Bstr::length() const {
  return byteLengthPrefix() / sizeof(char16_t);
}

void Bstr::append(std::u16string_view tail) {
  std::size_t length = this->length();
  std::size_t needed = length + tail.size();
  if (characters_ == nullptr || needed > capacity_) {
    // A tail taken from this very text moves with the storage.
    bool ownTail =
        characters_ != nullptr && tail.data() >= characters_ && tail.data() <= characters_ + length;
    std::size_t tailOffset = ownTail ? static_cast<std::size_t>(tail.data() - characters_) : 0;
    // Starting empty with a 5-character tail gives max(5, 0, 64) = 64; needing 70 next gives 128.
    capacity_ = std::max({needed, 2 * capacity_, leastGrowth});
    characters_ = reserveText(characters_, capacity_);
    if (ownTail) tail = {characters_ + tailOffset, tail.size()};
  }
  std::copy(tail.begin(), tail.end(), characters_ + length);
  setLength(characters_, needed);
}

Bstr operator&(Bstr&& left, std::u16string_view right) {
  left.append(right);
  return std::move(left);
}

DecimalText::DecimalText(std::int16_t value) {
  // The negation happens in int, so -32768 becomes magnitude 32768 without overflow.
  setDigits(value < 0, static_cast<unsigned>(value < 0 ? -value : value));
}

DecimalText::DecimalText(std::uint8_t value) {
  setDigits(false, value);
}

void DecimalText::setDigits(bool negative, unsigned magnitude) {
  do {
    // Digits fill from the right: 305 writes '5', '0', then '3'.
    digits_[--first_] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) digits_[--first_] = u'-';
}

}  // namespace collay
