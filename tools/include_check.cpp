// include_check: the layer rule of docs/architecture.md, checked on the
// sources. Every file of a layer or program folder may include headers of
// its own folder and of the layers below it only; SDL, the host's file
// system and clock, and the platform's inside (platform/common/,
// platform/headless/, platform/sdl/) only from platform/.
//
//   include_check SOURCE_ROOT
//
// prints one line per broken rule ("input/pointer.cpp:9: ...") and exits 1
// when there is any, 0 otherwise; 2 when the folder cannot be read.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    std::string folder;
    std::vector<std::string> below;  // the folders it may include besides its own
};

// The layers from the bottom up, and the programs on top.
const std::vector<std::string> kLayerStack = {"platform", "video", "workarea", "input", "textui"};
const std::vector<std::string> kPrograms = {"palette_designer", "block_designer", "character_maker", "integrator",
                                            "launcher"};

std::vector<Layer> Layers() {
    std::vector<Layer> layers;
    std::vector<std::string> below;
    for (const std::string& folder : kLayerStack) {
        layers.push_back({folder, below});
        below.push_back(folder);
    }
    // blocks and shell sit side by side on the text interface.
    layers.push_back({"blocks", below});
    layers.push_back({"shell", below});
    below.push_back("blocks");
    below.push_back("shell");
    for (const std::string& program : kPrograms) layers.push_back({program, below});
    return layers;
}

// System headers that only the platform may include: SDL, and the host's
// files, threads and clock.
bool HostOnly(const std::string& header) {
    static const char* const kHost[] = {"filesystem", "fstream", "chrono", "thread", "ctime", "time.h", "unistd.h"};
    if (header.rfind("SDL", 0) == 0) return true;
    return std::find_if(std::begin(kHost), std::end(kHost), [&](const char* h) { return header == h; }) !=
           std::end(kHost);
}

// The header named by an #include line, with its delimiter: '"' or '<';
// 0 when the line is no include.
char IncludedHeader(const std::string& line, std::string* header) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return 0;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return 0;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return 0;
    const char open = line[i];
    const std::size_t end = line.find(open == '"' ? '"' : '>', i + 1);
    if (end == std::string::npos) return 0;
    *header = line.substr(i + 1, end - i - 1);
    return open;
}

// The broken rules of one include of a file in `layer`; empty when allowed.
std::string Check(const Layer& layer, char delimiter, const std::string& header) {
    const std::string& own = layer.folder;
    if (delimiter == '<') {
        if (own != "platform" && HostOnly(header)) return "<" + header + "> outside platform/";
        return {};
    }
    const std::size_t slash = header.find('/');
    if (slash == std::string::npos) return "\"" + header + "\" without its folder";
    const std::string folder = header.substr(0, slash);
    if (folder == own) return {};
    if (folder == "platform" && header.find('/', slash + 1) != std::string::npos)
        return "\"" + header + "\" is inside the platform; use the headers of platform/";
    if (std::find(layer.below.begin(), layer.below.end(), folder) != layer.below.end()) return {};
    return "\"" + header + "\": " + own + "/ may not include " + folder + "/";
}

int CheckFile(const Layer& layer, const fs::path& root, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    int faults = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string header;
        const char delimiter = IncludedHeader(line, &header);
        if (delimiter == 0) continue;
        const std::string fault = Check(layer, delimiter, header);
        if (fault.empty()) continue;
        std::printf("%s:%d: %s\n", fs::relative(file, root).generic_string().c_str(), number, fault.c_str());
        ++faults;
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: include_check SOURCE_ROOT\n", stderr);
        return 2;
    }
    const fs::path root = argv[1];
    if (!fs::is_directory(root)) {
        std::fprintf(stderr, "include_check: %s is no folder\n", argv[1]);
        return 2;
    }
    int faults = 0;
    int files = 0;
    for (const Layer& layer : Layers()) {
        const fs::path folder = root / layer.folder;
        if (!fs::is_directory(folder)) continue;
        std::vector<fs::path> sources;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) sources.push_back(entry.path());
        }
        std::sort(sources.begin(), sources.end());
        for (const fs::path& file : sources) {
            faults += CheckFile(layer, root, file);
            ++files;
        }
    }
    if (faults > 0) {
        std::printf("include_check: %d include(s) break the layer rule (docs/architecture.md)\n", faults);
        return 1;
    }
    std::printf("include_check: %d files keep the layer rule\n", files);
    return 0;
}
