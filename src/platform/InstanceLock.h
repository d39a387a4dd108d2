#pragma once
// The single-instance lock: an flock on $XDG_RUNTIME_DIR/kadrel.lock (else
// /tmp/kadrel-<uid>.lock), held until the process ends.
namespace plat {

enum class LockResult { Acquired, HeldElsewhere, Failed };

// Takes the process-wide lock named `name`; it stays held until exit.
LockResult acquireInstanceLock(const char* name);

} // namespace plat
