#pragma once
// A file read on a thread of its own while the bytes that have come are already used. A cold load
// decodes what the disk has given while the rest is still on its way, so the read and the decode
// overlap instead of adding up.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class ArrivingFile {
  public:
    /// Starts reading the file; nullptr when it cannot be opened, sized or read on a thread (read
    /// it the plain way then). `chunkBytes` is how much comes at a time.
    static std::unique_ptr<ArrivingFile> Open(const std::filesystem::path& file,
                                              size_t chunkBytes = 64 * 1024);
    /// Waits for the read to end.
    ~ArrivingFile();
    ArrivingFile(const ArrivingFile&) = delete;
    ArrivingFile& operator=(const ArrivingFile&) = delete;

    /// As many bytes as the file held when it was opened; only those that have arrived may be read.
    std::string_view Bytes() const { return {buf_.data(), buf_.size()}; }
    /// Waits until at least `n` bytes have arrived or the read has ended; the bytes arrived so far.
    size_t WaitFor(size_t n);
    /// Waits for the read to end: whether the whole file came, exactly as large as it was opened.
    /// False on a read error and on a file that shrank or grew meanwhile.
    bool Whole();

  private:
    ArrivingFile() = default;
    void Run(size_t chunkBytes);

    // The bytes arrived, with the two top bits for "ended" and "ended whole": one word, so a
    // waiter sees the end and the count change together.
    static constexpr uint64_t kEnded = uint64_t{1} << 63, kWhole = uint64_t{1} << 62, kCount = kWhole - 1;
    int fd_ = -1;
    std::string buf_;
    std::atomic<uint64_t> word_{0};
    std::thread thread_;
};

}  // namespace engine
