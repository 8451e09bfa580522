#include "help/read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace help {

namespace {

int64_t nanoseconds(const struct timespec& t) {
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileIdentity identity_from(const struct stat& st) {
    return FileIdentity{std::uintmax_t(st.st_dev), std::uintmax_t(st.st_ino),
                        std::uintmax_t(st.st_size), nanoseconds(st.st_mtim),
                        nanoseconds(st.st_ctim)};
}

// An open file descriptor, closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

std::optional<FileIdentity> identity_of(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return identity_from(st);
}

std::optional<FileText> read_help_text(const std::filesystem::path& path) {
    // Opened without waiting, so that a FIFO or a device put in the file's
    // place cannot hold the program up; it is then refused as no regular file.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (st.st_size < 0 || std::uintmax_t(st.st_size) > max_help_file_bytes) return std::nullopt;
    FileText out{identity_from(st), {}};
    // Read to the end, one byte past the size measured at most: a file that
    // grows while it is read is refused too (the next call sees its new size).
    out.text.resize(size_t(st.st_size) + 1);
    size_t got = 0;
    while (got < out.text.size()) {
        ssize_t n = ::read(fd.get(), out.text.data() + got, out.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += size_t(n);
    }
    if (got > size_t(st.st_size)) return std::nullopt;
    out.text.resize(got);
    return out;
}

} // namespace help
