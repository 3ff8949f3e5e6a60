#include <unistd.h>

#include "failure_report.h"
#include "fixed_text.h"

namespace collay {

// One write of the whole line, so that it cannot interleave.
void reportFailure(const char* reason) {
  FixedText<256> line("collay: ");
  line << reason;
  line.endLine();
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, line.c_str(), line.view().size());
}

}  // namespace collay
