#include "platform/sdl/sdl_close_question.h"

#include <SDL.h>

#include <cstring>
#include <memory>

#include "platform/common/machine.h"
#include "platform/common/render.h"
#include "platform/common/vga_defaults.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_window.h"

namespace {

// The question box, in text cells of the 80 x 25 screen: the suite's
// message box (light red on red, double frame, grey shadow).
constexpr int kLeft = 23;
constexpr int kTop = 8;
constexpr int kWidth = 34;  // frame included
constexpr int kHeight = 5;
constexpr uint8_t kBoxAttr = 0x4C;
constexpr uint8_t kTextAttr = 0x4F;
constexpr uint8_t kChosenAttr = 0x2F;  // the answer Enter gives
constexpr uint8_t kShadowAttr = 0x70;
constexpr const char kQuestion[] = "Unsaved changes--Really Quit?";
// The answers on the box's last inner line, and where they are.
constexpr const char kYes[] = " (Y)es ";
constexpr const char kNo[] = " (N)o ";
constexpr int kAnswerRow = kTop + 3;
constexpr int kYesColumn = kLeft + 7;
constexpr int kNoColumn = kLeft + 20;

void Put(Machine& m, int column, int row, uint8_t code, uint8_t attr) {
    if (column < 0 || column >= kTextColumns || row < 0 || row >= kTextRows) return;
    m.text[(row * kTextColumns + column) * 2] = code;
    m.text[(row * kTextColumns + column) * 2 + 1] = attr;
}

void PutText(Machine& m, int column, int row, const char* text, uint8_t attr) {
    for (int i = 0; text[i] != '\0'; ++i) Put(m, column + i, row, static_cast<uint8_t>(text[i]), attr);
}

// The box alone on a text screen of the standard colours; cells outside
// it are code 0 with attribute 0.
void DrawBox(Machine& box) {
    std::memset(box.text, 0, sizeof box.text);
    box.videoMode = 3;
    box.cursorColumn = -1;
    box.cursorRow = -1;
    LoadTextModeDac(box.dac);
    const int right = kLeft + kWidth - 1;
    const int bottom = kTop + kHeight - 1;
    for (int row = kTop; row <= bottom; ++row) {
        for (int column = kLeft; column <= right; ++column) {
            uint8_t code = ' ';
            if (row == kTop || row == bottom) code = 0xCD;
            if (column == kLeft || column == right) code = 0xBA;
            if (row == kTop && column == kLeft) code = 0xC9;
            if (row == kTop && column == right) code = 0xBB;
            if (row == bottom && column == kLeft) code = 0xC8;
            if (row == bottom && column == right) code = 0xBC;
            Put(box, column, row, code, kBoxAttr);
        }
        Put(box, right + 1, row + 1, ' ', kShadowAttr);
        Put(box, right + 2, row + 1, ' ', kShadowAttr);
    }
    for (int column = kLeft + 2; column <= right + 2; ++column) Put(box, column, bottom + 1, ' ', kShadowAttr);
    PutText(box, kLeft + 2, kTop + 1, kQuestion, kTextAttr);
    PutText(box, kYesColumn, kAnswerRow, kYes, kTextAttr);
    PutText(box, kNoColumn, kAnswerRow, kNo, kChosenAttr);
}

bool InBox(int column, int row) {
    return column >= kLeft && column <= kLeft + kWidth + 1 && row >= kTop && row <= kTop + kHeight;
}

// The program's screen as it stands (mode 13h doubled to the text
// screen's 720 x 400), with the question box over it.
void ComposeQuestion(RgbImage& out) {
    RgbImage screen;
    RenderScreen(TheMachine(), true, screen);
    auto box = std::make_unique<Machine>();
    DrawBox(*box);
    RenderScreen(*box, true, out);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            if (InBox(x / 9, y / 16)) continue;
            const int sx = x * screen.width / out.width;
            const int sy = y * screen.height / out.height;
            std::memcpy(&out.pixels[(static_cast<size_t>(y) * out.width + x) * 3],
                        &screen.pixels[(static_cast<size_t>(sy) * screen.width + sx) * 3], 3);
        }
    }
}

enum class Answer { None, Quit, Keep };

Answer AnswerForKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_y: return Answer::Quit;
        case SDLK_n:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE: return Answer::Keep;
        default: return Answer::None;
    }
}

// A click on one of the answers (window coordinates).
Answer AnswerForClick(int x, int y) {
    int column = 0, row = 0;
    if (!WindowToTextCell(x, y, &column, &row) || row != kAnswerRow) return Answer::None;
    if (column >= kYesColumn && column < kYesColumn + static_cast<int>(sizeof kYes) - 1) return Answer::Quit;
    if (column >= kNoColumn && column < kNoColumn + static_cast<int>(sizeof kNo) - 1) return Answer::Keep;
    return Answer::None;
}

}  // namespace

bool AskCloseQuestion() {
    SdlState& s = Sdl();
    if (!s.window) return false;
    RgbImage picture;
    ComposeQuestion(picture);
    SDL_RaiseWindow(s.window);
    // Without a window manager nobody gives the window the keyboard.
    SDL_SetWindowInputFocus(s.window);
    ShowPicture(picture);
    // Everything the user does until the answer goes to the question: the
    // program sees none of it.
    Answer answer = Answer::None;
    uint8_t pressedOn = 0;  // the button pressed over an answer
    while (answer == Answer::None) {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 250)) continue;
        switch (e.type) {
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_PRINTSCREEN) {
                    SavePicture(picture);
                } else {
                    answer = AnswerForKey(e.key.keysym);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && AnswerForClick(e.button.x, e.button.y) != Answer::None) {
                    pressedOn = SDL_BUTTON_LEFT;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == pressedOn) answer = AnswerForClick(e.button.x, e.button.y);
                pressedOn = 0;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    InvalidateWindow();
                    ShowPicture(picture);
                }
                break;
            default: break;  // a second close, pointer moves, key releases: nothing
        }
    }
    // The program's own screen comes back in full at the next present; the
    // keys held now are what the program sees.
    InvalidateWindow();
    TheMachine().shiftFlags = BiosShiftFlagsForSdl(SDL_GetModState());
    s.lastActivity = NowMicros();
    return answer == Answer::Quit;
}
