/*
 * Discards a terminal's unread input through tcflush; non-terminals are untouched.
 */
#include <termios.h>
#include <unistd.h>

#include "standin_terminal.h"

namespace collay {

void discardTypedAhead(int descriptor) {
  if (isatty(descriptor)) tcflush(descriptor, TCIFLUSH);
}

}  // namespace collay
