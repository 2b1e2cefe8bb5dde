// One-line text editing, the prompt box, help screens and waiting for a key
// or a click.
#include "textui/prompts.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "input/pointer.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "textui/text_screen.h"
#include "textui/windows.h"

namespace {

// A text longer than the field (the path of a deep work area) shows its
// last `max` characters, so that nothing is written past the field.
void ShowTail(int16_t x, int16_t y, int16_t max, const char* buffer, int len) {
    const int start = len - max;
    for (int i = 0; i < max; ++i) WriteTextCell(x + i, y, KeepAttribute, static_cast<uint8_t>(buffer[start + i]));
}

}  // namespace

int16_t EditLine(int16_t x, int16_t y, int16_t max, char* buffer) {
    // The text at entry, given back on Esc. Kept whole, however long it is.
    const std::string saved(buffer);
    int len = static_cast<int>(saved.size());
    if (len > max && max > 0) {
        ShowTail(x, y, max, buffer, len);
        BiosSetCursorPosition(x + max, y);
    } else {
        WriteText(x, y, KeepAttribute, buffer);
        BiosSetCursorPosition(x + len, y);
    }
    int16_t result = 0;
    for (;;) {
        const uint8_t ch = KeyChar(BiosReadKey());
        if (ch == Key::CharEnter) {
            buffer[len] = '\0';
            result = static_cast<int16_t>(len);
            break;
        }
        if (ch == Key::CharEscape) {
            std::memcpy(buffer, saved.c_str(), saved.size() + 1);
            result = 0;
            break;
        }
        if (ch == Key::CharBackspace) {
            if (len > max && max > 0) {
                --len;
                ShowTail(x, y, max, buffer, len);
            } else if (len > 0) {
                --len;
                WriteTextCell(x + len, y, KeepAttribute, ' ');
                BiosSetCursorPosition(x + len, y);
            }
        } else if (ch != 0 && len < max) {
            buffer[len] = static_cast<char>(ch);
            WriteTextCell(x + len, y, KeepAttribute, ch);
            ++len;
            BiosSetCursorPosition(x + len, y);
        }
    }
    BiosSetCursorPosition(79, 24);
    return result;
}

int16_t PromptBox(int16_t x, int16_t y, int16_t max, const char* prompt, char* buffer) {
    const int p = static_cast<int>(std::strlen(prompt));
    const int w = p + max + 2;
    std::vector<uint8_t> save(WindowBufferSize(w, 1));
    const int16_t background = OpenWindow(x, y, w, 1, save.data());
    ShowPointer(0);
    WriteText(x + 1, y, background + 14, prompt);
    const int16_t result = EditLine(x + p + 1, y, max, buffer);
    CloseWindow(x, y, w, 1, save.data());
    return result;
}

int16_t ShowHelpScreen(const char* name) {
    std::FILE* file = DosOpen(name, "rb");
    if (file == nullptr) return 0;
    // Into text page 0; past the end of a short file the reads give FFh. A
    // longer file is read only as far as the screen goes.
    uint8_t* screen = TextMemory();
    const std::size_t got = std::fread(screen, 1, kTextMemorySize, file);
    std::memset(screen + got, 0xFF, kTextMemorySize - got);
    std::fclose(file);
    if (MousePresent) WaitPointerRelease();
    WaitKeyOrClick(65535);
    return 1;
}

uint16_t WaitKeyOrClick(uint16_t seconds) {
    int16_t x = 0, y = 0, buttons = 0;
    const uint32_t start = DosTimeOfDaySeconds();
    const uint32_t end = start + seconds;
    for (;;) {
        const uint32_t now = DosTimeOfDaySeconds();
        if (MousePresent) GetPointerState(&x, &y, &buttons);
        if (buttons != 0 || BiosKeyWaiting() || now >= end) break;
    }
    if (BiosKeyWaiting()) return BiosReadKey();
    if (buttons != 0) {
        WaitPointerRelease();
        return 1;
    }
    return 0;
}
