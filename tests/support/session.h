// Runs a program of the suite in the headless back end with a script, in a
// fresh work area, and reads back what it left: exit code, standard error,
// text dumps, screenshots and files.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct SessionResult {
    int exitCode = -1;  // -1 when it did not end by itself in time
    std::string stdoutText;
    std::string stderrText;
};

// A fresh empty folder; drive C: of the program and its working directory.
// Removed when the test program ends with every test passed (kept after a
// failure).
std::string MakeWorkArea();
// Runs build/bin/<program> with VORTALE_SCRIPT holding `script`, in
// `workArea` (also drive C:). `args` follow the program name; by default the
// launcher token. `env` adds environment variables. `fileSizeLimit`, when
// not negative, is the program's limit on the size of files it writes
// (RLIMIT_FSIZE, bytes).
SessionResult RunSession(const std::string& program, const std::string& workArea, const std::string& script,
                         const std::vector<std::string>& args = {"wIsP"},
                         const std::vector<std::pair<std::string, std::string>>& env = {},
                         long long fileSizeLimit = -1);

// A `textdump` file: 25 rows of text (UTF-8) and 25 rows of attributes.
struct TextDump {
    std::vector<std::u32string> rows;  // 80 code points each
    std::vector<std::vector<uint8_t>> attributes;
    // Text of row y from column x, n cells, as UTF-8.
    std::string Text(int x, int y, int n) const;
    std::string Row(int y) const { return Text(0, y, 80); }
    uint8_t Attr(int x, int y) const { return attributes.at(y).at(x); }
};
TextDump ReadTextDump(const std::string& path);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t Pixel(int x, int y) const;  // 0xRRGGBB
};
Picture ReadPng(const std::string& path);

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool FileExists(const std::string& path);

// Base of a group of session tests of one program: each test gets a fresh
// work area, removed after it, and runs the program there with the
// launcher token.
//   struct PaletteDesigner : ProgramSession {
//       PaletteDesigner() : ProgramSession("palette_designer") {}
//   };
class ProgramSession : public ::testing::Test {
protected:
    explicit ProgramSession(std::string program) : program_(std::move(program)) {}
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(area, ignored);
    }

    // Runs the program on `script`; `env` adds environment variables.
    SessionResult Run(const std::string& script, const std::vector<std::pair<std::string, std::string>>& env = {},
                      long long fileSizeLimit = -1) const {
        return RunSession(program_, area, script, {"wIsP"}, env, fileSizeLimit);
    }
    // A file of the work area, by its name there.
    std::string At(const std::string& name) const { return area + "/" + name; }
    TextDump Dump(const std::string& name) const { return ReadTextDump(At(name)); }
    Picture Shot(const std::string& name) const { return ReadPng(At(name)); }

    std::string area = MakeWorkArea();

private:
    std::string program_;
};
