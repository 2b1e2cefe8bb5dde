// The file-name helpers: splitting, extensions and joining.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/fixture.h"
#include "workarea/config.h"

namespace {

// The stem field holds the name as SplitPath reports it: only the text before the first dot.
struct SplitCase {
    const char* name;  // of the case
    const char* path;
    int16_t result;
    const char* dir;
    const char* stem;  // the name SplitPath gives
};

class SplitPathCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathCases, DirectoryAndName) {
    const SplitCase& c = GetParam();
    char name[kWorkDirSize];
    char dir[kWorkDirSize];
    // Filling both buffers with 'q' means an output that was never terminated shows up as garbage
    // in the string comparison.
    std::memset(name, 'q', sizeof name);
    std::memset(dir, 'q', sizeof dir);
    // SplitPath returns 1 when both parts fit and 0 when the folder or the name exceeds 50
    // characters. On failure both outputs are empty. Any dot ends the path, even one inside a
    // folder, so "..\\A.PAL" gives an empty folder and an empty name.
    EXPECT_EQ(SplitPath(c.path, name, dir), c.result);
    EXPECT_STREQ(dir, c.dir);
    EXPECT_STREQ(name, c.stem);
}

// 49 'A's plus the backslash make exactly 50 characters, the longest folder accepted. The
// 51-character version is rejected.
const std::string k50 = std::string(49, 'A') + "\\";        // 50 characters: fits
const std::string k51 = std::string(50, 'A') + "\\";        // 51: does not fit
const std::string k50Name = std::string(50, 'B') + ".PAL";  // a 50-character name fits
const std::string k51Name = std::string(51, 'B') + ".PAL";
const std::string k50Stem(50, 'B');

INSTANTIATE_TEST_SUITE_P(Paths, SplitPathCases,
                         ::testing::Values(SplitCase{"DriveFoldersAndName", "C:\\GAMES\\WORLD1\\LEVEL.PAL", 1,
                                                     "C:\\GAMES\\WORLD1\\", "LEVEL"},
                                           SplitCase{"NameOnly", "NAME.PAL", 1, "", "NAME"},
                                           SplitCase{"DotInAFolderEndsThePath", "DIR\\SUB.X\\F.PAL", 1, "DIR\\", "SUB"},
                                           SplitCase{"FolderOnly", "C:\\GAMES\\", 1, "C:\\GAMES\\", ""},
                                           SplitCase{"Empty", "", 1, "", ""},
                                           SplitCase{"DotDotEndsAtTheFirstDot", "..\\A.PAL", 1, "", ""},
                                           SplitCase{"DriveWithoutBackslashIsPartOfTheName", "C:NAME", 1, "", "C:NAME"},
                                           SplitCase{"FolderOf50CharactersFits", k50.c_str(), 1, k50.c_str(), ""},
                                           SplitCase{"NameOf50CharactersFits", k50Name.c_str(), 1, "", k50Stem.c_str()},
                                           SplitCase{"FolderOf51CharactersDoesNotFit", k51.c_str(), 0, "", ""},
                                           SplitCase{"NameOf51CharactersDoesNotFit", k51Name.c_str(), 0, "", ""}),
                         probe::CaseName());

// FindExtension returns the index of the first dot, or the string length if there is none. For
// "A.B.C" that is 1, not 3.
TEST(FindExtension, FirstDotOrTheEnd) {
    EXPECT_EQ(FindExtension("LEVEL.PAL"), 5);
    EXPECT_EQ(FindExtension("A.B.C"), 1);
    EXPECT_EQ(FindExtension("NONE"), 4);
    EXPECT_EQ(FindExtension(""), 0);
    EXPECT_EQ(FindExtension(".pal"), 0);
    char name[] = "C:\\DIR\\FILE.PAL";
    // A NUL written at that index cuts the extension off in place.
    name[FindExtension(name)] = '\0';
    EXPECT_STREQ(name, "C:\\DIR\\FILE");
}

// BuildFileName concatenates the folder, name and extension. When the buffer is too small it
// truncates to size - 1 characters and still returns 1: "ABCDEF" + "GHIJ" in 8 bytes gives
// "ABCDEFG".
TEST(BuildFileName, JoinsAndStaysInsideTheBuffer) {
    char out[52];
    EXPECT_EQ(BuildFileName(out, sizeof out, "C:\\WORK\\", "default", ".pal"), 1);
    EXPECT_STREQ(out, "C:\\WORK\\default.pal");
    EXPECT_EQ(BuildFileName(out, sizeof out, "", "a", ""), 1);
    EXPECT_STREQ(out, "a");

    char small[8];
    std::memset(small, 'q', sizeof small);
    char guard = 'g';
    EXPECT_EQ(BuildFileName(small, sizeof small, "ABCDEF", "GHIJ", ".pal"), 1);
    EXPECT_STREQ(small, "ABCDEFG");
    EXPECT_EQ(guard, 'g');
}

}  // namespace
