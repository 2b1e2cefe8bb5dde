// Temporary folders on the virtual PC's drive for unit tests, and reading
// host files back.
#pragma once
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace probe {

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
