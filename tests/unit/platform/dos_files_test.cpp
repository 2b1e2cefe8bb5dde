// DOS paths and files on a host folder standing for drive C:.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/common/dos_paths.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder as drive C:, with work as the current directory and a
// fixed set of files in mixed case.
class DosFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so after the call pattern holds the path of the
        // folder it made.
        char pattern[] = "/tmp/vortale-dos-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root + "/Games/Sub");
        fs::create_directories(root + "/work");
        Write("Games/Level1.PAL", "abc");
        Write("Games/two.pal", "12345");
        Write("Games/readme", "x");
        Write("Games/long-file-name.pal", "");  // not an 8.3 name: DOS does not see it
        Write("Games/.hidden", "");
        Write("Games/Sub/deep.pal", "d");
        Write("Games/Sub/longname.pal", "8");
        Write("top.pal", "t");
        // A directory whose name has an extension, so listings show it as DIR.EXT/.
        fs::create_directories(root + "/Games/dir.ext");
        // The second argument is the starting current directory; the relative-path tests depend on
        // it being work.
        DosSetDrive(root, root + "/work");
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overloads report failure instead of throwing, so teardown never stops the
        // run; two.pal gets its owner permissions back because some tests take them away.
        fs::permissions(root + "/Games/two.pal", fs::perms::owner_all, error);
        fs::remove_all(root, error);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before DosSetDrive or any test reads it.
        std::ofstream(root + "/" + relative, std::ios::binary) << bytes;
    }
    std::string Read(const char* dosPath) {
        std::FILE* f = DosOpen(dosPath, "rb");
        if (f == nullptr) return "<none>";
        std::string out;
        for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
        std::fclose(f);
        return out;
    }
    // Every name find first / next gives, with "/" after directories.
    std::vector<std::string> List(const char* pattern, uint8_t attrib) {
        std::vector<std::string> names;
        DosFindData find{};
        // DosFindFirst fills find with the first match, and DosFindNext keeps advancing the same
        // record until it returns false.
        for (bool found = DosFindFirst(pattern, attrib, &find); found; found = DosFindNext(&find)) {
            names.push_back(std::string(find.name) + ((find.attrib & kDosAttrDirectory) ? "/" : ""));
        }
        return names;
    }
    static std::string Lower(std::string s) {
        // The cast to unsigned char keeps bytes above 127 valid arguments for std::tolower.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    std::string root;
};

TEST_F(DosFiles, PathsResolveWhateverTheCaseWithDriveRootAndCurrentDirectory) {
    EXPECT_EQ(Read("C:\\GAMES\\LEVEL1.PAL"), "abc");
    EXPECT_EQ(Read("c:\\games\\level1.pal"), "abc");
    EXPECT_EQ(Read("\\Games\\LeVeL1.pal"), "abc");
    EXPECT_EQ(Read("C:/games/level1.pal"), "abc");
    // The current directory is the starting one (work), below the root.
    EXPECT_EQ(Read("..\\GAMES\\TWO.PAL"), "12345");
    EXPECT_EQ(Read("..\\games\\sub\\..\\two.pal"), "12345");
    EXPECT_EQ(Read("C:..\\top.pal"), "t");
    // Components longer than 8 + 3 are cut as DOS cuts them.
    EXPECT_EQ(Read("\\GAMES\\TWO.PALETTE"), "12345");
    // LONGNAMEXYZ is cut to LONGNAME, which matches longname.pal in any case.
    EXPECT_EQ(Read("\\GAMES\\SUB\\LONGNAMEXYZ.PAL"), "8");
    EXPECT_EQ(Read("\\GAMESANDMORE\\SUB\\DEEP.PAL"), "<none>");  // "GAMESAND" is not "GAMES"
}

TEST_F(DosFiles, DotDotNeverLeavesTheRoot) {
    // Each ".." at the root stays at the root, so these reach top.pal however many there are.
    EXPECT_EQ(Read("\\..\\..\\TOP.PAL"), "t");
    EXPECT_EQ(Read("..\\..\\..\\..\\top.pal"), "t");
    // A host file beside the root folder stays out of reach.
    const std::string outside = fs::path(root).filename().string();
    EXPECT_EQ(Read(("..\\..\\" + outside + "\\TOP.PAL").c_str()), "<none>");
}

TEST_F(DosFiles, InvalidPathsFail) {
    // Each breaks a rule: another drive, an empty component, a space, two dots, wildcards in an
    // opened path, a colon after the name, an empty stem, a byte above 127, a quote, angle
    // brackets, and an empty path.
    const char* invalid[] = {"D:\\TOP.PAL",        "\\GAMES\\\\TWO.PAL", "\\GAMES\\A B.PAL", "\\GAMES\\A.B.C",
                             "\\GA*ES\\TWO.PAL",   "\\GAMES\\TWO.PA?",   "TOP.PAL:X",        "\\GAMES\\.PAL",
                             "\\GAMES\\T\xC8.PAL", "\\GAMES\\TWO\"",     "\\GAMES\\<TWO>",   ""};
    for (const char* path : invalid) {
        std::FILE* f = DosOpen(path, "rb");
        EXPECT_EQ(f, nullptr) << path;
        // Closes any handle a failing case did open, so one failure does not leak a file.
        if (f != nullptr) std::fclose(f);
    }
}

TEST_F(DosFiles, CreatedFilesAndDirectoriesGetLowerCaseNamesAndExistingOnesKeepTheirs) {
    std::FILE* f = DosOpen("\\GAMES\\NEWFILE.PAL", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("n", f);
    std::fclose(f);
    EXPECT_TRUE(fs::exists(root + "/Games/newfile.pal"));

    // The name matches the existing Level1.PAL whatever the case, so the write truncates that file
    // instead of making a lower-case twin.
    f = DosOpen("\\GAMES\\LEVEL1.PAL", "wb");  // overwrites the existing one
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(fs::exists(root + "/Games/Level1.PAL"));
    EXPECT_FALSE(fs::exists(root + "/Games/level1.pal"));
    EXPECT_EQ(fs::file_size(root + "/Games/Level1.PAL"), 0u);

    EXPECT_TRUE(DosMakeDirectory("\\GAMES\\AREA2"));
    EXPECT_TRUE(fs::is_directory(root + "/Games/area2"));
    // Refused because area2 now exists, whatever the case it is asked in.
    EXPECT_FALSE(DosMakeDirectory("\\GAMES\\area2"));  // exists
    EXPECT_FALSE(DosMakeDirectory("\\NOWHERE\\AREA"));
    // A trailing backslash leaves an empty final name, so nothing is made.
    EXPECT_FALSE(DosMakeDirectory("\\GAMES\\AREA3\\"));
}

TEST_F(DosFiles, OpenRefusesDirectoriesAndReadOnlyFilesForWriting) {
    EXPECT_EQ(DosOpen("\\GAMES\\SUB", "rb"), nullptr);
    EXPECT_EQ(DosOpen("\\GAMES", "rb"), nullptr);
    EXPECT_EQ(DosOpen("\\GAMES\\", "rb"), nullptr);
    EXPECT_EQ(DosOpen("\\GAMES\\NOFILE.PAL", "rb"), nullptr);
    EXPECT_EQ(DosOpen("\\GAMES\\NOFILE.PAL", "r+b"), nullptr);
    // "qb" is not a recognised mode, so even an existing file does not open.
    EXPECT_EQ(DosOpen("\\GAMES\\TWO.PAL", "qb"), nullptr);
    // With owner write taken away, every writing open, the delete and the replace below are
    // refused, while reading still works.
    fs::permissions(root + "/Games/two.pal", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(DosOpen("\\GAMES\\TWO.PAL", "wb"), nullptr);
    EXPECT_EQ(DosOpen("\\GAMES\\TWO.PAL", "r+b"), nullptr);
    EXPECT_EQ(Read("\\GAMES\\TWO.PAL"), "12345");
    EXPECT_FALSE(DosDelete("\\GAMES\\TWO.PAL"));
    EXPECT_FALSE(DosReplaceFile("\\TOP.PAL", "\\GAMES\\TWO.PAL"));
    EXPECT_TRUE(fs::exists(root + "/Games/two.pal"));
}

TEST_F(DosFiles, DeleteAndReplace) {
    EXPECT_TRUE(DosDelete("\\games\\level1.pal"));
    EXPECT_FALSE(fs::exists(root + "/Games/Level1.PAL"));
    EXPECT_FALSE(DosDelete("\\games\\level1.pal"));
    EXPECT_FALSE(DosDelete("\\GAMES\\SUB"));  // a directory is not deleted as a file

    Write("Games/save.tmp", "new");
    // The source takes the target's place and is gone afterwards; a second replace then fails for
    // want of a source, and the target need not exist beforehand, as FRESH.PAL shows.
    EXPECT_TRUE(DosReplaceFile("\\GAMES\\SAVE.TMP", "\\GAMES\\TWO.PAL"));
    EXPECT_EQ(Read("\\GAMES\\TWO.PAL"), "new");
    EXPECT_FALSE(fs::exists(root + "/Games/save.tmp"));
    EXPECT_FALSE(DosReplaceFile("\\GAMES\\SAVE.TMP", "\\GAMES\\TWO.PAL"));
    EXPECT_TRUE(DosReplaceFile("\\GAMES\\TWO.PAL", "\\GAMES\\FRESH.PAL"));
    EXPECT_EQ(Read("\\GAMES\\FRESH.PAL"), "new");
}

TEST_F(DosFiles, CreateNewFileOnlyMakesAFileWhereNoEntryOfThatNameIs) {
    std::FILE* f = DosCreateNewFile("\\GAMES\\FRESH.PAL");
    ASSERT_NE(f, nullptr);
    std::fputs("fresh", f);
    std::rewind(f);
    EXPECT_EQ(std::fgetc(f), 'f');  // open for reading too
    std::fclose(f);
    EXPECT_EQ(Read("\\GAMES\\FRESH.PAL"), "fresh");
    // An existing file, whatever its case, is left alone.
    errno = 0;
    EXPECT_EQ(DosCreateNewFile("\\GAMES\\level1.pal"), nullptr);
    // The refusal sets errno to EEXIST, so a caller can tell "already there" from other failures.
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(Read("\\GAMES\\LEVEL1.PAL"), "abc");
    EXPECT_EQ(DosCreateNewFile("\\GAMES\\SUB"), nullptr);
    EXPECT_EQ(DosCreateNewFile("\\NOWHERE\\X.PAL"), nullptr);
    // A link of that name is never followed, even to a file of the drive.
    fs::create_symlink(root + "/top.pal", root + "/Games/link.pal");
    fs::create_symlink(root + "/made.pal", root + "/Games/dangle.pal");
    EXPECT_EQ(DosCreateNewFile("\\GAMES\\LINK.PAL"), nullptr);
    EXPECT_EQ(DosCreateNewFile("\\GAMES\\DANGLE.PAL"), nullptr);
    EXPECT_EQ(Read("\\TOP.PAL"), "t");
    // Nothing was created through the dangling link at its target.
    EXPECT_FALSE(fs::exists(root + "/made.pal"));
}

TEST_F(DosFiles, TemporaryFilesGetFreshHexNamesInTheFolderAsked) {
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        char path[32];
        // "\GAMES\" plus eight hex digits plus the terminator needs 16 bytes; path has 32.
        std::FILE* f = DosCreateTempFile("\\GAMES\\", path, sizeof path);
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        const std::string name(path);
        // The returned path starts with the folder as given, so substr(7) skips the 7 characters
        // of "\GAMES\" to leave the stem.
        ASSERT_EQ(name.rfind("\\GAMES\\", 0), 0u) << name;
        const std::string stem = name.substr(7);
        EXPECT_EQ(stem.size(), 8u) << name;
        EXPECT_EQ(stem.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
        // The host file carries the lower-case form of the name returned.
        EXPECT_TRUE(fs::exists(root + "/Games/" + Lower(stem))) << name;
        EXPECT_EQ(fs::file_size(root + "/Games/" + Lower(stem)), 0u);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20u);
    // In the current directory, and only in a folder named with its
    // backslash, and only when the path fits.
    char path[32];
    // An empty folder means the current directory, and the name comes back bare, with no folder in
    // front.
    std::FILE* f = DosCreateTempFile("", path, sizeof path);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(std::string(path).size(), 8u);
    EXPECT_TRUE(fs::exists(root + "/work/" + Lower(path)));
    EXPECT_EQ(DosCreateTempFile("\\GAMES", path, sizeof path), nullptr);
    // 12 bytes cannot hold the 16 this path needs, so the call fails instead of cutting the name.
    EXPECT_EQ(DosCreateTempFile("\\GAMES\\", path, 12), nullptr);
    EXPECT_EQ(DosCreateTempFile("\\NOWHERE\\", path, sizeof path), nullptr);
}

TEST_F(DosFiles, CommitWritesTheBufferedBytesToTheFile) {
    std::FILE* f = DosOpen("\\GAMES\\C.PAL", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("committed", f);
    // The commit pushes stdio's buffer to the file, so the size is already 9 while it is still
    // open.
    EXPECT_TRUE(DosCommitFile(f));
    EXPECT_EQ(fs::file_size(root + "/Games/c.pal"), 9u);  // before the close
    std::fclose(f);
    EXPECT_FALSE(DosCommitFile(nullptr));
}

TEST_F(DosFiles, FindListsUpperCase83NamesWithDotEntriesAndDirectoriesOnlyWhenAsked) {
    // Dot entries come first; long-file-name.pal and .hidden are missing, and Sub appears as SUB/.
    EXPECT_EQ(List("\\GAMES\\*.*", kDosAttrDirectory),
              (std::vector<std::string>{"./", "../", "DIR.EXT/", "LEVEL1.PAL", "README", "SUB/", "TWO.PAL"}));
    // Without the directory bit neither directories nor the dot entries are listed.
    EXPECT_EQ(List("\\GAMES\\*.*", 0), (std::vector<std::string>{"LEVEL1.PAL", "README", "TWO.PAL"}));
    EXPECT_EQ(List("\\GAMES\\*.PAL", 0x21), (std::vector<std::string>{"LEVEL1.PAL", "TWO.PAL"}));
    EXPECT_EQ(List("\\games\\*.pal", 0x21), (std::vector<std::string>{"LEVEL1.PAL", "TWO.PAL"}));
    // The root has no "." and "..".
    EXPECT_EQ(List("C:\\*.*", kDosAttrDirectory), (std::vector<std::string>{"GAMES/", "TOP.PAL", "WORK/"}));
    // A relative pattern lists the current directory.
    EXPECT_EQ(List("*.*", kDosAttrDirectory), (std::vector<std::string>{"./", "../"}));
    // Relative patterns follow the current directory too: .. from work is the root.
    EXPECT_EQ(List("..\\*.*", kDosAttrDirectory), (std::vector<std::string>{"GAMES/", "TOP.PAL", "WORK/"}));
    EXPECT_TRUE(List("\\NOWHERE\\*.*", kDosAttrDirectory).empty());
    // A pattern with an empty name part matches nothing, even in an existing folder.
    EXPECT_TRUE(List("\\GAMES\\", kDosAttrDirectory).empty());
    EXPECT_TRUE(List("\\GAMES\\*.GIF", 0x21).empty());
}

TEST_F(DosFiles, WildcardsFollowDosRules) {
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"\\GAMES\\*", {"README"}},  // no extension asked: only names without one
        {"\\GAMES\\*.", {"README"}},
        {"\\GAMES\\????.PAL", {"TWO.PAL"}},  // '?' also matches the blanks that pad "TWO"
        {"\\GAMES\\???.PAL", {"TWO.PAL"}},
        {"\\GAMES\\??????.P?L", {"LEVEL1.PAL", "TWO.PAL"}},
        {"\\GAMES\\L*X.PAL", {"LEVEL1.PAL"}},  // what follows '*' in its field is ignored
        {"\\GAMES\\*.P*", {"LEVEL1.PAL", "TWO.PAL"}},
        {"\\GAMES\\TWO.PAL", {"TWO.PAL"}},
        {"\\GAMES\\two.pal", {"TWO.PAL"}},
        {"\\GAMES\\TWO.PALX", {"TWO.PAL"}},  // cut to 8.3 first
        {"\\GAMES\\SUB\\LONGNAMEXYZ.PAL", {"LONGNAME.PAL"}},
    };
    for (const Case& c : cases) EXPECT_EQ(List(c.pattern, 0x21), c.names) << c.pattern;
}

TEST_F(DosFiles, FindGivesAttributesAndSizes) {
    // Owner read alone is what the file's read-only attribute is derived from.
    fs::permissions(root + "/Games/two.pal", fs::perms::owner_read);
    DosFindData find{};
    ASSERT_TRUE(DosFindFirst("\\GAMES\\TWO.PAL", kDosAttrReadOnly, &find));
    EXPECT_STREQ(find.name, "TWO.PAL");
    // A plain file also carries the archive bit.
    EXPECT_EQ(find.attrib, kDosAttrReadOnly | kDosAttrArchive);
    EXPECT_EQ(find.size, 5u);
    EXPECT_FALSE(DosFindNext(&find));
    // A read-only file is found only when asked for.
    EXPECT_FALSE(DosFindFirst("\\GAMES\\TWO.PAL", 0, &find));
    ASSERT_TRUE(DosFindFirst("\\GAMES\\SUB", kDosAttrDirectory, &find));
    EXPECT_EQ(find.attrib, kDosAttrDirectory);
    // A directory is found only when the directory bit is asked for.
    EXPECT_FALSE(DosFindFirst("\\GAMES\\SUB", 0, &find));
}

TEST_F(DosFiles, SearchesRunSideBySideAndEndWhenClosed) {
    DosFindData a{};
    DosFindData b{};
    ASSERT_TRUE(DosFindFirst("\\GAMES\\*.*", 0, &a));
    ASSERT_TRUE(DosFindFirst("\\GAMES\\*.*", kDosAttrDirectory, &b));
    EXPECT_STREQ(a.name, "LEVEL1.PAL");
    EXPECT_STREQ(b.name, ".");
    ASSERT_TRUE(DosFindNext(&a));
    EXPECT_STREQ(a.name, "README");
    // Closing ends search a alone; b goes on from where it was.
    DosFindClose(&a);
    EXPECT_FALSE(DosFindNext(&a));
    ASSERT_TRUE(DosFindNext(&b));
    EXPECT_STREQ(b.name, "..");
    // Many searches left open: the oldest are recycled, a stale handle finds
    // nothing instead of another search's entries.
    for (int i = 0; i < 100; ++i) {
        DosFindData c{};
        ASSERT_TRUE(DosFindFirst("\\GAMES\\*.*", kDosAttrDirectory, &c));
    }
    // b was among the oldest and has been recycled, so it ends instead of reading another search's
    // entries.
    EXPECT_FALSE(DosFindNext(&b));
    DosFindData garbage{};
    // Handles never issued, whether large or negative, also find nothing.
    garbage.handle = 12345678;
    EXPECT_FALSE(DosFindNext(&garbage));
    garbage.handle = -5;
    EXPECT_FALSE(DosFindNext(&garbage));
    DosFindClose(&garbage);
}

TEST_F(DosFiles, BareNamesForReadingFallBackToTheDataFolder) {
    const std::string data = root + "/data";
    fs::create_directories(data);
    std::ofstream(data + "/pal.hlp", std::ios::binary) << "help";
    // VORTALE_DATA names the folder bare names fall back to when opened for reading.
    setenv("VORTALE_DATA", data.c_str(), 1);
    EXPECT_EQ(Read("PAL.HLP"), "help");
    EXPECT_EQ(Read("pal.hlp"), "help");
    EXPECT_EQ(Read("\\WORK\\PAL.HLP"), "<none>");   // not a bare name
    EXPECT_EQ(DosOpen("PAL.HLP", "r+b"), nullptr);  // only for reading
    // One in the current directory comes first.
    Write("work/pal.hlp", "local");
    EXPECT_EQ(Read("PAL.HLP"), "local");
    // Unset at the end so later tests do not see the fallback folder.
    unsetenv("VORTALE_DATA");
}

}  // namespace
