#include "engine/BackgroundWriter.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Paths.h"

namespace fs = std::filesystem;

namespace engine::BackgroundWriter {
namespace {

struct Job {
    fs::path file;
    std::string bytes;
    Make make;  ///< makes `bytes` on the writer, when set
    Landed landed;
    std::string what;
};

// Everything the two threads share, behind one lock. The writer takes a job out of `waiting`,
// writes it unlocked (it then belongs to the writer alone) and puts the outcome back under the lock.
struct State {
    std::mutex mu;
    std::condition_variable work;  ///< the writer waits here for a job or for the stop
    std::condition_variable idle;  ///< Wait waits here for the writer to run dry
    std::deque<Job> waiting;
    bool inFlight = false;
    std::vector<std::shared_ptr<const void>> garbage;  ///< to free between writes
    bool freeing = false;
    std::vector<Landed> landed;  ///< callbacks of writes in place, for the main thread
    std::vector<Job> failed;     ///< writes to do again at the next hand-over
    fs::path current;            ///< the file of the write in flight
    std::string spare;           ///< the writer's: the last job's buffer, for the next Make
    int failures = 0;
    Cost last;
    bool stop = false;
    std::thread writer;

    ~State() { Join(); }

    void Join() {
        {
            std::lock_guard lk(mu);
            if (!writer.joinable()) return;
            stop = true;
        }
        work.notify_all();
        writer.join();
        std::lock_guard lk(mu);
        stop = false;
    }

    void Run() {
        std::unique_lock lk(mu);
        for (;;) {
            work.wait(lk, [&] { return stop || !waiting.empty() || !garbage.empty(); });
            if (!garbage.empty()) {
                // freed before the next write: the memory of the old comes back before the new is made
                std::vector<std::shared_ptr<const void>> drop;
                drop.swap(garbage);
                freeing = true;
                lk.unlock();
                {
                    BlockPoolGivesBack shared;
                    drop.clear();
                }
                lk.lock();
                freeing = false;
                idle.notify_all();
                continue;
            }
            if (waiting.empty()) return;  // stopping, and nothing is left to write
            Job job = std::move(waiting.front());
            waiting.pop_front();
            inFlight = true;
            current = job.file;
            lk.unlock();
            const std::string& what = job.what.empty() ? job.file.filename().string() : job.what;
            std::optional<std::string> err;
            using Clock = std::chrono::steady_clock;
            auto ms = [](Clock::time_point a, Clock::time_point b) {
                return std::chrono::duration<double, std::milli>(b - a).count();
            };
            Clock::time_point t0 = Clock::now(), t1 = t0;
            bool made = false;  // the bytes are the spare buffer's
            if (job.make) {
                try {
                    made = job.make(spare);
                } catch (const std::exception& e) {
                    Log::Error("{}: the bytes could not be made: {}; the file stays as it was", what,
                               e.what());
                }
                job.make = nullptr;  // (frees what it held, here, off the caller's thread)
                if (!made) {
                    spare.clear();  // (what a failed Make left there is no file's)
                    lk.lock();
                    inFlight = false;
                    current.clear();
                    ++failures;
                    idle.notify_all();
                    continue;
                }
                job.bytes.swap(spare);
                t1 = Clock::now();
                // Newer bytes of the same file handed over while these were made replace them, as
                // they would have replaced them waiting: the disk's time goes to the newest state.
                lk.lock();
                bool superseded = std::any_of(waiting.begin(), waiting.end(),
                                              [&](const Job& w) { return w.file == job.file; });
                if (superseded) {
                    job.bytes.swap(spare);
                    inFlight = false;
                    current.clear();
                    last = {ms(t0, t1), 0};
                    idle.notify_all();
                    continue;
                }
                lk.unlock();
            }
            err = Paths::WriteFileAtomic(job.file, job.bytes);
            Clock::time_point t2 = Clock::now();
            // a written buffer goes on to the next Make (a failed one is kept for the retry)
            if (made && !err) job.bytes.swap(spare);
            if (err)
                Log::Error("{}: {}; the previous file is kept and the write is tried again at the next save",
                           what, *err);
            lk.lock();
            inFlight = false;
            current.clear();
            last = {ms(t0, t1), ms(t1, t2)};
            if (!err) {
                if (job.landed) landed.push_back(std::move(job.landed));
            } else {
                ++failures;
                // newer bytes of the same file waiting make this write moot
                bool newer = false;
                for (const Job& w : waiting) newer = newer || w.file == job.file;
                if (!newer) failed.push_back(std::move(job));
            }
            idle.notify_all();
        }
    }
};

State& S() {
    static State s;
    return s;
}

// The spare buffer is as large as the largest file: a release of the heap lets it go (the writer
// takes new pages for the next save), unless a job is using it.
void DropSpare() {
    State& s = S();
    std::string old;
    std::lock_guard lk(s.mu);
    if (!s.inFlight) old.swap(s.spare);
}

// Takes kept for later; the calling (main) thread's alone.
struct Deferred {
    fs::path file;
    Take take;
    Landed landed;
    std::string what;
};
std::vector<Deferred>& Kept() {
    static std::vector<Deferred> k;
    return k;
}
bool deferring = true;

bool WriterBusy() {
    State& s = S();
    std::lock_guard lk(s.mu);
    return !s.waiting.empty() || s.inFlight;
}

}  // namespace

namespace {
// Under the lock.
void StartWriter(State& s) {
    if (s.writer.joinable()) return;
    static const bool registered = (Memory::KeepUntilRelease(&DropSpare), true);
    (void)registered;
    s.writer = std::thread([&s] { s.Run(); });
}

void Hand(Job job) {
    State& s = S();
    {
        std::lock_guard lk(s.mu);
        StartWriter(s);
        // The writes that failed before go again now, before the new one; one of the same file is
        // replaced by the new bytes.
        for (Job& f : s.failed) {
            if (f.file == job.file) continue;
            bool queued = false;
            for (const Job& w : s.waiting) queued = queued || w.file == f.file;
            if (!queued) s.waiting.push_back(std::move(f));
        }
        s.failed.clear();
        Job* same = nullptr;
        for (Job& w : s.waiting)
            if (w.file == job.file) same = &w;
        if (same)
            *same = std::move(job);
        else
            s.waiting.push_back(std::move(job));
    }
    s.work.notify_one();
    Poll();
}
}  // namespace

void Submit(const fs::path& file, std::string bytes, Landed landed, std::string what) {
    Hand({file, std::move(bytes), {}, std::move(landed), std::move(what)});
}

void SubmitMade(const fs::path& file, Make make, Landed landed, std::string what) {
    Hand({file, {}, std::move(make), std::move(landed), std::move(what)});
}

namespace {
void RunTake(Deferred d) {
    std::optional<Make> make = d.take();
    if (make) SubmitMade(d.file, std::move(*make), std::move(d.landed), std::move(d.what));
}

// Runs the kept takes of `file` (all of them when null), in the order they were asked for.
void TakeKept(const fs::path* file) {
    std::vector<Deferred>& k = Kept();
    std::vector<Deferred> run;
    for (size_t i = 0; i < k.size();) {
        if (!file || k[i].file == *file) {
            run.push_back(std::move(k[i]));
            k.erase(k.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (Deferred& d : run) RunTake(std::move(d));
}
}  // namespace

void SubmitDeferred(const fs::path& file, Take take, Landed landed, std::string what) {
    std::vector<Deferred>& k = Kept();
    Deferred d{file, std::move(take), std::move(landed), std::move(what)};
    if (!deferring || !WriterBusy()) {
        // the new one replaces a kept one of the same file; the others are taken too, as a save
        // asked for is a point where the state is whole
        k.erase(std::remove_if(k.begin(), k.end(), [&](const Deferred& e) { return e.file == file; }),
                k.end());
        TakeKept(nullptr);
        RunTake(std::move(d));
        return;
    }
    for (Deferred& e : k)
        if (e.file == file) {
            e = std::move(d);
            return;
        }
    k.push_back(std::move(d));
}

void TakeDeferred() { TakeKept(nullptr); }

void SetDeferring(bool on) {
    deferring = on;
    if (!on) TakeKept(nullptr);
}

void Settle() {
    if (!Kept().empty() && !WriterBusy()) TakeKept(nullptr);
}

void Poll() {
    State& s = S();
    std::vector<Landed> run;
    {
        std::lock_guard lk(s.mu);
        run.swap(s.landed);
    }
    for (Landed& f : run) f();
}

bool Wait() {
    TakeKept(nullptr);
    State& s = S();
    bool ok;
    {
        std::unique_lock lk(s.mu);
        s.idle.wait(lk, [&] { return s.waiting.empty() && !s.inFlight && s.garbage.empty() && !s.freeing; });
        ok = s.failed.empty();
    }
    Poll();
    return ok;
}

bool WaitFor(const fs::path& file) {
    TakeKept(&file);
    State& s = S();
    bool ok = true;
    {
        std::unique_lock lk(s.mu);
        s.idle.wait(lk, [&] {
            if (s.inFlight && s.current == file) return false;
            for (const Job& w : s.waiting)
                if (w.file == file) return false;
            return true;
        });
        for (const Job& f : s.failed) ok = ok && f.file != file;
    }
    Poll();
    return ok;
}

void FreeLater(std::shared_ptr<const void> garbage) {
    if (!garbage) return;
    State& s = S();
    {
        std::lock_guard lk(s.mu);
        StartWriter(s);
        s.garbage.push_back(std::move(garbage));
    }
    s.work.notify_one();
}

bool Busy() { return !Kept().empty() || WriterBusy(); }

Cost LastCost() {
    State& s = S();
    std::lock_guard lk(s.mu);
    return s.last;
}

int FailureCount() {
    State& s = S();
    std::lock_guard lk(s.mu);
    return s.failures;
}

void DropFailed() {
    State& s = S();
    std::lock_guard lk(s.mu);
    s.failed.clear();
}

void Stop() {
    TakeKept(nullptr);
    State& s = S();
    s.Join();
    Poll();
}

}  // namespace engine::BackgroundWriter
