// character_maker's main menu: choose, create, save and delete character
// sets, choose the character blocks, the palette and the sound set, and
// edit the character.
#include "character_maker/character_blocks.h"
#include "character_maker/character_maker.h"
#include "character_maker/sound_card.h"
#include "character_maker/sound_set.h"
#include "platform/system.h"
#include "shell/default_palette.h"
#include "shell/skeleton.h"
#include "textui/file_dialogs.h"
#include "textui/windows.h"
#include "video/modes.h"
#include "workarea/config.h"

// Holds the character maker's shared state and runs its main menu. RunCharacterMaker sets up
// memory, the pointer, sound and an empty character, then hands RunMainMenu a title and MenuStep.
// MenuStep runs one item and returns the item the bar should move to next, so the bar leads from
// loading a set through blocks, palette and sounds to editing and saving. Characters is the one
// character set every screen edits.
CharacterSet Characters;
Palette ProgramPalette;
// Reset to 0 whenever a new character set is made.
int16_t FrameStripFirst = 0;

namespace {

// Numbered from 1 so each value matches its entry's position in kItems.
enum MenuItem : int16_t {
    kChoose = 1,
    kNew,
    kChooseBlocks,
    kChoosePalette,
    kChooseSounds,
    kEdit,
    kSave,
    kDelete,
    kQuit,
};

const char* const kItems[] = {" Choose a Character Set", " New Character Set",    " Choose a Block Set",
                              " Choose a Palette",       " Choose a Sound Set",   " Edit Characters",
                              " Save Character Set",     " Delete Character Set", " Quit"};

// The final 9 is the number of entries in kItems.
const TitleScreen kTitle = {
    30,
    24,
    14,
    {"    CHARACTER  MAKER    ", "      Version 3.00      ", "  Sequences, keys and   ", "   the hero's sounds    "},
    30,
    kItems,
    9};

const char kCharacterPatterns[] = "*.chr\0";
const char kPalettePatterns[] = "*.pal\0";
const char kSoundPatterns[] = "*.snd\0";

// If the user keeps unsaved changes, the bar moves to Save instead of loading.
int16_t ChooseCharacterSet() {
    if (!ForgetUnsavedChanges()) return kSave;
    LoadFileDialog("Enter name of character set to load: ", kCharacterPatterns, WorkDir, kCharacterSetSize,
                   Characters.bytes, 1);
    AfterCharacterSetLoad(Characters);
    // The user has agreed to forget the changes, whether or not a file came.
    SavedFlag = 1;
    return kChooseBlocks;
}

// Behind the same unsaved-changes check, this clears the file name and strip position, and marks
// the set saved since it holds nothing to lose.
int16_t NewCharacters() {
    if (!ForgetUnsavedChanges()) return kSave;
    NewCharacterSet(Characters);
    FrameStripFirst = 0;
    CurrentFileName[0] = '\0';
    SavedFlag = 1;
    MessageBox("New character created!", "(C)ontinue", 2);
    return kChooseBlocks;
}

// A successful save moves the bar to Quit; a failed or cancelled one leaves it on Save.
int16_t SaveCharacters() {
    if (SaveFileDialog("Enter name of character set to save:", ".chr", WorkDir, kCharacterSetSize, Characters.bytes)) {
        SavedFlag = 1;
        return kQuit;
    }
    return kSave;
}

// Installed as ProgramExitHook, so the character blocks and the voice driver are released at exit.
void AtExit() {
    FreeCharacterBlocks();
    CloseVoiceDriver();
}

// kQuit has no case here: it, like any choice outside the listed items, returns `current`
// unchanged.
int16_t MenuStep(int16_t choice, int16_t current) {
    switch (choice) {
        case kChoose: return ChooseCharacterSet();
        case kNew: return NewCharacters();
        case kChooseBlocks: ChooseCharacterBlocks(); return kChoosePalette;
        case kChoosePalette:
            LoadFileDialog("Enter the palette to load:", kPalettePatterns, WorkDir, kPaletteSize, ProgramPalette, 0);
            return kChooseSounds;
        case kChooseSounds:
            LoadSoundSet("Enter name of sound set to load: ", kSoundPatterns, CurrentSoundSet);
            return kEdit;
        case kEdit: CharacterSequenceMenu(); return kSave;
        case kSave: return SaveCharacters();
        // The bar stays on Delete, so several files can be removed one after another.
        case kDelete: DeleteFileDialog("Delete which character set: ", kCharacterPatterns, WorkDir); return kDelete;
        default: return current;  // beyond the items: draw the menu again
    }
}

}  // namespace

// A failure to get memory for the character blocks, or to start the pointer, ends the program with
// its own exit code before the menu is shown.
int RunCharacterMaker(int argc, char** argv) {
    StartSkeleton(argc, argv);
    DosSetCtrlBreakChecking(false);
    ProgramExitHook = AtExit;
    LoadDefaultPalette(ProgramPalette);
    if (!AllocateCharacterBlocks()) {
        MessageBox("NOT ENOUGH MEMORY!", "  (Q)uit", kAnswerWait);
        return kExitQuit;
    }
    if (!InitPointerOrSay()) return kExitNoPointer;
    StartSound();
    SetUiTextColours();
    InstallCloseHandling();
    // An empty character is ready at start, so editing works without loading a file first.
    NewCharacterSet(Characters);

    return RunMainMenu(kTitle, kChoose, kQuit, kSave, MenuStep);
}
