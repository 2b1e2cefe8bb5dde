// The work-area record: vt.cfg read at start and written at exit, whatever
// the file holds, and fixed-size data files read by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/screen_probe.h"
#include "workarea/config.h"

namespace {

// No vt.cfg in the test's folder before and after each test.
class ConfigFile : public probe::SuiteTest {
protected:
    // The old file is removed first, so ConfigData's constructor never reads a file left by
    // another test.
    void SetUp() override {
        SuiteTest::SetUp();
        std::filesystem::remove("vt.cfg");
    }
    // ConfigData writes vt.cfg when it is destroyed, so removing it here keeps that file from
    // reaching the next test.
    void TearDown() override {
        std::filesystem::remove("vt.cfg");
        SuiteTest::TearDown();
    }
    // Binary mode writes the bytes exactly, including any NUL.
    static void WriteConfig(const std::string& bytes) { std::ofstream("vt.cfg", std::ios::binary) << bytes; }
    // The names in the current folder (drive C:), sorted.
    static std::vector<std::string> Entries() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ConfigFile, MissingFileMeansTheCurrentDirectory) {
    // Filling WorkDir with 'x' first shows that the constructor clears it when no file exists,
    // rather than leaving old contents.
    std::memset(WorkDir, 'x', sizeof WorkDir);
    ConfigData config;
    for (int i = 0; i < kWorkDirSize; ++i) {
        EXPECT_EQ(WorkDir[i], 0) << i;
        EXPECT_EQ(config.record[i], 0) << i;
    }
}

// A five-byte file fills the first five record bytes and leaves the rest zero. WorkDir still ends
// with a NUL.
TEST_F(ConfigFile, ShortFileFillsWhatItHolds) {
    WriteConfig("WORK\\");  // five bytes, no NUL
    ConfigData config;
    EXPECT_STREQ(WorkDir, "WORK\\");
    EXPECT_EQ(std::memcmp(config.record, "WORK\\", 5), 0);
    for (int i = 5; i < kWorkDirSize; ++i) EXPECT_EQ(config.record[i], 0) << i;
}

// From 60 bytes without a NUL, the record keeps all kWorkDirSize bytes. WorkDir keeps kWorkDirSize
// - 1 of them plus a terminator.
TEST_F(ConfigFile, RecordWithoutNulGivesATerminatedWorkDir) {
    WriteConfig(std::string(60, 'A'));  // longer than the record, no NUL
    ConfigData config;
    EXPECT_EQ(std::string(WorkDir), std::string(kWorkDirSize - 1, 'A'));
    EXPECT_EQ(config.record[kWorkDirSize - 1], 'A');
}

// The file written back is 51 bytes. It holds the new WorkDir text and its NUL (9 + 1 bytes), then
// the old record from byte 10 on, which is 41 'z's.
TEST_F(ConfigFile, WrittenBackWithTheOldBytesAfterTheText) {
    WriteConfig(std::string("OLDDIR\\", 7) + std::string(1, '\0') + std::string(43, 'z'));
    const std::vector<std::string> before = Entries();
    {
        ConfigData config;
        EXPECT_STREQ(WorkDir, "OLDDIR\\");
        std::strcpy(WorkDir, "C:\\GAMES\\");
    }
    const std::string written = probe::ReadHostFile("vt.cfg");
    ASSERT_EQ(written.size(), 51u);
    EXPECT_EQ(written.substr(0, 10), std::string("C:\\GAMES\\\0", 10));
    EXPECT_EQ(written.substr(10), std::string(41, 'z'));
    // The folder listing matches the one taken before the save, so the save left no extra file.
    EXPECT_EQ(Entries(), before);  // no temporary file left
}

TEST_F(ConfigFile, FirstRunWritesAnEmptyRecord) {
    { ConfigData config; }
    EXPECT_EQ(probe::ReadHostFile("vt.cfg"), std::string(51, '\0'));
}

TEST_F(ConfigFile, ReadAgainTakesWhatAnotherProgramLeft) {
    std::strcpy(WorkDir, "MINE\\");
    // A missing file returns false and leaves WorkDir as it was. A present file returns true and
    // replaces WorkDir.
    EXPECT_FALSE(ReadWorkDirFromConfig());  // no vt.cfg: WorkDir stays
    EXPECT_STREQ(WorkDir, "MINE\\");
    WriteConfig(std::string("C:\\GAMES\\", 9) + std::string(1, '\0') + std::string(41, 'z'));
    EXPECT_TRUE(ReadWorkDirFromConfig());
    EXPECT_STREQ(WorkDir, "C:\\GAMES\\");
    WriteConfig(std::string(60, 'B'));  // no NUL: the first 50 characters
    EXPECT_TRUE(ReadWorkDirFromConfig());
    EXPECT_EQ(std::string(WorkDir), std::string(kWorkDirSize - 1, 'B'));
}

// ReadFixedFile builds the name from the folder, stem and extension, and reads at most the given
// count. It leaves the rest of the buffer untouched and returns 1 if the file was read. It returns
// 0 for a missing file, or when the 200-character folder name makes the path unusable.
TEST(ReadFixedFile, ReadsWhatIsThereAndLeavesTheRest) {
    StartHeadlessSession("");
    probe::TempFolder folder("rffold");
    folder.File("short.pal", "abc");
    folder.File("long.pal", std::string(1000, 'L'));
    uint8_t buffer[8];
    std::memset(buffer, '.', sizeof buffer);
    EXPECT_EQ(ReadFixedFile("short", ".pal", folder.Dos().c_str(), sizeof buffer, buffer), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), "abc.....");
    // With a count of 4, only four bytes of the 1000-byte file are copied.
    EXPECT_EQ(ReadFixedFile("long", ".pal", folder.Dos().c_str(), 4, buffer), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), "LLLL....");
    EXPECT_EQ(ReadFixedFile("none", ".pal", folder.Dos().c_str(), 4, buffer), 0);
    EXPECT_EQ(ReadFixedFile("short", ".pal", std::string(200, 'D').c_str(), 4, buffer), 0);
}

}  // namespace
