// A program started where no window can be opened says so and ends at once
// with a non-zero code, instead of running on unseen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/window_session.h"

namespace {

// Outcome of one run: exit code (a signal shows as 128 plus its number, so SIGKILL gives 137),
// time until it ended or polling stopped, and everything the program wrote to standard output and
// standard error.
struct Ended {
    int exitCode = -1;  // -1: still running after two seconds
    double seconds = 0;
    std::string errorText;
};

// Runs build/bin/<program> with DISPLAY set to `display` (unset when
// empty), no Wayland and no script.
Ended RunWithDisplay(const std::string& program, const std::string& display) {
    const std::string area = MakeWorkArea();
    const auto start = std::chrono::steady_clock::now();
    // The child sets the environment, moves into the work area, sends both output streams into
    // stderr.txt and runs the program; a failed chdir or exec ends it with 127.
    const pid_t pid = fork();
    if (pid == 0) {
        if (display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", display.c_str(), 1);
        // With Wayland and any forced SDL driver removed, DISPLAY alone decides whether a window
        // can open.
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("VORTALE_SCRIPT");
        unsetenv("SDL_VIDEODRIVER");
        if (chdir(area.c_str()) != 0) _exit(127);
        const int out = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        const std::string path = std::string(VORTALE_BIN_DIR) + "/" + program;
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Ended e;
    // 200 polls with 0.01 s pauses: about two seconds before the run counts as still running.
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            e.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        WindowProgram::Pause(0.01);
    }
    e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A program still running is killed and reaped, so it does not outlive the test.
    if (e.exitCode < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // Read before the work area is removed below, since the file lives there.
    std::ifstream in(area + "/stderr.txt");
    std::stringstream text;
    text << in.rdbuf();
    e.errorText = text.str();
    std::filesystem::remove_all(area);
    return e;
}

TEST(NoDisplay, WithoutDisplayTheProgramSaysSoAndEndsWithinASecond) {
    for (const char* program : {"palette_designer", "vortale"}) {
        const Ended e = RunWithDisplay(program, "");
        EXPECT_NE(e.exitCode, 0) << program;
        EXPECT_NE(e.exitCode, -1) << program << " still runs";
        EXPECT_LT(e.seconds, 1.0) << program;
        EXPECT_NE(e.errorText.find(std::string(program) + ": cannot open a window: no display"), std::string::npos)
            << e.errorText;
        // The message must also point to the scripted, windowless way of running.
        EXPECT_NE(e.errorText.find("VORTALE_SCRIPT=FILE"), std::string::npos) << e.errorText;
    }
}

TEST(NoDisplay, ADisplayThatDoesNotAnswerIsNoDisplay) {
    const Ended e = RunWithDisplay("palette_designer", ":2047");
    EXPECT_NE(e.exitCode, 0);
    EXPECT_NE(e.exitCode, -1) << "still runs";
    EXPECT_LT(e.seconds, 1.0);
    EXPECT_NE(e.errorText.find("palette_designer: cannot open a window: the display :2047 does not answer"),
              std::string::npos)
        << e.errorText;
}

}  // namespace
