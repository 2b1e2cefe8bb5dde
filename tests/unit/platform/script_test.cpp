// Headless scripts: parsing, and how their input reaches the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/machine.h"
#include "platform/common/test_support.h"
#include "platform/gameport.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace {

// Parses text that is expected to be valid; on failure the parser's message is attached to the
// test failure.
std::vector<ScriptStep> Parse(const char* text) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_TRUE(ParseScript(text, &steps, &error)) << error;
    return steps;
}

TEST(ScriptParsing, EveryCommandWithCommentsAndBlankLines) {
    const auto steps = Parse(
        "# a comment\n"
        "\n"
        "key Enter\n"
        "  key Shift+Pad8   # comment after a command\n"
        "key #\n"
        "type Hi #1\n"
        "move 10 20\r\n"
        "press both\n"
        "release\n"
        "click 5 6 right\n"
        "stick 100 200 3\n"
        "wait 250\n"
        "screenshot out.png\n"
        "textdump out.txt\n"
        "sounddump out.wav\n");
    // Three keys, five typed characters, move, press, release, three steps for click, then stick,
    // wait and the three dumps make 19 steps.
    ASSERT_EQ(steps.size(), 19u);
    EXPECT_EQ(steps[0].keyWord, 0x1C0D);
    EXPECT_EQ(steps[0].line, 3);
    // The parser gives the same word as the keymap table's Shift+Pad8 (4838h), and Shift shows as
    // bit 02h of the shift flags.
    EXPECT_EQ(steps[1].keyWord, 0x4838);
    EXPECT_EQ(steps[1].shiftFlags, 0x02);
    EXPECT_EQ(steps[2].keyWord, 0x0423);  // '#' typed, not a comment
    // "type" types the rest of the line as it stands, '#' included.
    const char typed[] = "Hi #1";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(steps[3 + i].action, ScriptAction::Key);
        EXPECT_EQ(steps[3 + i].keyWord & 0xFF, static_cast<uint8_t>(typed[i]));
    }
    EXPECT_EQ(steps[3].shiftFlags, 0x02);  // 'H' takes Shift
    EXPECT_EQ(steps[4].shiftFlags, 0);
    EXPECT_EQ(steps[8].action, ScriptAction::Move);
    // The trailing \r on this line is not part of the number, since y parses as 20.
    EXPECT_EQ(steps[8].x, 10);
    EXPECT_EQ(steps[8].y, 20);
    // "both" sets bits 0 and 1; the right button of click alone gives 2.
    EXPECT_EQ(steps[9].buttons, 3);
    EXPECT_EQ(steps[10].buttons, 0);
    // click: move, press, release.
    EXPECT_EQ(steps[11].action, ScriptAction::Move);
    EXPECT_EQ(steps[12].buttons, 2);
    EXPECT_EQ(steps[13].buttons, 0);
    EXPECT_EQ(steps[14].action, ScriptAction::Stick);
    // For stick the button bits go in the same buttons field.
    EXPECT_EQ(steps[14].buttons, 3);
    EXPECT_EQ(steps[15].milliseconds, 250u);
    EXPECT_EQ(steps[16].file, "out.png");
    EXPECT_EQ(steps[17].action, ScriptAction::Textdump);
    EXPECT_EQ(steps[17].file, "out.txt");
    EXPECT_EQ(steps[18].action, ScriptAction::Sounddump);
    EXPECT_EQ(steps[18].file, "out.wav");
}

TEST(ScriptParsing, ErrorsNameTheLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each range error quotes the word and gives the bounds. Moves are 16-bit signed, stick
    // buttons run 0 to 3, and wait is at most 86,400,000 ms (a day). Type fails on the first byte
    // it cannot type, C3h of the UTF-8 é.
    const Case cases[] = {
        {"jump 3", "line 1: unknown command 'jump'"},
        {"# x\nkey Enter\nkey Foo", "line 3: unknown key 'Foo'"},
        {"key Ctrl+Up", "line 1: unknown key 'Ctrl+Up'"},
        {"key", "line 1: key takes 1 argument"},
        {"key a b", "line 1: key takes 1 argument"},
        {"move 1", "line 1: move takes 2 arguments"},
        {"move 1 x", "line 1: 'x' is not a number from -32768 to 32767"},
        {"click 1 2 middle", "line 1: unknown button 'middle' (left, right or both)"},
        {"press", "line 1: press takes 1 argument"},
        {"release now", "line 1: release takes 0 arguments"},
        {"stick 1 2 4", "line 1: '4' is not a number from 0 to 3"},
        {"wait -1", "line 1: '-1' is not a number from 0 to 86400000"},
        {"wait 10ms", "line 1: '10ms' is not a number from 0 to 86400000"},
        {"screenshot", "line 1: screenshot takes 1 argument"},
        {"type", "line 1: type needs text"},
        {"type caf\xC3\xA9", "line 1: cannot type the character C3h"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, &steps, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ScriptParsing, AnErrorQuotesAtMost40CharactersOfAWord) {
    std::vector<ScriptStep> steps;
    std::string error;
    const std::string huge(1000000, 'x');
    EXPECT_FALSE(ParseScript("key Enter\n" + huge + " 1 2", &steps, &error));
    // A word over 40 characters is cut to its first 40 and followed by "...".
    EXPECT_EQ(error, "line 2: unknown command '" + std::string(40, 'x') + "...'");
    EXPECT_FALSE(ParseScript("key Shift+" + huge, &steps, &error));
    // The quoted word includes its "Shift+" prefix: 6 plus 34 characters make the 40.
    EXPECT_EQ(error, "line 1: unknown key 'Shift+" + std::string(34, 'x') + "...'");
    EXPECT_FALSE(ParseScript("wait 1" + huge, &steps, &error));
    EXPECT_EQ(error, "line 1: '1" + std::string(39, 'x') + "...' is not a number from 0 to 86400000");
    // A word of exactly 40 characters is quoted whole.
    EXPECT_FALSE(ParseScript("press " + std::string(40, 'y'), &steps, &error));
    EXPECT_EQ(error, "line 1: unknown button '" + std::string(40, 'y') + "' (left, right or both)");
}

TEST(ScriptDeathTest, AScriptThatIsAFolderOrMissingEndsTheRunWithExitCode2) {
    const std::string folder = testing::TempDir() + "script-folder";
    std::filesystem::create_directories(folder);
    // Both cases end with exit code 2 and the same message prefix.
    EXPECT_EXIT(HeadlessLoadScriptFile(folder.c_str()), testing::ExitedWithCode(2), "VORTALE_SCRIPT: cannot read");
    const std::string missing = folder + "/none.txt";
    EXPECT_EXIT(HeadlessLoadScriptFile(missing.c_str()), testing::ExitedWithCode(2), "VORTALE_SCRIPT: cannot read");
}

TEST(ScriptDeathTest, AnErrorEndsTheRunWithExitCode2) {
    EXPECT_EXIT(StartHeadlessSession("key Enter\nfly away"), testing::ExitedWithCode(2),
                "line 2: unknown command 'fly'");
    // EXPECT_EXIT matches stderr as a regular expression, so the '+' is escaped.
    EXPECT_EXIT(StartHeadlessSession("key Hyper+A"), testing::ExitedWithCode(2), "line 1: unknown key 'Hyper\\+A'");
}

TEST(ScriptDeathTest, AProgramStillWaitingWhenTheScriptEndsExitsWith3) {
    // The only key is read, then the second read finds the script spent, so the run ends with exit
    // code 3. The anchored pattern requires stderr to be exactly that one line.
    EXPECT_EXIT(
        {
            StartHeadlessSession("key a");
            BiosReadKey();
            BiosReadKey();
        },
        testing::ExitedWithCode(3), "^script ended\n$");
    // Polling through ServicePoint after the last wait ends the run the same way.
    EXPECT_EXIT(
        {
            StartHeadlessSession("wait 500");
            for (;;) ServicePoint();
        },
        testing::ExitedWithCode(3), "script ended");
}

TEST(ScriptDeathTest, AProgramStillWorkingIsNotEndedWhileItDelays) {
    // The script has run out, but the program is busy with its own delays
    // and retraces (a fade): it is ended only when it polls for input.
    EXPECT_EXIT(
        {
            StartHeadlessSession("key Esc");
            BiosReadKey();
            for (int i = 0; i < 200; ++i) WaitVerticalRetrace();
            DelayMilliseconds(5000);
            if (TheMachine().clockMicros < 7000000) std::_Exit(1);
            BiosKeyWaiting();
        },
        testing::ExitedWithCode(3), "script ended");
}

// Type Ab gives 'A' with Shift (1E41h, flags 02h) and then 'b' (3062h). Ctrl+C gives 2E03h with
// Ctrl flag 04h. Each key is seen through BiosKeyWaiting and then read.
TEST(ScriptInput, KeysArriveOneTickApartWithTheirShiftFlags) {
    StartHeadlessSession("type Ab\nkey Ctrl+C\nwait 10000");
    std::vector<uint16_t> words;
    std::vector<uint8_t> flags;
    std::vector<uint64_t> times;
    while (words.size() < 3) {
        uint16_t key = 0;
        if (BiosKeyWaiting(&key)) {
            EXPECT_EQ(BiosReadKey(), key);
            words.push_back(key);
            flags.push_back(BiosShiftFlags());
            times.push_back(TheMachine().clockMicros);
        }
        // Never two keys in the buffer: each comes after the last was seen.
        EXPECT_LE(TheMachine().keyCount, 1);
    }
    EXPECT_EQ(words, (std::vector<uint16_t>{0x1E41, 0x3062, 0x2E03}));
    EXPECT_EQ(flags, (std::vector<uint8_t>{0x02, 0x00, 0x04}));
    // Consecutive keys are at least one tick apart, and less than 5 ms over it.
    EXPECT_GE(times[1] - times[0], kTickMicros);
    EXPECT_LT(times[1] - times[0], kTickMicros + 5000);
    // The modifiers are let go a tick later.
    DelayMilliseconds(100);
    EXPECT_EQ(BiosShiftFlags(), 0);
}

TEST(ScriptInput, ReadingAKeyRunsTheScriptForward) {
    StartHeadlessSession("wait 5000\nkey Enter\nwait 2000\nkey Esc");
    EXPECT_EQ(BiosReadKey(), 0x1C0D);
    EXPECT_GE(TheMachine().clockMicros, 5000000u);
    EXPECT_LT(TheMachine().clockMicros, 5100000u);
    // Ticks are delivered for each whole 54,925 µs elapsed: at 5,000,000 µs that is 91.
    EXPECT_EQ(TheMachine().ticksDelivered, TheMachine().clockMicros / 54925);
    EXPECT_EQ(BiosReadKey(), 0x011B);
    EXPECT_GE(TheMachine().clockMicros, 7000000u);
}

// A global, because the handler lambda captures nothing.
bool pressSeen = false;

// During the delay the key lands in the buffer and the handler sees bit 02h (left press). The
// release leaves no button down.
TEST(ScriptInput, KeysAndButtonsArriveDuringADelay) {
    StartHeadlessSession("key x\npress left\nrelease");
    pressSeen = false;
    MouseDriverReset();
    MouseDriverSetHandler(0x7F, [](uint16_t mask, uint16_t, int16_t, int16_t) { pressSeen |= (mask & 0x02) != 0; });
    DelayMilliseconds(1000);
    EXPECT_EQ(TheMachine().keyCount, 1);
    EXPECT_TRUE(pressSeen);
    EXPECT_EQ(TheMachine().mouseButtons, 0);
}

std::vector<uint64_t> eventTimes;
void PollingHandler(uint16_t, uint16_t, int16_t, int16_t) {
    eventTimes.push_back(TheMachine().clockMicros);
    ServicePoint();  // a handler that polls must not pull the next event in
}

// Four button events must each come at least one tick after the last, even though the handler
// polls.
TEST(ScriptInput, AnEventHandlerThatPollsStillGetsOneEventATick) {
    StartHeadlessSession("press left\nrelease\npress right\nrelease\nwait 1000");
    MouseDriverReset();
    MouseDriverSetHandler(0x7F, PollingHandler);
    eventTimes.clear();
    DelayMilliseconds(500);
    ASSERT_EQ(eventTimes.size(), 4u);
    for (size_t i = 1; i < eventTimes.size(); ++i) EXPECT_GE(eventTimes[i] - eventTimes[i - 1], kTickMicros);
}

TEST(ScriptInput, StickSetsTheGamePort) {
    StartHeadlessSession("stick 300 40 1\nwait 1000");
    // Before the first step is due, the port reads all ones.
    EXPECT_EQ(GamePortRead(), 0xFF);
    DelayMilliseconds(100);
    // The write starts the timing. Over 768 reads, bit 0 stays set for 300 reads and bit 1 for 40,
    // matching the stick values.
    GamePortWrite(0);
    int x = 0;
    int y = 0;
    uint8_t value = 0;
    for (int i = 0; i < 768; ++i) {
        value = GamePortRead();
        x += value & 1;
        y += (value >> 1) & 1;
    }
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 40);
    // Button value 1 clears bit 4 only; bit 5 stays 1.
    EXPECT_EQ(value & 0x30, 0x20);  // button 1 held reads 0
}

// A program's pointer as the input layer keeps it: two mickeys a unit, the
// rest carried, the position clamped to limits, and (to test re-checking)
// some movement events dropped as during a pointer redraw.
struct FakePointer {
    int16_t x = 0;
    int16_t y = 0;
    // Mickeys already turned into pointer units; the remainder below two is left for later events.
    int16_t consumedX = 0;
    int16_t consumedY = 0;
    // The limits of a 320x200 screen.
    int16_t maxX = 319;
    int16_t maxY = 199;
    // Every dropEvery-th movement event is counted and its mickeys consumed, but the position is
    // not moved, so that movement is lost.
    int dropEvery = 0;
    int events = 0;
};
FakePointer pointer;

// Converts the running mickey count to whole units of two, stepping consumed by two each time.
// Casts keep the differences in 16-bit wraparound. Forward needs a gap of 2, backward more than 2:
// with consumed 4, a count of 1 gives a gap of 3, so one step back to 2 and delta -1. A result
// above 1000 is discarded as 0.
int16_t Units(int16_t count, int16_t& consumed) {
    int16_t delta = 0;
    while (static_cast<int16_t>(count - consumed) >= 2) {
        consumed = static_cast<int16_t>(consumed + 2);
        ++delta;
    }
    while (static_cast<int16_t>(consumed - count) > 2) {
        consumed = static_cast<int16_t>(consumed - 2);
        --delta;
    }
    return delta > 1000 ? 0 : delta;
}

void PointerHandler(uint16_t mask, uint16_t, int16_t mx, int16_t my) {
    // Only movement events (mask bit 0) move the pointer.
    if (!(mask & 1)) return;
    const int16_t dx = Units(mx, pointer.consumedX);
    const int16_t dy = Units(my, pointer.consumedY);
    ++pointer.events;
    if (pointer.dropEvery > 0 && pointer.events % pointer.dropEvery == 0) return;
    pointer.x = static_cast<int16_t>(std::clamp(pointer.x + dx, 0, static_cast<int>(pointer.maxX)));
    pointer.y = static_cast<int16_t>(std::clamp(pointer.y + dy, 0, static_cast<int>(pointer.maxY)));
}

// Lets the input layer read where the program's pointer actually is.
void PointerSource(int16_t* x, int16_t* y) {
    *x = pointer.x;
    *y = pointer.y;
}

// The mode is set before the mouse driver is reset, and the pointer state is cleared before the
// handler and position source are installed.
void StartPointer(const char* script, uint8_t mode) {
    StartHeadlessSession(script);
    BiosSetVideoMode(mode);
    pointer = FakePointer{};
    MouseDriverReset();
    MouseDriverSetHandler(0x7F, PointerHandler);
    MouseSetPositionSource(PointerSource);
}

// Runs the session forward by polling until the clock reaches the given time.
void PollUntil(uint64_t micros) {
    while (TheMachine().clockMicros < micros) ServicePoint();
}

TEST(ScriptMove, ReachesPixelsInMode13hAndStopsAtTheLimits) {
    StartPointer("move 100 50\nwait 1000\nmove 3 190\nwait 1000\nmove 99 99\nmove 98 98\nmove 400 -20\nwait 5000",
                 0x13);
    PollUntil(1000000);
    EXPECT_EQ(pointer.x, 100);
    EXPECT_EQ(pointer.y, 50);
    PollUntil(2000000);
    EXPECT_EQ(pointer.x, 3);
    EXPECT_EQ(pointer.y, 190);
    PollUntil(3200000);
    // The target 400,-20 is clamped by the handler to 319,0.
    EXPECT_EQ(pointer.x, 319);
    EXPECT_EQ(pointer.y, 0);
}

TEST(ScriptMove, SmallStepsBothWaysWhateverTheProgramCarries) {
    std::string script;
    const int path[][2] = {{10, 10}, {11, 10}, {10, 9}, {9, 9}, {10, 10}, {8, 12}, {9, 11}, {9, 12}, {8, 12}};
    for (const auto& p : path) script += "move " + std::to_string(p[0]) + " " + std::to_string(p[1]) + "\nwait 500\n";
    StartPointer(script.c_str(), 0x13);
    uint64_t t = 0;
    for (const auto& p : path) {
        t += 500000;
        // Waits until both the step's time has passed and the pointer sits on the point, failing
        // if that takes 600 ms past the step.
        while (TheMachine().clockMicros < t || !(pointer.x == p[0] && pointer.y == p[1])) {
            ServicePoint();
            ASSERT_LT(TheMachine().clockMicros, t + 600000) << "did not reach " << p[0] << "," << p[1];
        }
        t = TheMachine().clockMicros;
    }
}

TEST(ScriptMove, TextModeAimsAtTheMiddleOfTheCell) {
    StartPointer("move 10 5\nwait 1000\nclick 79 24\nwait 5000", 3);
    PollUntil(1000000);
    // With these results each text cell spans four pointer units, plus two to its middle: column
    // 10 gives 42 and row 5 gives 22, and 79,24 gives 318,98.
    EXPECT_EQ(pointer.x, 42);
    EXPECT_EQ(pointer.y, 22);
    PollUntil(2500000);
    EXPECT_EQ(pointer.x, 318);
    EXPECT_EQ(pointer.y, 98);
}

TEST(ScriptMove, ReachesTheTargetWhenThePointerDropsMovement) {
    StartPointer("move 200 150\nwait 2000", 0x13);
    // Half the movement events are lost, yet the target is still reached by 2 s.
    pointer.dropEvery = 2;
    PollUntil(2000000);
    EXPECT_EQ(pointer.x, 200);
    EXPECT_EQ(pointer.y, 150);
}

TEST(ScriptMove, WithoutAPositionSourceMovesByTheDistanceFromTheLastTarget) {
    StartHeadlessSession("move 10 10\nmove 4 10\nwait 1000");
    BiosSetVideoMode(0x13);
    MouseDriverReset();
    PollUntil(1000000);
    // Two mickeys per pixel here. Moving to 10,10 adds 20 on each axis, and moving to 4,10 takes
    // 12 off x, leaving 8 and 20.
    EXPECT_EQ(TheMachine().mickeysX, 8);
    EXPECT_EQ(TheMachine().mickeysY, 20);
}

}  // namespace
