#include "engine/ArrivingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {

std::unique_ptr<ArrivingFile> ArrivingFile::Open(const std::filesystem::path& file, size_t chunkBytes) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<ArrivingFile> f(new ArrivingFile);
    f->fd_ = fd;
    try {
        f->buf_.resize(static_cast<size_t>(st.st_size));
        f->thread_ = std::thread([p = f.get(), chunk = std::max<size_t>(chunkBytes, 1)] { p->Run(chunk); });
    } catch (const std::exception&) {
        return nullptr;  // no memory or no thread: the destructor closes the file
    }
    return f;
}

ArrivingFile::~ArrivingFile() {
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void ArrivingFile::Run(size_t chunkBytes) {
    // Read ahead in large steps. Asked here, not on the caller's thread: the kernel starts the
    // disk reads inside the call.
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    size_t done = 0;
    const size_t size = buf_.size();
    bool whole = false;
    for (;;) {
        if (done == size) {
            // one byte more tells a file that grew since it was sized
            char extra;
            ssize_t k;
            do k = ::read(fd_, &extra, 1);
            while (k < 0 && errno == EINTR);
            whole = k == 0;
            break;
        }
        size_t want = std::min(chunkBytes, size - done);
        ssize_t k = ::read(fd_, buf_.data() + done, want);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) break;  // an error, or a file that shrank
        done += static_cast<size_t>(k);
        word_.store(done, std::memory_order_release);
        word_.notify_all();
    }
    word_.store(done | kEnded | (whole ? kWhole : 0), std::memory_order_release);
    word_.notify_all();
}

size_t ArrivingFile::WaitFor(size_t n) {
    uint64_t w = word_.load(std::memory_order_acquire);
    // A short spin first: the next chunk is usually a moment away, and a thread put to sleep
    // wakes late on a busy or virtual machine.
    for (int spin = 0; spin < 4000 && (w & kCount) < n && !(w & kEnded); ++spin) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        w = word_.load(std::memory_order_acquire);
    }
    while ((w & kCount) < n && !(w & kEnded)) {
        word_.wait(w, std::memory_order_acquire);
        w = word_.load(std::memory_order_acquire);
    }
    return static_cast<size_t>(w & kCount);
}

bool ArrivingFile::Whole() {
    WaitFor(SIZE_MAX);
    return (word_.load(std::memory_order_acquire) & kWhole) != 0;
}

}  // namespace engine
