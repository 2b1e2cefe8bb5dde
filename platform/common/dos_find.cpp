// DOS directory search (functions 4Eh find first, 4Fh find next).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/dos_paths.h"
#include "platform/common/host_beneath.h"
#include "platform/files.h"

namespace {

struct FoundEntry {
    std::string name;  // as DOS returns it
    uint8_t attrib;
    uint32_t size;
};

struct Search {
    bool used = false;
    uint64_t serial = 0;  // age, to recycle the oldest abandoned search
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

// Programs may leave a search unfinished without closing it, as DOS
// allows; the oldest one is then reused.
constexpr size_t kMaxSearches = 32;
Search searches[kMaxSearches];
uint64_t serials = 0;

// The 11-character form DOS compares: name padded to 8, extension to 3;
// in a pattern, '*' fills the rest of its field with '?'.
std::string FcbForm(const std::string& dosName) {
    if (dosName == "." || dosName == "..") return dosName + std::string(11 - dosName.size(), ' ');
    const size_t dot = dosName.find('.');
    const std::string name = dosName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : dosName.substr(dot + 1);
    std::string fcb;
    const auto field = [&fcb](const std::string& text, size_t width) {
        size_t used = 0;
        for (const char c : text) {
            if (used == width) break;
            if (c == '*') {
                fcb.append(width - used, '?');
                used = width;
                break;
            }
            fcb += c;
            ++used;
        }
        fcb.append(width - used, ' ');
    };
    field(name, 8);
    field(extension, 3);
    return fcb;
}

bool Matches(const std::string& patternFcb, const std::string& nameFcb) {
    for (size_t i = 0; i < 11; ++i) {
        if (patternFcb[i] != '?' && patternFcb[i] != nameFcb[i]) return false;
    }
    return true;
}

void Fill(const FoundEntry& entry, DosFindData* find) {
    std::memset(find->name, 0, sizeof find->name);
    std::memcpy(find->name, entry.name.data(), std::min(entry.name.size(), sizeof find->name - 1));
    find->attrib = entry.attrib;
    find->size = entry.size;
}

// A handle is the search's serial number, so that a handle kept after its
// search ended never reaches a newer search in the same slot.
Search* SearchOf(const DosFindData* find) {
    if (find == nullptr || find->handle <= 0) return nullptr;
    for (Search& search : searches) {
        if (search.used && search.serial == static_cast<uint64_t>(find->handle)) return &search;
    }
    return nullptr;
}

Search& NewSearch() {
    Search* chosen = &searches[0];
    for (Search& search : searches) {
        if (!search.used) {
            chosen = &search;
            break;
        }
        if (search.serial < chosen->serial) chosen = &search;
    }
    *chosen = Search{};
    chosen->used = true;
    if (serials >= 0x7FFFFFFF) serials = 0;
    chosen->serial = ++serials;
    return *chosen;
}

// The attributes DOS would give an entry of the drive whose host attributes
// are `info`; false for entries DOS has no kind for (devices, sockets).
bool EntryOf(const struct stat& info, const std::string& dosName, FoundEntry* entry) {
    entry->name = dosName;
    if (S_ISDIR(info.st_mode)) {
        entry->attrib = kDosAttrDirectory;
        entry->size = 0;
        return true;
    }
    if (!S_ISREG(info.st_mode)) return false;
    entry->attrib = kDosAttrArchive;
    if (!(info.st_mode & S_IWUSR)) entry->attrib |= kDosAttrReadOnly;
    entry->size = info.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(info.st_size);
    return true;
}

}  // namespace

bool DosFindFirst(const char* pattern, uint8_t attrib, DosFindData* find) {
    if (find == nullptr) return false;
    find->handle = 0;
    DosResolvedPath resolved;
    if (!ResolveDosPath(pattern, true, &resolved) || resolved.name.empty()) return false;
    const std::string patternFcb = FcbForm(resolved.name);

    std::vector<FoundEntry> found;
    // An entry of the drive (`relative` below its folder): its host
    // attributes are `known`, or are looked up following links only inside
    // the drive (a broken link, or one out of the drive, is no entry).
    const auto consider = [&](const std::string& relative, const std::string& dosName, const struct stat* known) {
        if (!Matches(patternFcb, FcbForm(dosName))) return;
        struct stat info {};
        if (known != nullptr) {
            info = *known;
        } else if (!StatBeneath(DosDriveRoot(), relative, &info)) {
            return;
        }
        FoundEntry entry;
        if (!EntryOf(info, dosName, &entry)) return;
        // Normal and archive files always; directories, read-only, hidden
        // and system entries only when asked for.
        const uint8_t special = kDosAttrDirectory | kDosAttrReadOnly | kDosAttrHidden | kDosAttrSystem;
        if ((entry.attrib & special & ~attrib) != 0) return;
        found.push_back(entry);
    };
    // Every directory but the root has "." and ".." first.
    const std::string& folder = resolved.relativeDirectory;
    if (!folder.empty()) {
        const size_t slash = folder.find_last_of('/');
        consider(folder, ".", nullptr);
        consider(slash == std::string::npos ? std::string() : folder.substr(0, slash), "..", nullptr);
    }
    {
        std::vector<FoundEntry> dotEntries;
        dotEntries.swap(found);
        // The folder is read through a descriptor opened beneath the drive.
        const int fd = OpenBeneath(DosDriveRoot(), folder, O_RDONLY | O_DIRECTORY);
        DIR* listing = fd >= 0 ? fdopendir(fd) : nullptr;
        if (listing == nullptr && fd >= 0) close(fd);
        while (listing != nullptr) {
            const dirent* item = readdir(listing);
            if (item == nullptr) break;
            const std::string hostName = item->d_name;
            std::string dosName;
            if (!DosNameOfHostEntry(hostName, &dosName)) continue;  // DOS does not see it
            // An entry that is no link lies in the folder opened beneath
            // the drive: its own attributes serve; a link is followed.
            struct stat info {};
            const bool plain =
                fstatat(dirfd(listing), item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(info.st_mode);
            consider(folder.empty() ? hostName : folder + "/" + hostName, dosName, plain ? &info : nullptr);
        }
        if (listing != nullptr) closedir(listing);
        // Host order is arbitrary; DOS order is fixed, so sort by name. Of
        // names that differ only in case on the host, DOS sees one.
        std::sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
        found.erase(std::unique(found.begin(), found.end(),
                                [](const FoundEntry& a, const FoundEntry& b) { return a.name == b.name; }),
                    found.end());
        found.insert(found.begin(), dotEntries.begin(), dotEntries.end());
    }
    if (found.empty()) return false;
    Fill(found[0], find);
    if (found.size() > 1) {
        Search& search = NewSearch();
        search.entries = std::move(found);
        search.next = 1;
        find->handle = static_cast<int>(search.serial);
    }
    return true;
}

bool DosFindNext(DosFindData* find) {
    Search* search = SearchOf(find);
    if (search == nullptr) return false;
    Fill(search->entries[search->next++], find);
    if (search->next >= search->entries.size()) {
        search->used = false;  // the last entry: the search is over
        find->handle = 0;
    }
    return true;
}

void DosFindClose(DosFindData* find) {
    Search* search = SearchOf(find);
    if (search != nullptr) search->used = false;
    if (find != nullptr) find->handle = 0;
}
