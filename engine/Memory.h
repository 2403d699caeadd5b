#pragma once
// The process's memory as the system sees it, and handing freed heap back to the system.
//
// A save or a load builds buffers and graphs several times the size of the world, frees them at
// once, and the C allocator keeps those pages for itself: the process would stay as large as its
// biggest load ever was. Callers that have just freed such a peak release it.
#include <cstddef>

namespace engine::Memory {

/// Resident memory of this process in KiB (VmRSS), or -1 where the system cannot tell.
long ResidentKib();
/// The most this process has been resident, in KiB (VmHWM), or -1.
long PeakResidentKib();
/// Bytes of heap the program holds (allocated and not freed), or 0 where the allocator cannot tell.
size_t HeapInUse();
/// Returns the free pages of the heap to the system, after the buffers kept for reuse (see
/// KeepUntilRelease) are let go; the program's own memory is untouched.
void ReleaseFree();
/// `drop` lets go of memory kept only to be reused (a writer's buffers, sized like the world):
/// ReleaseFree calls it first, so that what the process holds after a release is what it needs.
/// `drop` runs on the releasing thread and must be safe there.
void KeepUntilRelease(void (*drop)());

}  // namespace engine::Memory
