// The behaviour editor driven by the pointer and the keys as a user drives
// it: the fields of each kind, the worked stepping cases, Backspace, the
// toggles, and dragging blocks between the picture, the boxes and the strip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "block_designer/behaviour_editor.h"
#include "block_designer/block_designer.h"
#include "input/pointer.h"
#include "platform/common/test_support.h"
#include "platform/video.h"
#include "shell/skeleton.h"
#include "video/modes.h"
#include "video/palette_tools.h"

namespace {

// Where the values and boxes are on the screen.
constexpr const char* kOverChangeAfter = "move 120 150\n";
constexpr const char* kOverScore = "move 140 68\n";
constexpr const char* kOverCounterSelect = "move 140 88\n";
constexpr const char* kOverCreateMonster = "move 200 120\n";
constexpr const char* kOverCreateEvery = "move 200 150\n";

struct BehaviourEditor : ::testing::Test {
    std::vector<BlockRecord> records = std::vector<BlockRecord>(kBlockBufferRecords);
    int16_t strip = 0;

    // A new set of `count` blocks, shown in the standard palette.
    void SetUp() override {
        Designer.set.records = records.data();
        Designer.set.capacity = kBlockBufferRecords;
        Designer.set.block_count = 150;
        Designer.kind = kBackgroundBlocks;
        std::strcpy(Designer.set.file_name, "test.bbl");
        StartNewSet(Designer);
        StandardPalette(Designer.palette);
        PickDesignerColours(Designer);
    }
    void UseKind(BlockKind kind) {
        Designer.kind = kind;
        Designer.set.block_count = FindBlockKind(kind)->block_count;
    }
    BlockAttributes& A(int block) { return records[block].attributes; }
    std::vector<uint8_t> screen = std::vector<uint8_t>(kGraphicsMemorySize);
    uint8_t savedFlag = 1;

    // Runs the editor on `block` with the script, which starts once the
    // screen has faded in and must leave the editor. The pointer is set up
    // once in a program's life, so each visit runs in a new copy of the test
    // program; the set, the screen and SavedFlag come back through a file.
    void Edit(int16_t block, const std::string& script) {
        const std::string full = "wait 400\n" + script;
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                alarm(20);
                StartHeadlessSession(full.c_str());
                InitPointer();
                SetGraphicsMode();
                SavedFlag = 1;
                EditBlockBehaviour(Designer, block, strip);
                std::FILE* out = std::fopen("visit.bin", "wb");
                std::fwrite(records.data(), sizeof(BlockRecord), records.size(), out);
                std::fwrite(GraphicsMemory(), 1, kGraphicsMemorySize, out);
                std::fwrite(&SavedFlag, 1, 1, out);
                std::fclose(out);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), ".*");
        std::FILE* in = std::fopen("visit.bin", "rb");
        ASSERT_NE(in, nullptr);
        ASSERT_EQ(std::fread(records.data(), sizeof(BlockRecord), records.size(), in), records.size());
        ASSERT_EQ(std::fread(screen.data(), 1, screen.size(), in), screen.size());
        ASSERT_EQ(std::fread(&savedFlag, 1, 1, in), 1u);
        std::fclose(in);
        std::remove("visit.bin");
    }
    uint8_t Pixel(int x, int y) const { return screen[y * 320 + x]; }
    uint8_t Ui(UiField f) const { return Designer.ui.c[f]; }
    // True when the box at (x, y) shows block b's pixels.
    bool ShowsBlock(int x, int y, int b) const {
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 20; ++c)
                if (Pixel(x + c, y + r) != records[b].pixels[20 * r + c]) return false;
        return true;
    }
    bool FilledWith(int x1, int y1, int x2, int y2, uint8_t colour) const {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (Pixel(x, y) != colour) return false;
        return true;
    }
    bool AnyPixel(int x1, int y1, int x2, int y2, uint8_t colour) const {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (Pixel(x, y) == colour) return true;
        return false;
    }
    // Paints block b with one colour so that it can be told apart.
    void Paint(int b, uint8_t colour) { std::memset(records[b].pixels, colour, kBlockPixels); }
};

TEST_F(BehaviourEditor, CounterSelectStepsSkipTwoAndFourAndWrap) {
    struct Case {
        uint8_t start;
        const char* keys;
        uint8_t expected;
    };
    const Case cases[] = {
        {1, "key Right\n", 3}, {3, "key Right\n", 5}, {5, "key Left\n", 3},
        {1, "key Left\n", 24}, {17, "key Up\n", 1},   {1, "key Right\nkey Right\nkey Left\n", 3},
    };
    for (const Case& c : cases) {
        A(7).counter_select = c.start;
        Edit(7, std::string(kOverCounterSelect) + c.keys + "key Esc\n");
        EXPECT_EQ(A(7).counter_select, c.expected) << int(c.start) << " " << c.keys;
        EXPECT_EQ(savedFlag, 0);
    }
}

TEST_F(BehaviourEditor, TouchValuesWrapByNineteenThousandNineHundredNinetyEight) {
    A(7).score_change = 9950;
    Edit(7, std::string(kOverScore) + "key Up\nkey Esc\n");
    EXPECT_EQ(A(7).score_change, -9948);
    A(7).score_change = -9999;
    Edit(7, std::string(kOverScore) + "key Left\nkey Esc\n");
    EXPECT_EQ(A(7).score_change, 9998);
    // The value is drawn again in the highlight colour.
    EXPECT_TRUE(AnyPixel(275, 65, 315, 73, Ui(kUiBrightRed)));
}

TEST_F(BehaviourEditor, CreateMonsterStepsThroughNone) {
    Edit(7, std::string(kOverCreateMonster) + "key Right\nkey Esc\n");
    EXPECT_EQ(A(7).create_monster, 0);
    A(7).create_monster = 3;
    Edit(7, std::string(kOverCreateMonster) + "key Down\nkey Esc\n");
    EXPECT_EQ(A(7).create_monster, 64);
}

TEST_F(BehaviourEditor, ChangeAfterAndCreateEveryWrap) {
    Edit(7, std::string(kOverChangeAfter) + "key Left\nkey Esc\n");
    EXPECT_EQ(A(7).change_after, 9999);
    Edit(7, std::string(kOverCreateEvery) + "key Left\nkey Esc\n");
    EXPECT_EQ(A(7).create_every, 9999);
}

TEST_F(BehaviourEditor, ABlockDroppedIntoTheEmptyChangeToBoxSetsChangeAfterToOne) {
    Paint(3, 40);
    strip = 0;
    // Strip cell 3 (block 3) dragged into the change-to box.
    Edit(7, "move 85 185\npress left\nmove 140 125\nrelease\nkey Esc\n");
    EXPECT_EQ(A(7).change_to, 3);
    EXPECT_EQ(A(7).change_after, 1);
    EXPECT_TRUE(ShowsBlock(133, 115, 3));
    EXPECT_EQ(savedFlag, 0);
}

TEST_F(BehaviourEditor, BackspaceOverTheChangeToBoxClearsBoth) {
    A(7).change_to = 3;
    A(7).change_after = 40;
    Edit(7, "move 140 125\nkey Backspace\nkey Esc\n");
    EXPECT_EQ(A(7).change_to, 7);
    EXPECT_EQ(A(7).change_after, 0);
    EXPECT_TRUE(FilledWith(133, 115, 152, 134, Ui(kUiShadow)));
}

TEST_F(BehaviourEditor, BackspaceResetsTheSelectedValue) {
    A(7).score_change = 55;
    A(7).create_every = 300;
    A(7).counter_select = 9;
    Edit(7, std::string(kOverScore) + "key Backspace\n" + kOverCreateEvery + "key Backspace\n" + kOverCounterSelect +
                "key Backspace\nkey Esc\n");
    EXPECT_EQ(A(7).score_change, 0);
    EXPECT_EQ(A(7).create_every, 1);
    EXPECT_EQ(A(7).counter_select, 9) << "counter_select is not reset";
}

TEST_F(BehaviourEditor, DroppingTheBlockOnItsOwnBlockToBoxShowsNone) {
    A(7).touch_change_to = 12;
    // The picture of block 7 dragged onto the block-to box.
    Edit(7, "move 60 80\npress left\nmove 255 50\nrelease\nmove 200 5\nkey Esc\n");
    EXPECT_EQ(A(7).touch_change_to, 7);
    EXPECT_TRUE(FilledWith(245, 40, 264, 59, Ui(kUiShadow)));
}

TEST_F(BehaviourEditor, ABlockDraggedOutOfTheBlockToBoxIntoTheBinIsGone) {
    Paint(12, 50);
    A(7).touch_change_to = 12;
    Edit(7, "move 255 50\npress left\nmove 282 150\nrelease\nkey Esc\n");
    EXPECT_EQ(A(7).touch_change_to, 7);
}

TEST_F(BehaviourEditor, DraggingBlockSevenOntoBlockNineInTheStripCopiesItsAttributes) {
    A(7).score_change = -42;
    A(7).change_after = 18;
    A(9).score_change = 5;
    // Strip cells 7 and 9 (strip position 0) while editing block 1.
    Edit(1, "move 165 185\npress left\nmove 205 185\nrelease\nkey Esc\n");
    EXPECT_EQ(A(9).score_change, -42);
    EXPECT_EQ(A(9).change_after, 18);
    EXPECT_EQ(A(9).change_to, 9) << "7's change_to was 7: 9's becomes 9";
    EXPECT_EQ(A(9).touch_change_to, 9);
}

TEST_F(BehaviourEditor, EdgeBarsArrowsAndInventoryToggleOnAPress) {
    Edit(7, "click 60 59\nclick 39 80\nclick 60 40\nclick 98 80\nclick 50 150\nkey Esc\n");
    EXPECT_EQ(A(7).edge_mask, 15 ^ 1 ^ 8);
    EXPECT_EQ(A(7).arrow_mask, 15 ^ 1 ^ 2);
    EXPECT_EQ(A(7).inventory_object, 1);
    // A clear top bar is light border inside its well; a set left bar bright red over its rim.
    EXPECT_TRUE(FilledWith(50, 59, 69, 61, Ui(kUiLightBorder)));
    EXPECT_TRUE(FilledWith(37, 70, 40, 90, Ui(kUiLightBorder)) == false);
}

TEST_F(BehaviourEditor, InACharacterSetOnlyTheChangePanelReacts) {
    UseKind(kCharacterBlocks);
    const BlockRecord before = records[7];
    Edit(7, std::string(kOverScore) + "key Up\n" + kOverCounterSelect + "key Right\n" +
                "click 60 59\nclick 60 40\nclick 50 150\n" + kOverCreateEvery + "key Up\nkey Esc\n");
    EXPECT_EQ(std::memcmp(&records[7], &before, sizeof before), 0);
    Edit(7, std::string(kOverChangeAfter) + "key Right\nkey Esc\n");
    EXPECT_EQ(A(7).change_after, 1);
    // No touch panel, no create panel: the screen stays black there.
    EXPECT_TRUE(FilledWith(113, 13, 315, 95, Ui(kUiBlack)));
    EXPECT_TRUE(FilledWith(183, 105, 241, 161, Ui(kUiBlack)));
}

TEST_F(BehaviourEditor, AMonsterSetShowsTheTouchPanelButNoMonsterOrInventory) {
    UseKind(kMonsterBlocks);
    Edit(7,
         std::string(kOverScore) + "key Right\nclick 60 59\n" + kOverCreateEvery + "key Up\nclick 50 150\nkey Esc\n");
    EXPECT_EQ(A(7).score_change, 1);
    EXPECT_EQ(A(7).edge_mask, 14);
    EXPECT_EQ(A(7).create_every, 1);
    EXPECT_EQ(A(7).inventory_object, 0);
    EXPECT_TRUE(FilledWith(183, 105, 241, 161, Ui(kUiBlack)));
}

TEST_F(BehaviourEditor, ValuesOutOfRangeShowAndStepIntoRange) {
    A(7).change_to = 200;
    A(7).change_after = 5;
    A(7).touch_change_to = 251;
    A(7).counter_select = 99;
    A(7).create_monster = 70;
    Edit(7, std::string(kOverCounterSelect) + "key Right\n" + kOverCreateMonster + "key Right\nkey Esc\n");
    EXPECT_EQ(A(7).counter_select, 1);
    EXPECT_EQ(A(7).create_monster, 0);
    // References outside the set are shown as none and kept as read.
    EXPECT_EQ(A(7).change_to, 200);
    EXPECT_EQ(A(7).touch_change_to, 251);
    EXPECT_TRUE(FilledWith(133, 115, 152, 134, Ui(kUiShadow)));
    EXPECT_TRUE(FilledWith(245, 40, 264, 59, Ui(kUiShadow)));
}

TEST_F(BehaviourEditor, DoneLeavesAndThePictureDropChangesTheBlockEdited) {
    Paint(2, 77);
    // Strip cell 2 dropped on the picture: block 2 is edited now; Right on
    // change_after changes block 2, then DONE.
    Edit(7, "move 65 185\npress left\nmove 60 80\nrelease\n" + std::string(kOverChangeAfter) +
                "key Right\nclick 270 110\n");
    EXPECT_EQ(A(2).change_after, 1);
    EXPECT_EQ(A(7).change_after, 0);
    EXPECT_TRUE(ShowsBlock(50, 71, 2));
}

}  // namespace

namespace {

// A monster file: monster 0 alternates blocks 5 and 6 every 9 ticks,
// monster 2 shows block 30, the others are not defined.
std::vector<uint8_t> MonsterFileBytes() {
    std::vector<uint8_t> bytes(19200, 0);
    auto word = [&](int monster, int offset, int16_t value) {
        bytes[300 * monster + offset] = static_cast<uint8_t>(value & 0xFF);
        bytes[300 * monster + offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    };
    word(0, 0, 1), word(0, 10, 5), word(0, 12, 9), word(0, 14, 6), word(0, 16, 9), word(0, 18, 100);
    word(2, 0, 1), word(2, 10, 30), word(2, 12, 9), word(2, 14, 100);
    return bytes;
}

// A monster block set whose block b is all colour b + 1.
std::vector<uint8_t> MonsterBlockBytes() {
    std::vector<uint8_t> bytes(42000, 0);
    for (int b = 0; b < 100; ++b) std::memset(&bytes[420 * b], b + 1, 400);
    return bytes;
}

void WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(name, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

struct MonsterPicker : BehaviourEditor {
    void SetUp() override {
        BehaviourEditor::SetUp();
        WriteFile("test.mon", MonsterFileBytes());
        WriteFile("test.mbl", MonsterBlockBytes());
    }
    void TearDown() override {
        std::remove("test.mon");
        std::remove("test.mbl");
    }
};

// Into the picker from the create-monster value, both files chosen.
const std::string kIntoPicker = "click 200 120\ntype test.mon\nkey Enter\ntype test.mbl\nkey Enter\nwait 1200\n";
// Back in the behaviour editor after DONE, then leave it.
const std::string kBackAndLeave = "wait 600\nkey Esc\n";

TEST_F(MonsterPicker, AClickedMonsterAndDoneGiveItsNumber) {
    Edit(7, kIntoPicker + "click 82 50\nclick 180 104\n" + kBackAndLeave);
    EXPECT_EQ(A(7).create_monster, 2);
    EXPECT_EQ(savedFlag, 0);
}

TEST_F(MonsterPicker, NoneThenDoneGiveNone) {
    A(7).create_monster = 2;
    Edit(7, kIntoPicker + "click 180 92\nclick 180 104\n" + kBackAndLeave);
    EXPECT_EQ(A(7).create_monster, 64);
    // "None" again on the behaviour editor's screen (plain text at 195, 125).
    EXPECT_TRUE(AnyPixel(195, 125, 226, 132, Ui(kUiDarkBorder)) || AnyPixel(195, 125, 226, 132, Ui(kUiBrightRed)));
}

TEST_F(MonsterPicker, LeavingTheBlockSetDialogKeepsTheOldChoice) {
    A(7).create_monster = 9;
    Edit(7, "click 200 120\ntype test.mon\nkey Enter\nkey Esc\nkey m\nwait 600\nkey Esc\n");
    EXPECT_EQ(A(7).create_monster, 9);
}

TEST_F(MonsterPicker, AMonsterFileNotChosenKeepsTheOldChoice) {
    A(7).create_monster = 9;
    Edit(7, "click 200 120\ntype nothere.mon\nkey Enter\nkey e\nwait 600\nkey Esc\n");
    EXPECT_EQ(A(7).create_monster, 9);
}

}  // namespace
