// The link editor: the two levels' maps side by side, each drawn with its
// own background blocks in its own palette, a marker on the place where
// the character leaves the From level and on the one where it arrives on
// the To level. The colour registers hold the palette of the side under
// the pointer.
#include "integrator/link_editor.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "blocks/block_drawing.h"
#include "blocks/block_set.h"
#include "input/pointer.h"
#include "integrator/game_class.h"
#include "integrator/link_editor_layout.h"
#include "integrator/link_places.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "textui/prompts.h"
#include "video/draw.h"
#include "video/link_icons.h"
#include "video/modes.h"
#include "video/palette_tools.h"
#include "video/widgets.h"
#include "workarea/config.h"

namespace {

constexpr int16_t kFadeFrames = 65;

struct LinkSide {
    Palette palette;
    UiColours colours;
    uint8_t yellow = 0;
    uint8_t blue = 0;
    uint8_t marker[4] = {kIconSkip, 0, 0, 0};
    LevelMap map;
    std::unique_ptr<BlockRecord[]> records;
    BlockSet blocks;
    int16_t scrollX = 0;
    int16_t scrollY = 0;
    char name[kSceneNameSize + 1] = {};
};

LinkSide Sides[2];
int16_t Active = 0;
// 1 when the next EditLinkPlaces draws the layout and fades in; kept from
// one call to the next.
int16_t SetUpFlag = 1;

// The side whose marker is lifted while a press on its view is held (-1
// for none): it is drawn again only when the button is let go.
int Lifted = -1;

// The places being edited: column and row fields of the link, per side.
int16_t* PlaceX[2];
int16_t* PlaceY[2];

// --- drawing -------------------------------------------------------------

int16_t CellX(int side, int16_t column) { return static_cast<int16_t>(kLinkViews[side].x1 + kViewCell * column); }
int16_t CellY(int side, int16_t row) { return static_cast<int16_t>(kLinkViews[side].y1 + kViewCell * row); }

void DrawView(int side) {
    const LinkSide& s = Sides[side];
    for (int16_t r = 0; r < kViewRows; ++r)
        for (int16_t c = 0; c < kViewColumns; ++c)
            DrawBlock(CellX(side, c), CellY(side, r), LinkCellBitmap(side, s.scrollX + c, s.scrollY + r));
}

// The place's column and row in its view, false when it is not shown.
bool PlaceInView(int side, int16_t& column, int16_t& row) {
    column = ViewOffset(Sides[side].scrollX, WrapCell(*PlaceX[side]));
    row = ViewOffset(Sides[side].scrollY, WrapCell(*PlaceY[side]));
    return column < kViewColumns && row < kViewRows;
}

void DrawMarker(int side, const uint8_t* table) {
    int16_t column = 0, row = 0;
    if (side == Lifted || !PlaceInView(side, column, row)) return;
    DrawIcon(static_cast<int16_t>(CellX(side, column) + 2), static_cast<int16_t>(CellY(side, row) + 2),
             kLinkMarkerIcon.data(), 15, 15, table, 0);
}

// The block under the marker drawn again: the marker is gone.
void RemoveMarker(int side) {
    int16_t column = 0, row = 0;
    if (!PlaceInView(side, column, row)) return;
    const LinkSide& s = Sides[side];
    DrawBlock(CellX(side, column), CellY(side, row), LinkCellBitmap(side, s.scrollX + column, s.scrollY + row));
}

// The row under a held button, kept to be put back when it is let go.
uint8_t UnderHeld[36];

void DrawButton(int number, bool held) {
    const UiColours& c = Sides[Active].colours;
    const LinkButton& b = kLinkButtons[number];
    const int width = number < 2 ? 36 : 24;
    const int16_t below = static_cast<int16_t>(b.y + 11);
    const uint8_t alt[4] = {c.c[kUiFace], c.c[kUiBrightRed], c.c[kUiFace], c.c[kUiGreen]};
    if (held) {
        for (int i = 0; i < width; ++i) UnderHeld[i] = GetPixel(static_cast<int16_t>(b.x + i), below);
    }
    const int16_t y = held ? static_cast<int16_t>(b.y + 1) : b.y;
    const uint8_t* table = held ? alt : c.c;
    switch (number) {
        case 0: DrawDoneButton(b.x, y, table); break;
        case 1: DrawHelpButton(b.x, y, table); break;
        case 2: DrawIcon(b.x, y, kPrevButtonIcon.data(), 23, 10, table, 0); break;
        default: DrawIcon(b.x, y, kNextButtonIcon.data(), 23, 10, table, 0); break;
    }
}

void LetGoButton(int number) {
    const LinkButton& b = kLinkButtons[number];
    const int width = number < 2 ? 36 : 24;
    DrawButton(number, false);
    for (int i = 0; i < width; ++i)
        PutPixel(static_cast<int16_t>(b.x + i), static_cast<int16_t>(b.y + 11), UnderHeld[i]);
}

void DrawButtons() {
    for (int i = 0; i < 4; ++i) DrawButton(i, false);
}

// A scene's name down the green strip at x.
void DrawNameDown(int16_t x, const char* name, uint8_t colour) {
    for (int i = 0; i < kLinkNameLength && name[i] != '\0'; ++i)
        DrawChar8(x, static_cast<int16_t>(kLinkNameY + 8 * i), colour, static_cast<uint8_t>(name[i]));
}

// The labels and frames: the active side's in the yellow of its palette,
// the other's in the blue of its own.
void DrawLabelsAndFrames() {
    for (int side = 0; side < 2; ++side) {
        const uint8_t colour = side == Active ? Sides[side].yellow : Sides[side].blue;
        DrawText8(kLinkLabelX[side], kLinkLabelY[side], colour, kLinkLabels[side]);
        const ScreenRect& f = kLinkFrames[side];
        DrawFrame(f.x1, f.y1, f.x2, f.y2, colour);
    }
}

void DrawLayout() {
    const UiColours& c = Sides[Active].colours;
    DrawRaisedPanel(2, 2, 316, 196, c);
    DrawLine(4, 55, 4, 168, c.c[kUiDarkBorder]);
    DrawLine(306, 55, 306, 168, c.c[kUiDarkBorder]);
    DrawLine(4, 55, 13, 55, c.c[kUiShadow]);
    DrawLine(306, 55, 315, 55, c.c[kUiShadow]);
    FillRect(307, 56, 315, 168, c.c[kUiGreen]);
    FillRect(5, 56, 13, 168, c.c[kUiGreen]);
    DrawLine(160, 187, 160, 195, c.c[kUiLightBorder]);
    PutPixel(160, 196, c.c[kUiShadow]);
    DrawButtons();
    DrawNameDown(6, Sides[0].name, c.c[kUiBlack]);
    DrawNameDown(308, Sides[1].name, c.c[kUiBlack]);
    DrawLine(16, 3, 303, 3, c.c[kUiShadow]);
    FillRect(159, 3, 160, 185, c.c[kUiFace]);
    DrawLine(16, 4, 16, 185, c.c[kUiDarkBorder]);
    DrawLine(161, 4, 161, 185, c.c[kUiDarkBorder]);
    SetPointerPos(kLinkPointerX, kLinkPointerY);
    DrawLabelsAndFrames();
}

void PickSideColours(LinkSide& s) {
    PickUiColours(s.palette, s.colours);
    s.yellow = static_cast<uint8_t>(NearestColour(63, 63, 0, s.palette));
    s.blue = static_cast<uint8_t>(NearestColour(0, 0, 63, s.palette));
    s.marker[0] = kIconSkip;
    s.marker[1] = s.colours.c[kUiRed];
    s.marker[2] = s.colours.c[kUiDarkRed];
    s.marker[3] = s.colours.c[kUiFace];
}

// The active side becomes `side`: its labels, frames, markers, buttons and
// colour registers.
void MakeActive(int16_t side) {
    Active = side;
    ShowPointer(0);
    DrawLabelsAndFrames();
    DrawMarker(0, Sides[side].marker);
    DrawMarker(1, Sides[side].marker);
    WriteDacAll(Sides[side].palette);
    DrawButtons();
    ShowPointer(1);
}

int ButtonUnder(int16_t x, int16_t y) {
    for (int i = 0; i < 4; ++i)
        if (kLinkButtons[i].hit.Contains(x, y)) return i;
    return -1;
}

constexpr int kPendingView = 6;  // 6 From view, 7 To view

}  // namespace

int16_t EditLinkPlaces(SceneLink& link) {
    PlaceX[0] = &link.from_x;
    PlaceY[0] = &link.from_y;
    PlaceX[1] = &link.to_x;
    PlaceY[1] = &link.to_y;
    for (int side = 0; side < 2; ++side) {
        Sides[side].scrollX = ScrollForColumn(*PlaceX[side]);
        Sides[side].scrollY = ScrollForRow(*PlaceY[side]);
    }
    Active = 0;
    const bool setUp = SetUpFlag == 1;
    if (setUp) {
        PickSideColours(Sides[0]);
        PickSideColours(Sides[1]);
        const LinkSide& a = Sides[Active];
        FillDac(&a.palette[3 * a.colours.c[kUiBlack]]);
        ShowPointer(0);
        DrawLayout();
    }
    ShowPointer(0);
    DrawView(0);
    DrawView(1);
    DrawButtons();
    WaitPointerRelease();
    DrawMarker(0, Sides[0].marker);
    DrawMarker(1, Sides[0].marker);
    ShowPointer(1);
    if (setUp) FadeToPalette(Sides[Active].palette, kFadeFrames);

    int pending = 0;
    Lifted = -1;
    int16_t lastX = -1, lastY = -1, lastB = 0;
    GetPointerState(&lastX, &lastY, &lastB);
    bool first = true;
    for (;;) {
        int16_t x = 0, y = 0, b = 0;
        bool key = false;
        for (;;) {
            key = BiosKeyWaiting();
            GetPointerState(&x, &y, &b);
            if (first || key || x != lastX || y != lastY || b != lastB || b != 0) break;
        }
        first = false;
        const bool changed = b != lastB;
        lastX = x;
        lastY = y;
        lastB = b;

        if (changed && b > 0 && pending == 0) {
            const int button = ButtonUnder(x, y);
            if (button >= 0) {
                pending = button + 1;
                ShowPointer(0);
                DrawButton(button, true);
                ShowPointer(1);
            } else {
                for (int side = 0; side < 2; ++side) {
                    if (!kLinkViewHits[side].Contains(x, y)) continue;
                    pending = kPendingView + side;
                    ShowPointer(0);
                    RemoveMarker(side);
                    Lifted = side;
                    ShowPointer(1);
                }
            }
        } else if (changed && pending != 0) {
            // Let go, or a fresh press while something is pending.
            const int was = pending;
            pending = 0;
            Lifted = -1;
            if (was <= 4) {
                ShowPointer(0);
                LetGoButton(was - 1);
                ShowPointer(1);
            }
            switch (was) {
                case 1: SetUpFlag = 1; return kLinkDone;
                case 2:
                    ShowPointer(0);
                    SetTextMode();
                    ShowHelpScreen("gramap.hlp");
                    SetGraphicsMode();
                    // The editor starts again on the From side, where the
                    // pointer is put.
                    Active = 0;
                    WriteDacAll(Sides[0].palette);
                    DrawLayout();
                    SetUpFlag = 0;
                    return kLinkRestart;
                case 3: SetUpFlag = 0; return kLinkPrevious;
                case 4: SetUpFlag = 0; return kLinkNext;
                default: {
                    const int side = was - kPendingView;
                    if (kLinkViewHits[side].Contains(x, y)) {
                        const ScreenRect& view = kLinkViews[side];
                        *PlaceX[side] = CellUnder(Sides[side].scrollX, x, view.x1);
                        *PlaceY[side] = CellUnder(Sides[side].scrollY, y, view.y1);
                    }
                    ShowPointer(0);
                    DrawMarker(side, Sides[side].marker);
                    ShowPointer(1);
                    break;
                }
            }
        }

        // Across the middle: the other side becomes active.
        if ((x >= kLinkMiddle && Active == 0) || (x < kLinkMiddle && Active == 1))
            MakeActive(static_cast<int16_t>(1 - Active));

        if (key) {
            const uint16_t k = BiosReadKey();
            if (KeyChar(k) == Key::CharEscape) {
                SetUpFlag = 1;
                return kLinkEscape;
            }
            LinkSide& s = Sides[Active];
            int16_t* scroll = nullptr;
            int16_t step = 0;
            switch (KeyScan(k)) {
                case Key::ScanUp: scroll = &s.scrollY, step = -1; break;
                case Key::ScanDown: scroll = &s.scrollY, step = 1; break;
                case Key::ScanLeft: scroll = &s.scrollX, step = -1; break;
                case Key::ScanRight: scroll = &s.scrollX, step = 1; break;
                default: break;
            }
            if (scroll != nullptr && KeyChar(k) == 0) {
                *scroll = WrapCell(*scroll + step);
                ShowPointer(0);
                DrawView(Active);
                DrawMarker(Active, s.marker);
                ShowPointer(1);
            }
        }
    }
}

namespace {

// Reads a scene's slot into `buffer` from the work area: true when the
// file could be opened.
bool ReadSlot(const SceneRecord& scene, int slot, uint16_t count, uint8_t* buffer) {
    return ReadFixedFile(PoolName(Game.names, scene.files[slot]), "", WorkDir, count, buffer) != 0;
}

bool ReadBlocksAndMap(const SceneRecord& scene, LinkSide& side) {
    BuildFileName(Game.path, sizeof Game.path, WorkDir, PoolName(Game.names, scene.files[2]), "");
    std::FILE* file = PoolName(Game.names, scene.files[2])[0] != '\0' ? DosOpen(Game.path, "rb") : nullptr;
    if (file == nullptr) return false;
    ReadBlockRecords(file, kBackgroundBlocks, side.blocks);
    std::fclose(file);
    return ReadSlot(scene, 1, kMapBytes, side.map.bytes);
}

}  // namespace

LinkRead ReadLinkSides(int16_t scene, int16_t target) {
    const SceneRecord* records[2] = {&Game.scenes[static_cast<std::size_t>(scene)],
                                     &Game.scenes[static_cast<std::size_t>(target)]};
    for (LinkSide& s : Sides) {
        s.records.reset(new (std::nothrow) BlockRecord[kBlockBufferRecords]);
        if (!s.records) {
            FreeLinkSides();
            return LinkRead::NoMemory;
        }
        std::memset(static_cast<void*>(s.records.get()), 0, sizeof(BlockRecord) * kBlockBufferRecords);
        s.blocks.records = s.records.get();
        s.blocks.capacity = kBlockBufferRecords;
        s.blocks.block_count = kMostBlocks;
        ClearLevelMap(s.map);
    }
    LinkRead result = LinkRead::Read;
    for (int side = 0; side < 2; ++side) {
        const SceneRecord& own = *records[side];
        LinkSide& s = Sides[side];
        std::memcpy(s.name, own.name, kSceneNameSize);
        s.name[kSceneNameSize] = '\0';
        // A palette that cannot be read leaves what the colour registers
        // hold.
        ReadDacAll(s.palette);
        if (own.kind == kSceneLevel) {
            ReadSlot(own, 0, kPaletteSize, s.palette);
            if (!ReadBlocksAndMap(own, s)) result = LinkRead::Missing;
        } else {
            // The title screen and the ending have no map: the view shows
            // colour 0 in the other scene's palette.
            ReadSlot(*records[1 - side], 0, kPaletteSize, s.palette);
        }
    }
    return result;
}

void FreeLinkSides() {
    for (LinkSide& s : Sides) {
        s.records.reset();
        s.blocks.records = nullptr;
        s.blocks.capacity = 0;
    }
}

const uint8_t* LinkSidePalette(int side) { return Sides[side].palette; }

const uint8_t* LinkCellBitmap(int side, int32_t x, int32_t y) {
    return BlockBitmap(Sides[side].blocks, MapBlock(Sides[side].map, x, y));
}

int16_t LinkEditor(int16_t scene, int16_t link) {
    if (!IsShownScene(Game, scene) || link < 0 || link >= kLinksPerScene) return 0;
    const int16_t target = Game.scenes[static_cast<std::size_t>(scene)].links[link].target;
    if (!IsShownScene(Game, target)) return 0;
    if (Game.scenes[static_cast<std::size_t>(scene)].kind == kSceneTitle &&
        Game.scenes[static_cast<std::size_t>(target)].kind == kSceneEnding)
        return 0;
    const LinkRead read = ReadLinkSides(scene, target);
    if (read == LinkRead::NoMemory) return 0;
    if (read == LinkRead::Read) {
        WaitPointerRelease();
        ShowPointer(0);
        FillRect(0, 0, 320, 200, 0);
        SetPointerPos(200, 100);
        SceneRecord& own = Game.scenes[static_cast<std::size_t>(scene)];
        int16_t l = link;
        for (;;) {
            const int16_t result = EditLinkPlaces(own.links[l]);
            WaitPointerRelease();
            if (result == kLinkPrevious)
                l = AdjacentLink(Game, scene, l, -1);
            else if (result == kLinkNext)
                l = AdjacentLink(Game, scene, l, 1);
            else if (result != kLinkRestart)
                break;
        }
    } else {
        ShowPointer(0);
        FillRect(0, 0, 320, 200, 0);
    }
    FreeLinkSides();
    return 1;
}
