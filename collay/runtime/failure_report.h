// Tells the person running collay why the run failed, where they will see
// it: "collay: " and the reason, on one line of standard error; a Windows
// build also shows it in a message box.
#pragma once

namespace collay {

// `reason` is UTF-8.
void reportFailure(const char* reason);

}  // namespace collay
