// The signals a run relies on, set as it needs them whatever the parent left behind.
#pragma once

namespace cmd {

// SIGPIPE takes its default action and is unblocked, so that a write to a closed pipe ends the
// process however the parent had left the signal: ignored, or blocked in the mask that exec
// passes on. SIGXFSZ is ignored, so that a write past a limit on file sizes fails, and is
// reported, rather than ending the process.
void PrepareSignals();

}  // namespace cmd
