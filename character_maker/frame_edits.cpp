// The frame editor's rules on the frames of a sequence.
#include "character_maker/frame_edits.h"

#include <cstring>

#include "blocks/block_set.h"

namespace {

// The highest pixel index of a block row or column, used to reflect coordinates in OrientedPlace.
constexpr int kLast = kBlockSide - 1;  // 19

// The bit shift of a block's nibble in the orientation byte: 0 for the upper block's low nibble, 4
// for the lower block's high nibble.
int Nibble(bool lower) { return lower ? 4 : 0; }

}  // namespace

// There is no range check: callers keep i within 0..kFrameCount-1.
uint8_t* FrameBytes(uint8_t* sequence, int i) { return sequence + SequenceField::frames + kFrameSize * i; }

const uint8_t* FrameBytes(const uint8_t* sequence, int i) { return sequence + SequenceField::frames + kFrameSize * i; }

int16_t FrameWord(const uint8_t* frame, int field) { return ReadInt16(frame + field); }

void SetFrameWord(uint8_t* frame, int field, int16_t value) { WriteInt16(frame + field, value); }

bool FrameIsFree(const uint8_t* frame) { return FrameWord(frame, FrameField::lower_block) == kNoFrame; }

bool FrameIsShoot(const uint8_t* frame) { return FrameWord(frame, FrameField::lower_block) == kShootFrame; }

void MakeFreeFrame(uint8_t* frame) {
    // Zeroing first leaves the move, the orientation and every other byte at 0 before the three
    // words are set.
    std::memset(frame, 0, kFrameSize);
    SetFrameWord(frame, FrameField::upper_block, kNoUpperBlock);
    SetFrameWord(frame, FrameField::lower_block, kNoFrame);
    SetFrameWord(frame, FrameField::pause, 1);
}

int FirstFreeFrame(const uint8_t* sequence) {
    for (int i = 0; i < kFrameCount; ++i) {
        if (FrameIsFree(FrameBytes(sequence, i))) return i;
    }
    // kPastLastFrame equals kFrameCount, so a full sequence gives the number one past the last
    // slot.
    return kPastLastFrame;
}

int FrameForward(const uint8_t* sequence, int r) {
    if (r < kFrameCount && FrameIsFree(FrameBytes(sequence, r))) return 0;
    return r + 1 > kPastLastFrame ? 0 : r + 1;
}

// Going back from 0 lands where FrameForward's cycle ends: the first free slot, or kPastLastFrame
// when all ten are used.
int FrameBack(const uint8_t* sequence, int r) { return r - 1 < 0 ? FirstFreeFrame(sequence) : r - 1; }

FigurePoint FigureCorner(FigurePoint p) { return {p.x - 10, p.y + 10}; }

FigurePoint StageStart(const uint8_t* sequence, int r) {
    FigurePoint o{kStageOriginX, kStageOriginY};
    // The test i < kFrameCount keeps r = kPastLastFrame within the ten slots. Example: frames 0
    // and 1 with dx 5 and 3 and r = 2 give o.x = 46 - 8 = 38.
    for (int i = 0; i < r && i < kFrameCount; ++i) {
        const uint8_t* frame = FrameBytes(sequence, i);
        if (FrameIsShoot(frame)) continue;
        o.x -= FrameWord(frame, FrameField::dx);
        o.y -= FrameWord(frame, FrameField::dy);
    }
    return o;
}

// The figure's corner is (p.x - 10, p.y + 10) and it spans 20 x 40, so these are its four edges
// tested against the stage rectangle (6, 95)-(85, 194).
bool FigureOnStage(FigurePoint p) { return p.x - 10 >= 6 && p.x + 9 <= 85 && p.y + 10 >= 95 && p.y + 49 <= 194; }

bool FigureOverStage(FigurePoint p) { return p.x - 10 >= 6 && p.x + 9 <= 85 && p.y + 10 >= 95; }

void CloseFrameGap(uint8_t* sequence, int r) {
    // An r outside the ten slots is ignored.
    if (r < 0 || r >= kFrameCount) return;
    for (int i = r; i + 1 < kFrameCount; ++i)
        std::memcpy(FrameBytes(sequence, i), FrameBytes(sequence, i + 1), kFrameSize);
    MakeFreeFrame(FrameBytes(sequence, kFrameCount - 1));
}

int16_t PauseUp(int16_t pause) {
    return pause >= kLongestPause ? int16_t{kLongestPause} : static_cast<int16_t>(pause + 1);
}

int16_t PauseDown(int16_t pause) { return pause <= 1 ? int16_t{1} : static_cast<int16_t>(pause - 1); }

// This is not clamped: 244 becomes 254, but 245 stays 245 rather than rising to 255.
int16_t PausePlusTen(int16_t pause) { return pause <= 244 ? static_cast<int16_t>(pause + 10) : pause; }

// 11 becomes 1; 10 and below stay as they are.
int16_t PauseMinusTen(int16_t pause) { return pause >= 11 ? static_cast<int16_t>(pause - 10) : pause; }

void OrientedPlace(uint8_t code, int x, int y, int& toX, int& toY) {
    // Only the low three bits choose the place. Example, code 1 (one clockwise quarter turn): (0,
    // 0) goes to (19, 0), the top-right corner.
    switch (code & 7) {
        case 0:
            toX = x;
            toY = y;
            break;
        case 1:
            toX = kLast - y;
            toY = x;
            break;
        case 2:
            toX = kLast - x;
            toY = kLast - y;
            break;
        case 3:
            toX = y;
            toY = kLast - x;
            break;
        case 4:
            toX = kLast - x;
            toY = y;
            break;
        case 5:
            toX = y;
            toY = x;
            break;
        case 6:
            toX = x;
            toY = kLast - y;
            break;
        default:
            toX = kLast - y;
            toY = kLast - x;
            break;
    }
}

// Each code maps the 20 x 20 grid onto itself one to one, so every pixel of `to` is written once;
// `from` and `to` must be separate buffers, because the loop reads `from` after it has written to
// `to`.
bool OrientBlock(const uint8_t* from, uint8_t code, uint8_t* to) {
    if (code > 7) return false;
    for (int y = 0; y < kBlockSide; ++y) {
        for (int x = 0; x < kBlockSide; ++x) {
            int toX = 0, toY = 0;
            OrientedPlace(code, x, y, toX, toY);
            to[toY * kBlockSide + toX] = from[y * kBlockSide + x];
        }
    }
    return true;
}

uint8_t TurnKey(uint8_t orientation, bool lower) {
    const int shift = Nibble(lower);
    // Example: orientation 0x13 for the upper block: (3 + 1) & 3 = 0, giving 0x10; the mirror bit,
    // bit 3 and the other nibble are kept.
    const int turns = ((orientation >> shift) + 1) & 3;
    return static_cast<uint8_t>((orientation & ~(3 << shift)) | (turns << shift));
}

uint8_t MirrorKey(uint8_t orientation, bool lower) { return static_cast<uint8_t>(orientation ^ (4 << Nibble(lower))); }

uint8_t TurnButton(uint8_t orientation, bool lower) {
    const int shift = Nibble(lower);
    // Example: code 0 becomes 1, and the mirrored code 4 becomes 7; pressing again undoes it.
    const int mask = (orientation >> shift) & 4 ? 3 : 1;
    return static_cast<uint8_t>(orientation ^ (mask << shift));
}

uint8_t MirrorLeftRightButton(uint8_t orientation, bool lower) {
    return static_cast<uint8_t>(orientation ^ (4 << Nibble(lower)));
}

uint8_t MirrorTopBottomButton(uint8_t orientation, bool lower) {
    // Flipping the mirror bit together with the half-turn bit gives code 6, which OrientedPlace
    // draws as (x, 19 - y), a top-to-bottom flip.
    return static_cast<uint8_t>(orientation ^ (6 << Nibble(lower)));
}

OrientationLook PressedButtons(uint8_t nibble) {
    // These are the bits the three buttons toggle. Example: nibble 6 (from top-bottom on 0) shows
    // only top-bottom pressed; nibble 4 shows only left-right pressed.
    const bool b0 = nibble & 1, b1 = nibble & 2, b2 = nibble & 4;
    return {b0, b1 != b2, b1};
}

bool MoveUpperToLower(uint8_t* figure) {
    const int16_t upper = FrameWord(figure, FrameField::upper_block);
    if (FrameWord(figure, FrameField::lower_block) != kNoFrame || upper == kNoUpperBlock) return false;
    SetFrameWord(figure, FrameField::lower_block, upper);
    SetFrameWord(figure, FrameField::upper_block, kNoUpperBlock);
    uint8_t& orientation = figure[FrameField::orientation];
    // The upper nibble moves into the high nibble, the old lower nibble is dropped, and the low
    // nibble is cleared. Example: 0x35 becomes 0x50.
    orientation = static_cast<uint8_t>((orientation & 0x0F) << 4);
    return true;
}

int NextPreviewFrame(const uint8_t* sequence, int p) {
    const int next = p + 1;
    // From kPastLastFrame, next is past the last slot, so play starts at 0.
    if (next >= kFrameCount || FrameIsFree(FrameBytes(sequence, next))) return 0;
    return next;
}

int PreviewPause(int16_t pause) {
    if (pause < 1) return 1;
    return pause > kLongestPause ? kLongestPause : pause;
}

int16_t StripBlockAt(int16_t x, int16_t first) {
    // The strip cells are 20 wide from x = 20 and wrap over the 50 blocks; C++ % keeps the sign,
    // so a negative sum is brought back into 0..49. Example: x = 65, first = 48 gives (2 + 48) %
    // 50 = 0.
    const int n = ((x - 20) / 20 + first) % 50;
    return static_cast<int16_t>(n < 0 ? n + 50 : n);
}
