#pragma once
// One writer thread for the files the game rewrites whole and often (the saves): the caller hands
// over the finished bytes (or what makes them, SubmitMade) and goes on; the making of the bytes, the write,
// the flush to disk, the rename over the old file and the flush of the folder happen on the writer
// (Paths::WriteFileAtomic).
//
// At most one write is in flight. A file handed over again while its earlier bytes still wait, or
// are still being made, replaces them (the newest state lands, the older is never written). A write that
// fails is logged, the file keeps its previous good contents, and the bytes are written again at the next
// hand-over of any file (or dropped, when that hand-over brings newer bytes of the same file). Everything but
// the write itself happens on the calling (main) thread: the `landed` callbacks run there, from Poll or Wait,
// and only for bytes that are in place.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::BackgroundWriter {

/// Runs on the calling thread once the file holds the bytes it was handed with.
using Landed = std::function<void()>;

/// Hands `bytes` over to be written to `file`; returns at once. `what` names the file in the log.
void Submit(const std::filesystem::path& file, std::string bytes, Landed landed = {}, std::string what = {});

/// Makes a file's bytes on the writer thread, from values it owns (a snapshot), into `bytes`: the
/// buffer of the writer's previous job, handed on so that a save of megabytes does not take its
/// pages from the system again each time (its contents are to be replaced, its memory reused).
/// False when they cannot be made (it logs why; nothing is written and the file stays as it was).
using Make = std::function<bool(std::string& bytes)>;

/// Hands over a file whose bytes `make` makes on the writer thread; returns at once. Waiting and
/// replacing are as for Submit: a newer hand-over of the same file drops a `make` not yet run.
void SubmitMade(const std::filesystem::path& file, Make make, Landed landed = {}, std::string what = {});

/// Takes a file's bytes' maker on the calling thread (the snapshot); nullopt when the file may not
/// be written now (it logs why).
using Take = std::function<std::optional<Make>()>;

/// A save asked for while the writer is busy: when nothing waits or is in flight, `take` runs now
/// and its maker is handed over; otherwise it is kept (a newer one of the same file replaces it)
/// and runs at the next hand-over by SubmitDeferred, at Settle, or before Wait, WaitFor (of the
/// file) and Stop. The file holds the state at the taking, never older than at the asking.
void SubmitDeferred(const std::filesystem::path& file, Take take, Landed landed = {}, std::string what = {});

/// Whether SubmitDeferred may keep a take (on by default); off, every take runs at once
/// (benchmarks: the cost of a save per request, beside).
void SetDeferring(bool on);

/// Runs the kept takes now (the state is about to change past what they stand for: a load, a
/// cleared world).
void TakeDeferred();

/// The end of a frame (a point where the state is whole): runs the kept takes when the writer is
/// free; never blocks.
void Settle();

/// Runs the callbacks of the writes that have landed; never blocks.
void Poll();

/// Blocks until nothing waits and nothing is in flight, then runs the callbacks. False when a
/// write failed since the previous Wait (it is logged and kept for the next hand-over).
bool Wait();

/// Blocks until no write of `file` waits or is in flight (writes of other files may go on), then
/// runs the callbacks. False when the last write of `file` failed and waits to be tried again.
bool WaitFor(const std::filesystem::path& file);

/// Hands over what is to be freed (a loaded-over world's records): the writer lets go of it between
/// its writes, so the caller does not pay for the destruction. Nothing else may use it any more
/// (what others still own through it stays alive, as shared ownership says). Wait and Stop also
/// wait for it to be freed. Blocks of the BlockPool freed there go back to the pool for any thread.
void FreeLater(std::shared_ptr<const void> garbage);

/// Whether a write waits or is in flight, or a take is kept.
bool Busy();

/// What the writer's last finished job cost: the making of its bytes (0 for bytes handed over
/// made) and the write, flush, rename and folder flush (benchmarks).
struct Cost {
    double makeMs = 0;
    double writeMs = 0;
};
Cost LastCost();

/// How many writes failed since the process started (tests).
int FailureCount();

/// Forgets the failed writes kept for a retry (a test's folder that is going away).
void DropFailed();

/// Waits (as Wait) and ends the writer thread; the next Submit starts it again. Quitting calls it.
void Stop();

}  // namespace engine::BackgroundWriter
