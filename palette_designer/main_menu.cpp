// palette_designer's main menu: choose, create, edit, save and delete the
// palette, one 256-colour palette at a time, kept in .pal files in the work
// area.
#include "palette_designer/palette_designer.h"
#include "shell/default_palette.h"
#include "shell/skeleton.h"
#include "textui/file_dialogs.h"
#include "textui/windows.h"
#include "video/modes.h"
#include "video/palette_tools.h"
#include "workarea/config.h"

// Runs the main menu for the program's one palette document. RunPaletteDesigner sets up the shell,
// the pointer and the default palette, then hands MenuStep to RunMainMenu. Each step carries out
// the chosen item and returns the item to highlight next. SavedFlag is shared with the editor:
// edits clear it, and a successful load, New or save sets it. Load and New first ask before
// dropping unsaved changes.
Palette ProgramPalette;

namespace {

enum MenuItem : int16_t { kChoose = 1, kNew, kEdit, kSave, kDelete, kQuit };

const char* const kItems[] = {"Choose a Palette", "New Palette",      "Edit Chosen Palette",
                              "Save a Palette",   "Delete a Palette", "Quit"};

const TitleScreen kTitle = {
    1, 21,     11, {"  PALETTE DESIGNER   ", "    Version 3.00     ", "  256 colours, each  ", "  from 262144 shades "},
    2, kItems, 6};

const char kPalettePatterns[] = "*.pal\0";

// Choose a Palette: returns the next current item.
int16_t ChoosePalette() {
    // Declining the question skips the load and suggests Save as the next item.
    if (!SavedFlag && !AskYesNo("Unsaved changes--Really Load another file?")) return kSave;
    // SavedFlag is set only when the load succeeds, but Edit is suggested next either way.
    if (LoadFileDialog("Enter Palette file to load:", kPalettePatterns, WorkDir, kPaletteSize, ProgramPalette, 1))
        SavedFlag = 1;
    return kEdit;
}

int16_t NewPalette() {
    if (!SavedFlag && !AskYesNo("Unsaved changes--Really create a new palette?")) return kSave;
    CurrentFileName[0] = 0;
    SavedFlag = 1;
    MessageBox("New palette created!", "(C)ontinue", 2);
    StandardPalette(ProgramPalette);
    return kEdit;
}

int16_t SavePalette() {
    // A completed save moves the highlight to Quit, and a cancelled one moves it back to Edit.
    if (SaveFileDialog("Enter name to save palette as:", ".pal", WorkDir, kPaletteSize, ProgramPalette)) {
        SavedFlag = 1;
        return kQuit;
    }
    return kEdit;
}

int16_t MenuStep(int16_t choice, int16_t current) {
    switch (choice) {
        case kChoose: return ChoosePalette();
        case kNew: return NewPalette();
        // The editor returns only when the user leaves it, so Save is the natural next item.
        case kEdit: PaletteEditor(); return kSave;
        case kSave: return SavePalette();
        case kDelete: DeleteFileDialog("Enter Palette file to delete:", kPalettePatterns, WorkDir); return kDelete;
        default: return current;  // beyond the items: draw the menu again
    }
}

}  // namespace

int RunPaletteDesigner(int argc, char** argv) {
    StartSkeleton(argc, argv);
    // Without a pointer the program ends here, before any palette is loaded.
    if (!InitPointerOrSay()) return kExitNoPointer;
    LoadDefaultPalette(ProgramPalette);
    SetUiTextColours();
    InstallCloseHandling();

    return RunMainMenu(kTitle, kChoose, kQuit, kSave, MenuStep);
}
