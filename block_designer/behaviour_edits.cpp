// The step rules and labels of the behaviour editor's fields, and the
// attribute copy.
#include "block_designer/behaviour_edits.h"

#include <cstdio>

#include "blocks/monster_file.h"

// Fields that change after a time and the bin are offered in every set; the score, hit-point and
// counter fields are offered in any set but one of 50 blocks; the monster, creation-rate and
// inventory fields only in a set of 150.
bool FieldInSet(int16_t field, int16_t blockCount) {
    switch (field) {
        case kFieldChangeAfter:
        case kFieldBin: return true;
        case kFieldScoreChange:
        case kFieldHitPointsChange:
        case kFieldCounterSelect:
        case kFieldCounterChange: return blockCount != 50;
        case kFieldCreateMonster:
        case kFieldCreateEvery:
        case kFieldInventoryObject: return blockCount == 150;
        default: return false;
    }
}

// Leaving 0..9999 jumps to the other end rather than wrapping by the overshoot: 3 stepped by -10
// gives 9999.
int16_t StepChangeAfter(int16_t value, int16_t step) {
    const int16_t v = static_cast<int16_t>(value + step);
    if (v < 0) return 9999;
    if (v > 9999) return 0;
    return v;
}

// Keeps -9999..9999 by moving 19998 the other way, so 9995 stepped by 10 gives -9993.
int16_t StepTouchChange(int16_t value, int16_t step) {
    int16_t v = static_cast<int16_t>(value + step);
    if (v > 9999) {
        v = static_cast<int16_t>(v - 19998);
    } else if (v < -9999) {
        v = static_cast<int16_t>(v + 19998);
    }
    return v;
}

// The step's low byte is added modulo 256, so -1 acts as 255: 1 stepped by -1 gives 0, which
// becomes 24. Values 2 and 4 are skipped one further in the step's direction.
uint8_t StepCounterSelect(uint8_t value, int16_t step) {
    uint8_t v = static_cast<uint8_t>(value + static_cast<uint8_t>(step & 0xFF));
    if (v == 2 || v == 4) v = static_cast<uint8_t>(step > 0 ? v + 1 : v - 1);
    if (v == 0) return 24;
    if (v > 24) return 1;
    return v;
}

// Steps of 100 shrink to 10; kNoMonster is the top of the cycle, reached by stepping below 0 and
// left for 0 by stepping above it.
uint8_t StepCreateMonster(uint8_t value, int16_t step) {
    int s = step;
    if (s == 100) s = 10;
    if (s == -100) s = -10;
    if (s < 0 && value < -s) return static_cast<uint8_t>(kNoMonster);
    const int v = value + s;
    if (v > kNoMonster) return 0;
    return static_cast<uint8_t>(v);
}

int16_t StepCreateEvery(int16_t value, int16_t step) {
    const int16_t v = static_cast<int16_t>(value + step);
    if (v < 1) return 9999;
    if (v > 9999) return 1;
    return v;
}

// Any nonzero step toggles; a nonzero value becomes 0.
uint8_t StepInventoryObject(uint8_t value, int16_t step) {
    if (step == 0) return value;
    return value ? 0 : 1;
}

void CounterLabel(uint8_t counterSelect, char* out, std::size_t size) {
    if (counterSelect == 1) {
        std::snprintf(out, size, "Character Lives");
    } else if (counterSelect == 3) {
        std::snprintf(out, size, "Character Money");
    } else if (counterSelect >= 20 && counterSelect <= 24) {
        std::snprintf(out, size, "Special Counter %d", counterSelect - 19);
    } else {
        // The remaining values the step rule allows, 5..19, show as counts 1..15.
        std::snprintf(out, size, "Repetition Cnt %d", counterSelect - 4);
    }
}

void CreateMonsterText(uint8_t createMonster, char* out, std::size_t size) {
    if (createMonster == kNoMonster) {
        std::snprintf(out, size, "None");
    } else {
        std::snprintf(out, size, "%4d", createMonster + 1);
    }
}

void CopyBlockAttributes(BlockSet& set, int16_t source, int16_t target) {
    const BlockRecord* from = FindBlock(set, source);
    BlockRecord* to = FindBlock(set, target);
    if (from == nullptr || to == nullptr) return;
    const BlockAttributes copied = from->attributes;
    to->attributes = copied;
    // A block that changed into itself still does so after the copy, rather than into the source.
    if (copied.touch_change_to == source) to->attributes.touch_change_to = static_cast<uint8_t>(target);
    if (copied.change_to == source) to->attributes.change_to = static_cast<uint8_t>(target);
}
