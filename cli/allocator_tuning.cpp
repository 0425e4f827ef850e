#include "cli/allocator_tuning.h"

// Also what tells whether the C library is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#endif

namespace quillet {

#if defined(__GLIBC__)

namespace {

// How far the heap reaches at once: the advice below holds for this much of
// it. Space the program does not touch takes no memory.
constexpr size_t kHeapReach = size_t(96) << 20;
// glibc's own growth step (DEFAULT_TOP_PAD).
constexpr int kDefaultTopPad = 128 * 1024;
// Below glibc's threshold for allocations of their own mapping.
constexpr size_t kProbeBytes = 64 * 1024;
constexpr size_t kMostProbes = 64;

void* volatile lastProbe = nullptr;

}  // namespace

void tuneAllocatorForOneCommand() {
    mallopt(M_ARENA_MAX, 1);
    // The command ends soon: what it frees stays in its heap, which keeps
    // the mapping the advice was given to.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // The heap grows once by its whole reach, and that new part of its
    // mapping is advised to use large pages (advice holds for the mapping it
    // was given to, not for what the heap adds later).
    mallopt(M_TOP_PAD, static_cast<int>(kHeapReach));
    auto* const before = static_cast<char*>(sbrk(0));
    std::array<void*, kMostProbes> probes{};
    for (void*& probe : probes) {
        // Kept where the compiler must assume it is read, so that the
        // allocation is not left out.
        probe = std::malloc(kProbeBytes);
        lastProbe = probe;
        if (!probe || sbrk(0) != before) break;
    }
    auto* const after = static_cast<char*>(sbrk(0));
    const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(before) + pageSize - 1) & ~(pageSize - 1);
    const auto end = reinterpret_cast<uintptr_t>(after);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    for (void* probe : probes) std::free(probe);
    mallopt(M_TOP_PAD, kDefaultTopPad);
}

#else

void tuneAllocatorForOneCommand() {}

#endif

}  // namespace quillet
