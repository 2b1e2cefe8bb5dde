// The edits of the behaviour editor: which fields a kind of set edits, how
// an arrow key's step changes each field, the counter labels, and the copy
// of one block's attributes onto another.
#pragma once
#include <cstddef>
#include <cstdint>

#include "blocks/block_set.h"

// The value under the pointer in the behaviour editor.
enum BehaviourField : int16_t {
    kFieldNone = 0,
    kFieldChangeAfter = 1,
    kFieldScoreChange = 2,
    kFieldHitPointsChange = 3,
    kFieldCounterSelect = 4,
    kFieldCounterChange = 5,
    kFieldCreateMonster = 6,
    kFieldCreateEvery = 7,
    kFieldInventoryObject = 8,
    kFieldBin = 9,
};

// True when a set of `blockCount` blocks (150, 100 or 50) shows and edits
// the field: change_after and the bin in every set, the touch values in
// background and monster sets, monster creation and the inventory flag in
// background sets only.
bool FieldInSet(int16_t field, int16_t blockCount);

// One arrow-key step s (+1, -1, +100 or -100) applied to a field's value.
// Each rule brings a value back into its range when it leaves it; values as
// read from a file, even far out of range, give a defined result.
// change_after: below 0 gives 9999, above 9999 gives 0.
int16_t StepChangeAfter(int16_t value, int16_t step);
// score_change, hit_points_change, counter_change: above 9999 less 19998,
// below -9999 plus 19998.
int16_t StepTouchChange(int16_t value, int16_t step);
// counter_select: the step's low byte added with an 8-bit wrap, 2 and 4
// skipped in the step's direction, 0 gives 24 and anything above 24 gives 1.
uint8_t StepCounterSelect(uint8_t value, int16_t step);
// create_monster: steps of 100 count as 10; stepping down below 0 gives 64
// (none), above 64 gives 0.
uint8_t StepCreateMonster(uint8_t value, int16_t step);
// create_every: below 1 gives 9999, above 9999 gives 1.
int16_t StepCreateEvery(int16_t value, int16_t step);
// inventory_object: any step toggles between 0 and 1.
uint8_t StepInventoryObject(uint8_t value, int16_t step);

// The label of a counter_select value: "Character Lives", "Character Money",
// "Special Counter %d" or "Repetition Cnt %d".
void CounterLabel(uint8_t counterSelect, char* out, std::size_t size);
// create_monster as shown: "None" for 64, else "%4d" of the value + 1.
void CreateMonsterText(uint8_t createMonster, char* out, std::size_t size);

// Copies the 20 attribute bytes of block `source` onto block `target` of the
// same set (pixels stay); a reference of the source to itself becomes one of
// the target to itself, so that "none" stays none. Numbers outside the set
// copy nothing.
void CopyBlockAttributes(BlockSet& set, int16_t source, int16_t target);
