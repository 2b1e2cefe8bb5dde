// Little-endian 16-bit values in file bytes.
#pragma once
#include <cstdint>

// Low byte first: the bytes 0x34 0x12 read as 0x1234, and 0xFF 0xFF read as -1 here but 65535
// through GetUint16.
inline int16_t GetInt16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }
inline uint16_t GetUint16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// The reverse of GetInt16: -1 is written as 0xFF 0xFF.
inline void PutInt16(uint8_t* p, int16_t value) {
    const uint16_t v = static_cast<uint16_t>(value);
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}
