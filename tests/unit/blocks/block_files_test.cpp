// The kind chooser and the load and save of block sets, driven from the
// keyboard on folders of the virtual PC's drive.
#include "blocks/block_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/screen_probe.h"
#include "workarea/config.h"

namespace {

// A set over a full 151-record buffer, every byte 0xEE.
struct TestSet {
    // Every byte starts as 0xEE, so any byte a load does not write can be told apart from file
    // data.
    std::vector<BlockRecord> records = std::vector<BlockRecord>(kBlockBufferRecords);
    BlockSet set;
    TestSet() {
        std::memset(records.data(), 0xEE, records.size() * sizeof(BlockRecord));
        set.records = records.data();
        set.capacity = kBlockBufferRecords;
    }
    // Treats the record buffer as one byte array of 420-byte records, so offset 21000 is the first
    // byte of record 50.
    uint8_t Byte(int offset) const { return reinterpret_cast<const uint8_t*>(records.data())[offset]; }
};

// Keeps the work area as it was before each test.
class BlockFiles : public ::testing::Test {
protected:
    // WorkDir is a global shared by every test here. It is saved whole and emptied, so each test
    // starts with no work area.
    void SetUp() override {
        std::memcpy(savedWorkDir_, WorkDir, sizeof WorkDir);
        WorkDir[0] = '\0';
    }
    void TearDown() override { std::memcpy(WorkDir, savedWorkDir_, sizeof WorkDir); }

private:
    // Sized by kWorkDirSize, while the copies use sizeof WorkDir, so WorkDir must be no larger
    // than kWorkDirSize.
    char savedWorkDir_[kWorkDirSize];
};

TEST_F(BlockFiles, TheChooserOffersTheThreeKindsAndMenu) {
    struct Case {
        const char* keys;
        BlockKind kind;
    };
    // Enter takes the highlighted first item. One Up from the first item lands on Menu, which
    // returns 0 just as Esc does. Two Ups reach Character, so the list wraps around.
    const Case cases[] = {{"key Enter\n", 1},
                          {"key Down\nkey Enter\n", 2},
                          {"key Up\nkey Up\nkey Enter\n", 3},
                          {"key Up\nkey Enter\n", 0},
                          {"key Esc\n", 0}};
    for (const Case& c : cases) {
        probe::KeyboardSession(c.keys);
        // Taken before the chooser opens, so the comparison afterwards proves the chooser puts
        // back the screen it covered.
        const std::vector<uint8_t> before = probe::Snapshot();
        EXPECT_EQ(ChooseBlockKind(), c.kind) << c.keys;
        EXPECT_EQ(probe::Snapshot(), before) << "the screen under the chooser comes back";
    }
}

TEST_F(BlockFiles, TheChooserShowsItsItemsAtColumnTen) {
    // The text dump is taken while the chooser is open, before Esc closes it.
    StartHeadlessSession("textdump chooser.txt\nkey Esc\n");
    MousePresent = 0;
    EXPECT_EQ(ChooseBlockKind(), 0);
    const probe::TextDump d = probe::ReadTextDump("chooser.txt");
    ASSERT_TRUE(d.ok);
    // Twenty columns from column 10, inside the window's frame.
    EXPECT_EQ(d.text[10].find("         ║Background Block    ║"), 0u) << d.text[10];
    EXPECT_EQ(d.text[11].find("         ║Monster Block       ║"), 0u);
    EXPECT_EQ(d.text[12].find("         ║Character Block     ║"), 0u);
    EXPECT_EQ(d.text[13].find("         ║Menu                ║"), 0u);
    for (int x = 10; x < 30; ++x) EXPECT_EQ(d.Attr(x, 10), 0x2F) << "the first item is highlighted";
    EXPECT_EQ(d.Attr(10, 11), 0x1F);
    std::remove("chooser.txt");
}

TEST_F(BlockFiles, LoadingACharacterFileAsBackgroundSetsTheCountAndName) {
    probe::TempFolder folder("ldsets");
    // 21000 bytes is 50 records of 420 bytes, which is a character set's worth.
    folder.File("hero.cbl", std::string(21000, '\x07'));
    probe::KeyboardSession("type LDSETS\\hero.cbl\nkey Enter\n");
    TestSet t;
    t.set.block_count = 50;
    // Loading as background sets the count to the kind's 150, even though the file filled only 50
    // records.
    EXPECT_EQ(LoadBlockSet(kBackgroundBlocks, t.set), 1);
    EXPECT_EQ(t.set.block_count, 150);
    EXPECT_STREQ(t.set.file_name, "LDSETS\\hero.cbl");
    EXPECT_STREQ(WorkDir, "LDSETS\\") << "the work area follows the choice";
    EXPECT_EQ(t.Byte(20999), 7);
    EXPECT_EQ(t.Byte(21000), 0xEE) << "blocks 50..149 keep what they held";
}

TEST_F(BlockFiles, NothingLoadedLeavesTheSetAsItWas) {
    probe::TempFolder folder("nosets");
    folder.Folder("dir.bbl");
    const char* scripts[] = {
        "key Esc\n",                                 // selector left
        "type NOSETS\\dir.bbl\nkey Enter\nkey e\n",  // a directory is no file: "(E)xit"
        "type NOSETS\\\nkey Enter\n",                // the bare directory accepted
    };
    for (const char* script : scripts) {
        probe::KeyboardSession(script);
        TestSet t;
        t.set.block_count = 50;
        std::strcpy(t.set.file_name, "OLD.CBL");
        // Each path must return 0 and leave the count, the name and the first byte of the buffer
        // unchanged.
        EXPECT_EQ(LoadBlockSet(kBackgroundBlocks, t.set), 0) << script;
        EXPECT_EQ(t.set.block_count, 50) << script;
        EXPECT_STREQ(t.set.file_name, "OLD.CBL") << script;
        EXPECT_EQ(t.Byte(0), 0xEE) << script;
    }
    TestSet t;
    // Kinds 0 and 4 return 0 without prompting, since these two calls get no keyboard session.
    EXPECT_EQ(LoadBlockSet(0, t.set), 0) << "no kind, no question";
    EXPECT_EQ(LoadBlockSet(4, t.set), 0);
}

TEST_F(BlockFiles, SavingWritesTheKindsRecordsAndOffersTheSameNameAgain) {
    probe::TempFolder folder("svsets");
    std::strcpy(WorkDir, "SVSETS\\");
    probe::KeyboardSession(
        "key Backspace\ntype \\mon\nkey Enter\n"  // first save: the work area is offered
        "key Enter\n");                           // second: its own name, no warning
    TestSet t;
    // A monster set saves 100 records, so the file must be 100 × 420 = 42000 bytes.
    for (int b = 0; b < 100; ++b) NewBlockRecord(t.records[b], static_cast<int16_t>(b));
    EXPECT_EQ(SaveBlockSet(kMonsterBlocks, t.set), 1);
    EXPECT_EQ(t.set.block_count, 100);
    EXPECT_STREQ(t.set.file_name, "SVSETS\\mon.mbl");
    const std::string written = folder.Read("mon.mbl");
    ASSERT_EQ(written.size(), 42000u);
    // Byte 411 of record 99 is its change_to, which NewBlockRecord sets to the block number, 99.
    EXPECT_EQ(static_cast<uint8_t>(written[99 * 420 + 411]), 99);
    t.records[0].pixels[0] = 5;
    EXPECT_EQ(SaveBlockSet(kMonsterBlocks, t.set), 1);
    // Seeing the changed first pixel shows the second save really rewrote the file.
    EXPECT_EQ(folder.Read("mon.mbl")[0], 5);
}

TEST_F(BlockFiles, AFailedSaveSaysSoAndKeepsTheOldFile) {
    probe::TempFolder folder("rosets");
    folder.File("old.bbl", "keep");
    // Read-only on the host, so replacing the file fails.
    chmod((folder.host / "old.bbl").c_str(), 0444);
    std::strcpy(WorkDir, "ROSETS\\");
    probe::KeyboardSession(
        "key Backspace\ntype \\old\nkey Enter\n"
        "key c\n"  // replace the existing file
        "textdump fail.txt\n"
        "key a\n");  // abort the save
    TestSet t;
    EXPECT_EQ(SaveBlockSet(kBackgroundBlocks, t.set), 0);
    EXPECT_EQ(folder.Read("old.bbl"), "keep");
    // A failed save must leave neither a changed old file nor the temporary file behind.
    EXPECT_FALSE(folder.Exists("vtsave.tmp"));
    EXPECT_STREQ(t.set.file_name, "") << "the name changes only with a save";
    const probe::TextDump d = probe::ReadTextDump("fail.txt");
    ASSERT_TRUE(d.ok);
    bool said = false;
    for (const std::string& row : d.text) said = said || row.find("Unable to Save!") != std::string::npos;
    EXPECT_TRUE(said);
    chmod((folder.host / "old.bbl").c_str(), 0644);
    std::remove("fail.txt");
}

}  // namespace
