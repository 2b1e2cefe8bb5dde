// palette_designer on a hostile disk: files named like a temporary file,
// links out of drive C:, a file-size limit, a read-only file to delete, two
// programs saving in one folder, a hand-over state it cannot trust.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

struct HostileDisk : ::testing::Test {
    std::string area = MakeWorkArea();
    std::string outside = MakeWorkArea();  // a folder beside drive C:
    void TearDown() override {
        fs::remove_all(area);
        fs::remove_all(outside);
    }
    SessionResult Run(const std::string& script, const std::vector<std::pair<std::string, std::string>>& env = {},
                      long long fileSizeLimit = -1) {
        return RunSession("palette_designer", area, script, {"wIsP"}, env, fileSizeLimit);
    }
    TextDump Dump(const std::string& name) { return ReadTextDump(area + "/" + name); }
    std::string At(const std::string& name) { return area + "/" + name; }
    // The files a session left in a folder, without the runner's own.
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".session.", 0) != 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool Shows(const TextDump& dump, const std::string& text) {
        for (int y = 0; y < 25; ++y)
            if (dump.Row(y).find(text) != std::string::npos) return true;
        return false;
    }
};

// From the main menu: Save a Palette (the fourth item) with the first item
// highlighted.
const char kSaveFromTop[] = "key Down\nkey Down\nkey Down\nkey Enter\n";

TEST_F(HostileDisk, StartingAndQuittingLeavesFilesNamedLikeATemporaryFileAlone) {
    WriteBytes(At("VTSAVE.TMP"), {'m', 'i', 'n', 'e'});
    fs::create_symlink(outside + "/target", At("vtsave.tmp"));
    const SessionResult r = Run("key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(ReadBytes(At("VTSAVE.TMP")), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(Names(outside), std::vector<std::string>{});
    EXPECT_EQ(Names(area), (std::vector<std::string>{"VTSAVE.TMP", "vt.cfg", "vtsave.tmp"}));
}

TEST_F(HostileDisk, ASaveUnderAFileSizeLimitFailsAndKeepsTheOldFile) {
    // (The limit leaves no room for a text dump; the message itself is
    // checked by the file dialogs' unit tests.)
    const std::vector<uint8_t> old(768, 7);
    WriteBytes(At("old.pal"), old);
    const SessionResult r = Run(std::string(kSaveFromTop) +
                                    "type old\nkey Enter\n"
                                    "key c\n"  // continue: replace the old file
                                    "key a\n"  // "Unable to Save!": abort
                                    "key Esc\n",
                                {}, 100);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;  // not ended by SIGXFSZ
    EXPECT_EQ(ReadBytes(At("old.pal")), old);
    // vt.cfg (51 bytes) is within the limit; no temporary file is left.
    EXPECT_EQ(Names(area), (std::vector<std::string>{"old.pal", "vt.cfg"}));
}

TEST_F(HostileDisk, ASaveThroughAFolderLinkOutOfTheDriveIsRefused) {
    fs::create_directory_symlink(outside, At("away"));
    const SessionResult r = Run(std::string(kSaveFromTop) +
                                "type away\\x\nkey Enter\n"
                                "textdump unable.txt\n"
                                "key a\n"
                                "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_TRUE(Shows(Dump("unable.txt"), "Unable to Save!"));
    EXPECT_EQ(Names(outside), std::vector<std::string>{});
}

TEST_F(HostileDisk, AConfirmedDeleteThatFailsSaysSo) {
    const std::vector<uint8_t> kept(768, 3);
    WriteBytes(At("ro.pal"), kept);
    fs::permissions(At("ro.pal"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const SessionResult r =
        Run("key Up\nkey Up\nkey Enter\n"  // Delete a Palette
            "type ro.pal\nkey Enter\n"
            "key D\n"
            "textdump failed.txt\n"
            "key c\n"
            "textdump menu.txt\n"
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump failed = Dump("failed.txt");
    EXPECT_NE(failed.Row(8).find("Unable to Delete!"), std::string::npos);
    EXPECT_NE(failed.Row(9).find("(C)ontinue"), std::string::npos);
    EXPECT_FALSE(Shows(Dump("menu.txt"), "Unable to Delete!"));
    EXPECT_EQ(ReadBytes(At("ro.pal")), kept);
}

TEST_F(HostileDisk, TwoProgramsSavingInOneFolderNeverMixTheirFiles) {
    WriteBytes(At("a.pal"), std::vector<uint8_t>(768, 10));
    WriteBytes(At("b.pal"), std::vector<uint8_t>(768, 20));
    // Each loads its own palette and saves it back thirty times.
    const auto script = [](const std::string& name) {
        std::string s = "key Enter\ntype " + name + "\nkey Enter\n";  // Choose a Palette
        s += "key Down\nkey Enter\nkey Enter\n";                      // Save it under its name
        for (int i = 0; i < 29; ++i) s += "key Up\nkey Up\nkey Enter\nkey Enter\n";
        return s + "key Enter\n";  // Quit
    };
    SessionResult first;
    std::thread other([&] { first = Run(script("a.pal")); });
    const SessionResult second = Run(script("b.pal"));
    other.join();
    EXPECT_EQ(first.exitCode, 11) << first.stderrText;
    EXPECT_EQ(second.exitCode, 11) << second.stderrText;
    EXPECT_EQ(ReadBytes(At("a.pal")), std::vector<uint8_t>(768, 10));
    EXPECT_EQ(ReadBytes(At("b.pal")), std::vector<uint8_t>(768, 20));
    EXPECT_EQ(Names(area), (std::vector<std::string>{"a.pal", "b.pal", "vt.cfg"}));
}

TEST_F(HostileDisk, AHandOverStateItCannotTrustEndsTheRunCleanly) {
    const SessionResult r = Run("key Esc\n", {{"VORTALE_SCRIPT_RESUME", "0 0 18446744073709551000 0"},
                                              {"VORTALE_SCRIPT_STATE", At("state.txt")}});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.stderrText.find("VORTALE_SCRIPT_RESUME: not a hand-over state"), std::string::npos);
}

}  // namespace
