// Host links inside drive C:'s folder: those that stay inside work, those
// that lead out of it are files and folders that do not exist, whether the
// kernel resolves beneath the folder (openat2) or the platform checks the
// resolved path itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/dos_paths.h"
#include "platform/common/host_beneath.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// The two ways a path is kept beneath the drive folder; every test runs once with each.
enum class Resolution { Openat2, Fallback };

class DosLinks : public testing::TestWithParam<Resolution> {
protected:
    void SetUp() override {
        // true makes the platform check the resolved path itself instead of using openat2;
        // TearDown sets it back so the choice never carries over to later tests.
        UseBeneathFallback(GetParam() == Resolution::Fallback);
        char pattern[] = "/tmp/vortale-links-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        // The drive and the outside folder sit side by side under base, so links can point out of
        // the drive with ../../outside.
        root = base + "/drive";
        outside = base + "/outside";
        fs::create_directories(root + "/games/sub");
        fs::create_directories(outside);
        Write(root + "/games/sub/deep.pal", "deep");
        Write(root + "/games/mine.pal", "mine");
        Write(outside + "/secret.pal", "secret");
        // Links out of the drive: a folder, a file, a missing file, an
        // absolute and a relative one.
        fs::create_directory_symlink(outside, root + "/games/out");
        // Relative to games, ../../outside climbs above the drive into base/outside.
        fs::create_directory_symlink("../../outside", root + "/games/up");
        fs::create_symlink(outside + "/secret.pal", root + "/games/leak.pal");
        // Points at a file that does not exist; the checks below make sure nothing creates it
        // through the link.
        fs::create_symlink(outside + "/new.pal", root + "/games/dangle.pal");
        // Links that stay inside.
        fs::create_directory_symlink("sub", root + "/games/inner");
        fs::create_symlink("sub/deep.pal", root + "/games/alias.pal");
        // The root is also the current directory, so the relative path in the list below starts at
        // the root.
        DosSetDrive(root, root);
    }
    void TearDown() override {
        UseBeneathFallback(false);
        std::error_code error;
        fs::remove_all(base, error);
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Reads straight from the host, past the DOS layer, to confirm what stayed unchanged.
    static std::string HostRead(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::string Read(const char* dosPath) {
        std::FILE* f = DosOpen(dosPath, "rb");
        if (f == nullptr) return "<none>";
        std::string out;
        for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
        std::fclose(f);
        return out;
    }
    static bool Opens(const char* dosPath, const char* mode) {
        std::FILE* f = DosOpen(dosPath, mode);
        if (f != nullptr) std::fclose(f);
        return f != nullptr;
    }
    // Sorted names in the outside folder, so a file that was created there shows up in the
    // comparison.
    std::vector<std::string> OutsideNow() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(outside)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string base, root, outside;
};

TEST_P(DosLinks, LinksInsideTheDriveAreFollowed) {
    EXPECT_EQ(Read("\\GAMES\\INNER\\DEEP.PAL"), "deep");
    EXPECT_EQ(Read("\\GAMES\\ALIAS.PAL"), "deep");
    // Writing through the inner link lands in sub, as the check after it confirms.
    EXPECT_TRUE(Opens("\\GAMES\\INNER\\NEW.PAL", "wb"));
    EXPECT_TRUE(fs::exists(root + "/games/sub/new.pal"));
}

TEST_P(DosLinks, NothingOutsideTheDriveIsReadWrittenOrDeleted) {
    for (const char* path : {"\\GAMES\\OUT\\SECRET.PAL", "\\GAMES\\UP\\SECRET.PAL", "\\GAMES\\LEAK.PAL",
                             "GAMES\\OUT\\NEW.PAL", "\\GAMES\\DANGLE.PAL"}) {
        EXPECT_EQ(Read(path), "<none>") << path;
        // Every writing mode is refused, not just plain writes.
        for (const char* mode : {"wb", "ab", "r+b", "w+b"}) EXPECT_FALSE(Opens(path, mode)) << path << " " << mode;
        EXPECT_FALSE(DosDelete(path)) << path;
        std::FILE* created = DosCreateNewFile(path);
        EXPECT_EQ(created, nullptr) << path;
        if (created != nullptr) std::fclose(created);
    }
    EXPECT_FALSE(DosMakeDirectory("\\GAMES\\OUT\\NEWDIR"));
    // Even the link's own name cannot be turned into a directory.
    EXPECT_FALSE(DosMakeDirectory("\\GAMES\\OUT"));
    // Replace is refused whether the outward link is the target or the source.
    EXPECT_FALSE(DosReplaceFile("\\GAMES\\MINE.PAL", "\\GAMES\\LEAK.PAL"));
    EXPECT_FALSE(DosReplaceFile("\\GAMES\\MINE.PAL", "\\GAMES\\DANGLE.PAL"));
    EXPECT_FALSE(DosReplaceFile("\\GAMES\\LEAK.PAL", "\\GAMES\\MINE.PAL"));
    char temporary[64];
    EXPECT_EQ(DosCreateTempFile("\\GAMES\\OUT\\", temporary, sizeof temporary), nullptr);

    // Only secret.pal remains outside: nothing was created there.
    EXPECT_EQ(OutsideNow(), std::vector<std::string>{"secret.pal"});
    EXPECT_EQ(HostRead(outside + "/secret.pal"), "secret");
    EXPECT_EQ(HostRead(root + "/games/mine.pal"), "mine");
    // The links themselves are still in place, neither deleted nor replaced.
    EXPECT_TRUE(fs::is_symlink(root + "/games/leak.pal"));
    EXPECT_TRUE(fs::is_symlink(root + "/games/out"));
}

TEST_P(DosLinks, DirectorySearchesDoNotSeeLinksOutOfTheDrive) {
    std::vector<std::string> names;
    DosFindData find{};
    for (bool found = DosFindFirst("\\GAMES\\*.*", kDosAttrDirectory | kDosAttrReadOnly, &find); found;
         found = DosFindNext(&find)) {
        names.push_back(find.name);
    }
    // out, up, leak.pal and dangle.pal are left out, while inner and alias.pal are listed like any
    // drive entry.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "ALIAS.PAL", "INNER", "MINE.PAL", "SUB"}));
    // Searching through a link that leads out finds nothing.
    EXPECT_FALSE(DosFindFirst("\\GAMES\\OUT\\*.*", kDosAttrDirectory, &find));
}

TEST_P(DosLinks, ADriveReachedThroughALinkStillWorks) {
    // via is a host link to the drive folder; a drive named through it still resolves, and the
    // outward link inside is still refused.
    fs::create_directory_symlink(root, base + "/via");
    DosSetDrive(base + "/via", base + "/via");
    EXPECT_EQ(Read("\\GAMES\\MINE.PAL"), "mine");
    EXPECT_EQ(Read("\\GAMES\\LEAK.PAL"), "<none>");
}

TEST_P(DosLinks, ACurrentDirectoryReplacedByALinkOutIsNotFollowed) {
    DosSetDrive(root, root + "/games/sub");
    EXPECT_EQ(Read("DEEP.PAL"), "deep");
    // sub is swapped for a link out of the drive after the current directory was set to it;
    // relative names then reach nothing, and no file is created outside.
    fs::rename(root + "/games/sub", root + "/games/oldsub");
    fs::create_directory_symlink(outside, root + "/games/sub");
    EXPECT_EQ(Read("SECRET.PAL"), "<none>");
    EXPECT_FALSE(Opens("NEW.PAL", "wb"));
    EXPECT_EQ(OutsideNow(), std::vector<std::string>{"secret.pal"});
}

// Names the two instances Openat2 and Fallback in the test names.
INSTANTIATE_TEST_SUITE_P(Both, DosLinks, testing::Values(Resolution::Openat2, Resolution::Fallback),
                         [](const testing::TestParamInfo<Resolution>& param) {
                             return param.param == Resolution::Openat2 ? std::string("Openat2")
                                                                       : std::string("Fallback");
                         });

}  // namespace
