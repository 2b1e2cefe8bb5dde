/*
 * Starts, drives and stops the outside processes a windowed test needs: an Xvfb server, openbox
 * when asked for, single xdotool runs and the suite's program under test. Every child goes through
 * Start, which forks, gives the child its own process group, ties it to the test's death,
 * redirects its output and execs. Stop ends a child with SIGTERM and falls back to SIGKILL after
 * about two seconds. WindowProgram keeps a reference to its XServer, so the server must outlive
 * it. Key and Close send events to the window id that WaitForWindow stored, so a window must have
 * been found first.
 */
#include "tests/support/window_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Starts `args` with these variables added (and DISPLAY set when given),
// in `dir`, standard output and error into `output` (or /dev/null).
pid_t Start(const std::vector<std::string>& args, const std::string& display, const std::string& dir,
            const std::string& output, const std::vector<std::pair<std::string, std::string>>& env = {},
            int keepFd = -1) {
    // The parent gets the child's pid back at once; a failed fork returns -1, which Stop ignores.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // A group of its own lets the WindowProgram destructor's kill(-pid) reach this child and
    // whatever it starts, without signalling the test.
    setpgid(0, 0);
    // Whatever happens to the test, its X servers and programs end with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    // A work directory that cannot be entered ends the child with 127, the same code as a failed
    // exec.
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    // The file is appended to, so output from several runs in one work area accumulates in it.
    const int out = open(output.empty() ? "/dev/null" : output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(out, 1);
    dup2(out, 2);
    // Descriptors 3 to 255 inherited from the test are closed so the child holds none of its pipe
    // ends; keepFd stays open so Xvfb can write its display number.
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd) close(fd);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // execvp searches PATH, so bare names such as "Xvfb" and "xdotool" work.
    execvp(argv[0], argv.data());
    _exit(127);
}

// Polls up to 100 times at 20 ms after SIGTERM, then kills and reaps the process itself (not its
// group) so no zombie stays behind.
void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        WindowProgram::Pause(0.02);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Returning here instead of using Xlib's default handler, which exits the process, keeps errors
// such as a vanished window from ending the test.
int IgnoreXError(::Display*, XErrorEvent*) { return 0; }

// A file that cannot be opened yields an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

XServer::XServer(bool windowManager) {
    int ready[2];
    // Without a pipe display_ stays empty and Running() is false.
    if (pipe(ready) != 0) return;
    // Xvfb picks a free display number and writes it to the pipe when it
    // accepts clients.
    server_ =
        Start({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "",
              "", "", {}, ready[1]);
    // With the parent's copy of the write end closed, read sees end-of-file if Xvfb dies without
    // writing.
    close(ready[1]);
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    // Reads a byte at a time until newline, end-of-file or a 10 s silence; "1\n" gives the number
    // "1" and display ":1".
    while (poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(ready[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(ready[0]);
    // No number means the server never became ready, so it is stopped and the object stays not
    // running.
    if (number.empty()) {
        Stop(server_);
        server_ = 0;
        return;
    }
    display_ = ":" + number;
    if (windowManager) {
        manager_ = Start({"openbox"}, display_, "", "");
        // Openbox owns the screen's window-manager selection once it runs.
        ::Display* x = XOpenDisplay(display_.c_str());
        if (x != nullptr) {
            const Atom selection = XInternAtom(x, "WM_S0", False);
            // Waits up to 200 × 50 ms = 10 s for the selection to get an owner; if none appears
            // the constructor returns anyway.
            for (int i = 0; i < 200 && XGetSelectionOwner(x, selection) == None; ++i) WindowProgram::Pause(0.05);
            XCloseDisplay(x);
        }
    }
}

XServer::~XServer() {
    Stop(manager_);
    Stop(server_);
}

std::string XServer::Xdotool(const std::vector<std::string>& args) const {
    // The test's pid in the name keeps parallel test processes from sharing one file; output goes
    // to a file and is read after xdotool exits.
    const std::string output = fs::temp_directory_path() / ("xdotool-" + std::to_string(getpid()) + ".txt");
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), args.begin(), args.end());
    // Start appends, so an old file left here would prefix its text to the new output.
    fs::remove(output);
    const pid_t pid = Start(command, display_, "", output);
    // Blocks until xdotool exits, with no time limit.
    waitpid(pid, nullptr, 0);
    std::string text = Slurp(output);
    fs::remove(output);
    return text;
}

void XServer::MovePointer(int x, int y) const { Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

WindowProgram::WindowProgram(const XServer& server, const std::string& program, const std::string& workArea,
                             const std::vector<std::string>& args,
                             const std::vector<std::pair<std::string, std::string>>& env)
    : server_(server), program_(program), workArea_(workArea) {
    std::vector<std::string> command = {std::string(VORTALE_BIN_DIR) + "/" + program};
    command.insert(command.end(), args.begin(), args.end());
    // Standard output and error both go to stderr.txt in the work area, which ErrorText reads
    // back.
    pid_ = Start(command, server.Display(), workArea, workArea + "/stderr.txt", env);
}

WindowProgram::WindowProgram(const XServer& server, const std::string& program, const std::string& workArea, pid_t pid)
    : server_(server), owned_(false), program_(program), workArea_(workArea), pid_(pid) {}

WindowProgram WindowProgram::Attach(const XServer& server, const std::string& program, const std::string& workArea,
                                    pid_t pid) {
    return WindowProgram(server, program, workArea, pid);
}

WindowProgram::~WindowProgram() {
    // Only an owned program still running is killed: WaitForExit(0) reaps one that ended
    // meanwhile.
    if (owned_ && exitCode_ < 0 && WaitForExit(0) < 0) {
        // Its whole process group: a program it started too.
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void WindowProgram::Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string WindowProgram::WaitForWindow(double seconds, pid_t pid) {
    // 0 means this program's own process.
    if (pid == 0) pid = pid_;
    for (double waited = 0; waited < seconds; waited += 0.05) {
        // xdotool prints one window id per line and the first is taken; the search is repeated
        // every 50 ms.
        std::string found = server_.Xdotool({"search", "--onlyvisible", "--pid", std::to_string(pid)});
        if (!found.empty()) {
            window_ = found.substr(0, found.find('\n'));
            return window_;
        }
        Pause(0.05);
    }
    // On timeout the stored window is cleared as well as returned.
    window_.clear();
    return window_;
}

void WindowProgram::Key(const std::string& key) const {
    // Sent to the window as X events of its own. (xdotool types into a
    // focused window through the XTEST keyboard instead, re-mapping keys it
    // does not find, and the window loses the first key after a re-map.)
    ::Display* x = XOpenDisplay(server_.Display().c_str());
    if (x == nullptr) return;
    XSetErrorHandler(IgnoreXError);  // the window may have closed meanwhile
    unsigned int state = 0;
    std::string name = key;
    // Peels leading modifiers: "ctrl+alt+Return" gives ControlMask | Mod1Mask and "Return". The
    // plus + 1 check keeps a final '+' as the key: "ctrl++" gives ControlMask and "+". Unknown
    // modifier words are dropped without setting a bit.
    for (size_t plus; (plus = name.find('+')) != std::string::npos && plus + 1 < name.size();) {
        const std::string modifier = name.substr(0, plus);
        if (modifier == "alt") state |= Mod1Mask;
        if (modifier == "ctrl") state |= ControlMask;
        if (modifier == "shift") state |= ShiftMask;
        name = name.substr(plus + 1);
    }
    const KeySym sym = XStringToKeysym(name.c_str());
    XEvent e{};
    e.xkey.display = x;
    e.xkey.window = static_cast<::Window>(std::stoul(window_));
    e.xkey.root = DefaultRootWindow(x);
    e.xkey.subwindow = None;
    e.xkey.time = CurrentTime;
    e.xkey.same_screen = True;
    e.xkey.state = state;
    e.xkey.keycode = XKeysymToKeycode(x, sym);
    e.xkey.type = KeyPress;
    XSendEvent(x, e.xkey.window, True, KeyPressMask, &e);
    e.xkey.type = KeyRelease;
    XSendEvent(x, e.xkey.window, True, KeyReleaseMask, &e);
    // XSync sends both events and handles any error replies under IgnoreXError before the
    // connection closes.
    XSync(x, False);
    XCloseDisplay(x);
}

void WindowProgram::Close() const {
    ::Display* x = XOpenDisplay(server_.Display().c_str());
    if (x == nullptr) return;
    XSetErrorHandler(IgnoreXError);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = static_cast<::Window>(std::stoul(window_));
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // Sent straight to the window with an empty event mask, so it goes to the window's owner
    // whatever events it selected; XCloseDisplay flushes it.
    XSendEvent(x, e.xclient.window, False, NoEventMask, &e);
    XCloseDisplay(x);
}

Picture WindowProgram::Screenshot() {
    // The program is expected to write <program>-001.png into its work area; any old copy is
    // removed first so it is not mistaken for the new one.
    const std::string name = workArea_ + "/" + program_ + "-001.png";
    fs::remove(name);
    Key("Print");
    // Polls up to 400 × 25 ms = 10 s, stopping early if the program exits; an empty Picture comes
    // back on either.
    for (int i = 0; i < 400 && WaitForExit(0) < 0; ++i) {
        if (fs::exists(name)) {
            Picture p = ReadPng(name);
            // Removed after reading so the next call again waits for a fresh file.
            fs::remove(name);
            return p;
        }
        Pause(0.025);
    }
    return {};
}

int WindowProgram::WaitForExit(double seconds) {
    // The code is kept once known, because waitpid can reap a child only once.
    if (exitCode_ >= 0) return exitCode_;
    for (double waited = 0;; waited += 0.02) {
        if (!owned_) {
            // Not our child: only whether it still runs can be known.
            if (kill(pid_, 0) != 0) return exitCode_ = 0;
            if (waited >= seconds) return -1;
            Pause(0.02);
            continue;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // A signal death maps to 128 plus its number, as shells report it: SIGKILL (9) gives
            // 137.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode_;
        }
        // With seconds 0 the loop checks once and returns.
        if (waited >= seconds) return -1;
        Pause(0.02);
    }
}

std::string WindowProgram::ErrorText() const { return Slurp(workArea_ + "/stderr.txt"); }
