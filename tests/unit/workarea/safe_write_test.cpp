// Saving a whole file: a fresh temporary name of its own for every save, the
// old file kept on any failure, never a file outside the drive touched.
#include "workarea/safe_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/screen_probe.h"

namespace fs = std::filesystem;

namespace {

// Names are sorted so that comparisons do not depend on the order the directory returns them.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
std::vector<std::string> Names(const probe::TempFolder& folder) { return Names(folder.host); }

// A host folder outside drive C: (the current folder).
struct Outside {
    fs::path host;
    Outside() {
        // mkdtemp replaces the XXXXXX in place and creates the folder. If it fails, host stays
        // empty.
        char pattern[] = "/tmp/vortale-outside-XXXXXX";
        if (mkdtemp(pattern) != nullptr) host = pattern;
    }
    ~Outside() {
        // The error_code overload reports a failed removal through ignored instead of throwing
        // from the destructor.
        std::error_code ignored;
        fs::remove_all(host, ignored);
    }
};

bool Save(const std::string& path, const std::string& bytes) {
    // The size is passed explicitly, so the whole string is written even if it contains NUL bytes.
    return WriteFileWhole(path.c_str(), bytes.data(), bytes.size());
}

// Runs `body` in a child process; its exit code.
template <typename Body>
int InChild(Body body) {
    // stdio is flushed before fork so the child does not write the parent's buffered output a
    // second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    // _exit ends the child without running atexit handlers or static destructors, so it skips the
    // test framework's shutdown.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal is reported as 128 plus the signal number, so it never looks like
    // a clean exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SafeWrite, WritesTheFileAndLeavesNothingElse) {
    probe::TempFolder folder("swplain");
    folder.File("old.pal", "old");
    ASSERT_TRUE(Save("SWPLAIN\\old.pal", std::string(768, 'n')));
    ASSERT_TRUE(Save("SWPLAIN\\new.pal", "new"));
    EXPECT_EQ(folder.Read("old.pal"), std::string(768, 'n'));
    EXPECT_EQ(folder.Read("new.pal"), "new");
    // Only the two target names remain, so neither save left a temporary file behind.
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"new.pal", "old.pal"}));
}

TEST(SafeWrite, FilesNamedLikeTheOldTemporaryFileAreNeverTouched) {
    probe::TempFolder folder("swuser");
    folder.File("VTSAVE.TMP", "the user's own file");
    ASSERT_TRUE(Save("SWUSER\\a.pal", "a"));
    EXPECT_EQ(folder.Read("VTSAVE.TMP"), "the user's own file");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"VTSAVE.TMP", "a.pal"}));

    // A link of that name out of the drive is not written through.
    probe::TempFolder linked("swlnk");
    Outside outside;
    // The link named vtsave.tmp points at a file that does not exist, outside the drive. After the
    // save, the outside folder must still be empty and the link must still be in place.
    fs::create_symlink(outside.host / "target", linked.host / "vtsave.tmp");
    ASSERT_TRUE(Save("SWLNK\\a.pal", "a"));
    EXPECT_EQ(Names(outside.host), std::vector<std::string>{});
    EXPECT_EQ(Names(linked), (std::vector<std::string>{"a.pal", "vtsave.tmp"}));
}

TEST(SafeWrite, TwoProgramsSavingInOneFolderNeverMixTheirFiles) {
    probe::TempFolder folder("swtwo");
    // Each saves its own file many times, large enough that the two
    // interleave, and reads it back after every save.
    const auto saver = [](char mark) {
        return [mark]() {
            for (int i = 0; i < 60; ++i) {
                // The size grows by one byte on each save, so a file swapped with the other
                // process's or left over from an earlier round fails the comparison.
                const std::string bytes(64 * 1024 + i, mark);
                const std::string path = std::string("SWTWO\\") + mark + ".pal";
                if (!Save(path, bytes)) return 1;
                // Adding 32 turns the mark into its lowercase letter, which matches the lowercase
                // host names the DOS path maps to (see the final listing).
                std::ifstream in("swtwo/" + std::string(1, static_cast<char>(mark + 32)) + ".pal", std::ios::binary);
                const std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (back != bytes) return 2;
            }
            return 0;
        };
    };
    std::fflush(nullptr);
    const pid_t first = fork();
    // The first saver runs in its own child while InChild runs the second, so the two overlap. The
    // parent then collects the first child's status.
    if (first == 0) _exit(saver('A')());
    const int second = InChild(saver('B'));
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"a.pal", "b.pal"}));
    // The last round has i = 59, so each file must end up 64 KiB + 59 bytes long.
    EXPECT_TRUE(folder.Read("a.pal") == std::string(64 * 1024 + 59, 'A'));
    EXPECT_TRUE(folder.Read("b.pal") == std::string(64 * 1024 + 59, 'B'));
}

TEST(SafeWrite, AFileSizeLimitIsAFailedSaveThatKeepsTheOldFile) {
    probe::TempFolder folder("swlimit");
    folder.File("old.pal", "old contents");
    const int code = InChild([] {
        // In the child, no file may grow past 100 bytes. Exit codes 10..13 say which step went
        // wrong, and 0 means every step behaved as expected.
        const rlimit limit{100, 100};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        // Rewriting old.pal with 768 bytes and writing a new 101-byte file must both fail. A file
        // of exactly 100 bytes is within the limit and must succeed.
        if (Save("SWLIMIT\\old.pal", std::string(768, 'n'))) return 11;
        if (Save("SWLIMIT\\new.pal", std::string(101, 'n'))) return 12;
        return Save("SWLIMIT\\small.pal", std::string(100, 's')) ? 0 : 13;
    });
    // A child killed by SIGXFSZ would report 128 plus that signal rather than 0.
    EXPECT_EQ(code, 0);  // not ended by SIGXFSZ
    EXPECT_EQ(folder.Read("old.pal"), "old contents");
    EXPECT_EQ(folder.Read("small.pal"), std::string(100, 's'));
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"old.pal", "small.pal"}));
}

TEST(SafeWrite, AFolderLinkOutOfTheDriveIsNoPlaceToSave) {
    probe::TempFolder folder("swlink");
    Outside outside;
    std::ofstream(outside.host / "x.pal") << "outside";
    fs::create_directory_symlink(outside.host, folder.host / "away");
    // A save through a folder link leading out of the drive fails, whether the target file exists
    // there (x.pal) or not (y.pal). The outside folder is left unchanged.
    EXPECT_FALSE(Save("SWLINK\\AWAY\\x.pal", "in"));
    EXPECT_FALSE(Save("SWLINK\\AWAY\\y.pal", "in"));
    EXPECT_EQ(probe::ReadHostFile((outside.host / "x.pal").string()), "outside");
    EXPECT_EQ(Names(outside.host), std::vector<std::string>{"x.pal"});
    // A relative link out of the drive, too.
    fs::create_directory_symlink(fs::relative(outside.host, folder.host), folder.host / "rel");
    EXPECT_FALSE(Save("SWLINK\\REL\\y.pal", "in"));
    EXPECT_EQ(Names(outside.host), std::vector<std::string>{"x.pal"});
}

}  // namespace
