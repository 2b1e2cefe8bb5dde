// DOS path resolution on the host folder that stands for drive C:.
#include "platform/common/dos_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/common/host_beneath.h"

namespace fs = std::filesystem;

namespace {

struct Drive {
    bool ready = false;
    std::string root;                  // host folder of C:\ (absolute)
    std::vector<std::string> current;  // host names of the current directory's components
};

Drive& DriveState() {
    static Drive drive;
    return drive;
}

// The drive, set up at first use from VORTALE_DRIVE_C or the starting
// directory.
Drive& TheDrive() {
    Drive& drive = DriveState();
    if (!drive.ready) {
        std::error_code error;
        const std::string start = fs::current_path(error).string();
        const char* setting = std::getenv("VORTALE_DRIVE_C");
        DosSetDrive(setting != nullptr && *setting != '\0' ? std::string(setting) : start, start);
    }
    return drive;
}

bool IsDosNameChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '-':
        case '@':
        case '^':
        case '_':
        case '`':
        case '{':
        case '}':
        case '~': return true;
        default: return false;
    }
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), Lower);
    return s;
}

std::string JoinHost(const std::string& root, const std::vector<std::string>& components) {
    std::string out = root;
    for (const std::string& c : components) {
        if (out.empty() || out.back() != '/') out += '/';
        out += c;
    }
    return out;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string JoinRelative(const std::vector<std::string>& components) {
    std::string out;
    for (const std::string& c : components) {
        if (!out.empty()) out += '/';
        out += c;
    }
    return out;
}

// A folder of the drive, reached without leaving it.
bool IsDriveDirectory(const std::string& root, const std::string& relative) {
    struct stat info {};
    return StatBeneath(root, relative, &info) && S_ISDIR(info.st_mode);
}

}  // namespace

void DosSetDrive(const std::string& hostRoot, const std::string& hostCurrent) {
    Drive& drive = DriveState();
    std::error_code error;
    fs::path root = fs::weakly_canonical(fs::absolute(hostRoot, error), error);
    if (error) root = fs::path(hostRoot).lexically_normal();
    fs::path current = fs::weakly_canonical(fs::absolute(hostCurrent, error), error);
    if (error) current = fs::path(hostCurrent).lexically_normal();
    drive.root = root.string();
    if (drive.root.size() > 1 && drive.root.back() == '/') drive.root.pop_back();
    drive.current.clear();
    const fs::path relative = current.lexically_relative(root);
    if (!relative.empty() && *relative.begin() != "..") {
        for (const fs::path& part : relative) {
            if (part != ".") drive.current.push_back(part.string());
        }
    }
    drive.ready = true;
}

std::string DosDriveRoot() { return TheDrive().root; }

bool DosNameOfComponent(std::string_view component, bool allowWildcards, std::string* dosName) {
    std::string name;
    std::string extension;
    bool inExtension = false;
    for (const char c : component) {
        if (c == '.') {
            if (inExtension) return false;  // a second dot
            inExtension = true;
            continue;
        }
        const bool wildcard = c == '*' || c == '?';
        if (!IsDosNameChar(c) && !(allowWildcards && wildcard)) return false;
        // Longer names and extensions are cut, as DOS cuts them.
        std::string& part = inExtension ? extension : name;
        if (part.size() < (inExtension ? 3u : 8u)) part += Upper(c);
    }
    if (name.empty()) return false;
    *dosName = extension.empty() ? name : name + "." + extension;
    return true;
}

bool DosNameOfHostEntry(std::string_view hostName, std::string* dosName) {
    const size_t dot = hostName.find('.');
    const std::string_view name = hostName.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : hostName.substr(dot + 1);
    if (name.empty() || name.size() > 8 || extension.size() > 3) return false;
    if (dot != std::string_view::npos && extension.empty()) return false;  // "name." is no DOS name
    for (const char c : name) {
        if (!IsDosNameChar(c)) return false;
    }
    for (const char c : extension) {
        if (!IsDosNameChar(c)) return false;
    }
    std::string out(hostName);
    std::transform(out.begin(), out.end(), out.begin(), Upper);
    *dosName = out;
    return true;
}

bool FindHostEntry(const std::string& hostDirectory, const std::string& dosName, std::string* hostName) {
    // The lower-case name is the one the programs create: try it first.
    const std::string lower = Lowered(dosName);
    std::error_code error;
    if (fs::exists(fs::symlink_status(hostDirectory + "/" + lower, error))) {
        *hostName = lower;
        return true;
    }
    // Otherwise any entry of that name in another case; of several, the
    // first in byte order, so that the choice does not depend on the host.
    bool found = false;
    for (fs::directory_iterator it(hostDirectory, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        std::string entryDos;
        if (!DosNameOfHostEntry(entry, &entryDos) || entryDos != dosName) continue;
        if (!found || entry < *hostName) *hostName = entry;
        found = true;
    }
    return found;
}

bool IsBareDosName(const char* path) {
    if (path == nullptr) return false;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == ':' || IsSeparator(*p)) return false;
    }
    return true;
}

bool ResolveDosPath(const char* path, bool pattern, DosResolvedPath* out) {
    if (path == nullptr || out == nullptr) return false;
    const Drive& drive = TheDrive();
    std::string_view rest(path);
    // An optional drive letter; the virtual PC has drive C: only.
    if (rest.size() >= 2 && rest[1] == ':') {
        if (Upper(rest[0]) != 'C') return false;
        rest.remove_prefix(2);
    }
    std::vector<std::string> components;
    if (!rest.empty() && IsSeparator(rest[0])) {
        rest.remove_prefix(1);
    } else {
        components = drive.current;
    }
    // The current directory may have been replaced by a link since.
    if (!components.empty() && !IsDriveDirectory(drive.root, JoinRelative(components))) return false;
    // Split into components; the last one is handled apart.
    std::vector<std::string_view> parts;
    while (true) {
        size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        parts.push_back(rest.substr(0, end));
        if (end == rest.size()) break;
        rest.remove_prefix(end + 1);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const bool last = i + 1 == parts.size();
        if (part.empty()) {
            // Only a path ending in a separator (or empty) may have an empty
            // last component: it names the directory.
            if (!last) return false;
            continue;
        }
        if (part == ".") continue;
        if (part == "..") {
            if (!components.empty()) components.pop_back();  // never above the root
            continue;
        }
        std::string dosName;
        if (!DosNameOfComponent(part, last && pattern, &dosName)) return false;
        const std::string directory = JoinHost(drive.root, components);
        if (last) {
            out->directory = directory;
            out->relativeDirectory = JoinRelative(components);
            out->name = dosName;
            std::string hostName;
            const bool wildcard = dosName.find_first_of("*?") != std::string::npos;
            const bool found = !wildcard && FindHostEntry(directory, dosName, &hostName);
            // An entry that is a link out of the drive keeps its name (so
            // that nothing is created beside it) but does not exist.
            const std::string entry = found ? hostName : Lowered(dosName);
            out->host = directory + "/" + entry;
            out->relative = out->relativeDirectory.empty() ? entry : out->relativeDirectory + "/" + entry;
            struct stat info {};
            out->exists = found && StatBeneath(drive.root, out->relative, &info);
            return true;
        }
        if (dosName.find_first_of("*?") != std::string::npos) return false;
        std::string hostName;
        if (!FindHostEntry(directory, dosName, &hostName)) return false;
        components.push_back(hostName);
        if (!IsDriveDirectory(drive.root, JoinRelative(components))) return false;
    }
    // The path names a directory (root, "..", a trailing separator).
    const std::string relative = JoinRelative(components);
    if (!IsDriveDirectory(drive.root, relative)) return false;
    const std::string directory = JoinHost(drive.root, components);
    out->directory = directory;
    out->relativeDirectory = relative;
    out->name.clear();
    out->host = directory;
    out->relative = relative;
    out->exists = true;
    return true;
}
