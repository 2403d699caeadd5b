// The background writer of the saves: one write in flight, newer bytes replacing waiting ones,
// failed writes kept and written again, callbacks on the caller's thread, waiting at the end.
#include "engine/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// Holds every write at its first step until opened, and counts the writes of each step.
class Gate {
  public:
    Gate() {
        Paths::SetWriteFault([this](Paths::WriteStep step, const fs::path& file) {
            if (step != Paths::WriteStep::Open) return 0;
            int now = ++inside;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            {
                std::unique_lock lk(mu);
                ++started;
                opens.push_back(file.filename().string());
                cv.notify_all();
                cv.wait(lk, [&] { return open; });
            }
            --inside;
            return 0;
        });
    }
    ~Gate() {
        Open();
        BackgroundWriter::Wait();
        Paths::SetWriteFault({});
    }
    void Open() {
        std::lock_guard lk(mu);
        open = true;
        cv.notify_all();
    }
    /// Waits until n writes have begun.
    void Started(int n) {
        std::unique_lock lk(mu);
        cv.wait(lk, [&] { return started >= n; });
    }
    std::vector<std::string> Opens() {
        std::lock_guard lk(mu);
        return opens;
    }

    std::atomic<int> inside{0}, most{0};

  private:
    std::mutex mu;
    std::condition_variable cv;
    bool open = false;
    int started = 0;
    std::vector<std::string> opens;
};

class BackgroundWriterTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    fs::path File(const char* name) const { return dir.path() / name; }
    std::string Read(const char* name) const { return Paths::ReadFile(File(name)).value_or("<none>"); }
};

TEST_F(BackgroundWriterTest, NewerBytesReplaceWaitingOnesAndOneWriteIsInFlight) {
    std::vector<std::string> landed;
    std::thread::id caller = std::this_thread::get_id();
    bool onCaller = true;
    auto note = [&](std::string what) {
        return [&, what] {
            onCaller = onCaller && std::this_thread::get_id() == caller;
            landed.push_back(what);
        };
    };
    {
        Gate gate;
        BackgroundWriter::Submit(File("a"), "a1", note("a1"));
        gate.Started(1);  // a1 is in flight, held
        BackgroundWriter::Submit(File("b"), "b1", note("b1"));
        BackgroundWriter::Submit(File("a"), "a2", note("a2"));
        BackgroundWriter::Submit(File("a"), "a3", note("a3"));  // replaces a2, which waits
        EXPECT_TRUE(BackgroundWriter::Busy());
        EXPECT_TRUE(landed.empty());
        gate.Open();
        EXPECT_TRUE(BackgroundWriter::Wait());
        EXPECT_EQ(gate.Opens(), (std::vector<std::string>{"a", "b", "a"}));
        EXPECT_EQ(gate.most.load(), 1);
    }
    EXPECT_FALSE(BackgroundWriter::Busy());
    EXPECT_EQ(Read("a"), "a3");
    EXPECT_EQ(Read("b"), "b1");
    EXPECT_EQ(landed, (std::vector<std::string>{"a1", "b1", "a3"}));  // never a2: it was not written
    EXPECT_TRUE(onCaller);
}

TEST_F(BackgroundWriterTest, BytesMadeWhileNewerOnesOfTheSameFileWaitAreNeverWritten) {
    // The newer bytes of "a" come while the older are being made: the older are dropped (never
    // written, their callback never runs), a write of another file is not, and the newest lands.
    std::vector<std::string> landed;
    std::mutex mu;
    std::condition_variable cv;
    bool making = false, go = false;
    {
        Gate gate;
        gate.Open();
        BackgroundWriter::SubmitMade(
            File("a"),
            [&](std::string& bytes) {
                std::unique_lock lk(mu);
                making = true;
                cv.notify_all();
                cv.wait(lk, [&] { return go; });
                bytes = "a1";
                return true;
            },
            [&] { landed.push_back("a1"); });
        {
            std::unique_lock lk(mu);
            cv.wait(lk, [&] { return making; });
        }
        BackgroundWriter::Submit(File("b"), "b1", [&] { landed.push_back("b1"); });
        BackgroundWriter::Submit(File("a"), "a2", [&] { landed.push_back("a2"); });
        {
            std::lock_guard lk(mu);
            go = true;
            cv.notify_all();
        }
        EXPECT_TRUE(BackgroundWriter::Wait());
        EXPECT_EQ(gate.Opens(), (std::vector<std::string>{"b", "a"}));
    }
    EXPECT_EQ(Read("a"), "a2");
    EXPECT_EQ(Read("b"), "b1");
    EXPECT_EQ(landed, (std::vector<std::string>{"b1", "a2"}));
}

TEST_F(BackgroundWriterTest, ADeferredTakeRunsOnceTheWriterIsFreeAndTheNewestReplacesTheOthers) {
    int takes = 0;
    std::string state = "s1";
    auto take = [&]() -> std::optional<BackgroundWriter::Make> {
        ++takes;
        return BackgroundWriter::Make([made = state](std::string& bytes) {
            bytes = made;
            return true;
        });
    };
    {
        Gate gate;
        BackgroundWriter::SubmitDeferred(File("a"), take);  // the writer is free: taken now
        EXPECT_EQ(takes, 1);
        gate.Started(1);
        state = "s2";
        BackgroundWriter::SubmitDeferred(File("a"), take);  // busy: kept
        state = "s3";
        BackgroundWriter::SubmitDeferred(File("a"), take);  // replaces the kept one
        BackgroundWriter::Settle();                         // still busy: nothing taken
        EXPECT_EQ(takes, 1);
        EXPECT_TRUE(BackgroundWriter::Busy());
        state = "s4";
        gate.Open();
        EXPECT_TRUE(BackgroundWriter::Wait());  // takes the kept one, then waits for it
        EXPECT_EQ(takes, 2);
    }
    EXPECT_EQ(Read("a"), "s4");  // the state at the taking, newer than at the asking
    EXPECT_FALSE(BackgroundWriter::Busy());

    // A take that refuses writes nothing and leaves the file as it was.
    BackgroundWriter::SubmitDeferred(File("a"), [] { return std::optional<BackgroundWriter::Make>(); });
    EXPECT_TRUE(BackgroundWriter::Wait());
    EXPECT_EQ(Read("a"), "s4");
}

TEST_F(BackgroundWriterTest, AFailedWriteKeepsTheGoodFileAndGoesAgainAtTheNextHandOver) {
    BackgroundWriter::Submit(File("a"), "good");
    ASSERT_TRUE(BackgroundWriter::Wait());
    bool landed = false;
    int failures = BackgroundWriter::FailureCount(), errors = Log::ErrorCount();
    Paths::SetWriteFault([](Paths::WriteStep step, const fs::path& f) {
        return step == Paths::WriteStep::Write && f.filename() == "a" ? ENOSPC : 0;
    });
    BackgroundWriter::Submit(
        File("a"), "newer", [&] { landed = true; }, "save a");
    EXPECT_FALSE(BackgroundWriter::Wait());
    EXPECT_EQ(BackgroundWriter::FailureCount(), failures + 1);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_NE(Log::LastProblem().find("save a: write"), std::string::npos) << Log::LastProblem();
    EXPECT_EQ(Read("a"), "good");
    EXPECT_FALSE(fs::exists(File("a.tmp")));
    EXPECT_FALSE(landed);

    // still failing at the next hand-over of another file: tried, kept again
    BackgroundWriter::Submit(File("b"), "b1");
    EXPECT_FALSE(BackgroundWriter::Wait());
    EXPECT_EQ(BackgroundWriter::FailureCount(), failures + 2);
    EXPECT_EQ(Read("a"), "good");
    EXPECT_EQ(Read("b"), "b1");

    // the disk has room again: the next hand-over writes it, and its callback runs
    Paths::SetWriteFault({});
    BackgroundWriter::Submit(File("b"), "b2");
    EXPECT_TRUE(BackgroundWriter::Wait());
    EXPECT_EQ(Read("a"), "newer");
    EXPECT_EQ(Read("b"), "b2");
    EXPECT_TRUE(landed);

    // a failed write that newer bytes of the same file overtake is dropped for them
    Paths::SetWriteFault(
        [](Paths::WriteStep step, const fs::path&) { return step == Paths::WriteStep::Rename ? EROFS : 0; });
    bool staleLanded = false;
    BackgroundWriter::Submit(File("a"), "stale", [&] { staleLanded = true; });
    EXPECT_FALSE(BackgroundWriter::Wait());
    Paths::SetWriteFault({});
    BackgroundWriter::Submit(File("a"), "newest");
    EXPECT_TRUE(BackgroundWriter::Wait());
    EXPECT_EQ(Read("a"), "newest");
    EXPECT_FALSE(staleLanded);
}

TEST_F(BackgroundWriterTest, StoppingWaitsForTheWritesHandedOver) {
    bool landed = false;
    {
        Gate gate;
        BackgroundWriter::Submit(File("a"), "a1");
        gate.Started(1);
        BackgroundWriter::Submit(File("b"), "b1", [&] { landed = true; });
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gate.Open();
        });
        BackgroundWriter::Stop();  // as quitting does, while a write is held in flight
        opener.join();
        EXPECT_EQ(Read("a"), "a1");
        EXPECT_EQ(Read("b"), "b1");
        EXPECT_TRUE(landed);
    }
    // and the next hand-over starts the writer again
    BackgroundWriter::Submit(File("c"), "c1");
    EXPECT_TRUE(BackgroundWriter::Wait());
    EXPECT_EQ(Read("c"), "c1");
}

TEST_F(BackgroundWriterTest, WhatIsHandedOverToFreeIsFreedOffTheCallersThreadAndWaitSeesItFreed) {
    struct Noted {
        Noted(std::atomic<int>* f, std::thread::id* w) : freed(f), where(w) {}
        std::atomic<int>* freed;
        std::thread::id* where;
        ~Noted() {
            *where = std::this_thread::get_id();
            ++*freed;
        }
    };
    std::atomic<int> freed{0};
    std::thread::id where;
    {
        Gate gate;  // frees wait behind no write: they go between writes
        BackgroundWriter::Submit(File("a"), "a1");
        gate.Started(1);
        BackgroundWriter::FreeLater(std::make_shared<Noted>(&freed, &where));
        EXPECT_EQ(freed, 0);  // the write in flight comes first
        gate.Open();
        EXPECT_TRUE(BackgroundWriter::Wait());
        EXPECT_EQ(freed, 1);
        EXPECT_NE(where, std::this_thread::get_id());
    }
    // something still owned elsewhere lives on; Stop waits for the rest
    auto kept = std::make_shared<int>(7);
    BackgroundWriter::FreeLater(kept);
    BackgroundWriter::FreeLater(std::make_shared<Noted>(&freed, &where));
    BackgroundWriter::Stop();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(kept.use_count(), 1);
    EXPECT_EQ(*kept, 7);
}

}  // namespace
