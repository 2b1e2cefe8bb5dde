// Game files and level files of our own making for integrator's sessions:
// a game of the current layout with levels, slots and links, and the
// palettes, block sets and maps the link editor reads.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fixture {

inline void Put16(std::vector<uint8_t>& b, std::size_t at, int16_t v) {
    b.at(at) = static_cast<uint8_t>(v & 0xFF);
    b.at(at + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
}
inline int16_t Get16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8));
}
inline std::size_t Record(int i) { return 262 + 283 * static_cast<std::size_t>(i); }
// Byte offsets inside a record.
inline std::size_t Slot(int i, int slot) { return Record(i) + 43 + 2 * static_cast<std::size_t>(slot); }
inline std::size_t LinkField(int i, int link, int field) {  // field 0 target, 1..4 from x, from y, to x, to y
    return Record(i) + 83 + 10 * static_cast<std::size_t>(link) + 2 * static_cast<std::size_t>(field);
}

struct Scene {
    int16_t kind;
    int16_t boxX, boxY;
    const char* name;
    std::vector<std::string> files;  // slots from 0; "" for none
};
struct Link {
    int scene, entry, target;
    int16_t fromX, fromY, toX, toY;
};

// The game file: the scenes in their records, the names of their files in
// the pool in the order met.
inline std::vector<uint8_t> GameFile(const std::vector<Scene>& scenes, const std::vector<Link>& links) {
    std::string pool(1, '\0');
    std::vector<uint8_t> b(Record(static_cast<int>(scenes.size())), 0);
    b[0] = 'V', b[1] = 'T';
    Put16(b, 2, 300);
    b[5] = 8;
    Put16(b, 256, static_cast<int16_t>(scenes.size()));
    Put16(b, 258, 20);
    Put16(b, 260, 20);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::size_t r = Record(static_cast<int>(i));
        const Scene& s = scenes[i];
        Put16(b, r, s.kind);
        Put16(b, r + 2, s.boxX);
        Put16(b, r + 4, s.boxY);
        for (int k = 6; k < 10; ++k) b[r + k] = 0xFF;
        b[r + 22] = 20;
        std::memcpy(&b[r + 23], s.name, std::strlen(s.name));
        for (int l = 0; l < 20; ++l) Put16(b, LinkField(static_cast<int>(i), l, 0), -1);
        for (std::size_t f = 0; f < s.files.size(); ++f) {
            if (s.files[f].empty()) continue;
            std::size_t at = pool.find(s.files[f] + '\0');
            if (at == std::string::npos || at == 0) {
                at = pool.size();
                pool += s.files[f] + '\0';
            }
            Put16(b, Slot(static_cast<int>(i), static_cast<int>(f)), static_cast<int16_t>(at));
        }
    }
    for (const Link& l : links) {
        const int16_t v[5] = {static_cast<int16_t>(l.target), l.fromX, l.fromY, l.toX, l.toY};
        for (int f = 0; f < 5; ++f) Put16(b, LinkField(l.scene, l.entry, f), v[f]);
    }
    std::vector<uint8_t> p(2);
    Put16(p, 0, static_cast<int16_t>(pool.size()));
    b.insert(b.end(), p.begin(), p.end());
    b.insert(b.end(), pool.begin(), pool.end());
    return b;
}

// The name at a pool offset of a game file.
inline std::string PoolName(const std::vector<uint8_t>& game, int16_t offset) {
    const int16_t count = Get16(game, 256);
    const std::size_t pool = Record(count) + 2;
    return std::string(reinterpret_cast<const char*>(&game.at(pool + static_cast<std::size_t>(offset))));
}

// A palette: a grey ramp, a red ramp and a green ramp for the widgets,
// yellow and blue, and `blocks` as entries 1 to 4.
inline std::vector<uint8_t> PaletteFile(const uint8_t (&blocks)[4][3]) {
    std::vector<uint8_t> p(768, 0);
    auto set = [&](int n, int r, int g, int b) {
        p[3 * n] = static_cast<uint8_t>(r), p[3 * n + 1] = static_cast<uint8_t>(g),
              p[3 * n + 2] = static_cast<uint8_t>(b);
    };
    for (int n = 0; n < 4; ++n) set(n + 1, blocks[n][0], blocks[n][1], blocks[n][2]);
    for (int v = 0; v < 64; ++v) {
        set(16 + v, v, v, v);
        set(80 + v, v, 0, 0);
        set(144 + v, 0, v, 0);
    }
    set(208, 63, 63, 0);
    set(209, 0, 0, 63);
    return p;
}

// A background block set: block n every pixel colour n (1 to 4), the rest 0.
inline std::vector<uint8_t> BlockSetFile() {
    std::vector<uint8_t> b(150 * 420, 0);
    for (int n = 1; n <= 4; ++n) std::memset(&b[420 * static_cast<std::size_t>(n)], n, 400);
    return b;
}

// A map: every cell `fill`, with some cells of their own.
struct Cell {
    int x, y;
    uint8_t block;
};
inline std::vector<uint8_t> MapFile(uint8_t fill, const std::vector<Cell>& cells) {
    std::vector<uint8_t> m(20000, 0);
    for (std::size_t i = 0; i < m.size(); i += 2) m[i] = fill;
    for (const Cell& c : cells) m[static_cast<std::size_t>(100 * c.y + c.x) * 2] = c.block;
    return m;
}

}  // namespace fixture
