// The headless back end. Time passes only through the script's `wait`, the
// program's own delays and retrace waits, and a small step at each polling
// service point. Input reaches the program one event at a time at its
// service points, and the clock moves on by about one tick after each event
// before the next step is taken, so that every loop sees every state.
#include "platform/headless/headless.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/machine.h"
#include "platform/common/render.h"
#include "platform/headless/script.h"
#include "platform/headless/sound_capture.h"
#include "platform/headless/text_dump.h"

extern char** environ;

namespace {

// Keys left unread when the script has run out still get this long before
// the run ends.
constexpr uint64_t kUnreadKeyGraceMicros = 1000000;
// A `move` gives up after this many events, or after this many events in a
// row that did not move the pointer (it is held at a limit).
constexpr int kMaxMoveEvents = 32;
constexpr int kMaxStalls = 3;
// At most this many mickeys in one event (the programs ignore a jump of more
// than 1000 units).
constexpr int kMaxMickeysPerEvent = 1600;

struct Runner {
    std::string source = "script";  // for messages
    std::string text;               // the script, handed on to programs started from this one
    std::vector<ScriptStep> steps;
    size_t next = 0;       // the next step to take
    uint64_t nextAt = 0;   // program clock at which it may be taken
    bool keyHeld = false;  // the shift flags of the last key are down
    // The script has run out while keys were still in the buffer, since
    // this time.
    bool unreadKeysSeen = false;
    uint64_t unreadKeysSince = 0;
    // A `move` in progress, in the program's pointer units.
    bool moving = false;
    int targetX = 0;
    int targetY = 0;
    int moveEvents = 0;
    int stalls = 0;
    int lastX = 0;
    int lastY = 0;
    // Where moves have sent the pointer, for a program that does not tell
    // where its pointer is.
    int assumedX = 0;
    int assumedY = 0;
    // Set in a program started by another one: where to tell it how far the
    // script got.
    std::string statePath;
    // The polls since the last delay or retrace wait, and the program time
    // they charged. A delay after a few polls counts that time as part of
    // itself, so that a loop that polls and then delays 1 ms runs at 1 ms a
    // pass, as in the window, where a poll takes no time.
    int pollsSinceDelay = 0;
    uint64_t pollCharge = 0;
};

Runner runner;

[[noreturn]] void Fail(int line, const std::string& problem) {
    std::fflush(stdout);
    if (line > 0) {
        std::fprintf(stderr, "%s: line %d: %s\n", runner.source.c_str(), line, problem.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", runner.source.c_str(), problem.c_str());
    }
    std::fflush(nullptr);
    std::_Exit(2);
}

// Where a script run stands, handed between a program and the one it
// starts: the next step, the program clock, when the next step is due, and
// the keys in the BIOS buffer (it is the machine's, not a program's).
std::string HandOverState() {
    const Machine& m = TheMachine();
    std::string state = std::to_string(runner.next) + " " + std::to_string(m.clockMicros) + " " +
                        std::to_string(runner.nextAt) + " " + std::to_string(m.keyCount);
    for (int i = 0; i < m.keyCount; ++i) state += " " + std::to_string(m.keys[(m.keyHead + i) % kKeyBufferSize]);
    return state;
}

struct HandOver {
    size_t next = 0;
    uint64_t clock = 0;
    uint64_t nextAt = 0;
    std::vector<uint16_t> keys;
};

// The largest program clock a hand-over may carry (about 50 days: far more
// than the waits of any script), and how far ahead of it the next step may
// be due (the longest `wait`, or one tick).
constexpr uint64_t kMaxHandOverClock = uint64_t{1} << 42;
constexpr uint64_t kMaxStepAhead = uint64_t{86400000} * 1000 + kTickMicros;

// Reads a hand-over state as HandOverState writes it; false for anything
// else: words that are no decimal numbers, values out of range, more or
// fewer keys than it says, text after them.
bool ParseHandOver(const std::string& text, HandOver* out) {
    std::istringstream in(text);
    std::vector<uint64_t> numbers;
    std::string word;
    while (in >> word) {
        if (word.size() > 20 || word.find_first_not_of("0123456789") != std::string::npos) return false;
        errno = 0;
        const unsigned long long value = std::strtoull(word.c_str(), nullptr, 10);
        if (errno != 0) return false;
        numbers.push_back(value);
    }
    if (numbers.size() < 4 || numbers[3] > static_cast<uint64_t>(kKeyBufferSize) || numbers.size() != 4 + numbers[3])
        return false;
    if (numbers[0] > runner.steps.size() || numbers[1] > kMaxHandOverClock || numbers[2] > numbers[1] + kMaxStepAhead)
        return false;
    out->next = static_cast<size_t>(numbers[0]);
    out->clock = numbers[1];
    out->nextAt = numbers[2];
    out->keys.clear();
    for (size_t i = 4; i < numbers.size(); ++i) {
        if (numbers[i] > 0xFFFF) return false;
        out->keys.push_back(static_cast<uint16_t>(numbers[i]));
    }
    return true;
}

void TakeKeys(const std::vector<uint16_t>& keys) {
    Machine& m = TheMachine();
    m.keyHead = 0;
    m.keyCount = 0;
    for (const uint16_t word : keys) PushKeyWord(word);
}

void WriteResumeState() {
    if (runner.statePath.empty()) return;
    std::ofstream(runner.statePath) << HandOverState() << "\n";
}

[[noreturn]] void EndScript() {
    std::fflush(stdout);
    std::fputs("script ended\n", stderr);
    WriteResumeState();
    std::fflush(nullptr);
    std::_Exit(3);
}

// Sets the program clock without running the tick handler for the time
// before this program started.
void StartClockAt(uint64_t micros) {
    Machine& m = TheMachine();
    m.clockMicros = micros;
    uint64_t ticks = micros / kTickMicros;
    while (ticks > 0 && TickTime(ticks) > micros) --ticks;
    while (TickTime(ticks + 1) <= micros) ++ticks;
    m.ticksDelivered = ticks;
}

void Load(const std::string& text, const std::string& source) {
    runner = Runner{};
    runner.source = source;
    runner.text = text;
    std::string error;
    if (!ParseScript(text, &runner.steps, &error)) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
        std::fflush(nullptr);
        std::_Exit(2);
    }
    TheMachine().startSecondOfDay = kHeadlessStartSecondOfDay;
}

// Program units of the pointer: pixels in mode 13h, quarter cells in text
// mode (a cell's target is its middle).
void StartMove(const ScriptStep& step) {
    const bool graphics = TheMachine().videoMode == 0x13;
    runner.moving = true;
    runner.targetX = graphics ? step.x : step.x * 4 + 2;
    runner.targetY = graphics ? step.y : step.y * 4 + 2;
    runner.moveEvents = 0;
    runner.stalls = 0;
}

// One mouse event of a `move`; false when the move is over (target reached,
// or the pointer no longer follows) and no event was sent.
bool StepMove() {
    Machine& m = TheMachine();
    if (!m.mouseInstalled) {
        runner.moving = false;
        return false;
    }
    int mickeysX = 0;
    int mickeysY = 0;
    if (m.pointerSource == nullptr) {
        mickeysX = 2 * (runner.targetX - runner.assumedX);
        mickeysY = 2 * (runner.targetY - runner.assumedY);
        runner.assumedX = runner.targetX;
        runner.assumedY = runner.targetY;
        runner.moving = false;
        MouseMoveBy(mickeysX, mickeysY);
        return mickeysX != 0 || mickeysY != 0;
    }
    int16_t x = 0;
    int16_t y = 0;
    m.pointerSource(&x, &y);
    runner.assumedX = runner.targetX;
    runner.assumedY = runner.targetY;
    if (x == runner.targetX && y == runner.targetY) {
        runner.moving = false;
        return false;
    }
    if (runner.moveEvents > 0 && x == runner.lastX && y == runner.lastY) {
        if (++runner.stalls >= kMaxStalls) {
            runner.moving = false;
            return false;
        }
    } else {
        runner.stalls = 0;
    }
    if (runner.moveEvents >= kMaxMoveEvents) {
        runner.moving = false;
        return false;
    }
    MickeysTowards(runner.targetX, runner.targetY, &mickeysX, &mickeysY);
    mickeysX = std::clamp(mickeysX, -kMaxMickeysPerEvent, kMaxMickeysPerEvent);
    mickeysY = std::clamp(mickeysY, -kMaxMickeysPerEvent, kMaxMickeysPerEvent);
    runner.lastX = x;
    runner.lastY = y;
    ++runner.moveEvents;
    MouseMoveBy(mickeysX, mickeysY);
    return true;
}

void TakeScreenshot(const ScriptStep& step) {
    RgbImage image;
    // Blinking characters and the cursor are shown in their visible phase.
    RenderScreen(TheMachine(), true, image);
    if (!WritePng(step.file.c_str(), image)) Fail(step.line, "cannot write the screenshot " + step.file);
}

// Takes the steps that are due. With `mayEnd`, a script that has run out
// ends the run: the program is waiting for input that will not come.
void TakeSteps(bool mayEnd) {
    // An event handler of the program that reaches a service point does not
    // take the next step from inside this one.
    static bool taking = false;
    if (taking) return;
    struct Taking {
        Taking() { taking = true; }
        ~Taking() { taking = false; }
    } guard;
    Machine& m = TheMachine();
    while (m.clockMicros >= runner.nextAt) {
        if (runner.keyHeld) {
            m.shiftFlags = 0;
            runner.keyHeld = false;
        }
        if (runner.moving && StepMove()) {
            runner.nextAt = m.clockMicros + kTickMicros;
            return;
        }
        if (runner.next >= runner.steps.size()) {
            if (!mayEnd) return;
            if (m.keyCount == 0) EndScript();
            // Keys still unread: the program may be about to read them.
            if (!runner.unreadKeysSeen) {
                runner.unreadKeysSeen = true;
                runner.unreadKeysSince = m.clockMicros;
            } else if (m.clockMicros >= runner.unreadKeysSince + kUnreadKeyGraceMicros) {
                EndScript();
            }
            return;
        }
        const ScriptStep& step = runner.steps[runner.next++];
        switch (step.action) {
            case ScriptAction::Key:
                PushKeyWord(step.keyWord);
                m.shiftFlags = step.shiftFlags;
                runner.keyHeld = step.shiftFlags != 0;
                runner.nextAt = m.clockMicros + kTickMicros;
                return;
            case ScriptAction::Move: StartMove(step); break;  // its first event is sent at the top of the loop
            case ScriptAction::Buttons:
                MouseSetButtons(step.buttons);
                runner.nextAt = m.clockMicros + kTickMicros;
                return;
            case ScriptAction::Stick:
                m.joystickPresent = true;
                m.stickX = static_cast<uint16_t>(step.x);
                m.stickY = static_cast<uint16_t>(step.y);
                m.stickButtons = static_cast<uint8_t>(step.buttons);
                runner.nextAt = m.clockMicros + kTickMicros;
                return;
            case ScriptAction::Wait: runner.nextAt = m.clockMicros + uint64_t{step.milliseconds} * 1000; break;
            case ScriptAction::Screenshot: TakeScreenshot(step); break;
            case ScriptAction::Textdump:
                if (!WriteTextDump(m, step.file.c_str())) Fail(step.line, "cannot write the text dump " + step.file);
                break;
            case ScriptAction::Sounddump:
                if (!WriteSoundDump(step.file.c_str())) Fail(step.line, "cannot write the sound dump " + step.file);
                break;
        }
    }
}

bool StepsPending() { return runner.moving || runner.next < runner.steps.size(); }

// Lets the clock run to `target`, taking the steps that fall due on the way
// at their time (as interrupts would arrive during a delay).
void RunClockTo(uint64_t target) {
    Machine& m = TheMachine();
    while (true) {
        TakeSteps(false);
        if (m.clockMicros >= target) return;
        uint64_t stop = target;
        if (StepsPending() && runner.nextAt > m.clockMicros && runner.nextAt < target) stop = runner.nextAt;
        AdvanceClockTo(stop);
    }
}

void HeadlessServicePoint(ServiceKind kind) {
    if (kind == ServiceKind::Delay || kind == ServiceKind::Retrace) {
        TakeSteps(false);
        return;
    }
    AdvanceClockTo(TheMachine().clockMicros + kHeadlessPollMicros);
    ++runner.pollsSinceDelay;
    runner.pollCharge += kHeadlessPollMicros;
    TakeSteps(true);
}

void HeadlessWaitForKey() {
    Machine& m = TheMachine();
    while (m.keyCount == 0) {
        if (!StepsPending() && m.clockMicros >= runner.nextAt) EndScript();
        if (m.clockMicros < runner.nextAt) AdvanceClockTo(runner.nextAt);
        TakeSteps(false);
    }
}

void HeadlessDelay(uint32_t ms) {
    // The polls since the last delay have already moved the clock on; only
    // the rest of the delay, if any, is still to pass.
    // A long run of polls before it was a wait of its own: the delay then
    // comes on top.
    const uint64_t wanted = uint64_t{ms} * 1000;
    const bool pass = runner.pollsSinceDelay <= kHeadlessPollsPerPass;
    const uint64_t charged = pass ? std::min(runner.pollCharge, wanted) : 0;
    runner.pollsSinceDelay = 0;
    runner.pollCharge = 0;
    RunClockTo(TheMachine().clockMicros + wanted - charged);
}

void HeadlessWaitRetrace() {
    runner.pollsSinceDelay = 0;
    runner.pollCharge = 0;
    // Retraces begin 70 times a second of the program clock.
    const uint64_t now = TheMachine().clockMicros;
    const uint64_t frame = now * 70 / 1000000 + 1;
    uint64_t start = (frame * 1000000 + 69) / 70;
    if (start <= now) start = now + 1;
    RunClockTo(start);
}

std::string TempFile(const char* what) {
    std::string path = std::string("/tmp/vortale-") + what + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) return std::string();
    close(fd);
    return path;
}

// Starts another program of the suite on the rest of the script: it takes
// the steps from where this program has got to, and on its exit tells how
// far it got and what the clock says, so that this program goes on from
// there.
int HeadlessExec(const char* path, const char* argument) {
    runner.moving = false;
    const std::string scriptPath = TempFile("script");
    const std::string statePath = TempFile("state");
    if (scriptPath.empty() || statePath.empty()) return -1;
    {
        std::ofstream out(scriptPath, std::ios::binary);
        out << runner.text;
    }
    std::vector<std::string> variables;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string entry(*e);
        if (entry.rfind("VORTALE_SCRIPT=", 0) == 0 || entry.rfind("VORTALE_SCRIPT_RESUME=", 0) == 0 ||
            entry.rfind("VORTALE_SCRIPT_STATE=", 0) == 0) {
            continue;
        }
        variables.push_back(entry);
    }
    variables.push_back("VORTALE_SCRIPT=" + scriptPath);
    variables.push_back("VORTALE_SCRIPT_RESUME=" + HandOverState());
    variables.push_back("VORTALE_SCRIPT_STATE=" + statePath);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program(path);
    std::string arg(argument);
    char* argv[] = {program.data(), arg.data(), nullptr};

    std::fflush(nullptr);
    pid_t pid = 0;
    int result = -1;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) result = WEXITSTATUS(status);
    }
    std::ifstream stateFile(statePath);
    std::string state;
    std::getline(stateFile, state);
    HandOver back;
    // A state that is not one, or one from before this program's own
    // position, is ignored: this program goes on from where it was.
    if (ParseHandOver(state, &back) && back.next >= runner.next && back.clock >= TheMachine().clockMicros) {
        runner.next = back.next;
        runner.unreadKeysSeen = false;
        TakeKeys(back.keys);
        // This program's tick handler went on counting while the other one
        // ran.
        AdvanceClockTo(back.clock);
        // Back from the other program, this one gets a tick to redraw.
        runner.nextAt = std::max<uint64_t>(back.nextAt, TheMachine().clockMicros + kTickMicros);
    }
    std::remove(statePath.c_str());
    std::remove(scriptPath.c_str());
    return result;
}

// A program started by another one takes up the script where it was left.
void ResumeFromEnvironment() {
    const char* resume = std::getenv("VORTALE_SCRIPT_RESUME");
    const char* state = std::getenv("VORTALE_SCRIPT_STATE");
    if (resume == nullptr || state == nullptr || *state == '\0') return;
    HandOver from;
    if (!ParseHandOver(resume, &from)) {
        // Only another program of the suite sets it: anything else is an
        // error, like one in the script.
        std::fflush(stdout);
        std::fputs("VORTALE_SCRIPT_RESUME: not a hand-over state\n", stderr);
        std::fflush(nullptr);
        std::_Exit(2);
    }
    runner.next = from.next;
    runner.statePath = state;
    StartClockAt(from.clock);
    runner.nextAt = std::max<uint64_t>(from.nextAt, from.clock + kTickMicros);
    TakeKeys(from.keys);
    std::atexit(WriteResumeState);
}

}  // namespace

void HeadlessLoadScriptFile(const char* path) {
    // Only a regular file is a script: a folder would read as an empty one.
    struct stat info {};
    std::ifstream in;
    if (stat(path, &info) == 0 && S_ISREG(info.st_mode)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        std::fflush(stdout);
        std::fprintf(stderr, "VORTALE_SCRIPT: cannot read %s\n", path);
        std::fflush(nullptr);
        std::_Exit(2);
    }
    std::ostringstream text;
    text << in.rdbuf();
    Load(text.str(), path);
    // The program's start counts as an event: it gets a tick to come up to
    // its first screen before the script's first step.
    runner.nextAt = TheMachine().clockMicros + kTickMicros;
    ResumeFromEnvironment();
}

void HeadlessLoadScriptText(const char* text) { Load(text != nullptr ? text : "", "script"); }

const Backend& HeadlessBackend() {
    static const Backend backend = {HeadlessServicePoint, HeadlessWaitForKey, HeadlessDelay, HeadlessWaitRetrace,
                                    HeadlessExec};
    return backend;
}
