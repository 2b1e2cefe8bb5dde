// helpc: the build tool that compiles a help-screen source (help/*.txt)
// into the 4000-byte image the programs show.
//
//   helpc <source.txt> <out.hlp>
//
// Exits with 1 and a message naming the source line when the source does
// not fit the screen.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "help/help_compiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: helpc <source.txt> <out.hlp>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "helpc: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const help::CompileResult result = help::CompileHelpSource(source);
    if (!result.ok) {
        std::fprintf(stderr, "helpc: %s: %s\n", argv[1], result.error.c_str());
        return 1;
    }
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(result.image.data()), result.image.size());
        out.close();
        if (!out) {
            std::fprintf(stderr, "helpc: cannot write %s\n", temporary.c_str());
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "helpc: cannot write %s\n", argv[2]);
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
