// Runs the programs of the suite in their SDL windows on a private X server
// (Xvfb, with or without a window manager) and drives them as a user does:
// keys, pointer moves and clicks through xdotool, the window's close button
// through the window manager's close message, screenshots through the
// window's PrintScreen key.
#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/session.h"

// A private Xvfb server (1280 x 1024 x 24) on a free display number, and
// openbox on it when asked for. Ended when destroyed.
class XServer {
public:
    explicit XServer(bool windowManager);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }
    // Runs xdotool with these arguments; returns its standard output.
    std::string Xdotool(const std::vector<std::string>& args) const;
    // Puts the host pointer at (x, y) of the screen.
    void MovePointer(int x, int y) const;

private:
    std::string display_;
    pid_t server_ = 0;
    pid_t manager_ = 0;
};

// A program of the suite (build/bin/<program>) in its window on `server`,
// started in `workArea`.
class WindowProgram {
public:
    WindowProgram(const XServer& server, const std::string& program, const std::string& workArea,
                  const std::vector<std::string>& args = {},
                  const std::vector<std::pair<std::string, std::string>>& env = {});
    // A program of the suite that another one started (process `pid`).
    static WindowProgram Attach(const XServer& server, const std::string& program, const std::string& workArea,
                                pid_t pid);
    ~WindowProgram();
    // Leaves the process alone from now on (not ended with this object).
    void Release() { owned_ = false; }
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;

    // The visible window of the program (or of `pid`, a program it
    // started), waiting up to `seconds` for it; "" when none came.
    std::string WaitForWindow(double seconds = 10, pid_t pid = 0);
    const std::string& Window() const { return window_; }
    pid_t Pid() const { return pid_; }

    // A key as xdotool names it ("Return", "Escape", "alt+Return"), sent to
    // the window.
    void Key(const std::string& key) const;
    // Sends the window manager's close message (WM_DELETE_WINDOW), as the
    // close button of the title bar does.
    void Close() const;
    // The screen as the program shows it (the window's PrintScreen key),
    // waiting for the picture to be written.
    Picture Screenshot();
    // Takes screenshots until `ready` holds for one, for up to `seconds`;
    // returns the last.
    template <typename Ready>
    Picture ScreenshotWhen(Ready ready, double seconds = 10) {
        Picture p;
        for (double waited = 0; waited < seconds && WaitForExit(0) < 0; waited += 0.1) {
            p = Screenshot();
            if (ready(p)) break;
            Pause(0.1);
        }
        return p;
    }
    // Waits up to `seconds` for the program to end; its exit code, or -1
    // when it is still running.
    int WaitForExit(double seconds = 10);
    // What it wrote to standard error so far.
    std::string ErrorText() const;

    static void Pause(double seconds);

private:
    WindowProgram(const XServer& server, const std::string& program, const std::string& workArea, pid_t pid);

    const XServer& server_;
    bool owned_ = true;
    std::string program_;
    std::string workArea_;
    std::string window_;
    pid_t pid_ = 0;
    int exitCode_ = -1;
};
