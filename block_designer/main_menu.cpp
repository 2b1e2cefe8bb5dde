// block_designer's start-up and main menu: choosing, creating, saving and
// deleting block sets, choosing the palette they are shown in, and the
// editing screens.
#include <cstdlib>
#include <cstring>
#include <new>

#include "block_designer/block_designer.h"
#include "block_designer/block_editor.h"
#include "block_designer/convert_palette.h"
#include "block_designer/transfer.h"
#include "blocks/block_files.h"
#include "shell/default_palette.h"
#include "shell/skeleton.h"
#include "textui/file_dialogs.h"
#include "textui/windows.h"
#include "video/modes.h"
#include "workarea/config.h"

namespace {

enum MenuItem : int16_t {
    kChooseSet = 1,
    kNewSet,
    kChoosePalette,
    kEdit,
    kSave,
    kTransfer,
    kConvert,
    kDelete,
    kQuit,
};

const char* const kItems[] = {" Choose a Block Set ", " New Block Set",      " Choose a Palette",
                              " Edit Chosen Blocks",  " Save a Block Set",   " Transfer Between Sets",
                              " Convert Palette",     " Delete a Block Set", " Quit"};

const TitleScreen kTitle = {
    7,  23,
    14, {"    BLOCK DESIGNER     ", "     Version 3.00      ", "  20 x 20 pixel blocks ", "  that come to life    "},
    7,  kItems,
    9};

// The buffer of the current set: every block of the largest kind and the
// scratch record, shared by all kinds.
BlockRecord* BlockBuffer = nullptr;

void FreeBlockBuffer() {
    delete[] BlockBuffer;
    BlockBuffer = nullptr;
    Designer.set.records = nullptr;
    Designer.set.capacity = 0;
}

// Choose a Block Set: returns the next current item.
int16_t ChooseBlockSet(BlockDesigner& d) {
    if (!ForgetUnsavedChanges()) return kSave;
    const BlockKind kind = ChooseBlockKind();
    if (kind == kNoBlockKind) return kChooseSet;
    // The user has given up the changes (or there were none): the set
    // counts as unchanged whether or not a file is read now.
    SavedFlag = 1;
    if (!LoadBlockSet(kind, d.set)) return kChooseSet;
    d.kind = kind;
    ResetDrawingEditor();
    return kChoosePalette;
}

int16_t NewBlockSet(BlockDesigner& d) {
    if (!ForgetUnsavedChanges()) return kSave;
    const BlockKind kind = ChooseBlockKind();
    if (kind == kNoBlockKind) return kNewSet;
    StartNewSet(d);
    ResetDrawingEditor();
    std::memcpy(d.set.file_name, WorkDir, sizeof d.set.file_name);
    d.kind = kind;
    d.set.block_count = FindBlockKind(kind)->block_count;
    MessageBox("New block set created!", "(C)ontinue", 2);
    SavedFlag = 1;
    return kChoosePalette;
}

int16_t ChoosePalette(BlockDesigner& d) {
    if (LoadFileDialog("Enter the Palette name: ", "*.pal\0", WorkDir, kPaletteSize, d.palette, 0))
        PickDesignerColours(d);
    return kEdit;
}

int16_t SaveSet(BlockDesigner& d) {
    if (!SaveBlockSet(d.kind, d.set)) return kEdit;
    SavedFlag = 1;
    return kQuit;
}

void DeleteSet() {
    const BlockKindInfo* info = FindBlockKind(ChooseBlockKind());
    if (info != nullptr) DeleteFileDialog("Delete which Block Set: ", info->pattern, WorkDir);
}

int16_t MenuStep(int16_t choice, int16_t current) {
    BlockDesigner& d = Designer;
    switch (choice) {
        case kChooseSet: return ChooseBlockSet(d);
        case kNewSet: return NewBlockSet(d);
        case kChoosePalette: return ChoosePalette(d);
        case kEdit:
            EditBlocks(d);
            SetTextMode();
            return kSave;
        case kSave: return SaveSet(d);
        case kTransfer: TransferBlocks(d); return kSave;
        case kConvert: return ConvertPalette(d) ? kSave : kChooseSet;
        case kDelete: DeleteSet(); return kDelete;
        default: return current;  // beyond the items: draw the menu again
    }
}

}  // namespace

int RunBlockDesigner(int argc, char** argv) {
    StartSkeleton(argc, argv);
    BlockBuffer = new (std::nothrow) BlockRecord[kBlockBufferRecords];
    if (BlockBuffer == nullptr) {
        MessageBox("NOT ENOUGH MEMORY!", "  (Q)uit", kAnswerWait);
        std::exit(kExitQuit);
    }
    ProgramExitHook = FreeBlockBuffer;
    std::memset(BlockBuffer, 0, sizeof(BlockRecord) * kBlockBufferRecords);
    BlockDesigner& d = Designer;
    d.set.records = BlockBuffer;
    d.set.capacity = kBlockBufferRecords;
    if (!InitPointerOrSay("7a - No mouse ")) return kExitNoPointer;

    StartNewSet(d);
    ResetDrawingEditor();
    LoadDefaultPalette(d.palette);
    PickDesignerColours(d);
    SetUiTextColours();
    InstallCloseHandling();

    return RunMainMenu(kTitle, kChooseSet, kQuit, kSave, MenuStep);
}
