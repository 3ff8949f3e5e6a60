// The input side of the stand-in console: line-input mode over a file
// descriptor, as a console gives it. A whole line is waited for, then handed
// out a few characters per call, its line end as carriage return and line
// feed. A carriage return, a line feed or the pair each end a line.
//
// Memory is fixed: bytes come through a fixed read-ahead and each is looked
// at once, so time is linear in the input. A line longer than the line
// buffer is handed out in pieces, as a console's own line buffer would.
#pragma once

#include <cstddef>

namespace collay {

class LineInput {
 public:
  static constexpr std::size_t lineLimit = 4096;
  // What `failure()` holds once the input has ended: no errno has its value.
  static constexpr int endOfInput = -1;

  explicit LineInput(int descriptor) : descriptor_(descriptor) {}

  // Hands out up to `count` characters of the current line, first waiting
  // for a line when none is left. False when nothing is left because the
  // input has ended, as a console reports it, or when the descriptor cannot
  // be read; `failure()` then holds `endOfInput` or the errno.
  bool read(char* characters, std::size_t count, std::size_t& handed);
  int failure() const { return failure_; }

 private:
  bool receiveLine();
  // Refills the read-ahead when it is empty; false on a read error.
  bool fillReadAhead();

  int descriptor_;
  int failure_ = 0;
  bool ended_ = false;
  // A line feed right after a carriage return belongs to the same line end.
  bool afterCarriageReturn_ = false;

  char readAhead_[4096];
  std::size_t aheadStart_ = 0;
  std::size_t aheadEnd_ = 0;

  char line_[lineLimit + 2];  // room for the line end after a full line
  std::size_t lineLength_ = 0;
  std::size_t nextInLine_ = 0;
};

}  // namespace collay
