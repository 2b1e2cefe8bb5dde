/*
 * Runs a child program and blocks until it ends, with this window hidden meanwhile. The child gets
 * this process's environment, with any inherited window placement and parent pid replaced by fresh
 * ones, so it opens where this window is and can notice if this process dies.
 */
#include "platform/sdl/sdl_exec.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_host_loss.h"
#include "platform/sdl/sdl_window.h"

extern char** environ;

int ExecInWindow(const char* path, const char* argument) {
    if (path == nullptr || argument == nullptr) return -1;
    // The child's environment is ours with the window's place in it.
    const std::string placement = "VORTALE_WINDOW=" + WindowPlacement();
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        // Old entries are filtered out so the child sees exactly one of each; 15 and 19 are the
        // prefix lengths, "=" included.
        if (std::strncmp(*e, "VORTALE_WINDOW=", 15) != 0 && std::strncmp(*e, "VORTALE_PARENT_PID=", 19) != 0) {
            env.push_back(*e);
        }
    }
    // env points into placement and parent, which stay alive past posix_spawn.
    env.push_back(const_cast<char*>(placement.c_str()));
    // The child ends when this program does (sdl_host_loss.h).
    const std::string parent = std::string(kParentVariable) + "=" + std::to_string(getpid());
    env.push_back(const_cast<char*>(parent.c_str()));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path), const_cast<char*>(argument), nullptr};

    HideWindow();
    pid_t child = 0;
    if (posix_spawn(&child, path, nullptr, nullptr, argv, env.data()) != 0) {
        ShowWindowAgain();
        return -1;
    }
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    ShowWindowAgain();
    if (waited != child) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}
