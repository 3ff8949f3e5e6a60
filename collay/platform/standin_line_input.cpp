#include "standin_line_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace collay {

bool LineInput::read(char* characters, std::size_t count, std::size_t& handed) {
  if (nextInLine_ == lineLength_) {
    if (!receiveLine()) return false;
    // Every line holds at least its line end; an empty one is the end.
    if (lineLength_ == 0) {
      failure_ = endOfInput;
      return false;
    }
  }
  handed = std::min(count, lineLength_ - nextInLine_);
  // std::copy_n, unlike memcpy, is defined for a call that asks for
  // nothing and gives no storage.
  std::copy_n(line_ + nextInLine_, handed, characters);
  nextInLine_ += handed;
  return true;
}

bool LineInput::fillReadAhead() {
  while (aheadStart_ == aheadEnd_ && !ended_) {
    ssize_t got = ::read(descriptor_, readAhead_, sizeof readAhead_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failure_ = errno;
      return false;
    }
    ended_ = got == 0;
    aheadStart_ = 0;
    aheadEnd_ = static_cast<std::size_t>(got);
  }
  return true;
}

// Ends at a line end, when the line buffer is full, or at the end of input.
bool LineInput::receiveLine() {
  lineLength_ = 0;
  nextInLine_ = 0;
  while (lineLength_ < lineLimit) {
    if (!fillReadAhead()) return false;
    if (aheadStart_ == aheadEnd_) return true;  // the input has ended
    char next = readAhead_[aheadStart_++];
    bool secondHalfOfPair = next == '\n' && afterCarriageReturn_;
    afterCarriageReturn_ = next == '\r';
    if (secondHalfOfPair) continue;
    if (next == '\r' || next == '\n') {
      line_[lineLength_++] = '\r';
      line_[lineLength_++] = '\n';
      return true;
    }
    line_[lineLength_++] = next;
  }
  return true;
}

}  // namespace collay
