// Host folders of the running program and of the suite's data.
#include "platform/common/host_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Resolves the /proc/self/exe link. Any error, or an empty target, gives "." so that callers still
// get a relative folder they can use.
std::string ExecutableDirectory() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return ".";
    return exe.parent_path().string();
}

std::string DataDirectory() {
    const char* setting = std::getenv("VORTALE_DATA");
    // An empty VORTALE_DATA counts as unset.
    if (setting != nullptr && *setting != '\0') return setting;
#ifdef VORTALE_DATA_DIR
    std::error_code error;
    if (fs::is_directory(VORTALE_DATA_DIR, error)) return VORTALE_DATA_DIR;
#endif
    // Falls back to the install layout beside the program. For example, /opt/v/bin/prog gives
    // /opt/v/share/vortale once lexically_normal folds the "..".
    return (fs::path(ExecutableDirectory()) / ".." / "share" / "vortale").lexically_normal().string();
}
