#pragma once
// Time since this process was started by the system (exec, loading and static set-up included),
// for the start-up figure the window logs at its first frame.
namespace platform {

// Milliseconds since the process started, or -1 when the system does not say.
long MillisecondsSinceProcessStart();

}  // namespace platform
