// What a program of the suite costs in the SDL window while it waits, under
// a private Xvfb server:
//   - the time from start to the first frame of the main menu,
//   - CPU (share of one core, the program's and the X server's) and resident
//     memory while it waits in the main menu,
//   - the same in the program's editing screen (" Edit Chosen Palette",
//     " Edit Chosen Blocks"), and how long its fade-in took,
//   - for block_designer, the drawing editor playing ANIMATE on a full 6 x 6
//     test area whose block changes on every tick,
// for the default drawing path and for SDL's renderers; then the fade
// benchmark (fade_bench) in the same server.
//
//   idle_bench [--seconds N] [--bin DIR] [--only NAME] [--program NAME]
//
// --program chooses the program measured: palette_designer (the default),
// block_designer or integrator.
//
// Needs Xvfb and xdotool. The programs are found beside this executable
// unless --bin says otherwise.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Config {
    const char* name;
    std::vector<std::string> env;
};

const Config kConfigs[] = {
    {"default (window surface)", {}},
    {"SDL software renderer", {"SDL_RENDER_DRIVER=software"}},
    {"SDL software renderer, framebuffer acceleration",
     {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=1"}},
    {"window surface, framebuffer acceleration", {"SDL_FRAMEBUFFER_ACCELERATION=1"}},
    {"SDL OpenGL renderer (llvmpipe)", {"SDL_RENDER_DRIVER=opengl"}},
};

// A program measured, and the text row and a column of its main-menu item
// that opens its editing screen.
struct Program {
    const char* name;
    int editorRow;
    int editorColumn;
};
const Program kPrograms[] = {
    {"palette_designer", 10, 10},  // "Edit Chosen Palette"
    {"block_designer", 11, 10},    // " Edit Chosen Blocks"
    {"integrator", 11, 60},        // "Edit the chosen game"
};

uint64_t MonotonicMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

void SleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const std::string& dir,
            const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e) {
        bool replaced = false;
        for (const std::string& x : extraEnv) {
            const size_t eq = x.find('=');
            if (std::strncmp(*e, x.c_str(), eq + 1) == 0) replaced = true;
        }
        if (!replaced) envStrings.push_back(*e);
    }
    for (const std::string& x : extraEnv) envStrings.push_back(x);
    std::vector<char*> envp;
    for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int RunAndWait(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    const pid_t pid = Spawn(args, env, "", "/dev/null");
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        SleepSeconds(0.1);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

// User plus system CPU time of a process, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stoull(f);
        if (i == 15) stime = std::stoull(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long StatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field) + 1);
    }
    return 0;
}

struct Present {
    uint64_t micros;
    unsigned mode;
    std::string digest;
};

std::vector<Present> ReadPresents(const std::string& path) {
    std::vector<Present> presents;
    std::ifstream in(path);
    Present p;
    while (in >> p.micros >> p.mode >> p.digest) presents.push_back(p);
    return presents;
}

struct Idle {
    double programPercent = 0;
    double serverPercent = 0;
};

Idle MeasureIdle(pid_t program, pid_t server, double seconds) {
    const double p0 = CpuSeconds(program), x0 = CpuSeconds(server);
    SleepSeconds(seconds);
    const double p1 = CpuSeconds(program), x1 = CpuSeconds(server);
    return {(p1 - p0) * 100 / seconds, (x1 - x0) * 100 / seconds};
}

// A background set whose blocks 0 and 1 change into each other on every
// tick: the test area, all block 0 when a set is loaded, changes whole on
// every tick while ANIMATE is on.
void WriteAnimatedSet(const std::string& path) {
    std::vector<unsigned char> bytes(150 * 420, 0);
    for (int b = 0; b < 150; ++b) {
        unsigned char* a = &bytes[420 * b + 400];
        a[0] = 0x40, a[1] = 1, a[5] = 0x0F, a[11] = static_cast<unsigned char>(b), a[14] = a[11], a[15] = 0x0F;
        a[17] = 1;
    }
    for (int i = 0; i < 400; ++i) bytes[i] = 40, bytes[420 + i] = 120;
    bytes[411] = 1, bytes[412] = 1;
    bytes[420 + 411] = 0, bytes[420 + 412] = 1;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    std::string bin;
    std::string only;
    const Program* measured = &kPrograms[0];
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--program") == 0) {
            measured = nullptr;
            for (const Program& p : kPrograms)
                if (std::strcmp(argv[i + 1], p.name) == 0) measured = &p;
            if (measured == nullptr) {
                std::fprintf(stderr, "idle_bench: unknown program %s\n", argv[i + 1]);
                return 2;
            }
        }
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--bin") == 0) bin = argv[i + 1];
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    }
    if (bin.empty()) {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n > 0) {
            self[n] = '\0';
            bin = std::string(self).substr(0, std::string(self).rfind('/'));
        }
    }
    const std::string program = bin + "/" + measured->name;
    if (!Exists(program)) {
        std::fprintf(stderr, "idle_bench: %s not found\n", program.c_str());
        return 1;
    }

    // A display of our own.
    int display = 90;
    while (Exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
           Exists("/tmp/.X" + std::to_string(display) + "-lock"))
        ++display;
    const std::string displayName = ":" + std::to_string(display);
    const pid_t server =
        Spawn({"Xvfb", displayName, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, "", "/dev/null");
    for (int i = 0; i < 100 && !Exists("/tmp/.X11-unix/X" + std::to_string(display)); ++i) SleepSeconds(0.05);
    if (server < 0 || !Exists("/tmp/.X11-unix/X" + std::to_string(display))) {
        std::fprintf(stderr, "idle_bench: cannot start Xvfb\n");
        Stop(server);
        return 1;
    }
    const std::string displayEnv = "DISPLAY=" + displayName;
    std::printf("Xvfb %s 1280x1024x24, %.0f s per measurement, program %s\n\n", displayName.c_str(), seconds,
                program.c_str());

    for (const Config& config : kConfigs) {
        if (!only.empty() && std::strstr(config.name, only.c_str()) == nullptr) continue;
        char dirTemplate[] = "/tmp/vortale-bench-XXXXXX";
        const std::string dir = mkdtemp(dirTemplate) ? dirTemplate : "/tmp";
        const std::string log = dir + "/presents.log";
        std::vector<std::string> env = config.env;
        env.push_back(displayEnv);
        env.push_back("VORTALE_PRESENT_LOG=" + log);
        env.push_back("VORTALE_WINDOW=");                              // the default place and size
        RunAndWait({"xdotool", "mousemove", "0", "0"}, {displayEnv});  // the pointer away from the window

        const uint64_t start = MonotonicMicros();
        const pid_t pid = Spawn({program}, env, dir, dir + "/output.txt");
        SleepSeconds(3);
        const std::vector<Present> menuPresents = ReadPresents(log);
        double firstFrameMs = -1;
        if (!menuPresents.empty()) {
            // The menu is what the screen settled on; its first frame is the
            // first present of that picture.
            const std::string& menu = menuPresents.back().digest;
            for (const Present& p : menuPresents) {
                if (p.digest == menu) {
                    firstFrameMs = static_cast<double>(p.micros - start) / 1000.0;
                    break;
                }
            }
        }
        const Idle menu = MeasureIdle(pid, server, seconds);
        const long rss = StatusKb(pid, "VmRSS:");

        // Into the editing screen: a click on its menu item, at its text
        // cell's place in a 960 x 720 window (80 columns of 12 pixels, 25
        // rows of 28.8 pixels).
        const size_t before = ReadPresents(log).size();
        const std::string itemX = std::to_string(measured->editorColumn * 12 + 6);
        const std::string itemY = std::to_string(static_cast<int>((measured->editorRow + 0.5) * 28.8));
        // The window takes its new size before the click.
        RunAndWait({"xdotool", "search", "--name", measured->name, "windowsize", "%1", "960", "720"}, {displayEnv});
        SleepSeconds(0.5);
        RunAndWait(
            {"xdotool", "search", "--name", measured->name, "mousemove", "--window", "%1", itemX, itemY, "click", "1"},
            {displayEnv});
        SleepSeconds(3);
        const std::vector<Present> all = ReadPresents(log);
        double fadeMs = -1;
        int fadeFrames = 0;
        // The fade-in: the run of mode-13h presents of changing colours
        // after the switch, up to the picture the screen settled on.
        size_t firstGraphics = all.size();
        for (size_t i = before; i < all.size(); ++i) {
            if (all[i].mode == 19) {
                firstGraphics = i;
                break;
            }
        }
        if (firstGraphics < all.size()) {
            const std::string& settled = all.back().digest;
            size_t last = firstGraphics;
            while (last < all.size() && all[last].digest != settled) ++last;
            if (last < all.size()) {
                fadeMs = static_cast<double>(all[last].micros - all[firstGraphics].micros) / 1000.0;
                fadeFrames = static_cast<int>(last - firstGraphics);
            }
        }
        const Idle editor = MeasureIdle(pid, server, seconds);
        const long rssEditor = StatusKb(pid, "VmRSS:");
        Idle animating;
        double animationFrames = 0;  // frames shown a second while animating
        const bool animate = std::strcmp(measured->name, "block_designer") == 0;
        if (animate) {
            // Out of the editor, " Choose a Block Set " with the animated
            // set, back into the editor, and a click on ANIMATE (130..165,
            // 146..156 on the 320 x 200 screen).
            WriteAnimatedSet(dir + "/anim.bbl");
            // Keys go to the window under the pointer (no window manager).
            RunAndWait({"xdotool", "search", "--name", measured->name, "mousemove", "--window", "%1", "900", "100"},
                       {displayEnv});
            RunAndWait({"xdotool", "key", "Escape"}, {displayEnv});
            SleepSeconds(2);
            RunAndWait({"xdotool", "key", "--delay", "300", "Up", "Up", "Up", "Up", "Return", "Return"}, {displayEnv});
            SleepSeconds(1.2);
            RunAndWait({"xdotool", "type", "--delay", "100", "anim.bbl"}, {displayEnv});
            SleepSeconds(0.3);
            RunAndWait({"xdotool", "key", "--delay", "400", "Return", "Down", "Return"}, {displayEnv});
            SleepSeconds(2);
            RunAndWait({"xdotool", "search", "--name", measured->name, "mousemove", "--window", "%1", "444", "547",
                        "click", "1"},
                       {displayEnv});
            SleepSeconds(1);
            const size_t framesBefore = ReadPresents(log).size();
            animating = MeasureIdle(pid, server, seconds);
            animationFrames = static_cast<double>(ReadPresents(log).size() - framesBefore) / seconds;
        }
        const long peak = StatusKb(pid, "VmHWM:");
        Stop(pid);

        std::printf("%s\n", config.name);
        std::printf("  start to first menu frame   %7.0f ms\n", firstFrameMs);
        std::printf("  idle in main menu           %6.2f %% CPU (X server %.2f %%), RSS %.1f MB\n", menu.programPercent,
                    menu.serverPercent, static_cast<double>(rss) / 1024.0);
        std::printf("  idle in editing screen      %6.2f %% CPU (X server %.2f %%), RSS %.1f MB, peak %.1f MB\n",
                    editor.programPercent, editor.serverPercent, static_cast<double>(rssEditor) / 1024.0,
                    static_cast<double>(peak) / 1024.0);
        if (animate) {
            std::printf("  animating 6 x 6 test area   %6.2f %% CPU (X server %.2f %%), %.1f frames a second\n",
                        animating.programPercent, animating.serverPercent, animationFrames);
        }
        std::printf("  editor fade-in              %7.0f ms over %d presents\n\n", fadeMs, fadeFrames);
        std::fflush(stdout);
        std::remove(log.c_str());
        std::remove((dir + "/output.txt").c_str());
        std::remove((dir + "/vt.cfg").c_str());
        std::remove((dir + "/anim.bbl").c_str());
        rmdir(dir.c_str());
    }

    const std::string fade = bin + "/fade_bench";
    if (only.empty() && Exists(fade)) {
        std::printf("fade_bench (default path)\n");
        std::fflush(stdout);
        const pid_t pid = Spawn({fade, "5"}, {displayEnv}, "", "");
        int status = 0;
        waitpid(pid, &status, 0);
    }
    Stop(server);
    return 0;
}
