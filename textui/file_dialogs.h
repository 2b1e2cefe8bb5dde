// The file selector and the load, save and delete dialogs.
#pragma once
#include <cstdint>

constexpr int kNameSlotSize = 14;
constexpr int kPathSize = 82;

// Path of the file last loaded with the remember flag or last saved.
extern char CurrentFileName[kPathSize];

// Pattern lists are NUL-separated and end with an empty string: "*.pal\0".
int16_t ListDirectory(const char* patterns, const char* dir, char* table, uint16_t tableBytes);
int16_t FileSelector(int16_t x, int16_t y, const char* prompt, const char* patterns, char* path, int pathSize);
int16_t LoadFileDialog(const char* prompt, const char* patterns, const char* dir, uint16_t count, uint8_t* buffer,
                       int16_t remember);
int16_t SaveFileDialog(const char* prompt, const char* ext, const char* dir, uint16_t count, const uint8_t* buffer);
// SaveFileDialog with another remembered name in the place of
// CurrentFileName (a block set's own name): offered first, exempt from the
// overwrite warning, and replaced by the name written.
int16_t SaveFileDialogNamed(const char* prompt, const char* ext, const char* dir, uint16_t count, const uint8_t* buffer,
                            char* remembered, int rememberedSize);
int16_t DeleteFileDialog(const char* prompt, const char* patterns, const char* dir);
