// Bstr: a counted UTF-16 text. The characters are preceded by a 32-bit
// prefix holding their length in bytes and followed by a NUL, the way
// Automation keeps its texts.
//
// Concatenation has the effect of appending: its left operand is a
// temporary, which nobody can look at again, and is extended in place, its
// storage growing by doubling. A listing built line by line, as
// `text = std::move(text) & ...`, so costs a handful of allocations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace collay {

class Bstr {
 public:
  Bstr() = default;  // no storage; reads as the empty text
  explicit Bstr(std::u16string_view text);
  ~Bstr();
  Bstr(Bstr&& other) noexcept;
  Bstr& operator=(Bstr&& other) noexcept;
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;

  std::u16string_view view() const { return {characters_, length()}; }
  operator std::u16string_view() const { return view(); }
  std::size_t length() const;
  // The length prefix as stored: the number of bytes of the characters.
  std::uint32_t byteLengthPrefix() const;

  // `tail` after the characters, in the same storage while it has room.
  void append(std::u16string_view tail);

 private:
  char16_t* characters_ = nullptr;  // just after the length prefix
  std::size_t capacity_ = 0;        // characters the storage has room for
};

// `left` followed by `right`, in the storage of `left`.
Bstr operator&(Bstr&& left, std::u16string_view right);
// A text that is not a temporary would be copied whole for every line, so
// that a forgotten std::move made the listing quadratic: it does not
// compile.
Bstr operator&(const Bstr& left, std::u16string_view right) = delete;

// An integer in decimal: digits with no leading zeros or space, a minus
// sign for negatives. Short enough to keep its characters in itself.
class DecimalText {
 public:
  explicit DecimalText(std::int16_t value);
  explicit DecimalText(std::uint8_t value);

  std::u16string_view view() const { return {digits_ + first_, capacity - first_}; }
  operator std::u16string_view() const { return view(); }

 private:
  static constexpr std::size_t capacity = 6;  // "-32768"

  void setDigits(bool negative, unsigned magnitude);

  char16_t digits_[capacity] = {};  // right-aligned
  std::size_t first_ = capacity;
};

inline DecimalText decimalText(std::int16_t value) {
  return DecimalText(value);
}
inline DecimalText decimalText(std::uint8_t value) {
  return DecimalText(value);
}

}  // namespace collay
