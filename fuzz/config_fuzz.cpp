// vt.cfg: the work-area record read at start and written back at exit.
// Whatever the file holds, WorkDir is its text up to the first NUL, at most
// 50 characters and always terminated; the record read is the file's first
// 51 bytes with zeros after a short file; the record written back is 51
// bytes, WorkDir and its NUL over the record read, with no temporary file
// left beside it.
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "workarea/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    WriteHostFile("vt.cfg", data, size);
    std::string expected;
    {
        ConfigData config;
        for (std::size_t i = 0; i < kWorkDirSize; ++i) FUZZ_CHECK(config.record[i] == (i < size ? data[i] : 0));
        const std::size_t length = strnlen(WorkDir, kWorkDirSize);
        FUZZ_CHECK(length < kWorkDirSize);
        FUZZ_CHECK(length <= size && std::memcmp(WorkDir, data, length) == 0);
        FUZZ_CHECK(length == kWorkDirSize - 1 || length == size || data[length] == 0);
        for (std::size_t i = length; i < kWorkDirSize; ++i) FUZZ_CHECK(WorkDir[i] == 0);
        expected.assign(reinterpret_cast<const char*>(config.record), kWorkDirSize);
        expected.replace(0, length + 1, WorkDir, length + 1);
    }
    std::string written;
    FUZZ_CHECK(ReadHostFile("vt.cfg", &written));
    FUZZ_CHECK(written == expected);
    FUZZ_CHECK(CountHostEntries(".") == 1);
    return 0;
}
