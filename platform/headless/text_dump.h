// The `textdump` file: the text screen as 25 lines of 80 characters (code
// page 437 as UTF-8), an empty line, then 25 lines of the 80 attribute bytes
// as two-digit upper-case hex numbers without spaces.
#pragma once
#include <string>

struct Machine;

std::string TextDumpOf(const Machine& m);
// Writes TextDumpOf(m) to a host file. Returns false on failure.
bool WriteTextDump(const Machine& m, const char* hostPath);
