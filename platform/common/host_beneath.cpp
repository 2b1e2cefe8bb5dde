// Resolution of host paths beneath drive C:'s folder.
#include "platform/common/host_beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

bool forceFallback = false;

long Openat2(int directory, const char* path, int flags, mode_t mode) {
    open_how how{};
    how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
    how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    return syscall(SYS_openat2, directory, path, &how, sizeof how);
}

// Whether the kernel has openat2, asked once: a kernel before 5.6 answers
// ENOSYS, and a sandbox that filters the call may answer EPERM.
bool HaveOpenat2(int rootFd) {
    static int known = -1;
    if (known < 0) {
        const long fd = Openat2(rootFd, ".", O_PATH | O_DIRECTORY, 0);
        if (fd >= 0) close(static_cast<int>(fd));
        known = fd >= 0 || (errno != ENOSYS && errno != EPERM) ? 1 : 0;
    }
    return known == 1;
}

// True when `path` (without links) is `root` or lies below it.
bool Inside(const std::string& path, const std::string& root) {
    if (path == root) return true;
    if (root == "/") return !path.empty() && path[0] == '/';
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// Without openat2: every link of the path is resolved by realpath and the
// result must lie in the root. The last component of a file being created
// must not be a link (O_NOFOLLOW); the folder holding it is checked.
int FallbackOpen(const std::string& root, const std::string& relative, int flags, mode_t mode) {
    const std::string realRoot = RealPath(root);
    if (realRoot.empty()) return -1;
    const std::string full = relative.empty() ? root : root + "/" + relative;
    const std::string real = RealPath(full);
    if (!real.empty()) {
        if (!Inside(real, realRoot)) {
            errno = EXDEV;
            return -1;
        }
        return open(real.c_str(), flags | O_CLOEXEC, mode);
    }
    if (errno != ENOENT || !(flags & O_CREAT) || relative.empty()) return -1;
    const size_t slash = full.find_last_of('/');
    const std::string realFolder = RealPath(full.substr(0, slash));
    if (realFolder.empty()) return -1;
    if (!Inside(realFolder, realRoot)) {
        errno = EXDEV;
        return -1;
    }
    // A dangling link of that name fails here (ELOOP) instead of creating
    // its target somewhere else.
    struct stat link {};
    if (lstat(full.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        errno = EXDEV;
        return -1;
    }
    return open((realFolder + full.substr(slash)).c_str(), flags | O_CLOEXEC | O_NOFOLLOW, mode);
}

}  // namespace

void UseBeneathFallback(bool fallback) { forceFallback = fallback; }

int OpenBeneath(const std::string& root, const std::string& relative, int flags, mode_t mode) {
    if (forceFallback) return FallbackOpen(root, relative, flags, mode);
    const int rootFd = open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) return -1;
    if (!HaveOpenat2(rootFd)) {
        close(rootFd);
        return FallbackOpen(root, relative, flags, mode);
    }
    const long fd = Openat2(rootFd, relative.empty() ? "." : relative.c_str(), flags, mode);
    const int error = errno;
    close(rootFd);
    errno = error;
    return fd >= 0 ? static_cast<int>(fd) : -1;
}

bool StatBeneath(const std::string& root, const std::string& relative, struct stat* info) {
    const int fd = OpenBeneath(root, relative, O_PATH);
    if (fd < 0) return false;
    const bool ok = fstat(fd, info) == 0;
    close(fd);
    return ok;
}
