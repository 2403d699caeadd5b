/*
 * Reports the process's memory use and, on request, runs registered callbacks that drop kept
 * memory before asking glibc to hand free heap pages back to the system.
 */
#include "engine/Memory.h"

#include <cstdio>
#include <mutex>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::Memory {
namespace {

// One "Name:   N kB" line of /proc/self/status.
long StatusKib(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    long kib = -1;
    char format[32];
    // The doubled percent sign survives as "VmRSS: %ld"; the space in it matches any run of
    // blanks. Without a matching line the result stays -1.
    std::snprintf(format, sizeof format, "%s: %%ld", field);
    char line[256];
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, format, &kib) == 1) break;
    std::fclose(f);
    return kib;
}

}  // namespace

long ResidentKib() { return StatusKib("VmRSS"); }
long PeakResidentKib() { return StatusKib("VmHWM"); }

size_t HeapInUse() {
#if defined(__GLIBC__)
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
#else
    return 0;
#endif
}

namespace {
std::mutex dropsMu;
std::vector<void (*)()>& Drops() {
    static std::vector<void (*)()> d;
    return d;
}
}  // namespace

void KeepUntilRelease(void (*drop)()) {
    std::lock_guard lk(dropsMu);
    Drops().push_back(drop);
}

void ReleaseFree() {
    std::vector<void (*)()> drops;
    {
        std::lock_guard lk(dropsMu);
        // Copied so the callbacks run unlocked and may call KeepUntilRelease themselves. The list
        // is kept, so they run again on the next release.
        drops = Drops();
    }
    for (auto* d : drops) d();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine::Memory
