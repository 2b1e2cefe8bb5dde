// The kind chooser and the block set load and save dialogs.
#include "blocks/block_files.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "textui/file_dialogs.h"
#include "textui/text_screen.h"
#include "textui/windows.h"
#include "workarea/config.h"

namespace {

constexpr int16_t kChooserX = 10;
constexpr int16_t kChooserY = 10;
constexpr int16_t kChooserWidth = 20;
constexpr int16_t kChooserItems = 4;

}  // namespace

BlockKind ChooseBlockKind() {
    uint8_t save[WindowBufferSize(kChooserWidth, kChooserItems)];
    const int16_t background = OpenWindow(kChooserX, kChooserY, kChooserWidth, kChooserItems, save);
    // Item i goes on row 9 + i, so kinds 1..3 fill rows 10..12 and "Menu" is the fourth item on
    // row 13.
    for (BlockKind kind = kBackgroundBlocks; kind <= kCharacterBlocks; ++kind)
        WriteText(kChooserX, static_cast<int16_t>(kChooserY + kind - 1), background + 15, FindBlockKind(kind)->label);
    WriteText(kChooserX, kChooserY + 3, background + 15, "Menu            ");
    const int16_t choice = VerticalMenu(kChooserX, kChooserY, kChooserWidth, kChooserItems, 1);
    CloseWindow(kChooserX, kChooserY, kChooserWidth, kChooserItems, save);
    // The fourth item, Esc and any other return value become kNoBlockKind.
    return choice >= kBackgroundBlocks && choice <= kCharacterBlocks ? choice : kNoBlockKind;
}

int16_t LoadBlockSet(BlockKind kind, BlockSet& set) {
    const BlockKindInfo* info = FindBlockKind(kind);
    if (info == nullptr) return 0;
    // path starts zeroed and has the size of file_name, so the copy below takes the whole buffer,
    // terminator included.
    char path[kBlockFileNameSize] = {};
    if (FileSelector(5, 7, "Enter block file to load:", info->pattern, path, sizeof path) == 0) return 0;
    // A directory (the bare work area accepted) or a file that cannot be
    // opened loads nothing, silently.
    std::FILE* file = DosOpen(path, "rb");
    // The set's name changes only after the file has opened.
    if (file == nullptr) return 0;
    ReadBlockRecords(file, kind, set);
    std::fclose(file);
    std::memcpy(set.file_name, path, sizeof set.file_name);
    return 1;
}

int16_t SaveBlockSet(BlockKind kind, BlockSet& set) {
    const BlockKindInfo* info = FindBlockKind(kind);
    if (info == nullptr) return 0;
    // The count becomes the kind's before saving, so a set loaded as another kind is written at
    // this kind's length.
    set.block_count = info->block_count;
    // The count is bounded by the buffer, and is 0 without one: 150 records of 420 bytes make
    // 63000, which fits in 16 bits.
    int records = set.block_count < set.capacity ? set.block_count : set.capacity;
    if (set.records == nullptr) records = 0;
    const auto bytes = static_cast<uint16_t>(records * kBlockRecordSize);
    return SaveFileDialogNamed("Save blocks as:", info->extension, WorkDir, bytes,
                               reinterpret_cast<const uint8_t*>(set.records), set.file_name, sizeof set.file_name);
}
