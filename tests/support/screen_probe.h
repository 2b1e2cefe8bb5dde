// Small helpers for tests that look at the text screen and work with
// folders of the virtual PC's drive.
#pragma once
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/test_support.h"
#include "platform/video.h"

namespace probe {

inline uint8_t CharAt(int x, int y) { return TextMemory()[(y * 80 + x) * 2]; }
inline uint8_t AttrAt(int x, int y) { return TextMemory()[(y * 80 + x) * 2 + 1]; }

// The characters of row y from column x, `count` of them.
inline std::string Row(int y, int x = 0, int count = 80) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(CharAt(x + i, y));
    return out;
}

inline std::vector<uint8_t> Snapshot() { return std::vector<uint8_t>(TextMemory(), TextMemory() + kTextMemorySize); }

// Fills the screen with a pattern that differs from cell to cell, so a
// restore that misses or shifts a cell shows.
inline void Scribble() {
    for (int i = 0; i < kTextMemorySize; ++i) TextMemory()[i] = static_cast<uint8_t>(i * 7 + i / 160);
}

// A headless session that starts from a fresh virtual PC, with the screen
// filled with a known pattern.
inline void Session(const std::string& script) {
    StartHeadlessSession(script.c_str());
    Scribble();
}

// A folder in the current directory (the virtual PC's current directory),
// removed with everything in it at the end of the test. `dosName` is how
// DOS paths name it.
struct TempFolder {
    std::filesystem::path host;
    std::string dosName;
    explicit TempFolder(const char* name) : host(std::filesystem::current_path() / name), dosName(name) {
        std::filesystem::remove_all(host);
        std::filesystem::create_directories(host);
        for (char& c : dosName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(host, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    void File(const std::string& relative, const std::string& content = "x") const {
        std::filesystem::create_directories((host / relative).parent_path());
        std::ofstream(host / relative, std::ios::binary) << content;
    }
    void Folder(const std::string& relative) const { std::filesystem::create_directories(host / relative); }
    std::string Read(const std::string& relative) const {
        std::ifstream in(host / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(host / relative); }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(host))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The DOS path prefix of the folder: "NAME\".
    std::string Dos() const { return dosName + "\\"; }
};

inline std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace probe

namespace probe {

// A screen written by the script command `textdump FILE`: 25 lines of
// text (UTF-8), an empty line, 25 lines of attributes in hex.
struct TextDump {
    std::vector<std::string> text;
    std::vector<std::string> attributes;
    bool ok = false;
    uint8_t Attr(int x, int y) const {
        return static_cast<uint8_t>(std::stoi(attributes[y].substr(x * 2, 2), nullptr, 16));
    }
};

inline TextDump ReadTextDump(const std::string& path) {
    TextDump dump;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.size() < 51) return dump;
    dump.text.assign(lines.begin(), lines.begin() + 25);
    dump.attributes.assign(lines.begin() + 26, lines.begin() + 51);
    for (const std::string& a : dump.attributes)
        if (a.size() != 160) return dump;
    dump.ok = true;
    return dump;
}

}  // namespace probe

#include "input/globals.h"
#include "input/pointer.h"

namespace probe {

// A session without a pointing device: menus and dialogs work from the
// keyboard alone.
inline void KeyboardSession(const std::string& script) {
    Session(script);
    MousePresent = 0;
}

inline void ForgetListeners(LinkedListClass& list) {
    for (NodeClass* node = list.head; node != nullptr;) {
        NodeClass* next = Next(node);
        delete node;
        node = next;
    }
    list.head = nullptr;
}

// A session with the headless mouse. InitPointer runs again for the fresh
// virtual PC (its listeners from an earlier session are dropped first, so
// the pointer moves once per event). The script starts with a short wait so
// that its first event reaches the code under test rather than InitPointer.
inline bool MouseSession(const std::string& script) {
    Session("wait 50\n" + script);
    // What the input objects remember of the previous session's mouse.
    ButtonLatch = 0;
    MouseLastReport = MouseReport{};
    Input.mouse.consumedX = 0;
    Input.mouse.consumedY = 0;
    ForgetListeners(Input.mouse.listeners);
    ForgetListeners(Input.joystick.listeners);
    return InitPointer() == 1 && MousePresent != 0;
}

}  // namespace probe
