// Key texts and the rules of the typed values.
#include "character_maker/value_rules.h"

#include <cstdio>
#include <cstring>

#include "character_maker/character_set.h"
#include "platform/keyboard.h"

namespace {

struct NamedKey {
    uint16_t word;
    const char* text;
};

// Keys with no character, each text padded to the 11 characters of the other texts.
const NamedKey kGreyKeys[] = {
    {0x4700, "Up-Left    "}, {0x4800, "Up Arrow   "}, {0x4900, "Up-Right   "}, {0x4B00, "Left Arrow "},
    {0x4D00, "Right Arrow"}, {0x4F00, "Down-Left  "}, {0x5000, "Down Arrow "}, {0x5100, "Down-Right "},
};

// Magnitudes are held at this value while digits are read, so long digit strings cannot overflow.
constexpr int32_t kDecimalLimit = 1000000000;

}  // namespace

// Key 0 is tested first, and Enter and Tab before the 1..26 Control range, so they get their own
// names. A Control character shows as its letter: 1 gives "Control-A". A key with character 0 is
// looked up in the grey keys, and failing that shown as its number.
void KeyText(uint16_t key, char* out) {
    const uint8_t ch = KeyChar(key);
    if (key == 0) {
        std::snprintf(out, kKeyTextSize, "Undefined  ");
    } else if (ch == Key::CharEnter) {
        std::snprintf(out, kKeyTextSize, "'Enter'    ");
    } else if (ch == Key::CharTab) {
        std::snprintf(out, kKeyTextSize, "'Tab'      ");
    } else if (ch >= 1 && ch <= 26) {
        std::snprintf(out, kKeyTextSize, "Control-%c  ", ch + 64);
    } else if (ch >= 27) {
        std::snprintf(out, kKeyTextSize, "'%c'        ", static_cast<char>(ch));
    } else {
        for (const NamedKey& named : kGreyKeys) {
            if (named.word == key) {
                std::snprintf(out, kKeyTextSize, "%s", named.text);
                return;
            }
        }
        // Shown unsigned, so that every word fits the 11 characters.
        std::snprintf(out, kKeyTextSize, "%5u      ", static_cast<unsigned>(key));
    }
}

bool ReadDecimal(const char* text, int32_t* value) {
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9') return false;
    // A 64-bit total clamped after every digit: "12345678901" gives 1000000000, and with a minus
    // sign -1000000000.
    int64_t n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > kDecimalLimit) n = kDecimalLimit;
    }
    *value = static_cast<int32_t>(negative ? -n : n);
    return true;
}

bool HitPointsFromText(const char* text, int16_t* word) {
    int32_t n = 0;
    if (!ReadDecimal(text, &n) || n < 1 || n > 255) return false;
    *word = static_cast<int16_t>(n);
    return true;
}

// "1" stores 0 and "256" stores 255.
bool LivesFromText(const char* text, int16_t* word) {
    int32_t n = 0;
    if (!ReadDecimal(text, &n) || n < 1 || n > 256) return false;
    *word = static_cast<int16_t>(n - 1);
    return true;
}

// "0" stores 1 and "32765" stores 32766; the other results are only reached when the prompt gave
// non-zero.
bool MoneyFromPrompt(int16_t promptResult, const char* text, int16_t* word) {
    if (promptResult == 0) return false;
    int32_t n = 0;
    if (ReadDecimal(text, &n) && n >= 0 && n <= 32765) {
        *word = static_cast<int16_t>(n + 1);
    } else {
        *word = kNoMoney;
    }
    return true;
}

// With no number the default 31 stands, giving sound 30: "5" gives 4, while "0" or "32" returns
// false.
bool SoundFromText(const char* text, uint8_t* sound) {
    int32_t n = 31;
    if (!ReadDecimal(text, &n)) n = 31;
    if (n < 1 || n > 31) return false;
    *sound = static_cast<uint8_t>(n - 1);
    return true;
}

// A negative prompt result is refused as well as 0.
bool RepetitionFromPrompt(int16_t promptResult, const char* text, int16_t* word) {
    if (promptResult <= 0) return false;
    int32_t n = kNoLimit;
    if (!ReadDecimal(text, &n)) n = kNoLimit;
    *word = (n >= 0 && n <= 32766) ? static_cast<int16_t>(n) : kNoLimit;
    return true;
}

// With size 0 nothing is written; sound 4 shows "5".
void SoundFieldText(uint8_t sound, char* out, int size) {
    if (sound == kNoSound) {
        if (size > 0) out[0] = '\0';
        return;
    }
    std::snprintf(out, static_cast<size_t>(size), "%d", sound + 1);
}
