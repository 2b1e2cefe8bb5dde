// The behaviour editor's screen: what one visit works on, and the drawing
// of its panels, values, boxes, bars, arrows and bin.
#pragma once
#include <cstdint>

#include "block_designer/block_designer.h"
#include "blocks/block_set.h"
#include "video/widgets.h"

// What the behaviour editor is given by the drawing editor.
struct BehaviourSetup {
    BlockSet* set;
    const uint8_t* palette;  // the palette the blocks are shown in
    const UiColours* colours;
    int16_t* stripPosition;  // the drawing editor's strip position, shared
};

// One visit of the behaviour editor.
struct BehaviourVisit {
    BehaviourSetup setup;
    int16_t block = 0;          // the block edited ("a")
    int16_t field = 0;          // BehaviourField under the pointer
    int16_t step = 0;           // +1, -1, +100, -100 of the last arrow key
    int16_t dragged = -1;       // block following the pointer, -1 when none
    bool pictureShown = false;  // the dragged picture is on the screen
    int16_t pictureX = 0, pictureY = 0;
    uint8_t under[400] = {};  // the screen under the dragged picture
    bool lidUp = false;
    bool done = false;

    BlockSet& set() const { return *setup.set; }
    const UiColours& colours() const { return *setup.colours; }
    BlockAttributes& attributes() const { return setup.set->records[block].attributes; }
    int16_t count() const { return setup.set->block_count; }
    bool background() const { return count() == 150; }
    bool touchPanel() const { return count() != 50; }
};

// The whole screen for the visit's block (below the strip's top edge the
// caller clears nothing; the strip is drawn whole).
void DrawBehaviourScreen(const BehaviourVisit& v);
// A field's value in its normal or highlight colour, erased first.
void DrawFieldValue(const BehaviourVisit& v, int16_t field, bool highlighted);
void DrawChangeToBox(const BehaviourVisit& v);
void DrawBlockToBox(const BehaviourVisit& v);
void DrawEdgeBars(const BehaviourVisit& v);
void DrawDirectionArrows(const BehaviourVisit& v);
void DrawBin(const BehaviourVisit& v);
void LiftBinLid(const BehaviourVisit& v);
void LowerBinLid(const BehaviourVisit& v);
void DrawBehaviourStrip(const BehaviourVisit& v);
// A block of the set at (x, y); a number outside the set draws an empty block.
void DrawSetBlock(const BlockSet& set, int16_t x, int16_t y, int16_t block);
// The 20 x 20 picture of block `block` (an empty one outside the set).
const uint8_t* BlockPixels(const BlockSet& set, int16_t block);

// Areas of the screen.
bool OverChangeToBox(int16_t x, int16_t y);
bool OverBlockToBox(int16_t x, int16_t y);
bool OverBlockPicture(int16_t x, int16_t y);
// The field under the pointer for the kind of set, with the bin's area
// reaching up to y 102 while its lid is up.
int16_t FieldAt(const BehaviourVisit& v, int16_t x, int16_t y);
