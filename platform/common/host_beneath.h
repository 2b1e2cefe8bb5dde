// Host files reached only beneath the folder that is drive C:. A path is
// resolved inside the folder, symbolic links included: a link that leads
// out of it (or any absolute link) makes the path fail as if it did not
// exist. On Linux this is openat2 with RESOLVE_BENEATH; where the kernel
// lacks it (or a sandbox refuses it), the path is resolved with realpath and
// checked.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

// Opens `relative` (host names joined by '/', below `root`; empty for the
// root itself) like openat with `flags` and `mode`, O_CLOEXEC added.
// Returns -1 with errno set; EXDEV when the path leads out of `root`.
int OpenBeneath(const std::string& root, const std::string& relative, int flags, mode_t mode = 0);
// stat of `relative` below `root`, following links only inside it.
bool StatBeneath(const std::string& root, const std::string& relative, struct stat* info);
// Uses the realpath fallback even where openat2 works (for tests).
void UseBeneathFallback(bool fallback);
