// A short text built in place in fixed storage, for messages: parts are
// appended, and what does not fit is cut. No allocation, so it serves even
// when the heap has run out.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace collay {

template <std::size_t Capacity>
class FixedText {
 public:
  FixedText() = default;
  explicit FixedText(std::string_view text) { *this << text; }

  FixedText& operator<<(std::string_view part) {
    std::size_t fits = part.size() < Capacity - 1 - length_ ? part.size() : Capacity - 1 - length_;
    std::memcpy(characters_ + length_, part.data(), fits);
    length_ += fits;
    characters_[length_] = '\0';
    return *this;
  }

  // Ends the text with `lineEnd`, cutting the text before it if that is
  // what it takes: a line that was cut still ends.
  FixedText& endLine(std::string_view lineEnd = "\n") {
    if (length_ > Capacity - 1 - lineEnd.size()) length_ = Capacity - 1 - lineEnd.size();
    return *this << lineEnd;
  }

  const char* c_str() const { return characters_; }
  std::string_view view() const { return {characters_, length_}; }
  bool empty() const { return length_ == 0; }

 private:
  char characters_[Capacity] = {};
  std::size_t length_ = 0;
};

}  // namespace collay
