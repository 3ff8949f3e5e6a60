// Under WASI the stand-in console's streams are whatever its host hands the
// module, with no terminal control: the host's terminal, if there is one,
// keeps its own input, and there is nothing here to discard.
#include "standin_terminal.h"

namespace collay {

void discardTypedAhead(int) {}

}  // namespace collay
