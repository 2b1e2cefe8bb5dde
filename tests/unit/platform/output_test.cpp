// What the headless back end writes: text dumps and screenshots; and the
// suite's programs started from a headless run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/common/backend_select.h"
#include "platform/common/machine.h"
#include "platform/common/test_support.h"
#include "platform/headless/headless.h"
#include "platform/headless/text_dump.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string TempDir() {
    char pattern[] = "/tmp/vortale-out-XXXXXX";
    return mkdtemp(pattern) != nullptr ? pattern : "/tmp";
}

TEST(TextDump, TwentyFiveLinesOfTextABlankLineAndTwentyFiveLinesOfHexAttributes) {
    StartHeadlessSession("");
    uint8_t* text = TextMemory();
    const uint8_t cells[][2] = {{'A', 0x1E}, {0x00, 0x4F}, {0xC9, 0x07}, {0xB0, 0x70}, {0x01, 0x8F}, {0xFF, 0xFF}};
    for (int i = 0; i < 6; ++i) {
        text[i * 2] = cells[i][0];
        text[i * 2 + 1] = cells[i][1];
    }
    text[(24 * 80 + 79) * 2] = 0xE1;  // the last cell: German sharp s / beta
    const std::string dump = TextDumpOf(TheMachine());

    std::istringstream in(dump);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 51u);
    std::string plain;  // a row of attribute 07h
    for (int i = 0; i < 80; ++i) plain += "07";
    EXPECT_EQ(dump.back(), '\n');
    EXPECT_EQ(lines[0].substr(0, 13), "A \xE2\x95\x94\xE2\x96\x91\xE2\x98\xBA\xC2\xA0");  // A, blank, ╔, ░, ☺, nbsp
    EXPECT_EQ(lines[1], std::string(80, ' '));
    EXPECT_EQ(lines[24], std::string(79, ' ') + "\xC3\x9F");
    EXPECT_EQ(lines[25], "");
    EXPECT_EQ(lines[26], "1E4F07708FFF" + plain.substr(12));
    for (int row = 26; row < 51; ++row) {
        ASSERT_EQ(lines[row].size(), 160u);
        EXPECT_EQ(lines[row].find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
    EXPECT_EQ(lines[50], plain);
}

TEST(HeadlessOutput, ScriptWritesTextDumpsAndScreenshotsOfEitherMode) {
    const std::string dir = TempDir();
    const std::string script = "textdump " + dir +
                               "/screen.txt\n"
                               "screenshot " +
                               dir +
                               "/text.png\n"
                               "wait 100\n"
                               "screenshot " +
                               dir +
                               "/graphics.png\n"
                               "wait 100\n";
    StartHeadlessSession(script.c_str());
    TextMemory()[0] = 'Q';
    DelayMilliseconds(60);  // the first step comes a tick after the start
    EXPECT_EQ(ReadFile(dir + "/screen.txt"), TextDumpOf(TheMachine()));
    BiosSetVideoMode(0x13);
    DelayMilliseconds(100);
    // PNG width and height from the IHDR chunk.
    const auto size = [](const std::string& png) {
        if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return std::pair<int, int>(0, 0);
        const auto be = [&](int at) {
            return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
                   (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
        };
        return std::pair<int, int>(be(16), be(20));
    };
    EXPECT_EQ(size(ReadFile(dir + "/text.png")), (std::pair<int, int>(720, 400)));
    EXPECT_EQ(size(ReadFile(dir + "/graphics.png")), (std::pair<int, int>(320, 200)));
    fs::remove_all(dir);
}

TEST(HeadlessOutputDeathTest, AnUnwritableFileEndsTheRun) {
    EXPECT_EXIT(
        {
            StartHeadlessSession("textdump /nonexistent-dir/x.txt");
            DelayMilliseconds(100);
        },
        testing::ExitedWithCode(2), "line 1: cannot write the text dump /nonexistent-dir/x.txt");
}

TEST(Exec, ProgramsAreLookedForBesideThisOneByBareName) {
    EXPECT_TRUE(DosProgramExists("unit_platform"));
    EXPECT_FALSE(DosProgramExists("no_such_program"));
    EXPECT_FALSE(DosProgramExists("../bin/unit_platform"));
    EXPECT_FALSE(DosProgramExists(""));
    EXPECT_EQ(DosExec("no_such_program", "wIsP"), -1);
    EXPECT_EQ(DosExec("/bin/sh", "-c"), -1);
}

// Runs only in the program that Exec.AStartedProgramTakesUpTheScript starts.
TEST(Exec, ChildSideOfTheHandOver) {
    if (std::getenv("VORTALE_SCRIPT_RESUME") == nullptr) GTEST_SKIP() << "runs as the started program";
    EXPECT_EQ(BiosReadKey(), 0x3062);  // 'b', the key after the one its parent read
    EXPECT_GE(TheMachine().clockMicros, 50000u);
    DelayMilliseconds(3000);
}

TEST(Exec, AStartedProgramTakesUpTheScriptWhereItIsAndHandsItBack) {
    StartHeadlessSession("key a\nkey b\nkey c\nwait 100");
    EXPECT_EQ(BiosReadKey(), 0x1E61);
    const uint64_t before = TheMachine().clockMicros;
    EXPECT_EQ(DosExec("unit_platform", "--gtest_filter=Exec.ChildSideOfTheHandOver"), 0);
    // The child read 'b' and let three seconds pass; this program goes on
    // from there.
    EXPECT_GE(TheMachine().clockMicros, before + 3000000);
    EXPECT_EQ(BiosReadKey(), 0x2E63);
}

// Runs only in the program that Exec.AHostileStateFromTheStartedProgramIsIgnored
// starts: it hands back a state no program of the suite writes.
TEST(Exec, HostileChildSideOfTheHandOver) {
    const char* state = std::getenv("VORTALE_SCRIPT_STATE");
    if (std::getenv("VORTALE_SCRIPT_RESUME") == nullptr || state == nullptr)
        GTEST_SKIP() << "runs as the started program";
    std::ofstream(state) << "3 4398046511104 18446744073709551615 0\n";
    std::fflush(nullptr);
    std::_Exit(0);
}

TEST(Exec, AHostileStateFromTheStartedProgramIsIgnored) {
    StartHeadlessSession("key a\nkey b\nkey c");
    EXPECT_EQ(BiosReadKey(), 0x1E61);
    const uint64_t before = TheMachine().clockMicros;
    EXPECT_EQ(DosExec("unit_platform", "--gtest_filter=Exec.HostileChildSideOfTheHandOver"), 0);
    // This program goes on from its own step and time.
    EXPECT_LT(TheMachine().clockMicros, before + 1000000);
    EXPECT_EQ(BiosReadKey(), 0x3062);
}

TEST(ExecDeathTest, AStartedProgramRefusesAHandOverStateItCannotTrust) {
    const std::string script = testing::TempDir() + "handover-script.txt";
    const std::string state = testing::TempDir() + "handover-state.txt";
    std::ofstream(script) << "key a\nkey b\n";
    const char* hostile[] = {
        "0 0 18446744073709551000 0",                // the next step due near the end of time
        "0 18446744073709551615 0 0",                // a clock near the end of time
        "0 4398046511105 0 0",                       // a clock beyond 2^42 microseconds
        "0 1000 86400055926 0",                      // the next step more than a day and a tick ahead
        "0 0 0 99999999999999999999",                // too large a number
        "3 0 0 0",                                   // past the last step
        "0 0 0 2 7680",                              // fewer keys than it says
        "0 0 0 1 7680 7745",                         // more keys than it says
        "0 0 0 1 65536",                             // a key word beyond 16 bits
        "0 0 0 16 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",  // more keys than the BIOS buffer holds
        "0 0 0 0 junk",
        "-1 0 0 0",
        "0 0x10 0 0",
        "",
    };
    for (const char* text : hostile) {
        EXPECT_EXIT(
            {
                setenv("VORTALE_SCRIPT_RESUME", text, 1);
                setenv("VORTALE_SCRIPT_STATE", state.c_str(), 1);
                HeadlessLoadScriptFile(script.c_str());
                std::_Exit(0);
            },
            testing::ExitedWithCode(2), "VORTALE_SCRIPT_RESUME: not a hand-over state")
            << text;
    }
    // The largest state that is one is taken.
    EXPECT_EXIT(
        {
            setenv("VORTALE_SCRIPT_RESUME", "2 4398046511104 4484446566029 1 7745", 1);
            setenv("VORTALE_SCRIPT_STATE", state.c_str(), 1);
            HeadlessLoadScriptFile(script.c_str());
            SelectBackend(HeadlessBackend());  // the key is read from the handed-over buffer, not a window
            std::_Exit(BiosReadKey() == 7745 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
