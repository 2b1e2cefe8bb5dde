// Throughput of copying a file into the game area, against cp on the same
// machine in the same run: a file of N MB (default 200) made in the
// current folder (drive C:), copied by CopyFileSafely with the buffer
// CopyIntoArea takes (the copy CopyIntoArea runs, without its box and the
// second it stays up afterwards) and by cp, and by cp followed by sync of
// the copy, as CopyIntoArea puts its copy on the disk before it takes the
// destination's name. Each way several times, alternating; the best and
// the median are reported in MB/s.
//
//   copy_bench [MB] [runs] [buffer bytes, to try other sizes]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "integrator/copy_into_area.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

bool TryAllocate(std::size_t bytes) {
    void* p = std::malloc(bytes);
    std::free(p);
    return p != nullptr;
}

void Report(const char* what, std::vector<double> seconds, double mb) {
    std::sort(seconds.begin(), seconds.end());
    std::printf("%-34s best %7.1f MB/s   median %7.1f MB/s\n", what, mb / seconds.front(),
                mb / seconds[seconds.size() / 2]);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int mb = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::FILE* f = std::fopen("cbsource.fli", "wb");
    if (f == nullptr) return 1;
    std::vector<unsigned char> chunk(1 << 20);
    for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<unsigned char>(i * 131 + (i >> 9));
    for (int i = 0; i < mb; ++i) std::fwrite(chunk.data(), 1, chunk.size(), f);
    std::fclose(f);
    std::system("sync");

    const std::size_t buffer = argc > 3 ? static_cast<std::size_t>(std::atol(argv[3])) : CopyBufferSize(TryAllocate);
    std::vector<double> ours, cp, cpSync;
    for (int run = 0; run < runs; ++run) {
        std::remove("cbours.fli");
        auto start = std::chrono::steady_clock::now();
        if (CopyFileSafely("CBSOURCE.FLI", "CBOURS.FLI", buffer) != CopyOutcome::Copied) return 2;
        ours.push_back(Seconds(start));

        std::remove("cbcp.fli");
        start = std::chrono::steady_clock::now();
        if (std::system("cp cbsource.fli cbcp.fli") != 0) return 3;
        cp.push_back(Seconds(start));

        std::remove("cbcp.fli");
        start = std::chrono::steady_clock::now();
        if (std::system("cp cbsource.fli cbcp.fli && sync cbcp.fli") != 0) return 4;
        cpSync.push_back(Seconds(start));
    }
    std::printf("%d MB, %d runs, copy buffer %zu bytes\n", mb, runs, buffer);
    Report("CopyIntoArea's copy (committed)", ours, mb);
    Report("cp", cp, mb);
    Report("cp + sync of the copy", cpSync, mb);
    std::printf("CopyIntoArea / cp (medians): %.0f %%   / cp + sync: %.0f %%\n", 100.0 * Median(cp) / Median(ours),
                100.0 * Median(cpSync) / Median(ours));
    std::remove("cbsource.fli");
    std::remove("cbours.fli");
    std::remove("cbcp.fli");
    return 0;
}
