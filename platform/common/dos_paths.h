// DOS paths on the host: drive C: is a host folder; names are 8.3, upper
// case to DOS, found on the host whatever their case and created in lower
// case. Used by the DOS file services.
#pragma once
#include <string>
#include <string_view>

// Makes `hostRoot` drive C: and `hostCurrent` (when it lies inside it) the
// current directory; elsewhere the current directory is the root. Done at
// first use with VORTALE_DRIVE_C (or the starting directory) and the
// starting directory.
void DosSetDrive(const std::string& hostRoot, const std::string& hostCurrent);

// A path resolved on the host. The directories leading to the last
// component exist; the last component itself may not.
struct DosResolvedPath {
    std::string directory;  // host folder that holds the last component
    std::string name;       // last component as DOS sees it ("LEVEL1.PAL"); empty when the path names a directory
    std::string host;       // host path of the last component (the folder itself when name is empty)
    // The same two below the drive's folder (host names joined by '/';
    // empty for the root), for OpenBeneath and StatBeneath.
    std::string relativeDirectory;
    std::string relative;
    // The last component exists on the host, inside the drive: a link
    // that leads out of it does not exist for DOS.
    bool exists = false;
};

// Resolves a DOS path. With `pattern`, the last component may hold * and ?
// (and is then not looked up). Fails for another drive, an invalid
// character or name, an empty component or a missing directory on the way
// (a link to a folder outside the drive is missing).
bool ResolveDosPath(const char* path, bool pattern, DosResolvedPath* out);

// A path component as DOS takes it: cut to 8 + 3 characters, upper case.
// False for an invalid character, a second dot or an empty name.
bool DosNameOfComponent(std::string_view component, bool allowWildcards, std::string* dosName);
// The DOS name of a host directory entry: its upper-case form when it is a
// valid 8.3 name as it stands, else false (DOS does not see it).
bool DosNameOfHostEntry(std::string_view hostName, std::string* dosName);
// Host name of the entry of `hostDirectory` whose DOS name is `dosName`.
bool FindHostEntry(const std::string& hostDirectory, const std::string& dosName, std::string* hostName);
// True for a path without drive and directory ("pal.hlp").
bool IsBareDosName(const char* path);
// The host path of the drive's root.
std::string DosDriveRoot();
