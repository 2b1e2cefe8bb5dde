// The texts and typed-value rules of the character menus: key texts,
// starting values, sound numbers and repetition counts. Pure functions, so
// that each rule can be checked on its own.
#pragma once
#include <cstdint>

// The 11-character text of a sequence's key word, as the Character
// Sequence Menu shows it. `out` holds at least 12 bytes.
constexpr int kKeyTextSize = 12;
void KeyText(uint16_t key, char* out);

// Reads a decimal number as "%d" does: blanks, an optional sign, digits;
// whatever follows is ignored. False when no digit comes. Values beyond
// +-1000000000 are held there.
bool ReadDecimal(const char* text, int32_t* value);

// Hit points: a number 1..255 is stored as itself. False: nothing changes.
bool HitPointsFromText(const char* text, int16_t* word);
// Lives: a number 1..256 is stored as the number - 1.
bool LivesFromText(const char* text, int16_t* word);
// Money, from the prompt's result and text: false when the prompt gave 0
// (Esc or an empty text); otherwise 0..32765 is stored as the number + 1
// and anything else (the blank included) as 32767, a game without money.
bool MoneyFromPrompt(int16_t promptResult, const char* text, int16_t* word);
// Sound number: the text read with 31 when it holds no number; 1..31 gives
// sound = value - 1 (31 is 30, no sound). False: nothing changes.
bool SoundFromText(const char* text, uint8_t* sound);
// Repetition count: false when the prompt gave 0; otherwise 0..32766 is
// stored as itself and anything else (no number, the blank) as 32767.
bool RepetitionFromPrompt(int16_t promptResult, const char* text, int16_t* word);

// The sound field's text before the prompt: "%d" of sound + 1, or empty.
void SoundFieldText(uint8_t sound, char* out, int size);
