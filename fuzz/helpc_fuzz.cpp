// Help-screen sources: any text compiles to a 4000-byte screen or to one
// error "line N: ..." naming a line of the text (or a problem of the whole
// source without a line), never both, and the same on a second compile.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "help/help_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    int lines = 0;
    for (const char c : source)
        if (c == '\n') ++lines;
    if (!source.empty() && source.back() != '\n') ++lines;

    const help::CompileResult result = help::CompileHelpSource(source);
    if (result.ok) {
        FUZZ_CHECK(result.error.empty());
    } else {
        FUZZ_CHECK(!result.error.empty() && result.error.size() <= 200);
        if (result.error.rfind("line ", 0) == 0) {
            const int line = std::atoi(result.error.c_str() + 5);
            FUZZ_CHECK(line >= 1 && line <= lines + 1);
        }
    }
    const help::CompileResult again = help::CompileHelpSource(source);
    FUZZ_CHECK(again.ok == result.ok && again.error == result.error && again.image == result.image);
    return 0;
}
