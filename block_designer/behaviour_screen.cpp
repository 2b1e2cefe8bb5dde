// Drawing the behaviour editor's screen.
#include "block_designer/behaviour_screen.h"

#include <cstdio>
#include <cstring>

#include "block_designer/behaviour_edits.h"
#include "block_designer/behaviour_icons.h"
#include "blocks/block_drawing.h"
#include "video/draw.h"

namespace {

// The strip lies at x 20, y 175, 14 cells of 20 pixels, reaching x 299 as the loop's OverStrip
// expects.
constexpr int16_t kStripX = 20, kStripY = 175, kStripCells = 14;

bool Inside(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

// Values under the pointer are drawn in bright red, others in the dark border colour.
uint8_t TextColour(const BehaviourVisit& v, bool highlighted) {
    return v.colours().c[highlighted ? kUiBrightRed : kUiDarkBorder];
}

// Labels: the text one pixel down and right in shadow, then in its colour.
void DrawShadowText(const BehaviourVisit& v, int16_t x, int16_t y, const char* text, bool highlighted = false) {
    DrawText8(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), v.colours().c[kUiShadow], text);
    DrawText8(x, y, TextColour(v, highlighted), text);
}

// Old text is wiped in the panel face colour first, so a shorter number leaves no digits of a
// longer one behind.
void Erase(const BehaviourVisit& v, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    FillRect(x1, y1, x2, y2, v.colours().c[kUiFace]);
}

// One side's bar: the bit in edge_mask, the well as x, y, width and height, and the rectangle one
// pixel larger around it that a set bar fills, which is also the click area in the loop's
// HandlePress.
struct EdgeBar {
    uint8_t bit;
    int16_t wellX, wellY, wellW, wellH;
    int16_t setX1, setY1, setX2, setY2;
};
constexpr EdgeBar kEdgeBars[] = {
    {1, 50, 59, 20, 3, 49, 58, 69, 61},
    {4, 50, 100, 20, 3, 49, 99, 69, 102},
    {8, 38, 71, 3, 20, 37, 70, 40, 90},
    {2, 79, 71, 3, 20, 78, 70, 81, 90},
};

// One arrow: its bit in arrow_mask, its position and the mode passed to DrawIcon with the one
// shared arrow icon.
struct DirectionArrow {
    uint8_t bit;
    int16_t x, y, mode;
};
constexpr DirectionArrow kArrows[] = {{1, 52, 34, 0}, {4, 52, 111, 2}, {8, 13, 73, 3}, {2, 90, 73, 1}};

// The well around the change-to box is the panel itself: the box is
// emptied in shadow when the block changes into nothing.
void EmptyBox(const BehaviourVisit& v, int16_t x, int16_t y) {
    FillRect(x, y, static_cast<int16_t>(x + 19), static_cast<int16_t>(y + 19), v.colours().c[kUiShadow]);
}

}  // namespace

// Numbers FindBlock doesn't find get a static all-zero picture, so callers always have pixels to
// draw or drag.
const uint8_t* BlockPixels(const BlockSet& set, int16_t block) {
    static constexpr uint8_t kEmpty[kBlockPixels] = {};
    const BlockRecord* record = FindBlock(set, block);
    return record != nullptr ? record->pixels : kEmpty;
}

void DrawSetBlock(const BlockSet& set, int16_t x, int16_t y, int16_t block) {
    DrawBlock(x, y, BlockPixels(set, block));
}

// Each test covers the 20-pixel box drawn at its corner plus one pixel on the right and bottom,
// e.g. 133 to 153 for the change-to box drawn at 133, 115.
bool OverChangeToBox(int16_t x, int16_t y) { return Inside(x, 133, 153) && Inside(y, 115, 135); }

bool OverBlockToBox(int16_t x, int16_t y) { return Inside(x, 245, 265) && Inside(y, 40, 60); }

bool OverBlockPicture(int16_t x, int16_t y) { return Inside(x, 50, 70) && Inside(y, 71, 91); }

// Every area is tested and a later match overwrites an earlier one. Areas of fields the set
// doesn't show are skipped, so in a set of 50 blocks only change_after and the bin can be found.
int16_t FieldAt(const BehaviourVisit& v, int16_t x, int16_t y) {
    struct Area {
        int16_t field, x1, y1, x2, y2;
    };
    const Area areas[] = {
        {kFieldBin, 270, static_cast<int16_t>(v.lidUp ? 102 : 122), 295, 167},
        {kFieldChangeAfter, 114, 106, 165, 159},
        {kFieldScoreChange, 130, 65, 330, 73},
        {kFieldHitPointsChange, 130, 75, 330, 83},
        {kFieldCounterSelect, 130, 85, 249, 93},
        {kFieldCounterChange, 258, 85, 330, 93},
        {kFieldCreateMonster, 183, 107, 242, 131},
        {kFieldCreateEvery, 183, 131, 242, 160},
        {kFieldInventoryObject, 20, 142, 92, 162},
    };
    int16_t found = kFieldNone;
    for (const Area& a : areas) {
        if (FieldInSet(a.field, v.count()) && Inside(x, a.x1, a.x2) && Inside(y, a.y1, a.y2)) found = a.field;
    }
    return found;
}

void DrawFieldValue(const BehaviourVisit& v, int16_t field, bool highlighted) {
    // Fields the set doesn't show draw nothing, so callers may pass any field.
    if (!FieldInSet(field, v.count())) return;
    const BlockAttributes& a = v.attributes();
    char text[32];
    switch (field) {
        case kFieldChangeAfter:
            Erase(v, 125, 146, 164, 154);
            // The width pads each number on the left, so values of any length end in the same
            // column.
            std::snprintf(text, sizeof text, "%4d", static_cast<int16_t>(a.change_after));
            DrawText8(125, 146, TextColour(v, highlighted), text);
            break;
        case kFieldScoreChange:
            Erase(v, 275, 65, 315, 73);
            std::snprintf(text, sizeof text, "%5d", static_cast<int16_t>(a.score_change));
            DrawShadowText(v, 275, 65, text, highlighted);
            break;
        case kFieldHitPointsChange:
            Erase(v, 275, 75, 315, 83);
            std::snprintf(text, sizeof text, "%5d", static_cast<int16_t>(a.hit_points_change));
            DrawShadowText(v, 275, 75, text, highlighted);
            break;
        case kFieldCounterSelect:
            Erase(v, 120, 85, 257, 93);
            CounterLabel(a.counter_select, text, sizeof text);
            DrawShadowText(v, 120, 85, text, highlighted);
            break;
        case kFieldCounterChange:
            Erase(v, 259, 85, 315, 93);
            std::snprintf(text, sizeof text, "by%5d", static_cast<int16_t>(a.counter_change));
            DrawShadowText(v, 259, 85, text, highlighted);
            break;
        case kFieldCreateMonster:
            Erase(v, 195, 125, 240, 133);
            CreateMonsterText(a.create_monster, text, sizeof text);
            DrawText8(195, 125, TextColour(v, highlighted), text);
            break;
        case kFieldCreateEvery:
            Erase(v, 203, 145, 240, 153);
            std::snprintf(text, sizeof text, "%4d", static_cast<int16_t>(a.create_every));
            DrawText8(203, 145, TextColour(v, highlighted), text);
            break;
        case kFieldInventoryObject:
            // The whole panel is redrawn because the two first lines differ: "Inventory" starts at
            // x 20, "Not an" at x 32.
            DrawRaisedPanel(20, 142, 72, 20, v.colours());
            if (a.inventory_object != 0) {
                DrawShadowText(v, 20, 142, "Inventory", highlighted);
            } else {
                DrawShadowText(v, 32, 142, "Not an", highlighted);
            }
            DrawShadowText(v, 32, 152, "object", highlighted);
            break;
        case kFieldBin:
            // The bin's highlight is its lid lifted, and going back to normal puts it down.
            if (highlighted) {
                LiftBinLid(v);
            } else {
                LowerBinLid(v);
            }
            break;
        default: break;
    }
}

void DrawChangeToBox(const BehaviourVisit& v) {
    const int16_t to = ChangeToBlock(v.set(), v.block);
    // The box shows the target only when it is another block and change_after is not 0; otherwise
    // it is emptied.
    if (to != v.block && v.attributes().change_after != 0) {
        DrawSetBlock(v.set(), 133, 115, to);
    } else {
        EmptyBox(v, 133, 115);
    }
}

void DrawBlockToBox(const BehaviourVisit& v) {
    const int16_t to = TouchChangeToBlock(v.set(), v.block);
    Erase(v, 275, 46, 315, 54);
    // A block whose touch target is itself shows "None" and a shadow square; any other target
    // shows its number, five wide, and its picture.
    if (to == v.block) {
        DrawShadowText(v, 283, 46, "None");
        FillRect(245, 40, 264, 59, v.colours().c[kUiShadow]);
    } else {
        char text[16];
        std::snprintf(text, sizeof text, "%5d", to);
        DrawShadowText(v, 275, 46, text);
        DrawSetBlock(v.set(), 245, 40, to);
    }
}

void DrawEdgeBars(const BehaviourVisit& v) {
    const uint8_t mask = v.attributes().edge_mask;
    for (const EdgeBar& b : kEdgeBars) {
        // Each bar's well is drawn again, then a set bar is filled red over the larger rectangle
        // and a clear one in the light border colour.
        DrawWell(b.wellX, b.wellY, b.wellW, b.wellH, 1, 1, v.colours());
        if (mask & b.bit) {
            FillRect(b.setX1, b.setY1, b.setX2, b.setY2, v.colours().c[kUiBrightRed]);
        } else {
            FillRect(b.wellX, b.wellY, b.setX2, b.setY2, v.colours().c[kUiLightBorder]);
        }
    }
}

void DrawDirectionArrows(const BehaviourVisit& v) {
    const uint8_t mask = v.attributes().arrow_mask;
    // Both tables give entry 0 as 0 and entry 3 as kIconSkip; a set arrow takes red and dark red
    // for entries 1 and 2, a clear one the light border and shadow colours.
    const uint8_t set[4] = {0, v.colours().c[kUiRed], v.colours().c[kUiDarkRed], kIconSkip};
    const uint8_t clear[4] = {0, v.colours().c[kUiLightBorder], v.colours().c[kUiShadow], kIconSkip};
    for (const DirectionArrow& a : kArrows) {
        DrawIcon(a.x, a.y, kArrowIcon.data(), 15, 15, (mask & a.bit) ? set : clear, a.mode);
    }
}

namespace {

void BinTable(const BehaviourVisit& v, uint8_t table[4]) {
    table[0] = v.colours().c[kUiBlack];
    table[1] = v.colours().c[kUiFace];
    table[2] = v.colours().c[kUiLightBorder];
    table[3] = v.colours().c[kUiShadow];
}

void DrawDonePanel(const BehaviourVisit& v) {
    DrawRaisedPanel(255, 106, 40, 13, v.colours());
    DrawDoneButton(258, 106, v.colours().c);
}

}  // namespace

void DrawBin(const BehaviourVisit& v) {
    uint8_t table[4];
    BinTable(v, table);
    // The body is drawn first, then the lid in its closed place at y 122 over the body's top,
    // drawn with kIconTransparent.
    DrawIcon(270, 132, kBinBodyIcon.data(), 25, 34, table, 0);
    DrawIcon(269, 122, kBinLidIcon.data(), 27, 15, table, kIconTransparent);
}

void LiftBinLid(const BehaviourVisit& v) {
    uint8_t table[4];
    BinTable(v, table);
    // The closed lid's place is blacked out and the lid drawn 20 pixels higher, at y 102.
    FillRect(269, 124, 296, 138, v.colours().c[kUiBlack]);
    DrawIcon(269, 102, kBinLidIcon.data(), 27, 15, table, kIconTransparent);
}

void LowerBinLid(const BehaviourVisit& v) {
    // The lifted lid lies partly over the DONE panel and above it.
    FillRect(269, 102, 296, 117, v.colours().c[kUiBlack]);
    DrawDonePanel(v);
    DrawBin(v);
}

void DrawBehaviourStrip(const BehaviourVisit& v) {
    // The strip is drawn from the shared strip position, so it matches the drawing editor's strip.
    DrawBlockRow(v.set(), kStripX, kStripY, kStripCells, v.count(), *v.setup.stripPosition, IdentityBlockIndex);
}

// Drawn in layer order: strip, DONE panel and bin, title, the block's picture and the change
// panel. Then come the touch panel for sets of 150 and 100 blocks and the rest for background
// sets. The bin's lid is lifted last, as DrawBin puts it down.
void DrawBehaviourScreen(const BehaviourVisit& v) {
    const UiColours& c = v.colours();
    DrawStrip(kStripX, kStripY, kStripCells, c);
    DrawBehaviourStrip(v);
    DrawDonePanel(v);
    DrawBin(v);

    char title[16];
    std::snprintf(title, sizeof title, "Block %3d", v.block);
    // The title panel fits the text, 8 pixels per character plus 7: "Block   5" has 9 characters
    // and gives a width of 79.
    DrawRaisedPanel(20, 13, static_cast<int16_t>(8 * std::strlen(title) + 7), 13, c);
    DrawShadowText(v, 25, 16, title);

    DrawWell(50, 71, 20, 20, 1, 1, c);
    DrawSetBlock(v.set(), 50, 71, v.block);

    DrawRaisedPanel(113, 105, 53, 57, c);
    DrawShadowText(v, 115, 105, "Change");
    DrawShadowText(v, 115, 121, "to");
    DrawShadowText(v, 115, 136, "After");
    DrawShadowText(v, 115, 153, "Ticks");
    // Each value is highlighted if it is the field under the pointer, so a redraw after a drop or
    // pick keeps the highlight.
    DrawFieldValue(v, kFieldChangeAfter, v.field == kFieldChangeAfter);
    DrawChangeToBox(v);

    if (v.touchPanel()) {
        DrawRaisedPanel(113, 13, 203, 83, c);
        DrawShadowText(v, 123, 15, "Character Touches Block");
        DrawShadowText(v, 116, 29, "Change:");
        DrawShadowText(v, 120, 65, "Score by");
        DrawShadowText(v, 120, 75, "Hit points by");
        for (int16_t f : {kFieldScoreChange, kFieldHitPointsChange, kFieldCounterSelect, kFieldCounterChange}) {
            DrawFieldValue(v, f, v.field == f);
        }
        DrawEdgeBars(v);
    }
    if (v.background()) {
        DrawWell(246, 41, 19, 19, 1, 1, c);
        DrawShadowText(v, 120, 46, "Block to");
        DrawBlockToBox(v);

        DrawRaisedPanel(183, 105, 59, 57, c);
        DrawShadowText(v, 185, 105, "Create");
        DrawShadowText(v, 185, 115, "Monster");
        DrawShadowText(v, 185, 135, "Every");
        DrawShadowText(v, 185, 153, "Ticks");
        DrawFieldValue(v, kFieldCreateMonster, v.field == kFieldCreateMonster);
        DrawFieldValue(v, kFieldCreateEvery, v.field == kFieldCreateEvery);
        DrawDirectionArrows(v);
        DrawFieldValue(v, kFieldInventoryObject, v.field == kFieldInventoryObject);
    }
    if (v.field == kFieldBin) LiftBinLid(v);
}
