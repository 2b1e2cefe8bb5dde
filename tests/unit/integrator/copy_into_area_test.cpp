// Copying a file into the game area: a whole copy or none, an existing file
// replaced only by a complete copy, a file never copied onto itself, and
// the copy buffer's size.
#include "integrator/copy_into_area.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs `body` in a child process; its exit code.
template <typename Body>
int InChild(Body body) {
    // Flushes stdio before fork, so output still buffered is not written once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    // _exit ends the child without running exit handlers or static destructors, and passes body's
    // result as its exit code.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives 128 plus its number, e.g. 137 for signal 9, so it never
    // reads as a pass.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Byte i is (7i + seed) mod 251, values 0 to 250; 251 does not divide the buffer sizes used, so a
// byte lost or doubled at a buffer edge changes what is read back.
std::string Bytes(std::size_t n, int seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) % 251);
    return s;
}

// 64000 is also the first size CopyBufferSize tries.
CopyOutcome Copy(const std::string& from, const std::string& to, std::size_t buffer = 64000) {
    return CopyFileSafely(from.c_str(), to.c_str(), buffer);
}

TEST(CopyIntoArea, CopiesEveryByteAndLeavesNoOtherFile) {
    probe::TempFolder pics("cppics");
    probe::TempFolder area("cparea");
    // 200000 bytes are three full buffers of 64000 and a last read of 8000.
    const std::string data = Bytes(200000, 1);  // several buffers and a part of one
    pics.File("intro.gif", data);
    // The folders are made in lower case but named in upper-case DOS paths with backslashes, so
    // the lookup ignores case.
    EXPECT_EQ(Copy("CPPICS\\INTRO.GIF", "CPAREA\\INTRO.GIF"), CopyOutcome::Copied);
    EXPECT_EQ(area.Read("intro.gif"), data);
    // Only intro.gif is there: no work file is left behind by the copy.
    EXPECT_EQ(area.Names(), std::vector<std::string>{"intro.gif"});
    EXPECT_EQ(pics.Read("intro.gif"), data);
}

TEST(CopyIntoArea, AFileOfExactlyOneBufferAndAnEmptyFileAreCopied) {
    probe::TempFolder pics("cpsizes");
    probe::TempFolder area("cpsizea");
    pics.File("one.cmf", Bytes(1024, 2));
    pics.File("empty.cmf", "");
    // The file exactly fills the 1024-byte buffer once, so the copy has to end on a read that
    // returns nothing.
    EXPECT_EQ(Copy("CPSIZES\\ONE.CMF", "CPSIZEA\\ONE.CMF", 1024), CopyOutcome::Copied);
    EXPECT_EQ(Copy("CPSIZES\\EMPTY.CMF", "CPSIZEA\\EMPTY.CMF"), CopyOutcome::Copied);
    EXPECT_EQ(area.Read("one.cmf"), Bytes(1024, 2));
    EXPECT_TRUE(area.Exists("empty.cmf"));
    EXPECT_EQ(area.Read("empty.cmf"), "");
}

TEST(CopyIntoArea, AnExistingDestinationIsReplacedWhole) {
    probe::TempFolder pics("cprpics");
    probe::TempFolder area("cprarea");
    pics.File("song.cmf", "new song");
    // The old file, 5000 bytes, is longer than the new one, 8 bytes; the read-back shows no tail
    // of it survives.
    area.File("song.cmf", Bytes(5000, 3));
    EXPECT_EQ(Copy("CPRPICS\\SONG.CMF", "CPRAREA\\SONG.CMF"), CopyOutcome::Copied);
    EXPECT_EQ(area.Read("song.cmf"), "new song");
    EXPECT_EQ(area.Names(), std::vector<std::string>{"song.cmf"});
}

TEST(CopyIntoArea, TheSameFileUnderAnotherSpellingIsLeftAlone) {
    probe::TempFolder area("cpsame");
    const std::string data = Bytes(70000, 4);
    area.File("intro.gif", data);
    // Each spelling differs in case, drive, a "." or a ".." but names the file copied to, so the
    // copy reports SameFile and the data stays as it was.
    for (const char* other : {"cpsame\\intro.gif", "C:CPSAME\\INTRO.GIF", ".\\CPSAME\\INTRO.GIF",
                              "CPSAME\\..\\CPSAME\\INTRO.GIF", "c:\\cpsame\\.\\Intro.Gif"}) {
        EXPECT_EQ(Copy(other, "CPSAME\\INTRO.GIF"), CopyOutcome::SameFile) << other;
        EXPECT_EQ(area.Read("intro.gif"), data) << other;
    }
    EXPECT_EQ(area.Names(), std::vector<std::string>{"intro.gif"});
}

TEST(CopyIntoArea, AMissingSourceTouchesNothing) {
    probe::TempFolder area("cpmiss");
    area.File("intro.gif", "kept");
    EXPECT_EQ(Copy("CPMISS\\NONE.GIF", "CPMISS\\INTRO.GIF"), CopyOutcome::SourceMissing);
    // A folder given as the source counts as a missing source.
    EXPECT_EQ(Copy("CPMISS", "CPMISS\\INTRO.GIF"), CopyOutcome::SourceMissing);  // a folder
    EXPECT_EQ(area.Read("intro.gif"), "kept");
    EXPECT_EQ(area.Names(), std::vector<std::string>{"intro.gif"});
}

TEST(CopyIntoArea, ADestinationFolderThatIsNotThereIsNoDestination) {
    probe::TempFolder pics("cpnodest");
    pics.File("a.pal", "x");
    EXPECT_EQ(Copy("CPNODEST\\A.PAL", "NOWHERE\\A.PAL"), CopyOutcome::NoDestination);
    EXPECT_EQ(pics.Names(), std::vector<std::string>{"a.pal"});
}

TEST(CopyIntoArea, AFailingWriteKeepsTheOldDestinationAndLeavesNoPartOfTheCopy) {
    probe::TempFolder pics("cpfpics");
    probe::TempFolder area("cpfarea");
    pics.File("big.fli", Bytes(300000, 5));
    area.File("big.fli", "the old one");
    // RLIMIT_FSIZE caps files at 100000 bytes in the child alone, so the 300000-byte copy fails
    // while the test process keeps no limit; codes 10 to 12 tell which step went wrong.
    const int code = InChild([] {
        const rlimit limit{100000, 100000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        if (Copy("CPFPICS\\BIG.FLI", "CPFAREA\\BIG.FLI") != CopyOutcome::DiskFull) return 11;
        if (Copy("CPFPICS\\BIG.FLI", "CPFAREA\\NEW.FLI") != CopyOutcome::DiskFull) return 12;
        return 0;
    });
    EXPECT_EQ(code, 0);
    // Both copies failed, yet the old big.fli is intact and NEW.FLI, or any part of it, is absent.
    EXPECT_EQ(area.Read("big.fli"), "the old one");
    EXPECT_EQ(area.Names(), std::vector<std::string>{"big.fli"});
}

// The copy through the buffer, where the host cannot copy in its kernel.
struct ThroughBuffer {
    // The bytes read back from out.bin.
    std::string bytes;
    CopyOutcome outcome;
    // How many times the progress function ran.
    int calls;
};
// The progress function is a captureless lambda, so its count lives in a global.
int Calls = 0;
ThroughBuffer CopyThrough(const probe::TempFolder& folder, const std::string& data, std::size_t size) {
    folder.File("in.bin", data);
    const std::string in = folder.Dos() + "IN.BIN";
    const std::string out = folder.Dos() + "OUT.BIN";
    std::FILE* from = DosOpen(in.c_str(), "rb");
    std::FILE* to = DosOpen(out.c_str(), "wb");
    std::vector<uint8_t> buffer(size);
    Calls = 0;
    // Both files are closed before out.bin is read, so all written bytes reach the disk first.
    const CopyOutcome outcome = CopyThroughBuffer(from, to, buffer.data(), size, [] { ++Calls; });
    std::fclose(from);
    std::fclose(to);
    return {folder.Read("out.bin"), outcome, Calls};
}

TEST(CopyIntoArea, ThroughTheBufferEveryByteIsCopiedWhateverTheSizes) {
    probe::TempFolder folder("cpthru");
    // Empty, one byte, one and two buffers of 1536 exactly, and 5 MiB.
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{1536}, std::size_t{3072}, std::size_t{5 << 20}}) {
        const ThroughBuffer r = CopyThrough(folder, Bytes(length, 6), 1536);
        EXPECT_EQ(r.outcome, CopyOutcome::Copied) << length;
        EXPECT_EQ(r.bytes, Bytes(length, 6)) << length;
        // 2 << 20 is 2097152, so 5 MiB (5242880) gives 2 calls and the smaller lengths 0.
        EXPECT_EQ(r.calls, static_cast<int>(length / (2 << 20))) << length;  // about every 2 MB
    }
}

TEST(CopyIntoArea, ThroughTheBufferAShortWriteIsAFullDisk) {
    probe::TempFolder folder("cpfull");
    folder.File("in.bin", Bytes(300000, 7));
    const int code = InChild([] {
        const rlimit limit{100000, 100000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        std::FILE* from = DosOpen("CPFULL\\IN.BIN", "rb");
        std::FILE* to = DosOpen("CPFULL\\OUT.BIN", "wb");
        std::vector<uint8_t> buffer(64000);
        const CopyOutcome outcome = CopyThroughBuffer(from, to, buffer.data(), buffer.size(), nullptr);
        return outcome == CopyOutcome::DiskFull ? 0 : 11;
    });
    EXPECT_EQ(code, 0);
}

TEST(CopyIntoArea, TheBufferStartsAt64000AndShrinksBy512AboveOneKilobyte) {
    // Static, so the captureless lambdas below can reach it.
    static std::vector<std::size_t> tries;
    tries.clear();
    EXPECT_EQ(CopyBufferSize([](std::size_t n) {
                  tries.push_back(n);
                  return true;
              }),
              64000u);
    EXPECT_EQ(tries, std::vector<std::size_t>{64000});
    // Sizes fall by 512 from 64000: 10240 is still refused, and 9728 is the first size accepted.
    EXPECT_EQ(CopyBufferSize([](std::size_t n) { return n <= 10000; }), 9728u);
    tries.clear();
    EXPECT_EQ(CopyBufferSize([](std::size_t n) {
                  tries.push_back(n);
                  return false;
              }),
              0u);
    // (64000 − 1536) / 512 + 1 = 123 sizes are tried before the result is 0.
    EXPECT_EQ(tries.back(), 1536u);  // 1024 is not tried: "Trouble copying file"
    EXPECT_EQ(tries.size(), 123u);   // 64000, 63488, ... 1536
}

}  // namespace
