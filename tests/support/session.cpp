/*
 * Starts a built program of the suite under the headless back end and collects what it leaves,
 * then decodes those files for tests. RunSession writes the script into the work area and builds a
 * filtered environment and argument list. It then starts the program with its standard streams
 * sent to files in the work area, polls for its end under a deadline and reads both output files
 * back. MakeWorkArea records each folder it makes so the static MadeWorkAreas object can remove
 * them at exit. The readers turn textdump files, PNG screenshots and raw files into TextDump,
 * Picture and byte vectors.
 */
#include "tests/support/session.h"

#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The work areas this test program made. They are removed when it ends and
// every test passed; after a failure they stay for a look at what the
// program left.
struct MadeWorkAreas {
    std::vector<std::string> folders;
    // Runs at static destruction, after the test run; Passed() is false when any test failed, so
    // the folders are kept then, and remove_all errors are swallowed through the error_code.
    ~MadeWorkAreas() {
        const ::testing::UnitTest* tests = ::testing::UnitTest::GetInstance();
        if (tests == nullptr || !tests->Passed()) return;
        std::error_code ignored;
        for (const std::string& folder : folders) fs::remove_all(folder, ignored);
    }
};
MadeWorkAreas madeWorkAreas;

}  // namespace

std::string MakeWorkArea() {
    // mkdtemp replaces the six X characters in place inside the string's own buffer, so the string
    // then names the created folder; a failure throws instead of returning an unmade path.
    std::string pattern = (fs::temp_directory_path() / "vortale-session-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    madeWorkAreas.folders.push_back(pattern);
    return pattern;
}

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

SessionResult RunSession(const std::string& program, const std::string& workArea, const std::string& script,
                         const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env, long long fileSizeLimit) {
    const std::string scriptPath = workArea + "/.session.script";
    {
        // Closing the stream at the end of this scope flushes the whole script to disk before the
        // program starts and reads it.
        std::ofstream out(scriptPath);
        out << script;
    }
    const std::string outPath = workArea + "/.session.stdout";
    const std::string errPath = workArea + "/.session.stderr";
    const std::string exe = std::string(VORTALE_BIN_DIR) + "/" + program;

    std::vector<std::string> envStrings;
    // Inherited VORTALE_ variables and DISPLAY are dropped so the host shell cannot steer the
    // program; the script and drive C: are added next, and the caller's pairs come last.
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        if (s.rfind("VORTALE_", 0) == 0 || s.rfind("DISPLAY=", 0) == 0) continue;
        envStrings.push_back(s);
    }
    envStrings.push_back("VORTALE_SCRIPT=" + scriptPath);
    envStrings.push_back("VORTALE_DRIVE_C=" + workArea);
    for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    // These pointers point into envStrings, which must stay alive and unchanged until posix_spawn
    // returns.
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> argStrings = {exe};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workArea.c_str());
    // Standard input reads from /dev/null; standard output and error go to truncated files in the
    // work area that are read back once the program has ended.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // The program inherits the limit; this process has it only meanwhile.
    rlimit savedLimit{};
    // The child inherits RLIMIT_FSIZE at spawn time, so the soft limit is lowered here only around
    // posix_spawn, with the hard limit kept, and the old value is restored right after.
    getrlimit(RLIMIT_FSIZE, &savedLimit);
    if (fileSizeLimit >= 0) {
        const rlimit limit{static_cast<rlim_t>(fileSizeLimit), savedLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    if (fileSizeLimit >= 0) setrlimit(RLIMIT_FSIZE, &savedLimit);
    posix_spawn_file_actions_destroy(&actions);
    SessionResult result;
    // A failed spawn returns with exitCode still at its default of -1 and a message in stderrText.
    if (rc != 0) {
        result.stderrText = "cannot start " + exe;
        return result;
    }
    // Scripted runs use a virtual clock and finish in well under a second;
    // the limit only stops a hung program (sanitizer builds are slower).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    for (;;) {
        // Polls every 5 ms without blocking so the deadline can be checked; on timeout the program
        // is killed and reaped, and status -1 leaves exitCode at -1.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A program ended by a signal reports 128 plus the signal number, as shells do: SIGKILL (9)
    // gives 137.
    if (status != -1 && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (status != -1 && WIFSIGNALED(status))
        result.exitCode = 128 + WTERMSIG(status);
    result.stdoutText = Slurp(outPath);
    result.stderrText = Slurp(errPath);
    return result;
}

namespace {

// Decodes by the lead byte alone: continuation bytes are not checked, and a sequence cut short by
// the end of the string keeps the bits read so far. Example: C3 A9 gives (0x03 << 6) | 0x29 =
// 0xE9.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = c;
        if (c >= 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

// Writes one, two or three bytes depending on the size of the code point; 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80)
        out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::string TextDump::Text(int x, int y, int n) const {
    std::string out;
    const std::u32string& row = rows.at(y);
    // Cells past the end of the row are skipped, so a short row yields fewer than n characters;
    // rows.at throws for a y out of range.
    for (int i = x; i < x + n && i < static_cast<int>(row.size()); ++i) AppendUtf8(out, row[i]);
    return out;
}

TextDump ReadTextDump(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no text dump " + path);
    TextDump dump;
    std::string line;
    for (int y = 0; y < 25 && std::getline(in, line); ++y) dump.rows.push_back(DecodeUtf8(line));
    std::getline(in, line);  // the empty separator line
    for (int y = 0; y < 25 && std::getline(in, line); ++y) {
        std::vector<uint8_t> attrs;
        // Each pair of hex digits is one cell's attribute; a trailing odd character is ignored,
        // and stoul throws on a pair that is not hex.
        for (size_t i = 0; i + 1 < line.size(); i += 2)
            attrs.push_back(static_cast<uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
        dump.attributes.push_back(attrs);
    }
    // A file with fewer than 25 text or attribute lines throws rather than returning a partial
    // dump.
    if (dump.rows.size() != 25 || dump.attributes.size() != 25) throw std::runtime_error("short text dump " + path);
    return dump;
}

uint32_t Picture::Pixel(int x, int y) const {
    // Three bytes per pixel, rows packed: in a 320-wide picture, pixel (2, 1) starts at (1 * 320 +
    // 2) * 3 = 966; at() throws past the end.
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return (uint32_t{rgb.at(i)} << 16) | (uint32_t{rgb.at(i + 1)} << 8) | rgb.at(i + 2);
}

Picture ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("cannot read " + path);
    // The format is set after the header is read, so libpng converts any input to 8-bit RGB and
    // PNG_IMAGE_SIZE sizes the buffer for it; the stride of 0 means rows follow each other without
    // gaps.
    image.format = PNG_FORMAT_RGB;
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) throw std::runtime_error("bad png " + path);
    return p;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    const std::string s = Slurp(path);
    return {s.begin(), s.end()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) { return fs::exists(path); }
