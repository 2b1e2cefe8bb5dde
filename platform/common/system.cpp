// Process services: the back end in use, closing the window, and starting
// the suite's other programs.
#include "platform/system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/common/backend.h"
#include "platform/common/backend_select.h"
#include "platform/common/host_paths.h"
#include "platform/common/machine.h"
#include "platform/headless/headless.h"

namespace {

const Backend* active = nullptr;

// A program of the suite is named by a bare name: letters, digits, '_' and
// '-', nothing that could lead out of the suite's folder.
bool ProgramPath(const char* program, std::string* path) {
    if (program == nullptr || *program == '\0') return false;
    for (const char* p = program; *p != '\0'; ++p) {
        const char c = *p;
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    *path = ExecutableDirectory() + "/" + program;
    struct stat info {};
    return stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path->c_str(), X_OK) == 0;
}

}  // namespace

void SelectBackend(const Backend& backend) { active = &backend; }

const Backend& ActiveBackend() {
    if (active == nullptr) {
        const char* script = std::getenv("VORTALE_SCRIPT");
        if (script != nullptr && *script != '\0') {
            HeadlessLoadScriptFile(script);
            active = &HeadlessBackend();
        } else {
            active = &SdlBackend();
        }
    }
    return *active;
}

void PlatformSetCloseHandling(UnsavedQuery query, int quitCode) {
    Machine& m = TheMachine();
    m.unsavedQuery = query;
    m.quitCode = quitCode;
}

int DosExec(const char* program, const char* argument) {
    std::string path;
    if (!ProgramPath(program, &path)) return -1;
    return ActiveBackend().exec(path.c_str(), argument != nullptr ? argument : "");
}

bool DosProgramExists(const char* program) {
    std::string path;
    return ProgramPath(program, &path);
}
