// Host folders the platform needs: where the running program lives and
// where the suite's data files (help screens) are installed.
#pragma once
#include <string>

// Folder of the running executable (from /proc/self/exe); "." if unknown.
std::string ExecutableDirectory();
// The suite's data folder: VORTALE_DATA if set; else the build's data folder
// when it exists; else <executable folder>/../share/vortale.
std::string DataDirectory();
