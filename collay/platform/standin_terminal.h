// What the stand-in console does to a terminal it gives up. Each platform
// of the stand-in supplies its own.
#pragma once

namespace collay {

// Discards input that was typed or pasted into the terminal on `descriptor`
// and not taken, as a console that is given up takes its unread input with
// it; nothing happens when the descriptor is not a terminal.
void discardTypedAhead(int descriptor);

}  // namespace collay
